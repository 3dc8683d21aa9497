#pragma once
// Registry names compare without regard to case, by Unicode simple upper-case mapping of each
// character, as the Windows registry does.

#include <string>
#include <string_view>

namespace registry {

// An ASCII character folded; every character below 0x80 folds to one of them.
constexpr char32_t foldAscii(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 0x20 : c; }

std::u16string foldCase(std::u16string_view text);
// The same into `out`, whose buffer a caller folding many names keeps.
void foldCaseInto(std::u16string_view text, std::u16string& out);

} // namespace registry
