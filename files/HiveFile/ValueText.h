#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The stored forms of values in a tree: texts as UTF-16LE with one NUL, dates as text to the
// second, byte arrays as their bytes.

inline std::u16string_view bstrView(BSTR text) { return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view(); }
std::u16string_view upToNul(std::u16string_view text);

std::vector<std::uint8_t> textBytes(std::u16string_view text);

// "%d-%02d-%02dT%02d:%02d:%02d"; nothing for a date the calendar cannot show.
std::optional<std::u16string> formatDateText(DATE date);
// Fields that are not found stay 0; nothing when they make no date.
std::optional<DATE> parseDateText(std::u16string_view text);

// The bytes of a one-dimensional array of bytes (an array that does not say its element type
// counts when its elements are single bytes); a null array is empty. Nothing for any other array.
std::optional<std::vector<std::uint8_t>> arrayBytes(SAFEARRAY* array);
// A new vector with lower bound 0; null when memory runs out.
SAFEARRAY* byteVector(std::span<const std::uint8_t> bytes);
