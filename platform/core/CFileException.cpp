/*
 * Translates errno values into the framework's coarser causes; CFile keeps the original number
 * beside the cause, as several values share one.
 */
#include "platform/core/CFileException.h"

#include <cerrno>

int CFileException::OsErrorToException(long osError) {
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // CFile::Open also reports a directory with this value.
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas on Windows
    case EDQUOT:
#endif
    case EFBIG: return diskFull;
    case EINVAL:
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    default: return genericException;
    }
}
