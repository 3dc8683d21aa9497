// Pass 2 of the legacy run: the reflection peaks of the trace that stand clearly above the
// backscatter become reflective events, the first of them the launch at the start of the trace.

#include "analysis/EventSolver/engine/Analysis.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/LegacyStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveLegacyAnalysis {

namespace {

using DuveSignalProcessing::TruncIndex;

constexpr int kFitWindowReach = 500;   // samples a reflection's fit window lies from it at most
constexpr int kNearPrevious = 30;      // samples: a rise this close to the last peak starts from it
constexpr int kLongFitWindow = 65;     // samples: a fit window before the peak used whole from here
constexpr double kQuietLimit = 38.0;   // dB of summed departure from the nominal line
constexpr double kSteepFall = 0.05;    // dB a sample: a drop no fibre noise makes at a reflection's foot

} // namespace

void CAnalysis::FindReflectiveCandidates()
{
    m_ReflectionCandidates.clear();
    for (const Peak& peak : FindReflectivePeaks()) {
        auto candidate = m_List->NewEvent();
        candidate->SetType(Reflection);
        candidate->SetStart(peak.start);
        candidate->SetEnd(peak.end);
        m_ReflectionCandidates.push_back(std::move(candidate));
    }
    ValidateReflections(3 * m_ReflectionWindow);
    m_ReflectionCandidates.clear();
}

std::vector<CAnalysis::Peak> CAnalysis::FindReflectivePeaks() const
{
    const int n = N();
    const double nom = m_NominalSlope;
    const int k = Trace().SamplesPer50ns();
    const int p = Trace().PulseSamples();
    const double B = Trace().GetBackscatterLevel(Trace().PulseWidth());
    const double hmin = std::max(0.0, (m_MinimumReflectance - B) / 2.0);
    const double N0 = Trace().GetNoiseFloor(0);
    const double p7 = 7.0 * PowerOf(N0);
    const int r = Trace().PulseWidth() <= 30.0 ? 1 : std::max(TruncIndex(0.2 * k + 0.5), 1);
    const Runs runs = FindRuns();
    std::vector<Peak> peaks;
    int u = 0;
    int v = 0;
    // The steepest rise before the top, from u: one sample on towards the same top it stays the
    // one found before, unless that was the sample left behind.
    int lastU = -1;
    int lastTop = -1;
    int lastW = -1;
    double lastSteepest = 0.0;
    // A fibre that starts with no reflection: the launch ends where the trace's first rise tops,
    // not at the first reflection along the link; a peak whose foot lies a pulse (and a few samples)
    // beyond that is none.
    const int frontTop = FindFirstTop(runs, r);
    const Peak frontLaunch {0, frontTop, std::min(frontTop + 1, n - 1)};
    while (u < n - r) {
        const int top = u == 0 ? frontTop : FindNextTop(runs, u, r);
        int w = u;
        double steepest = -std::numeric_limits<double>::infinity();
        const bool stepOn = u == lastU + 1 && top == lastTop;
        if (stepOn && std::isinf(lastSteepest)) {
            // No rise before the top then, none now.
        } else if (stepOn && lastW >= u) {
            w = lastW;
            steepest = lastSteepest;
        } else {
            for (int x = u; x <= top - r; ++x)
                if (S(x) < S(x + 1) && S(x + r) - S(x) > steepest) {
                    steepest = S(x + r) - S(x);
                    w = x;
                }
        }
        lastU = u;
        lastTop = top;
        lastW = w;
        lastSteepest = steepest;
        int s = FindFoot(runs, w);
        if (peaks.empty() && s > frontTop + std::max(p, kFootSpan)) {
            peaks.push_back(frontLaunch);
            v = frontLaunch.end;
        }
        const bool first = peaks.empty();
        const double Ls = S(s);
        const double lr = first ? 0.0 : (N0 <= Ls + 2.0 ? Ls + 2.0 : N0);
        int h = std::max(TruncIndex(0.75 * (2 * k / 5 + p) + w + 0.5), top + 1);
        const bool lastScan = h >= n - 1;
        h = std::min(h, n - 1);
        if (S(h) >= S(top)) {
            const int m = h - top > 1 ? Trace().FindMinimum(top, h) : h;
            if (S(m) <= Ls) {
                // From the sample before the low one, so that a peak that climbs from it in one
                // sample (a clipped one) is the next top.
                u = std::max(m - 1, u + 1);
                if (lastScan)
                    break;
                continue;
            }
        }
        // The end of the fall: the steepest fall of r samples that does not climb back.
        int e = TruncIndex((2 * k / 5 + p + 1) * 0.5 + h);
        if (e < h + r + 1)
            e = h + r + (r == 1 ? 1 : 0);
        e = std::min(e, n - r - 1);
        double fall = S(h) - S(h + r);
        int end = h;
        for (int j = h + 1; j < e; ++j)
            if (S(j) - S(j + r) > fall && S(j + r) < S(j) + 2.0) {
                fall = S(j) - S(j + r);
                end = j + r;
            }
        h = std::min(end, n - 1);
        if (!(fall > 0.0)) {
            u = u + 1;
            continue;
        }
        if (S(h) >= Ls || first) {
            int tailEnd = h;
            if (first) {
                const int fallEnd = FindFallEnd(h, n - 1);
                // The launch's tail, as far as the trace keeps falling: a strong front reflection's
                // receiver tail lifts the fibre after it, and a rise ahead is the next event.
                tailEnd = std::min(fallEnd, runs.falling[std::size_t(h)]);
                h = SteepestFallEnd(h, fallEnd, r);
            }
            h = RefineFallEnd(h, n - 1, r, lr, top + 1);
            if (first)
                h = std::max(h, tailEnd);
        }
        const int pk = s == h ? s : Trace().FindMaximum(std::min(s, h), std::max(s, h));
        const double d1 = (pk - s) * nom;
        const double d2 = (h - pk) * nom;
        const double a1 = S(pk) - S(s) + d1;
        const double a2 = S(pk) - S(h) + d2;
        const double q1 = PowerOf(S(pk)) - PowerOf(S(s) + d1);
        const double q2 = PowerOf(S(pk)) - PowerOf(S(h) + d2);
        const bool clear = q1 > p7 || q2 > p7 ||
                           (a1 > 0.4 && a2 > 0.4 && S(s) + d1 - N0 > 5.0 && S(h) + d2 - N0 > 5.0);
        if ((first && s == 0) || ((a1 > hmin || a2 > hmin) && q1 > 0.0 && q2 > 0.0 && clear)) {
            const double offset = s - v < kNearPrevious ? 5.0 * std::log10(p7 + PowerOf(S(s))) - S(s) : 0.0;
            s = std::max(s, FindRiseStart(v, s, pk, offset));
            if ((first && s == 0) || (s < pk && pk < h))
                peaks.push_back({s, pk, h});
            v = h;
        }
        u = std::max(h, u + 1);
        if (lastScan)
            break;
    }
    if (peaks.empty())
        peaks.push_back(frontLaunch);
    return peaks;
}

// The highest sample from i on, the window of r samples sliding on while it finds a higher one.
int CAnalysis::HighestFrom(const Runs& runs, int i, int r) const
{
    const int n = N();
    int best = i;
    const int end = std::min(i + r - 1, n - 1);
    for (int j = i; j <= end; ++j)
        if (S(j) >= S(best))
            best = j;
    if (end + 1 < n && S(end + 1) >= S(best))
        best = runs.climbing[static_cast<std::size_t>(end + 1)];
    return best;
}

// The end of the steepest fall of r samples between h and limit.
int CAnalysis::SteepestFallEnd(int h, int limit, int r) const
{
    int end = h;
    double steepest = -std::numeric_limits<double>::infinity();
    for (int j = h; j + r <= limit; ++j)
        if (S(j) - S(j + r) > steepest) {
            steepest = S(j) - S(j + r);
            end = j + r;
        }
    return end;
}

int CAnalysis::FindNextTop(const Runs& runs, int u, int r) const
{
    const int n = N();
    int i = std::min(u + 1, n - 1);
    // Where the trace climbs from u, the rise starts there: falling on from u + 1 would step over a
    // peak one sample wide (the shortest pulses at the coarser samplings).
    i = S(i) > S(u) ? u : runs.falling[static_cast<std::size_t>(i)];
    i = runs.rising[static_cast<std::size_t>(i)];
    if (i > 0 && S(i - 1) > S(i))
        --i;
    return HighestFrom(runs, i, r);
}

int CAnalysis::FindFirstTop(const Runs& runs, int r) const
{
    return HighestFrom(runs, runs.rising[0], r);
}

// The foot of a rise up to b: the last sample under each of the kFootSpan before it, else the
// last with fewer than that before it.
int CAnalysis::FindFoot(const Runs& runs, int b) const
{
    if (b < kFootSpan)
        return b;
    return std::max(runs.foot[static_cast<std::size_t>(b)], kFootSpan - 1);
}

CAnalysis::Runs CAnalysis::FindRuns() const
{
    const int n = N();
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    Runs runs{std::vector<int>(size), std::vector<int>(size), std::vector<int>(size), std::vector<int>(size, -1)};
    for (int i = n - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const bool inner = i < n - 2;
        runs.falling[at] = inner && S(i + 1) <= S(i) ? runs.falling[at + 1] : i;
        runs.rising[at] = inner && S(i + 1) >= S(i) ? runs.rising[at + 1] : i;
        runs.climbing[at] = i + 1 < n && S(i + 1) >= S(i) ? runs.climbing[at + 1] : i;
    }
    for (int b = kFootSpan; b < n; ++b) {
        bool lowest = true;
        for (int x = b - kFootSpan; x < b && lowest; ++x)
            lowest = S(x) > S(b);
        const auto at = static_cast<std::size_t>(b);
        runs.foot[at] = lowest ? b : runs.foot[at - 1];
    }
    return runs;
}

int CAnalysis::FindFallEnd(int h, int last) const
{
    const int spkm = Trace().SamplesPerKm();
    const int W = std::max(Trace().PulseSamples() + spkm / 3, 1);
    const int deadZone = TruncIndex(Calibration().GetDeadZone(Trace().PulseWidthNs(), Trace().WavelengthNm()));
    const int g = std::max(std::min(W / 2, 2 * TruncIndex(spkm * deadZone * 0.001) + TruncIndex(spkm * 0.01)), 1);
    while (h < last) {
        const double wide = (S(h) - S(std::min(h + W, last))) / W;
        const double near = (S(h) - S(std::min(h + g, last))) / g;
        if (wide > near)
            break;
        ++h;
    }
    return h;
}

int CAnalysis::RefineFallEnd(int h, int last, int r, double level, int lowest) const
{
    const double nom = m_NominalSlope;
    auto nominal = [&](double d, double steep, double shallow) { return steep * nom <= d && d <= shallow * nom; };
    if (level > kEpsilon)
        while (h < last && S(h) >= level)
            ++h;
    const int from = std::max(h - r, 1);
    int found = -1;
    for (int j = from; j < h && found < 0; ++j) {
        const double d1 = S(j) - S(j - 1);
        const double d2 = S(j + 1) - S(j);
        if (nominal(d1, 1.5, 0.5) && nominal(d2, 1.5, 0.5) && nominal(S(j + 1) - S(j - 1), 2.0, 0.5))
            found = j;
    }
    for (int j = from; j < h && found < 0; ++j)
        if (nominal(S(j) - S(j - 1), 1.5, 0.5) || nominal((S(j + 4) - S(j)) / 5.0, 1.5, 0.5))
            found = j;
    if (found >= 0)
        h = found;
    else if (S(h) <= S(h - r))
        h = std::min(h + 1, last);
    else
        h = std::max(h - 1, 0);
    // Back into the foot of the fall, never onto the peak's own rise.
    h = std::max(h, lowest);
    while (h > lowest && S(h - 1) < S(h))
        --h;
    // A drop still far steeper than the fibre's is the fall going on: with a look-back of one
    // sample (pulses of 30 ns and less) the steps above can stop a sample short of its foot.
    const int reach = std::min(last, h + Trace().PulseSamples() + 1);
    while (h < reach && S(h) - S(h + 1) > std::max(-20.0 * nom, kSteepFall))
        ++h;
    return h;
}

int CAnalysis::FindRiseStart(int previousEnd, int start, int peak, double offset) const
{
    int from = start;
    double slope = m_NominalSlope;
    double level = S(start);
    if (start >= previousEnd + kNearPrevious) {
        from = std::max(previousEnd, start - kFitWindowReach);
        const double floor = Trace().GetNoiseFloor(from);
        if (floor > S(from) && floor > S(start)) {
            GetMeanAndSpread(from, start, level, offset);
            slope = 0.0;
        } else {
            const SFitResult fit = Fit(from, start);
            slope = fit.slope;
            level = fit.intercept;
            offset = fit.residual;
        }
    }
    for (int i = peak; i >= from; --i)
        if (level + (i - from + 1) * slope + offset > S(i))
            return i;
    return start;
}

void CAnalysis::ValidateReflections(int windowLength)
{
    for (std::size_t c = 0; c < m_ReflectionCandidates.size(); ++c) {
        CBaseEvent& candidate = *m_ReflectionCandidates[c];
        if (c == 0) {
            candidate.SetType(Launch);
            candidate.SetLeftCursor(0);
            candidate.SetStart(0);
            candidate.SetLoss(0.0);
            candidate.SetLevel(GetLaunchLevel());
            RemoveDeadZoneSplices(candidate);
        } else {
            Window window{candidate.GetStart(), candidate.GetStart()};
            if (!FindFitWindow(candidate, windowLength, true, window))
                FindFitWindow(candidate, windowLength, false, window);
            if (!ValidateReflection(candidate, window))
                continue;
        }
        PlaceCandidate(candidate.Clone());
    }
    SetLaunchNoise(windowLength);
}

// Splices inside the reflection go; an earlier event that reaches into it may take it over.
void CAnalysis::PlaceCandidate(std::unique_ptr<CBaseEvent> candidate)
{
    const int s = candidate->GetStart();
    const int e = candidate->GetEnd();
    for (int k = 0; k < m_List->Count(); ++k) {
        CBaseEvent* x = m_List->GetAt(k);
        const bool overlaps = (s <= x->GetStart() && x->GetStart() <= e) || (s <= x->GetEnd() && x->GetEnd() <= e) ||
                              (x->GetStart() <= s && e <= x->GetEnd());
        if (x->IsSplice() && overlaps && m_List->RemoveAndDelete(x) == 0)
            k = -1;
    }
    for (int k = 0; k < m_List->Count(); ++k) {
        CBaseEvent* x = m_List->GetAt(k);
        if (x->IsSection())
            continue;
        if (x->GetStart() > e)
            break;
        if (x->GetEnd() >= e)
            return;
        if (!CanMerge(*x, *candidate))
            continue;
        std::unique_ptr<CBaseEvent> merged;
        if (m_List->RemoveEvent(x, merged) != 0)
            return;
        merged->SetEnd(e);
        m_List->InsertEvent(merged);
        return;
    }
    if (candidate->GetType() == Launch)
        candidate->SetStart(0);
    m_List->InsertEvent(candidate);
}

void CAnalysis::SetLaunchNoise(int windowLength)
{
    const double N0 = Trace().GetNoiseFloor(0);
    if (m_List->Count() == 1) {
        m_List->GetAt(0)->SetNoise(N0);
        return;
    }
    CBaseEvent* F = nullptr;
    for (int k = 0; k < m_List->Count() && !F; ++k)
        if (m_List->GetAt(k)->GetType() == Launch)
            F = m_List->GetAt(k);
    if (!F)
        return;
    const CBaseEvent* G = nullptr;
    for (int k = m_List->IndexOf(F) + 1; k < m_List->Count() && !G; ++k)
        if (m_List->GetAt(k)->HasLoss())
            G = m_List->GetAt(k);
    const double level = F->GetLevel();
    if (!G || G->GetStart() - F->GetEnd() <= 3 * windowLength) {
        F->SetNoise(5.0 * std::log10(PowerOf(level) + 3.0 * PowerOf(N0)) - level);
        return;
    }
    const SFitResult fit = Fit(F->GetEnd(), F->GetRightCursor());
    const int m = F->GetRightCursor() - F->GetEnd() - 1;
    const double t = StudentT(m, 1);
    if (!(fit.intercept > fit.residual)) {
        F->SetNoise(t * fit.residual);
        return;
    }
    const double middle = fit.intercept + m * fit.slope / 2.0;
    const double spread = PowerOf(middle + fit.residual / 2.0) - PowerOf(middle - fit.residual / 2.0);
    F->SetNoise(5.0 * std::log10(PowerOf(level) + t * spread) - level);
}

bool CAnalysis::ValidateReflection(CBaseEvent& candidate, Window window)
{
    const int n = N();
    const double nom = m_NominalSlope;
    const int k = Trace().SamplesPer50ns();
    const int s = candidate.GetStart();
    const int e = candidate.GetEnd();
    double f = k > 31 ? 1.5 : 1.1;
    const double nf = Trace().GetNoiseFloor(s);
    const int pk = s == e ? e : Trace().FindMaximum(s, e);
    const double Lp = S(pk);
    double level = S(s) + (pk - s) * nom;
    const double nmin = 5.0 * std::log10(PowerOf(level + 0.003) - PowerOf(level));

    int W = k == 1 ? 10 : k == 2 ? 20 : k == 4 ? 40 : 80;
    if (S(s) - nf < 14.0)
        W = std::max(W, 30);
    W = std::max(W, Trace().PulseSamples());
    const bool quiet = IsQuiet(std::max(s - W, 0), s, S(s) - W * nom);

    SFitResult fit;
    int fitFrom = -1;
    if (window.to == s && window.to - window.from + 1 >= kLongFitWindow) {
        fitFrom = window.from;
        fit = Fit(window.from, window.to);
        fit.residual = std::max(fit.residual, Fit(window.to - 59, window.to).residual);
    } else if (s > W && quiet) {
        fitFrom = s - W;
        fit = Fit(s - W, s);
    }
    const bool fitted = fitFrom >= 0;
    double noise = 0.0;
    double nd = 0.0;
    if (fitted) {
        const double fittedLevel = fit.At(fitFrom, s);
        level = std::max(level, fittedLevel);
        noise = fit.residual;
        const double spread = PowerOf(fittedLevel + noise / 2.0) - PowerOf(fittedLevel - noise / 2.0);
        if (spread > 0.0)
            nd = 5.0 * std::log10(spread);
    }
    nd = std::max(nd, nmin);
    noise = std::max(noise, 0.003);

    const double ls = s > 4 ? (S(s - 4) + S(s - 3) + S(s - 2) + S(s - 1) + S(s)) / 5.0 + (pk - s) * nom : level;
    level = (ls <= Lp || quiet) ? std::max(level, ls) : S(e);
    const double le =
        e < n - 5 ? (S(e) + S(e + 1) + S(e + 2) + S(e + 3) + S(e + 4)) / 5.0 - (e - pk) * nom : S(e);
    const double margin = fitted ? noise : 5.0 * std::log10(PowerOf(le) + 0.5 * PowerOf(nd)) - le;
    if (level < le && le < Lp + margin)
        level = le;
    if (Lp < ls && Lp < le)
        level = std::min(S(s), S(e));
    if (!fitted)
        noise = 5.0 * std::log10(PowerOf(level) + 0.5 * PowerOf(nd)) - level;

    double t = StudentT(fitted ? fit.points : 2, 1);
    if (level < nd + 5.0 && t < 6.0)
        t = 6.0;
    if (fitted && fit.slope < 20.0 * nom)
        f += 0.25;
    bool saturated = false;
    const double R = Lp <= level ? 0.0 : GetReflectanceFromLeft(std::max(0, s - 5), s, pk, saturated);
    if (PowerOf(Lp) - PowerOf(level) < std::max(20.0, PowerOf(nd) * t * f) || R < m_MinimumReflectance)
        return false;
    candidate.SetNoise(noise);
    candidate.SetLevel(level);
    RemoveDeadZoneSplices(candidate);
    return true;
}

bool CAnalysis::IsQuiet(int a, int b, double level) const
{
    if (b <= a)
        return true;
    for (const auto& candidate : m_ReflectionCandidates)
        if (a + 1 <= candidate->GetEnd() && candidate->GetEnd() <= b)
            return false;
    double sum = 0.0;
    for (int i = a; i <= b; ++i)
        sum += PowerOf(S(i)) - PowerOf(level + (i - a) * m_NominalSlope);
    const double mean = std::fabs(sum) / (b - a);
    return !(mean > 0.0 && 5.0 * std::log10(mean) > kQuietLimit);
}

bool CAnalysis::CanMerge(const CBaseEvent& event, const CBaseEvent& candidate) const
{
    const int end = event.GetEnd();
    if (candidate.GetStart() <= end && end <= candidate.GetEnd())
        return true;
    if (end < candidate.GetStart() - 3 || end > candidate.GetEnd())
        return false;
    for (int i = end + 1; i <= candidate.GetStart(); ++i)
        if (Trace().Raw(i) != Trace().Raw(end))
            return false;
    return true;
}

void CAnalysis::RemoveDeadZoneSplices(const CBaseEvent& event)
{
    const int s = event.GetStart();
    const int e = event.GetEnd();
    const int pk = Trace().FindMaximum(s, e);
    bool saturated = false;
    const double R = GetReflectanceFromLeft(s, s, pk, saturated);
    int bw = 128;
    int aw = 0;
    double thr = 1.0;
    DetectionWindows(s, 500, bw, aw, thr);
    const int low = bw >= s ? 0 : s - bw;
    const int high = e + bw;
    for (int k = 0; k < m_List->Count(); ++k) {
        CBaseEvent* x = m_List->GetAt(k);
        if (!x->IsSplice())
            continue;
        if (x->GetStart() > high)
            break;
        const bool weak = std::fabs(x->GetLoss()) <= 0.05 || R >= m_MinimumReflectance;
        auto inside = [&](int i) { return low < i && i < high; };
        if (weak && (inside(x->GetStart()) || inside(x->GetEnd())) && m_List->RemoveAndDelete(x) == 0)
            --k;
    }
}

bool CAnalysis::FindFitWindow(const CBaseEvent& candidate, int length, bool before, Window& window) const
{
    const int s = candidate.GetStart();
    const int e = candidate.GetEnd();
    int from = before ? std::max(s - kFitWindowReach, 0) : e;
    int to = before ? s : std::min(e + kFitWindowReach, Trace().Last());
    for (const auto& other : m_ReflectionCandidates) {
        if (other.get() == &candidate)
            continue;
        if (before && other->GetEnd() < s)
            from = std::max(from, other->GetEnd());
        if (!before && other->GetStart() <= e && other->GetEnd() >= s)
            from = std::max(from, other->GetEnd());
        if (!before && other->GetStart() > e)
            to = std::min(to, other->GetStart());
    }
    if (to - from + 1 < length || !m_List->FindGap(length, from, to, !before))
        return false;
    window = {from, to};
    return true;
}

} // namespace DuveLegacyAnalysis
