/*
 * Keeps a graph's tick marks in the order they were added, draws them in that order and reports
 * the one nearest to a point. Marks belong to the manager, while callers get plain pointers that
 * end with RemoveAllTickMarks or the manager itself. Each mark also points to the manager's shared
 * pen.
 */
#include "print/qvtpr16/CTickManager.h"

#include "platform/win/WinApi.h"

namespace qvtp {

CTickManager::CTickManager() : m_pen(PS_SOLID, 0, RGB(255, 0, 0)) { }

void CTickManager::HitTest(POINT point)
{
    if (!m_active)
        return;
    CGraphItemTickMark* nearest = nullptr;
    for (const auto& mark : m_marks) {
        // A later mark wins a tie.
        if (mark->IsHit(point) && (!nearest || mark->HorizontalDistance(point) <= nearest->HorizontalDistance(point)))
            nearest = mark.get();
    }
    // Sent after the loop has ended, so a handler that changes the list does not disturb the
    // iteration. SendMessage waits for the handler.
    if (nearest && m_hOwner)
        ::SendMessage(m_hOwner, kHitMessage, kHitCode, reinterpret_cast<LPARAM>(nearest));
}

void CTickManager::Draw(CDC& dc)
{
    if (!m_visible)
        return;
    for (const auto& mark : m_marks)
        mark->Draw(dc);
}

CGraphItemTickMark* CTickManager::AddTickMark(int kind, const std::string& label, POINT position, int identifier, int value, int placement)
{
    auto mark = std::make_unique<CGraphItemTickMark>();
    mark->m_identifier = identifier;
    // Copied now: a later change of the manager's owner does not reach marks already added.
    mark->m_hOwner = m_hOwner;
    mark->m_mode = 6;
    mark->m_kind = kind;
    mark->SetLabel(label);
    mark->SetPosition(position);
    mark->m_pen = &m_pen;
    mark->m_colour = RGB(0, 0, 128);
    mark->m_secondColour = RGB(255, 0, 0);
    mark->m_value = value;
    mark->m_placement = placement;
    m_marks.push_back(std::move(mark));
    // The pointer stays valid as the vector grows, because each mark is allocated separately.
    return m_marks.back().get();
}

CGraphItemTickMark* CTickManager::FindTickMark(int identifier, int kind) const
{
    for (const auto& mark : m_marks) {
        if (mark->m_identifier == identifier && mark->m_kind == kind)
            return mark.get();
    }
    return nullptr;
}

CGraphItemTickMark* CTickManager::GetTickMarkAt(int index, int kind) const
{
    for (const auto& mark : m_marks) {
        // The index goes down only on marks of this kind: with kinds 1, 2, 1, index 1 of kind 1 is
        // the third mark. A negative index finds nothing.
        if (mark->m_kind == kind && index-- == 0)
            return mark.get();
    }
    return nullptr;
}

} // namespace qvtp
