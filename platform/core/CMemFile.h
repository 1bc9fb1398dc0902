// A CFile held in memory: grows on writes, reads give 0 bytes past the end.
#pragma once

#include <vector>

#include "platform/core/CFile.h"

class CMemFile : public CFile {
public:
    CMemFile() = default;
    // Starts with a copy of the given bytes, positioned at the beginning.
    CMemFile(const void* data, std::size_t bytes);

    BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Close() override {}
    void Abort() override {}

    const std::vector<BYTE>& Data() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    ULONGLONG m_nPosition = 0;
};
