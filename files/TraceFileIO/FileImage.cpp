/*
 * Moves whole trace files between disk and memory and reports failures as error codes. Reading
 * takes the modification time from the open descriptor and loads the bytes under a size limit; the
 * caller's bytes are replaced only after a complete read. Writing first refuses an existing file
 * unless overwriting is allowed, then leaves the replacement to WriteFileAtomically.
 */
#include "files/TraceFileIO/FileImage.h"

#include "files/TraceFileIO/TraceFileIO.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/BoundedRead.h"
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
    // Asking the descriptor and not the path gives the time of the very file being read, even if
    // the path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0)
        return WindowsErrorOf(errno);
    modified = info.st_mtime;
    // No format of the library's is larger; a device or pipe is read no further.
    auto read = ReadDescriptorWithin(file.fd, { kLargestTraceFile, 0, nullptr });
    if (read.m_outcome == BoundedReadOutcome::TooLarge)
        return TFIO_ERROR_UNKNOWN_FILE;
    if (read.m_outcome != BoundedReadOutcome::Read)
        return WindowsErrorOf(read.m_error);
    bytes = std::move(read.m_bytes);
    return 0;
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
