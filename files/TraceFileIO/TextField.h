#pragma once
// Copying texts into the fixed-width fields of the records.

#include <cstddef>
#include <cstring>
#include <string_view>

// Zeroes the field and copies at most width - 1 characters, so the text always ends inside it.
template <std::size_t Width>
void StoreText(char (&field)[Width], const char* text)
{
    std::memset(field, 0, Width);
    if (text)
        std::strncpy(field, text, Width - 1);
}

template <std::size_t Width>
void StoreText(char (&field)[Width], std::string_view text)
{
    std::memset(field, 0, Width);
    std::memcpy(field, text.data(), text.size() < Width ? text.size() : Width - 1);
}

// The text of a field: up to its first NUL, or the whole field when it has none.
template <std::size_t Width>
std::string_view FieldText(const char (&field)[Width])
{
    return std::string_view(field, strnlen(field, Width));
}
