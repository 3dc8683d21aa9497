// Drop detection: where the trace falls by more than a splice step over one pulse, locates the
// start of the fall, measures the step in several ways against the local noise, and records a
// drop (followed by a section) or leaves the position to the peak detector or the large-drop check.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

int ft_CL_DETECTOR::LowCount(int x) const
{
    const int n = pulseSamples;
    if (x < 2 * n)
        return 0;
    const int m = x + 3 * n >= lastIndex ? lastIndex - n - x : 2 * n;
    int count = 0;
    for (int j = x; j < x + m; ++j)
        count += work[j + n] + stepPlus3 < work[j - 2 * n] ? 1 : 0;
    return count;
}

double ft_CL_DETECTOR::HalfWindowFall(int at) const
{
    const int half = fitLen / 2;
    return half * -FitLine(work, at - half, at).slope * pulseSamples * 512.0 / fitLen;
}

double ft_CL_DETECTOR::NoiseReflectance() const
{
    if (noiseHere > 1.0f)
        return backscatterLevel + 10.0;
    const double e = noiseHere == 0.0f ? 0.0001 : 20.0 * noiseHere;
    return 10.0 * std::log10(std::pow(10.0, e) - 1.0) + backscatterLevel;
}

int ft_CL_DETECTOR::DetectDrop()
{
    const int p = scanPos;
    const int n = pulseSamples;
    const double J = input->injectionLevel;
    if (p < lastGainPos + n || inFibre == 0)
        return 0;
    if (J != 0.0 && raw[p] > J * 1024.0 + 2048.0 && input->acquisitionOffset == 0)
        return 0;
    if (input->noiseFloor > 0.0f && work[p] < input->noiseFloor * 1024.0)
        return 0;
    double F1 = 0.0;
    if (!SteepnessAllowsDrop(p, F1))
        return 0;
    DropContext c;
    c.p = p;
    c.F1 = F1;
    c.entryCandidate = candidatePos;
    c.W = std::max(n, fitLen / 2);
    if (!FindDropCandidate(c))
        return 0;
    return MeasureDrop(c);
}

// Steps 2 and 3: the trace before p must not fall too steeply to measure a step on it.
bool ft_CL_DETECTOR::SteepnessAllowsDrop(int p, double& F1) const
{
    const int n = pulseSamples;
    if (fitLen < p) {
        F1 = -FitLine(work, p - fitLen, p).slope * n * 1024.0;
        if (F1 > 15.0 * slopePerPulse) {
            F1 = HalfWindowFall(p);
            if (F1 > 10.0 * slopePerPulse)
                return false;
        }
    }
    if (noiseFrom == 0)
        return true;
    if (F1 > 5.0 * slopePerPulse && HalfWindowFall(p) > 10.0 * slopePerPulse)
        return false;
    F1 = -FitLine(work, p - 2 * fitLen, p).slope * n * 1024.0 * (2 * fitLen) / fitLen / 2;
    if (F1 > 10.0 * slopePerPulse || F1 < 0.0)
        return false;
    return !(work[p] < 13000 && (p > noiseFrom + 5 * kmSamples || p > noiseFrom + n * 2048.0 / slopePerPulse));
}

// Steps 4 to 9: the position where the fall starts, or false when there is none to measure.
bool ft_CL_DETECTOR::FindDropCandidate(DropContext& c)
{
    const int n = pulseSamples;
    const int p = c.p;
    int kept = 0;
    if (p < candidatePos) {
        if (candidatePos - p > 50)
            return false;
        kept = candidatePos - p;
        c.w = LowCount(candidatePos);
        if (c.w >= n)
            c.w = BestLowCount(p, kept + 1, c.W, kept, c.w, false);
    } else {
        c.w = LowCount(p);
        if (c.w >= 6 * n / 5 && c.W >= 2)
            c.w = BestLowCount(p, 1, c.W, kept, c.w, n >= 100);
    }
    candidatePos = Low16(p + kept);
    int x = candidatePos;
    const bool fallsOverPulse = work[x] - work[x + n] > stepPerPulse;
    if (c.w < 8 * n / 5 && (c.w < n || !fallsOverPulse) && (c.w < 6 * n / 5 || !fallsOverPulse) &&
        c.w <= kmSamples / 2 && p <= dropLimit)
        return false;
    c.W = std::min(c.W, sampleCount - n - x - 3);
    c.steep = x;
    int s = SteepestOffset(x, c.W, c.steep);
    if (!FindFallStart(x, s, c.entryCandidate)) {
        if (!FallMayPrecedeLowCount(x))
            return false;
        s = BlindFallStart(x) - x;
        if (x + s > fitLen)
            c.F1 = -FitLine(work, x + s - fitLen, x + s).slope * n * 1024.0;
    }
    candidatePos = std::max(x + s, 0);
    c.s = s;
    const double J = input->injectionLevel;
    if (J != 0.0 && raw[candidatePos] > J * 1024.0 + 2048.0 && input->acquisitionOffset == 0)
        return false;
    if (afterDrop != 0 && eventCount > 0) {
        const double newest = 1024.0 * events[eventCount - 1].level;
        if (raw[candidatePos] > newest + 1500.0 || (eventCount > 1 && raw[candidatePos] > newest))
            return false;
    }
    if (candidatePos == c.entryCandidate && n <= 100)
        return false;
    if ((noiseFrom == 0 || p < noiseFrom) && p + n / 2 < candidatePos) {
        const double R = Reflectance({.start = p + n / 2, .end = candidatePos, .threshold = 2.0 * noiseHere});
        if (Within(R, -68.0, 0.0) && R > NoiseReflectance()) {
            candidatePos -= 1;
            return false;
        }
    }
    if (n > 100 && s > 0 && s > n / 2 && s > fitLen / 2) {
        dropLimit = candidatePos;
        return false;
    }
    return true;
}

// The offset (from `from` below W) of the highest low count above `best`.
int ft_CL_DETECTOR::BestLowCount(int p, int from, int W, int& kept, int best, bool skipAhead) const
{
    for (int i = from; i < W; ++i) {
        const int count = LowCount(p + i);
        if (count > best) {
            best = count;
            kept = i;
        } else if (skipAhead) {
            i += pulseSamples / 50;
        }
        if (best >= 2 * pulseSamples)
            break;
    }
    return best;
}

int ft_CL_DETECTOR::SteepestOffset(int x, int W, int& steep) const
{
    const int n = pulseSamples;
    int best = 0;
    if (n > 100) {
        double steepest = -1e300;
        for (int h = 0; h < n; h += 10) {
            const double fall = -(n + 3) * FitLine(work, x + h, x + h + n + 3).slope;
            if (fall > steepest) {
                steepest = fall;
                best = h;
            }
        }
        return best;
    }
    int most = -1;
    for (int i = 0; i < W; ++i) {
        const int count = WeightedFallCount(raw, x + i, stepPerSample, 2.0 * stepPerSample, n + 3) +
            FallCount(work, x + i, stepPerSample, n + 3);
        if (count > most) {
            most = count;
            best = i;
        }
    }
    if (best < n)
        steep = x + best;
    return best;
}

// The low count sees no fall within two pulses of the start: a fall it first sees within the pulse
// after may have begun where it was blind, behind the candidates of the scan's previous calls, so
// that the walk back to its start fails, and the fall before the candidate is the drop's own.
// Beyond the engine's published rules: such a fall starts where it is largest over one pulse
// (never back into the newest record, the launch's end for the first event), and the fall before
// it is measured there.
bool ft_CL_DETECTOR::FallMayPrecedeLowCount(int x) const
{
    return x < 3 * pulseSamples;
}

int ft_CL_DETECTOR::BlindFallStart(int x) const
{
    return std::max(LongFallStart(x), NewestPosition() + 1);
}

// Step 7: back to where the fall begins, or on over a rise before it; false when the walk passes
// the candidate of the previous call.
bool ft_CL_DETECTOR::FindFallStart(int x, int& s, int previous) const
{
    const double sps = stepPerSample;
    auto at = [&](int k) { return raw[x + s + k]; };
    if (at(0) + 3.0 * sps >= at(1)) {
        while (x + s > 0 && (at(-1) > at(0) + 2.0 * sps || at(-2) > at(0) + 3.0 * sps || at(-4) > at(0) + 7.0 * sps)) {
            --s;
            if (x + s < previous)
                return false;
        }
        return true;
    }
    while (x + s < lastIndex && at(1) > at(0) + 3.0 * sps)
        ++s;
    return true;
}

// A pulse of more than 100 samples spreads a step over more samples than the walk to the fall's
// start sees (a few codes a sample), and the low count sees no fall within two pulses of the
// start: such a drop is found late, and its step begins where the fall over one pulse is largest,
// looked for up to half a pulse back, never back into the newest record (for the first event, the
// launch's end).
int ft_CL_DETECTOR::LongFallStart(int x) const
{
    const int n = pulseSamples;
    if (n <= 100 || x + n > lastIndex)
        return x;
    const int from = std::max({x - n / 2, NewestPosition() + 1, 0});
    int start = x;
    int largest = work[x] - work[x + n];
    for (int y = x - 1; y >= from; --y) {
        const int fall = work[y] - work[y + n];
        if (fall > largest) {
            largest = fall;
            start = y;
        }
    }
    return start;
}

// Steps 11 to 26: the step measured in several ways; records a drop when one of them stands.
int ft_CL_DETECTOR::MeasureDrop(DropContext& c)
{
    const int n = pulseSamples;
    const int x = candidatePos;
    int M = n;
    c.F = n;
    if (3 * fitLen < n)
        c.F = M = n / 2;
    if (n < fitLen)
        c.F = M = fitLen;
    c.O = n + M;
    if (x + n + c.O > lastIndex)
        c.O = lastIndex - x - n;
    if (c.O < 8)
        return 0;
    if (x < lastSectionPos + M || x < peakTailEnd + M) {
        if (noiseHere > 0.04f)
            return 0;
        c.F = M = 2;
    }
    c.S = Step(work, x - M, x, x + n, x + n + c.O, 1);
    int k = 0;
    const double sps = stepPerSample;
    while (k < n / 2 && k < fitLen / 2 &&
        (raw[x + n + k] >= raw[x + n + k + 1] + 2.0 * sps || raw[x + n + k] >= raw[x + n + k + 2] + 4.0 * sps))
        ++k;
    c.d = (work[x] - slopePerPulse - work[x + n + k]) / 1024.0;
    if ((c.F1 - slopePerPulse) / 1024.0 > c.d)
        return 0;
    if (DropIsNoStep(x, k, c.d))
        c.d = 0.0;
    if (noiseHere < 0.01f && RunLargeDropCheck())
        return 1;
    if (candidatePos < lastReflectivePos + n)
        return 0;
    if (const int recorded = FirstMeasures(c); recorded >= 0)
        return recorded;
    return FurtherMeasures(c);
}

// The fall measured over the pulse is no step: the trace fell as much before, reaches the floor,
// or dips below the drop's start before it.
bool ft_CL_DETECTOR::DropIsNoStep(int x, int k, double d) const
{
    const int n = pulseSamples;
    if (work[x] - work[x + n] < work[x - n] - work[x] + 30 || work[x + n + k] < floorLevel)
        return true;
    const int lowest = work[x] - Truncate(d * 1024.0);
    for (int j = x - n; j < x; ++j) {
        if (raw[j] < lowest)
            return true;
    }
    return false;
}

bool ft_CL_DETECTOR::RunLargeDropCheck()
{
    detectorFlag = 1;
    const int recorded = LargeDropCheck();
    detectorFlag = 0;
    return recorded != 0;
}

// Steps 16 to 19: the step on work and the fall over the pulse. 1 when a drop was recorded, -1 to
// go on with the further measures.
int ft_CL_DETECTOR::FirstMeasures(DropContext& c)
{
    const int n = pulseSamples;
    const int x = candidatePos;
    const double nh = noiseHere;
    const double S = c.S;
    const double d = c.d;
    if (S > spliceStep && (S > 20.0 * nh || (S > 0.05 && x < 250) || S > 0.25) && (S > 0.025 || nh < 0.0006)) {
        c.r = MatchedStep(x, S, n, true, &c.v);
        if (c.F == 2 && 50.0 * nh > S && S < 4.0 * c.v) {
            c.r = 0.0;
        } else if (c.r != 0.0) {
            if (x < 250)
                c.v = 0.04;
            if ((Within(c.r, 0.8, 1.2) && nh < 0.0006) || (c.w == 2 * n && nh < 0.0002))
                c.v = kLargeStep;
            RecordDrop(c.v, S);
            return 1;
        }
    }
    if (d > 0.1 && d > 30.0 * nh && x < 250 && x < kmSamples && raw[x + n / 2] + 30 < raw[x]) {
        if (200.0 * slopePerPulse > HalfWindowFall(x)) {
            RecordDrop(std::min(50.0 * nh, 0.1), d);
            return 1;
        }
        if (c.r != 0.0) {
            RecordDrop(c.v, d);
            return 1;
        }
    }
    const bool significant = (d > 0.05 && d > 50.0 * nh) || (d > 0.07 && d > 40.0 * nh) ||
        (d > 0.1 && d > 30.0 * nh) || d > 0.25 || (d > 0.145 && x <= 249);
    if (!significant) {
        if (c.r != 0.0) {
            RecordDrop(c.v, d);
            return 1;
        }
        return -1;
    }
    if (!(levelRatios(floorLevel - work[x]) >= d))
        c.r = MatchedStep(x, d, n, true, &c.v);
    const double newestLevel = eventCount > 0 ? events[eventCount - 1].level : 0.0;
    if (d > 0.145 && c.w == 2 * n && work[x] < 1024.0 * newestLevel && (x <= 179 || d > 45.0 * nh)) {
        if (10.0 * slopePerPulse > HalfWindowFall(x)) {
            c.r = 1.0;
            c.v = std::min(50.0 * nh, 0.1);
        }
    } else if (c.r < 0.68 || c.r > 1.3) {
        c.r = 0.0;
    }
    if (c.F == 2 && 50.0 * nh > S && nh > 0.01) {
        c.r = 0.0;
    } else if (c.r != 0.0) {
        RecordDrop(c.v, d);
        return 1;
    }
    c.r = 0.0;
    return DropNearStart(c) ? 1 : -1;
}

// Step 19: a large fall near the start, unless it follows a saturated peak.
bool ft_CL_DETECTOR::DropNearStart(DropContext& c)
{
    const int x = candidatePos;
    const double d = c.d;
    const int back = kmSamples / 100;
    if (!(x > back && d > 0.25 && d > 50.0 * noiseHere && input->pulseWidth < 275.0f && noiseHere < 0.01f &&
            d > 10.0 * (raw[x - back] - raw[x]) / 1024.0))
        return false;
    const ft_EVENT_SLOT& newest = events[std::max(eventCount - 1, 0)];
    if (newest.type == kPeak &&
        WindowMaximum(raw, newest.position, x - newest.position).value / 1024.0 > input->peakSaturationLevel)
        return false;
    RecordDrop(c.v, d);
    return true;
}

// Steps 20 to 26: the step on raw samples, the reflectance test, the steep point, the long stretch.
int ft_CL_DETECTOR::FurtherMeasures(DropContext& c)
{
    const int n = pulseSamples;
    const int x = candidatePos;
    const double nh = noiseHere;
    const double d = c.d;
    const double S = c.S;
    c.r = 0.0;
    const int t = d <= 0.03 || nh >= 0.0002 || c.F == 2 ? 1 : 2;
    c.a = Step(raw, x - c.F, x, x + n, x + c.O, t);
    if (t == 2)
        c.a = (d + c.a) / 2.0;
    if (c.a > spliceStep && (c.a > 20.0 * nh || (eventCount < 5 && c.a > 2.0 * nh && S > 0.04))) {
        c.r = MatchedStep(x, c.a, n, true, &c.v);
        const bool noisy = c.F == 2 && 50.0 * nh > S && 4.0 * c.v > S;
        if (!noisy && c.r != 0.0) {
            if (t == 2 && Within(c.r, 0.8, 1.2))
                c.v = kLargeStep;
            RecordDrop(c.v, c.a);
            return 1;
        }
    }
    if (d > 0.07 && d > 40.0 * nh && x + n + fitLen < sampleCount &&
        Reflectance({.start = x, .end = x + n + fitLen, .threshold = nh, .onWork = true}) < 0.0) {
        const int e = x + 3 * n + 3 * fitLen;
        if (e < sampleCount && work[x] > (2 * n + 3 * fitLen) * slopePerPulse / n + raw[e] + 1024.0 * d) {
            RecordDrop(kLargeStep, d);
            return 1;
        }
    }
    c.g = Step(work, x - c.F, c.steep, c.steep + n, x + n + c.O, 1);
    if (c.g > spliceStep && (c.g > 20.0 * nh || c.g > 0.25) && (c.g > 0.025 || nh < 0.0006) &&
        Within(MatchedStep(c.steep, c.g, n, true), 0.8, 1.2)) {
        candidatePos = c.steep;
        RecordDrop(c.v, c.g);
        return 1;
    }
    if (S > 0.07 && c.w == 2 * n &&
        ((x < 250 && d > nh && S > nh) || (d > 12.0 * nh && nh < 0.01 && S > 17.0 * nh) ||
            (d > 25.0 * nh && S > 35.0 * nh))) {
        RecordDrop(0.07, S);
        return 1;
    }
    if (const int recorded = LongStretchTest(c); recorded >= 0)
        return recorded;
    const double q = c.q;
    const bool consistent = S > 0.01 && c.a > 0.01 && d > 0.01 && q > 0.01 && c.g > 0.01 &&
        Within(S / c.a, 0.6, 1.66) && Within(d / c.a, 0.6, 1.66) && Within(q / c.a, 0.6, 1.66) &&
        Within(c.g / c.a, 0.6, 1.66);
    if (consistent) {
        RecordDrop(0.01, q);
        return 1;
    }
    if (nh < 0.0005 && c.F >= 31 && !HasPeakRecord() && x > 2 * kmSamples &&
        Step(raw, x - c.F, x, x + n, x + c.O, 3) == 99.0)
        RecordDrop(kLargeStep, 0.5);
    return 0;
}

bool ft_CL_DETECTOR::HasPeakRecord() const
{
    for (int k = 0; k < eventCount; ++k) {
        if (events[k].type == kPeak)
            return true;
    }
    return false;
}

// Step 24: the step over 500 samples on either side. 1 when recorded, 0 to give up, -1 to go on.
int ft_CL_DETECTOR::LongStretchTest(DropContext& c)
{
    const int n = pulseSamples;
    const int x = candidatePos;
    const double nh = noiseHere;
    const double d = c.d;
    if (!(x > 500 && (c.F != 2 || (d > 30.0 * nh && d > 0.02)) && x + n + 500 < sampleCount))
        return -1;
    double q = Step(raw, x - 500, x, x + n, x + n + 500, 1);
    c.q = q;
    bool stands = q > spliceStep && !(q <= 20.0 * nh && q <= 0.3) && !(nh >= 0.0006 && q <= 0.04) &&
        !(d != 0.0 && q >= 30.0 * d);
    if (stands) {
        c.r = MatchedStep(x, q, n, true, &c.v);
        stands = c.r != 0.0;
    }
    if (!stands && !(q > 3.0 && q < 30.0 * d))
        return -1;
    if (nh < 0.0008) {
        q = Step(raw, x - 200, x, x + n, x + n + 200, 1);
        c.q = q;
        if (q < spliceStep)
            return 0;
    }
    candidatePos = MiddleOfFall(x, c.W);
    const int sinceReflective = candidatePos - lastReflectivePos;
    if (nh > 0.002 && sinceReflective >= 0 && sinceReflective < 1.5 * n && sinceReflective < kmSamples / 2)
        return 0;
    if (RunLargeDropCheck())
        return 1;
    const bool matched = Within(c.r, 1.0, 1.1) || Within(c.r, 0.9, 1.0);
    const double v = matched && q > 0.05 &&
            (q > 40.0 * nh || (c.g > spliceStep && spliceStep < c.a && spliceStep < d))
        ? kLargeStep
        : c.v;
    RecordDrop(v, q);
    lastBigDropPos = candidatePos;
    return 1;
}

// The start of a long fall: back from x + W to the middle of the fall where it is no longer
// steep, then back over any steep samples before it.
int ft_CL_DETECTOR::MiddleOfFall(int x, int W) const
{
    const double sps = stepPerSample;
    const double middle = (work[x] + work[x + W]) / 2.0;
    int at = x + W;
    while (at > x && !(work[at] >= middle && work[at - 1] <= work[at] + 3.0 * sps))
        --at;
    while (at > 0 && raw[at - 1] > raw[at] + 3.0 * sps)
        --at;
    return at;
}

// A light pulse shorter than the detection's least length spreads a step over fewer samples than
// the detection looks over, and the step is found up to that difference early or late. The step
// begins where the trace over a few light pulses before a place lies farthest above (a drop, sign
// 1) or below (a gain, sign -1) the trace over as many samples after the light pulse's spread:
// windows of the detection's length would take in a neighbour a pulse away. Beyond the engine's
// published rules, which place the step where its detection saw it.
int ft_CL_DETECTOR::LightStepStart(int x, int sign) const
{
    constexpr int kWindowPulses = 8;
    const int n = pulseSamples;
    const int L = lightPulseSamples;
    if (L >= n)
        return x;
    const int m = std::min(n, kWindowPulses * L);
    const int newest = NewestPosition();
    const int from = std::max({x - L - 2, newest + 1, 1});
    const int to = std::min(x + n + 2, lastIndex - L - m);
    int best = x;
    double largest = -1e300;
    for (int y = from; y <= to; ++y) {
        const int before = std::max(y - m, newest);
        const double step = raw.Mean(before, y - before) - raw.Mean(y + L, m);
        if (sign * step > largest) {
            largest = sign * step;
            best = y;
        }
    }
    return best;
}

void ft_CL_DETECTOR::RecordDrop(double v, double b)
{
    const int n = pulseSamples;
    v = std::max(v, static_cast<double>(spliceStep));
    const int before = scanPos;
    scanPos = candidatePos;
    const int sinceReflective = candidatePos - lastReflectivePos;
    if (sinceReflective >= 0 && sinceReflective < 1.5 * n && 50.0 * noiseHere > b) {
        scanPos = std::max(before, candidatePos);
        return;
    }
    const int sinceBigDrop = candidatePos - lastBigDropPos;
    const int near = noiseHere > 0.003f ? fitLen : fitLen / 2;
    if (sinceBigDrop >= 0 && sinceBigDrop < near && eventCount > 2 && events[eventCount - 2].position == lastBigDropPos)
        DeleteRecord(eventCount - 2, true);
    if (v < 1.25 && fibreEndGuess != 0 && fibreEndGuess < scanPos)
        v = 1.25;
    const int at = lightPulseSamples < n ? LightStepStart(scanPos, 1) : LongFallStart(scanPos);
    AddRecord(kDrop, at, static_cast<float>(v));
    scanPos = std::max(scanPos, at) + (kmSamples / 3 >= n ? 5 * n / 4 : n);
    const double sps = stepPerSample;
    while (scanPos < sampleCount - 5 &&
        (raw[scanPos] - raw[scanPos + 1] > 3.0 * sps || raw[scanPos] - raw[scanPos + 5] > 7.0 * sps))
        ++scanPos;
    if (afterDrop == 0)
        AddRecord(kSection, scanPos, noiseHere);
}

} // namespace legacy_solver
