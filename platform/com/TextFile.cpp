#include "platform/com/TextFile.h"

#include "platform/com/BoundedRead.h"

#include <algorithm>
#include <cerrno>

namespace {

// Text holds no control character but the usual white space.
bool isBinary(const std::vector<std::uint8_t>& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F;
    });
}

} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& reason)
{
    const auto read = ReadFileWithin(path, {kLargestSettingsFile, 0, nullptr});
    if (read.m_outcome == BoundedReadOutcome::Failed) {
        reason = read.m_error == EISDIR ? "is a directory" : "cannot be read";
        return std::nullopt;
    }
    if (read.m_outcome == BoundedReadOutcome::TooLarge) {
        reason = "is larger than any such file (16 MB)";
        return std::nullopt;
    }
    if (isBinary(read.m_bytes)) {
        reason = "holds binary data, not text";
        return std::nullopt;
    }
    return std::string(read.m_bytes.begin(), read.m_bytes.end());
}
