/*
 * Carries the values of both directions through copies made by way of the base class, so a cloned
 * pair event keeps its two sides.
 */
#include "files/TraceTranscoder/FileModel/BidirEvent.h"

namespace transcoder {

CBidirSide CBidirEvent::sideOf(const CBaseEvent& item)
{
    return { item.GetSubCursorA(), item.GetCursorA(), item.GetCursorB(), item.GetSubCursorB(), item.GetLoss(),
        item.GetAttenuation(), item.GetStatus() };
}

void CBidirEvent::CopyFrom(const CBaseEvent& other)
{
    CBaseEvent::CopyFrom(other);
    // From a plain event only the base part is copied; both sides stay as they were.
    if (const auto* pair = dynamic_cast<const CBidirEvent*>(&other)) {
        m_A = pair->m_A;
        m_B = pair->m_B;
    }
}

std::unique_ptr<CBaseEvent> CBidirEvent::Clone() const
{
    auto copy = std::make_unique<CBidirEvent>();
    copy->CopyFrom(*this);
    return copy;
}

} // namespace transcoder
