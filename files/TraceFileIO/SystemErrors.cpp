#include "files/TraceFileIO/SystemErrors.h"

#include "platform/win/WinApi.h"

#include <cerrno>

std::uint32_t WindowsErrorOf(int error)
{
    switch (error) {
    case 0:
        return 0;
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    case ENOMEM:
        return 8;
    case EEXIST:
        return 80;
    case EBUSY:
    case ETXTBSY:
        return 32;
    case ENOSPC:
    case EDQUOT:
        return 112;
    case EIO:
        return 30;
    default:
        return 31; // a device attached to the system is not functioning
    }
}

std::uint32_t SetResult(std::uint32_t code)
{
    SetLastError(code);
    return code;
}
