/*
 * Derives a Windows character set from a report's language identifier and makes the GDI font with
 * it.
 */
#include "print/qvtpr16/ReportFonts.h"

#include <cstdio>
#include <cstdlib>

namespace qvtp {

BYTE CharsetForLanguage(const std::string& language)
{
    char identifier[16];
    // Brings all spellings to eight upper-case digits: "415" and "0415" both become "00000415",
    // "41f" becomes "0000041F". Text that is not hexadecimal gives 0 and so ANSI.
    std::snprintf(identifier, sizeof identifier, "%08lX", std::strtoul(language.c_str(), nullptr, 16));
    const std::string id = identifier;
    if (id == "00000415" || id == "00000405")
        return 238;
    if (id == "00000411")
        return 128;
    if (id == "00000404")
        return 136;
    if (id == "00000419")
        return 204;
    if (id == "0000041F")
        return 162;
    if (id == "00000412")
        return 129;
    return 0;
}

std::unique_ptr<CFont> CreateFontForLanguage(int height, int width, int weight, const char* face,
    const std::string& language, int underline, int italic)
{
    const BYTE charset = CharsetForLanguage(language);
    // Integer arithmetic drops the fraction: 33 becomes 26.
    if (charset == 128 || charset == 129)
        height = height * 8 / 10;
    auto font = std::make_unique<CFont>();
    // CreateFont takes italic before underline, the reverse of this function's parameters.
    font->CreateFont(height, width, 0, 0, weight, BYTE(italic & 0xFF), BYTE(underline & 0xFF), 0, charset, 0, 0, 0, 0, face);
    return font;
}

} // namespace qvtp
