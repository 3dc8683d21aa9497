// Following the tail of a recorded peak: second reflections inside it, the drop it may hide, and
// the scan's move past it.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

void ft_CL_DETECTOR::FollowPeakTail(bool steep, int height)
{
    const int P0 = scanPos;
    const double N0 = noiseHere;
    TailState tail{P0, TailLength(), raw[P0], steep, height, N0, P0};
    GrowTail(tail);
    SecondReflections(tail);
    if (WalkOverTailDrop(tail) == TailExit::SkipFalling)
        SkipFallingTail();
    LeaveTail(P0);
}

int ft_CL_DETECTOR::TailLength() const
{
    const int n = pulseSamples;
    int L = 2 * n;
    if (input->pulseWidth == 10000.0f)
        L = 4 * n / 3;
    else if (input->pulseWidth == 4000.0f)
        L = 3 * n / 2;
    return L;
}

// Step 1 and 2: the tail grows while the trace stays above the peak's foot, then over its fall.
void ft_CL_DETECTOR::GrowTail(TailState& tail)
{
    const int n = pulseSamples;
    const int P0 = tail.P0;
    int& L = tail.L;
    if (tail.height > 1024) {
        while (P0 + L < sampleCount - 5 && raw[P0 + L] > raw[P0] && L < 3 * (n + fitLen)) {
            if (L > 2 * (n + fitLen)) {
                const double fall = FallPerPulse(work, P0 + L - n, P0 + L);
                if (fall > 0.5 && fall < 2.0 * slopePerPulse)
                    break;
                if (fall < 0.0 && FallPerPulse(work, P0, P0 + L) < 0.0)
                    tail.T = std::max(tail.T, work[P0 + L]);
            }
            ++L;
        }
    }
    const double sps = stepPerSample;
    while (P0 + L < sampleCount - 10 &&
        (raw[P0 + L] - raw[P0 + L + 1] > sps || raw[P0 + L] - raw[P0 + L + 5] > 20.0 * sps ||
            work[P0 + L] - work[P0 + L + 10] > 20.0 * sps ||
            (P0 + L + fitLen < lastIndex && raw[P0 + L] < raw[P0 + L + fitLen])))
        ++L;
}

// Step 3: reflections inside the tail; the tail continues from each one that stands.
void ft_CL_DETECTOR::SecondReflections(TailState& tail)
{
    const int n = pulseSamples;
    int i = n / 2;
    while (i < tail.L) {
        const int before = i;
        i = NextFallInTail(i, tail.L);
        if (i >= tail.L)
            return;
        bool found = false;
        while (i < tail.L && !found)
            found = ProbeSecondReflection(i, tail);
        if (found)
            HandleSecondReflection(i, tail);
        ++i;
        // The probe may move back over the rise it found; the walk itself always moves on.
        if (scanPos == tail.P && i <= before)
            i = before + 1;
        tail.P = scanPos;
    }
}

// Sub-step 1: on to the first fall (twice over near the peak), the first real fall, and past it.
int ft_CL_DETECTOR::NextFallInTail(int i, int L) const
{
    const int P = scanPos;
    const auto falls = [&](int at) { return RiseCount(raw, at, 0.0, 1) == 0; };
    // A tail that stays level (a pulse shorter than the detection's, on a smooth trace) may rise
    // into a second reflection before it falls: the search stops at the foot of that rise.
    const bool level = lightPulseSamples < pulseSamples;
    const auto rises = [&](int at) { return level && raw[at + 1] > raw[at] + 1000; };
    while (i < L && !(falls(P + i) && (i >= kmSamples / 50 || falls(P + i + 1))) && !rises(P + i))
        ++i;
    while (i < L && FallCount(raw, P + i, stepPerSample, 1) == 0 && !rises(P + i))
        ++i;
    while (i < L && StepDownCount(raw, P + i, 1) == 1)
        ++i;
    return i;
}

// Sub-step 2, once: true when a second reflection starts near i (i then stands on its foot).
bool ft_CL_DETECTOR::ProbeSecondReflection(int& i, TailState& tail)
{
    const int P = scanPos;
    const int n = pulseSamples;
    const int q = P + n / 2 + i;
    if (q > lastIndex) {
        i = tail.L;
        return false;
    }
    noiseHere = static_cast<float>(std::max<double>(referenceSpread * levelRatios(referenceLevel - work[P]), tail.N0));
    const int r = raw[P + i];
    bool found = (raw[P + i + 3] > r + 1000 && raw[P + i + 1] > r + 10.0 * stepPerSample) ||
        (raw[q] > r + 1000 && RiseCount(raw, P + i, 10.0 * stepPerSample, 2) == 2);
    const double R = Reflectance({.start = P + i, .end = q, .threshold = noiseHere});
    if (R > -65.0 && R < 0.0) {
        int b = q;
        while (b > P + i && raw[b] > r + 1024)
            --b;
        if (raw[b - 1] < raw[b] && b > P + i) {
            while (b > P + i && raw[b] > WindowMaximum(raw, P + i, b - P - i).value)
                --b;
            i = b - 1 - P;
        }
        return true;
    }
    if (!found)
        ++i;
    return found;
}

// Sub-steps 3 and 4: the tail restarts at a deep point, or continues from a second reflection,
// which is recorded when it stands out.
void ft_CL_DETECTOR::HandleSecondReflection(int& i, TailState& tail)
{
    const int n = pulseSamples;
    const int P = scanPos;
    const int w = P + i + n + kmSamples / 5;
    if (tail.steep && peakLevel * 1024.0 < tail.T && w < sampleCount && raw[P + i] + 2048 < tail.T &&
        raw[P + i] < raw[w]) {
        tail.L -= i;
        scanPos = P + i;
        i = n / 2;
        return;
    }
    const int m = std::min(n / 2, lastIndex - 1 - (P + i));
    const Extreme top = WindowMaximum(raw, P + i, m);
    const int M = top.value;
    const int v = raw[P + i];
    const int d = M - v;
    const int T = tail.T;
    if ((d < 700 && v + 3000 < T) || (d < 100 && v > T && P + i < tail.P0 + n) ||
        (d < 500 && afterDrop != 0 && v < tail.height / 2 + T) || (v <= floorLevel && M <= floorLevel + 5000) ||
        M <= floorLevel + 2000)
        return;
    scanPos = P + i;
    tail.L -= i;
    const int D = M - v;
    const int g = tail.height;
    const bool stands = ((D > g / 4.0 || D > 500) && T < M + 850 && (D > g / 23.0 || (M > T && M - T > g / 18.0))) ||
        noiseHere * 60.0 < D / 1024.0;
    const bool modelAllows = !IsModel(28, 30) || (D > 100 && v < T) || D > 500 || input->pulseWidth > 1000.0f;
    const bool room = scanPos < sampleCount - 5 * n / 2 || scanPos < sampleCount - 2 * fitLen;
    if (stands && modelAllows && (v > 9999 || D > 999) && room)
        RecordSecondReflection(M, tail);
    i = std::max(top.offset, n / 2);
}

void ft_CL_DETECTOR::RecordSecondReflection(int M, TailState& tail)
{
    const int n = pulseSamples;
    const int T = tail.T;
    const int at = scanPos;
    const double base = raw[at] > T && M - raw[at] > 250 ? T / 1024.0 : 0.0;
    const double R2 = Reflectance({.start = at, .end = at + 2 * n / 3, .threshold = noiseHere, .base = base});
    if (!(R2 < 0.0) || RecordPeak(at, R2, 0, M > T && M > 10000 ? 3 : 2) == 0)
        return;
    if (M - raw[scanPos] > 4000 || M / 1024 > input->peakSaturationLevel) {
        afterDrop = scanPos;
        inFibre = 0;
    }
    if (scanPos + n + tail.L < sampleCount - 5) {
        tail.L += n;
        while (scanPos + n + tail.L < sampleCount - 5 && raw[scanPos + tail.L] > T)
            ++tail.L;
    }
}

// Step 4: beyond the tail the trace may fall further without reflecting: a drop at the end of
// that fall. Answers where the scan goes next.
ft_CL_DETECTOR::TailExit ft_CL_DETECTOR::WalkOverTailDrop(const TailState& tail)
{
    const int F = fitLen;
    const int n = pulseSamples;
    int p = scanPos + tail.L;
    if (!(p + 3 * F < sampleCount && raw[p] < floorLevel + 10000))
        return TailExit::Leave;
    noiseHere = static_cast<float>(referenceSpread * levelRatios(referenceLevel - work[p]));
    const double E = 2.0 * F * slopePerPulse / n + 1024.0;
    const double R0 = Reflectance({.start = p, .end = p + 2 * F, .threshold = noiseHere});
    if (!(raw[p] > raw[p + 2 * F] + 2.0 * E && R0 == 0.0))
        return TailExit::Leave;
    if (tail.steep || p + n >= sampleCount)
        return TailExit::SkipFalling;
    const double q = tail.N0 == 0.0 ? 0.0001 : tail.N0 < 0.02 ? 50.0 * tail.N0 : 0.954;
    const double Rref = 10.0 * std::log10(std::pow(10.0, q) - 1.0) + backscatterLevel;
    while (true) {
        if (!(raw[p] > tail.T - 2200 && raw[p] < tail.T + 1000))
            return TailExit::SkipFalling;
        const double R = Reflectance({.start = p, .end = p + 2 * F, .threshold = noiseHere});
        if (R > Rref && R < 0.0)
            return TailExit::Leave;
        if (raw[p] > floorLevel && FallPerPulse(work, p - F / 2, p) < 4.0 * slopeMax)
            break;
        if (++p + n >= sampleCount)
            return TailExit::SkipFalling;
    }
    bool reachedNoise = false;
    while (p + 4 < lastIndex) {
        if (FallCount(raw, p, 3.0 * stepPerSample, 4) == 4)
            break;
        if (raw[p] < floorLevel) {
            noiseFrom = p;
            reachedNoise = true;
            break;
        }
        ++p;
    }
    AddRecord(kDrop, p, 0.0f);
    scanPos = p + 2 * F;
    return reachedNoise ? TailExit::Leave : TailExit::SkipFalling;
}

// Step 5: on over a trace that still falls.
void ft_CL_DETECTOR::SkipFallingTail()
{
    const int F = fitLen;
    while (scanPos + 2 * F < sampleCount && raw[scanPos + 2 * F] < raw[scanPos])
        scanPos += F;
}

// Step 6: at least one pulse past the peak; a section there unless a recovery is open.
void ft_CL_DETECTOR::LeaveTail(int P0)
{
    scanPos = std::min(std::max(scanPos, P0 + pulseSamples), lastIndex);
    if (afterDrop == 0)
        AddRecord(kSection, scanPos, noiseHere);
    if (raw[scanPos] >= floorLevel) {
        candidatePos = scanPos;
        return;
    }
    scanPos += fitLen;
    candidatePos += fitLen;
}

} // namespace legacy_solver
