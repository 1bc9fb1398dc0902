/*
 * Carries out the layer's file calls with the wide-character C runtime: UTF-8 paths pass through
 * win32::WidePath first, and a null path fails with ENOENT.
 */
#include "platform/core/FileCalls.h"

#include <cerrno>
#include <cwchar>

#include "platform/core/win32/NativeCalls.h"

namespace platform {

namespace {

bool IsFolder(const std::wstring& path) {
    struct _stat64 info {};
    return _wstat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR;
}

}  // namespace

int OpenPath(const char* path, int flags, int mode) {
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    const std::wstring wide = win32::WidePath(path);
    // _wopen reports a folder as EACCES, so it is recognised beforehand to give EISDIR.
    if (IsFolder(wide)) {
        errno = EISDIR;
        return -1;
    }
    // Binary mode keeps line ends as they are in the file.
    return _wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode & (_S_IREAD | _S_IWRITE));
}

int StatPath(const char* path, struct stat& info) {
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    struct _stat64 wide {};
    if (_wstat64(win32::WidePath(path).c_str(), &wide) != 0) return -1;
    info = {};
    info.st_mode = wide.st_mode;
    info.st_size = wide.st_size;
    info.st_mtime = wide.st_mtime;
    return 0;
}

int AccessPath(const char* path, int mode) {
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    // The runtime has no execute check; a mode without the read and write bits asks just whether
    // the path exists.
    return _waccess(win32::WidePath(path).c_str(), mode & (R_OK | W_OK));
}

bool MakeBlocking(int) { return true; }

bool SyncDescriptor(int fd) { return _commit(fd) == 0; }

}  // namespace platform
