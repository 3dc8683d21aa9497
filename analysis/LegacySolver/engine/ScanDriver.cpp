// The scan driver: surveys the trace before the first window, smooths each window with a running
// median as wide as the local roughness asks, finds the start of the fibre and the launch peaks,
// and walks the window calling the peak, drop and gain detectors.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace legacy_solver {

namespace {

// Works through a trace one window per call of ScanWindow, which returns true once the last window
// is done; scanPos, windowEnd and the event table carry the state between calls. The first call
// also surveys the trace and settles its start. Each call smooths raw into the work buffer as far
// as its window reaches, and the scan then reads both: raw for sudden rises, work for levels and
// slopes. A step settles the reference before the noise and the noise before the thresholds, since
// each rests on the one before. Levels are in 1/1024 dB, so 1024 is 1 dB.
constexpr int kBlock = 64;
constexpr int kMaxSetbacks = 1000;

// The number of the count sorted values below value: a binary search whose steps are picks, not
// branches, since the samples give no pattern to predict.
int CountBelow(const int* sorted, int count, int value)
{
    // The answer stays between base and base + n, so count must be at least 1. Counting below 6 in
    // {3, 5, 5, 9}: base[2] is 5, so base moves to slot 2; base[1] is then 9, so it stays; the
    // last compare adds 1 and gives 3.
    const int* base = sorted;
    for (int n = count; n > 1; n -= n / 2)
        base = base[n / 2] < value ? base + n / 2 : base;
    return static_cast<int>(base - sorted) + (*base < value ? 1 : 0);
}

} // namespace

bool ft_CL_DETECTOR::ScanWindow()
{
    const bool first = scanPos == 0;
    if (first) {
        Survey();
        detectorFlag = 0;
        gainDepth = 0;
    }
    // StartSearch reads smoothed samples up to windowEnd, so it has to come after the smoothing,
    // and the smoothing after the survey, whose roughFrom bears on the window's end and the
    // median's width.
    SetWindowAndSmooth(first);
    if (first) {
        startIndex = StartSearch();
        StartOfTrace();
    }
    ScanLoop();
    if (first && NoFibreAtStart()) {
        eventCount = 0;
        AddRecord(kEndOnPeak, 0, 0.0f);
        windowEnd = sampleCount;
        return true;
    }
    if (windowEnd == sampleCount)
        FinishLastWindow();
    return windowEnd == sampleCount;
}

// ---------------------------------------------------------------- survey

void ft_CL_DETECTOR::Survey()
{
    roughFrom = 0;
    noisyFrom = 0;
    slopePerPulse = (slopeMin + slopeMax) / 2.0f;
    std::vector<float> roughness(static_cast<std::size_t>(sampleCount / kBlock + 1), 0.0f);
    double sum = 0.0;
    int plausible = 0;
    int c = 1;
    for (int e = kBlock; e < sampleCount; e += kBlock, ++c) {
        const double fall = FallPerPulse(work, e - kBlock, e);
        if (fall >= slopeMin && fall <= slopeMax) {
            sum += fall;
            ++plausible;
            if (firstGoodBlock == 0)
                firstGoodBlock = Low16(kBlock * c);
        } else {
            // An implausible block adds the mean so far, which leaves the mean where it was: after
            // two blocks at 20 the sum is 40, a third adds 20, and 60 / 3 is 20 again. If the
            // first block is implausible, the midpoint of slopeMin and slopeMax counts as its
            // fall.
            sum += slopePerPulse;
        }
        slopePerPulse = static_cast<float>(sum / c);
        roughness[c] = static_cast<float>(BlockRoughness(e) * 1024.0);
    }
    SurveyRegions(roughness);
    RefineNoisyStart();
    if (plausible < 5 || (firstGoodBlock > 5 * pulseSamples && firstGoodBlock > 5 * fitLen))
        firstGoodBlock = 0;
    slopeLow = std::min(slopePerPulse / 2.0f, slopeMin);
    slopeHigh = std::min(2.0f * slopePerPulse, slopePerPulse + halfKmSlope);
    RecomputeSteps();
}

void ft_CL_DETECTOR::SurveyRegions(const std::vector<float>& roughness)
{
    // Both regions open and close at different sums of three neighbouring blocks, so that
    // roughness wavering about one limit does not toggle them: the rough one opens above 450, a
    // mean of 150, and closes below 225, a mean of 75. Closing also needs raw above the floor. A
    // region that closes is forgotten, so what remains is the start of the last one still open, or
    // sampleCount for none.
    const int blocks = sampleCount / kBlock;
    for (int k = 1; k <= blocks - 2; ++k) {
        const int j = kBlock * k;
        const double S = roughness[k - 1] + roughness[k] + roughness[k + 1];
        if (roughFrom != 0) {
            if (raw[j] > floorLevel && S < 225.0)
                roughFrom = 0;
        } else if (S > 450.0) {
            roughFrom = j;
        }
        if (noisyFrom != 0) {
            if (raw[j] > floorLevel && S < 2000.0)
                noisyFrom = 0;
        } else if (roughness[k - 1] > 2000.0f && S > 4000.0) {
            noisyFrom = j;
        }
    }
    if (roughFrom == 0)
        roughFrom = sampleCount;
    if (noisyFrom == 0)
        noisyFrom = sampleCount;
}

void ft_CL_DETECTOR::RefineNoisyStart()
{
    const double injection = input->injectionLevel;
    if (injection != 0.0) {
        while (noisyFrom < sampleCount && raw[noisyFrom] > injection * 1024.0 - 1024.0)
            ++noisyFrom;
    }
    if (noisyFrom + 256 >= sampleCount)
        return;
    const int first = MedianOf64(raw, noisyFrom);
    for (int block = 1; block <= 3; ++block) {
        if (MedianOf64(raw, noisyFrom + kBlock * block) < first - 3072) {
            noisyFrom += kBlock * block;
            break;
        }
    }
    while (noisyFrom > 500) {
        const int p = noisyFrom;
        // 250 · 4.096 is 1024, so this is the fitted slope turned from dB per sample into 1/1024
        // dB per pulse: a slope of −0.001 with 20 samples to the pulse gives 20.48.
        const double fall = -FitLine(work, p - 500, p - 250).slope * 250.0 * pulseSamples * 4.096;
        if (fall > slopeMax && work[p - 500] < 8000) {
            if (!(FallPerPulse(work, p - 250, p) > slopeMax))
                return;
        } else if (!(work[p] <= 1023 && work[p - 250] <= 1023)) {
            return;
        }
        noisyFrom -= 250;
    }
}

// ---------------------------------------------------------------- windows and smoothing

void ft_CL_DETECTOR::SetWindowAndSmooth(bool first)
{
    const int previousEnd = windowEnd;
    // At exactly 2048 the window would end where its scan must stop, and the scan would not move.
    windowEnd = scanPos + 2048 + (4 * pulseSamples >= 2048 ? 4 * pulseSamples : 0);
    if (previousEnd < roughFrom && roughFrom < windowEnd && roughFrom > fitLen && scanPos != 0)
        windowEnd = roughFrom;
    if (windowEnd > lastIndex)
        windowEnd = sampleCount;
    const int roughness = WindowRoughness(first, previousEnd);
    const int width = roughness < 50 ? 15 : roughness < 100 ? 25 : roughness < 200 ? 45 : 69;
    if (roughness > 2048 && endIndex != 0)
        return;
    int from = previousEnd;
    // The first medians would otherwise reach before sample 0: a width of 15 needs 7 samples on
    // either side, so smoothing begins at 7. For the same reason it ends half a width short of the
    // trace's end.
    if (first)
        from = std::max(from, width / 2);
    SmoothRaw(from, std::min(sampleCount - width / 2, windowEnd), width);
}

int ft_CL_DETECTOR::WindowRoughness(bool first, int previousEnd) const
{
    if (windowEnd > roughFrom)
        return 2048;
    const int k0 = first ? pulseSamples / 32 + 1 : 0;
    double sum = 0.0;
    int count = 0;
    for (int k = 0; previousEnd + kBlock * k < windowEnd; ++k) {
        ++count;
        if (k >= k0)
            sum += BlockRoughness(previousEnd + kBlock * k) * 1024.0;
    }
    return count > 0 ? Truncate(sum / count) : 0;
}

// The median of the width raw samples centred on each of from … to − 1. The window is kept sorted
// as it slides, one sample out and one in, rather than selected afresh at each sample.
void ft_CL_DETECTOR::SmoothRaw(int from, int to, int width)
{
    if (from >= to)
        return;
    const int half = width / 2;
    std::vector<int> sorted(static_cast<std::size_t>(width));
    int* const window = sorted.data();
    for (int k = 0; k < width; ++k)
        window[k] = raw[from - half + k];
    std::sort(window, window + width);
    for (int i = from;; ++i) {
        workBuffer[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(window[half]);
        if (i + 1 >= to) {
            // A running sum holds all the samples before it, so those past the smoothed stretch
            // change as well and are summed again up to the trace's end, once, after the last
            // median.
            UpdateSums(workSums, workBuffer.data(), from, sampleCount);
            return;
        }
        // The entering sample takes the leaving one's place, those between moving by one.
        const int leaving = raw[i - half];
        const int entering = raw[i - half + width];
        int at = CountBelow(window, width, leaving);
        // place counts the samples not above entering, with the leaving one still among them. In
        // {2, 4, 6, 8, 9} with 4 leaving and 7 entering, at is 1 and place 3: 6 moves down to slot
        // 1 and 7 lands in slot 2, giving {2, 6, 7, 8, 9}.
        const int place = CountBelow(window, width, entering + 1);
        for (; at + 1 < place; ++at)
            window[at] = window[at + 1];
        for (; at > place; --at)
            window[at] = window[at - 1];
        window[at] = entering;
    }
}

// ---------------------------------------------------------------- start of the fibre

int ft_CL_DETECTOR::StartSearch() const
{
    const int half = fitLen / 2;
    int streak = 0;
    int r = half;
    for (; r < windowEnd - half; ++r) {
        if (work[r] < floorLevel / 2)
            continue;
        if (firstGoodBlock > 0 && firstGoodBlock < r)
            return r;
        const double trailing = FallPerPulse(work, r - half, r);
        const double centred = FallPerPulse(work, r - half, r + half);
        const bool plausible = trailing > slopeMin && trailing < slopeMax && centred > slopeMin && centred < slopeMax;
        if (!plausible)
            continue;
        // A fall that eases ahead (trailing at least centred) only lengthens the streak. The first
        // plausible sample where it no longer eases is the start if the streak is under five;
        // after a longer one the count begins anew. Samples that fail the plausibility test leave
        // the streak as it is.
        if (trailing >= centred) {
            ++streak;
            continue;
        }
        if (streak < 5)
            return r;
        streak = 0;
    }
    return r;
}

void ft_CL_DETECTOR::StartOfTrace()
{
    while (scanPos < lastIndex && ((scanPos < 300 && raw[scanPos] < floorLevel) || raw[scanPos + 1] > raw[scanPos]))
        ++scanPos;
    scanStart = scanPos;
    scanPos += 2 * pulseSamples / 3;
    AddRecord(kStart, 0, 0.0f);
    int d = scanPos;
    // The search runs at least three pulses and one fit length in, and further while the trace
    // still rises, so that a rise straddling that limit is followed to its top. A recorded peak
    // moves both d and scanPos past it.
    while (d < lastIndex && (d < 3 * pulseSamples || d < fitLen || raw[d] < raw[d + 1])) {
        if (IsLaunchRise(d)) {
            const int next = TryLaunchPeak(d);
            if (next > d) {
                d = next;
                scanPos = d;
                continue;
            }
        }
        ++d;
    }
    if (eventCount == 1 && scanPos < 3 * pulseSamples / 2)
        scanPos = 3 * pulseSamples / 2;
}

bool ft_CL_DETECTOR::IsLaunchRise(int d) const
{
    return RiseCount(raw, d, 10.0 * stepPerSample, 4) == 4 || RiseCount(raw, d, 20.0 * stepPerSample, 3) == 3 ||
        RiseCount(raw, d, 40.0 * stepPerSample, 2) == 2;
}

// A clipped launch peak rising at d: records it and returns where the scan goes on, else d.
int ft_CL_DETECTOR::TryLaunchPeak(int d)
{
    const int n = pulseSamples;
    const double injection = input->injectionLevel * 1024.0;
    const int e = WindowMaximum(raw, d, n).value;
    int riseStart = d;
    while (riseStart > 0 && raw[riseStart] > raw[riseStart - 1])
        --riseStart;
    if (d < kmSamples / 3 && riseStart < n / 3)
        return d;
    int clipped = 0;
    for (int k = d; k < d + n; ++k)
        clipped += raw[k] > injection ? 1 : 0;
    const double R = Reflectance({.start = d, .end = d + n / 2, .threshold = 0.005, .noCorrection = true});
    const bool launchPeak = (e > injection || input->acquisitionOffset != 0) && clipped > n / 2 &&
        (e > raw[d] + 1000 || e > injection + 1000) && R > -67.0 && R < 0.0;
    if (!launchPeak)
        return d;
    // The peak is recorded at its foot: from the middle of the pulse back to within 1 dB of
    // raw[d], then down to where that rise begins.
    int at = d + n / 2;
    while (at > d && raw[at] > raw[d] + 1024)
        --at;
    while (at > d && raw[at - 1] < raw[at])
        --at;
    AddRecord(kPeak, at, 0.005f);
    int next = d + n / 2;
    while (next < lastIndex && raw[next + 1] > raw[next])
        ++next;
    return next + n / 2;
}

// ---------------------------------------------------------------- the scan

void ft_CL_DETECTOR::ScanLoop()
{
    // A detector may step the scan back a little; a trace that keeps it going back and forth
    // without recording anything new would otherwise hold the scan for ever.
    int furthest = scanPos;
    int setbacks = 0;
    while (scanPos < windowEnd - 4 * pulseSamples) {
        if (scanPos < furthest && ++setbacks > kMaxSetbacks)
            scanPos = furthest;
        furthest = std::max(furthest, scanPos);
        ScanStep();
        scanPos += pulseSamples / 20 + 1;
    }
}

void ft_CL_DETECTOR::ScanStep()
{
    const int p = scanPos;
    if (afterDrop != 0 && raw[p] > floorLevel / 2 && p < windowEnd - fitLen && p > fitLen / 2)
        RecoverAfterDrop(p);
    if (inFibre == 0)
        inFibre = EntersFibre(p) ? 1 : 0;
    if (std::abs(referenceSample - work[p]) > 512 || !referenceTaken)
        UpdateReference(p);
    noiseHere = static_cast<float>(referenceSpread * levelRatios(referenceLevel - work[p]));
    if (noiseFrom == 0 && ((p > noisyFrom && noiseHere > 0.04f) ||
                              (input->moduleModel > 23 && p > startIndex && work[p] < floorLevel - 2048)))
        noiseFrom = p;
    if (TraceRises(p) && DetectPeak() != 0)
        return;
    RunFallDetectors(p);
}

bool ft_CL_DETECTOR::EntersFibre(int p) const
{
    const double injection = input->injectionLevel * 1024.0;
    if (input->acquisitionOffset != 0)
        return true;
    if (input->moduleModel < 24)
        return raw[p] < injection && p > kmSamples / 66;
    return raw[p] < injection + 512 && p > kmSamples / 100;
}

void ft_CL_DETECTOR::RecoverAfterDrop(int p)
{
    const int q = NewestPosition();
    const bool proceed = work[p] > work[q] - 5120 - ((p - q) / pulseSamples) * slopeMax || afterDrop == 1 ||
        work[p] > floorLevel + 5120;
    if (!proceed)
        return;
    const int half = fitLen / 2;
    const double F = FallPerPulse(work, p - half, p + half);
    if (F > slopeLow && F < slopeHigh) {
        if (recoveryFrom == 0)
            recoveryFrom = p;
        double F2 = p <= recoveryFrom + fitLen ? FallPerPulse(work, p, p + fitLen) : F;
        if (F2 > slopeLow && F2 < slopeHigh) {
            int at = p;
            // While the fall ahead keeps shrinking towards the mean, the section's start moves on,
            // out of the tail of the drop; it stops at the least fall, at slopePerPulse or a fit
            // length before the window's end.
            if (F2 < F) {
                while (F2 > slopePerPulse && at < windowEnd - fitLen) {
                    const double next = FallPerPulse(work, at + 1, at + 1 + fitLen);
                    if (!(next < F2))
                        break;
                    ++at;
                    F2 = next;
                }
            }
            AddRecord(kSection, at, noiseHere);
            afterDrop = 0;
            recoveryFrom = 0;
            inFibre = 1;
        }
    }
    // A second chance when the local fits fail: the whole stretch since the first plausible fit is
    // judged, once it is longer than half a fit. A section recorded above has set recoveryFrom to
    // 0, so one step cannot record two.
    if (raw[p] > floorLevel && recoveryFrom != 0 && p > recoveryFrom + half) {
        const double fall = FallPerPulse(work, recoveryFrom, p);
        if (fall > slopeLow && fall < slopeHigh) {
            AddRecord(kSection, p, noiseHere);
            afterDrop = 0;
            recoveryFrom = 0;
        }
    }
}

void ft_CL_DETECTOR::UpdateReference(int p)
{
    if (input->pulseWidth == 275.0f && input->moduleModel > 54 && input->switchSample != 0 &&
        input->switchSample < p)
        scanPulseSamples = std::max(8, Truncate(1e-6 / input->samplingPeriod + 0.5));
    if (lastSectionPos == 0) {
        referenceSample = work[p];
        referenceLevel = work[p];
        referenceSpread = static_cast<float>(0.2 * levelRatios(floorLevel - work[p]));
        referenceTaken = true;
        return;
    }
    const int m = input->pulseWidth > 999.0f ? 256 : 128;
    // The m samples behind p must all lie past the latest section's start, with no reflection
    // recorded since, or the spread would measure an event instead of the noise.
    if (p <= lastSectionPos + m || lastReflectivePos >= lastSectionPos)
        return;
    const double spread = LineSpread(raw, p - m, p);
    if (spread != 0.0) {
        referenceSpread = static_cast<float>(spread);
        referenceMeasured = true;
    }
    referenceSample = work[p];
    referenceLevel = work[p - 64];
    referenceTaken = true;
}

int ft_CL_DETECTOR::RiseThreshold(int p) const
{
    if (noiseHere < 0.0006f)
        return work[p] + 15;
    // Between the two fixed margins the margin follows the noise: 0.001 gives 50 units, and just
    // under 0.02 it is about 1000, close to the 1024 that holds from there on.
    if (noiseHere < 0.02f)
        return work[p] + Truncate(noiseHere * 50000.0);
    return work[p] + 1024;
}

bool ft_CL_DETECTOR::TraceRises(int p) const
{
    const int threshold = RiseThreshold(p);
    const int s = scanPulseSamples;
    return raw[p + s / 3] > threshold || raw[p + s / 2] > threshold || raw[p + s / 4] > threshold;
}

// A light pulse shorter than the detection's makes a reflection's peak shorter than the fall test
// looks ahead: the test sees the loss behind the peak before the rise test reaches the peak, and
// the reflection was read as a plain loss. Beyond the engine's published rules: the fall waits
// while the trace rises past the rise test's reach within the fall test's pulse.
bool ft_CL_DETECTOR::PeakAheadOfRiseTest(int p) const
{
    const int n = pulseSamples;
    if (lightPulseSamples >= n)
        return false;
    const int threshold = RiseThreshold(p);
    for (int k = p + scanPulseSamples / 2 + 1; k <= p + n; ++k) {
        if (raw[k] > threshold)
            return true;
    }
    return false;
}

void ft_CL_DETECTOR::RunFallDetectors(int p)
{
    const int n = pulseSamples;
    const int A = work[p];
    const int B = work[p + n];
    // A fall counts when two samples in a row exceed the step, one exceeds it by 300, p is past
    // dropLimit, or, with little noise, it outdoes the fall of the pulse before: 30 here against
    // 12 before, with noise 0.0002, passes both 10.01 and 12.01.
    const bool falls = (A - B > stepPerPulse && work[p + 1] - work[p + 1 + n] > stepPerPulse) ||
        A - B > stepPerPulse + 300 || p > dropLimit ||
        (noiseHere < 0.0003f && p > n && A - B > 10 + 50 * noiseHere && A - B > work[p - n] - A + 50 * noiseHere);
    if (falls) {
        if (!PeakAheadOfRiseTest(p))
            DetectDrop();
        return;
    }
    const bool late = p > 3 * n && inFibre == 1 && p > 5 * decayLen / 2;
    if (!late)
        return;
    const int D = decayLen;
    // Each test draws a line through two earlier smoothed samples and asks whether raw lies on or
    // above it ahead: with 1010 at p − D and 1000 at p, the mark at p + D is 990. As bends starts
    // from 1, above 4 needs all four tests, and above 3, enough in stronger noise, needs three.
    int bends = 1;
    bends += raw[p + D / 2] >= 2 * work[p - D / 2] - work[p - 3 * D / 2] ? 1 : 0;
    bends += raw[p + D / 2] >= 2 * work[p - D] - work[p - 5 * D / 2] ? 1 : 0;
    bends += raw[p + D] >= 2 * A - work[p - D] ? 1 : 0;
    bends += raw[p + D] >= 2 * work[p - D / 2] - work[p - 2 * D] ? 1 : 0;
    if ((bends > 3 && noiseHere > 0.0011f) || bends > 4)
        DetectGain();
}

// ---------------------------------------------------------------- end of a call

bool ft_CL_DETECTOR::NoFibreAtStart() const
{
    return startIndex != 0 && raw[startIndex] < floorLevel && eventCount <= 4 &&
        (eventCount == 1 || events[2].position > 5 * fitLen);
}

void ft_CL_DETECTOR::FinishLastWindow()
{
    // ScanLoop may stop up to four pulses short of the end, so the stretch left over is searched
    // for peaks apart, before the record that closes the range is added.
    if (scanPos < sampleCount)
        TailPeakSearch();
    AddRecord(kEndOfRange, lastIndex, 0.0f);
    if (events[0].type == kStart && (IsModel(24, 30) || IsModel(37, 105)))
        input->launchReflectance = static_cast<float>(LaunchReflectance(0, lastIndex));
}

} // namespace legacy_solver
