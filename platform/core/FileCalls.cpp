/*
 * Forwards descriptor and path calls to POSIX, leaving errno as the system set it.
 */
#include "platform/core/FileCalls.h"

namespace platform {

int OpenPath(const char* path, int flags, int mode) { return ::open(path, flags | O_CLOEXEC, mode); }

int StatPath(const char* path, struct stat& info) { return ::stat(path, &info); }

int AccessPath(const char* path, int mode) { return ::access(path, mode); }

bool MakeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the status flags, so the current ones are passed back.
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) >= 0;
}

bool SyncDescriptor(int fd) { return ::fsync(fd) == 0; }

}  // namespace platform
