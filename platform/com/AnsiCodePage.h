#pragma once
// Texts in the system's 8-bit ("ANSI") code page, which records of fixed layout keep. Windows-1252
// stands in for it: the code page of the instruments' English systems.

#include <optional>
#include <string>
#include <string_view>

// Characters the code page lacks become '?', as the system's conversion does.
std::string toAnsiCodePage(std::u16string_view text);
std::u16string fromAnsiCodePage(std::string_view text);
// The bytes of a text the code page holds whole; nothing when a character is missing from it.
std::optional<std::string> toAnsiCodePageExact(std::u16string_view text);
