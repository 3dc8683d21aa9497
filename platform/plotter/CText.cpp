/*
 * Places a line of text by a reference point and draws it there. Draw and DrawnRect both go
 * through textRectAt, so the rectangle reported is the one the text is drawn in, as long as the
 * context has the same font selected both times.
 */
#include "platform/plotter/CText.h"

#include "platform/gdi/GdiApi.h"

namespace qpg {

HRESULT CText::SetText(const char* text)
{
    // Null is stored as an empty text, which drawTextAt skips.
    m_text = text ? text : "";
    FireInvalidate();
    return S_OK;
}

HRESULT CText::SetFont(IUnknown* font)
{
    m_font.Reset(font);
    return S_OK;
}

// The size the object was given does not fit the text: the text keeps its reference point.
POINT CText::ReferencePoint()
{
    const RECT rect = Rect();
    // For code 10 (2 and 8) a rectangle from (100, 50) to (200, 70) gives the point (200, 70).
    return POINT { m_referencePoint & 2 ? rect.right : rect.left, m_referencePoint & 8 ? rect.bottom : rect.top };
}

void CText::Draw(HDC dc)
{
    const POINT at = ReferencePoint();
    drawTextAt(dc, at.x, at.y, m_referencePoint, m_text);
}

RECT CText::DrawnRect(HDC dc)
{
    const POINT at = ReferencePoint();
    return textRectAt(dc, at.x, at.y, m_referencePoint, m_text);
}

RECT textRectAt(HDC dc, long x, long y, long referencePoint, const std::string& text)
{
    SIZE extent {};
    // Measures with the font selected in the context, so the caller selects the font beforehand.
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
    // With x = 100 and a text 40 wide, bit 1 puts the left edge at 100, bit 2 at 60 and neither at
    // 80. Bits 4 and 8 do the same for the top edge.
    long left = x - extent.cx / 2;
    if (referencePoint & 1)
        left = x;
    else if (referencePoint & 2)
        left = x - extent.cx;
    long top = y - extent.cy / 2;
    if (referencePoint & 4)
        top = y;
    else if (referencePoint & 8)
        top = y - extent.cy;
    return RECT { LONG(left), LONG(top), LONG(left + extent.cx), LONG(top + extent.cy) };
}

void drawTextAt(HDC dc, long x, long y, long referencePoint, const std::string& text)
{
    if (text.empty())
        return;
    const RECT rect = textRectAt(dc, x, y, referencePoint, text);
    // Keeps the text's background from covering what is already drawn; the caller's mode is put
    // back afterwards.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, int(rect.left), int(rect.top), text.c_str(), int(text.size()));
    SetBkMode(dc, oldMode);
}

} // namespace qpg
