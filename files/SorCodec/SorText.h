#pragma once
// Texts of the block records: single bytes in the writer's code page. Windows-1252 stands in for
// the system's ANSI code page, the one the maker's instruments and their English systems used.

#include "platform/com/Bstr.h"

#include <string>
#include <string_view>

// Characters without a place in the code page become '?', as the system's conversion does.
std::string toAnsiText(BSTR text);
Bstr fromAnsiText(std::string_view text);

// Event codes, techniques and landmark codes keep the low byte of each character.
std::string toLowBytes(BSTR text);
Bstr fromLowBytes(std::string_view text);
