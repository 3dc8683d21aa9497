/*
 * Works in place on the reflective records of a candidate table, reading levels through a cursor
 * context that is held by reference and must outlive the object. Placing the cursors first turns
 * weak reflections into splices, then settles starts and ends from front to back, then takes peaks
 * and losses. Splitting a wide reflection puts sub-records directly behind their parent. The
 * review pass relies on that layout and on the parent's subCount to break a group into separate
 * events, so it belongs after the split.
 */
#include "analysis/EventSolver/engine/FindCursorReflectance.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/SampleScans.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

CFindCursorReflectance::CFindCursorReflectance(const CCursorContext& context)
    : m_Context(context)
{
}

// Record 0 has no predecessor to fit a line against, so at most its end is placed, and that when
// the initial zone was not scanned. Going forwards matters for the rest: the start of record j is
// judged by its gap to the end of record j - 1, which has been settled by then.
void CFindCursorReflectance::PlaceReflectiveCursors(CEventCandidateTable& table) const
{
    if (table.Count() == 0)
        return;
    if (!m_Context.Layer().m_InitialZoneScanned)
        EndOfReflection(table, 0);
    DemoteWeakReflections(table);
    for (int j = 1; j < table.Count(); ++j) {
        if (!table[j].IsReflective())
            continue;
        RefineReflectionStart(table, j);
        EndOfReflection(table, j);
    }
    MeasureReflections(table);
}

void CFindCursorReflectance::DemoteWeakReflections(CEventCandidateTable& table) const
{
    for (int i = 1; i < table.Count(); ++i) {
        CEventCandidate& r = table[i];
        if (!r.IsReflective() || r.isSub || IsReflective(table, i))
            continue;
        r.type = PositiveSplice;
        // The count is saved before it is cleared, and the record is fully rewritten before the
        // removals shift the table. The sub-records lie directly behind their parent, so removing
        // at i + 1 again and again takes them in turn, and the isSub test stops the loop short of
        // the next main event.
        const int subs = r.hasSubs ? r.subCount : 0;
        r.subCount = 0;
        r.hasSubs = false;
        for (int k = 0; k < subs && i + 1 < table.Count() && table[i + 1].isSub; ++k)
            table.Remove(i + 1);
    }
}

// A peak must stand out from the fibre line on both sides. The line after the event is carried
// back to the peak and the line before it is carried forward. With lim at 0.2 dB the peak must be
// more than 0.8 dB above the first and at least 0.8 dB above the second. Records beyond the usable
// end, or higher than 4 dB, are accepted without a fit.
bool CFindCursorReflectance::IsReflective(const CEventCandidateTable& table, int i) const
{
    const CEventCandidate& r = table[i];
    if (r.cursorA > m_Context.UsableEnd() || r.height > 4.0)
        return true;
    const int s = m_Context.BeforeStart(table, i);
    const CLSA line1 = m_Context.FitLevels(s, r.cursorA, true);
    const double lim = std::max(m_Context.Layer().GetLocalNoiseAt(s) + m_Context.Deviation(),
                                line1.m_RmsResidual + m_Context.Deviation());
    const int e = m_Context.AfterEnd(table, i);
    const CLSA line2 = m_Context.FitLevels(r.cursorB, e, false);
    const double peak = m_Context.Level(r.peak);
    const double h2 = peak - (line2.m_Origin + (r.peak - r.cursorB) * m_Context.SlopeRule(line2.m_Slope, 200.0));
    if (!(h2 > 3.0 || h2 > 4.0 * lim))
        return false;
    const double h1 = peak - (line1.m_Origin + (r.peak - s) * m_Context.SlopeRule(line1.m_Slope, 200.0));
    return !(h1 < 4.0 * lim);
}

// Looks behind the current end for a flat stretch, fits a line to it, and moves the end forward to
// the first sample that lies on that line within lim. Without a flat stretch the end goes to the
// limit of the search.
void CFindCursorReflectance::EndOfReflection(CEventCandidateTable& table, int i) const
{
    CEventCandidate& r = table[i];
    const int n = m_Context.SampleCount();
    const int w = std::max(m_Context.Layer().SubCursorWindow(), 2 * m_Context.Pulse(r));
    int cap = n - 1;
    // Records that start at the same sample as this one, as a first sub-record does, must not
    // bound the search, so the cap comes from the first later start that is strictly greater.
    for (int k = i + 1; k < table.Count(); ++k)
        if (table[k].cursorA > r.cursorA) {
            cap = table[k].cursorA;
            break;
        }
    const int end = std::min(r.cursorB + w, cap);
    int lo = 0, hi = 0;
    m_Context.FlatWindow(r.cursorB, end, lo, hi);
    if (lo < hi) {
        const CLSA line = m_Context.FitLevels(lo, hi, true);
        const double lim = std::max(2.0 * line.m_RmsResidual, 0.05);
        const double slope = m_Context.SlopeRule(line.m_Slope, 2.0);
        int j = r.cursorB;
        while (j <= end && std::fabs(line.m_Origin + (j - lo) * slope - m_Context.Level(j)) >= lim)
            ++j;
        r.cursorB = j;
    } else {
        r.cursorB = end;
    }
    // The walk above may finish one sample past its limit, at end + 1, which can lie outside the
    // trace.
    r.cursorB = std::min(r.cursorB, n - 1);
}

// Chooses one of three references by the gap g to the previous event: a fitted line when the gap
// is long, the mean of a short stretch when it is moderate, and the lowest nearby sample when
// there is hardly any fibre between. The scans run backwards from just after the old start, so the
// new start is the last sample that is still at the reference level.
void CFindCursorReflectance::RefineReflectionStart(CEventCandidateTable& table, int i) const
{
    CEventCandidate& r = table[i];
    if (i < 1 || r.cursorA > m_Context.UsableEnd())
        return;
    const int P = m_Context.Pulse(r);
    const int Pe = m_Context.EffectivePulse(r);
    const int g = r.cursorA - table[i - 1].cursorB;
    const int q = RoundIndex(m_Context.FilterTimeConstants(r.gainMode) / m_Context.T());
    // The long-gap limit is five filter time constants but at least 20 samples: q = 3 gives 20, q
    // = 6 gives 30.
    const int big = 5 * q < 21 ? 20 : 5 * q;
    const int m2 = std::max(2 * q, P / 4);
    // A quarter of the rise, but no less than 1 dB: a rise of 8 dB gives 2 dB. The fits below can
    // tighten this to three times their residual.
    double tol = std::max(1.0, 0.25 * (m_Context.HighestLevel(r.cursorA, r.cursorB) - m_Context.Level(r.cursorA)));
    const int A = r.cursorA;
    if (g > big) {
        const double D = m_Context.Layer().GetEffectivePulseDuration(r.gainMode);
        const int m = std::min(g, TruncIndex((D + 0.5e-6) / m_Context.T()));
        const CLSA line = m_Context.FitLevels(A - m, A, true);
        const int first = std::max(A - m, 0);
        // A fit whose scatter exceeds the height of the peak above it by 2 dB or more says nothing
        // about the start, and the old start is then kept.
        if (line.m_RmsResidual < m_Context.Level(r.peak) - line.At(A - first) + 2.0) {
            const int lo = std::max(A - m, A - 4 * Pe);
            tol = std::min(tol, 3.0 * line.m_RmsResidual);
            for (int j = std::min(A + P / 4 + 1, r.peak - 1); j > lo; --j)
                if (m_Context.Level(j) - line.At(j - first) < tol) {
                    r.cursorA = j;
                    break;
                }
        }
    } else if (g > m2) {
        const int k = std::max(1, P / 4);
        const int lo = std::min(std::max(0, A - k), table[i - 1].cursorB);
        const CLSA line = m_Context.FitLevels(lo, A, true);
        tol = std::min(tol, 3.0 * line.m_RmsResidual);
        r.cursorA = A + k;
        for (int j = A + k; j >= lo; --j)
            if (m_Context.Level(j) - line.m_Mean < tol) {
                r.cursorA = j;
                break;
            }
    } else {
        const int k = std::max(1, P / 4);
        int jm = 0;
        const int from = std::max(0, A - k);
        m_Context.LowestLevel(from, from + 2 * k, &jm);
        // With no line to fit, the tolerance comes from the local noise around the lowest sample,
        // and that sample is the start if nothing later is as low.
        const double limit = 0.5 * m_Context.Layer().GetLocalNoiseAt(jm) + m_Context.Deviation();
        r.cursorA = jm;
        for (int j = A + k; j >= jm; --j)
            if (m_Context.Level(j) - m_Context.Level(jm) < limit) {
                r.cursorA = j;
                break;
            }
    }
    r.cursorA = std::clamp(r.cursorA, 0, m_Context.SampleCount() - 1);
    if (r.cursorB <= r.cursorA)
        r.cursorB = r.cursorA + 1;
}

void CFindCursorReflectance::MeasureReflections(CEventCandidateTable& table) const
{
    const int n = m_Context.SampleCount();
    for (int i = 0; i < table.Count(); ++i) {
        CEventCandidate& r = table[i];
        if (!r.IsReflective())
            continue;
        r.peak = m_Context.HighestSample(r.cursorA, r.cursorB);
        // Sub-records and record 0 get a peak but no loss. The four-cursor loss needs fibre on
        // both sides, and a sub-record lies inside its parent.
        if (i < 1 || r.isSub)
            continue;
        table.SetSubCursors(i, n - 1);
        r.loss = m_Context.Measurements().GetSpliceLossWithSlope(r.subCursorA, r.cursorA, r.cursorB, r.subCursorB, 0.0);
    }
}

void CFindCursorReflectance::SplitReflections(CEventCandidateTable& table, bool beyondUsableEnd) const
{
    // Count() is read again on every turn because a split inserts records behind i. The isSub test
    // then steps over them.
    for (int i = 0; i < table.Count(); ++i)
        if (table[i].IsReflective() && !table[i].hasSubs && !table[i].isSub)
            SplitReflection(table, i, beyondUsableEnd);
    // New sub-records come without a measured peak, so the measurement is repeated once the table
    // has settled.
    MeasureReflections(table);
}

// Slides along the reflection looking for a fall followed by a renewed rise. Each such dip closes
// one sub-record, from j to e, and the next begins at the foot of the following rise. Falls are
// compared with what the fibre itself loses, Tr per sample, so plain backscatter does not count as
// one.
void CFindCursorReflectance::SplitReflection(CEventCandidateTable& table, int i, bool beyond) const
{
    const CTraceLayerForAnalysis& layer = m_Context.Layer();
    const double T = m_Context.T();
    const int A = table[i].cursorA;
    const int B = table[i].cursorB;
    int P = layer.GetPulseWidthSamplesAt(A);
    if (layer.PulseWidthAt(A) < 50e-9)
        P = layer.SamplesOf(layer.PulseWidthAt(A)) + TruncIndex(5e-9 / T);
    // Anything narrower than one and a half pulses has no room for two reflections that could be
    // told apart.
    if (!(B - A >= 1.5 * P))
        return;
    // Unless beyond is set, reflections may start a little past the usable end: with T = 10 ns and
    // P = 10, the 10-pulse limit applies and allows 100 samples.
    if (!beyond && !(A <= m_Context.UsableEnd() + std::min(TruncIndex(5e-6 / T), 10 * P)))
        return;

    const int u = RoundIndex(30e-9 / T);
    // w is the span over which a fall is measured and v the span for the rise after it: P = 10
    // gives 6 and 4.
    int w = std::max(2, (P + 2) / 2);
    int v = std::max(1, (P + 2) / 3);
    if (P < 5)
        w = v = 1;
    const double rms = m_Context.Rms();
    const double Tr = m_Context.Tr();
    double base = std::max(rms, static_cast<double>(m_Context.Level(B)));
    if (i > 0) {
        const int s = m_Context.BeforeStart(table, i);
        const CLSA line = m_Context.FitLevels(s, A, false);
        // Heights count from the highest of the noise level, the fibre line at A and the level at
        // B, so a reflection that sinks into the noise is not credited with height below it.
        base = std::max({rms, line.At(A - std::max(s, 0)), static_cast<double>(m_Context.Level(B))});
    }
    auto lev = [this](int x) { return static_cast<double>(m_Context.Level(x)); };
    auto thresholdAt = [&](int x) {
        return std::min(3.0 * m_Context.Deviation() + 6.0 * layer.GetLocalNoiseAt(x) + 0.05, 1.5);
    };

    int j = A;
    for (int k = A; k < B - v - w; ++k) {
        if (!(lev(k + w) - lev(k + v + w) - v * Tr < 0.0))
            continue;
        double d = lev(k) - lev(k + w) - w * Tr;
        // A slow fall may be too slight over w samples, so it is also measured from a point u + w
        // samples earlier, where the scan has room for that.
        if (k > u + w)
            d = std::max(d, lev(k - u - w) - lev(k + w) - (u + 2 * w) * Tr);
        if (!(d > 0.0))
            continue;
        int lowAt = k;
        const double mn = m_Context.LowestLevel(k, k + v + w + 1, &lowAt);
        const int p = lowAt - k;
        // The dip counts when the level climbs out of its lowest point by more than the local
        // threshold. Noise ripple on a long falling edge would otherwise cut the reflection up.
        const double mx = m_Context.HighestLevel(k + p, k + p + std::min(v + w + 1, B - p - k));
        const double thr = thresholdAt(k + p);
        if (!(mx - mn > thr))
            continue;
        int offset = 0;
        const int from = layer.ClampIndex(k + w);
        const int count = std::max(1, std::min(w, m_Context.SampleCount() - from));
        // The lowest point is sought with the fibre slope taken out, then e moves on while the
        // trace is still falling faster than fibre.
        MinDetrended(layer.Levels() + from, count, static_cast<float>(-Tr), offset);
        int e = k + w + offset;
        while (e < B - w && lev(e) - lev(e + w) - w * Tr >= 0.0)
            ++e;
        e = std::min(e, B);
        int peakAt = j;
        const double pk = m_Context.HighestLevel(j, e, &peakAt);
        if (!(pk > rms + 5.0))
            continue;
        const double h = pk - (base - (peakAt - A) * Tr);
        if (h > std::max(thr, table[i].threshold)) {
            table.AddSubRecord(j, e, h, i);
            // The scan resumes at the dip or beyond it, so the same dip cannot close a second
            // sub-record.
            k = std::max(k + 1 + v, e);
            // The next reflection starts at the foot of its rise: a short pulse leaves the fibre
            // level between the two, where the fall of the first one ends.
            j = e;
            while (j + 1 < B && !(lev(j + 1) - lev(j) > thresholdAt(j)))
                ++j;
            // No rise was found before the end, so the dip itself serves as the start.
            if (j + 1 >= B)
                j = e;
        }
    }
    // Once a dip has been found, the stretch behind it is the last reflection, provided it is
    // wider than two thirds of a pulse: more than 6 samples for P = 9.
    if (j != A && B - j > std::max(1, 2 * P / 3)) {
        int peakAt = j;
        const double pk = m_Context.HighestLevel(j, B, &peakAt);
        const double thr = thresholdAt(j);
        if (pk > rms + 5.0 && thr < pk - lev(j)) {
            const double h = pk - (base - (peakAt - A) * Tr);
            if (h > std::max(thr, table[i].threshold))
                table.AddSubRecord(j, B, h, i);
        }
    }
    // A single sub-record would merely repeat its parent, so it is taken out and the parent
    // becomes plain again.
    if (table[i].subCount == 1) {
        if (i + 1 < table.Count() && table[i + 1].isSub)
            table.Remove(i + 1);
        table[i].subCount = 0;
        table[i].hasSubs = false;
    }
}

// Checks whether the fibre level had already dropped between two sub-reflections. If the mean just
// before a sub-record is more than 0.1 dB below the line extended from before the parent, there
// was a loss in between, and the group is split there. A sub-record 8 dB or more below the
// previous peak is left alone, as its level may still belong to that peak's tail.
void CFindCursorReflectance::ReviewSplits(CEventCandidateTable& table) const
{
    const double T = m_Context.T();
    for (int a = 1; a < table.Count(); ++a) {
        if (table[a].isSub || !table[a].hasSubs || table[a].subCount < 2)
            continue;
        const int s = m_Context.BeforeStart(table, a);
        const CLSA line = m_Context.FitLevels(s, table[a].cursorA, false);
        const double slope = m_Context.SlopeRule(line.m_Slope, 20.0);
        const int P = m_Context.Pulse(table[a]);
        for (int k = 2; k <= table[a].subCount && a + k < table.Count(); ++k) {
            const CEventCandidate& sub = table[a + k];
            int g = std::max(RoundIndex(10e-9 / T), 1);
            g = std::min(std::max(g, RoundIndex(P / 8.0)), RoundIndex(1e-6 / T));
            const int x = (sub.cursorA - g) - s;
            const double expected = line.m_Origin + x * slope;
            const int from = m_Context.Layer().ClampIndex(sub.cursorA - g);
            const double before = m_Context.Layer().MeanLevel(from, std::max(1, sub.cursorA - from));
            const double previousHigh = m_Context.HighestLevel(table[a + k - 1].cursorA, table[a + k - 1].cursorB);
            const double subHigh = m_Context.HighestLevel(sub.cursorA, sub.cursorB);
            if (expected > before + 0.1 && previousHigh - subHigh < 8.0) {
                SplitParent(table, a, k);
                // The split has moved the records, so k no longer fits. A new parent made by it
                // lies further on and is reached by the outer loop.
                break;
            }
        }
    }
}

void CFindCursorReflectance::SplitParent(CEventCandidateTable& table, int a, int k) const
{
    // Taken by value, since the insertions and removals below move the records.
    const CEventCandidate parent = table[a];
    if (k == 2) {
        table[a + 1].isSub = false;
        table[a + 2].isSub = false;
        // With three sub-records, P s1 s2 s3 becomes s1 P' s2 s3: s1 stands alone, and P' starts
        // at s2 with a subCount of 2. Inserting P' pushes s2 to a + 3, where it is marked as a
        // sub-record again.
        if (parent.subCount > 2) {
            CEventCandidate copy = parent;
            copy.subCount = parent.subCount - 1;
            copy.cursorA = table[a + 2].cursorA;
            table.InsertAt(a + 2, copy);
            if (a + 3 < table.Count())
                table[a + 3].isSub = true;
        }
        table.Remove(a);
        return;
    }
    table[a].subCount = k - 1;
    table[a].cursorB = table[a + k].cursorA;
    // With four sub-records and k = 3, the parent keeps two and a copy takes the other two. With
    // three, the last one is left over and becomes an event of its own.
    const int rest = parent.subCount - k + 1;
    if (rest > 1) {
        CEventCandidate copy = parent;
        copy.subCount = rest;
        copy.cursorA = table[a + k].cursorA;
        table.InsertAt(a + k, copy);
    } else {
        table[a + k].isSub = false;
    }
}

} // namespace DuveSignalProcessing
