// Buffered byte input from a CFile for the run-length decoders.
#pragma once

#include <array>

#include "platform/core/CFile.h"

class ByteReader {
public:
    explicit ByteReader(CFile& file) : m_file(file) {}

    // False once the file has no more data.
    bool GetByte(BYTE& value) {
        if (m_nPos == m_nFill && !Refill()) return false;
        value = m_buffer[m_nPos++];
        return true;
    }

private:
    bool Refill();

    CFile& m_file;
    std::array<BYTE, 16384> m_buffer{};
    UINT m_nPos = 0;
    UINT m_nFill = 0;
};
