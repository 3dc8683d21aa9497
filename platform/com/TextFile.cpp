#include "platform/com/TextFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Text holds no control character but the usual white space.
bool isBinary(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') || byte == 0x7F;
    });
}

} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& reason)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        reason = "is a directory";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    if (file)
        content << file.rdbuf();
    if (!file || file.bad()) {
        reason = "cannot be read";
        return std::nullopt;
    }
    std::string text = std::move(content).str();
    if (isBinary(text)) {
        reason = "holds binary data, not text";
        return std::nullopt;
    }
    return text;
}
