#include "print/qvtpr16/CGraphItemMarker.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"

namespace qvtp {

void CGraphItemMarker::Draw(CDC& dc)
{
    if (!m_visible || !IsInsideBox(m_position))
        return;
    CPen* before = m_pen ? dc.SelectObject(m_pen) : nullptr;
    const char letter[2] = { m_letter, 0 };
    const int height = dc.GetTextExtent(CString(letter)).cy;
    dc.MoveTo(m_position.x, m_area.top);
    dc.LineTo(m_position.x, m_area.bottom - height);
    const UINT align = dc.SetTextAlign(m_align);
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF colour = dc.GetTextColor();
    dc.TextOut(m_position.x, m_area.bottom - height, CString(letter));
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
    dc.SetTextAlign(align);
    if (m_pen)
        dc.SelectObject(before);
}

} // namespace qvtp
