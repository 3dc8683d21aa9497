/*
 * Sets the end cursor of the events in a finished event list. The levels have to be loaded and the
 * trace, events and fibre characteristics set before the cursors are fixed; otherwise the call
 * changes nothing. A first pass joins neighbouring reflections where the first has no loss of its
 * own. A second pass then picks a method by the event's status and type. The methods share the
 * pulse width in samples, the sampling period and the fibre's loss rate, which are worked out once
 * at the beginning.
 */
#include "analysis/EventSolver/engine/FixCursorB.h"

#include "platform/physics/DuveDefaults.h"
#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

void CFixCursorB::SetLevels(const CTraceRecord& record)
{
    m_Levels.resize(record.m_Samples.size());
    for (std::size_t i = 0; i < m_Levels.size(); ++i)
        m_Levels[i] = static_cast<float>(record.m_Samples[i] / record.m_ScaleFactor);
}

// Indexes outside the trace read the nearest end sample, which lets the scans look ahead without
// checks of their own. There must be at least one level.
float CFixCursorB::Level(int x) const
{
    return m_Levels[static_cast<std::size_t>(std::clamp(x, 0, std::max(m_Count - 1, 0)))];
}

// With origin and offset both 0, a plain length converts as well: at 0.5 m per sample, 5 m is 10
// samples.
int CFixCursorB::Idx(double d) const { return DistanceToIndex(*m_FiberCharacteristics, m_T, 0, 0.0, d); }
double CFixCursorB::Pos(int i) const { return IndexToDistance(*m_FiberCharacteristics, m_T, 0, 0.0, i); }

// Moves the end and its sub-cursor together and derives both positions from the same clamped
// sample, so indexes and distances cannot drift apart.
void CFixCursorB::SetCursorB(CPhysicalEvent& event, int x) const
{
    x = std::clamp(x, 0, std::max(m_Count - 1, 0));
    event.m_CursorB = event.m_SubCursorB = x;
    event.m_CursorBPosition = event.m_SubCursorBPosition = Pos(x);
}

// Relies on the caller having checked that the characteristics are not empty and the sampling
// period is positive.
void CFixCursorB::Prepare()
{
    m_Count = static_cast<int>(m_Levels.size());
    m_T = m_Trace->m_SamplingPeriod;
    const CAcquisitionRecord* first = m_Trace->AcquisitionCount() > 0 ? &m_Trace->Acquisition(0) : nullptr;
    // The pulse width in samples stays fractional; callers round it as they need. Without an
    // acquisition it counts as one sample.
    m_Pc = first ? first->CalibratedPulseWidth / m_T : 1.0;
    double attenuation = m_FiberCharacteristics->front().TypicalFiberAttenuation;
    if (attenuation == 0.0 && first)
        attenuation = GetDefaultFiberAttenuation(first->NominalWavelength, 0);
    // dB per metre times metres per second of sample time gives dB per second, so m_Rate * m_T is
    // the loss per sample: 0.0002 dB/m at 1e8 m/s and 10 ns comes to 0.0002 dB.
    m_Rate = attenuation * HalfGroupVelocity(*m_FiberCharacteristics);
}

void CFixCursorB::FixCursors()
{
    if (!m_Trace || !m_Events || !m_FiberCharacteristics || m_FiberCharacteristics->empty() ||
        m_Levels.empty() || !(m_Trace->m_SamplingPeriod > 0.0))
        return;
    Prepare();
    for (int i = 0; i < m_Events->Count();) {
        const CPhysicalEvent* event = m_Events->PhysicalAt(i);
        // Entries that are not physical events are passed over, and an event with a usable loss of
        // its own is complete and does not absorb its neighbour.
        if (!event || (std::isfinite(event->m_Loss) && event->m_Loss != 0.0)) {
            ++i;
            continue;
        }
        const int a = m_Events->PreviousPhysical(i);
        const int j = m_Events->NextPhysical(i);
        if (!ShouldMerge(a, i, j)) {
            ++i;
            continue;
        }
        // i stays where it is, so the joined event is tested again and can take in a whole chain.
        // The list gets shorter with each join, which ends the loop.
        Join(i, j);
    }
    // Runs after the joins because the methods below use the next event's start as a limit, and a
    // join can remove that event.
    for (int i = 0; i < m_Events->Count(); ++i) {
        CPhysicalEvent* event = m_Events->PhysicalAt(i);
        if (!event)
            continue;
        if (event->HasStatus(AddedByUser)) {
            FixUserEvent(i);
        } else if (event->m_Type == Reflection) {
            FixReflection(i);
            // The order counts: the end-of-fibre step starts from the end cursor that the
            // reflection step has just set.
            if (event->HasStatus(EndOfFiber))
                FixEndOfFiber(i);
        } else if (event->m_Type == PositiveSplice || event->m_Type == NegativeSplice) {
            FixSplice(i);
        }
    }
}

void CFixCursorB::Join(int i, int j)
{
    CPhysicalEvent& event = *m_Events->PhysicalAt(i);
    const CPhysicalEvent& other = *m_Events->PhysicalAt(j);
    auto subOf = [](const CPhysicalEvent& e) {
        CSubPhysicalEvent sub;
        sub.m_PositionIndex = sub.m_PeakPositionIndex = e.m_CursorA;
        sub.m_Reflectance = e.m_Reflectance;
        sub.m_Type = e.m_Type;
        sub.m_Status = e.m_Status;
        sub.m_Position = e.m_Position;
        return sub;
    };
    // The first join also records the event itself as a sub-event, so the list names both
    // reflections. Later joins add just the newcomer.
    if (event.m_SubEvents.empty())
        event.m_SubEvents.push_back(subOf(event));
    event.m_SubEvents.push_back(subOf(other));
    const bool ownLoss = std::isfinite(event.m_Loss) && event.m_Loss != 0.0;
    event.m_Loss = ownLoss ? event.m_Loss + other.m_Loss : other.m_Loss;
    event.m_CursorB = other.m_CursorB;
    // Removes the joined event and whatever lies between the two, such as a fibre section. Going
    // down from j keeps the remaining indexes valid, and other is not used after this point.
    for (int k = j; k > i; --k)
        m_Events->RemoveAt(k);
}

bool CFixCursorB::ShouldMerge(int a, int b, int j) const
{
    if (b < 0 || j < 0)
        return false;
    const CPhysicalEvent* first = m_Events->PhysicalAt(b);
    const CPhysicalEvent* second = m_Events->PhysicalAt(j);
    if (!first || !second || first->m_Type != Reflection || second->m_Type != Reflection)
        return false;
    // In an event that has been joined before, the distance counts from its last reflection, not
    // from its start.
    const int f = first->m_SubEvents.empty() ? first->m_CursorA : first->m_SubEvents.back().m_PositionIndex;
    const int g = Idx(5.0);
    const int d = second->m_CursorA - f;
    // Too close to be separated: with a pulse of 10 samples and 5 m equal to 10 samples, the limit
    // is 21 samples.
    if (d < 1.1 * m_Pc + g)
        return true;
    // Up to a wider limit, 230 samples with the same numbers, the answer depends on whether the
    // trace has come back to the fibre line. That line is fitted ahead of the first reflection, so
    // a previous event is needed.
    if (a < 0 || !(d < 20.0 * g + 3.0 * m_Pc))
        return false;
    const int A = first->m_CursorA;
    // The fit starts three pulses after the previous event's start, to miss its effect, and
    // reaches back no more than 100 m.
    int l = std::max(m_Events->PhysicalAt(a)->m_CursorA + TruncIndex(3.0 * m_Pc), 0);
    l = std::max(l, A - Idx(100.0));
    if (l >= A)
        l = A - 1;
    l = std::clamp(l, 0, std::max(m_Count - 1, 0));
    CLSA line;
    line.FitLine(l, std::max(std::min(A, m_Count - 1), l), m_Levels.data());
    const int s = second->m_CursorA - l;
    const double expected = m_Rate * m_T;
    const double slope = std::fabs((expected - line.m_Slope) * 100.0 / expected) >= 400.0 ? expected : line.m_Slope;
    // A second reflection that starts above the extended line rises from the tail of the first, so
    // the two are one event.
    return Level(second->m_CursorA) > line.m_Origin + s * slope;
}

void CFixCursorB::FixUserEvent(int i)
{
    CPhysicalEvent& event = *m_Events->PhysicalAt(i);
    double x = 1.1 * m_Pc + Idx(5.0);
    if (const CPhysicalEvent* next = m_Events->PhysicalAt(m_Events->NextPhysical(i)))
        x = std::min(x, static_cast<double>(next->m_CursorA));
    SetCursorB(event, std::min(TruncIndex(x), m_Count - 1));
}

// Checks whether the signal is still dropping behind the end cursor. If the loss grows by more
// than 1 dB when the cursor is moved halfway to the limit, the halfway point becomes the end: a
// cursor at 1000 with a limit of 3000 goes to 2000. Losses of 1 dB or less are left as they are.
void CFixCursorB::FixEndOfFiber(int i)
{
    CPhysicalEvent& event = *m_Events->PhysicalAt(i);
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(m_Trace);
    measurements.SetCharacteristics(m_FiberCharacteristics);
    const int z = Idx(4000.0);
    const CPhysicalEvent* next = m_Events->PhysicalAt(m_Events->NextPhysical(i));
    const CPhysicalEvent* previous = m_Events->PhysicalAt(m_Events->PreviousPhysical(i));
    const int e = next ? std::min(next->m_CursorA, event.m_CursorB + z) : std::min(m_Count - 1, event.m_CursorB + z);
    const int s = previous ? std::max(previous->m_CursorB, event.m_CursorA - z) : std::max(0, event.m_CursorA - z);
    const double slope = m_Rate * m_T;
    const double L = measurements.GetSpliceLossWithSlope(s, event.m_CursorA, event.m_CursorB, e, slope);
    if (!(L > 1.0))
        return;
    const int m = (e + event.m_CursorB) / 2;
    if (measurements.GetSpliceLossWithSlope(s, event.m_CursorA, m, e, slope) > L + 1.0)
        SetCursorB(event, m);
}

// Starts one pulse after the event's start and shifts the end to the right until the loss measured
// there matches the one stored in the event and the level behind it runs like fibre again.
void CFixCursorB::FixSplice(int i)
{
    CPhysicalEvent& event = *m_Events->PhysicalAt(i);
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(m_Trace);
    measurements.SetCharacteristics(m_FiberCharacteristics);
    const int w = std::max(CeilIndex(1.2 * m_Pc), 1);
    // The last end for which a window of w samples still fits before the next event or the end of
    // the trace.
    int limit = m_Count - w;
    int B = TruncIndex(std::ceil(m_Pc) + event.m_CursorA);
    int f = -1;
    for (int k = i - 1; k >= 1; --k)
        if (const CPhysicalEvent* p = m_Events->PhysicalAt(k)) {
            f = p->m_CursorB;
            break;
        }
    const CPhysicalEvent* next = m_Events->PhysicalAt(m_Events->NextPhysical(i));
    if (next)
        limit = std::min(limit, next->m_CursorA - w);
    const double E = w * m_Rate * m_T;
    double g = 1.3 * E;
    const double loss = event.m_Loss;
    const bool isLoss = loss >= 0.0;
    // The fit before the splice must not reach back across the end of the previous event.
    const int start = std::max(f, std::max(0, event.m_CursorA - w));
    // Too close to the next event for a full window: the far edge stays at e and the window
    // shrinks as B moves on.
    if (limit < B) {
        const int e = next ? next->m_CursorA : m_Count - 1;
        while (B < e - 1) {
            const int k = e - B;
            const double M = measurements.GetSpliceLossWithSlope(start, event.m_CursorA, B, e, g);
            const double D = Level(B) - Level(e);
            if (isLoss && loss > M - 0.01) {
                g = 1.3 * k * m_Rate * m_T;
                if (!(D >= g && M + 0.01 >= loss))
                    break;
            } else if (!isLoss && loss < M + 0.01) {
                g = 0.7 * k * m_Rate * m_T;
                if (D > g || M > loss)
                    break;
            }
            ++B;
        }
    } else {
        // Here the window keeps its width and slides along with B.
        while (B < limit) {
            const int e = B + w;
            const double M = measurements.GetSpliceLossWithSlope(start, event.m_CursorA, B, e, g);
            const double D = Level(B) - Level(e);
            if (isLoss && loss > M - 0.01) {
                g = 1.3 * E;
                // A loss is over once the window falls by less than 1.3 times what fibre of that
                // length loses, or once the measured loss drops below the stored one.
                if (!(E * 1.3 <= D && M + 0.01 >= loss))
                    break;
            } else if (!isLoss && loss < M + 0.01) {
                g = 0.7 * E;
                // For a gain the test is reversed: the level has stopped rising once the window
                // falls by more than 0.7 times the fibre's own loss.
                if (D > g || M - 0.01 > loss)
                    break;
            }
            ++B;
        }
    }
    // A long event with little drop at its beginning is cut to H. With a pulse of 20 samples at 10
    // ns, H is 50 samples, as 2.5 pulses exceed 400 ns.
    const int H = std::max(TruncIndex(400e-9 / m_T), TruncIndex(2.5 * m_Pc));
    if (event.m_CursorB - event.m_CursorA > H && Level(event.m_CursorA) - Level(event.m_CursorA + H) < 2.0)
        B = std::min(event.m_CursorB, event.m_CursorA + H);
    if (next)
        B = std::min(B, next->m_CursorA);
    SetCursorB(event, std::min(B, m_Count - 1));
}

// The scatter of the trace around a line fitted ahead of the event, or -5 if there is no stretch
// to fit. The caller turns -5 into 3 * (-5 + 0.05) = -14.85 dB, so its test for being back on the
// fibre line then hardly ever applies.
double CFixCursorB::BackscatterNoise(int i) const
{
    const CPhysicalEvent* p = m_Events->PhysicalAt(m_Events->PreviousPhysical(i));
    if (!p || p->m_CursorA < 0)
        return -5.0;
    const int A = m_Events->PhysicalAt(i)->m_CursorA;
    int s = p->m_CursorA + TruncIndex(3.0 * m_Pc);
    if (s >= A)
        return -5.0;
    s = std::max(s, A - Idx(100.0));
    CLSA line;
    const int last = std::clamp(A, 0, m_Count - 1);
    s = std::clamp(s, 0, last);
    line.FitLine(s, last, m_Levels.data());
    line.ComputeResiduals(s, last, m_Levels.data());
    return line.m_RmsResidual;
}

// Two pulse widths, held between 10 and 20 us: a pulse of 1 us gives 10 us, one of 8 us gives 16
// us. Shorter wavelengths get a fixed, smaller window instead, but the result is not allowed below
// two pulses.
int CFixCursorB::SubCursorWindow() const
{
    const CAcquisitionRecord* first = m_Trace->AcquisitionCount() > 0 ? &m_Trace->Acquisition(0) : nullptr;
    const double lambda = first ? first->NominalWavelength : 1.55e-6;
    const double pulse = first ? first->CalibratedPulseWidth : 0.0;
    double w0 = std::clamp(2.0 * pulse, 10e-6, 20e-6);
    if (lambda < 851e-9)
        w0 = 2e-6;
    else if (lambda < 1301e-9)
        w0 = 5e-6;
    return std::max(TruncIndex(w0 / m_T), TruncIndex(2.0 * m_Pc));
}

// Finds the first window in which both edges and the middle lie close to the window's own line and
// the edges are nearly level with each other. If none qualifies, the whole range from a to b is
// returned.
void CFixCursorB::StraightWindow(int a, int b, int& lo, int& hi) const
{
    const int W = std::max(CeilIndex(1.2 * m_Pc + Idx(10.0)), 1);
    const int h = std::max(W / 2, 1);
    lo = a;
    hi = b;
    // Needs room for two windows and two half steps: with W = 22 and h = 11, b - a must be at
    // least 66.
    if (!(h + W <= (b - W) - (a + h)))
        return;
    for (int k = a + h; k <= b - W && k + W < m_Count; k += h) {
        CLSA line;
        line.FitLine(k, k + W, m_Levels.data());
        line.ComputeResiduals(k, k + W, m_Levels.data());
        const double lim = std::max(3.0 * line.m_RmsResidual, 0.05);
        auto near = [&](int x) { return std::fabs(Level(x) - line.At(x - k)) < lim; };
        if (std::fabs(Level(k) - Level(k + W)) < lim && near(k) && near(k + h) && near(k + W)) {
            lo = k;
            hi = k + W;
            return;
        }
    }
}

// Works in two stages. First d moves right until the falling edge has flattened; then a line is
// fitted to a straight stretch behind d, and the end becomes the first sample that lies on it.
void CFixCursorB::FixReflection(int i)
{
    CPhysicalEvent& event = *m_Events->PhysicalAt(i);
    const int n = m_Count;
    const int A = event.m_CursorA;
    const int w = std::max(2, CeilIndex(1.1 * m_Pc));
    const int r = event.m_SubEvents.empty() ? A : event.m_SubEvents.back().m_PositionIndex;
    // The search begins at least one pulse after the last sub-reflection, so the end cannot settle
    // between two reflections of a joined event.
    int d = std::min(std::max(event.m_CursorB, TruncIndex(std::ceil(m_Pc) + r)), n - 1);
    const double Tr = m_Rate * m_T;
    const double tol = 0.25 * std::fabs(Level(d) - Level(A)) + 2.0 * w * Tr;

    CLSA line;
    const int from = std::clamp(TruncIndex(A - m_Pc), 0, n - 1);
    const int to = std::clamp(A, from, n - 1);
    line.FitLine(from, to, m_Levels.data());
    line.ComputeResiduals(from, to, m_Levels.data());
    // If a sample just before the event strays from the fit by tol or more, the line is not usable
    // as a base and the level at A takes its place.
    const double base = line.m_MaxResidual >= tol ? Level(A) : line.At(to - from);
    const double o = 3.0 * (BackscatterNoise(i) + 0.05);
    const CPhysicalEvent* next = m_Events->PhysicalAt(m_Events->NextPhysical(i));
    const int q = next ? next->m_CursorA : n - 1;
    const int end = std::min(SubCursorWindow() + event.m_CursorB, q);
    const int q2 = std::min(q, n);

    if (d + w < q) {
        // When the next event is less than two windows away, the second window is cut off at that
        // event so that its rise is not read as part of this one.
        const bool tail = q2 - 2 * w < d;
        const int stop = tail ? q2 : q2 - 2 * w;
        while (d < stop) {
            const int x = tail ? q : d + 2 * w;
            const double d1 = Level(d) - Level(d + w);
            const double d2 = Level(d + w) - Level(x);
            double hi = Level(d);
            for (int k = d + 1; k < x && k < n; ++k)
                hi = std::max(hi, static_cast<double>(Level(k)));
            // A high reflection tolerates more remaining fall: 30 dB above the base allows 1.2 dB
            // per window.
            const double tol2 = std::max(0.04 * (hi - base), tol);
            // Stops while the trace still falls slightly, either because two windows in a row fall
            // by little, or because the level is back near the fibre line and the second window is
            // calm.
            if (d1 > 0.0 && ((d2 > 0.0 && d1 < tol2 && d2 < tol2) ||
                             (Level(d) < base - (d - A) * Tr + o && d2 < tol2)))
                break;
            ++d;
        }
    }
    d = std::min(d, n - 1);
    int B = d;
    int lo = 0, hi = 0;
    StraightWindow(d, end, lo, hi);
    if (lo < hi) {
        CLSA straight;
        straight.FitLine(lo, hi, m_Levels.data());
        straight.ComputeResiduals(lo, hi, m_Levels.data());
        const double lim = std::max(2.0 * straight.m_RmsResidual, 0.05);
        double slope = straight.m_Slope;
        // A fitted slope that is 2 percent or more off the fibre's own is replaced by it: at
        // 0.0002 dB per sample, -0.000202 is kept and -0.00021 is not.
        if (std::fabs((-Tr - slope) * 100.0 / -Tr) >= 2.0)
            slope = -Tr;
        int j = B;
        // j can run to end + 1; SetCursorB brings it back into the trace.
        while (j <= end && std::fabs(straight.m_Origin + (j - lo) * slope - Level(j)) >= lim)
            ++j;
        B = j;
    } else {
        // Reached when the search range is empty, that is when d is already at or past the limit.
        // The end then falls back to that limit.
        B = end;
    }
    SetCursorB(event, B);
}

} // namespace DuveSignalProcessing
