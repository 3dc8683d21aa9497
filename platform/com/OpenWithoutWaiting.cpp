/*
 * Opens with O_NONBLOCK and then clears that flag, so that only the open itself cannot wait; the
 * open's other status flags are kept.
 */
#include "platform/com/OpenWithoutWaiting.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenWithoutWaiting(const char* path, int flags, mode_t mode)
{
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0)
        return -1;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
