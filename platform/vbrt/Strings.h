#pragma once
// The Basic runtime's string functions on UTF-16 text. Positions count from 1, as in Basic; a
// position or length out of range is clamped where the runtime clamps it. Text comparison is
// without regard to case (Unicode simple case mapping).

#include <string>
#include <string_view>
#include <vector>

namespace vb {

std::u16string LCase(std::u16string_view text);
std::u16string UCase(std::u16string_view text);
std::u16string Trim(std::u16string_view text);
std::u16string LTrim(std::u16string_view text);
std::u16string RTrim(std::u16string_view text);
std::u16string Left(std::u16string_view text, size_t length);
std::u16string Right(std::u16string_view text, size_t length);
// Mid(text, start) and Mid(text, start, length); start from 1 (0 is taken as 1).
std::u16string Mid(std::u16string_view text, size_t start, size_t length = std::u16string_view::npos);

enum class Compare { Binary, Text };

// The 1-based position of `what` at or after `start`, 0 when absent (an empty `what`: start).
size_t InStr(size_t start, std::u16string_view text, std::u16string_view what, Compare compare = Compare::Binary);
inline size_t InStr(std::u16string_view text, std::u16string_view what, Compare compare = Compare::Binary)
{
    return InStr(1, text, what, compare);
}
// The 1-based position of the last `what` in the text, 0 when absent.
size_t InStrRev(std::u16string_view text, std::u16string_view what, Compare compare = Compare::Binary);
std::u16string Replace(std::u16string_view text, std::u16string_view what, std::u16string_view with,
    Compare compare = Compare::Binary);
// An empty text splits into no parts; an empty delimiter gives the whole text as one part.
std::vector<std::u16string> Split(std::u16string_view text, std::u16string_view delimiter = u" ");
std::u16string Join(const std::vector<std::u16string>& parts, std::u16string_view delimiter = u" ");
// -1, 0 or 1.
int StrComp(std::u16string_view a, std::u16string_view b, Compare compare = Compare::Binary);

} // namespace vb
