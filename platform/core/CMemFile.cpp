/*
 * Keeps a file's contents in a byte vector with a position of its own. The position may lie beyond
 * the end: Read then returns 0, and Write fills the gap.
 */
#include "platform/core/CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CMemFile::CMemFile(const void* data, std::size_t bytes)
    : m_data(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + bytes) {}

BOOL CMemFile::Open(const char*, UINT, CFileException* error) {
    // A memory file has no path to open.
    if (error) *error = CFileException(CFileException::genericException, EINVAL);
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_nPosition >= m_data.size()) return 0;
    const auto available = static_cast<ULONGLONG>(m_data.size()) - m_nPosition;
    const UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, available));
    std::memcpy(buffer, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) return;
    // Added in 64 bits, so the sum does not wrap before the limit is checked.
    const ULONGLONG endPosition = m_nPosition + count;
    // Memory files stay within what an int-sized length can describe.
    if (endPosition > 0x7FFFFFFFull) throw CFileException(CFileException::diskFull, ENOSPC);
    // Growing fills with zeros: 10 bytes, a seek to 20 and a write of 5 give 25 bytes, with 10 to
    // 19 zero.
    if (endPosition > m_data.size()) m_data.resize(static_cast<std::size_t>(endPosition));
    std::memcpy(m_data.data() + m_nPosition, buffer, count);
    m_nPosition = endPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG origin = from == current ? static_cast<LONGLONG>(m_nPosition)
                      : from == end   ? static_cast<LONGLONG>(m_data.size())
                                      : 0;
    LONGLONG target = 0;
    // A sum that overflows or falls before the start throws and leaves the position as it was.
    if (__builtin_add_overflow(origin, offset, &target) || target < 0)
        throw CFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<ULONGLONG>(target);
    return m_nPosition;
}
