/*
 * Checks a fibre connection in two stages that share the stored launch events. Calibrate analyses
 * the launch cable alone and keeps its first event and the event that ends it. Check then carries
 * both to the current trace, confirms that the launch level still holds, and measures the
 * connection where the cable ended. Calibrate must have succeeded before Check, and Bind must come
 * before the sample, noise and search helpers, which read the bound trace.
 */
#include "analysis/EventSolver/engine/ConnectorCheckEngine.h"

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kCalibrationSpliceLoss = 0.05;     // dB
constexpr double kCalibrationReflectance = -72.0;   // dB
constexpr double kCalibrationEndOfFiber = 3.0;      // dB
constexpr double kMinimumDynamicRange = 8.0;        // dB between injection and noise
constexpr double kLaunchEventLoss = 3.0;            // dB: a launch-cable event below this is passed over
constexpr double kLaunchEventReflectance = -35.0;   // dB
constexpr double kMinimumLaunchLength = 50.0;       // m
constexpr double kLevelTolerance = 1.0;             // dB
constexpr double kConnectionSearchLength = 2000.0;  // m of trace searched for the connection's end

int Trunc(double x)
{
    return static_cast<int>(x);
}

int Ceil(double x)
{
    return static_cast<int>(std::ceil(x));
}

// A missing acquisition counts as a zero pulse, so lengths derived from it fall back to their
// fixed minimum.
double PulseOf(const CAcquisitionRecord* a)
{
    return a ? a->NominalPulseWidth : 0.0;
}

} // namespace

int ConnectionType(double loss, double reflectance)
{
    // NaN marks the absence of a reflection; a loss of exactly 0 then counts as a PositiveSplice.
    if (!std::isnan(reflectance))
        return Reflection;
    return loss > 0.0 ? NegativeSplice : PositiveSplice;
}

int CConnectorCheckEngine::SetLaunchTrace(const CTraceRecord* record, const CPhysicalFiberSectionCharacteristicsList* list)
{
    // Only the pointers are kept, so trace and characteristics must outlive their use here.
    if (!record || !list)
        return kCheckNoTrace;
    m_LaunchTrace = record;
    m_LaunchCharacteristics = list;
    return 0;
}

int CConnectorCheckEngine::SetCurrentTrace(const CTraceRecord* record, const CPhysicalFiberSectionCharacteristicsList* list)
{
    if (!record || !list)
        return kCheckNoTrace;
    m_CurrentTrace = record;
    m_CurrentCharacteristics = list;
    return 0;
}

void CConnectorCheckEngine::Bind(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list)
{
    m_Measurements.SetTrace(&record);
    m_Measurements.SetCharacteristics(&list);
    m_Bound = &record;
}

int CConnectorCheckEngine::S(int i) const
{
    // Clamping lets the searches look ahead past the end: they read the last sample again.
    return m_Bound->Sample(std::clamp(i, 0, m_Bound->SampleCount() - 1));
}

int CConnectorCheckEngine::NoisePlus(double dB) const
{
    return Trunc((m_Bound->m_RmsNoise + dB) * 1024.0);
}

int CConnectorCheckEngine::Calibrate()
{
    if (!m_LaunchTrace || !m_LaunchCharacteristics)
        return kCheckNoTrace;
    Bind(*m_LaunchTrace, *m_LaunchCharacteristics);
    CEventListMng events;
    CSignalProcessing engine;
    // The run measures on the record and settles its injection level, as an analysis does.
    auto* record = const_cast<CTraceRecord*>(m_LaunchTrace);
    engine.SetTrace(record);
    engine.SetEvents(&events);
    engine.SetFiberCharacteristics(m_LaunchCharacteristics);
    engine.SetSpliceLossThreshold(kCalibrationSpliceLoss);
    engine.SetReflectanceThreshold(kCalibrationReflectance);
    engine.SetEndOfFiberThreshold(kCalibrationEndOfFiber);
    engine.Run();
    const CPhysicalEvent* first = events.FindFirstPhysicalEvent();
    if (!first)
        return kCheckNoEndOfFiber;
    // Copied, because the event table is local to this call.
    m_LaunchEvent = *first;
    if (const int r = VerifyLaunchEvent(m_LaunchEvent, *m_LaunchTrace, *m_LaunchCharacteristics))
        return r;
    if (m_LaunchTrace->m_InjectionLevel - m_LaunchTrace->m_RmsNoise < kMinimumDynamicRange)
        return kCheckNotEnoughDynamicRange;
    return FindEndOfLaunchCable(events);
}

int CConnectorCheckEngine::FindEndOfLaunchCable(CEventListMng& events)
{
    int counted = 0;
    const CPhysicalEvent* end = nullptr;
    // Entry 0 is passed over. Small events are counted until the first large one, which is taken
    // as the cable's end. An event that is saturated or has no finite loss is never small. A
    // reflection with 0.4 dB loss is small at -50 dB but ends the cable at -30 dB.
    for (int i = 1; i < events.Count() && !end; ++i) {
        const CPhysicalEvent* e = events.PhysicalAt(i);
        if (!e || (e->m_Type != PositiveSplice && e->m_Type != NegativeSplice && e->m_Type != Reflection))
            continue;
        const bool small = !e->HasStatus(Saturated) && std::isfinite(e->m_Loss) && e->m_Loss < kLaunchEventLoss &&
                           !(e->m_Type == Reflection && e->m_Reflectance >= kLaunchEventReflectance);
        if (small)
            ++counted;
        else
            end = e;
    }
    if (!end)
        return kCheckNoEndOfFiber;
    // Stored before the tests below, so it is set even when they return an error.
    m_LaunchEndEvent = *end;
    if (counted > 0)
        return kCheckEventsInLaunchCable;
    const CAcquisitionRecord* highest = m_LaunchTrace->FindHighestGainAcquisition();
    const double T = m_LaunchTrace->m_SamplingPeriod;
    const int pulses = Ceil(2.0 * PulseOf(highest) / T);
    // The cable must be at least 50 m long and also span two pulses, so that a long pulse asks for
    // a longer cable.
    const double minimum =
        std::max(kMinimumLaunchLength, IndexToDistance(*m_LaunchCharacteristics, T, 0, 0.0, pulses));
    if (IndexToDistance(*m_LaunchCharacteristics, T, 0, 0.0, m_LaunchEndEvent.m_CursorA) < minimum)
        return kCheckLaunchCableTooShort;
    return 0;
}

// Tests whether the launch event looks on this trace as it did at calibration; Calibrate and Check
// both use it. A line fitted behind the event is extended back to cursor A and compared with the
// stored level.
int CConnectorCheckEngine::VerifyLaunchEvent(const CPhysicalEvent& p, const CTraceRecord& record,
    const CPhysicalFiberSectionCharacteristicsList& list)
{
    Bind(record, list);
    bool saturated = false;
    const double reflectance = m_Measurements.GetReflectanceAtMaximum(p.m_SubCursorA, p.m_CursorA, p.m_CursorB, saturated);
    const double a = list.front().TypicalFiberAttenuation * m_Measurements.GetMetresPerSample();
    CLSA line;
    const int from = std::clamp(p.m_CursorB, 0, record.SampleCount() - 1);
    const int to = std::clamp(p.m_SubCursorB, from, record.SampleCount() - 1);
    line.FitSamples(from, to, record.m_Samples.data(), 1.0f / 1024.0f);
    // A fitted slope 20 % or more away from the typical attenuation is replaced by it. With a =
    // 0.0002 dB per sample, a fit of -0.00025 is 25 % off and gives way, while -0.00022 is kept.
    const double slope = (a > 0.0 && std::fabs((-a - line.m_Slope) * 100.0 / -a) >= 20.0) ? -a : line.m_Slope;
    const double h = std::fabs(p.m_CurveLevel - (line.m_Origin + (p.m_CursorA - p.m_CursorB) * slope));
    if (h > kLevelTolerance)
        return kCheckFiberLevelMoved;
    const int u = Trunc(5e-8 / record.m_SamplingPeriod);
    // Leaves 50 ns off both ends of the stretch; if nothing remains, the flatness test is skipped.
    const int m = p.m_SubCursorB - p.m_CursorB - 2 * u;
    if (m > 0) {
        int largest = 0, smallest = 65535;
        for (int i = p.m_CursorB + u; i < p.m_CursorB + u + m; ++i) {
            largest = std::max(largest, S(i));
            smallest = std::min(smallest, S(i));
        }
        // The fall expected from attenuation is taken off first: a 1.5 dB spread with 0.3 dB of
        // expected fall leaves 1.2 dB, which is too much.
        if ((largest - smallest) / 1024.0 - m * a > kLevelTolerance)
            return kCheckEventsInLaunchCable;
    }
    const CAcquisitionRecord* used = record.FindFirstUsedAcquisition();
    // A reflectance of -22 dB passes at 1300 nm but is too strong at 1550 nm. A NaN reflectance
    // passes.
    const double limit = (used && used->NominalWavelength > 1.301e-6) ? -25.0 : -20.0;
    if (reflectance > limit)
        return kCheckReflectanceTooStrong;
    return 0;
}

// The return value tells whether the check could be carried out; the verdict is in the status
// bits. x is the loss threshold and y the reflectance threshold.
int CConnectorCheckEngine::Check(CPhysicalEvent& event, double x, double y, int& status)
{
    if (!m_CurrentTrace || !m_LaunchTrace)
        return kCheckNoTrace;
    if (PulseOf(m_LaunchTrace->FindHighestGainAcquisition()) != PulseOf(m_CurrentTrace->FindHighestGainAcquisition()))
        return kCheckDifferentPulse;
    status = 0;
    Bind(*m_CurrentTrace, *m_CurrentCharacteristics);
    CPhysicalEvent L = m_LaunchEvent;
    CPhysicalEvent K = m_LaunchEndEvent;
    const double tl = m_LaunchTrace->m_SamplingPeriod, tc = m_CurrentTrace->m_SamplingPeriod;
    if (tl != tc) {
        for (CPhysicalEvent* e : {&L, &K}) {
            // Cursors are sample indices, so they are rescaled to keep their time: 1001 at 5 ns
            // becomes 500 at 10 ns.
            for (int* index : {&e->m_SubCursorA, &e->m_SubCursorB, &e->m_CursorA, &e->m_CursorB})
                *index = Trunc(*index * tl / tc);
        }
    }
    const int u = Trunc(5e-8 / tc);
    // Draws in both ends of the stretch before the connection by 50 ns, which keeps the line
    // fitted there off the events beside it.
    K.m_CursorA -= u;
    K.m_SubCursorA += u;
    // Filled before the remaining tests, so an early return leaves the caller the calibrated event
    // with its cursors moved.
    event = K;
    if (const int r = VerifyLaunchEvent(L, *m_CurrentTrace, *m_CurrentCharacteristics))
        return r;
    if (std::fabs(K.m_CurveLevel - S(event.m_CursorA) / 1024.0) > kLevelTolerance) {
        status = kStatusLaunchLevelMoved;
        return 0;
    }
    MeasureConnection(event);
    if (event.m_Loss > x)
        status |= kStatusLossFailed;
    event.m_Type = ConnectionType(event.m_Loss, event.m_Reflectance);
    if (event.m_Type == Reflection && event.m_Reflectance > y)
        status |= kStatusReflectanceFailed;
    return 0;
}

void CConnectorCheckEngine::MeasureConnection(CPhysicalEvent& e)
{
    // The order matters: both searches stop short of the end of signal found here, and the second
    // starts from the cursor B set by the first.
    FindEndOfSignal(e.m_CursorA);
    e.m_CursorB = FindConnectionEnd(e.m_CursorA);
    e.m_SubCursorB = FindConnectionSubCursorB(e.m_CursorA, e.m_CursorB);
    bool saturated = false;
    e.m_Reflectance = m_Measurements.GetReflectanceAtMaximum(e.m_SubCursorA, e.m_CursorA, e.m_CursorB, saturated);
    e.m_Loss = m_Measurements.GetSpliceLoss(e.m_SubCursorA, e.m_CursorA, e.m_CursorB, e.m_SubCursorB);
    e.m_CurveLevel = m_Measurements.GetFitLevel(e.m_SubCursorA, e.m_CursorA, e.m_CursorA);
}

int CConnectorCheckEngine::FindEndOfSignal(int i)
{
    const int n = m_Bound->SampleCount();
    if (i >= n)
        return m_EndOfSignal = i;
    // The signal ends at the first sample less than 2.4 dB above the noise, or at the last sample
    // if there is none.
    const int floor = NoisePlus(2.4);
    for (int j = std::max(i, 0); j < n; ++j) {
        if (m_Bound->Sample(j) < floor)
            return m_EndOfSignal = j;
    }
    return m_EndOfSignal = n - 1;
}

int CConnectorCheckEngine::FindConnectionEnd(int i) const
{
    const double T = m_Bound->m_SamplingPeriod;
    const double P = PulseOf(m_Bound->FindFirstUsedAcquisition());
    // Starts 1.2 pulses behind cursor A, but at least 200 ns: a 100 ns pulse gives 200 ns, a 1 µs
    // pulse 1.2 µs.
    const int x = i + Ceil(std::max(1.2 * P, 2e-7) / T);
    const int o = Ceil(P / T);
    const double nr = m_Bound->m_RmsNoise;
    // The flatness tolerance grows as the lower of the two levels nears the noise: 10 dB above it
    // gives about 0.39 dB, while at 20 dB the 0.1 dB minimum applies.
    const int g = Ceil(std::max(90.0 * std::log10(std::pow(10.0, 0.2 * (nr - std::min(S(i), S(x)) / 1024.0)) + 1.0),
                           0.1) * 1024.0);
    const double metresPerSample = m_Measurements.GetMetresPerSample();
    const int W = metresPerSample > 0.0 ? Trunc(kConnectionSearchLength / metresPerSample) : 0;
    const int limit = std::min(x + o + W, m_EndOfSignal - 2 * o);
    const int noise = NoisePlus(5.0);
    for (int j = x; j < limit; ++j) {
        const int k = j + o, q = j + 2 * o;
        // The connection ends where the level is less than 1.5 dB above cursor A and stays flat
        // over one pulse. The next pulse must be flat too, or rise by more than 0.5 dB from a
        // level no higher than at cursor A, as when another reflection follows closely.
        if (S(j) < S(i) + 1536 && std::abs(S(j) - S(k)) < g) {
            if (std::abs(S(q) - S(k)) < g || (S(j) <= S(i) && S(q) - S(k) > 512))
                return j;
        }
        if (S(j) < noise)
            return j;
    }
    return x;
}

int CConnectorCheckEngine::FindConnectionSubCursorB(int i, int b) const
{
    const double T = m_Bound->m_SamplingPeriod;
    const double nr = m_Bound->m_RmsNoise;
    // Same noise law as in FindConnectionEnd, with a 0.5 dB minimum: 5 dB above the noise it gives
    // about 3.7 dB.
    const int d = Ceil(std::max(90.0 * std::log10(std::pow(10.0, 0.2 * (nr - std::min(S(i), S(b)) / 1024.0)) + 1.0),
                           0.5) * 1024.0);
    const int g = Ceil(std::max(PulseOf(m_Bound->FindHighestGainAcquisition()), 1e-8) / T);
    const int limit = std::min(b + Trunc(5e-6 / T), m_EndOfSignal - g);
    const int floor = NoisePlus(2.4);
    int j = b + 1;
    for (; j < limit; ++j) {
        // The stretch behind the connection ends where the level changes by more than d within one
        // pulse, or sinks into the noise.
        if ((S(j) < S(b) + d && std::abs(S(j) - S(j + g)) > d) || S(j) < floor)
            return j;
    }
    // Without such a place the last index scanned is used; the result always lies beyond b.
    return j > b + 1 ? j - 1 : b + 1;
}

} // namespace DuveSignalProcessing
