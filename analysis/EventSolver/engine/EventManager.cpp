/*
 * Edits an event list against its trace and keeps cursors, measurements, sections and positions in
 * step. An insertion or deletion first changes the list, then places the sub-cursors of the
 * neighbours and measures them again, then rebuilds the sections between them, and last recomputes
 * all positions. That order matters: sub-cursors are bounded by the adjacent events, and the
 * measurements read the sub-cursor indexes. Sample indexes are the lasting data, while distances
 * are derived from them with an offset that depends on the span start. The span methods build on
 * the same insertion path and mark their events with status bits.
 */
#include "analysis/EventSolver/engine/EventManager.h"

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/EventTable.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kSubCursorReach = 5000.0; // m

} // namespace

CEventManager::CEventManager(CEventListMng& events, CTraceRecord& trace,
                             const CPhysicalFiberSectionCharacteristicsList& list)
    : m_Events(&events)
    , m_Trace(&trace)
    , m_FiberCharacteristics(&list)
    , m_Bridge(std::make_unique<CTraceMeasurementsBridge>())
{
    m_Bridge->SetCharacteristics(&list);
    m_Bridge->SetTrace(&trace);
    SetEventList(events);
}

CEventManager::~CEventManager() = default;

// When no event carries SpanStart, the previous m_SpanStartPosition stays in force.
void CEventManager::SetEventList(CEventListMng& events)
{
    m_Events = &events;
    if (const CPhysicalEvent* start = FindSpanStart())
        m_SpanStartPosition = start->m_Position;
}

CPhysicalEvent* CEventManager::FindSpanStart() const { return m_Events->FindFirstWithStatus(SpanStart); }
CPhysicalEvent* CEventManager::FindSpanEnd() const { return m_Events->FindFirstWithStatus(SpanEnd); }
CPhysicalEvent* CEventManager::FindLaunchLevel() const { return m_Events->FindFirstWithStatus(LaunchLevel); }
CPhysicalEvent* CEventManager::FindEndOfFiberEvent() const { return m_Events->FindFirstWithStatus(EndOfFiber); }
CPhysicalEvent* CEventManager::EventAt(int index) const { return m_Events->PhysicalAt(index); }

int CEventManager::PositionToIndex(double distance) const
{
    return DistanceToIndex(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, distance);
}

double CEventManager::IndexToPosition(int index) const
{
    return IndexToDistance(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, index);
}

// A value set in m_SpanTolerance wins; NaN means that it is derived from the first acquisition.
// Without a positive pulse width or sampling period the tolerance is 0.
double CEventManager::SpanTolerance() const
{
    if (!std::isnan(m_SpanTolerance))
        return m_SpanTolerance;
    const double T = m_Trace->m_SamplingPeriod;
    const double w = m_Trace->AcquisitionCount() > 0 ? m_Trace->Acquisition(0).NominalPulseWidth * 1e9 : 0.0;
    if (!(w > 0.0) || !(T > 0.0))
        return 0.0;
    // The width w cancels out of the first term, so only the second grows with the pulse. With T =
    // 1e-8 s and w = 100 ns the terms are 20 and about 3.3, and TruncIndex receives about 23.3.
    const int k = TruncIndex((w * 1e-9 / T) * (1e4 / w) * 0.001 * 20.0 + w * 1e-9 / (3.0 * T));
    return IndexToPosition(k);
}

// Opens a window of up to kSubCursorReach on both sides and cuts it back at the adjacent physical
// events, the first event and the last sample. For an event at 12000 to 12100 m, with the previous
// one ending at 9000 and the next starting at 15000, the window is 9000 to 15000. The event must
// already be in the list, or its neighbours cannot be found.
void CEventManager::PlaceSubCursors(CPhysicalEvent& event, bool relative)
{
    const int index = m_Events->IndexOf(&event);
    const CPhysicalEvent* first = m_Events->FindFirstPhysicalEvent();
    const int last = std::max(m_Trace->SampleCount() - 1, 0);
    double low = event.m_CursorAPosition - kSubCursorReach;
    double high = std::min(event.m_CursorBPosition + kSubCursorReach, IndexToPosition(last));
    if (first)
        low = std::max(low, first->m_Position);
    if (const CPhysicalEvent* previous = m_Events->PhysicalAt(m_Events->PreviousPhysical(index)))
        low = std::max(low, previous->m_CursorBPosition);
    if (const CPhysicalEvent* next = m_Events->PhysicalAt(m_Events->NextPhysical(index)))
        high = std::min(high, next->m_CursorAPosition);
    // PositionToIndex counts from sample 0 with no offset, so in relative mode the first event's
    // position is taken off before the conversion. With the first event at -1000 m, a bound of
    // 9000 m is converted as 10000 m.
    const double f = relative && first ? first->m_Position : 0.0;
    event.m_SubCursorAPosition = low;
    event.m_SubCursorBPosition = high;
    event.m_SubCursorA = std::clamp(PositionToIndex(low - f), 0, last);
    event.m_SubCursorB = std::clamp(PositionToIndex(high - f), 0, last);
}

void CEventManager::MeasureReflectance(CPhysicalEvent& event)
{
    if (event.m_Type != Reflection || m_Trace->SampleCount() == 0) {
        event.m_Reflectance = kNaN;
        return;
    }
    const int n = m_Trace->SampleCount();
    const int from = std::clamp(event.m_CursorA, 0, n - 1);
    int peak = from;
    // Cursor B is excluded, and among equal samples the last one becomes the peak. If the cursors
    // coincide, the loop does not run and the sample at cursor A is used.
    for (int x = from; x < std::min(event.m_CursorB, n); ++x)
        if (m_Trace->Sample(x) >= m_Trace->Sample(peak))
            peak = x;
    bool saturated = false;
    event.m_Reflectance = m_Bridge->ReflectanceByIndex(event.m_SubCursorA, event.m_CursorA, peak, saturated);
}

void CEventManager::MeasureLoss(CPhysicalEvent& event)
{
    if (event.m_Type == EndOfAnalysis)
        return;
    event.m_Loss = m_Bridge->SpliceLossByIndex(event.m_SubCursorA, event.m_CursorA, event.m_CursorB, event.m_SubCursorB);
}

// For the launch level event this also updates the trace's injection level, so the call changes
// more than the event.
void CEventManager::MeasureCurveLevel(CPhysicalEvent& event)
{
    if (event.HasStatus(LaunchLevel)) {
        event.m_CurveLevel = m_Bridge->GetLaunchLevel(event.m_CursorA, event.m_CursorB, event.m_SubCursorB);
        m_Trace->m_InjectionLevel = event.m_CurveLevel;
        return;
    }
    event.m_CurveLevel = m_Bridge->FitLevelByIndex(event.m_SubCursorA, event.m_CursorA, event.m_CursorA);
}

// Accepts -1 or a section's index and then does nothing, so callers can pass a search result
// unchecked. Launch level and end of fibre events get new sub-cursors and reflectance, but keep
// their loss and curve level.
void CEventManager::RemeasureNeighbour(int index, bool withCurveLevel)
{
    CPhysicalEvent* event = m_Events->PhysicalAt(index);
    if (!event)
        return;
    PlaceSubCursors(*event, true);
    MeasureReflectance(*event);
    if (event->HasStatus(LaunchLevel) || event->HasStatus(EndOfFiber))
        return;
    MeasureLoss(*event);
    if (withCurveLevel)
        MeasureCurveLevel(*event);
}

void CEventManager::RecomputePositions()
{
    UpdateEventPositions(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, m_SpanStartPosition, *m_Events, false);
}

void CEventManager::RebuildBetween(int before, int after)
{
    RebuildFiberSections(*m_Trace, *m_FiberCharacteristics, *m_Events, m_Events->At(before), m_Events->At(after));
    RecomputePositions();
}

int CEventManager::InsertEvent(std::unique_ptr<CPhysicalEvent> event, bool computeSubCursors, bool relative)
{
    if (!event || !m_Bridge->IsReady())
        return -1;
    int o = 0;
    double q = 0.0;
    const CPhysicalEvent* start = FindSpanStart();
    // In relative mode the event's distances count from the span start, so its cursor A index is
    // added to each converted index. With the start at sample 500, a distance worth 1200 samples
    // gives index 1700.
    if (relative && start && m_Events->Count() > 0) {
        o = start->m_CursorA;
        q = m_SpanStartPosition - m_Events->At(0)->m_Position;
    }
    const int last = std::max(m_Trace->SampleCount() - 1, 0);
    event->m_CursorA = std::clamp(o + PositionToIndex(event->m_CursorAPosition), 0, last);
    event->m_CursorB = std::clamp(o + PositionToIndex(event->m_CursorBPosition), event->m_CursorA, last);
    event->m_SubCursorA = std::clamp(o + PositionToIndex(event->m_SubCursorAPosition), 0, last);
    event->m_SubCursorB = std::clamp(o + PositionToIndex(event->m_SubCursorBPosition), 0, last);
    // The list takes ownership in the next step, but the object itself does not move, so this
    // pointer stays valid once the insertion succeeds. On refusal the event is destroyed and the
    // pointer must not be used.
    CPhysicalEvent* inserted = event.get();
    if (m_Events->InsertSorted(std::move(event)) < 0)
        return -1;
    const int index = m_Events->IndexOf(inserted);
    const int before = m_Events->PreviousPhysical(index);
    const int after = m_Events->NextPhysical(index);
    RemeasureNeighbour(before, true);
    RemeasureNeighbour(after, true);
    if (computeSubCursors)
        PlaceSubCursors(*inserted, relative);
    MeasureReflectance(*inserted);
    if (!inserted->HasStatus(LaunchLevel) && !inserted->HasStatus(EndOfFiber))
        MeasureLoss(*inserted);
    MeasureCurveLevel(*inserted);
    const CEvent* from = m_Events->At(m_Events->PreviousPhysical(m_Events->IndexOf(inserted)));
    const CEvent* to = m_Events->At(m_Events->NextPhysical(m_Events->IndexOf(inserted)));
    RebuildFiberSections(*m_Trace, *m_FiberCharacteristics, *m_Events, from, to);
    UpdateEventPositions(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, q, *m_Events, false);
    // The rebuild removes and adds sections in front of the event, so its earlier index may no
    // longer hold.
    return m_Events->IndexOf(inserted);
}

int CEventManager::DeleteEvent(int index)
{
    if (!m_Events->At(index))
        return kCannotDeleteEvent;
    // Neighbours are held as pointers across the removal because indexes shift: deleting item 4
    // moves a neighbour at 6 to 5. A missing neighbour stays null, and IndexOf then gives -1.
    const CEvent* before = m_Events->At(m_Events->PreviousPhysical(index));
    const CEvent* after = m_Events->At(m_Events->NextPhysical(index));
    m_Events->RemoveAt(index);
    const int b = m_Events->IndexOf(before);
    const int a = m_Events->IndexOf(after);
    RemeasureNeighbour(b, false);
    RemeasureNeighbour(a, false);
    RebuildBetween(b, a);
    return 0;
}

// The probe covers the distance with one tolerance on either side: for 1000 m and a tolerance of 5
// m it starts at 995 and is 10 long.
int CEventManager::MatchSpanEvent(double distance) const
{
    CPhysicalEvent probe;
    probe.m_Position = distance - SpanTolerance();
    probe.m_Length = 2.0 * SpanTolerance();
    return CMatchEventUtil().FindMatch(*m_Events, probe, SpanTolerance(), true);
}

int CEventManager::InsertSpanEvent(double distance, bool relative, int status)
{
    auto event = std::make_unique<CPhysicalEvent>();
    event->m_Type = Reflection;
    event->m_Position = event->m_CursorAPosition = event->m_CursorBPosition = distance;
    event->m_SubCursorAPosition = event->m_SubCursorBPosition = distance;
    CPhysicalEvent* inserted = event.get();
    const int index = InsertEvent(std::move(event), true, relative);
    if (index < 0)
        return -1;
    // The status goes on after the insertion, and a refused event has already been destroyed,
    // hence the early return above.
    inserted->m_Status |= status;
    inserted->m_EventChanged = true;
    return index;
}

int CEventManager::SetSpans(double start, double end, bool allowAfterEndOfFiber)
{
    // Read before ResetSpans, which recomputes every position with a zero offset. Taking f off
    // turns the request into a distance from the first item: with f = -200, a start of 0 becomes
    // 200.
    const double f = m_Events->Count() > 0 ? m_Events->At(0)->m_Position : 0.0;
    ResetSpans();
    const double s = start - f;
    if (const int k = MatchSpanEvent(s); k >= 0) {
        m_Events->PhysicalAt(k)->m_Status |= SpanStart;
        m_SpanStartPosition = m_Events->At(k)->m_Position;
    } else {
        m_SpanStartPosition = s;
        // ResetSpans has left no event with SpanStart, so InsertEvent adds no index shift here and
        // keeps the zero offset until the final recomputation.
        InsertSpanEvent(s, true, SpanStart | AddedForSpan);
    }
    double e = end - f;
    // The span end is pulled back to the fibre end: a request for 5200 with the end at 4800 gives
    // 4800.
    if (!allowAfterEndOfFiber)
        if (const CPhysicalEvent* fibreEnd = m_Events->FindEndOfFiber(); fibreEnd && fibreEnd->m_Position < e)
            e = fibreEnd->m_Position;
    CPhysicalEvent* spanEnd = nullptr;
    if (const int k = MatchSpanEvent(e); k >= 0) {
        spanEnd = m_Events->PhysicalAt(k);
        spanEnd->m_Status |= SpanEnd;
        m_SpanEndPosition = spanEnd->m_Position;
    } else {
        m_SpanEndPosition = e;
        // An end before the start inserts nothing. A refused insertion gives -1, which PhysicalAt
        // turns into null, so the fibre end step below is skipped.
        if (e >= s)
            spanEnd = m_Events->PhysicalAt(InsertSpanEvent(e, false, SpanEnd | AddedForSpan));
    }
    if (allowAfterEndOfFiber && spanEnd) {
        CPhysicalEvent* fibreEnd = FindEndOfFiberEvent();
        // With the span end beyond the fibre end, the EndOfFiber mark moves to the span end. An
        // old end of type EndOfAnalysis is removed from the list; another type stays as an
        // ordinary event.
        if (fibreEnd && fibreEnd != spanEnd && spanEnd->m_Position > fibreEnd->m_Position) {
            if (fibreEnd->m_Type == EndOfAnalysis)
                m_Events->Remove(fibreEnd);
            else
                fibreEnd->m_Status &= ~EndOfFiber;
            spanEnd->m_Status |= EndOfFiber;
        }
    }
    RecomputePositions();
    return 0;
}

void CEventManager::ResetSpans()
{
    for (int bit : {SpanStart, SpanEnd}) {
        // Runs backwards so that a removal does not shift the items still to be visited. Events
        // added for a span are removed, unless they now mark the end of fibre, in which case they
        // just lose the bit.
        for (int i = m_Events->Count() - 1; i >= 0; --i) {
            CPhysicalEvent* event = m_Events->PhysicalAt(i);
            if (!event || !event->HasStatus(bit))
                continue;
            if (event->HasStatus(AddedForSpan) && !event->HasStatus(EndOfFiber))
                m_Events->RemoveAt(i);
            else
                event->m_Status &= ~bit;
        }
    }
    m_SpanStartPosition = 0.0;
    RecomputePositions();
}

// Works from the stored cursors and sub-cursors without placing them again. The end of fibre gets
// NaN as its loss, and the launch level event keeps the loss it had.
void CEventManager::RecomputeAll()
{
    RebuildFiberSections(*m_Trace, *m_FiberCharacteristics, *m_Events, nullptr, nullptr);
    RecomputePositions();
    for (int i = 0; i < m_Events->Count(); ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event)
            continue;
        MeasureReflectance(*event);
        if (event->HasStatus(EndOfFiber))
            event->m_Loss = kNaN;
        else if (!event->HasStatus(LaunchLevel))
            MeasureLoss(*event);
        MeasureCurveLevel(*event);
    }
}

// The manager must be working on this same list. The reset comes first because it would clear the
// new marks.
void MarkDefaultSpans(CEventManager& manager, CEventListMng& events)
{
    manager.ResetSpans();
    if (CPhysicalEvent* first = events.FindFirstPhysicalEvent())
        first->m_Status |= SpanStart;
    if (CPhysicalEvent* end = events.FindEndOfFiber())
        end->m_Status |= SpanEnd;
}

} // namespace DuveSignalProcessing
