/*
 * Folds names to upper case for comparing them, character by character over UTF-16 text. Plain
 * ASCII takes a quick path; from the first other unit on, the whole text is decoded, mapped by
 * upper and encoded again by append.
 */
#include "platform/registry/CaseFold.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace registry {
namespace {

// The C.UTF-8 locale carries the Unicode case tables; without it only ASCII letters fold.
locale_t unicodeLocale()
{
    // Created once, at the first character that needs it, and kept for the life of the process.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

char32_t upper(char32_t c)
{
    if (c < 0x80)
        return foldAscii(c);
    locale_t locale = unicodeLocale();
    if (!locale)
        return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

void append(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::u16string foldCase(std::u16string_view text)
{
    std::u16string out;
    foldCaseInto(text, out);
    return out;
}

// The text must not be a view into out, which is resized before the text is read.
void foldCaseInto(std::u16string_view text, std::u16string& out)
{
    // Names are mostly ASCII: folded unit by unit, until a unit that is not.
    out.resize(text.size());
    size_t i = 0;
    for (; i < text.size() && text[i] < 0x80; ++i)
        out[i] = static_cast<char16_t>(foldAscii(text[i]));
    if (i == text.size())
        return;
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The pair D801 DC28 gives 0x10000 + 0x400 + 0x28 = 0x10428. An unpaired surrogate is
            // folded as a single unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        append(out, upper(c));
    }
}

} // namespace registry
