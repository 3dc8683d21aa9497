#include "ruro/Ruro/CStatusItemProgress.h"

#include "platform/framework/CRgn.h"

#include <cstdio>

CStatusItemProgress::CStatusItemProgress(UINT id, UINT width, UINT maxPos, COLORREF color, UINT segments)
    : CStatusItem(id, width), m_nMaxPos(maxPos), m_rgbColor(color), m_nSegments(segments)
{
    m_pen.CreatePen(PS_SOLID, 1, color);
    m_brush.CreateSolidBrush(color);
}

BOOL CStatusItemProgress::IncPos()
{
    if (m_nPos < static_cast<int>(m_nMaxPos)) {
        ++m_nPos;
        return TRUE;
    }
    m_nPos = static_cast<int>(m_nMaxPos);
    return FALSE;
}

BOOL CStatusItemProgress::ChangePos(int position)
{
    if (position > static_cast<int>(m_nMaxPos)) {
        m_nPos = static_cast<int>(m_nMaxPos);
        return FALSE;
    }
    m_nPos = position;
    return TRUE;
}

void CStatusItemProgress::ChangeMaxPos(UINT maxPos)
{
    m_nMaxPos = maxPos;
    m_nPos = 0;
}

UINT CStatusItemProgress::ReturnPercentage() const
{
    // A negative position or no maximum has no share to show.
    if (m_nPos <= 0 || m_nMaxPos == 0)
        return 0;
    return static_cast<UINT>(m_nPos) * 100 / m_nMaxPos;
}

int CStatusItemProgress::filledSegments() const
{
    if (m_nPos < 0 || m_nMaxPos == 0)
        return 0;
    int filled = static_cast<int>(static_cast<long long>(m_nSegments) * m_nPos / m_nMaxPos);
    if (filled == 0 && m_nPos != 0 && m_nPos != static_cast<int>(m_nMaxPos))
        filled = 1;
    return filled;
}

int CStatusItemProgress::segmentWidth(const CRect& rect) const
{
    return m_nSegments ? rect.Width() / static_cast<int>(m_nSegments) : 0;
}

CRect CStatusItemProgress::segmentRect(const CRect& rect, int index) const
{
    const int sw = segmentWidth(rect);
    CRect segment(rect.left + index * sw, rect.top, rect.left + (index + 1) * sw, rect.bottom);
    segment.DeflateRect(1, 1);
    return segment;
}

void CStatusItemProgress::DrawItem(CDC* pDC, CRect& rect)
{
    if (!m_bVisible) {
        FillItemRect(pDC, rect);
        return;
    }
    const int filled = filledSegments();
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CPen* previousPen = pDC->SelectObject(&m_pen);
    CBrush* previousBrush = pDC->SelectObject(&m_brush);
    for (int k = 0; k < static_cast<int>(m_nSegments); ++k) {
        pDC->SelectObject(k < filled ? &m_brush : &face);
        pDC->Rectangle(segmentRect(rect, k));
    }
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);
}

CStatusItemColorProgress::CStatusItemColorProgress(UINT id, UINT width, UINT maxPos, UINT segments,
    UINT firstYellow, UINT firstGreen)
    : CStatusItemProgress(id, width, maxPos, 0, segments), m_nFirstYellow(firstYellow), m_nFirstGreen(firstGreen)
{
}

COLORREF CStatusItemColorProgress::bandColour(int segment) const
{
    const auto k = static_cast<UINT>(segment);
    if (k >= m_nFirstGreen)
        return m_rgbGreen;
    if (k >= m_nFirstYellow)
        return RGB(255, 255, 0);
    return RGB(255, 0, 0);
}

CString CStatusItemColorProgress::percentageText() const
{
    if (m_nPos < 0)
        return "- -";
    char text[16];
    std::snprintf(text, sizeof text, "%u%%", ReturnPercentage());
    return text;
}

CRect CStatusItemColorProgress::drawPercentage(CDC* pDC, const CRect& rect)
{
    FillItemRect(pDC, rect);
    CFont* previous = m_pFontPercentage ? pDC->SelectObject(m_pFontPercentage) : nullptr;
    const int width = m_nTextWidth ? static_cast<int>(m_nTextWidth) : pDC->GetTextExtent("100%").cx;
    CRect text(rect);
    CRect gauge(rect);
    if (m_bTextRight) {
        text.left = rect.right - width;
        gauge.right = text.left;
    } else {
        text.right = rect.left + width;
        gauge.left = text.right;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_rgbText);
    pDC->DrawText(percentageText(), &text, (m_bTextRight ? DT_RIGHT : DT_LEFT) | DT_BOTTOM | DT_SINGLELINE);
    if (previous)
        pDC->SelectObject(previous);
    return gauge;
}

void CStatusItemColorProgress::drawSegment(CDC* pDC, const CRect& segment, COLORREF colour, bool filled)
{
    CPen pen(PS_SOLID, 1, colour);
    CBrush band(colour);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CPen* previousPen = pDC->SelectObject(&pen);
    CBrush* previousBrush = pDC->SelectObject(filled ? &band : &face);
    if (m_nStyle & Rectangles)
        pDC->Rectangle(segment);
    if (m_nStyle & Rounded) {
        const POINT corner{segment.Width(), segment.Height() / 2};
        if (filled) {
            CRgn region;
            region.Attach(::CreateRoundRectRgn(segment.left, segment.top, segment.right, segment.bottom, corner.x,
                corner.y));
            pDC->FillRgn(&region, &band);
        } else {
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->RoundRect(segment, corner);
        }
    }
    pDC->SelectObject(previousPen);
    pDC->SelectObject(previousBrush);
}

void CStatusItemColorProgress::DrawItem(CDC* pDC, CRect& rect)
{
    if (!m_bVisible) {
        FillItemRect(pDC, rect);
        return;
    }
    const CRect gauge = (m_nStyle & Percentage) ? drawPercentage(pDC, rect) : rect;
    const int filled = filledSegments();
    for (int k = 0; k < static_cast<int>(m_nSegments); ++k)
        drawSegment(pDC, segmentRect(gauge, k), bandColour(k), k < filled);
}
