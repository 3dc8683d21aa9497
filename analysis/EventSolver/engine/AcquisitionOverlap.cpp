#include "analysis/EventSolver/engine/AcquisitionOverlap.h"

#include "analysis/EventSolver/engine/AcquisitionRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kMaximumSpread = 1.09648;      // 0.2 dB of ratio spread in a window
constexpr double kSecondBestSpread = 1.0471;
constexpr double kMatchTolerance = 0.09648;

double Spacing(const CAcquisitionRecord& r)
{
    return r.NumberOfAddedSamplesDecimation * r.BaseClockPeriod / r.NumberOfPhases;
}

float Lin(double dB)
{
    return static_cast<float>(std::pow(10.0, 0.2 * dB));
}

double NoiseDb(const CAcquisitionRecord& r)
{
    return 5.0 * std::log10(r.GetGainFactor() * r.LowBandwidthFilteredRawDataRmsNoise);
}

struct Window {
    double lo = 0.0, hi = 0.0;
};

Window CommonWindow(const CAcquisitionRecord& A, const std::vector<float>& a, const CAcquisitionRecord& B,
    const std::vector<float>& b)
{
    Window w;
    w.lo = std::max({A.NominalPulseWidth + A.TimeToOutputConnector, A.PulseSamplingDelay, B.PulseSamplingDelay});
    w.hi = std::min(A.PulseSamplingDelay + (static_cast<double>(a.size()) - 1.0) * Spacing(A),
        B.PulseSamplingDelay + (static_cast<double>(b.size()) - 1.0) * Spacing(B));
    return w;
}

int Trunc(double x)
{
    return static_cast<int>(x);
}

// The series-2 index paired with series-1 time t: the first not earlier, moving forward only.
int Pair(double t, double t2, double s2, int from, int n2)
{
    int k = std::max(from, 0);
    while (k < n2 - 1 && t2 + k * s2 < t - 1e-15)
        ++k;
    return k;
}

struct RatioWindow {
    bool found = false;
    double start = 0.0, end = 0.0;
};

RatioWindow FindRatioWindow(double tA, double sA, double tB, double sB, Window w, double width, float lowA, float highA,
    float lowB, float highB, const std::vector<float>& a, const std::vector<float>& b, bool quietIsA, int mode)
{
    const int first = Trunc((w.lo - tA) / sA + 1);
    int k = Trunc((w.lo - tB) / sB + 1);
    const int iEnd = std::min(Trunc((w.hi - tA) / sA - 1), static_cast<int>(a.size()) - 1);
    const int L = Trunc(width / sA);
    const int d = std::max(1, Trunc(3.125e-9 / sA));
    const int m = std::max(1, L / d);
    std::vector<double> ring(static_cast<std::size_t>(m), 0.0);
    double best = 999999.0, M = 3.0;
    int bestStart = 0, bestEnd = 0, run = 0, misses = 0;
    float& quietHigh = quietIsA ? highA : highB;
    const float noisyLow = quietIsA ? lowB : lowA;
    for (int i = std::max(first, 0); i < iEnd; i += d) {
        k = Pair(tA + i * sA, tB, sB, k, static_cast<int>(b.size()));
        const float va = a[static_cast<std::size_t>(i)], vb = b[static_cast<std::size_t>(k)];
        if (lowA < va && va < highA && lowB < vb && vb < highB) {
            ring[static_cast<std::size_t>((i / d) % m)] = va / vb;
            ++run;
            misses = 0;
            if (run > m) {
                run = m;
                const auto [mn, mx] = std::minmax_element(ring.begin(), ring.end());
                const double s = *mx / *mn;
                if ((*mx >= 0.5 && *mx <= 2.0) || M <= 0.5 || M >= 2.0) {
                    if (s < best) {
                        best = s;
                        bestStart = i - L + 1;
                        bestEnd = i;
                        M = *mx;
                        quietHigh = quietIsA ? va : vb;
                    } else if (mode != 0 && s < 1.01 * best && s < kSecondBestSpread) {
                        best = s;
                        M = *mx;
                    }
                }
            }
            continue;
        }
        run = 0;
        const float noisy = quietIsA ? vb : va;
        if (noisy < noisyLow) {
            if (++misses > m)
                break;
        } else {
            misses = 0;
        }
        if ((va < lowA || vb < lowB) && best < kMaximumSpread)
            break;
    }
    RatioWindow result;
    result.found = best < kMaximumSpread;
    result.start = tA + bestStart * sA;
    result.end = tA + bestEnd * sA;
    return result;
}

} // namespace

void SolveLine(const LineSums& s, double& slope, double& intercept)
{
    slope = (s.sxy / s.sx - s.sy / s.n) / (s.sxx / s.sx - s.sx / s.n);
    intercept = s.sy / s.n - (s.sx / s.n) * slope;
}

namespace {

// The straightest part of a window: lines fitted to its quarters, the two that agree best kept,
// and the ends that stray from them cut.
void FindFlatRegion(const std::vector<double>& v, int& u, int& kEnd)
{
    const int n = static_cast<int>(v.size());
    const int q[5] = {0, n * 25 / 100, n / 2, n * 75 / 100, n};
    auto fit = [&](int from, int to, double& slope, double& intercept) {
        LineSums s;
        for (int j = from; j < to; ++j)
            s.Add(j, v[static_cast<std::size_t>(j)]);
        slope = intercept = 0.0;
        if (s.n >= 2)
            SolveLine(s, slope, intercept);
        else if (s.n == 1)
            intercept = s.sy;
    };
    double c[4], slope = 0.0;
    for (int r = 0; r < 4; ++r)
        fit(q[r], q[r + 1], slope, c[r]);
    const double d12 = std::fabs(c[0] - c[1]), d23 = std::fabs(c[1] - c[2]), d34 = std::fabs(c[2] - c[3]);
    int p = q[1], r = q[3];
    if (d12 <= d23 && d12 <= d34) {
        p = q[0];
        r = q[2];
    } else if (d23 > d34) {
        p = q[2];
        r = q[4];
    }
    double lineSlope = 0.0, lineIntercept = 0.0;
    fit(p, r, lineSlope, lineIntercept);
    auto err = [&](int j) { return std::fabs(lineIntercept + lineSlope * j - v[static_cast<std::size_t>(j)]); };
    double e0 = 0.0;
    for (int j = p; j < r; ++j)
        e0 = std::max(e0, err(j));
    u = 0;
    double s = e0;
    for (int j = 0; j < p; ++j) {
        if (err(j) > s && err(j) > 10.0) {
            s = err(j);
            u = j - 1;
        }
    }
    kEnd = n - 1;
    double e = e0;
    for (int j = r; j < n; ++j) {
        if (err(j) > e && err(j) > 10.0) {
            kEnd = j;
            e = err(j);
        }
    }
    u = std::max(u, 0);
    while (kEnd > 0 && err(kEnd) >= e0 && err(kEnd) > 10.0)
        --kEnd;
    while (u < n - 1 && err(u) >= e0 && err(u) > 10.0)
        ++u;
}

void FindFlatWindow(const CAcquisitionRecord& A, double& start, double& end, const std::vector<float>& s)
{
    const double dt = Spacing(A);
    const int e = static_cast<int>(std::floor((end - A.PulseSamplingDelay) / dt + 0.49));
    const int b = static_cast<int>(std::floor((start - A.PulseSamplingDelay) / dt + 0.49));
    const int n = e - b + 1;
    if (n < 4 || b < 0 || e >= static_cast<int>(s.size()))
        return;
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        v[static_cast<std::size_t>(k)] = TraceSampleOf(s[static_cast<std::size_t>(b + k)]);
    int u = 0, k = n - 1;
    FindFlatRegion(v, u, k);
    start += u * dt;
    end -= (n - k - 1) * dt;
}

} // namespace

int FindOverlap(const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B, std::vector<float>& b,
    int mode, float x, bool retry)
{
    const bool quietIsB = NoiseDb(B) < NoiseDb(A);
    if (B.StitchComputationStart != 0.0 && B.StitchComputationStart != B.StitchComputationEnd)
        return 2;
    const Window w = CommonWindow(A, a, B, b);
    const double sA = Spacing(A), sB = Spacing(B);
    double width = std::max({5e-7, 100.0 * sA, 100.0 * sB, 2.0 * B.NominalPulseWidth});
    const float lowA = Lin(x + NoiseDb(A)), lowB = Lin(x + NoiseDb(B));
    const float highA = Lin(A.GetSaturationLevelDb() - 0.2), highB = Lin(B.GetSaturationLevelDb() - 0.2);
    B.UsedPortionEnd = B.UsedPortionStart;
    RatioWindow found = FindRatioWindow(A.PulseSamplingDelay, sA, B.PulseSamplingDelay, sB, w, width, lowA, highA, lowB,
        highB, a, b, !quietIsB, mode);
    if (!found.found && retry) {
        width = std::min(std::max({2.5e-7, 80.0 * sA, 80.0 * sB, B.NominalPulseWidth}), 5e-6);
        found = FindRatioWindow(A.PulseSamplingDelay, sA, B.PulseSamplingDelay, sB, w, width, lowA, highA, lowB, highB,
            a, b, !quietIsB, mode);
    }
    if (!found.found)
        return 0;
    FindFlatWindow(quietIsB ? B : A, found.start, found.end, quietIsB ? b : a);
    float rho = 1.0f;
    if (!MeasureLevelRatio(A.PulseSamplingDelay, B.PulseSamplingDelay, sA, sB, found.start, found.end, a, b, rho) ||
        !(rho > 0.5f && rho < 2.0f))
        return 0;
    B.NormalizationGainAppliedForStitch *= rho;
    for (float& v : b)
        v *= rho;
    B.StitchComputationEnd = found.end - B.TimeToOutputConnector;
    B.StitchComputationStart = found.start - B.TimeToOutputConnector;
    return 1;
}

namespace {

// One series of a pair: origin, spacing, noise and saturation levels (linear), samples.
struct Series {
    double t = 0.0, s = 0.0, e = 0.0, S = 0.0;
    const std::vector<float>* x = nullptr;
    double At(int i) const { return (*x)[static_cast<std::size_t>(i)]; }
    int Size() const { return static_cast<int>(x->size()); }
};

// The agreement run from i0 (both 5 dB above noise) and its best pair (10 dB above noise, below
// saturation): run end, best index (-1 without a pair) and its |x1/x2 - 1|.
struct AgreementRun {
    int end = 0;
    int best = -1;
    double quality = 1e300;
};

AgreementRun FindAgreementRun(const Series& one, const Series& two, int i0, int iEnd)
{
    AgreementRun run;
    run.end = i0;
    int k = 0;
    for (int i = i0; i < iEnd; ++i) {
        k = Pair(one.t + i * one.s, two.t, two.s, k, two.Size());
        const double v1 = one.At(i), v2 = two.At(k);
        if (v1 < 10.0 * one.e || v2 < 10.0 * two.e)
            break;
        run.end = i + 1;
        if (100.0 * one.e < v1 && v1 < one.S && 100.0 * two.e < v2 && v2 < two.S) {
            const double q = std::fabs(v1 / v2 - 1.0);
            if (q < run.quality) {
                run.quality = q;
                run.best = i;
            }
        }
    }
    return run;
}

int FindMatchPoint(double t1, double s1, double e1, double S1, const std::vector<float>& x1, double t2, double s2,
    double e2, double S2, const std::vector<float>& x2, Window w, double& point)
{
    const Series one{t1, s1, e1, S1, &x1};
    const Series two{t2, s2, e2, S2, &x2};
    const int i0 = std::max(Trunc((w.lo - t1) / s1 + 1), 0);
    const int iEnd = std::min(Trunc((w.hi - t1) / s1 - 1), static_cast<int>(x1.size()) - 1);
    const AgreementRun run = FindAgreementRun(one, two, i0, iEnd);
    if (run.best < 0 || !(run.quality < kMatchTolerance))
        return 0;
    point = t1 + run.best * s1;
    return 1;
}

} // namespace

int FindPointOverlap(const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B,
    const std::vector<float>& b)
{
    const bool quietIsB = NoiseDb(B) < NoiseDb(A);
    const Window w = CommonWindow(A, a, B, b);
    const double nA = Lin(NoiseDb(A)), nB = Lin(NoiseDb(B));
    const double SA = Lin(A.GetSaturationLevelDb()), SB = Lin(B.GetSaturationLevelDb());
    B.UsedPortionEnd = B.UsedPortionStart;
    const double tA = A.PulseSamplingDelay, tB = B.PulseSamplingDelay, sA = Spacing(A), sB = Spacing(B);
    double point = 0.0;
    int found = 0;
    if (!quietIsB) {
        const int from = Trunc((w.lo + A.NominalPulseWidth - tA) / sA + 1);
        const int to = std::min(Trunc((std::min(w.lo + 3.0 * A.NominalPulseWidth, w.hi) - tA) / sA + 1),
            static_cast<int>(a.size()));
        int above = 0, count = 0;
        for (int i = std::max(from, 0); i < to; ++i, ++count)
            above += a[static_cast<std::size_t>(i)] > SA ? 1 : 0;
        if (count > 0 && 2 * above < count)
            return 0;
        found = FindMatchPoint(tB, sB, nB, SB, b, tA, sA, nA, SA, a, w, point);
    } else {
        found = FindMatchPoint(tA, sA, nA, SA, a, tB, sB, nB, SB, b, w, point);
    }
    if (!found)
        return 0;
    B.StitchComputationStart = B.StitchComputationEnd = point - B.TimeToOutputConnector;
    return 1;
}

namespace {

// The start of the fall through index i of series one: back while each sample lies above the next
// by more than a fall 1e5 dB/s steeper than the fibre's.
class FallSearch {
public:
    FallSearch(const Series& one, double attenuation)
        : m_One(one), m_Factor(std::pow(10.0, 0.2 * (attenuation + 1e5) * one.s))
    {
    }

    int Start(int i, int lower) const
    {
        int a = StepBack(i, lower);
        bool moved = true;
        while (moved && m_One.At(a) <= 2.0 * m_One.At(i)) {
            moved = false;
            for (int j = 1; j <= 9 && a - j >= lower; ++j) {
                if (m_One.At(a - j) < m_One.At(a))
                    break;
                if (m_One.At(a) < m_One.S && m_One.At(a - j) > std::pow(m_Factor, j) * m_One.At(a)) {
                    a -= j;
                    moved = true;
                    break;
                }
            }
        }
        return StepBack(a, lower);
    }

    // Forward from i while the fall stays that steep.
    int End(int i) const
    {
        while (i + 1 < m_One.Size() && m_One.At(i + 1) * m_Factor < m_One.At(i))
            ++i;
        return i;
    }

private:
    int StepBack(int a, int lower) const
    {
        while (a > lower && m_One.At(a) < m_One.S && m_One.At(a - 1) > m_Factor * m_One.At(a))
            --a;
        return a;
    }

    const Series& m_One;
    double m_Factor;
};

struct JunctionWindow {
    bool found = false;
    int first = 0, last = 0;
    Junction junction;
};

// Series one is the noisier gain, two the quieter; the window and indexes are on one's grid.
JunctionWindow SearchJunction(const Series& one, const Series& two, Window w, double attenuation)
{
    JunctionWindow result;
    const int i0 = std::max(Trunc((w.lo - one.t) / one.s + 1), 1);
    const int iEnd = std::min(Trunc((w.hi - one.t) / one.s - 1), one.Size() - 1);
    const int q2 = std::min(Trunc((w.hi - two.t) / two.s - 1), two.Size() - 1);
    if (i0 >= iEnd)
        return result;
    const auto paired = [&](int i) {
        const double k = std::ceil((one.t + i * one.s - two.t) / two.s - 1e-9);
        return std::clamp(static_cast<int>(k), 0, two.Size() - 1);
    };
    const FallSearch fall(one, attenuation);
    const AgreementRun run = FindAgreementRun(one, two, i0, iEnd);
    if (run.best >= 0 && run.quality < kMatchTolerance)
        result = {true, run.best, run.best, {}};
    // Where the noisy gain is still above the quiet one's saturation, the quiet one cannot take over.
    int l = i0;
    for (int m = (run.best >= 0 ? run.best : run.end) - 1; m > i0; --m) {
        const double x2 = two.At(paired(m));
        if (one.At(m) > two.S && x2 != 0.0 && x2 < one.At(m)) {
            const int f0 = fall.Start(m, i0);
            for (int k = i0 + 1; k < f0; ++k) {
                if (one.At(k) < 0.5 * one.At(f0)) {
                    const double y = two.At(paired(f0));
                    const int point = one.At(f0) > two.S && y != 0.0 && y < one.At(f0) ? f0 : m;
                    return {true, point, point, {}};
                }
            }
            l = m;
            break;
        }
    }
    // The steepest fall of the noisy gain inside the run.
    const int X = Trunc(5e-7 / one.s + 1), Y = Trunc(5e-7 / two.s + 1);
    double steepest = 0.0;
    int centre = -1;
    for (int m = std::max(l, i0 - 1) + 1; m < run.end; ++m) {
        if (m <= X || paired(m) <= Y || one.At(m) == 0.0)
            continue;
        const int from = std::max(m - X, i0);
        if (one.At(from) / one.At(m) > steepest) {
            steepest = one.At(from) / one.At(m);
            centre = from / 2 + m / 2;
        }
    }
    if (centre < 0)
        return result;
    int z = fall.Start(centre, i0);
    const int e = fall.End(centre);
    bool fromDip = false;
    if (one.t == two.t && one.s == two.s) {
        for (int width = 10; width < e - z && !fromDip; width += 5) {
            for (int a1 = std::max(z, 1); a1 + width < e && a1 + width + 1 < two.Size(); ++a1) {
                const int a2 = a1 + width;
                const double B1 = ((width + 1) * one.At(a1) + two.At(a1)) / (width + 2);
                const double B2 = ((width + 1) * two.At(a2) + one.At(a2)) / (width + 2);
                if (!(B2 > two.At(a2 + 1) && B1 < one.At(a1 - 1) && one.At(a1) > 2.0 * one.At(a2) && B1 > 2.0 * B2))
                    continue;
                bool clean = true;
                for (int k = a1; k >= run.end && clean; --k)
                    clean = one.At(k) >= 0.5 * B1;
                if (!clean)
                    continue;
                if (one.At(a2) < 0.5 * one.At(a1))
                    return {true, a1, a2, {1, a1, a2}};
                z = a1;
                fromDip = true;
                break;
            }
        }
    }
    if (fromDip)
        result.found = false;
    // The quiet gain's recovery ramp after the fall.
    int j = z;
    do
        ++j;
    while (j < q2 && two.At(j) * 1.1 > one.At(z));
    while (2 * j - z < q2) {
        const double y = two.At(j), y2 = two.At(2 * j - z);
        if (!(y > 0.0 && y2 > 0.0 && one.At(z) / y <= 4.0 && 2.0 * one.At(z) / y < y / y2) || two.At(j + 1) >= y)
            break;
        ++j;
    }
    if (j < q2)
        return {true, z, j, {2, z, j}};
    return result;
}

} // namespace

bool FindJunction(double attenuation, const CAcquisitionRecord& A, const std::vector<float>& a, CAcquisitionRecord& B,
    const std::vector<float>& b, Junction& junction)
{
    junction = {};
    const bool quietIsB = NoiseDb(B) < NoiseDb(A);
    const CAcquisitionRecord& noisy = quietIsB ? A : B;
    Window w = CommonWindow(A, a, B, b);
    w.lo = std::max(w.lo, noisy.UsedPortionStart + Spacing(noisy));
    B.UsedPortionEnd = B.UsedPortionStart;
    const Series sa{A.PulseSamplingDelay, Spacing(A), Lin(NoiseDb(A)), Lin(A.GetSaturationLevelDb()), &a};
    const Series sb{B.PulseSamplingDelay, Spacing(B), Lin(NoiseDb(B)), Lin(B.GetSaturationLevelDb()), &b};
    const Series& one = quietIsB ? sa : sb;
    const JunctionWindow found = SearchJunction(one, quietIsB ? sb : sa, w, attenuation);
    if (!found.found)
        return false;
    junction = found.junction;
    B.StitchComputationStart = one.t + found.first * one.s - B.TimeToOutputConnector;
    B.StitchComputationEnd = one.t + found.last * one.s - B.TimeToOutputConnector;
    return true;
}

} // namespace DuveSignalProcessing
