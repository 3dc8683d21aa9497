/*
 * Widens reflective events so that they cover the time the receiver needs to recover, and gathers
 * the events caught in that stretch as sub-events. Run takes the main reflections in table order,
 * derives a length from peak height and pulse duration, and lets MergeRecovery rewrite the table.
 * A main event's sub-events stand directly behind it, and subCount must agree with them.
 * TrimRecoveryEnds works on the table separately and moves only end cursors.
 */
#include "analysis/EventSolver/engine/RecoveryAnalysis.h"

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <algorithm>
#include <array>

namespace DuveSignalProcessing {

namespace {

// Used when an acquisition records no recovery times of its own.
constexpr std::array<CRecoveryTimeEntry, 4> kDefaultRecoveryTimes{{
    {10.0, 5e-8},
    {15.0, 1e-7},
    {20.0, 2e-7},
    {25.0, 3.5e-7},
}};

} // namespace

CRecoveryAnalysis::CRecoveryAnalysis(const CTraceLayerForAnalysis& layer, CEventCandidateTable& table)
    : m_Layer(layer)
    , m_Table(table)
{
}

double CRecoveryAnalysis::GetRecoveryTime(const CAcquisitionRecord& acquisition, double x)
{
    const CRecoveryTimeEntry* table = kDefaultRecoveryTimes.data();
    std::size_t k = kDefaultRecoveryTimes.size();
    if (!acquisition.m_RecoveryTimes.empty()) {
        table = acquisition.m_RecoveryTimes.data();
        k = acquisition.m_RecoveryTimes.size();
    }
    if (k == 1)
        return table[0].MinimumRecoveryTime;
    double result = 0.0;
    // Entries must rise in PeakToRbs, as the last segment starting at or below x sets the result.
    // With the default table x = 12 gives 50 ns + 2 * 50 ns / 5 = 70 ns; below the first entry the
    // result is 0, and from the last entry on it stays at that entry's time.
    for (std::size_t j = 0; j + 1 < k; ++j) {
        const auto& p = table[j];
        const auto& q = table[j + 1];
        if (p.PeakToRbs <= x && q.PeakToRbs != p.PeakToRbs)
            result = p.MinimumRecoveryTime +
                     (x - p.PeakToRbs) * (q.MinimumRecoveryTime - p.MinimumRecoveryTime) / (q.PeakToRbs - p.PeakToRbs);
    }
    if (x >= table[k - 1].PeakToRbs)
        result = table[k - 1].MinimumRecoveryTime;
    return result;
}

double CRecoveryAnalysis::GetMaxHeight(int i) const
{
    double m = m_Table[i].height;
    for (int k = i + 1; k <= i + m_Table[i].subCount && k < m_Table.Count(); ++k)
        m = std::max(m, m_Table[k].height);
    // An event without positive loss counts as at least 0 high; one with a loss keeps its negative
    // height.
    return m_Table[i].loss <= 0.0 && m < 0.0 ? 0.0 : m;
}

int CRecoveryAnalysis::GetRecoveryLength(int i, double height) const
{
    const CAcquisitionRecord* a = m_Layer.Record().FindAcquisitionForIndex(m_Table[i].cursorB);
    const CAcquisitionRecord& acquisition = a ? *a : m_Layer.CurrentAcquisition();
    const double D = m_Layer.GetEffectivePulseDuration(acquisition.m_GainMode);
    // A height of 12 with the default table and a 100 ns pulse needs 170 ns, which is 8.5 samples
    // of 20 ns before TruncIndex.
    return TruncIndex((GetRecoveryTime(acquisition, height) + D) / m_Layer.SamplingPeriod());
}

void CRecoveryAnalysis::Run(int u)
{
    const int N0 = m_Table.Count();
    // The table can shrink or grow during a merge, so its current count is checked along with the
    // original one.
    for (int i = 1; i < N0 && i < m_Table.Count(); ++i) {
        const CEventCandidate& r = m_Table[i];
        if (r.IsReflective() && !r.isSub && r.cursorB < u)
            MergeRecovery(i, GetRecoveryLength(i, GetMaxHeight(i)), u);
    }
}

void CRecoveryAnalysis::RemoveSplicesInside(int a)
{
    // Going backwards keeps the indexes still to be visited valid after a removal, and stopping
    // above a keeps a itself in place.
    for (int i = m_Table.Count() - 1; i > a; --i)
        if (m_Table[i].IsSplice() && m_Table[i].cursorA < m_Table[a].cursorB)
            m_Table.Remove(i);
}

void CRecoveryAnalysis::MergeRecovery(int a, int length, int u)
{
    const int n = m_Layer.SampleCount();
    if (m_Table[a].cursorB - m_Table[a].cursorA >= length)
        return;
    const bool hadSubs = m_Table[a].subCount != 0;
    int w = m_Table[a].cursorA + length;
    if (hadSubs && a + 1 < m_Table.Count()) {
        float highest = m_Layer.Level(m_Table[a + 1].peak);
        for (int k = a + 1; k < m_Table.Count() && m_Table[k].isSub; ++k) {
            const float level = m_Layer.Level(m_Table[k].peak);
            // With several peaks the recovery is counted from the highest one; on a tie the
            // earlier peak stays in force.
            if (level > highest) {
                highest = level;
                w = m_Table[k].cursorA + length;
            }
        }
    }
    w = std::min(w, u);
    // The end moves while the loop runs, so events can chain: an end at 1050 takes in an event at
    // 1040, whose recovery of 40 samples pushes the end to 1080, and an event at 1070 then joins
    // as well.
    for (int i = a + 1; i < m_Table.Count() && m_Table[i].cursorA <= w; ++i) {
        CEventCandidate& r = m_Table[i];
        if (r.isSub)
            continue;
        if (r.IsReflective()) {
            r.isSub = true;
            m_Table[a].hasSubs = true;
        }
        w = std::max(w, r.cursorB);
        const int h = std::min(r.cursorA + GetRecoveryLength(i, GetMaxHeight(i)), n);
        if (w < h) {
            r.cursorB = h;
            w = h;
        }
    }
    m_Table[a].cursorB = std::min(w, n - 1);
    // This needs the new cursorB and must precede the count below, because a splice left between
    // sub-events would end the count early.
    RemoveSplicesInside(a);

    int subs = 0;
    for (int k = a + 1; k < m_Table.Count() && m_Table[k].isSub; ++k) {
        if (k + 1 < m_Table.Count() && m_Table[k + 1].isSub)
            m_Table[k].cursorB = m_Table[k + 1].cursorA;
        ++subs;
    }
    if (subs > 0)
        m_Table[a].subCount = subs;
    // An absorbed event that headed its own group is dropped in favour of its sub-events; the
    // backward walk keeps the remaining indexes right.
    for (int k = std::min(a + m_Table[a].subCount, m_Table.Count() - 1); k > a; --k)
        if (m_Table[k].IsReflective() && m_Table[k].isSub && m_Table[k].hasSubs) {
            m_Table.Remove(k);
            m_Table[a].subCount -= 1;
        }
    if (hadSubs || m_Table[a].subCount == 0 || a + 1 >= m_Table.Count())
        return;
    // On its first merge the main reflection gets a sub-event of its own, from its start to the
    // next one: 1000 to 1040 if that begins at 1040. The recount includes it only when Add has
    // placed it right behind the main event.
    CEventCandidate first;
    first.cursorA = m_Table[a].cursorA;
    first.cursorB = m_Table[a + 1].cursorA;
    first.isSub = true;
    m_Table.Add(first);
    int count = 0;
    for (int k = a + 1; k < m_Table.Count() && m_Table[k].isSub; ++k)
        ++count;
    m_Table[a].subCount = count;
}

void CRecoveryAnalysis::TrimRecoveryEnds(const CPhysicalFiberSectionCharacteristicsList& list)
{
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(&m_Layer.Record());
    measurements.SetCharacteristics(&list);
    const double s = m_Layer.SamplingPeriod() * m_Layer.m_AttenuationRate;
    for (int i = 0; i < m_Table.Count(); ++i) {
        CEventCandidate& r = m_Table[i];
        if (!r.IsReflective() || r.isSub || !(r.cursorB < r.subCursorB))
            continue;
        const double G = measurements.GetSpliceLossWithSlope(r.subCursorA, r.cursorA, r.cursorB, r.subCursorB, s);
        if (!(G > 1.0))
            continue;
        // The end moves halfway towards the outer cursor only if that raises the loss by more than
        // 1 dB: with cursors at 100 and 180 and a loss of 1.5 dB, the loss at 140 must exceed 2.5
        // dB.
        const int m = (r.cursorB + r.subCursorB) / 2;
        if (measurements.GetSpliceLossWithSlope(r.subCursorA, r.cursorA, m, r.subCursorB, s) > G + 1.0)
            r.cursorB = m;
    }
}

} // namespace DuveSignalProcessing
