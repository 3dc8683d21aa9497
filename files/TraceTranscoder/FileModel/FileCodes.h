#pragma once
// File-access codes of the older formats' model (0xF000 to 0xF023); only the converter class
// turns them into HRESULTs.

#include <cstdint>

namespace transcoder {

inline constexpr std::uint32_t kFileGeneralFailure = 61440;  // 0xF000
inline constexpr std::uint32_t kFileSectionRefused = 61441;  // also the system's "file not found"
inline constexpr std::uint32_t kFileEventOverlaps = 61442;
inline constexpr std::uint32_t kFileNotRemovable = 61443;
inline constexpr std::uint32_t kFileInvalidData = 61445;     // a value every file of the layout has is missing
inline constexpr std::uint32_t kFileBeyondEnd = 61446;
inline constexpr std::uint32_t kFileAlreadyExists = 61461;
inline constexpr std::uint32_t kFileUnknownType = 61463;     // no family recognises the file
inline constexpr std::uint32_t kFileTreeNotCreated = 61475;
inline constexpr std::uint32_t kNoMatchingEvent = 62209;     // 0xF301

} // namespace transcoder
