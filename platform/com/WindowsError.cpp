/*
 * Translates errno values into Windows error codes with a single switch, several of them sharing
 * one code.
 */
#include "platform/com/WindowsError.h"

#include <cerrno>

DWORD WindowsErrorOf(int error, DWORD otherwise)
{
    switch (error) {
    case 0:
        return 0;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EBUSY:
    case ETXTBSY:
    // On Linux EAGAIN has the same value, so it lands here too, and a separate case for it would
    // not compile.
    case EWOULDBLOCK: // a lock another process holds
        return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EFBIG: // beyond the process's file-size limit
        return ERROR_FILE_TOO_LARGE;
    case EIO:
        return ERROR_READ_FAULT;
    case ENXIO: // a FIFO nobody reads
        return ERROR_PIPE_NOT_CONNECTED;
    case EPIPE:
        return ERROR_NO_DATA;
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    // EINVAL, for example, is not listed, so it gives ERROR_GEN_FAILURE (31) unless the caller
    // passed another fallback.
    default:
        return otherwise;
    }
}
