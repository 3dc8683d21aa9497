/*
 * Converts event lists between the legacy analysis classes and this namespace's own, in both
 * directions. Each list is walked in order and each element becomes either a physical event or a
 * fibre section. Types go through switches, status bits through one shared table, and absent
 * numbers change between the legacy marker values and NaN. The two directions mirror each other,
 * so a new type or status needs its counterpart in both.
 */
#include "analysis/EventSolver/engine/LegacyListConversion.h"

#include "analysis/EventSolver/engine/EventTable.h"

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/OTDRListMng.h"

#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace legacy = DuveLegacyAnalysis;

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Only the exact marker counts as missing; any other number passes unchanged.
double FromMarker(double value) { return value == legacy::kNoValue ? kMissing : value; }
// Reflectance has a marker of its own, but the general one is accepted as well. On the way back
// ReflectanceToMarker writes only the reflectance marker.
double ReflectanceFromMarker(double value)
{
    return value == legacy::kNoValue || value == legacy::kNoReflectance ? kMissing : value;
}
// Infinities are written as the marker too, not just NaN, so they would read back as missing.
double ToMarker(double value) { return std::isfinite(value) ? value : legacy::kNoValue; }
double ReflectanceToMarker(double value) { return std::isfinite(value) ? value : legacy::kNoReflectance; }

// One status in both numberings. The legacy side is an unsigned mask and the engine side an int,
// so the two must not be mixed.
struct StatusPair {
    std::uint32_t legacy;
    int engine;
};

// Status bits that travel both ways; the legacy fibre end is also the span end.
constexpr StatusPair kStatusPairs[] = {
    {legacy::StatusEndOfFiber, EndOfFiber},
    {legacy::StatusSaturated, Saturated},
    {legacy::StatusAddedByUser, AddedByUser},
    {legacy::StatusNewWhileTemplating, NewWhileTemplating},
    {legacy::StatusAddedForSpan, AddedForSpan},
    {legacy::StatusAddedFromReference, AddedFromReference},
};

// Empty both when the event has no comment record and when its record holds no text.
std::optional<std::string> CommentOf(const legacy::CBaseEvent& event)
{
    const legacy::CCommentRecord* comment = event.GetComment();
    return comment ? comment->text : std::nullopt;
}

// Assigns the status outright, so it must run before the shared status bits are added. The splice
// names cross over: a legacy NegativeLossSplice is a PositiveSplice here, and LegacyTypeOf crosses
// them back.
void SetTypeAndBaseStatus(const legacy::CBaseEvent& from, CPhysicalEvent& to)
{
    switch (from.GetType()) {
    case legacy::NegativeLossSplice: to.m_Type = PositiveSplice; break;
    case legacy::PositiveLossSplice: to.m_Type = NegativeSplice; break;
    case legacy::EndOfAnalysis: to.m_Type = EndOfAnalysis; break;
    case legacy::ContinuousFiber: to.m_Type = ContinuousFiber; break;
    // Launches, echoes and multiple reflections are all reflections here; what sets them apart
    // goes into the status below or into the sub-events.
    default: to.m_Type = Reflection; break;
    }
    switch (from.GetType()) {
    // A multiple reflection that starts at index 0 is also the launch; one further along gets no
    // base status.
    case legacy::MultiReflection: to.m_Status = from.GetStart() == 0 ? LaunchLevel | SpanStart : 0; break;
    case legacy::Echo: to.m_Status = Echo; break;
    case legacy::Launch: to.m_Status = LaunchLevel | SpanStart; break;
    case legacy::PossibleEcho: to.m_Status = PossibleEcho; break;
    default: to.m_Status = 0; break;
    }
}

std::unique_ptr<CPhysicalEvent> ConvertLegacyEvent(const legacy::CBaseEvent& from)
{
    auto to = std::make_unique<CPhysicalEvent>();
    SetTypeAndBaseStatus(from, *to);
    for (const StatusPair& pair : kStatusPairs)
        if (from.HasStatus(pair.legacy))
            to->m_Status |= pair.engine;
    // SpanEnd has no row of its own in the table, where it would compete with EndOfFiber for the
    // same legacy bit.
    if (from.HasStatus(legacy::StatusEndOfFiber))
        to->m_Status |= SpanEnd;
    to->m_SubCursorA = from.GetLeftCursor();
    to->m_CursorA = from.GetStart();
    to->m_CursorB = from.GetEnd();
    to->m_SubCursorB = from.GetRightCursor();
    to->m_CurveLevel = from.GetLevel();
    to->m_Loss = FromMarker(from.GetLoss());
    to->m_LocalNoise = FromMarker(from.GetNoise());
    to->m_Reflectance = ReflectanceFromMarker(from.GetReflectance());
    to->SetComment(CommentOf(from));
    if (from.HasSubReflections())
        for (int i = 0; i < from.GetSubEventCount(); ++i) {
            const legacy::CReflectiveBaseEvent& peak = *from.GetSubEvent(i);
            CSubPhysicalEvent& sub = to->m_SubEvents.emplace_back();
            sub.m_PositionIndex = peak.GetStart();
            sub.m_PeakPositionIndex = peak.GetPeak();
            sub.m_Reflectance = peak.GetReflectance();
            sub.m_Type = Reflection;
        }
    return to;
}

std::unique_ptr<CFiberSection> ConvertLegacySection(const legacy::CBaseEvent& from)
{
    auto to = std::make_unique<CFiberSection>();
    // The loss decides for both figures: without one, the attenuation is set missing whatever the
    // legacy section holds.
    const bool noLoss = from.GetLoss() == legacy::kNoValue;
    to->m_CursorA = from.GetStart();
    to->m_CursorB = from.GetEnd();
    to->m_Loss = noLoss ? kMissing : from.GetLoss();
    to->m_Attenuation = noLoss ? kMissing : from.GetAttenuation();
    to->m_Length = from.GetLength();
    to->SetComment(CommentOf(from));
    return to;
}

// Later tests override earlier ones: PossibleEcho wins over Echo, Echo over LaunchLevel, and
// sub-events over them all. A launch with sub-events therefore leaves as MultiReflection, and
// reads back as a launch only if it starts at index 0.
int LegacyTypeOf(const CPhysicalEvent& event)
{
    int type = legacy::Reflection;
    switch (event.m_Type) {
    case PositiveSplice: type = legacy::NegativeLossSplice; break;
    case NegativeSplice: type = legacy::PositiveLossSplice; break;
    case EndOfAnalysis: type = legacy::EndOfAnalysis; break;
    case ContinuousFiber: type = legacy::ContinuousFiber; break;
    default: break;
    }
    if (event.HasStatus(LaunchLevel))
        type = legacy::Launch;
    if (event.HasStatus(Echo))
        type = legacy::Echo;
    if (event.HasStatus(PossibleEcho))
        type = legacy::PossibleEcho;
    return event.m_SubEvents.empty() ? type : legacy::MultiReflection;
}

std::unique_ptr<legacy::CBaseEvent> ConvertEventToLegacy(const CPhysicalEvent& from)
{
    auto to = std::make_unique<legacy::CBaseEvent>();
    // The record is made even when there is no comment text, because it also carries the span
    // start and end flags, which the status table leaves out.
    to->SetComment(std::make_shared<legacy::CCommentRecord>(
        legacy::CCommentRecord{from.m_Comment, from.HasStatus(SpanStart), from.HasStatus(SpanEnd)}));
    to->SetType(LegacyTypeOf(from));
    for (const StatusPair& pair : kStatusPairs)
        if (from.HasStatus(pair.engine))
            to->AddStatus(pair.legacy);
    for (const CSubPhysicalEvent& sub : from.m_SubEvents) {
        auto peak = to->NewSubEvent();
        // Echo is tested first here, so a sub-event with both bits becomes an Echo, unlike a whole
        // event in LegacyTypeOf.
        peak->SetKind(sub.m_Status & Echo ? legacy::Echo : sub.m_Status & PossibleEcho ? legacy::PossibleEcho
                                                                                         : legacy::Reflection);
        peak->SetReflectance(ReflectanceToMarker(sub.m_Reflectance));
        peak->SetStart(sub.m_PositionIndex);
        peak->SetPeak(sub.m_PeakPositionIndex);
        // The sub-event is filled in before this call, which gives up its ownership.
        to->AddSubEvent(std::move(peak));
    }
    to->SetLeftCursor(from.m_SubCursorA);
    to->SetStart(from.m_CursorA);
    to->SetEnd(from.m_CursorB);
    to->SetRightCursor(from.m_SubCursorB);
    to->SetLevel(from.m_CurveLevel);
    to->SetLoss(ToMarker(from.m_Loss));
    to->SetNoise(ToMarker(from.m_LocalNoise));
    to->SetReflectance(ReflectanceToMarker(from.m_Reflectance));
    return to;
}

std::unique_ptr<legacy::CBaseEvent> ConvertSectionToLegacy(const CFiberSection& from)
{
    auto to = std::make_unique<legacy::CBaseEvent>();
    // A section marks neither a span start nor a span end, so its record carries the text alone.
    to->SetComment(std::make_shared<legacy::CCommentRecord>(legacy::CCommentRecord{from.m_Comment, false, false}));
    to->SetType(legacy::Section);
    to->SetLoss(ToMarker(from.m_Loss));
    to->SetAttenuation(ToMarker(from.m_Attenuation));
    to->SetStart(from.m_CursorA);
    to->SetEnd(from.m_CursorB);
    return to;
}

} // namespace

// Replaces whatever the target list held; the legacy list is only read.
void ConvertLegacyList(const legacy::COTDRListMng& legacyList, CEventListMng& list)
{
    list.RemoveAll();
    for (int i = 0; i < legacyList.Count(); ++i) {
        const legacy::CBaseEvent& from = *legacyList.GetAt(i);
        if (from.IsSection())
            list.Add(ConvertLegacySection(from));
        else
            list.Add(ConvertLegacyEvent(from));
    }
    // Runs once, after the last element is in, so that it works on the complete list.
    ClearFibreBeyondEnd(list);
}

void ConvertListToLegacy(const CEventListMng& list, legacy::COTDRListMng& legacyList)
{
    legacyList.RemoveAll();
    for (int i = 0; i < list.Count(); ++i) {
        // A null from PhysicalAt marks the element as a section, which is why SectionAt is then
        // dereferenced without a test.
        if (const CPhysicalEvent* event = list.PhysicalAt(i))
            legacyList.AddTail(ConvertEventToLegacy(*event));
        else
            legacyList.AddTail(ConvertSectionToLegacy(*list.SectionAt(i)));
    }
}

} // namespace DuveSignalProcessing
