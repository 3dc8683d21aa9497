/*
 * Draws disabled-looking text and paints the background around a tab control's tabs. The two
 * functions are independent and keep no state between calls.
 */
#include "ruro/Ruro/UtilDrawing.h"

#include "platform/com/Bstr.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CTabCtrl.h"

#include <algorithm>

BOOL util_DrawDisableState(CDC* dc, LPCSTR text, const RECT& rect, UINT flags)
{
    if (!dc || !text)
        return FALSE;
    auto wide = utf8ToUtf16(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc->GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
    // Centring splits the spare width: a 40 wide text in a rectangle from 0 to 100 starts at 30.
    int x = (flags & 1) ? rect.left + (rect.right - size.cx - rect.left) / 2 : rect.left;
    int y = (flags & 4) ? rect.top + (rect.bottom - size.cy - rect.top) / 2 : rect.top;
    HBRUSH brush = ::CreateSolidBrush(dc->GetTextColor());
    // The window layer draws no prefix underlines: the text goes as it is.
    BOOL drawn = ::DrawStateW(dc->GetSafeHdc(), brush, nullptr, reinterpret_cast<LPARAM>(wide.c_str()),
        static_cast<WPARAM>(wide.size()), x, y, rect.right - x, rect.bottom - y, DST_TEXT | DSS_DISABLED);
    ::DeleteObject(brush);
    return drawn;
}

void util_EraseTabBand(CTabCtrl& tabs, CDC* dc, COLORREF band)
{
    CRect client;
    tabs.GetClientRect(&client);
    int widths = 0;
    int rowBottom = client.top;
    for (int i = 0; i < tabs.GetItemCount(); ++i) {
        CRect item;
        if (!tabs.GetItemRect(i, &item))
            continue;
        // The tabs are cut out of the clip region first, so the fills below leave them alone
        // except for their lowest two pixel rows.
        dc->ExcludeClipRect(item.left, item.top, item.right, item.bottom - 2);
        widths += item.Width();
        rowBottom = std::max(rowBottom, static_cast<int>(item.bottom));
    }
    CRect row(client.left, client.top, client.right, rowBottom + 2);
    // The band goes first because the button-face strip overlaps it.
    dc->FillSolidRect(&row, band);
    CRect face(client.left + 2, client.top + 5, client.left + widths, rowBottom + 7);
    dc->FillSolidRect(&face, ::GetSysColor(COLOR_BTNFACE));
    // Without this reset, later drawing on the same device context would still skip the tabs.
    dc->SelectClipRgn(nullptr);
}
