#include "print/qvtpr16/CGraphItemTickMark.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstdlib>

namespace qvtp {

int CGraphItemTickMark::IsHit(POINT point) const
{
    const int low = std::min(m_position.y, m_position.y + m_length);
    const int high = std::max(m_position.y, m_position.y + m_length);
    return std::abs(point.x - m_position.x) <= 3 && point.y >= low - 3 && point.y <= high + 3;
}

void CGraphItemTickMark::Draw(CDC& dc)
{
    if (!m_visible)
        return;
    CPen own(PS_SOLID, 0, m_colour);
    CPen* before = dc.SelectObject(m_pen ? m_pen : &own);
    const int end = m_position.y + m_length;
    dc.MoveTo(m_position);
    dc.LineTo(m_position.x, end);
    // The feet point into the span, so that its start and end read at a glance; a pair's mark
    // stretched between its two curves keeps the foot of a plain mark.
    constexpr int foot = -kDefaultLength / 3;
    if (m_shape == 1 || m_shape == 2) {
        dc.MoveTo(m_position.x, end);
        dc.LineTo(m_position.x + (m_shape == 1 ? foot : -foot), end);
    }
    if (!m_label.empty()) {
        const UINT align = dc.SetTextAlign(TA_CENTER | (m_length <= 0 ? TA_BOTTOM : TA_TOP));
        const int mode = dc.SetBkMode(TRANSPARENT);
        const COLORREF colour = dc.SetTextColor(m_colour);
        dc.TextOut(m_position.x, end, CString(m_label.c_str()));
        dc.SetTextColor(colour);
        dc.SetBkMode(mode);
        dc.SetTextAlign(align);
    }
    dc.SelectObject(before);
}

} // namespace qvtp
