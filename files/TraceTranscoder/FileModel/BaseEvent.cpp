/*
 * Implements the parts of an event table item that go beyond plain access: classifying it,
 * creating its note on demand, and managing and copying the reflections it owns.
 */
#include "files/TraceTranscoder/FileModel/BaseEvent.h"

namespace transcoder {

bool CBaseEvent::IsEvent() const
{
    switch (m_Type) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

CNoteRecord& CBaseEvent::Note()
{
    // Goes through the virtual SetNote so that a derived class sees the new record. GetNote does
    // not create one.
    if (!m_Note)
        SetNote(std::make_unique<CNoteRecord>());
    return *m_Note;
}

CReflectiveBaseEvent* CBaseEvent::GetSubEvent(int index) const
{
    if (index < 0 || index >= GetSubEventCount())
        return nullptr;
    // The item keeps ownership; the pointer dies when the reflection is removed or CopyFrom
    // replaces the list.
    return m_SubEvents[static_cast<std::size_t>(index)].get();
}

void CBaseEvent::RemoveSubEvent(int index)
{
    // Later reflections move down one index, so a loop that removes several should run from the
    // end.
    if (index >= 0 && index < GetSubEventCount())
        m_SubEvents.erase(m_SubEvents.begin() + index);
}

void CBaseEvent::CopyFrom(const CBaseEvent& other)
{
    // Values pass through the virtual setters so that derived classes can react to them.
    SetType(other.m_Type);
    SetStatus(other.m_Status);
    SetSubCursorA(other.m_SubCursorA);
    SetCursorA(other.m_CursorA);
    SetCursorB(other.m_CursorB);
    SetSubCursorB(other.m_SubCursorB);
    SetLoss(other.m_Loss);
    SetAttenuation(other.m_Attenuation);
    SetReflectance(other.m_Reflectance);
    SetCurveLevel(other.m_CurveLevel);
    SetLocalNoise(other.m_LocalNoise);
    SetNote(other.m_Note ? std::make_unique<CNoteRecord>(*other.m_Note) : nullptr);
    // The item must not be copied onto itself, as this would discard the reflections before they
    // are read.
    m_SubEvents.clear();
    for (const auto& sub : other.m_SubEvents) {
        // NewSubEvent is virtual, so the copies are of the kind this item uses, not the source's.
        // A field added to the reflections must be copied here too.
        auto copy = NewSubEvent();
        copy->SetType(sub->GetType());
        copy->SetPositionIndex(sub->GetPositionIndex());
        copy->SetPeakIndex(sub->GetPeakIndex());
        copy->SetReflectance(sub->GetReflectance());
        m_SubEvents.push_back(std::move(copy));
    }
}

std::unique_ptr<CBaseEvent> CBaseEvent::Clone() const
{
    // Creates a plain CBaseEvent, so a derived class must override Clone to keep its own type.
    auto copy = std::make_unique<CBaseEvent>();
    copy->CopyFrom(*this);
    return copy;
}

} // namespace transcoder
