// Peak detection: where the trace rises ahead of the scan, decides whether a reflective peak
// starts there, finds its start, measures and classifies it and records it (or a gain when the
// rise is a level step without reflection).

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace legacy_solver {

namespace {


// a / b for the noise ratios of the checks, where a zero noise makes any height large.
double RatioTo(double a, double b)
{
    if (b != 0.0)
        return a / b;
    // A zero noise with no height gives 0, so the lower limits in SmallPeakPasses refuse it; any
    // positive height gives infinity and passes them.
    return a > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

// Not a pure test: the first position past fibreEndGuess also sets noiseFrom, which then bounds
// later calls. Zero means unset for both limits, and a position equal to a limit still counts as
// usable.
bool ft_CL_DETECTOR::UsablePosition(int x)
{
    if (fibreEndGuess != 0 && fibreEndGuess < x) {
        if (noiseFrom == 0)
            noiseFrom = fibreEndGuess;
        return false;
    }
    return !(noiseFrom != 0 && noiseFrom < x);
}

// Grades from 0 to 3 how long the trace stays above its earlier level, by counting samples over
// one and a half windows. MeasurePeak adds the grade to its score.
int ft_CL_DETECTOR::PeakClass(int x) const
{
    const int K = scanPulseSamples;
    // Short pulses get a wider window: K = 4 gives 10 samples, K = 15 gives 30, K = 30 gives 40,
    // and from 40 on the window is K itself.
    const int n = K < 40 ? std::clamp(2 * K, 10, 40) : K;
    if (x + n >= lastIndex)
        return 0;
    const int b = n < x ? WindowMaximum(work, x - n, n).value : work[x];
    // The highest level before x is lowered by the fall expected over n samples, but the threshold
    // never goes below raw[x], so a sample must also stand above the start.
    const int threshold = std::max(b - Truncate(std::floor(n * slopePerPulse / pulseSamples)), raw[x]);
    int count = 0;
    int run = 0;
    int longestRun = 0;
    for (int k = x; k < x + 3 * n / 2 && k < lastIndex; ++k) {
        count += raw[k] > threshold ? 1 : 0;
        run = raw[k] > work[k] ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    if (count > n || count > 1.5 * K || (count > kmSamples / 3 && noiseHere < 0.009f) || longestRun >= K)
        return 3;
    if (count >= K)
        return 2;
    return count >= 2 * K / 3 ? 1 : 0;
}

// Answers 1 when a peak or gain was recorded. scanPos is moved to the found start for the
// measuring and put back to p when nothing comes of it, so a refusal doesn't move the scan back.
int ft_CL_DETECTOR::DetectPeak()
{
    const int p = scanPos;
    const int K = scanPulseSamples;
    int N = std::min(kmSamples / 2, K);
    if (input->switchSample != 0 && input->switchSample < p)
        N = K;
    const Extreme highest = WindowMaximum(raw, p, K);
    if (highest.value < floorLevel)
        return 0;
    // The top may lie past the K samples searched, so the offset follows the climb to its end. O
    // stays the maximum of the window.
    int o = highest.offset;
    while (p + o < lastIndex && raw[p + o + 1] > raw[p + o])
        ++o;
    const int O = highest.value;
    const double R1 = Reflectance({.start = p, .end = p + 3 * K / 4, .threshold = noiseHere,
        .floor = input->noiseFloor});
    // Once the noise has begun, a peak must reach about 1.46 dB (1500 / 1024) above the filtered
    // level where it began.
    if (noiseFrom != 0 && noiseFrom <= p && work[noiseFrom] + 1500 > 1024.0 * peakLevel)
        return 0;
    // A reflectance between -70 and 0 is enough to go on; the shape of the rise is tested only
    // without one.
    if (!(R1 > -70.0 && R1 < 0.0) && RiseIsNoPeak(p, O)) {
        previousCandidate = scanPos;
        return 0;
    }
    const int start = PeakStart(p, o, O);
    scanPos = start;
    // The same start was already refused from an earlier scan position, so it isn't measured
    // again.
    if (start == previousCandidate) {
        scanPos = p;
        previousCandidate = p;
        return 0;
    }
    PeakCandidate candidate{p, o, O, start};
    const int recorded = MeasurePeak(candidate, N);
    if (recorded == 0) {
        // scanPos still holds the refused start here; it must be remembered before the scan goes
        // back to p.
        previousCandidate = scanPos;
        scanPos = p;
        return 0;
    }
    FinishPeak(candidate);
    if (scanPos < p)
        scanPos = p;
    return 1;
}

// Step 4 of the detection: a rise that neither reflects nor climbs like a peak.
bool ft_CL_DETECTOR::RiseIsNoPeak(int p, int O) const
{
    const int K = scanPulseSamples;
    // BelowCount includes its limit, so raw[p] - 1 counts the samples strictly below raw[p]. With
    // K = 30, fewer than 20 samples at or above raw[p] make fewAbove true.
    const int atOrAbove = K - BelowCount(raw, p + 1, raw[p] - 1, K);
    const bool fewAbove = atOrAbove < 2 * K / 3;
    bool allRise = true;
    for (int k = p; k < p + K / 2; ++k)
        allRise = allRise && work[k + 1] > work[k];
    // All four groups must hold to refuse the rise, so one clear sign of a peak saves it. The
    // second asks for 100 units plus 50 dB times the noise: at 0.01 that is 612 units.
    return (work[p] + 1024 >= O || sampleCount > 3999 || fewAbove) &&
        (work[p] + 100 + 51200.0 * noiseHere >= O || fewAbove) && (K < 41 || !allRise) &&
        (work[p + K / 2] - work[p] < 1025 || work[p] >= work[p + K / 2]);
}

// Walks back from the top to about half height, then on over the rising samples to the foot, and
// falls back to the scan position when a quiet trace leaves the start too high.
int ft_CL_DETECTOR::PeakStart(int p, int o, int O)
{
    const int K = scanPulseSamples;
    const double sps = stepPerSample;
    const int z = raw[p];
    // Half way between the scan level and the top: 5000 and 9000 give 7000.
    const int h = raw[p + o] / 2 + z / 2;
    int s = p + o;
    if (s > 3 * K) {
        while (s > 0 && WalkGoesOn(s, p, h))
            --s;
    } else {
        while (s > scanStart && s > 0 && (raw[s] > h || raw[s] > raw[s - 1] + 3.0 * sps))
            --s;
    }
    // A reflection rises within its pulse: a slow rise further back, such as the foot some
    // receivers show before a pulse, is the trace before it. This bound goes beyond the engine's
    // published rules, whose walk over every rising sample takes the start to that foot, and the
    // peak's window then misses its top.
    const int earliest = p + o - K;
    int flat = 0;
    while (flat < s && s - flat > earliest && (raw[s - flat - 1] < raw[s - flat] || (raw[s - flat - 1] == raw[s - flat] && raw[s - flat] > O - 100)))
        ++flat;
    // In noise the last rising samples may not belong to the peak, so only half of them are taken:
    // 6 samples move the start back by 3.
    int start = s - (noiseHere >= 0.002f ? flat / 2 : flat);
    if (noiseHere < 0.002f && raw[start] - z > 100 && raw[start] - z > 51200.0 * noiseHere &&
        !HasEqualRun(p, start)) {
        // Starts again from p and moves forward while the next sample is no higher than raw[p],
        // which leaves the start on the last sample before the rise.
        start = p;
        if (raw[p] < h) {
            while (start < lastIndex && raw[start + 1] <= z)
                ++start;
        }
    }
    return start;
}

// One step of the walk back to a peak's start far from the launch.
bool ft_CL_DETECTOR::WalkGoesOn(int s, int p, int h) const
{
    const double sps = stepPerSample;
    const bool steep = !(raw[s] <= raw[s - 1] + 3.0 * sps && raw[s] <= raw[s - 3] + 10.0 * sps &&
        raw[s] <= raw[s - 5] + 20.0 * sps);
    // At or below half height the walk ends unless the trace is still steep, or lies on a level
    // pair far past the last peak and more than 1500 units above the last section.
    if (raw[s] <= h && !steep &&
        (s <= lastPeakPos + 3 * kmSamples || raw[s - 1] != raw[s] || !(raw[s] > raw[lastSectionPos] + 1500)))
        return false;
    if (raw[s] > raw[p] + 2048)
        return true;
    const int K = scanPulseSamples;
    const int half = kmSamples / 2;
    // The sample must stay above the filtered trace one pulse and half a pulse back, each less the
    // fall expected over that distance.
    if (K < half)
        return raw[s] > work[s - K] - slopePerPulse && raw[s] > work[s - K / 2] - slopePerPulse / 2.0;
    if (K > half)
        return raw[s] > work[s - K / 2] - slopePerPulse / 2.0;
    return false;
}

// Looks for ten equal samples in a row between the two positions, which may come in either order.
bool ft_CL_DETECTOR::HasEqualRun(int from, int to) const
{
    int run = 1;
    for (int k = std::min(from, to) + 1; k <= std::max(from, to); ++k) {
        run = raw[k] == raw[k - 1] ? run + 1 : 1;
        if (run >= 10)
            return true;
    }
    return false;
}

bool ft_CL_DETECTOR::DipsBelowStart(int start, int length) const
{
    for (int j = start + 1; j <= start + length; ++j) {
        if (raw[j] >= raw[start])
            continue;
        // Only the first sample below the start decides: a rise of at least one unit after it,
        // within the window, makes a dip. A fall that goes on without rising is none.
        return RiseCount(raw, j, 1.0, start + length - j) > 0;
    }
    return false;
}

bool ft_CL_DETECTOR::TooCloseToGain(int start, int O) const
{
    const int K = scanPulseSamples;
    // With K = 30, less than 30 samples after a gain is too close, and up to 47 samples is too
    // close unless the top clears the gain's level by gainDepth + 15.
    const int sinceGain = start - lastGainPos;
    if (sinceGain < K || (sinceGain < 8 * (K / 5) && O < work[lastGainPos] + gainDepth + 15))
        return true;
    return O < work[start] + 100 && DipsBelowStart(start, K);
}

// Steps 6 to 12: measures the candidate and records a peak or a gain; 0 when nothing is recorded.
int ft_CL_DETECTOR::MeasurePeak(PeakCandidate& c, int N)
{
    const int K = scanPulseSamples;
    const int start = c.start;
    bool flag = TooCloseToGain(start, c.O);
    // Cleared first, since the score below reads it and must not see the value of an earlier
    // candidate.
    peakSpread = 0.0f;
    double R = Reflectance({.start = start, .end = start + N, .threshold = noiseHere, .floor = input->noiseFloor,
        .deviationStart = lastSectionPos < start - K ? lastSectionPos : -1});
    const double d = peakLevel - peakBase;
    // R = 0 stands for no reflectance found. A rise of more than 1 dB that stays up long enough
    // for class 3 is given the backscatter level, so that it isn't refused below.
    if (d > 1.0 && R == 0.0 && PeakClass(start) > 2)
        R = backscatterLevel;
    const bool X = input->moduleModel < 55 ? 200.0 * noiseHere > d
                                           : levelRatios(floorLevel - work[start]) + 100.0 * noiseHere > d;
    const double J = input->injectionLevel;
    if (R < 0.0 && J > 10.0 && raw[start] / 1024.0 > J)
        R = Reflectance({.start = start, .end = start + N, .threshold = noiseHere, .base = J});
    // A long pulse may spread a weak reflection, so it is measured once more against half the
    // noise.
    if (R == 0.0 && start + K < sampleCount && K > 40 && SpreadsLikeBackscatter(start))
        R = Reflectance({.start = start, .end = start + N, .threshold = noiseHere / 2.0, .floor = input->noiseFloor});
    if (R >= 0.0 || floorLevel / 1024.0 >= peakLevel || start <= lastPeakPos || flag)
        return 0;
    const Extreme after = WindowMaximum(raw, start + 1, K);
    // A late top with hardly any rise in the first five samples is a slow climb. It is let through
    // only when it starts no later than the scan position and rises more than 1 dB.
    if (after.offset + 1 > N && raw[start + 5] < raw[start] + 1024) {
        if (start > c.p || after.value - raw[start] <= 1024)
            return 0;
    }
    flag = RiseIsTooSmall(start, after.value - raw[start]);
    bool u = false;
    double a = 1.0;
    if (R < backscatterLevel) {
        const double s = Step(raw, start - fitLen, start, start + K, std::min(start + K + fitLen, lastIndex), 1, &u);
        const double t = LevelDifference(start, start + c.o, true);
        // A small negative step that the matched measurement confirms is a gain. It is recorded
        // instead of the peak, unless it starts more than a pulse behind the scan.
        if (input->injectionLevel * 1024.0 - work[start] < 25000.0 && UsablePosition(start) && noiseHere < 0.004f &&
            s > -0.45 && s < -2.0 * spliceStep && t > s - 0.02 - 50.0 * noiseHere &&
            MatchedStep(start, s, pulseSamples, true) != 0.0)
            return start < c.p - K ? 0 : RecordGainInsteadOfPeak(c);
        if (start - lastGainPos < kmSamples / 100 + K && R < -65.0)
            flag = true;
        a = s != 0.0 && s >= -0.5 ? 1.0 : 0.0;
    }
    // Two points are needed to pass. A valid step (1) that clears the noise (1) gives 2 and
    // passes; the same step within the noise stays at 1 and needs a point from the tests below.
    int S = Truncate(a) - (2.0 * peakSpread > d ? 1 : 0) + (X ? 0 : 1) + (u ? 1 : 0);
    if (noiseHere < 0.001f && kmSamples <= 999)
        ++S;
    const int gap = start - lastReflectivePos;
    if (S < 3 && noiseHere < 0.04f &&
        (gap > 4 * pulseSamples || ((gap > kmSamples || gap > 3 * pulseSamples) &&
                                       start - lastSectionPos > pulseSamples && gap > 2 * pulseSamples)))
        S += PeakClass(start);
    // More than 3 dB above both the base and the filtered start settles the score, whatever the
    // points were; flag can still refuse the peak.
    if (d > 3.0 && peakLevel - work[start] / 1024.0 > 3.0)
        S = 100;
    else if (S < 3 && d > 1.3 && noiseHere < 0.04f)
        S = 2;
    if (S <= 1 || flag || (start < K + kmSamples / 20 && d < 0.2))
        return 0;
    // FinishPeak reads these two after the recording to judge saturation and the size of the tail.
    c.R = R;
    c.height = peakLevel;
    if (RecordPeak(start, R, 1, S) != 0)
        return 1;
    const int top = raw[c.p + c.o];
    if (top > floorLevel + 5120 && top > raw[start] + 5120 && RecordPeak(start, R, 1, 100) != 0) {
        c.height = top / 1024.0;
        return 1;
    }
    return 0;
}

// Whether the K samples from the start stay above its level less the expected fibre fall.
bool ft_CL_DETECTOR::SpreadsLikeBackscatter(int start) const
{
    const int K = scanPulseSamples;
    const double fall = AverageSectionAttenuation();
    int count = 0;
    for (int k = 0; k < K; ++k)
        count += raw[start + k] > work[start] - fall * k ? 1 : 0;
    // With K = 60, more than 45 samples must stay above the falling line; in low noise a third of
    // kmSamples is enough.
    return count > 3 * K / 4 || (count > kmSamples / 3 && noiseHere < 0.009f);
}

// The rise tests of step 10 that refuse a small bump, by model and after a strong reflection.
bool ft_CL_DETECTOR::RiseIsTooSmall(int start, int rise) const
{
    const int K = scanPulseSamples;
    bool flag = false;
    if (IsModel(28, 30) && rise <= 250 && input->pulseWidth <= 1000.0f) {
        // Near the trace's end, or without a measured reference, this is false, and the small rise
        // is then refused.
        const bool clearlyFalling = start + 2 * K < sampleCount && referenceMeasured &&
            raw[start] > raw[start + 2 * K] + 200.0 * noiseHere && raw[start] > raw[start + K] + 100.0 * noiseHere;
        flag = (rise < 150 && rise < 102400.0 * noiseHere) || !clearlyFalling;
    }
    if (strongReflectionSeen && ((raw[start] < 10240 && rise <= 500) || (raw[start] < 8000 && rise <= 1200)))
        flag = true;
    return flag;
}

int ft_CL_DETECTOR::RecordGainInsteadOfPeak(PeakCandidate& c)
{
    const int start = c.start;
    AddRecord(kGain, start, -2.0f * spliceStep);
    lastGainPos = start;
    // The section below is recorded at this new position, so the move comes first. The scan never
    // lands before p.
    scanPos = std::max(start + kmSamples / 200 + scanPulseSamples, c.p);
    if (afterDrop == 0)
        AddRecord(kSection, scanPos, noiseHere);
    // Tells FinishPeak that there is no peak tail to follow.
    c.gain = true;
    return 1;
}

// Step 13 after a recording: opens a recovery after a high or saturated peak and follows its tail.
void ft_CL_DETECTOR::FinishPeak(const PeakCandidate& c)
{
    if (c.gain)
        return;
    double W = c.height;
    const int b = raw[c.start] / 1024;
    bool steep = false;
    // b is in whole dB, so 9900 units count as 9; a height of 13.5 is then 4.5 above it and opens
    // a recovery.
    if (W - b > 4.0 || W > input->peakSaturationLevel) {
        afterDrop = c.start;
        inFibre = 0;
        recoveryFrom = 0;
        // A saturated top hides the true height, so it is estimated from the reflectance: R = -30
        // raises W by 8 dB.
        if (W > input->peakSaturationLevel)
            W = W - 7.0 - c.R / 2.0;
        steep = W - b > 10.0;
    }
    previousCandidate = c.start;
    FollowPeakTail(steep, Truncate(W * 1024.0 - raw[c.start]));
    // FollowPeakTail moves scanPos, so the end can be read only after it.
    peakTailEnd = scanPos;
}

// Applies the last checks, shared with the second reflections found in a tail, and writes the
// record. On success scanPos stands on the recorded position, where the tail starts.
int ft_CL_DETECTOR::RecordPeak(int x, double R, int flag, int code)
{
    if (!(work[x] > 10239 || R >= input->reflectanceReference + 5.0 || input->moduleModel < 55))
        return 0;
    // Called for its effect: it may set noiseFrom, which the check on noise below needs.
    UsablePosition(x);
    const double H = peakLevel - work[x] / 1024.0;
    const double T = 90.0 * noiseHere;
    // The distance is that over which the fibre falls 2 dB: with 20 units per pulse and 10 samples
    // per pulse it is 1024 samples. So near the guessed end a peak needs at least 1 dB.
    if (fibreEndGuess != 0 && x > fibreEndGuess - 2048.0 / slopePerPulse * pulseSamples &&
        (H < 1.0 || peakLevel - peakBase < 1.0))
        return 0;
    if (noiseFrom != 0 && noiseFrom < x && (H < 3.0 || peakLevel - peakBase < 3.0))
        return 0;
    const double H2 = peakLevel - raw[x] / 1024.0;
    if (((H < T && H < 2.0 && x > lastPeakPos + 100) || (H2 < T && H2 < 2.0 && x < lastPeakPos)) &&
        !SmallPeakPasses(x, R, H, T))
        return 0;
    // With a reference of -50, a peak above 2 dB must exceed -60 and a smaller one -70.
    const double lower = input->reflectanceReference - (H > 2.0 ? 10.0 : 20.0);
    const int peak = raw[x] > raw[x - 1] + 5.0 * stepPerSample ? x - 1 : x;
    if (!(floorLevel < 1024.0 * peakLevel && peak > lastReflectivePos + pulseSamples / 2 && R > -72.0 && R < 0.0 &&
            R > lower))
        return 0;
    // The drop lies ahead of the peak, so it is recorded first. It reads one pulse back, hence the
    // bound on peak.
    if (flag == 1 && peak > pulseSamples)
        RecordDropBeforePeak(peak, R);
    scanPos = peak;
    AddRecord(kPeak, peak, noiseHere, true, code);
    if (R > -30.0)
        strongReflectionSeen = true;
    return 1;
}

// The checks a peak little above the noise must pass.
bool ft_CL_DETECTOR::SmallPeakPasses(int x, double R, double H, double T) const
{
    const int n = pulseSamples;
    const int w = std::max(n, kmSamples / 67);
    // A trace that falls again soon after the start has the shape of a peak and needs no further
    // test.
    if (x + w < sampleCount) {
        const double fall = (raw[x] - raw[x + w]) / 1024.0;
        if (fall > 150.0 * noiseHere || (!referenceMeasured && fall > 0.25))
            return true;
    }
    if (input->reflectanceReference <= -58.0f && sampleCount > 3999)
        return false;
    int z = 0;
    for (int k = x; k < x + n; ++k)
        z += raw[k] > raw[x] ? 1 : 0;
    if ((n >= 50 && z > 0.6 * n && noiseHere < 0.0025f) || (z > n / 4 && noiseHere < 0.0006f))
        return true;
    // From here the gates narrow by z, the samples above the start. With n = 40, 32 or more pass
    // once this gate is behind them, and 28 to 31 go on to the reflectance and noise tests.
    if (z < 0.9 * n && (n < 21 || RatioTo(H, T) < 0.3))
        return false;
    if (z < 0.7 * n && z < kmSamples / 6)
        return false;
    if (z >= 0.8 * n)
        return true;
    if (R < input->reflectanceReference - 9.0 || RatioTo(H, T) < 0.4)
        return false;
    if (noiseHere <= 0.0045f || detectorFlag != 0)
        return true;
    int peaks = 0;
    for (int k = 2; k < eventCount; ++k)
        peaks += events[k].type == kPeak ? 1 : 0;
    // In a noisy trace a doubtful peak is accepted only where peaks are common: with 12 events, 3
    // must be peaks.
    return peaks >= eventCount / 4;
}

// A drop across the foot of a reflection recorded with flag 1.
void ft_CL_DETECTOR::RecordDropBeforePeak(int peak, double R)
{
    const int n = pulseSamples;
    const double sps = stepPerSample;
    // The level one pulse ahead, less the expected fall, against the foot of the peak: what
    // remains is loss in dB.
    const double e = (work[peak - n] - slopePerPulse - raw[peak]) / 1024.0;
    if (!((e > 150.0 * noiseHere && e > 0.2) || (R > backscatterLevel && e > 70.0 * noiseHere && e > 0.07)))
        return;
    int s = peak - n / 2;
    // Goes back while the trace is falling, or while it is still less than half the drop above the
    // foot: for e = 0.4 that is about 205 units.
    while (s > 0 && (raw[s - 1] > raw[s] + 2.0 * sps || raw[s - 2] > raw[s] + 3.0 * sps ||
                        raw[s - 4] > raw[s] + 7.0 * sps || raw[s] < raw[peak] + 512.0 * e))
        --s;
    const int m = (peak - s) / n;
    // Measures the drop again from the start found, now allowing for the whole pulses between it
    // and the peak.
    const double c = (work[s] - m * slopePerPulse - raw[peak]) / 1024.0;
    const double J = input->injectionLevel;
    const bool falls = FallCount(raw, s, 4.0 * sps, peak - s) > 0.6 * (peak - s);
    const bool clear = s > lastReflectivePos + n && s > lastPeakPos + 1.5 * n && s > lastReflectivePos + kmSamples / 65;
    const bool large = (c > 70.0 * noiseHere && c > 0.07 && Truncate(J * 1024.0 - work[s]) < 10000) ||
        (c > 150.0 * noiseHere && c > 0.07);
    if (falls && clear && large && (work[s] < J * 1024.0 + 2048.0 || input->acquisitionOffset != 0)) {
        AddRecord(kDrop, s, kLargeStep);
        AddRecord(kSection, peak - 1, noiseHere);
    }
}

} // namespace legacy_solver
