// The measurements the detectors and the evaluation make on the trace: steps between fitted
// lines, the matched step test, reflectances of peaks and of the launch, level differences.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

namespace {

// A reflection returns at most the light it receives: where the trace's backscatter coefficient
// reads a peak above 0 dB, the coefficient is off and the peak is still a reflection, read as the
// brightest one (0 is none to the callers). This goes beyond the engine's published rules, which
// take such a peak for none and lose a file's brightest reflections, its fibre end first.
constexpr double kBrightestReflectance = -0.01;

// Relative change of slope (g − h) / g, as a ratio that is large when g is 0 and h is not.
double SlopeChange(double g, double h)
{
    if (g != 0.0)
        return (g - h) / g;
    return g == h ? 0.0 : 1e30;
}

// A step that the divergence of the two lines over their windows can explain is no step.
double RefuseDivergence(double R, double W, int mode)
{
    if (R > 0.0)
        return (mode == 1 ? 2.0 * R : 4.0 * R) >= W ? R : 0.0;
    if (R > -0.1 && R < 0.0)
        return (-R >= W || (mode == 2 && W <= 0.04)) ? R : 0.0;
    if (R <= -0.1)
        return -2.0 * R >= W ? R : 0.0;
    return R;
}

} // namespace

double ft_CL_DETECTOR::FallPerPulse(const SampleView& samples, int a, int b) const
{
    return -FitLine(samples, a, b).slope * 1024.0 * pulseSamples;
}

double ft_CL_DETECTOR::PulseMaximum(int at) const
{
    return WindowMaximum(raw, at, std::min(pulseSamples, sampleCount - at)).value;
}

double ft_CL_DETECTOR::LevelDifference(int i, int j, bool workAtI) const
{
    const int first = workAtI ? work[i] : raw[i];
    return (first - raw[j] - ExpectedFall(j - i)) / 1024.0;
}

double ft_CL_DETECTOR::BlockRoughness(int a) const
{
    const int n = pulseSamples;
    const int b = 3 * n / 2;
    const int w = std::min(b, 128);
    if (w >= a)
        return 0.0;
    const Extreme highest = WindowMaximum(raw, a - w, w);
    const Extreme lowest = WindowMinimum(raw, a - w, w);
    const double k = b <= 128 ? 1.5 : 128.0 / n;
    return std::fabs((highest.value - lowest.value - k * slopePerPulse) / 2048.0);
}

double ft_CL_DETECTOR::Step(const SampleView& samples, int s1, int e1, int s2, int e2, int mode, bool* overshoot,
    int check) const
{
    const Line before = FitLine(samples, s1, e1);
    const Line after = FitLine(samples, s2, e2);
    const double g = before.slope;
    const double h = after.slope;
    if (mode == 3) {
        if (std::fabs(SlopeChange(g, h)) <= 0.4)
            return 0.0;
        return LineSpread(samples, s1, e1) < 0.0005 && LineSpread(samples, s2, e2) < 0.0005 ? 99.0 : 0.0;
    }
    double R = before.At(e1) - after.At(e1);
    if (mode == 1 || mode == 2) {
        const int t = e1 - s1 > 500 ? e1 - 500 : s1;
        const int u = e2 - s2 > 500 ? s2 + 500 : e2;
        R = RefuseDivergence(R, std::fabs((g - h) * u - (g - h) * t), mode);
    }
    if (check != 0 && R < 0.0 && e2 - s2 > 19 && g != 0.0) {
        const double k = FitLine(samples, e1, s2).slope;
        const double E = std::fabs(SlopeChange(g, h));
        const double q = h != 0.0 ? (g - k) / h : (g == k ? 0.0 : 1e30);
        if ((q < 0.0 && E > 0.05) || (E > 0.1 && std::fabs(q) < 0.03) || (E > 0.15 && check == 2))
            R = 0.0;
    }
    if (overshoot && mode != 0)
        *overshoot = Overshoots(samples, R, before, after, s1, e1, s2, e2);
    return R;
}

// Whether the trace between the two windows rises above the line that continues across them.
bool ft_CL_DETECTOR::Overshoots(const SampleView& samples, double R, const Line& before, const Line& after, int s1,
    int e1, int s2, int e2) const
{
    const Line* line = nullptr;
    if (R < 0.0 && e2 - s2 >= 51)
        line = &after;
    else if (R > 0.0 && e1 - s1 > 50)
        line = &before;
    if (!line)
        return true;
    const double t = line->slope * 1024.0;
    const double m = noiseHere * (R == 0.0 ? 75.0 : 50.0);
    double limit = line->At(e1) * 1024.0 + 20.0 + (m < 1.0 ? m : 1024.0);
    if (t == 0.0)
        return false;
    for (int x = e1 + 1; x < s2; ++x) {
        limit += t;
        if (samples[x] > limit)
            return true;
    }
    return false;
}

ft_CL_DETECTOR::StepSpreadResult ft_CL_DETECTOR::StepSpread(int k, double reference) const
{
    const int p0 = Slot(k - 1).position;
    const int p1 = Slot(k).position;
    const int p2 = Slot(k).sectionEnd;
    const int p3 = Slot(k + 1).sectionEnd;
    double lowest = reference;
    double highest = reference;
    double sum = reference;
    int count = 1;
    auto take = [&](double value) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        sum += value;
    };
    if (p1 - p0 > pulseSamples) {
        for (int j = 2; j <= 5; ++j)
            take(Step(raw, p0 + pulseSamples / j, p1, p2, p3, 0));
        count += 4;
    }
    if (p3 - p2 > pulseSamples) {
        for (int j = 2; j <= 5; ++j)
            take(Step(raw, p0, p1, p2, p3 - pulseSamples / j, 0));
        count += 4;
    }
    StepSpreadResult result;
    result.mean = sum / count;
    result.spread = (highest - lowest) / 2.0;
    result.consistent = result.spread <= std::fabs(sum) / count;
    return result;
}

void ft_CL_DETECTOR::FillMatchBuffer(const SampleView& samples, int a, int L, int W) 
{
    const int N = L + 2 * W;
    if (static_cast<int>(fitBuffer.size()) < N)
        fitBuffer.resize(static_cast<std::size_t>(N));
    for (int j = 0; j < N; ++j) {
        const int index = a - W + j;
        const int value = index < 0 ? samples[a] : samples[std::min(index, lastIndex)];
        fitBuffer[j] = static_cast<float>(value + j * slopePerPulse / L);
    }
}

double ft_CL_DETECTOR::MatchedStep(int a, double v, int L, bool onWork, double* residual, double* estimate)
{
    const int W = fitLen;
    const int N = L + 2 * W;
    if (L <= 0)
        return 0.0;
    FillMatchBuffer(onWork ? work : raw, a, L, W);
    double S1 = 0.0;
    double S2 = 0.0;
    for (int j = 0; j < W; ++j) {
        S1 += fitBuffer[j];
        S2 += fitBuffer[N - W + j];
    }
    const double stepEstimate = (S1 - S2) / W / 1024.0;
    if (estimate)
        *estimate = stepEstimate;
    const double mean = (S1 + S2) / (2.0 * W);
    const double h = 512.0 * v;
    auto model = [&](int j) {
        if (j < W)
            return h;
        if (j < W + L)
            return h - 2.0 * h * (j - W) / L;
        return -h;
    };
    double product = 0.0;
    double power = 0.0;
    for (int j = 0; j < N; ++j) {
        product += model(j) * (fitBuffer[j] - mean);
        power += model(j) * model(j);
    }
    const double ratio = power == 0.0 ? 0.0 : product / power;
    if (v > 3.0 && stepEstimate > 3.0)
        return 1.0;
    const bool acceptable = (ratio >= 0.68 && ratio <= 1.4) ||
        (ratio > 0.5 && ratio < 1.5 && referenceSpread < 0.0004) ||
        (ratio >= 0.6 && ratio <= 1.44 && referenceSpread < 0.01);
    if (!acceptable)
        return 0.0;
    FillMatchBuffer(raw, a, L, W);
    double misfit = 0.0;
    for (int j = 0; j < N; ++j) {
        const double difference = fitBuffer[j] - mean - model(j);
        misfit += difference * difference;
    }
    const double rms = std::sqrt(std::max(1.0, misfit / N)) / 1024.0;
    if (residual)
        *residual = rms;
    const bool rejected = (v > 0.0 && 0.83 * v < rms) || (v < 0.0 && -0.83 * v < rms) ||
        (v < 0.0 && ((-v / rms < 2.3 && v > -0.07) || (-v / rms < 2.0 && v > -0.11))) ||
        (v > 0.0 && v < 0.1 && v / rms < 3.3 && (ratio < 0.8 || ratio > 1.2));
    return rejected ? 0.0 : ratio;
}

double ft_CL_DETECTOR::FloorSpread(const SampleView& samples, int a, double threshold, Line& line) const
{
    if (a < 100) {
        line = Line{true, 0.0, samples[a] / 1024.0};
        return 0.5;
    }
    line = FitLine(samples, a - 64, a);
    if (threshold != 0.0 && threshold <= 0.0004)
        return 50.0 * threshold;
    double sum = 0.0;
    for (int x = a - 63; x <= a; ++x) {
        const double deviation = samples[x] / 1024.0 - line.At(x);
        sum += deviation * deviation;
    }
    const double sigma0 = std::sqrt(sum);
    if (threshold == 0.0)
        return sigma0;
    const double r = 0.02 * sigma0 / threshold;
    return r >= 2.5 || r <= 0.4 ? std::min(sigma0, 50.0 * threshold) : std::max(sigma0, 50.0 * threshold);
}

double ft_CL_DETECTOR::PeakCorrection(double P, int peakAt, bool noCorrection) const
{
    if (noCorrection)
        return 0.0;
    if (P > input->upperPeakLimit)
        return input->correctionHigh;
    if (P < input->lowerPeakLimit && input->switchSample < peakAt)
        return input->correctionLow;
    return input->correctionNormal;
}

double ft_CL_DETECTOR::Reflectance(const ReflectanceQuery& query)
{
    const SampleView& samples = query.onWork ? work : raw;
    const int a = query.start;
    Line line;
    double sigma = 0.0;
    if (query.base == 0.0)
        sigma = FloorSpread(samples, a, query.threshold, line);
    sigma = std::clamp(sigma, 0.01, 1.0);
    const Extreme peak = WindowMaximum(samples, a, query.end - a);
    const double P = peak.value / 1024.0;
    peakLevel = static_cast<float>(P);
    const double correction = PeakCorrection(P, a + peak.offset, query.noCorrection);
    peakSaturated = P > input->peakSaturationLevel ? 1 : 0;
    double base = 0.0;
    if (query.base != 0.0 && P > query.base + sigma) {
        base = query.base;
    } else {
        base = samples[a] / 1024.0;
        if (P <= base + sigma)
            return 0.0;
        const double L = line.At(a + peak.offset);
        if (L + sigma < P) {
            base = std::max(L, query.floor);
        } else if (samples[a] < 13001 || !(line.At(a - 64) > base + 2.0) || P <= base + 2.0 * sigma) {
            return 0.0;
        }
    }
    const double H = P - base;
    peakBase = static_cast<float>(base);
    if (H <= 0.0)
        return 0.0;
    const double R = 10.0 * std::log10(PowerOfLevel(H) - 1.0) + backscatterLevel;
    if (query.deviationStart >= 0)
        peakSpread = static_cast<float>(DeviationAbout(samples, query.deviationStart, a));
    return R == 0.0 ? R : std::min(R - correction, kBrightestReflectance);
}

// The largest excess of samples t … a−1 above plus the largest below the line fitted over [t, a],
// in dB. The work samples change as the scan smooths them: a hull over them serves one call.
double ft_CL_DETECTOR::DeviationAbout(const SampleView& samples, int t, int a)
{
    const Line line = FitLine(samples, t, a);
    const DeviationHull::Extent extent = &samples == &raw ? RawHullFrom(t).About(line, a - 1)
                                                          : DeviationHull(samples, t).About(line, a - 1);
    return (extent.above + extent.below) / 1024.0;
}

// The starts come back again and again (the last section's for every candidate, each peak's
// section at every evaluation), with stretches reaching further each time. The oldest hulls go
// when those kept hold more samples than four traces, or are more than two tables of starts.
DeviationHull& ft_CL_DETECTOR::RawHullFrom(int t)
{
    auto found = std::find_if(rawHulls.begin(), rawHulls.end(), [t](const auto& hull) { return hull->Start() == t; });
    if (found != rawHulls.end()) {
        std::rotate(found, found + 1, rawHulls.end());
        return *rawHulls.back();
    }
    std::size_t held = 0;
    for (const auto& hull : rawHulls)
        held += hull->Size();
    const std::size_t samplesKept = 4 * static_cast<std::size_t>(kWorkSamples);
    const std::size_t startsKept = 2 * static_cast<std::size_t>(kTableSlots);
    auto kept = rawHulls.begin();
    for (; held > samplesKept || rawHulls.end() - kept >= static_cast<std::ptrdiff_t>(startsKept); ++kept)
        held -= (*kept)->Size();
    rawHulls.erase(rawHulls.begin(), kept);
    return *rawHulls.emplace_back(std::make_unique<DeviationHull>(raw, t));
}

double ft_CL_DETECTOR::LaunchReflectance(int a, int b) const
{
    const double packed = input->internalReflection;
    const double high = std::floor(packed / 1000.0) * 0.1;
    const double low = (Truncate(std::floor(packed)) % 1000) * 0.1;
    int g = 0;
    int k = 0;
    if (input->pulseWidth > 100.0f) {
        g = Truncate(input->pulseWidth * 1e-9 / input->samplingPeriod);
        k = Truncate(9.9999994e-8 / input->samplingPeriod);
    }
    double d = input->injectionLevel;
    if (d == 0.0)
        d = LaunchBase(a, b);
    if (d == 0.0)
        return 0.0;
    if (input->injectionCorrection != 0.0f && input->injectionLevel != 0.0f)
        d += input->injectionCorrection;
    double sum = 0.0;
    bool marked = false;
    for (int x = a; x < b; ++x) {
        double level = raw[x] / 1024.0;
        if (high != 0.0 && low != 0.0) {
            if (high > low && x < g) {
                level = low;
            } else if (high <= low && x < g - k) {
                const double difference = PowerOfLevel(level) - PowerOfLevel(high);
                level = difference > 0.0 ? 5.0 * std::log10(difference) : 0.0;
            }
        }
        if (level > input->peakSaturationLevel)
            marked = true;
        sum += PowerOfLevel(level - d);
    }
    const double energy = std::max(1.0, sum * input->samplingPeriod * 1e9);
    const double R = input->backscatterCoefficient + 10.0 * std::log10(energy);
    return marked ? R : -R;
}

// The backscatter level at a, from a line before it (or after it when the trace is not straight
// there), or 0 when neither line is straight within the deviation limit.
double ft_CL_DETECTOR::LaunchBase(int a, int b) const
{
    const double limit = std::clamp(PowerOfLevel(input->noiseFloor + 5.0 - raw[a] / 1024.0), 0.2, 2.0);
    const int m = a <= 64 ? a / 2 : 64;
    Line line = FitLine(raw, a - m, a);
    double deviation = 0.0;
    for (int x = a; x > a - m; --x)
        deviation = std::max(deviation, std::fabs(raw[x] / 1024.0 - line.At(x)));
    if (deviation > limit) {
        const int after = b - a <= 128 ? (b - a) / 2 : 64;
        line = FitLine(raw, a, a + after);
        deviation = 0.0;
        for (int x = a; x < a + after; ++x)
            deviation = std::max(deviation, std::fabs(raw[x] / 1024.0 - line.At(x)));
    }
    return deviation < limit ? line.At(a) : 0.0;
}

} // namespace legacy_solver
