// The framework's binary file over a POSIX descriptor. Failures of Read,
// Write, Seek and Close, and of the opening constructor, throw CFileException
// (by value); Open reports them through its result instead. Opened for
// reading, only a regular file is a file: a folder, pipe or device fails.
#pragma once

#include <cstdint>

#include "platform/core/CFileException.h"
#include "platform/core/CString.h"
#include "platform/core/win_types.h"

using ULONGLONG = std::uint64_t;
using LONGLONG = std::int64_t;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    CFile(const char* path, UINT openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; fewer only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    const CString& GetFilePath() const { return m_strFileName; }

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowOsError(int osError) const;
    CString m_strFileName;
};
