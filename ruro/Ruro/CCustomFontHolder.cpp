/*
 * Creates fonts scaled to the desktop size and hands them out by index, and separately computes
 * and makes fonts that fit a text into a box. Indexed fonts belong to the holder and live until
 * FlushFont or its destruction. Fitted fonts belong to the caller: GetProportionnalFontSize gives
 * the size, GetProportionnalFont makes the font and ReleaseProportionnalFont deletes it.
 */
#include "ruro/Ruro/CCustomFontHolder.h"

#include "ruro/Ruro/CRegistryAccess.h"

#include "platform/com/Bstr.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct LanguageCharSet {
    const char* language;
    BYTE charSet;
};

// Keys are eight digits with upper-case hex letters, the form charSetOf produces before comparing.
constexpr LanguageCharSet kCharSets[] = {
    {"00000415", 238}, {"00000405", 238}, {"00000411", 128}, {"00000404", 136},
    {"00000419", 204}, {"0000041F", 162}, {"00000412", 129},
};

struct ScreenResolution {
    int x = 96;
    int y = 96;
};

ScreenResolution displayResolution()
{
    ScreenResolution resolution;
    HDC display = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (!display)
        return resolution;
    resolution.x = ::GetDeviceCaps(display, LOGPIXELSX);
    resolution.y = ::GetDeviceCaps(display, LOGPIXELSY);
    ::DeleteDC(display);
    // Both values are divisors in CreateFontA, so they must never be zero.
    if (resolution.x <= 0)
        resolution.x = 96;
    if (resolution.y <= 0)
        resolution.y = 96;
    return resolution;
}

SIZE measure(HDC dc, const std::u16string& text)
{
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

} // namespace

CCustomFontHolder::CCustomFontHolder()
{
    RECT desktop{};
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    m_reference = desktop;
}

CCustomFontHolder::~CCustomFontHolder() { FlushFont(); }

BYTE CCustomFontHolder::charSetOf(LPCSTR language)
{
    char normalised[16];
    // Brings short or lower-case ids to the table's form: "41f" becomes "0000041F". A null or
    // unreadable id becomes "00000000", matches no row and yields 0.
    std::snprintf(normalised, sizeof normalised, "%08lX", std::strtoul(language ? language : "", nullptr, 16));
    for (const auto& row : kCharSets) {
        if (std::string_view(normalised) == row.language)
            return row.charSet;
    }
    return 0;
}

int CCustomFontHolder::CreateFontA(int heightAt480, int widthAt640, int weight, LPCSTR face, HKEY root)
{
    auto language = CRegistryAccess().GetStringFromRegistry("SOFTWARE\\Rera\\Qvt", "Language", "00000409", root, true);
    auto resolution = displayResolution();
    // On a desktop 1080 high, 16 gives 1080 * 16 / 480 = 36 at 96 dpi, and 36 * 96 / 120 = 28 at
    // 120 dpi. Each division drops the fraction.
    int height = ((m_reference.Height() * heightAt480) / 480) * 96 / resolution.y;
    int width = ((m_reference.Width() * widthAt640) / 640) * 96 / resolution.x;
    BYTE charSet = charSetOf(language);
    // Japanese and Korean faces draw larger at the same height.
    if (charSet == 128 || charSet == 129)
        height = height * 8 / 10;
    auto font = std::make_unique<CFont>();
    font->CreateFont(height, width, 0, 0, weight, FALSE, FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    m_fonts.push_back(std::move(font));
    // The index stays valid until FlushFont, after which numbering starts again at 0.
    return static_cast<int>(m_fonts.size()) - 1;
}

CFont* CCustomFontHolder::GetFont(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_fonts.size())
        return nullptr;
    return m_fonts[static_cast<std::size_t>(index)].get();
}

// Destroys the fonts themselves, so pointers obtained from GetFont must no longer be in use.
void CCustomFontHolder::FlushFont() { m_fonts.clear(); }

CSize CCustomFontHolder::GetProportionnalFontSize(CDC* dc, CSize box, LPCSTR text) const
{
    CFont probe;
    probe.CreateFont(12, 12, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HWND mainWindow = nullptr;
    HDC context = dc ? dc->GetSafeHdc() : nullptr;
    if (!context) {
        // Without a main window the handle is null and GetDC returns the screen's DC; the same
        // handle is needed again for the release.
        mainWindow = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
        context = ::GetDC(mainWindow);
    }
    // The earlier font is kept so that it can be selected back before the probe is destroyed.
    auto previous = ::SelectObject(context, probe.GetSafeHandle());
    SIZE ig = measure(context, u"Ig");
    SIZE wide = measure(context, utf8ToUtf16(text ? text : ""));
    ::SelectObject(context, previous);
    if (!dc || !dc->GetSafeHdc())
        ::ReleaseDC(mainWindow, context);
    // Scales the 12-unit probe linearly: a text measuring 100 in a box 200 wide gives a width of
    // 24. The height comes from "Ig", not from the text, and an empty text gives width 0 instead
    // of a division by zero.
    return CSize(wide.cx > 0 ? box.cx * 12 / wide.cx : 0, ig.cy > 0 ? box.cy * 12 / ig.cy : 0);
}

CFont* CCustomFontHolder::GetProportionnalFont(CSize size) const
{
    auto* font = new CFont;
    font->CreateFont(size.cy, size.cx, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    return font;
}

void CCustomFontHolder::ReleaseProportionnalFont(CFont* font) const { delete font; }
