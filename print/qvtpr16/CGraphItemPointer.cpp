#include "print/qvtpr16/CGraphItemPointer.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"

#include <algorithm>

namespace qvtp {

void CGraphItemPointer::Draw(CDC& dc)
{
    if (!m_visible || !IsInsideBox(m_position))
        return;
    CPen* before = m_pen ? dc.SelectObject(m_pen) : nullptr;
    const int end = m_area.top + m_length;
    const int head = std::max(2, m_length / 6);
    dc.MoveTo(m_position.x, m_area.top);
    dc.LineTo(m_position.x, end);
    dc.MoveTo(m_position.x - head, end - head);
    dc.LineTo(m_position.x, end);
    dc.LineTo(m_position.x + head + 1, end - head - 1);
    if (m_pen)
        dc.SelectObject(before);
}

} // namespace qvtp
