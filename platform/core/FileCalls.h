// The C runtime's descriptor calls on UTF-8 paths, alike on every platform.
// POSIX takes them as they are. On Windows paths go through the wide-character
// calls, so umlauts and paths beyond 260 characters work, and files open in
// binary mode; the flags Windows lacks mean nothing there.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#endif

namespace platform {

// open(2) that never hands the descriptor to a child program. A folder opened
// for reading is a descriptor whose fstat tells so on POSIX; Windows cannot
// open one and fails with EISDIR.
int OpenPath(const char* path, int flags, int mode = 0666);
int StatPath(const char* path, struct stat& info);
// access(2): F_OK, R_OK, W_OK.
int AccessPath(const char* path, int mode);
// Back to blocking reads after an open with O_NONBLOCK (which kept a FIFO from
// blocking the open); false with errno set.
bool MakeBlocking(int fd);
// fsync(2).
bool SyncDescriptor(int fd);

}  // namespace platform
