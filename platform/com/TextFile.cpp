#include "platform/com/TextFile.h"

#include "platform/com/BoundedRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Text holds no control character but the usual white space.
bool isBinary(const std::vector<std::uint8_t>& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F;
    });
}

// A device or a pipe that gives nothing is one nobody writes to, not an empty file: what its text
// would hold is not there.
bool isStream(const std::filesystem::path& path)
{
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

std::string readFailure(int error)
{
    if (error == EISDIR)
        return "is a directory";
    if (error == ENOENT)
        return "no such file";
    return "cannot be read (" + std::string(std::strerror(error)) + ")";
}

} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& reason)
{
    const auto read = ReadFileWithin(path, {kLargestSettingsFile, 0, nullptr});
    if (read.m_outcome == BoundedReadOutcome::Failed) {
        reason = readFailure(read.m_error);
        return std::nullopt;
    }
    if (read.m_outcome == BoundedReadOutcome::TooLarge) {
        reason = "is larger than any such file (16 MB)";
        return std::nullopt;
    }
    if (read.m_bytes.empty() && isStream(path)) {
        reason = "is no file but a device or pipe, and nothing was written to it";
        return std::nullopt;
    }
    if (isBinary(read.m_bytes)) {
        reason = "holds binary data, not text";
        return std::nullopt;
    }
    return std::string(read.m_bytes.begin(), read.m_bytes.end());
}
