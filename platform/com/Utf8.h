#pragma once
// UTF-8 <-> UTF-16. UTF-8 is taken only as Unicode defines it well formed: no overlong forms, no
// surrogates, nothing past U+10FFFF. Where a name is asked for, ill-formed text is refused
// (a replaced name would name something else); where text is only shown, each maximal subpart
// of an ill-formed sequence becomes one U+FFFD, the replacement Unicode recommends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Takes one sequence from the front of non-empty text: its code point, or nothing when it is
// ill-formed, in which case the maximal subpart (at least one byte) is taken.
std::optional<char32_t> takeUtf8(std::string_view& text);

bool isUtf8(std::string_view text);
// Nothing when the text is not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16Strict(std::string_view text);
// Ill-formed parts become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// How many bytes of the text's first `most` to keep so that no character is cut in two.
std::size_t utf8CutLength(std::string_view text, std::size_t most);

// `point` is a scalar value (not a surrogate, at most U+10FFFF).
void appendUtf8(std::string& out, char32_t point);
void appendUtf16(std::u16string& out, char32_t point);
