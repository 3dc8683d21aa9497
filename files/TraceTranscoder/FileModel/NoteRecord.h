#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace transcoder {

// Marks of the measured span on the items of an event table.
inline constexpr std::uint32_t kSpanStartMark = 0x800;
inline constexpr std::uint32_t kSpanEndMark = 0x1000;

// The user's note on an event table item and the span mark it carries.
struct CNoteRecord {
    std::uint32_t mark = 0;
    std::optional<std::string> text;
};

} // namespace transcoder
