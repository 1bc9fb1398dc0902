/*
 * Opens the path without blocking, judges the open descriptor rather than the name, and hands it
 * back switched to blocking reads.
 */
#include "platform/core/RegularFile.h"

#include <cerrno>

#include "platform/core/FileCalls.h"

int OpenRegularFileForReading(const char* path) {
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    // Without O_NONBLOCK the open of a FIFO itself would wait for a writer.
    const int fd = platform::OpenPath(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) error = errno;
    else if (S_ISDIR(info.st_mode)) error = EISDIR;
    else if (!S_ISREG(info.st_mode)) error = EACCES;
    else if (!platform::MakeBlocking(fd)) error = errno;
    if (error != 0) {
        ::close(fd);
        // Set after close, which may itself change errno.
        errno = error;
        return -1;
    }
    return fd;
}
