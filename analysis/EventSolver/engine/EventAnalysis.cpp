/*
 * Turns a trace into a table of candidate events and settles which of them is the fibre end. Run
 * prepares a layer over the trace, collects reflections and then splices, places and checks their
 * cursors, merges recoveries, and then lets a chain of passes mark, move or clear the end. The
 * passes share m_Candidates, m_Layer, m_Measurements and m_End, so they work inside Run alone. A
 * pass that moves the end has to change both the status in the table and m_End, because the next
 * one starts from what it left.
 */
#include "analysis/EventSolver/engine/EventAnalysis.h"

#include "analysis/EventSolver/engine/CursorContext.h"
#include "platform/physics/DuveDefaults.h"
#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/FindCursorReflectance.h"
#include "analysis/EventSolver/engine/FindCursorSplice.h"
#include "analysis/EventSolver/engine/RecoveryAnalysis.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kLowDetectionThreshold = 0.02; // dB: below it the splice detection is more sensitive

} // namespace

CEventAnalysis::CEventAnalysis(CAnalysisWorkspace* workspace)
    : m_Workspace(workspace)
    , m_AcquisitionAnalysis(std::make_unique<CAcquisitionAnalysis>(workspace))
{
}

CEventAnalysis::~CEventAnalysis() = default;

// The list must hold at least one section, since the front one supplies the attenuations. The
// layer and the measurements are locals of this call, so the members that point to them are
// cleared before they go out of scope.
void CEventAnalysis::Run(const CTraceRecord& record, double spliceLoss, double endOfFiber,
                         const CPhysicalFiberSectionCharacteristicsList& list, bool verifyMergedAfterEnd)
{
    m_FiberCharacteristics = &list;
    CTraceLayerForAnalysis layer(record, false, m_Workspace);
    // The negated comparison also gives the factor 3.0 to a threshold that is not a number.
    if (!(spliceLoss >= kLowDetectionThreshold))
        layer.m_DetectionFactor = 3.0;
    // Attenuations per metre times v become attenuations per second, so the passes can multiply
    // m_AttenuationRate by a time along the trace.
    const double v = HalfGroupVelocity(list);
    const auto& first = list.front();
    const bool prepared = layer.Prepare(first.MinimumFiberAttenuation * v, first.MaximumFiberAttenuation * v,
                                        first.TypicalFiberAttenuation * v);
    m_Candidates = CEventCandidateTable(&layer);
    m_Layer = &layer;
    m_End = layer.m_EndIndex;
    m_FoundSignal = prepared;

    if (!prepared) {
        CEventCandidate launch;
        launch.cursorA = launch.cursorB = layer.m_InitialZoneEnd;
        launch.type = Reflection;
        launch.status = LaunchLevel;
        m_Candidates.Add(launch);
    } else {
        CDuveTraceMeasurements measurements;
        measurements.SetTrace(&record);
        measurements.SetCharacteristics(&list);
        m_Measurements = &measurements;

        for (int g = 0; g <= 2; ++g)
            if (layer.SelectGainMode(g))
                m_AcquisitionAnalysis->DetectReflections(layer, m_Candidates);
        for (int k = 0; k < record.AcquisitionCount(); ++k) {
            layer.SelectAcquisition(k);
            m_AcquisitionAnalysis->DetectSplices(layer, m_Candidates);
        }

        const CCursorContext context(layer, measurements);
        const CFindCursorReflectance reflections(context);
        const CFindCursorSplice splices(context);
        reflections.PlaceReflectiveCursors(m_Candidates);
        splices.ValidateSplices(m_Candidates);
        reflections.DemoteWeakReflections(m_Candidates);
        reflections.PlaceReflectiveCursors(m_Candidates);
        splices.ValidateSplices(m_Candidates);
        reflections.DemoteWeakReflections(m_Candidates);
        // One more validation follows the second demotion, so the splice cursors are placed on a
        // table checked after the last change of that pass.
        splices.ValidateSplices(m_Candidates);
        splices.PlaceSpliceCursors(m_Candidates);
        reflections.SplitReflections(m_Candidates, verifyMergedAfterEnd);

        CRecoveryAnalysis recovery(layer, m_Candidates);
        recovery.Run(m_End);
        reflections.ReviewSplits(m_Candidates);

        PlaceEndOfFiber();
        MoveEndBeforeGap();
        MoveEndToStrongReflection();
        FindSingleModeEnd();
        FindEndBeforeRecovery();
        RemoveSplicesAfterEnd();
        m_Candidates.PruneSubRecords();
        TidyExtents();
        SetAllSubCursors();
        FindMultimodeEnd(endOfFiber);
        // The multimode pass may have moved the end to an earlier candidate, which can leave
        // splices behind the new end.
        RemoveSplicesAfterEnd();
        recovery.TrimRecoveryEnds(list);
        m_Measurements = nullptr;
    }
    m_UsableEnd = m_End;
    // The table outlives this call but the layer does not.
    m_Candidates.SetLayer(nullptr);
    m_Layer = nullptr;
}

// Finds the first candidate that carries the end, by status or by type. The result 0 stands both
// for the launch and for no end at all, and the passes that move the end leave the table alone in
// either case.
int CEventAnalysis::FindEndIndex() const
{
    for (int i = 0; i < m_Candidates.Count(); ++i) {
        const CEventCandidate& r = m_Candidates[i];
        if ((r.status & EndOfFiber) || r.type == EndOfAnalysis || r.type == ContinuousFiber)
            return i;
    }
    return 0;
}

// A record that exists only to mark the end is erased, which shifts every later index down by one.
// A real event stays, but loses all its status bits and not just EndOfFiber.
void CEventAnalysis::ClearEnd(int k)
{
    CEventCandidate& r = m_Candidates[k];
    if (r.type == EndOfAnalysis || r.type == ContinuousFiber)
        m_Candidates.Remove(k);
    else
        r.status = 0;
}

// Tells whether the stretch from a to b falls gently enough to be fibre. A stretch no longer than
// a tenth of the pulse plus 0.1 us is too short to judge and counts as not fibre.
bool CEventAnalysis::IsNormalFiber(int a, int b) const
{
    const double T = m_Layer->SamplingPeriod();
    const double s = (b - a) * T;
    if (s <= 0.1 * m_Layer->GetEffectivePulseDuration(m_Layer->GetGainModeAt(m_End)) + 1e-7)
        return false;
    const CLSA line = CCursorContext(*m_Layer, *m_Measurements).FitLevels(a, b, true);
    // The fall in dB over 10 us. A fit that gives no number fails the next test and counts as not
    // fibre.
    const double f = -line.m_Slope * 1e-5 / T;
    if (!(f < 50.0))
        return false;
    // Up to 1 us the 50 dB limit alone decides. Beyond that the limit follows the fibre: at 20000
    // dB/s, which is 0.2 dB per 10 us, it is 10 * 0.2 + 5 = 7 dB.
    return s <= 1e-6 || f <= 10.0 * m_Layer->m_AttenuationRate * 1e-5 + 5.0;
}

// A saturated peak counts as strong whatever its reflectance reads, because the reading is then
// cut short by the receiver.
bool CEventAnalysis::IsStrongReflection(const CEventCandidate& r) const
{
    bool saturated = false;
    const double reflectance = m_Measurements->GetReflectance(r.subCursorA, r.cursorA, r.peak, saturated,
                                                              m_Layer->SampleCount() - 1);
    return reflectance > -20.0 || saturated;
}

// Measures the drop from the foot of a strong reflection to a point half a pulse and 0.3 us past
// its extent, less what the fibre itself would lose on the way. From 20 dB to 12 dB over 2 us at
// 20000 dB/s, the drop is 8 - 0.04 = 7.96 dB. The point is held to the last sample.
bool CEventAnalysis::HasEndDrop(int i, double x) const
{
    const CEventCandidate& r = m_Candidates[i];
    if (!r.IsReflective() || r.isSub || !IsStrongReflection(r))
        return false;
    const double T = m_Layer->SamplingPeriod();
    const int j = std::min(m_Layer->GetPulseDurationSamples(r.gainMode) / 2 + r.cursorB + TruncIndex(3e-7 / T),
                           m_Layer->SampleCount() - 1);
    return m_Layer->Envelope(r.cursorA) - m_Layer->Envelope(j) - (j - r.cursorA) * T * m_Layer->m_AttenuationRate > x;
}

bool CEventAnalysis::IsClipped(const CEventCandidate& r) const
{
    bool saturated = false;
    m_Measurements->GetReflectance(r.subCursorA, r.cursorA, r.peak, saturated, m_Layer->SampleCount() - 1);
    return saturated;
}

// Gives the end its first place: a record of its own when no candidate is near m_End, otherwise
// the EndOfFiber bit on the near candidate. The later passes only move what is set here.
void CEventAnalysis::PlaceEndOfFiber()
{
    const int n = m_Layer->SampleCount();
    const double T = m_Layer->SamplingPeriod();
    const int N = m_Candidates.Count();
    CEventCandidate R;
    R.cursorA = R.cursorB = n - 1;
    int m = N - 1;
    if (m_End == n - 1) {
        R.type = ContinuousFiber;
        // The signal lasts to the last sample, so the fibre goes on beyond the trace, unless a
        // reflection runs up to that sample; that one then takes the end below.
        if (N == 0 || !m_Candidates[N - 1].IsReflective() || m_Candidates[N - 1].cursorB < n - 1) {
            m_Candidates.Add(R);
            return;
        }
    } else {
        R.cursorA = R.cursorB = m_End;
        R.type = EndOfAnalysis;
        R.status = EndOfFiber;
        const int P = m_Layer->GetPulseDurationSamplesAt(m_End);
        // The reach within which a candidate may take the end: ten pulses, at most 50 us and at
        // least 5 us. With a pulse of 100 samples of 10 ns it is 1000 samples, or 10 us.
        const int e = std::max(std::min(10 * P, TruncIndex(5e-5 / T)), TruncIndex(5e-6 / T));
        const int k = m_Candidates.FindInsertIndex(m_End);
        int g = e;
        if (k < N) {
            g = std::abs(m_End - m_Candidates[k].cursorA);
            m = k;
        }
        // The candidate before the end wins when its extent stops closer than the next one starts.
        // The distance is negative when m_End lies inside that extent. Index 0, the launch, is
        // left out here.
        if (k - 1 >= 1 && m_End - m_Candidates[k - 1].cursorB < g) {
            m = k - 1;
            g = m_End - m_Candidates[k - 1].cursorB;
        }
        const bool startFar = N > 0 && m_Candidates[0].cursorB + e < m_End;
        if (g >= e && (k - 1 >= 1 || startFar)) {
            m_Candidates.Add(R);
            return;
        }
        // Only the launch precedes the end and it reaches close to it, so the end record is put
        // where the launch stops.
        if (k - 1 < 1 && !startFar && N >= 2) {
            R.cursorA = R.cursorB = m_Candidates[0].cursorB;
            if (g >= e) {
                m_Candidates.Add(R);
                return;
            }
        }
        if (N == 0) {
            m_Candidates.Add(R);
            return;
        }
    }
    // A sub-record cannot carry the end, so the mark goes to its parent. If that leads back to the
    // first candidate, nothing is marked.
    while (m > 0 && m_Candidates[m].isSub)
        --m;
    if (m < 1)
        return;
    m_Candidates[m].status |= EndOfFiber;
    m_End = m_Candidates[m].cursorA;
}

// Moves the end back one candidate when the stretch before it does not look like fibre. Only gaps
// of middling length count: for an effective pulse of 1 us, those between 0.5 us and 22 us.
void CEventAnalysis::MoveEndBeforeGap()
{
    const int k = FindEndIndex();
    if (k == 0)
        return;
    const int a = m_Candidates[k - 1].cursorB;
    const int z = m_Candidates[k].cursorA;
    const double w = (z - a) * m_Layer->SamplingPeriod();
    const double D = m_Layer->GetEffectivePulseDuration(m_Layer->GetGainModeAt(z));
    if (5e-7 < w && w < 2.0 * D + 2e-5 && !IsNormalFiber(a, z)) {
        ClearEnd(k);
        m_Candidates[k - 1].status |= EndOfFiber;
        m_End = m_Candidates[k - 1].cursorA;
    }
}

// Hands the end to a taller reflection that lies just before it, when the end itself is no high
// peak. The search goes back only through candidates that stop within b of the end, 1.6 us for a
// pulse of 1 us.
void CEventAnalysis::MoveEndToStrongReflection()
{
    const int k = FindEndIndex();
    if (k == 0)
        return;
    const double T = m_Layer->SamplingPeriod();
    const CEventCandidate end = m_Candidates[k];
    // The noise level is the floor of the reference, since a level read below it says nothing
    // about the signal.
    const double reference = std::max(static_cast<double>(m_Layer->Level(end.cursorB)), m_Layer->GetNoiseLevel());
    if (end.height - reference > 14.0)
        return;
    const double b = 0.1 * m_Layer->GetEffectivePulseDuration(m_Layer->GetGainModeAt(m_End)) + 1.5e-6;
    if ((end.cursorA - m_Candidates[k - 1].cursorB) * T > b || IsNormalFiber(m_Candidates[k - 1].cursorB, end.cursorA))
        return;
    // Holds the nearest main candidate behind the one being looked at, so that the fibre test
    // covers just the gap between those two.
    CEventCandidate next = end;
    for (int i = k - 1; i >= 0; --i) {
        const CEventCandidate& r = m_Candidates[i];
        if ((end.cursorA - r.cursorB) * T >= b)
            return;
        if (r.isSub)
            continue;
        const double rise = m_Layer->Level(r.peak) - std::min(m_Layer->Level(r.cursorB), m_Layer->Level(r.cursorA));
        // A clipped peak rises further than it reads.
        if ((rise > 14.0 || IsClipped(r)) && m_Layer->Level(end.peak) < m_Layer->Level(r.peak)) {
            if (IsNormalFiber(r.cursorB, next.cursorA))
                return;
            m_Candidates[i].status |= EndOfFiber;
            // Read r before ClearEnd, which may erase a record from the table.
            m_End = r.cursorA;
            ClearEnd(k);
            return;
        }
        next = r;
    }
}

// For single-mode fibre and effective pulses under 1 us, looks back from the end over two pulses
// and 20 us. The first strong reflection met settles the matter, whether or not it becomes the
// end.
void CEventAnalysis::FindSingleModeEnd()
{
    const auto& list = *m_FiberCharacteristics;
    const double T = m_Layer->SamplingPeriod();
    const double d = m_Layer->GetEffectivePulseDuration(m_Layer->CurrentGainMode());
    if (IsMultimodeFiberCode(list.front().FiberCode) || !(d < 1e-6))
        return;
    const int k = FindEndIndex();
    if (k == 0)
        return;
    const int lo = std::max(0, m_End - TruncIndex((2.0 * d + 2e-5) / T));
    for (int i = k; i >= 1 && m_Candidates[i].cursorA >= lo; --i) {
        const CEventCandidate& r = m_Candidates[i];
        if (!r.IsReflective() || r.isSub || !IsStrongReflection(r))
            continue;
        if (r.status & EndOfFiber)
            return;
        int j = i + 1;
        while (j < m_Candidates.Count() && m_Candidates[j].isSub)
            ++j;
        if (j > k || j >= m_Candidates.Count())
            return;
        const CEventCandidate& after = m_Candidates[j];
        // A gap of about a pulse or less is not tested for slope. A longer one must fall faster
        // than four times the fibre rate and than 1e6 dB/s, or 10 dB in 10 us; at 20000 dB/s the
        // second limit governs.
        if ((after.cursorA - r.cursorB) * T > d + 1e-7) {
            const CLSA line = CCursorContext(*m_Layer, *m_Measurements).FitLevels(r.cursorB, after.cursorA, false);
            if (!(-line.m_Slope / T > std::max(4.0 * m_Layer->m_AttenuationRate, 1e6)))
                return;
        }
        const int s = after.subCursorB;
        if (m_Layer->Envelope(r.cursorA) - m_Layer->Envelope(s) - (s - r.cursorA) * T * m_Layer->m_AttenuationRate >= 3.0) {
            const int end = r.cursorA;
            m_Candidates[i].status |= EndOfFiber;
            ClearEnd(k);
            m_End = end;
        }
        return;
    }
}

// The last strong reflection, when the trace after its extent lies 3 dB under its foot and falls
// from there ten times as fast as the fibre to the end of the analysis: what follows it is the
// receiver recovering from it, not fibre, and the reflection is the fibre end; the candidates on
// the recovery are none of the link's. This goes beyond the engine's published rules: their
// single-mode end weighs the stretch to the next candidate alone and asks 10 dB in 10 us of it,
// which a slow recovery broken by candidates does not give, and the end of the analysis is then
// read where the recovery meets the noise.
void CEventAnalysis::FindEndBeforeRecovery()
{
    const int k = FindEndIndex();
    for (int i = k - 1; i >= 1; --i) {
        const CEventCandidate& r = m_Candidates[i];
        if (!r.IsReflective() || r.isSub || !IsStrongReflection(r))
            continue;
        // Earlier reflections are not tried once this one fails, and index 0 is never reached, so
        // the launch cannot become the end.
        if (!RecoversAfter(r))
            return;
        const int end = r.cursorA;
        m_Candidates[i].status |= EndOfFiber;
        ClearEnd(k);
        m_End = end;
        return;
    }
}

// Needs m_End still at the old end, as the line is fitted up to there. At a fibre rate of 20000
// dB/s the fall must exceed 200000 dB/s, or 2 dB in 10 us. Stretches of 1 us or less are refused
// before the fit.
bool CEventAnalysis::RecoversAfter(const CEventCandidate& r) const
{
    const double T = m_Layer->SamplingPeriod();
    const int from = r.cursorB;
    if (!((m_End - from) * T > 1e-6) || !(m_Layer->Envelope(r.cursorA) - m_Layer->Envelope(from) > 3.0))
        return false;
    const CLSA line = CCursorContext(*m_Layer, *m_Measurements).FitLevels(from, m_End, false);
    return -line.m_Slope / T > 10.0 * m_Layer->m_AttenuationRate;
}

void CEventAnalysis::RemoveSplicesAfterEnd()
{
    const int k = FindEndIndex();
    // Going backwards keeps the indexes still to be visited valid after a removal. Reflections
    // behind the end stay.
    for (int i = m_Candidates.Count() - 1; i > k; --i)
        if (m_Candidates[i].IsSplice())
            m_Candidates.Remove(i);
}

// Makes extents stop where the next main candidate starts, and opens a short gap between two
// reflections that nearly touch. q is the last main candidate seen, while previous may be one of
// its sub-records.
void CEventAnalysis::TidyExtents()
{
    if (m_Candidates.Count() == 0)
        return;
    const double T = m_Layer->SamplingPeriod();
    const int n = m_Layer->SampleCount();
    int q = 0;
    for (int i = 1; i < m_Candidates.Count(); ++i) {
        CEventCandidate& r = m_Candidates[i];
        if (!r.isSub) {
            if (r.cursorA < m_Candidates[q].cursorB)
                m_Candidates[q].cursorB = r.cursorA;
            CEventCandidate& previous = m_Candidates[i - 1];
            if (r.IsReflective() && previous.IsReflective() && r.cursorA < m_End) {
                const double t = 0.1 * m_Layer->GetEffectivePulseDuration(r.gainMode) + 3e-8;
                if ((r.cursorA - previous.cursorB) * T < t) {
                    // With an effective pulse of 0.75 us and samples of 10 ns, t is 0.105 us and d
                    // lies 10 samples before r, but never closer to the foot of the previous
                    // reflection than one pulse.
                    const int d = std::max(r.cursorA - TruncIndex(t / T),
                                           previous.cursorA + m_Layer->GetPulseDurationSamples(r.gainMode));
                    if (0 < d && d < r.cursorA) {
                        float highest = m_Layer->Level(d);
                        for (int x = d + 1; x < r.cursorA; ++x)
                            highest = std::max(highest, m_Layer->Level(x));
                        const double h = highest - m_Layer->Level(r.cursorA);
                        // The extent is cut back only if the trace from d on is already flat,
                        // within six times the noise or 5 % of the previous height; otherwise the
                        // cut would fall on a decaying edge.
                        if (std::max(6.0 * m_Layer->GetLocalNoiseAt(d), 0.05 * previous.height) > h) {
                            m_Candidates[q].cursorB = d;
                            previous.cursorB = d;
                        }
                    }
                }
            }
            q = i;
        }
        r.cursorB = std::min(r.cursorB, n - 1);
    }
}

// The last candidate is left out and keeps the sub-cursors it has.
void CEventAnalysis::SetAllSubCursors()
{
    const int n = m_Layer->SampleCount();
    for (int i = 0; i + 1 < m_Candidates.Count(); ++i)
        m_Candidates.SetSubCursors(i, n - 1);
}

// For multimode fibre, the end is the first candidate after the launch whose drop exceeds x dB.
// Without a candidate between the launch and the present end there is nothing to choose.
void CEventAnalysis::FindMultimodeEnd(double x)
{
    if (!IsMultimodeFiberCode(m_FiberCharacteristics->front().FiberCode))
        return;
    const int k = FindEndIndex();
    if (k < 2)
        return;
    int d = -1;
    for (int i = 1; i < k; ++i)
        if (HasEndDrop(i, x)) {
            d = i;
            break;
        }
    if (d < 0)
        return;
    const int p = m_Layer->GetPulseDurationSamples(m_Candidates[d].gainMode);
    const int b = m_Candidates[d].cursorB;
    const double T = m_Layer->SamplingPeriod();
    // Reflections that start before the first one has settled and show the drop too belong to the
    // same end, and the last of them takes it. The window stays that of the first, so it does not
    // creep along the trace.
    for (int i = d + 1; i <= k; ++i)
        if (m_Candidates[i].cursorA < std::min(p / 2 + b + TruncIndex(3e-7 / T), m_Layer->SampleCount() - 1) &&
            HasEndDrop(i, x))
            d = i;
    const bool removed = m_Candidates[k].type == EndOfAnalysis || m_Candidates[k].type == ContinuousFiber;
    // Clear first and mark afterwards: d may be k itself, and ClearEnd would wipe the new mark.
    ClearEnd(k);
    if (removed && d > k)
        --d;
    m_Candidates[d].status |= EndOfFiber;
    m_End = m_Candidates[d].cursorA;
}

} // namespace DuveSignalProcessing
