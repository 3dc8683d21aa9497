#include "platform/com/FileLock.h"

#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace duve {

namespace {

// A lock is held for a program's start-up at most: a short step keeps the waiter close behind.
constexpr std::chrono::milliseconds kRetryStep{20};

// Whether the locked descriptor is still the file at the path, not one its holder removed.
bool stillAt(int fd, const std::filesystem::path& path)
{
    struct stat opened{};
    struct stat there{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &there) == 0 && opened.st_dev == there.st_dev
        && opened.st_ino == there.st_ino;
}

int lockWithoutWaiting(int fd)
{
    int error = 0;
    do
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    while (error == EINTR);
    return error;
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) { }

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

int FileLock::lock(const std::filesystem::path& path, std::chrono::milliseconds limit)
{
    release();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return errno;
        const int error = lockWithoutWaiting(fd);
        if (error == 0 && stillAt(fd, path)) {
            m_fd = fd;
            m_path = path;
            return 0;
        }
        ::close(fd);
        if (error == 0)
            continue; // the holder removed the file as it let go: the path holds another now
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return error;
        std::this_thread::sleep_for(kRetryStep);
    }
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

} // namespace duve
