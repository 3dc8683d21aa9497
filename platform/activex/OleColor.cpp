#include "platform/activex/OleColor.h"

#include "platform/gdi/GdiApi.h"

namespace {

// The highest system colour index the drawing layer knows.
constexpr OLE_COLOR kLastSystemColor = COLOR_MENUBAR;

} // namespace

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE, COLORREF* result)
{
    COLORREF translated = 0;
    switch (color >> 24) {
    case 0x80: {
        OLE_COLOR index = color & 0x00FFFFFFu;
        if (index > kLastSystemColor)
            return E_INVALIDARG;
        translated = GetSysColor(static_cast<int>(index));
        break;
    }
    case 0x00:
    case 0x01:
    case 0x02:
        translated = color & 0x00FFFFFFu;
        break;
    default:
        return E_INVALIDARG;
    }
    if (result)
        *result = translated;
    return S_OK;
}

COLORREF TranslateColor(OLE_COLOR color)
{
    COLORREF result = 0;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &result)) ? result : RGB(0, 0, 0);
}
