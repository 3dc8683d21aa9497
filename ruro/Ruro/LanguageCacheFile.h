#pragma once
// The language cache files: an identification text (ending in a blank, no terminator), a 31-byte
// source-name field, then records of zero-terminated texts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruro {

inline constexpr std::string_view kTextsIdentification = "MULTLANG TEXTS 1.0 ";
inline constexpr std::string_view kMessagesIdentification = "MULTLANG MESSAGES 1.0 ";
inline constexpr std::string_view kLocalesIdentification = "MULTLANG LOCALES 1.0 ";
inline constexpr std::string_view kFontsIdentification = "MULTLANG FONTS 1.0 ";
inline constexpr std::size_t kSourceFieldSize = 31;

// The records after the source field; nothing when the file cannot be read or its identification
// differs.
std::optional<std::string> readCacheBody(const std::string& path, std::string_view identification);

// Splits records of `texts` zero-terminated texts, each within a window of `window` bytes from its
// start. The list ends at a record whose first byte is 0, at the end of the data, or at a record
// whose texts do not end within its window (never read past it).
std::vector<std::vector<std::string>> splitRecords(std::string_view body, std::size_t texts, std::size_t window,
    bool zeroEnds = true);

// The identification, the source (at most 30 bytes, zero-padded to 31), then each record's texts
// each followed by one zero byte. False when the file cannot be written.
bool writeCacheFile(const std::string& path, std::string_view identification, std::string_view source,
    const std::vector<std::vector<std::string>>& records);

} // namespace ruro
