#include "files/TraceFileIO/FileImage.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kFileExists = 80;

// Closes the descriptor when the scope ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::uint32_t ReadFileImage(const std::string& path, std::vector<std::uint8_t>& bytes, std::time_t& modified)
{
    Descriptor file { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    if (file.fd < 0)
        return WindowsErrorOf(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return WindowsErrorOf(errno);
    if (S_ISDIR(info.st_mode))
        return WindowsErrorOf(EISDIR);
    modified = info.st_mtime;
    bytes.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        const auto result = ::read(file.fd, buffer, sizeof buffer);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return WindowsErrorOf(errno);
        if (result == 0)
            return 0;
        bytes.insert(bytes.end(), buffer, buffer + result);
    }
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::uint32_t WriteFileImage(const std::string& path, std::span<const std::uint8_t> bytes, bool overwrite)
{
    if (!overwrite && FileExists(path))
        return kFileExists;
    return WindowsErrorOf(WriteFileAtomically(path, bytes));
}
