/*
 * Restarts the buffer from the file; an empty read returns false.
 */
#include "image/ByteReader.h"

bool ByteReader::Refill() {
    m_nPos = 0;
    m_nFill = m_file.Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    return m_nFill > 0;
}
