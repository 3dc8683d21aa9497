/*
 * Gathers the inputs of both directions, locates the spans, settles the tolerance and then hands
 * pointers to its own state to the merge object, which does the work. Setting a table searches it
 * for span flags at once. Run and GetMatchRatio share the same preparation: check readiness, fall
 * back to the default tolerance if none was set, bind, then compute.
 */
#include "analysis/EventSolver/engine/BidirectionnalAnalysisBridge.h"

#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kWindowFactor = 20.0;

double FirstPulseOfRecord(const CTraceRecord* record)
{
    return record && record->AcquisitionCount() > 0 ? record->Acquisition(0).NominalPulseWidth : 0.0;
}

} // namespace

int CBidirectionnalAnalysisBridge::SetTraceAB(CTraceRecord* record)
{
    m_AB.record = record;
    m_MeasurementsAB.SetTrace(record);
    return 0;
}

int CBidirectionnalAnalysisBridge::SetTraceBA(CTraceRecord* record)
{
    m_BA.record = record;
    m_MeasurementsBA.SetTrace(record);
    return 0;
}

// A table without span flags keeps the indexes of the table before; an index that this table
// does not reach is dropped, and the run refuses to merge until a table gives both spans again.
void CBidirectionnalAnalysisBridge::FindSpans(BidirDirection& direction)
{
    // The scan does not stop at a hit, so the last flagged event wins, and an event with both
    // flags counts as a start. The indexes count sections as well as events.
    const CEventListMng& events = *direction.events;
    for (int i = 0; i < events.Count(); ++i) {
        const CPhysicalEvent* e = events.PhysicalAt(i);
        if (!e)
            continue;
        if (e->HasStatus(SpanStart))
            direction.spanStart = i;
        else if (e->HasStatus(SpanEnd))
            direction.spanEnd = i;
    }
    direction.spanLost = direction.spanStart >= events.Count() || direction.spanEnd >= events.Count();
    if (direction.spanLost) {
        direction.spanStart = 0;
        direction.spanEnd = 0;
    }
}

void CBidirectionnalAnalysisBridge::SetEventsAB(std::unique_ptr<CEventListMng> events, CEventListMng* output)
{
    m_EventsAB = std::move(events);
    m_AB.events = m_EventsAB.get();
    m_OutputAB = output;
    FindSpans(m_AB);
}

void CBidirectionnalAnalysisBridge::SetEventsBA(std::unique_ptr<CEventListMng> events, CEventListMng* output)
{
    m_EventsBA = std::move(events);
    m_BA.events = m_EventsBA.get();
    m_OutputBA = output;
    FindSpans(m_BA);
}

// Lost spans are not tested here; MergeDirections refuses them, with the same code that Run gives
// when an input is missing.
bool CBidirectionnalAnalysisBridge::IsReady() const
{
    for (const BidirDirection* d : {&m_AB, &m_BA}) {
        if (!d->events || !d->record || !d->characteristics || d->characteristics->empty())
            return false;
    }
    return m_OutputAB && m_OutputBA && m_MergedTable;
}

int CBidirectionnalAnalysisBridge::GetDefaultWindow() const
{
    // The larger sampling period and the larger pulse of the two traces go in, so a single window
    // serves both directions.
    const double T = std::max(m_AB.record ? m_AB.record->m_SamplingPeriod : 0.0,
        m_BA.record ? m_BA.record->m_SamplingPeriod : 0.0);
    const double P = std::max(FirstPulseOfRecord(m_AB.record), FirstPulseOfRecord(m_BA.record));
    return DuveLegacyAnalysis::GetEventWidth(P, T, kWindowFactor);
}

double CBidirectionnalAnalysisBridge::GetDefaultTolerance() const
{
    if (!m_AB.record || !m_AB.characteristics || m_AB.characteristics->empty())
        return 0.0;
    return m_AB.Distance(GetDefaultWindow());
}

// Set trace AB and its characteristics first: without them the window, or a default tolerance,
// comes out as 0, and since the set flag is raised anyway, Run will not work it out again. The
// same holds when traces are replaced later.
void CBidirectionnalAnalysisBridge::SetTolerance(double tolerance)
{
    const bool usable = m_AB.record && m_AB.characteristics && !m_AB.characteristics->empty();
    if (tolerance == 0.0 || std::isnan(tolerance)) {
        m_Distance.m_ToleranceWindow = GetDefaultWindow();
        m_Distance.m_Tolerance = GetDefaultTolerance();
    } else {
        m_Distance.m_ToleranceWindow = usable ? m_AB.Index(tolerance) : 0;
        m_Distance.m_Tolerance = tolerance;
    }
    m_ToleranceSet = true;
}

void CBidirectionnalAnalysisBridge::Bind()
{
    m_Distance.Bind(&m_AB, &m_BA, m_OutputAB, m_OutputBA, m_MergedTable);
}

int CBidirectionnalAnalysisBridge::Run()
{
    if (!IsReady())
        return kSpansNotFound;
    if (!m_ToleranceSet)
        SetTolerance(0.0);
    Bind();
    // When the merge fails, the merged table has not been cleared and still holds its earlier
    // content; the lengths are recomputed over it all the same.
    const int result = m_Distance.MergeDirections();
    m_Distance.RecomputeCopyLengths();
    return result;
}

int CBidirectionnalAnalysisBridge::GetMatchRatio(int indexAB, int indexBA, int& matches, int& events)
{
    matches = events = 0;
    if (!IsReady())
        return kSpansNotFound;
    if (!m_ToleranceSet)
        SetTolerance(0.0);
    Bind();
    // Just the low 16 bits of each index count, so -1 becomes 65535; as the A->B start this lies
    // beyond the span end in a shorter table, the extracted copy is empty and no match is counted.
    m_Distance.CountMatches(indexAB & 0xFFFF, indexBA & 0xFFFF, matches, events);
    return 0;
}

} // namespace DuveSignalProcessing
