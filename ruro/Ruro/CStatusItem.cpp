/*
 * Draws each kind of status item into the rectangle it is given. Hidden icons, bitmaps and
 * pictures are painted over with the button face colour, which erases what they showed before.
 */
#include "ruro/Ruro/CStatusItem.h"

void CStatusItemText::DrawItem(CDC* pDC, CRect& rect)
{
    // A hidden text leaves what was there.
    if (!m_bVisible)
        return;
    FillItemRect(pDC, rect);
    pDC->SetBkMode(TRANSPARENT);
    CFont* previous = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
    // DrawText can change its rectangle with some formats, so it works on a copy and the caller's
    // stays intact.
    CRect box(rect);
    pDC->DrawText(m_strText, &box, m_nFormat);
    if (previous)
        pDC->SelectObject(previous);
}

UINT CStatusItemText::GetOutputWidth(CDC* pDC)
{
    if (!m_bCalcMethod)
        return m_nWidth;
    // Measures with the same font DrawItem uses; otherwise the width would not fit the drawn text.
    CFont* previous = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
    const CSize extent = pDC->GetTextExtent(m_strText);
    if (previous)
        pDC->SelectObject(previous);
    return static_cast<UINT>(extent.cx);
}

void CStatusItemIcon::DrawItem(CDC* pDC, CRect& rect)
{
    FillItemRect(pDC, rect);
    if (m_bVisible && m_hIcon)
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, static_cast<int>(m_nWidth), rect.Height(), 0,
            nullptr, DI_NORMAL);
}

void CStatusItemBitmap::DrawItem(CDC* pDC, CRect& rect)
{
    if (!m_bVisible || !m_pBitmap) {
        FillItemRect(pDC, rect);
        return;
    }
    // The whole bitmap is stretched over the rectangle, so no background fill is needed first.
    BITMAP info{};
    m_pBitmap->GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* previous = memory.SelectObject(m_pBitmap);
    pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, info.bmWidth, info.bmHeight,
        SRCCOPY);
    memory.SelectObject(previous);
}

void CStatusItemDIB::DrawItem(CDC* pDC, CRect& rect)
{
    if (!m_bVisible || !m_pDib) {
        FillItemRect(pDC, rect);
        return;
    }
    // The colour is looked up at each draw, so a changed system colour is followed.
    m_pDib->ChangeLastPaletteEntry(::GetSysColor(COLOR_BTNFACE));
    m_pDib->Draw(pDC, rect);
}
