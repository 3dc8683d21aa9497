#pragma once
// The bytes a UTF-16 text is stored as in a registry value, without its terminator.

#include "platform/com/Types.h"

#include <cstring>
#include <string_view>
#include <vector>

inline std::vector<BYTE> wide(std::u16string_view text)
{
    std::vector<BYTE> out(text.size() * 2);
    std::memcpy(out.data(), text.data(), out.size());
    return out;
}
