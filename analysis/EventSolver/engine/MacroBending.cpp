/*
 * Collects traces of one fibre and reports places where the loss grows with wavelength. AddTrace
 * keeps the traces sorted and accumulates span limits and tolerances, so the traces must be added
 * before FindMacroBends runs. The search then walks the events of the first trace, pairs each
 * candidate with an event of the second or measures one there, and keeps the pair if the loss
 * difference passes the threshold. Further traces influence only the limits and tolerances.
 */
#include "analysis/EventSolver/engine/MacroBending.h"

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/ReferenceAcquisition.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kMinimumTolerance = 5.0; // m
constexpr double kMatchPulseShare = 0.8;
constexpr double kSpanPulseShare = 0.1;

} // namespace

void CMacroBending::AddTrace(CTraceRecord* record, CEventListMng* events, const CPhysicalFiberSectionCharacteristicsList* list)
{
    if (!record || !events || !list || !GetReferenceAcquisition(*record))
        return;
    auto trace = std::make_unique<CMacroBendingTrc>(*record, *events, *list);
    UpdateTolerances();
    m_MaxSpanStart = std::max(m_MaxSpanStart, trace->m_SpanStart);
    m_MinSpanEnd = std::min(m_MinSpanEnd, trace->m_SpanEnd);
    m_MaxSpanEnd = std::max(m_MaxSpanEnd, trace->m_SpanEnd);
    // Inserting before the first shorter wavelength keeps the order decreasing, which the search
    // relies on when it takes traces 0 and 1. A trace of equal wavelength goes behind those
    // already held.
    auto shorter = std::find_if(m_Traces.begin(), m_Traces.end(),
        [&](const auto& held) { return held->m_Wavelength < trace->m_Wavelength; });
    m_Traces.insert(shorter, std::move(trace));
}

// From the traces already held: the trace being added does not count yet.
void CMacroBending::UpdateTolerances()
{
    double longest = 0.0;
    for (const auto& trace : m_Traces) {
        if (!std::isnan(trace->m_PulseLength))
            longest = std::max(longest, trace->m_PulseLength);
    }
    // Without a held trace both tolerances are 5 m. A longest pulse of 20 m gives 16 m for
    // matching, while the span tolerance stays at 5 m because a tenth of the pulse is only 2 m.
    m_MatchTolerance = std::max(kMinimumTolerance, kMatchPulseShare * longest);
    m_SpanTolerance = std::max(kMinimumTolerance, kSpanPulseShare * longest);
}

void CMacroBending::FindMacroBends(double threshold, bool includeSpanStart, bool includeSpanEnd)
{
    m_Threshold = threshold;
    m_IncludeSpanStart = includeSpanStart;
    m_IncludeSpanEnd = includeSpanEnd;
    // When the span ends of the held traces differ by more than the match tolerance, the end is
    // included even if the caller asked otherwise.
    if (m_MaxSpanEnd - m_MinSpanEnd > m_MatchTolerance)
        m_IncludeSpanEnd = true;
    m_Events.clear();
    if (m_Traces.size() < 2)
        return;
    CMacroBendingTrc& t1 = *m_Traces[0];
    CMacroBendingTrc& t2 = *m_Traces[1];
    for (int i = 0; i < t1.Events().Count(); ++i) {
        const CPhysicalEvent* e = t1.Events().PhysicalAt(i);
        // The negated comparison also rejects a NaN loss.
        if (!e || !(EventLoss(*e, t1) > threshold) || !IsInSpan(*e))
            continue;
        const int k = FindMatchingEvent(*e);
        std::unique_ptr<CPhysicalEvent> synthesized;
        const CPhysicalEvent* f = k >= 0 ? t2.Events().PhysicalAt(k) : nullptr;
        if (!f) {
            synthesized = SynthesizeEvent(*e);
            f = synthesized.get();
        }
        if (DeltaLoss(*e, *f) > threshold)
            m_Events.push_back(std::make_unique<CMacroBendingEvent>(t1, t2, *e, *f, false, k < 0));
    }
}

bool CMacroBending::IsInSpan(const CPhysicalEvent& event) const
{
    // Only cursor A is tested, against the latest start and the earliest end, so the place lies in
    // the span common to the traces. With a start at 100 m and a tolerance of 5 m, the lower limit
    // is 95 m if the start is included and 105 m if not.
    const double p = m_Traces[0]->Distance(event.m_CursorA);
    const double lower = m_IncludeSpanStart ? m_MaxSpanStart - m_SpanTolerance : m_MaxSpanStart + m_SpanTolerance;
    const double upper = m_IncludeSpanEnd ? m_MinSpanEnd + m_SpanTolerance : m_MinSpanEnd - m_SpanTolerance;
    return lower < p && p < upper;
}

// The first event within the tolerance wins, not the nearest; the search stops once the
// distances grow.
int CMacroBending::FindMatchingEvent(const CPhysicalEvent& event) const
{
    const CMacroBendingTrc& t1 = *m_Traces[0];
    const CMacroBendingTrc& t2 = *m_Traces[1];
    const double p = t1.Distance(event.m_CursorA);
    double best = std::numeric_limits<double>::max();
    for (int k = 0; k < t2.Events().Count(); ++k) {
        const CPhysicalEvent* candidate = t2.Events().PhysicalAt(k);
        if (!candidate)
            continue;
        const double q = std::fabs(p - t2.Distance(candidate->m_CursorA));
        if (q <= m_MatchTolerance)
            return k;
        // Giving up here assumes that the second list is ordered by position. Distances of 50, 20
        // and 30 m with a tolerance of 5 m end the search at the third event.
        if (q > best)
            return -1;
        best = q;
    }
    return -1;
}

// The same place on the second trace, measured there.
std::unique_ptr<CPhysicalEvent> CMacroBending::SynthesizeEvent(const CPhysicalEvent& e) const
{
    const CMacroBendingTrc& t1 = *m_Traces[0];
    const CMacroBendingTrc& t2 = *m_Traces[1];
    auto f = std::make_unique<CPhysicalEvent>();
    // Indices of one trace can't be used on the other, since sampling may differ. The cursors
    // therefore go to distances through the first trace and back to indices through the second.
    f->m_SubCursorAPosition = t1.Distance(e.m_SubCursorA);
    f->m_CursorAPosition = t1.Distance(e.m_CursorA);
    f->m_CursorBPosition = t1.Distance(e.m_CursorB);
    f->m_SubCursorBPosition = t1.Distance(e.m_SubCursorB);
    f->m_SubCursorA = t2.Index(f->m_SubCursorAPosition);
    f->m_CursorA = t2.Index(f->m_CursorAPosition);
    f->m_CursorB = t2.Index(f->m_CursorBPosition);
    f->m_SubCursorB = t2.Index(f->m_SubCursorBPosition);
    f->m_Position = f->m_CursorAPosition;
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&t2.Record());
    measurements.SetCharacteristics(&t2.Characteristics());
    f->m_Loss = measurements.GetSpliceLoss(f->m_SubCursorA, f->m_CursorA, f->m_CursorB, f->m_SubCursorB);
    return f;
}

// The loss at the longer wavelength minus the loss at the shorter one.
double CMacroBending::DeltaLoss(const CPhysicalEvent& e, const CPhysicalEvent& f) const
{
    const CMacroBendingTrc& t1 = *m_Traces[0];
    const CMacroBendingTrc& t2 = *m_Traces[1];
    // The traces are sorted, so this branch is the normal one; equal wavelengths take the other.
    if (t1.m_Wavelength > t2.m_Wavelength)
        return EventLoss(e, t1) - EventLoss(f, t2);
    return EventLoss(f, t2) - EventLoss(e, t1);
}

} // namespace DuveSignalProcessing
