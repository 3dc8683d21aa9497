/*
 * Converts between UTF-16 and Windows-1252 one unit at a time, with one table serving both
 * directions. The two encoders share encodeUnit and differ only over a unit it can't map: one
 * writes '?' and goes on, the other gives up the whole text.
 */
#include "platform/com/AnsiCodePage.h"

#include <algorithm>
#include <array>

namespace {

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes keep their own code points.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> encodeUnit(char16_t unit)
{
    // Outside 0x80 to 0x9F a byte equals its code point, so only that range needs the table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto found = std::find(kHighControls.begin(), kHighControls.end(), unit);
    if (found == kHighControls.end())
        return std::nullopt;
    // The index in the table gives the byte: 0x2122 stands at index 25, so it becomes 0x99.
    return static_cast<char>(0x80 + (found - kHighControls.begin()));
}

char16_t decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

} // namespace

std::string toAnsiCodePage(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // A character kept as a surrogate pair is two units, neither in the table, so it becomes two
    // question marks.
    for (char16_t unit : text)
        bytes.push_back(encodeUnit(unit).value_or('?'));
    return bytes;
}

std::optional<std::string> toAnsiCodePageExact(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        const auto byte = encodeUnit(unit);
        if (!byte)
            return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::u16string fromAnsiCodePage(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (char byte : text)
        units.push_back(decodeByte(static_cast<unsigned char>(byte)));
    return units;
}
