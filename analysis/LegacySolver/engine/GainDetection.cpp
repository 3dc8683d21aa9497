// The searches that complete the detectors: gain detection (the backscatter level rises late in
// the fibre), the gain-or-peak test, the large-drop check (a drop that is the foot of a strong
// reflection) and the tail peak search of the last window.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

// Four searches over the trace, counted in 1/1024 of a level unit, where a step that goes up is
// negative. DetectGain hands one GainSearch through measuring, voting, walking back and settling,
// and each stage relies on what the one before stored in it. Before a gain is recorded, GainOrPeak
// may claim the spot as a reflection. The large-drop check and the tail search likewise find a
// rise, walk back to its foot and record a peak there. All of them share scanPos, which they move
// on, and the drop state in afterDrop.
void ft_CL_DETECTOR::DetectGain()
{
    const int p = scanPos;
    GainSearch g;
    g.p = p;
    // B is the gap left out between the two fitted windows. It takes the wide pulse once p lies
    // past the switch sample, because the step is smeared over that longer pulse there.
    g.B = pulseSamplesWide == pulseSamples || (input->switchSample != 0 && input->switchSample < p) ? pulseSamplesWide
                                                                                                 : pulseSamples;
    if (noiseHere > 0.01f || raw[p] < floorLevel || (noiseFrom != 0 && noiseFrom < p))
        return;
    g.mode = noiseHere >= 0.00045f ? 1 : 2;
    g.G = noiseHere >= 0.00045f ? -1.2 * spliceStep : -static_cast<double>(spliceStep);
    // Close to the launch, with fewer than three events recorded, a rise must be at least twice
    // the splice step to count, whatever the noise branch above chose.
    if (p < kmSamples && eventCount < 3)
        g.G = -2.0 * spliceStep;
    if (!MeasureGainStep(g))
        return;
    // With noise present, F must lie between -2.0 and half the noise. A rise weaker than G still
    // goes on if it reaches 0.1: with G at -0.2, F = -0.12 passes and F = -0.08 does not. An
    // unmeasured F of 0 ends here too, which matters because FineGainSearch divides by F.
    if (!(noiseHere == 0.0f || (g.F <= -0.5 * noiseHere && g.F >= -2.0)) || (g.F > g.G && g.F > -0.1))
        return;
    FineGainSearch(g);
    // At least one vote is needed, and the place must lie beyond the end of the last accepted
    // search, so that overlapping scans do not take the same step twice.
    if (!(g.V != 0 && p + g.J > gainSearchEnd))
        return;
    // Kept before the overwrite, because SettleGainStep may move J and must then compare it with
    // the old end.
    const int previousEnd = gainSearchEnd;
    gainSearchEnd = p + g.J;
    WalkBackOverRise(g);
    if (!SettleGainStep(g, previousEnd))
        return;
    // More votes lower the bar. At a noise of 0.001 the step must be below -0.025, or below -0.020
    // with two votes. It must also pass G and outweigh the residual of the best match.
    if (!((g.O < -25.0 * noiseHere || (g.O < -20.0 * noiseHere && g.V > 1)) && g.O < g.G && g.O < -g.residual))
        return;
    // Raised only while GainOrPeak runs and cleared before its result is examined, so no return
    // path leaves it set.
    detectorFlag = 1;
    const int recordedPeak = GainOrPeak(p + g.J, g.O, g.overshoot);
    detectorFlag = 0;
    if (recordedPeak != 0)
        return;
    if (!ExtendOverRise(g))
        return;
    RecordGain(g);
}

// Step 3: the step across p on both sides, against the longer step when the windows allow.
// False when the level is too far below the launch to measure.
bool ft_CL_DETECTOR::MeasureGainStep(GainSearch& g)
{
    const int p = g.p;
    const int n = pulseSamples;
    g.F = 0.0;
    g.D = 0.0;
    // Too near the end for both windows, F stays 0 and the caller drops the position at its own
    // threshold test.
    if (!(p + fitLen + 2 * pulseSamplesWide < sampleCount))
        return true;
    if (input->injectionLevel * 1024.0 - work[p] > 25000.0)
        return false;
    // Noisy stretches are measured on the smoothed trace with the check switched off, quiet ones
    // on the raw trace with it on.
    const bool onWork = noiseHere >= 0.001f;
    const SampleView& samples = onWork ? work : raw;
    const int check = onWork ? 0 : 1;
    g.F = Step(samples, p - fitLen, p, p + n, p + n + fitLen, g.mode, nullptr, check);
    // A zero means the narrow gap gave no step. Past the switch sample the wide gap is tried once,
    // and B keeps it so that the later stages measure with the same gap.
    if (g.F == 0.0 && pulseSamplesWide != n && input->switchSample != 0 && input->switchSample < p) {
        g.F = Step(samples, p - fitLen, p, p + pulseSamplesWide, p + pulseSamplesWide + fitLen, g.mode, nullptr, check);
        g.B = pulseSamplesWide;
    }
    if (!(g.F < g.G))
        return true;
    if (p > lastReflectivePos + fitLen && p > 3 * fitLen && p + n + 3 * fitLen < sampleCount)
        g.D = Step(work, p - 3 * fitLen, p, p + n, p + 3 * fitLen + n, g.mode);
    // The long windows win only when their step is deeper but less than five times as deep. For F
    // = -0.10, D = -0.12 is taken over, while D = -0.60 is discarded and D becomes -0.10. Either
    // way D ends equal to F, ready for the vote.
    if (g.D < g.F && g.D > 5.0 * g.F)
        g.F = g.D;
    else
        g.D = g.F;
    return true;
}

// Steps 5 and 6: the offsets past p where the step stands, voted on.
void ft_CL_DETECTOR::FineGainSearch(GainSearch& g)
{
    const int p = g.p;
    const int n = pulseSamples;
    // Offsets that an earlier, overlapping search has covered are skipped.
    const int k0 = gainSearchedTo > p ? gainSearchedTo - p : 0;
    int k = k0;
    int count = 0;
    bool matched = false;
    double steepest = 0.0;
    // The first offset decides for the whole search: if the step does not match there, no other
    // offset is tried and only the vote on D can still count.
    if (MatchedStep(p + k0, g.F, g.B, false) != 0.0) {
        for (; k < n + 10 && p + k + g.B + fitLen < sampleCount; ++k) {
            const double R = Step(raw, p + k - fitLen, p + k, p + k + g.B, p + k + g.B + fitLen, g.mode);
            if (R >= g.G)
                continue;
            ++count;
            if (!Within(R / g.F, 0.33, 3.0))
                continue;
            // The sign is turned so that a rise is negative like a step. K keeps the offset with
            // the steepest rise, which later serves as a second choice when the step at J cannot
            // be measured.
            const double rise = -n * FitLine(raw, p + k, p + k + n).slope;
            if (rise < steepest) {
                steepest = rise;
                g.K = k;
            }
            double residual = 0.0;
            const double ratio = MatchedStep(p + k, R, g.B, false, &residual);
            if (ratio == 0.0)
                continue;
            matched = true;
            if (std::fabs(ratio - 1.0) < std::fabs(g.bestRatio - 1.0)) {
                g.bestRatio = ratio;
                g.J = k;
                g.residual = residual;
            }
        }
    }
    // One vote each for a matched offset, for a long step well above the noise, and for more than
    // half a pulse of offsets passing G. With n = 40 the last one needs 21 offsets.
    g.V = (matched ? 1 : 0) + (g.D < -45.0 * noiseHere ? 1 : 0) + (count > n / 2 ? 1 : 0);
    if (count > n / 4 && g.F < -50.0 * noiseHere && Within(g.bestRatio, 0.8, 1.2))
        ++g.V;
    // k is where the loop stopped, so the next search resumes there.
    gainSearchedTo = p + k;
}

// Step 7, first part: J moves back over the rising edge to its foot.
void ft_CL_DETECTOR::WalkBackOverRise(GainSearch& g) const
{
    const int p = g.p;
    int t = p + g.J;
    while (g.J > 0 && p + g.J > 0) {
        const int x = p + g.J;
        if (raw[x - 1] <= raw[x]) {
            --g.J;
            t = p + g.J;
            continue;
        }
        // Fibre falls with distance, so an earlier sample should be higher. If the one five back
        // is higher than raw[t] by no more than two thirds of that fall, the edge still continues.
        // With x = t and a slope of 0.6 per sample, the allowance is 5 * 0.6 * 2 / 3 = 2 counts.
        if (raw[x - 5] <= raw[t] + (t - x + 5) * slopePerSample * 2.0 / 3.0) {
            --g.J;
            continue;
        }
        // Jumping over a small bump is allowed only in low noise, where a lower sample behind it
        // is meaningful. Each pass lowers J or returns, so the loop ends.
        if (!(noiseHere < 0.001f && LookBackUnder(p, g.J, raw[t])))
            return;
    }
}

// Up to nine samples back from p + J: J moves back to the first one that lies below the level
// by more than the fibre's fall over the distance; none above it may lie between.
bool ft_CL_DETECTOR::LookBackUnder(int p, int& J, int level) const
{
    for (int m = 1; m <= 9 && m < J; ++m) {
        const int value = raw[p + J - m];
        if (value > level)
            return false;
        if (value + m * slopePerSample < level) {
            J -= m;
            return true;
        }
    }
    return false;
}

// Step 7, second part: the step at the foot, measured again where it is zero. False to give up.
bool ft_CL_DETECTOR::SettleGainStep(GainSearch& g, int previousEnd)
{
    const int p = g.p;
    const int n = pulseSamples;
    const int at = p + g.J;
    g.O = Step(raw, at - fitLen, at, at + g.B, at + g.B + fitLen, g.mode, &g.overshoot);
    // The longer windows need three fit lengths inside the trace on both sides. Their step
    // replaces O only if it is deeper, and less than four times as deep.
    if (g.O < g.G && at > lastReflectivePos + fitLen && at > 3 * fitLen && at < sampleCount - 3 * fitLen - n) {
        g.D = Step(work, at - 3 * fitLen, at, at + n, at + n + 3 * fitLen, g.mode);
        if (g.D < g.O && g.D > 4.0 * g.O)
            g.O = g.D;
    }
    if (g.O < -2.0)
        return false;
    // The foot gave no step, so the steepest offset K is measured instead. J moves there only if
    // the step also matches; otherwise J stays at the foot while O comes from K.
    if (g.O == 0.0) {
        const int steep = p + g.K;
        g.O = Step(raw, steep - fitLen, steep, steep + g.B, steep + g.B + fitLen, g.mode);
        if (MatchedStep(steep, g.O, g.B, false) != 0.0)
            g.J = g.K;
        // J has moved since DetectGain compared it with the old end, so the test is repeated.
        if (!(p + g.J > previousEnd))
            return false;
        // The last try lies halfway between J and K, with the narrow gap, and needs two votes.
        if (g.O == 0.0 && g.V > 1) {
            const int middle = p + (g.J + g.K) / 2;
            g.O = Step(raw, middle - fitLen, middle, middle + n, middle + n + fitLen, g.mode);
        }
    }
    return !(g.O == 0.0 && g.D < -0.05);
}

// Step 8, second part: J over the end of the rise when the step stands there too. False when a
// small step does not continue as fibre.
bool ft_CL_DETECTOR::ExtendOverRise(GainSearch& g)
{
    const int p = g.p;
    const int n = pulseSamples;
    int e = 0;
    // e counts the samples that keep rising or stay level one pulse after J; the loop below then
    // trims it.
    for (int c = p + g.J + n; c < sampleCount - 2 && raw[c + 1] >= raw[c]; ++c)
        ++e;
    int h = 1;
    while (e > 0) {
        const int y = p + g.J + e;
        if (raw[y - 1] < raw[y]) {
            --e;
            h = 1;
            continue;
        }
        if (!(noiseHere < 0.001f && LookBackBelow(y, e, h)))
            break;
    }
    // h is above 1 only after a jump by LookBackBelow. If the trace climbs less than 3 counts over
    // h samples, half the jump is given back: h = 4 adds 2, h = 1 adds nothing.
    if (raw[p + g.J + e + h] < raw[p + g.J + e] + 3)
        e += h / 2;
    // Only an extension shorter than half the gap is tried. It is tested from the steepest offset
    // K, yet it is J that moves on success.
    if (e > 0 && e < g.B / 2) {
        const int at = p + g.K + e;
        const double S = Step(raw, at - fitLen, at, at + g.B, p + g.K + g.B + fitLen, g.mode);
        if (MatchedStep(at, S, g.B, false) != 0.0) {
            g.J += e;
            g.O = std::min(g.O, S);
        }
    }
    // A rise smaller than 0.07 must be followed by a fall of at most 1.3 times the fibre's own
    // slope; a faster fall means the level does not hold.
    if (g.O > -0.07) {
        const int at = p + g.J + n;
        return FallPerPulse(work, at, at + fitLen) <= 1.3 * slopePerPulse;
    }
    return true;
}

// As LookBackUnder, from y: moves e back by the first m whose sample lies below by more than the
// fibre's fall; h takes that m.
bool ft_CL_DETECTOR::LookBackBelow(int y, int& e, int& h) const
{
    for (int m = 1; m <= 9 && m < e; ++m) {
        const int value = raw[y - m];
        if (value > raw[y])
            return false;
        if (value + m * slopePerSample < raw[y]) {
            e -= m;
            h = m;
            return true;
        }
    }
    return false;
}

// Step 9: the gain at p + J (or, close to the previous gain, one gain between both).
void ft_CL_DETECTOR::RecordGain(const GainSearch& g)
{
    const int n = pulseSamples;
    // The scan position moves here even if the tests below record nothing.
    scanPos = g.p + g.J;
    const int sinceGain = scanPos - lastGainPos;
    if (!UsablePosition(scanPos) || !(sinceGain > n / 2))
        return;
    // For n = 40, a gain up to 20 samples after the last is dropped, and one 21 to 40 samples
    // after it is merged if that is also within the fit length. Positions 1000 and 1030 become one
    // gain at 1015. The old record must go first, since it is found by lastGainPos.
    if (sinceGain <= n && sinceGain <= fitLen) {
        DeleteNewestGain();
        const int middle = (lastGainPos + scanPos) / 2;
        AddRecord(kGain, middle, noiseHere >= 0.0003f ? -1.1f * spliceStep : -spliceStep);
        lastGainPos = middle;
    } else {
        // The stored value depends on how certain the gain is, and the first matching branch below
        // decides. In strong noise it follows the noise, so 0.006 gives -0.09, and the vote count
        // is stored as the code.
        float value = g.V < 3 ? -1.1f * spliceStep : -spliceStep;
        int code = 2;
        if (noiseHere < 0.0003f && Within(g.bestRatio, 0.95, 1.05) && g.O > -0.5 && input->range > 10000.0f) {
            value = kLargeStep;
        } else if (noiseHere < 0.00015f && Within(g.bestRatio, 0.85, 1.15)) {
            value = -spliceStep;
        } else if (noiseHere > 0.005f) {
            value = -15.0f * noiseHere;
            code = g.V;
        } else if (input->pulseWidth < 1000.0f && 8.0f * noiseHere > spliceStep) {
            value = -8.0f * noiseHere;
        }
        const int at = LightStepStart(scanPos, -1);
        AddRecord(kGain, at, value, true, code);
        gainDepth = Truncate(-1024.0 * g.O);
        lastGainPos = at;
        scanPos = std::max(scanPos, at);
    }
    // The gap is skipped so that the scan does not meet the same step again. A new section starts
    // only when no drop is open.
    scanPos += g.B;
    if (afterDrop == 0)
        AddRecord(kSection, scanPos, noiseHere);
}

// Searches from the newest record back, matching both type and position. Record 0 is never
// considered, and nothing happens if there is no match.
void ft_CL_DETECTOR::DeleteNewestGain()
{
    for (int k = eventCount - 1; k > 0; --k) {
        if (events[k].type == kGain && events[k].position == lastGainPos) {
            DeleteRecord(k, true);
            return;
        }
    }
}

// ---------------------------------------------------------------- gain or peak

int ft_CL_DETECTOR::GainOrPeak(int x, double O, bool overshoot)
{
    const int n = pulseSamples;
    const int b = BestReflectionStart(x);
    if (b < 0 || !(b + n / 2 < lastIndex))
        return 0;
    const Extreme top = WindowMaximum(raw, b, n / 2);
    const Extreme foot = WindowMinimum(raw, b, top.offset);
    int s = b + foot.offset;
    const int h = foot.value / 2 + top.value / 2;
    // Counts how many samples between the foot and the top are at or below the foot, itself
    // included. The mark needs more than half of them: 7 when the top is 12 samples on.
    int atOrBelow = 0;
    for (int k = s; k < s + top.offset; ++k)
        atOrBelow += raw[k] <= raw[s] ? 1 : 0;
    const bool countMark = top.offset > 9 && atOrBelow > top.offset / 2;
    bool passed = false;
    // s goes back down the rise while it is above the middle or still climbing, but stops once the
    // level is back to what the smoothed trace half a pulse or a pulse earlier predicts. A walk
    // that goes on from before x means the rise did not start after the step, so it is no peak.
    while (s > 0 && (raw[s] > h || raw[s] > raw[s - 1] + 3.0 * stepPerSample) &&
        raw[s] > work[s - n] - slopePerPulse && raw[s] > work[s - n / 2] - slopePerPulse / 2.0) {
        passed = passed || s < x;
        --s;
    }
    if (passed)
        return 0;
    int k = 0;
    while (k < s && (raw[s - k] > raw[s - k - 1] || (raw[s - k] == raw[s - k - 1] && top.value - foot.value < 100)))
        ++k;
    // In stronger noise a run of falling samples may be chance, so only half of it is followed.
    s -= noiseHere >= 0.002f ? k / 2 : k;
    if (s < x)
        return 0;
    peakSpread = 0.0f;
    const double R = Reflectance({.start = s, .end = s + n / 2, .threshold = noiseHere,
        .deviationStart = s > lastSectionPos + n ? lastSectionPos : -1});
    const double level = peakLevel;
    const double height = peakLevel - peakBase;
    const double D = LevelDifference(x, s, false);
    double S2 = 0.0;
    bool F2 = false;
    if (s > fitLen && s + fitLen + n < lastIndex)
        S2 = Step(raw, s - fitLen, s, s + n, s + n + fitLen, 1, &F2);
    // A rise this near to x is probably the step itself, so it counts as a peak only if the step
    // measurement reported an overshoot.
    const bool close = (s < x + 7 && noiseHere < 0.001f) || (s < x + n / 4 && noiseHere > 0.001f);
    if (close && !overshoot)
        return 0;
    if (!close) {
        // The level stays higher across the whole stretch, which speaks for a gain. D = -0.055 at
        // a noise of 0.0005 is enough when O is -0.06, since their ratio is near 1.
        if (D < -100.0 * noiseHere && (D <= -0.08 || Within(O / D, 0.5, 2.0)))
            return 0;
        if (!(F2 || s - x > fitLen || s - x > n / 2 || s - x > kmSamples / 10))
            return 0;
    }
    if (!countMark && IsModel(28, 30) && input->pulseWidth <= 1000.0f)
        return 0;
    // A low peak with the level raised by more than 0.05 in both measurements is left to be
    // recorded as a gain.
    if (height < 100.0 * noiseHere + 0.01 && S2 < -0.05 && O < -0.05)
        return 0;
    if (input->moduleModel > 54 && work[s] < (input->noiseFloor + 10.0) * 1024.0
        && (O < -0.5 || (O == 0.0 && height < 100.0 * noiseHere + levelRatios(floorLevel - work[s]))))
        return 0;
    if (!(R < 0.0) || RecordPeak(s, R, 1, 2) == 0)
        return 0;
    const int u = raw[scanPos];
    const double H = level - u / 1024;
    const bool saturated = level > input->peakSaturationLevel;
    const bool steep = H > 12.0 || (saturated && H > 10.0);
    // After a deep fall or a saturated peak the receiver has to recover, so a drop is opened at
    // scanPos and the in-fibre state is cleared.
    if (H > 4.0 || saturated) {
        afterDrop = scanPos;
        inFibre = 0;
        recoveryFrom = 0;
    }
    FollowPeakTail(steep, Truncate(level * 1024.0 - u));
    return 1;
}

// Step 1 of gain or peak: where within a pulse of x the rise reflects most; -1 when nowhere.
int ft_CL_DETECTOR::BestReflectionStart(int x)
{
    const int n = pulseSamples;
    // Just under the accepted range of -70 to 0, so the first valid start always wins.
    double best = -71.0;
    int b = -1;
    int bestRaw = raw[x];
    for (int i = 0; i < n && x + i < lastIndex; ++i) {
        const int end = std::min(x + i + n / 2, lastIndex);
        const double R = Reflectance({.start = x + i, .end = end, .threshold = noiseHere});
        if (!Within(R, -70.0, 0.0))
            continue;
        // On equal reflectance the later start wins. In the first third of the pulse a lower
        // starting sample also wins, even with less reflectance, which draws the start towards the
        // foot.
        if (R >= best || (i < n / 3 && raw[x + i] < bestRaw)) {
            best = R;
            b = x + i;
            bestRaw = raw[b];
        }
    }
    return b;
}

// ---------------------------------------------------------------- large drop

int ft_CL_DETECTOR::LargeDropCheck()
{
    const int x = candidatePos;
    const int n = pulseSamples;
    const double R0 = Reflectance({.start = x, .end = x + 3 * n / 4, .threshold = noiseHere});
    // A peak less than one level unit above the floor, or without a usable reflectance, gives no
    // reliable top, so the rise is searched for before x instead.
    RiseFound rise = floorLevel + 1024.0 >= 1024.0 * peakLevel || !Within(R0, -70.0, 0.0) ? LargestRiseBefore(x)
                                                                                          : RiseOfPeak(x);
    // About 0.015 level units. This also catches the -1 that LargestRiseBefore returns when it
    // finds nothing.
    if (rise.size <= 15)
        return 0;
    int f = rise.end;
    if (!WalkBackToRiseStart(f, rise))
        return 0;
    double R = Reflectance({.start = f, .end = f + 4 * n / 5, .threshold = noiseHere});
    if (R == 0.0 && 100024.0 * noiseHere < rise.size)
        R = Reflectance({.start = f, .end = f + 4 * n / 5, .threshold = noiseHere, .onWork = true});
    const double level = peakLevel;
    const double above = level - raw[scanPos] / 1024.0;
    // Integer division drops the fraction, so this distance is up to one unit larger than the
    // exact one: a raw value of 7900 counts as 7, not 7.71.
    const double aboveWhole = level - raw[scanPos] / 1024;
    if ((afterDrop != 0 && above < 0.42) ||
        (IsModel(28, 30) && peakLevel - peakBase < 0.25 && input->pulseWidth <= 1000.0f) ||
        (strongReflectionSeen &&
            ((raw[scanPos] < 10240 && above < 0.5) || (raw[scanPos] < 8000 && aboveWhole < 1.2))))
        return 0;
    const int code = noiseHere >= 0.001f && PeakClass(f) != 3 ? 2 : 3;
    if (!(R < 0.0) || RecordPeak(f, R, 1, code) == 0)
        return 0;
    MovePastLargePeak(f, level);
    return 1;
}

// Compares samples a fixed lag apart, with lags from n/2 down to n/14, so both slow and sudden
// rises are found. On equal size the earlier find, with the longer lag, stays.
ft_CL_DETECTOR::RiseFound ft_CL_DETECTOR::LargestRiseBefore(int x) const
{
    const int n = pulseSamples;
    RiseFound best;
    best.size = -1;
    auto search = [&](int m, int last) {
        for (int j = x - 5 * n / 6; j <= last; ++j) {
            const int size = raw[j + m] - raw[j];
            if (size > best.size)
                best = {size, j + m, (raw[j] + raw[j + m]) / 2};
        }
    };
    for (int divisor = 2; divisor <= 14; ++divisor) {
        const int m = n / divisor;
        // Lags under ten samples are allowed only down to n/7. With n = 100 the search stops at
        // divisor 11, where the lag would be 9.
        if (divisor > 7 && m <= 9)
            break;
        search(m, x - m);
    }
    // The half-pulse lag is repeated with later starts, so a rise may end up to a quarter pulse
    // past x.
    search(n / 2, x - n / 4);
    return best;
}

// Takes the top within three quarters of a pulse after x and the lowest sample in the quarter
// pulse before that top. The rise ends at the top, from where the walk back begins.
ft_CL_DETECTOR::RiseFound ft_CL_DETECTOR::RiseOfPeak(int x) const
{
    const int n = pulseSamples;
    const Extreme top = WindowMaximum(raw, x, 3 * n / 4);
    const int f = x + top.offset;
    const int foot = WindowMinimum(raw, f - n / 4, n / 4).value;
    return {top.value - foot, f, (top.value + foot) / 2};
}

// Step 4 of the large-drop check: f back to the foot of the rise; false when it passes the
// newest drop or peak, or when the trace dips below the foot and rises again after it.
bool ft_CL_DETECTOR::WalkBackToRiseStart(int& f, const RiseFound& rise) const
{
    const int n = pulseSamples;
    const double sps = stepPerSample;
    const int limit = lastReflectivePos + n;
    while (true) {
        if (raw[f] <= rise.middle && raw[f - 1] + sps >= raw[f])
            break;
        // Also stops above the middle once the trace is flat and no higher than the smoothed fibre
        // two pulses earlier, less one pulse of fall.
        if (raw[f] <= work[f - 2 * n] - slopePerPulse && std::abs(raw[f] - raw[f - 1]) <= 5.0 * sps &&
            std::abs(raw[f] - raw[f - 5]) <= 25.0 * sps)
            break;
        if (raw[f] <= work[f - n / 2] - slopePerPulse / 2.0)
            break;
        if (--f <= limit)
            return false;
    }
    // A large rise can still be steep at this point, so the walk continues until the slope over
    // one and two samples is small.
    if (rise.size > 250) {
        while (raw[f] - raw[f - 1] > 20.0 * sps || raw[f] - raw[f - 2] > 20.0 * sps) {
            if (--f <= limit)
                return false;
        }
    }
    // Equal samples are crossed only for small rises on a coarse step; otherwise a flat stretch
    // ends the walk.
    int back = 0;
    while (f - back > 0 && (raw[f - back - 1] < raw[f - back] ||
                               (raw[f - back - 1] == raw[f - back] && sps > 1.0 && rise.size <= 99)))
        ++back;
    f -= noiseHere >= 0.002f ? back / 2 : back;
    if (f <= limit)
        return false;
    return !DipsBelowStart(f, n);
}

void ft_CL_DETECTOR::MovePastLargePeak(int f, double level)
{
    const int n = pulseSamples;
    const double sps = stepPerSample;
    const int u = raw[scanPos];
    const bool large = level - u / 1024 > 4.0 || level > input->peakSaturationLevel;
    if (large) {
        afterDrop = scanPos;
        inFibre = 0;
    }
    // Leaves room for the look ten samples ahead: the last position tested reads sampleCount - 2.
    // If adding a pulse already passes the end, neither loop runs.
    const int end = sampleCount - 11;
    scanPos += n;
    while (scanPos < end && raw[f] < raw[scanPos])
        ++scanPos;
    // Over ten samples: the smoothed trace after a high peak, the raw one after a low one.
    auto fallOverTen = [&] { return large ? work[scanPos] - work[scanPos + 10] : raw[scanPos] - raw[scanPos + 10]; };
    const double tenSampleLimit = (large ? 20.0 : 30.0) * sps;
    // Moves on while the trace falls faster than fibre over one, three or ten samples. With a step
    // of 4 per sample the limits are 8, 20 and 80 counts, or 120 over ten after a low peak.
    while (scanPos < end &&
        (raw[scanPos] - raw[scanPos + 1] > 2.0 * sps || raw[scanPos] - raw[scanPos + 3] > 5.0 * sps ||
            fallOverTen() > tenSampleLimit))
        ++scanPos;
    if (!large && afterDrop == 0)
        AddRecord(kSection, scanPos, noiseHere);
}

// ---------------------------------------------------------------- tail peak

int ft_CL_DETECTOR::TailPeakSearch()
{
    auto reflects = [&](int from) {
        return Within(Reflectance({.start = from, .end = lastIndex, .threshold = noiseHere}), -55.0, 0.0);
    };
    // A second try from the middle of what is left finds a peak near the end that the full window
    // would dilute.
    if (!reflects(scanPos) && !reflects((scanPos + sampleCount) / 2))
        return 0;
    const Extreme top = WindowMaximum(raw, scanPos, lastIndex - scanPos);
    if (top.value < floorLevel)
        return 0;
    const double sps = stepPerSample;
    const int h = raw[scanPos + top.offset] / 2 + raw[scanPos] / 2;
    const int half = kmSamples / 2;
    const int n = pulseSamples;
    int s = scanPos + top.offset;
    while (s > 0) {
        if (raw[s] <= h && !(raw[s] > raw[s - 1] + 3.0 * sps) && !(raw[s] > raw[s - 3] + 10.0 * sps))
            break;
        bool goesOn = false;
        // For short pulses the level must exceed the smoothed trace both half a pulse and a full
        // pulse earlier; for long ones only the half pulse is compared.
        if (n < half)
            goesOn = raw[s] > work[s - n] - slopePerPulse && raw[s] > work[s - n / 2] - slopePerPulse / 2.0;
        else if (n > half)
            goesOn = raw[s] > work[s - n / 2] - slopePerPulse / 2.0;
        if (!goesOn)
            break;
        --s;
    }
    // The scan position moves to the foot even if the test below fails and 0 is returned.
    scanPos = s;
    // The first test began at an arbitrary place, so the reflectance is measured again from the
    // foot before a peak is recorded.
    if (!reflects(s))
        return 0;
    AddRecord(kPeak, s, noiseHere);
    return 1;
}

} // namespace legacy_solver
