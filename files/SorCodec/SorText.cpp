#include "files/SorCodec/SorText.h"

#include <array>

namespace {

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes keep their own code points.
constexpr std::array<char16_t, 32> kHighControls {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr std::size_t kHighControlsStart = 0x80;

char16_t decode(unsigned char byte)
{
    if (byte >= kHighControlsStart && byte < kHighControlsStart + kHighControls.size())
        return kHighControls[byte - kHighControlsStart];
    return byte;
}

char encode(char16_t character)
{
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return static_cast<char>(kHighControlsStart + i);
    }
    if (character <= 0xFF && (character < kHighControlsStart || character >= kHighControlsStart + kHighControls.size()))
        return static_cast<char>(character);
    return '?';
}

std::u16string_view viewOf(BSTR text)
{
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

} // namespace

std::string toAnsiText(BSTR text)
{
    std::string bytes;
    for (char16_t character : viewOf(text))
        bytes.push_back(encode(character));
    return bytes;
}

Bstr fromAnsiText(std::string_view text)
{
    std::u16string characters;
    for (char byte : text)
        characters.push_back(decode(static_cast<unsigned char>(byte)));
    return Bstr(std::u16string_view(characters));
}

std::string toLowBytes(BSTR text)
{
    std::string bytes;
    for (char16_t character : viewOf(text))
        bytes.push_back(static_cast<char>(character & 0xFF));
    return bytes;
}

Bstr fromLowBytes(std::string_view text)
{
    std::u16string characters;
    for (char byte : text)
        characters.push_back(static_cast<unsigned char>(byte));
    return Bstr(std::u16string_view(characters));
}
