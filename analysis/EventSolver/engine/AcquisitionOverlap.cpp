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

unsigned short TraceSampleOf(double linear)
{
    if (!(linear > 1.0))
        return 0;
    return static_cast<unsigned short>(std::min(std::floor(5.0 * std::log10(linear) * 1024.0 + 0.5), 65535.0));
}

void SolveLine(const LineSums& s, double& slope, double& intercept)
{
    slope = (s.sxy / s.sx - s.sy / s.n) / (s.sxx / s.sx - s.sx / s.n);
    intercept = s.sy / s.n - (s.sx / s.n) * slope;
}

bool MeasureLevelRatio(double tA, double tB, double sA, double sB, double from, double to, const std::vector<float>& a,
    const std::vector<float>& b, float& ratio)
{
    int g = std::max(0, Trunc((from - tA) / sA));
    int k = std::max(0, Trunc((from - tB) / sB));
    double x = tA + g * sA - 0.01 * sA;
    if (x > to)
        return false;
    double y = tB + k * sB - 0.005 * sB;
    double Sa = 0.0, Sb = 0.0;
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    while (g < na && k < nb) {
        if (y >= x) {
            Sa += a[static_cast<std::size_t>(g)];
            Sb += b[static_cast<std::size_t>(k)];
            x += sA;
            if (x > to)
                break;
            ++g;
        } else {
            ++k;
            y += sB;
        }
    }
    if (!(Sa > 0.0 && Sb > 0.0))
        return false;
    ratio = static_cast<float>(Sa / Sb);
    return true;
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

int FindMatchPoint(double t1, double s1, double e1, double S1, const std::vector<float>& x1, double t2, double s2,
    double e2, double S2, const std::vector<float>& x2, Window w, double& point)
{
    const int i0 = std::max(Trunc((w.lo - t1) / s1 + 1), 0);
    const int iEnd = std::min(Trunc((w.hi - t1) / s1 - 1), static_cast<int>(x1.size()) - 1);
    int k = 0;
    double best = 1e300;
    int bestIndex = -1;
    for (int i = i0; i < iEnd; ++i) {
        k = Pair(t1 + i * s1, t2, s2, k, static_cast<int>(x2.size()));
        const double v1 = x1[static_cast<std::size_t>(i)], v2 = x2[static_cast<std::size_t>(k)];
        if (v1 < 10.0 * e1 || v2 < 10.0 * e2)
            break;
        if (100.0 * e1 < v1 && v1 < S1 && 100.0 * e2 < v2 && v2 < S2) {
            const double q = std::fabs(v1 / v2 - 1.0);
            if (q < best) {
                best = q;
                bestIndex = i;
            }
        }
    }
    if (bestIndex < 0 || !(best < kMatchTolerance))
        return 0;
    point = t1 + bestIndex * s1;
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

} // namespace DuveSignalProcessing
