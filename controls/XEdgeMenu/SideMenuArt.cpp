#include "controls/XEdgeMenu/SideMenuArt.h"

#include "controls/common/DrawnPicture.h"
#include "controls/common/NavigatorGeometry.h"
#include "platform/gdi/GdiApi.h"

#include <string_view>

namespace xedgemenu {

namespace {

// The icons' corners were transparent pixels, which the pictures have always shown black.
constexpr COLORREF kIconBackground = RGB(0, 0, 0);
constexpr SIZE kIconSize{32, 32};

// The text in white bold Tahoma of that pixel height, centred in the rectangle.
void centredText(HDC dc, std::u16string_view text, int pixelHeight, RECT box)
{
    HFONT font = CreateFontW(-pixelHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, previous);
    DeleteObject(font);
}

} // namespace

// The product name in white on a rounded band a shade darker than the theme's background.
ComPtr<IPictureDisp> ThemeLogo(long theme)
{
    unsigned long colour = 0;
    xyqnavbar::ThemeColour(theme, colour);
    const auto shade = [colour](int shift, int percent) {
        return static_cast<BYTE>(((colour >> shift) & 0xFF) * 100 / percent);
    };
    const SIZE size{110, 35};
    return DrawnPicture(size, RGB(shade(0, 100), shade(8, 100), shade(16, 100)), [&](HDC dc) {
        {
            HBRUSH band = CreateSolidBrush(RGB(shade(0, 135), shade(8, 135), shade(16, 135)));
            HGDIOBJ previousBrush = SelectObject(dc, band);
            HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
            RoundRect(dc, 2, 2, 109, 34, 16, 16);
            SelectObject(dc, previousPen);
            SelectObject(dc, previousBrush);
            DeleteObject(band);
        }
        centredText(dc, u"DUVE", 20, RECT{0, 0, size.cx, size.cy});
    });
}

// A white question mark on a blue disc.
ComPtr<IPictureDisp> HelpIconPicture()
{
    return DrawnPicture(kIconSize, kIconBackground, [](HDC dc) {
        {
            const PenAndBrush disc(dc, RGB(0, 40, 120), RGB(40, 100, 210), 2);
            Ellipse(dc, 2, 2, 31, 31);
        }
        centredText(dc, u"?", 22, RECT{0, 0, kIconSize.cx, kIconSize.cy});
    });
}

// A door ajar with an arrow leaving it.
ComPtr<IPictureDisp> ExitIconPicture()
{
    return DrawnPicture(kIconSize, kIconBackground, [](HDC dc) {
        {
            const PenAndBrush door(dc, RGB(90, 50, 20), RGB(170, 110, 50), 2);
            Rectangle(dc, 4, 3, 19, 30);
        }
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
        HGDIOBJ previousBrush = SelectObject(dc, red);
        HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
        const POINT arrow[] = {{14, 13}, {22, 13}, {22, 8}, {30, 16}, {22, 24}, {22, 19}, {14, 19}};
        Polygon(dc, arrow, 7);
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(red);
    });
}

} // namespace xedgemenu
