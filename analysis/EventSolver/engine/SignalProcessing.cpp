/*
 * Turns a trace record into a measured list of physical events. Run leads the way: detection
 * yields a flat candidate table, the table becomes events with a fit window on either side, and
 * these get levels, reflectances and losses. Weak events are then dropped, echoes marked and the
 * fibre end settled, in that order, since the thresholds read the measured values and the end
 * reads the echo marks. The steps share the caller's trace and event list through raw pointers and
 * change both, the trace receiving the injection level. NaN stands for a loss or reflectance that
 * does not apply, and later tests count on it failing their comparisons.
 */
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/EngineMath.h"

#include "platform/physics/DuveDefaults.h"
#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EchoFinder.h"
#include "analysis/EventSolver/engine/EventAnalysis.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FixCursorB.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/physics/RangeEnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace {


// Infinities fall back as NaN does, so a threshold set through the setters is finite as long as
// its default is.
double OrDefault(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

} // namespace

void CSignalProcessing::SetSpliceLossThreshold(double value)
{
    m_SpliceLossThreshold = OrDefault(value, kDefaultSpliceLoss);
}

void CSignalProcessing::SetReflectanceThreshold(double value)
{
    m_ReflectanceThreshold = OrDefault(value, kDefaultReflectance);
}

void CSignalProcessing::SetEndOfFiberThreshold(double value)
{
    m_EndOfFiberThreshold = OrDefault(value, kDefaultEndOfFiber);
}

// A positive velocity and sampling period are required because Pos and Idx convert between samples
// and metres with them. The sample count is not checked here; Run tests it separately.
bool CSignalProcessing::IsReady() const
{
    return m_Trace && m_Events && m_FiberCharacteristics && !m_FiberCharacteristics->empty() &&
           HalfGroupVelocity(*m_FiberCharacteristics) > 0.0 && m_Trace->m_SamplingPeriod > 0.0;
}

double CSignalProcessing::Pos(int index) const
{
    return IndexToDistance(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, index);
}

int CSignalProcessing::Idx(double distance) const
{
    return DistanceToIndex(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, distance);
}

// Searches from up to but not including to, both held within the trace. Equal samples go to the
// later one: 3, 7, 7, 5 gives index 2, so a flat clipped top yields its last sample. An empty
// range returns the clamped from.
int CSignalProcessing::HighestSample(int from, int to) const
{
    const int n = m_Trace->SampleCount();
    from = std::clamp(from, 0, std::max(n - 1, 0));
    int best = from;
    for (int x = from + 1; x < std::min(to, n); ++x)
        if (m_Trace->Sample(x) >= m_Trace->Sample(best))
            best = x;
    return best;
}

// Metres of fibre taken on either side of an event for its fits, by the wavelength of the first
// used acquisition: 850 nm gives 200, 1300 nm gives 1000, 1310 nm gives 5000. Without an
// acquisition the wavelength counts as 0 and the answer is 200.
double CSignalProcessing::GetSubCursorDistance() const
{
    const CAcquisitionRecord* first = m_Trace ? m_Trace->FindFirstUsedAcquisition() : nullptr;
    const double lambda = first ? first->NominalWavelength : 0.0;
    if (lambda < 8.51e-7)
        return 200.0;
    if (lambda < 1.301e-6)
        return 1000.0;
    return 5000.0;
}

// Nothing here empties the event list, so events already in it count too, for instance in the test
// for a lone event. That lone event is measured and kept as it is: thresholds, echo search and end
// settling are passed over.
int CSignalProcessing::Run()
{
    if (!IsReady() || m_Trace->SampleCount() == 0)
        return 0;
    CEventAnalysis analysis(&m_Workspace);
    Detect(analysis);
    BuildEventList(analysis.Candidates());
    PlaceSubCursors();
    if (m_Events->Count() == 1) {
        MeasureSingleEvent();
        return 0;
    }
    // Values come before thresholds, which would otherwise judge the events by unmeasured numbers.
    ComputeEventValues(analysis.UsableEnd());
    ApplyThresholds();
    if (m_Events->Count() == 0)
        return 0;
    // The first event left is marked as the launch only now, after the values, so the mark alters
    // no level or loss computed above.
    if (auto* first = m_Events->PhysicalAt(0))
        first->m_Status |= LaunchLevel;
    // Echo marks must be in place before the next two steps: both choose what may stay beyond the
    // fibre end by them.
    CEchoFinder(*m_Trace).Run(*m_Events);
    FinalizeEndOfFiber();
    RemoveEventsAfterEnd();
    return 0;
}

// The detection reads a trace raised where it found no signal in fibre that goes on past the range;
// the events are measured on the trace as it is, at the same samples.
void CSignalProcessing::Detect(CEventAnalysis& analysis) const
{
    analysis.Run(*m_Trace, m_SpliceLossThreshold, m_EndOfFiberThreshold, *m_FiberCharacteristics,
        m_VerifyMergedAfterEndOfFiber);
    // Asked after the first pass, because the answer depends on whether that pass found a signal.
    const int raise = RaiseForFibreUnderTheSignalLevel(analysis);
    if (raise == 0)
        return;
    CTraceRecord raised;
    raised.CopyFrom(*m_Trace);
    raised.Raise(raise);
    analysis.Run(raised, m_SpliceLossThreshold, m_EndOfFiberThreshold, *m_FiberCharacteristics,
        m_VerifyMergedAfterEndOfFiber);
}

// A trace whose range ends inside the fibre, its levels counted from its weakest sample (other
// makers' files), reads its fibre at the range's end as 0 dB: a short range leaves the whole fibre
// under the level the detection takes for a signal, and it finds nothing but the launch. Such a
// trace is raised to where the detection expects fibre at the range's end (beyond the engine's
// published rules); one that shows a signal is read as it is. 0: no raise.
int CSignalProcessing::RaiseForFibreUnderTheSignalLevel(const CEventAnalysis& analysis) const
{
    if (analysis.FoundSignal())
        return 0;
    return physics::FibreEndRaise(m_Trace->m_Samples, CTraceRecord::kEngineScale, m_Trace->m_SamplingPeriod);
}

// A separate pass over a list that already holds its events; Run does not call it.
void CSignalProcessing::FixCursorB()
{
    if (!IsReady())
        return;
    CFixCursorB fix;
    fix.m_Trace = m_Trace;
    fix.m_Events = m_Events;
    fix.m_FiberCharacteristics = m_FiberCharacteristics;
    fix.SetLevels(*m_Trace);
    fix.FixCursors();
}

// The table is flat: a main row is followed by the sub rows that belong to it. Main, sub, sub,
// main gives two events, the first with two sub-events. The outer loop skips sub rows because the
// inner one has already taken them.
void CSignalProcessing::BuildEventList(const CEventCandidateTable& candidates)
{
    for (int i = 0; i < candidates.Count(); ++i) {
        const CEventCandidate& r = candidates[i];
        if (r.isSub)
            continue;
        auto event = std::make_unique<CPhysicalEvent>();
        event->m_CursorA = r.cursorA;
        event->m_CursorB = r.cursorB;
        event->m_Type = r.type;
        event->m_Status = r.status;
        for (int k = i + 1; k < candidates.Count() && candidates[k].isSub; ++k) {
            CSubPhysicalEvent sub;
            sub.m_PositionIndex = candidates[k].cursorA;
            // The peak is searched between the sub row's own cursors; its reflectance waits for
            // MeasureReflection.
            sub.m_PeakPositionIndex = HighestSample(candidates[k].cursorA, candidates[k].cursorB);
            sub.m_Type = Reflection;
            sub.m_Status = 0;
            event->m_SubEvents.push_back(sub);
        }
        m_Events->Add(std::move(event));
    }
}

// The window reaches the sub-cursor distance to both sides but stops at the neighbours' cursors
// and the trace's ends, so that a fit does not run across another event. With 1000 m, cursors at
// 4200 and 4300 m, the previous event ending at 3900 m and the next starting at 9000 m, it spans
// 3900 to 5300 m. The trace must hold at least one sample, or the clamps have no valid range.
void CSignalProcessing::PlaceSubCursors()
{
    const double a = GetSubCursorDistance();
    const int n = m_Trace->SampleCount();
    for (int i = 0; i < m_Events->Count(); ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event)
            continue;
        double lo = std::max(0.0, Pos(event->m_CursorA) - a);
        double hi = std::min(Pos(event->m_CursorB) + a, Pos(n - 1));
        // Counts on At giving null before the first and after the last event.
        if (const CEvent* previous = m_Events->At(i - 1))
            lo = std::max(lo, Pos(previous->m_CursorB));
        if (const CEvent* next = m_Events->At(i + 1))
            hi = std::min(hi, Pos(next->m_CursorA));
        event->m_SubCursorA = std::clamp(Idx(lo), 0, n - 1);
        event->m_SubCursorB = std::clamp(Idx(hi), 0, n - 1);
        // The positions keep the exact bounds, while the indices are whole samples, so the two can
        // differ by a fraction of a sample.
        event->m_SubCursorAPosition = lo;
        event->m_SubCursorBPosition = hi;
    }
}

// Needs the sub-cursors placed, as the reflectance is read against the stretch before the event.
// Sub-events without a finite reflectance are erased.
void CSignalProcessing::MeasureReflection(CPhysicalEvent& event, const CDuveTraceMeasurements& measurements) const
{
    const int peak = HighestSample(event.m_CursorA, event.m_CursorB);
    bool saturated = false;
    event.m_Reflectance = measurements.GetReflectance(event.m_SubCursorA, event.m_CursorA, peak, saturated, -1);
    if (saturated)
        event.m_Status |= Saturated;
    auto& subs = event.m_SubEvents;
    for (std::size_t k = 0; k < subs.size();) {
        bool ignored = false;
        double r = measurements.GetReflectance(event.m_SubCursorA, event.m_CursorA, subs[k].m_PeakPositionIndex,
                                               ignored, -1);
        // Second try for a sub-event: its own position takes the place of both cursors, so its
        // level no longer depends on the stretch before the whole event.
        if (!std::isfinite(r))
            r = measurements.GetReflectance(subs[k].m_PositionIndex, subs[k].m_PositionIndex,
                                            subs[k].m_PeakPositionIndex, ignored, -1);
        if (std::isfinite(r)) {
            subs[k].m_Reflectance = r;
            ++k;
        } else {
            // k stays where it is, since the next sub-event has moved into this place.
            subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // One sub-event alone would only repeat the event itself, so a list of sub-events holds two or
    // more, or none.
    if (subs.size() == 1)
        subs.clear();
}

// With no second event to bound a fit, the level is the expected one and there is no loss. The
// reflectance is measured whatever the event's type.
void CSignalProcessing::MeasureSingleEvent()
{
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(m_Trace);
    measurements.SetCharacteristics(m_FiberCharacteristics);
    CPhysicalEvent* event = m_Events->PhysicalAt(0);
    if (!event)
        return;
    event->m_CurveLevel = measurements.GetExpectedFiberLevel();
    m_Trace->m_InjectionLevel = event->m_CurveLevel;
    event->m_Loss = kNaN;
    MeasureReflection(*event, measurements);
}

void CSignalProcessing::ComputeEventValues(int last)
{
    if (!IsReady())
        return;
    const int z = last == -1 ? m_Trace->SampleCount() : last;
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(m_Trace);
    measurements.SetCharacteristics(m_FiberCharacteristics);
    const auto& first = m_FiberCharacteristics->front();
    // Fall per sample: attenuation per metre times metres per sample. For example 0.0002 dB/m at
    // 1e8 m/s and 1e-8 s gives 0.0002 dB.
    const double slope = first.TypicalFiberAttenuation * HalfGroupVelocity(*m_FiberCharacteristics) * m_Trace->m_SamplingPeriod;
    for (int i = 0; i < m_Events->Count(); ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event)
            continue;
        if (event->HasStatus(LaunchLevel)) {
            // A link that ends within the launch's event leaves only noise to fit after it: the
            // expected level stands for it, as for a lone event.
            event->m_CurveLevel = measurements.EndsBefore(event->m_CursorB)
                ? measurements.GetExpectedFiberLevel()
                : measurements.GetLevelWithSlopeGuard(event->m_CursorA, event->m_CursorB, event->m_SubCursorB, slope);
            m_Trace->m_InjectionLevel = event->m_CurveLevel;
        } else {
            event->m_CurveLevel = measurements.GetFitLevel(event->m_SubCursorA, event->m_CursorA, event->m_CursorA);
        }
        if (event->m_Type == Reflection)
            MeasureReflection(*event, measurements);
        else
            event->m_Reflectance = kNaN;
        // NaN remains for the launch, for the end types and for events starting after z. A splice
        // left so fails the loss threshold in PassesThresholds, and FinalizeEndOfFiber does not
        // take such an event for the fibre end.
        event->m_Loss = kNaN;
        if (event->m_Type != EndOfAnalysis && event->m_Type != ContinuousFiber && event->m_CursorA <= z &&
            !event->HasStatus(LaunchLevel))
            event->m_Loss =
                measurements.GetSpliceLoss(event->m_SubCursorA, event->m_CursorA, event->m_CursorB, event->m_SubCursorB);
    }
}

// The first sub-event stays whatever its reflectance. With a threshold of -72, sub-events of -50,
// -80 and -60 dB become -50 and -60; of -50 and -80 only one is left, and the list is cleared.
void CSignalProcessing::DropWeakSubEvents(CPhysicalEvent& event) const
{
    auto& subs = event.m_SubEvents;
    if (subs.size() < 2)
        return;
    // Runs backward so that erasing does not move those still to be visited, and stops at 1, which
    // keeps the unsigned index from wrapping. The negated test also drops NaN.
    for (std::size_t k = subs.size() - 1; k >= 1; --k)
        if (!(subs[k].m_Reflectance >= m_ReflectanceThreshold))
            subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(k));
    if (subs.size() == 1)
        subs.clear();
}

// Not a pure test: it can drop sub-events and turn a weak reflection into a splice. Types of 0 or
// less pass unjudged.
bool CSignalProcessing::PassesThresholds(CPhysicalEvent& event) const
{
    if (event.HasStatus(LaunchLevel)) {
        DropWeakSubEvents(event);
        return true;
    }
    if (event.m_Type <= 0)
        return true;
    if (event.m_Type == PositiveSplice || event.m_Type == NegativeSplice)
        return std::fabs(event.m_Loss) >= m_SpliceLossThreshold;
    if (event.m_Type != Reflection)
        return true;
    // A clipped peak reads less than it reflects: it stays a reflection, marked saturated.
    if (event.m_Reflectance >= m_ReflectanceThreshold || event.HasStatus(Saturated)) {
        DropWeakSubEvents(event);
        return true;
    }
    // An echo is a reflection or nothing: what it seems to lose is the noise it lies in.
    if (event.HasStatus(Echo | PossibleEcho))
        return false;
    // Too weak as a reflection, the event may still count by its loss. At thresholds of -72 and
    // 0.02 dB, a reflection of -80 dB that loses 0.3 dB becomes a NegativeSplice; a gain would
    // make it a PositiveSplice. A NaN loss fails here.
    if (std::fabs(event.m_Loss) >= m_SpliceLossThreshold) {
        event.m_Type = event.m_Loss > 0.0 ? NegativeSplice : PositiveSplice;
        event.m_SubEvents.clear();
        event.m_Reflectance = kNaN;
        return true;
    }
    return false;
}

void CSignalProcessing::ApplyThresholds()
{
    const double a = GetSubCursorDistance();
    int i = 0;
    while (i < m_Events->Count()) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        // PassesThresholds is asked first, so an event marked as fibre end may still be retyped by
        // it, yet is kept.
        if (!event || PassesThresholds(*event) || event->HasStatus(EndOfFiber)) {
            ++i;
            continue;
        }
        // The next event's window reaches back at most to the kept event before it.
        if (CPhysicalEvent* next = m_Events->PhysicalAt(i + 1)) {
            const CEvent* previous = m_Events->At(i - 1);
            // Rejected events before this one are already gone, so the previous event is a kept
            // one. With 1000 m, a previous event ending at 2000 m and the next starting at 3500 m,
            // the window now begins at 2500 m.
            const double limit = previous ? Pos(previous->m_CursorB) : 0.0;
            const double low = std::max(Pos(next->m_CursorA) - a, limit);
            next->m_SubCursorA = std::max(Idx(low), 0);
            next->m_SubCursorAPosition = Pos(next->m_SubCursorA);
        }
        // The neighbours are read before the removal shifts the indices; i then already points to
        // the following event.
        m_Events->RemoveAt(i);
    }
}

// Moves the fibre end to the first event that loses more than the end threshold. Without one, the
// end stays where detection put it, its loss cleared.
void CSignalProcessing::FinalizeEndOfFiber()
{
    const int count = m_Events->Count();
    CPhysicalEvent* last = m_Events->PhysicalAt(count - 1);
    CPhysicalEvent* q = last && last->HasStatus(Echo) && last->HasStatus(EndOfFiber) ? last : nullptr;
    CPhysicalEvent* r = nullptr;
    CPhysicalEvent* s = nullptr;
    CPhysicalEvent* f = nullptr;
    for (int i = 0; i < count; ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event)
            continue;
        // Clearing these losses also keeps the present end and the end of the analysis from being
        // picked as the new end below.
        if (event->HasStatus(EndOfFiber)) {
            event->m_Loss = kNaN;
            r = event;
        }
        if (event->m_Type == EndOfAnalysis || event->m_Type == ContinuousFiber) {
            event->m_Loss = kNaN;
            s = event;
        }
    }
    for (int i = 0; i < count && !f; ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        // Strictly greater, and the first one wins: at a threshold of 5, losses of 0.3, 6.2 and
        // 7.0 dB put the end at the second event.
        if (event && std::isfinite(event->m_Loss) && event->m_Loss > m_EndOfFiberThreshold)
            f = event;
    }
    if (!f)
        return;
    // The old mark is taken off before the removals, because r may be the same event as s or q.
    if (r)
        r->m_Status &= ~EndOfFiber;
    if (s && s != f)
        m_Events->Remove(s);
    // q may be s, which has just been removed; the comparison prevents a second removal.
    if (q && q != s && q != f)
        m_Events->Remove(q);
    f->m_Status |= EndOfFiber;
    f->m_Loss = kNaN;
    // Looked up only now, since the removals may have shifted the index.
    const int at = m_Events->IndexOf(f);
    for (int i = m_Events->Count() - 1; i > at; --i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        // Reflections stay for the moment, a possible echo becoming a definite one;
        // RemoveEventsAfterEnd then drops those that are no echoes.
        if (event && event->m_Type == Reflection) {
            event->m_Loss = kNaN;
            if (event->HasStatus(PossibleEcho))
                event->m_Status = (event->m_Status & ~PossibleEcho) | Echo;
            continue;
        }
        m_Events->RemoveAt(i);
    }
}

// Past the fibre end lies the receiver's noise, whose spikes and steps look like reflections and
// splices: only echoes of reflections stay there, without a loss, and the end of the analysis.
void CSignalProcessing::RemoveEventsAfterEnd()
{
    const int end = m_Events->IndexOf(m_Events->FindEndOfFiber());
    // A negative index means no event is marked as the end, and the list is left whole.
    if (end < 0)
        return;
    // Backward, so that a removal does not shift the events still to be visited; the end itself is
    // not touched.
    for (int i = m_Events->Count() - 1; i > end; --i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event || event->m_Type == EndOfAnalysis || event->m_Type == ContinuousFiber)
            continue;
        if (event->m_Type == Reflection && event->HasStatus(Echo | PossibleEcho)) {
            event->m_Loss = kNaN;
            continue;
        }
        m_Events->RemoveAt(i);
    }
}

} // namespace DuveSignalProcessing
