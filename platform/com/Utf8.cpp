/*
 * Converts between UTF-8 and UTF-16 one code point at a time. takeUtf8 does all the UTF-8 decoding
 * by consuming the front of a view, and the loops over it end because it removes at least one byte
 * per call. The strict conversion and the check stop at its first empty result, while the lenient
 * conversion puts in U+FFFD and goes on. The append functions encode and do not check that they
 * get a scalar value.
 */
#include "platform/com/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A sequence's length by its lead byte (0: no sequence starts with it) and the range its second
// byte must fall in, which rules out overlong forms, surrogates and values past U+10FFFF; the
// later bytes are 80..BF.
struct Form {
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

Form formOf(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    // C0 and C1 could only start overlong forms, so they fall through to length 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    // Tested before the general E1..EF range, which would let ED lead into the surrogates.
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::optional<char32_t> takeUtf8(std::string_view& text)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const Form form = formOf(byte(0));
    if (form.length == 0) {
        text.remove_prefix(1);
        return std::nullopt;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3 and 0x07 for
    // 4.
    char32_t point = form.length == 1 ? byte(0) : byte(0) & (0xFF >> (form.length + 1));
    for (std::size_t i = 1; i < form.length; ++i) {
        const unsigned char low = i == 1 ? form.low : 0x80;
        const unsigned char high = i == 1 ? form.high : 0xBF;
        // The offending byte stays in the text, since it may start the next sequence: E2 82 41
        // drops two bytes and leaves 41.
        if (i == text.size() || byte(i) < low || byte(i) > high) {
            text.remove_prefix(i);
            return std::nullopt;
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    text.remove_prefix(form.length);
    return point;
}

bool isUtf8(std::string_view text)
{
    while (!text.empty())
        if (!takeUtf8(text))
            return false;
    return true;
}

std::optional<std::u16string> utf8ToUtf16Strict(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto point = takeUtf8(text);
        if (!point)
            return std::nullopt;
        appendUtf16(out, *point);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty())
        appendUtf16(out, takeUtf8(text).value_or(kReplacement));
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The index moves on only when a
        // pair is joined, so the unit after a lone surrogate is still looked at.
        if (isHighSurrogate(point) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (isHighSurrogate(point) || isLowSurrogate(point))
            point = kReplacement;
        appendUtf8(out, point);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t point)
{
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 less 0x10000 is 0xF600, which splits into 0x3D and 0x200 and gives D83D DE00.
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

std::size_t utf8CutLength(std::string_view text, std::size_t most)
{
    if (most >= text.size())
        return text.size();
    // text[most] is the first byte left out; while it is a continuation byte, the cut lies inside
    // a character. A 3-byte character cut at 2 steps back to 0.
    while (most > 0 && (static_cast<unsigned char>(text[most]) & 0xC0) == 0x80)
        --most;
    return most;
}
