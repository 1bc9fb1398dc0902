/*
 * Carries out the framework's file calls on one POSIX descriptor, with m_hFile telling whether a
 * file is open. Open closes any earlier file first, and the other operations throw EBADF when none
 * is open. Errors pass through ThrowOsError, which adds the cause and the file name. Close reports
 * a failure, while Abort and the destructor drop it.
 */
#include "platform/core/CFile.h"

#include <cerrno>

#include "platform/core/FileCalls.h"
#include "platform/core/RegularFile.h"

namespace {

// The low two bits choose the access. Share, inherit and text flags have no effect here.
// modeCreate | modeWrite becomes O_WRONLY | O_CREAT | O_TRUNC.
int OpenFlagsToPosix(UINT openFlags) {
    int flags = 0;
    switch (openFlags & 3) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (openFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & CFile::modeNoTruncate)) flags |= O_TRUNC;
    }
    return flags;
}

}  // namespace

CFile::CFile(const char* path, UINT openFlags) {
    CFileException error;
    if (!Open(path, openFlags, &error)) throw error;
}

// To learn of a failed close, call Close before the object goes away.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* error) {
    Abort();
    m_strFileName = path;
    // Reading takes regular files only: a pipe or a device would block or never end.
    const bool readOnly = (openFlags & 3) == modeRead && !(openFlags & modeCreate);
    int fd = !path      ? -1
             : readOnly ? OpenRegularFileForReading(path)
                        : platform::OpenPath(path, OpenFlagsToPosix(openFlags));
    // Saved at once, before a later call can change errno. It matters only if no descriptor was
    // obtained.
    int osError = path ? errno : ENOENT;
    if (fd >= 0) {
        // A directory is not a file here, as on the framework's home system.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
            // Read before the close below, which may overwrite errno. If fstat failed, info is
            // still zeroed and does not look like a directory.
            osError = S_ISDIR(info.st_mode) ? EISDIR : errno;
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, path);
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_hFile == hFileNull) ThrowOsError(EBADF);
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // read may return less than asked for before the end of the file, so only a result of 0 ends
    // the loop early.
    while (done < count) {
        ssize_t got = ::read(m_hFile, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (got == 0) break;
        done += static_cast<UINT>(got);
    }
    return done;
}

// After an exception part of the data may already be in the file.
void CFile::Write(const void* buffer, UINT count) {
    if (m_hFile == hFileNull) ThrowOsError(EBADF);
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t put = ::write(m_hFile, in + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno);
        }
        if (put == 0) ThrowOsError(ENOSPC);
        done += static_cast<UINT>(put);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_hFile == hFileNull) ThrowOsError(EBADF);
    // Any other value of from counts from the beginning.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t position = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (position < 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const {
    if (m_hFile == hFileNull) ThrowOsError(EBADF);
    // Moving by 0 from the current place reports the position without changing it.
    off_t position = ::lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    if (m_hFile == hFileNull) ThrowOsError(EBADF);
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0) ThrowOsError(errno);
    return static_cast<ULONGLONG>(info.st_size);
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    int fd = m_hFile;
    // Reset before closing, so that the object counts as closed even if this throws and the
    // destructor does not close the descriptor twice.
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

void CFile::Abort() {
    if (m_hFile == hFileNull) return;
    ::close(m_hFile);
    m_hFile = hFileNull;
}

void CFile::ThrowOsError(int osError) const {
    throw CFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
}
