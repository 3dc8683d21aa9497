// The evaluation pass: places each record's markers, measures its loss, reflectance and level,
// marks at most one record for deletion and proposes the end-of-fibre record.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

// Runs one pass over the table in ascending order, so an event is measured after the section
// before it but before the section after it. Values read from higher indices therefore come from
// an earlier pass or are still defaults. The first and last records are not visited, which keeps
// the neighbours i - 1 and i + 1 inside the table.
int ft_CL_DETECTOR::Evaluate(int final)
{
    if (final != 0) {
        evalFrom = 1;
        if (noiseFrom != 0)
            FinalPreStep();
    }
    // The proposal starts empty in each pass: drops and peaks overwrite it as the loop goes on,
    // while an end-of-range record fills it only if it is still 0.
    endIndex = 0;
    endScore = 0;
    bool sectionTaken = false;
    for (int i = std::max(evalFrom, 1); i <= eventCount - 2; ++i) {
        switch (events[i].type) {
        case kEndOfRange:
            if (endIndex == 0 && EndCheck(i - 1)) {
                // With i = 2 the record two back would be the launch itself, so no event is left
                // to be the end; the pass stops here and FinalDecisions is not reached.
                if (i == 2) {
                    SetNoFibre();
                    return eventCount;
                }
                // The check was on record i - 1; the proposal goes to the event before that one.
                endIndex = i - 2;
            }
            break;
        case kDrop:
            EvaluateDrop(i);
            break;
        case kPeak:
            EvaluatePeak(i);
            break;
        case kGain:
            EvaluateGain(i);
            break;
        case kSection:
            EvaluateSection(i, sectionTaken);
            break;
        default:
            break;
        }
    }
    if (final != 0)
        FinalDecisions();
    return eventCount;
}

// Chooses the two fit ranges, L1 to L2 before the event and R1 to R2 after it, at first as wide as
// the neighbouring records allow. The wide flags compare the unclipped ranges with the fit window,
// so they stay true after clipping.
ft_CL_DETECTOR::Markers ft_CL_DETECTOR::PlaceMarkers(int i)
{
    ft_EVENT_SLOT& record = events[i];
    const int G = FitWindow();
    const int P = record.position;
    Markers m;
    m.L1 = Slot(i - 1).position;
    const bool driftOrGain = record.type == kDrop || record.type == kGain;
    // With a window of 300, an event at 1000 and the previous record at 400, the 600 samples
    // before it exceed the window: L1 becomes 700 if kmSamples is at most 1000. With finer
    // sampling a drop or gain keeps up to 2000 samples and a peak keeps the whole range.
    if (P - m.L1 > G) {
        m.wideBefore = driftOrGain;
        if (kmSamples <= 1000)
            m.L1 = P - G;
        else if (driftOrGain && P - m.L1 > 2000)
            m.L1 = P - 2000;
    }
    m.L2 = P;
    m.R1 = record.sectionEnd;
    m.R2 = Slot(i + 1).sectionEnd;
    m.wideAfter = driftOrGain && m.R2 - m.R1 > G;
    if (m.R2 - m.R1 > G && kmSamples <= 1000 && (record.type != kPeak || m.R1 < m.R2))
        m.R2 = m.R1 + G;
    return m;
}

// Callers store again whenever a later step changes the loss or a marker; the last call decides
// what other records read through Slot.
void ft_CL_DETECTOR::StoreMarkers(int i, const Markers& m, double loss)
{
    ft_EVENT_SLOT& record = events[i];
    record.markerL1 = m.L1;
    record.markerL2 = m.L2;
    record.markerR1 = m.R1;
    record.markerR2 = m.R2;
    record.loss = static_cast<float>(loss);
}

// ---------------------------------------------------------------- drops

void ft_CL_DETECTOR::EvaluateDrop(int i)
{
    // Measures the drop, replaces doubtful results by other estimates, then marks it if the final
    // loss does not support it. A detector value of kLargeStep takes a shorter path that skips the
    // refinement and the threshold tests.
    Markers m = PlaceMarkers(i);
    ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    const int P = record.position;
    const int E = record.sectionEnd;
    // This is the loss left by an earlier measurement. An unmeasured record holds kNone, 1000, and
    // so gets mode 0.
    const int mode = record.loss < 0.05f ? 1 : 0;
    double loss = Step(work, m.L1, m.L2, m.R1, m.R2, mode);
    bool narrow = false;
    // A loss under the detector's value after a quiet section is measured again within a quarter
    // of kmSamples on each side. With kmSamples 400 and P = 5000, an L1 of 4700 moves to 4900. The
    // narrow flag later keeps RefineDropLoss from widening the range again.
    if (loss < V && V < kLargeStep && Slot(i - 1).value < 0.0008f && !IsModel(28, 30)) {
        m.L1 = std::max(m.L1, P - kmSamples / 4);
        m.R2 = std::min(m.R2, E + kmSamples / 4);
        loss = Step(work, m.L1, m.L2, m.R1, m.R2, mode);
        narrow = true;
    }
    // An exact 0.0 over a range this long is treated as no result and measured again in mode 0.
    if (loss == 0.0 && m.R2 - m.L1 > Low16(pulseSamples + 700))
        loss = Step(work, m.L1, m.L2, m.R1, m.R2, 0);
    const double d = LevelDifference(m.L2, m.R1, true);
    if (V == kLargeStep) {
        // The fitted loss has to agree with the level difference within a factor of four: 0.9
        // against d = 0.2 is 4.5 times as much, so 0.2 is taken. A negative loss also gives a
        // ratio under 0.25 and is replaced.
        if (d > 0.015 && (loss / d > 4.0 || loss / d < 0.25))
            loss = d;
        // A tiny loss gets one more chance by averaging: 0.01 with d = 0.03 becomes 0.02 and
        // stays, while 0.01 with d = 0.012 becomes 0.011 and is marked.
        if (loss < 0.015)
            loss = (loss + d) / 2.0;
        if (loss < 0.015)
            Mark(i);
        if (EndCheck(i))
            endIndex = i;
        StoreMarkers(i, m, loss);
        DropAfterDrop(i, loss, d);
        return;
    }
    loss = RefineDropLoss(i, m, loss, d, narrow);
    // EndCheck and the neighbour checks get only an index, so the record must hold the current
    // markers and loss before they run. The second store below is needed because
    // CheckDropAgainstLevel may move R2 as well as change the loss.
    StoreMarkers(i, m, loss);
    DropAfterDrop(i, loss, d);
    loss = CheckDropAgainstLevel(i, m, loss, d);
    StoreMarkers(i, m, loss);
    if (EndCheck(i)) {
        endIndex = i;
        return;
    }
    // Trace samples are in 1/1024 dB, so 1000 is just under 1 dB. From roughFrom on, a loss under
    // 0.15 dB or over 100 dB is still kept if the raw trace falls by at least that much; before
    // roughFrom the detector's value is the limit.
    const double rawStep = raw[m.L2] - raw[m.R1];
    if ((P < roughFrom && (loss > 100.0 || loss < V)) ||
        (P >= roughFrom && (loss < 0.15 || loss > 100.0) && rawStep < 1000.0))
        Mark(i);
    if (IsModel(109, 135))
        return;
    if (SwitchSampleInside(P, E) && loss < 0.1)
        Mark(i);
}

// Step 6: a loss that is not firm is measured again over the whole neighbouring sections.
double ft_CL_DETECTOR::RefineDropLoss(int i, const Markers& m, double loss, double d, bool narrow)
{
    // Firm means that fit and level difference agree within 20 percent over a long enough range,
    // and that the loss clears a limit which rises as the pulse gets shorter. A loss of 0.055 is
    // firm at pulse width 50 but not at 20, and at 10 or less nothing is firm. The test d != 0.0
    // comes first to protect the division.
    const double V = events[i].value;
    const float pulse = input->pulseWidth;
    const bool firm = d != 0.0 && Within(loss / d, 0.8, 1.2) && m.R2 - m.L1 > pulseSamples + 700 &&
        (pulse > 275.0f || (pulse > 100.0f && loss > 0.04) || (pulse > 30.0f && loss > 0.05) ||
            (pulse > 10.0f && loss > 0.06));
    if (firm || narrow || !(loss < 0.05 || (loss < 0.08 && pulseSamples < 40)))
        return loss;
    const int previous = Slot(i - 1).position;
    const int nextEnd = Slot(i + 1).sectionEnd;
    const double v = Step(work, previous, m.L2, m.R1, nextEnd, 1);
    // Taking over v makes the test v <= loss below true, so a zero loss also goes through the
    // third measurement unless v is already under V.
    if (loss == 0.0)
        loss = v;
    // A value under the threshold is returned on purpose: the caller compares the loss with V and
    // marks the drop when it is smaller.
    if (v < V)
        return v;
    // The third fit leaves out 100 samples next to the event on each wide side. It counts only if
    // it is under V and some fall of 0.005 dB backs it up: with V = 0.02, loss = 0.04 and v =
    // 0.03, a w of 0.018 is returned.
    if (v <= loss) {
        const int beforeEnd = m.L2 - (m.wideBefore ? 100 : 0);
        const int afterStart = m.R1 + (m.wideAfter ? 100 : 0);
        const double w = Step(work, previous, beforeEnd, afterStart, nextEnd, 0);
        if (w < V && (v <= loss - 0.005 || w <= V - 0.005 || w <= loss - 0.005))
            return w;
    }
    return loss;
}

// Step 7: a drop after a drop over a short section that is not fibre.
void ft_CL_DETECTOR::DropAfterDrop(int i, double loss, double d)
{
    if (Slot(i - 2).type != kDrop)
        return;
    const ft_EVENT_SLOT& section = Slot(i - 1);
    const int span = section.markerR1 - section.markerL1;
    // The last comparison matters for long pulses: with kmSamples 400 and pulseSamples 500 the
    // first limit is 600, but the span must still stay under 400.
    if (!(span < Low16(kmSamples / 4 + pulseSamples) && SectionCheck(i - 1) == 1 && span < kmSamples))
        return;
    // The limit scales with the value of the section after the drop: 0.001 there asks for 0.055
    // dB.
    const double u = 55.0 * Slot(i + 1).value;
    if (section.markerR1 - section.markerL2 < kmSamples / 100 && loss < u && d < u)
        Mark(i);
    const ft_EVENT_SLOT& dropBefore = Slot(i - 2);
    // Total less expected fall is the part of the section's loss that the earlier event explains.
    // kLargeStep is excluded because 99 is a tag, not a loss, and ordinary splits would all lie
    // below it.
    const LevelSplitResult split = LevelSplit(i - 1);
    if (split.total - split.expected < dropBefore.value && dropBefore.value != kLargeStep)
        Mark(i - 2);
    if (LevelDifference(dropBefore.markerL2, dropBefore.markerR1, true) < u)
        Mark(i - 2);
    if (d < u)
        Mark(i);
}

// Steps 8 to 10: the loss against the level difference, at the floor, and after a saturating peak.
double ft_CL_DETECTOR::CheckDropAgainstLevel(int i, Markers& m, double loss, double d)
{
    const double V = events[i].value;
    const int E = events[i].sectionEnd;
    const bool bothWide = m.wideBefore && m.wideAfter;
    // The level difference replaces a loss that is negative, above 40 dB or more than five times
    // off, provided d exceeds three times V. With V = 0.05, d = 0.3 and loss = 0.05 the ratio is 6
    // and 0.3 is taken. A loss of exactly 0 is left alone.
    if (!bothWide && (loss < 0.0 || loss > 40.0 || (loss > 0.0 && (d / loss < 0.2 || d / loss > 5.0))) && d > 3.0 * V)
        loss = d;
    // When the trace is already under the floor at the section's start, the fit after the drop
    // stops halfway through the section: from E = 8000 with the next end at 12000, R2 becomes
    // 10000. The change reaches the caller through the reference.
    if (work[E] < floorLevel && V > 0.25 && V > loss) {
        m.R2 = Low16((Slot(i + 1).sectionEnd + E) / 2);
        loss = Step(work, m.L1, m.L2, m.R1, m.R2, 0);
    }
    const ft_EVENT_SLOT& twoBack = Slot(i - 2);
    // A small loss behind such a peak is set to 0, which puts it under a positive V and lets the
    // caller's threshold test mark the drop.
    if (twoBack.type == kPeak && twoBack.code == 100 && !bothWide) {
        const double t = 25.0 * Slot(i + 1).value;
        const double previous = 25.0 * Slot(i - 1).value;
        if (loss < t && (loss < 0.1 || (d < previous && loss < previous && d < t)))
            loss = 0.0;
    }
    return loss;
}

bool ft_CL_DETECTOR::SwitchSampleInside(int P, int E) const
{
    // A switch sample exactly on either bound does not count as inside.
    const int s = input->switchSample;
    return s > P && s < E;
}

// ---------------------------------------------------------------- peaks

// A receiver that recovers slowly after a reflection leaves a tail of several pulses, still falling
// faster than fibre, where the section after the peak begins: a line fitted from there lies high
// at the peak, and the reflection's loss reads low or as a gain. The line after begins where the
// trace over a pulse no longer falls by more than a splice step, within eight pulses of the section's
// start and leaving a fit window; the reflection's extent reaches there, so that its measurement
// fits from there too. This goes beyond the engine's published rules, which fit from the section's
// start.
int ft_CL_DETECTOR::AfterPeakTail(int from, int to) const
{
    const int n = pulseSamples;
    // With n = 50, fitLen = 200 and a section from 1000 to 1500, the search stops at the smaller
    // of 1400 and 1300. The 2 * n term keeps both pulse-long means inside the section.
    const int last = std::min(from + 8 * n, to - std::max(fitLen, 2 * n));
    int at = from;
    while (at < last && raw.Mean(at, n) - raw.Mean(at + n, n) > stepPerPulse)
        ++at;
    // If the trace has not settled by the limit, or the section leaves no room to search, the
    // section's own start is returned, not the place where the search stopped.
    return at < last ? at : from;
}

void ft_CL_DETECTOR::EvaluatePeak(int i)
{
    const Markers m = PlaceMarkers(i);
    ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    // Reset for each peak, so that CheckPeakShape does not compare this peak's height with the
    // spread of another one.
    peakSpread = 0.0f;
    // Saved now because StoreMarkers overwrites it; CheckPeakShape compares the earlier loss with
    // the new one.
    const double L0 = record.loss;
    const bool afterPeak = Slot(i - 2).type == kPeak;
    double R = Reflectance({.start = m.L2, .end = m.R1, .threshold = V, .floor = input->noiseFloor,
        .base = m.L2 - m.L1 <= 49 ? record.level : 0.0, .deviationStart = Slot(i - 1).position});
    // The settled point is used for the fit and recorded in tailEnd, but m.R1 stays at the
    // section's start, so the stored markers and the later steps still refer to that.
    const int settled = AfterPeakTail(m.R1, m.R2);
    record.tailEnd = settled > m.R1 ? settled : 0;
    double loss = Step(afterPeak && m.L2 - m.L1 < 50 ? raw : work, m.L1, m.L2, settled, m.R2, 0);
    // A reflectance of 0.0 stands for no result. The second try halves the threshold, and a peak
    // found only that way is marked if it is weaker than -68 dB.
    if (R == 0.0) {
        R = Reflectance({.start = m.L2, .end = m.R1, .threshold = V / 2.0, .floor = input->noiseFloor});
        if (R < -68.0)
            Mark(i);
    }
    const double nf1024 = input->noiseFloor * 1024.0;
    if (work[m.R1] < nf1024 || work[m.R2] < nf1024) {
        const int s = work[m.L1] + work[m.L2] - work[m.R1] - work[m.R2];
        if (s > 3000 && loss < 3.0)
            loss = s / 1024.0;
    }
    if (peakLevel > input->peakSaturationLevel)
        record.flags |= kSaturatedFlag;
    loss = PeakLossAgainstLaunch(i, m, loss);
    StoreMarkers(i, m, loss);
    record.reflectance = static_cast<float>(R);
    // A peak proposed as the end skips the shape test, which could otherwise mark it.
    if (EndCheck(i))
        endIndex = i;
    else
        CheckPeakShape(i, m, L0, loss);
    R = RecheckPeakReflectance(i, m, R);
    record.reflectance = static_cast<float>(R);
    // A faint reflection with almost no loss is marked when the raw trace behind it is less than
    // 200/1024, about 0.2 dB, above its level at the peak's start.
    if (R < -70.0 && loss < 0.01 && raw[record.sectionEnd] < raw[record.position] + 200)
        Mark(i);
    if (loss < -3.0)
        record.loss = kNone;
    if (IsModel(109, 135))
        return;
    if (SwitchSampleInside(record.position, record.sectionEnd))
        Mark(i);
}

// Step 7: a peak's loss cannot take the level below the launch; without a fibre section before
// it the loss is what is left of the launch level.
double ft_CL_DETECTOR::PeakLossAgainstLaunch(int i, const Markers& m, double loss)
{
    const double J = input->injectionLevel;
    // A launch level of 0 means there is none to compare with, and the measured loss stands.
    if (J == 0.0)
        return loss;
    const double nextLevel = Slot(i + 1).level;
    // With J = 40, a next level of 36 and a loss of 5, the level before the peak would be 41,
    // above the launch; the loss is cut to 4.
    if (SectionCheck(i - 1) == 1 && nextLevel + loss > J)
        return J - nextLevel;
    // Here the contradiction is too large to correct: J = 40 with a level of 38 and a loss of 6
    // gives 44, more than 3 dB over the launch, so the loss becomes none.
    if (J + 3.0 < work[m.R1] / 1024.0 + loss || (loss > 3.0 && Slot(i - 2).level + 3.0 < events[i].level))
        return kNone;
    return loss;
}

// Step 8: peaks whose shape a step or the noise explains are marked.
void ft_CL_DETECTOR::CheckPeakShape(int i, const Markers& m, double L0, double loss)
{
    const ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    const int code = record.code;
    // An earlier loss of kNone fails the first test, so a peak that had no measured loss before
    // this pass is not judged by shape.
    if (!(L0 < 2.0 && code < 100 && m.R2 - m.R1 > 100))
        return;
    bool overshoot = false;
    const double r = Step(raw, m.L1, m.L2, m.R1, m.R2, 2, &overshoot);
    if (code < 3 || (record.level < 10.0f && code < 5) || m.L2 - m.L1 < 32 || (L0 < -0.2 && loss < -0.2)) {
        if (Slot(i - 2).type == kPeak && m.L2 - m.L1 < 50 && !overshoot)
            Mark(i);
        if ((r == 0.0 || r < -0.5) && !overshoot && V > 0.0025)
            Mark(i);
    }
    // Both ranges are open, so an earlier loss of exactly 0 does not count as small. With V =
    // 0.0005 the limits are plus and minus 0.05 dB.
    const bool smallLoss = Within(L0, 0.0, 100.0 * V) || Within(L0, -100.0 * V, 0.0);
    if (code < 3 && smallLoss && peakLevel - peakBase < 2.0 * peakSpread) {
        const StepSpreadResult spread = StepSpread(i, L0);
        if (!spread.consistent && V > 0.0005)
            Mark(i);
        if (Within(spread.mean, -0.02, 0.02) && 125.0 * V > peakLevel - peakBase)
            Mark(i);
    }
}

// Steps 9 to 13: the reflectance against the next level, after an event over a short section,
// near the guessed fibre end; a peak with no reflectance takes the reference less 10 dB.
double ft_CL_DETECTOR::RecheckPeakReflectance(int i, const Markers& m, double R)
{
    const ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    const double floor = input->noiseFloor;
    const double reference = input->reflectanceReference;
    const ft_EVENT_SLOT& next = Slot(i + 1);
    // The index limit keeps record i + 2 short of the last one. The reflectance measured from the
    // next section's level only decides about marking and is not returned.
    if (record.code < 3 && i < eventCount - 3 && raw[m.L2] + 100 < 1024.0 * next.level &&
        (SectionCheck(i + 1) == 0 || Slot(i + 2).type == kGain)) {
        const double again =
            Reflectance({.start = m.L2, .end = m.R1, .threshold = V, .floor = floor, .base = next.level});
        if (again < -70.0 || again == 0.0 || again < reference - 12.5)
            Mark(i);
    }
    const ft_EVENT_SLOT& twoBack = Slot(i - 2);
    if ((twoBack.type == kPeak || twoBack.type == kDrop || i == 2) && SectionCheck(i - 1) == 1) {
        if (i != 2) {
            // The base is the earlier peak's level only where that is the lower of the two;
            // otherwise 0.0 is passed. The doubled threshold asks more of a peak that follows
            // another event closely.
            const double base = twoBack.type == kPeak && twoBack.level < record.level ? twoBack.level : 0.0;
            R = Reflectance({.start = m.L2, .end = m.R1, .threshold = 2.0 * V, .floor = floor, .base = base});
        } else {
            CheckFirstEvent(m, R);
        }
    }
    if (Slot(i - 2).type == kGain)
        MarkAroundGainSection(i);
    if (fibreEndGuess != 0 && fibreEndGuess < m.L2 && (R < reference || R == 0.0))
        Mark(i);
    // The replacement comes last because the tests above still need to see 0.0 as no reflectance.
    // With a reference of -50 the result is -60.
    if (R == 0.0)
        R = reference - 10.0;
    return R;
}

// Step 10 for the first event: a peak that does not stand out of the launch is the launch's own.
void ft_CL_DETECTOR::CheckFirstEvent(const Markers& m, double R)
{
    const double J = input->injectionLevel;
    const bool noOffset = input->acquisitionOffset == 0;
    const Extreme top = WindowMaximum(raw, events[2].markerL2, m.R1 - events[2].markerL2);
    const int M = top.value;
    const ft_EVENT_SLOT& launch = events[0];
    const bool unusable = (J == 0.0 || M <= J * 1024.0) &&
        ((M < launch.level * 1024.0 - 2048.0 && noOffset) ||
            (M < J * 1024.0 && noOffset && ((launch.flags & kSaturatedFlag) != 0 || launch.reflectance > -20.0f)));
    if (unusable || m.L2 + top.offset < pulseSamples / 225 || R < -72.0 || !(R < 0.0) || M < raw[m.L2] + 200) {
        // The launch record's end and the first section's start both move to where the section
        // after the peak begins, so sectionEnd still equals the next record's position once the
        // peak is gone.
        dropIndex = 2;
        events[0].sectionEnd = Slot(3).position;
        events[1].position = Slot(3).position;
    }
}

// Step 11: a gain before a short section that is not fibre, whose event part is no real step.
void ft_CL_DETECTOR::MarkAroundGainSection(int i)
{
    const ft_EVENT_SLOT& section = Slot(i - 1);
    const int span = section.markerR1 - section.markerL1;
    if (!(span < kmSamples / 4 + pulseSamples && SectionCheck(i - 1) == 1 && span < kmSamples))
        return;
    const LevelSplitResult split = LevelSplit(i - 1);
    // A real gain makes this part clearly negative. With a section value of 0.002 the limits are
    // -0.2 and -0.1, so a part of -0.05 exceeds both and the earlier gain is marked.
    const double part = split.total - split.expected;
    if (part > -100.0 * section.value && part > -0.1)
        Mark(i - 2);
}

// ---------------------------------------------------------------- gains

void ft_CL_DETECTOR::EvaluateGain(int i)
{
    // Gains have negative losses, so a larger loss means a weaker gain and loss > V means that the
    // gain misses its threshold.
    const Markers m = PlaceMarkers(i);
    ft_EVENT_SLOT& record = events[i];
    const int P = record.position;
    const double d = LevelDifference(m.L2, m.R1, true);
    double loss = Step(raw, m.L1, m.L2, m.R1, m.R2, 0);
    const int previous = Slot(i - 1).position;
    const int nextEnd = Slot(i + 1).sectionEnd;
    // With more than 128 samples on both sides there is enough trace for a normal test, so the tag
    // is replaced by a real threshold. It is written to the record, so later passes use it too.
    if (record.value == kLargeStep && P - previous > 128 && nextEnd - record.sectionEnd > 128)
        record.value = -0.42f * spliceStep;
    const double V = record.value;
    if (V == kLargeStep && (loss <= -0.01 || d <= -0.01)) {
        StoreMarkers(i, m, loss);
        return;
    }
    loss = RefineGainLoss(i, m, loss, d);
    StoreMarkers(i, m, loss);
    CheckGainNeighbours(i, m, loss);
    if (IsModel(109, 135))
        return;
    if (SwitchSampleInside(P, record.sectionEnd))
        Mark(i);
}

// Step 3 and 4: the gain's loss over the whole sections, from the level difference when the
// step fits badly; gains that do not stand out of the sections' noise are marked.
double ft_CL_DETECTOR::RefineGainLoss(int i, const Markers& m, double loss, double d)
{
    const ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    const double u = Slot(i + 1).value;
    const double before = Slot(i - 1).value;
    // The wider measurement is kept only if it is weaker than V. With V = -0.06 and loss = -0.04,
    // a v of -0.05 is taken and misses the threshold, so the gain is marked below unless the level
    // difference replaces it.
    if (V < -spliceStep && (loss > -0.05 || (loss > -0.08 && pulseSamples < 40))) {
        const double v = Step(work, Slot(i - 1).position, m.L2, m.R1, Slot(i + 1).sectionEnd, 1);
        if (v > V)
            loss = v;
    }
    const ft_EVENT_SLOT& next = Slot(i + 1);
    // The next section is evaluated after this gain. Until its first evaluation its markers are 0,
    // and the test for a span under 1 lets that case through.
    const int nextSpan = next.markerR1 - next.markerL1;
    if (loss > V && pulseSamples < 200 && u < 0.00042 && d < -75.0 * u &&
        (nextSpan < 1 || nextSpan >= pulseSamples || d <= -0.07))
        loss = d;
    if (loss > -25.0 * before && loss > -25.0 * u && loss > -0.05 && input->range < 10000.0f)
        Mark(i);
    const ft_EVENT_SLOT& twoBack = Slot(i - 2);
    const bool afterBrightPeak = twoBack.type == kPeak &&
        ((twoBack.flags & kSaturatedFlag) != 0 || twoBack.reflectance > -20.0f) &&
        !(m.wideBefore && m.wideAfter) && !(loss <= -25.0 * u);
    const bool firstEvent = i == 2 && loss > -0.05 && record.position - m.L1 <= 99;
    if ((afterBrightPeak || firstEvent) &&
        (loss > -0.1 || (d > -25.0 * before && loss > -25.0 * before && d > -25.0 * u)))
        loss = 0.0;
    // A loss just set to 0 also arrives here when V is negative. The level difference can still
    // save the gain if it stands well out of the noise and the raw trace rises; with values of
    // 0.0004 before and 0.001 after, d must be under -0.06. The threshold is then tested again,
    // since d may miss it too.
    if (loss > V || loss < -100.0) {
        if (d < -150.0 * before && raw[m.L2] < raw[m.R1] && d < -50.0 * u)
            loss = d;
        if (loss > V || loss < -100.0)
            Mark(i);
    }
    return loss;
}

// Steps 5 to 7: a drop after the gain, large events on both sides of a long pulse, a gain before.
void ft_CL_DETECTOR::CheckGainNeighbours(int i, const Markers& m, double loss)
{
    const ft_EVENT_SLOT& record = events[i];
    const double V = record.value;
    const int code = record.code;
    const ft_EVENT_SLOT& twoAhead = Slot(i + 2);
    if (twoAhead.type == kDrop) {
        // The line after the gain runs right up to the drop, so it is fitted again over its first
        // half, away from the drop.
        if (m.R2 == twoAhead.markerL2) {
            const double q = Step(work, m.L1, m.L2, m.R1, m.R2 / 2 + m.R1 / 2, 0);
            if (q > V || q < -100.0)
                Mark(i);
            if (loss < -0.35 && code == 1)
                Mark(i);
        }
        if (m.R2 - m.R1 < pulseSamples && ((loss < -0.25 && code == 1) || loss > -0.07))
            Mark(i);
    }
    const ft_EVENT_SLOT& twoBack = Slot(i - 2);
    if (input->pulseWidth > 1000.0f) {
        // Up to two points for large losses on either side and, if there is one, up to two more
        // for short fit ranges. Only all four together mark the gain outright; two or three call
        // for another measurement. kNone is excluded by name because 1000 would pass as a large
        // loss.
        int count = (twoBack.loss > 0.5f && twoBack.loss != kNone ? 1 : 0) +
            (twoAhead.loss > 0.5f && twoAhead.loss != kNone ? 1 : 0);
        if (count > 0)
            count += (m.L2 - m.L1 < 2 * pulseSamples ? 1 : 0) + (m.R2 - m.R1 < 2 * pulseSamples ? 1 : 0);
        if (count > 3) {
            Mark(i);
        } else if (count > 1 && (twoBack.type == kPeak || twoBack.type == kDrop)) {
            const double r = Step(raw, m.L1, m.L2, m.R1, m.R2, 2, nullptr, 2);
            if (r > V || r < -100.0)
                Mark(i);
        }
    }
    if (twoBack.type == kGain)
        CheckGainBeforeGain(i, m, loss);
}

void ft_CL_DETECTOR::CheckGainBeforeGain(int i, const Markers& m, double loss)
{
    const ft_EVENT_SLOT& twoBack = Slot(i - 2);
    const ft_EVENT_SLOT& section = Slot(i - 1);
    // The section between is not fibre and the present gain is the stronger, so the earlier one
    // goes.
    if (SectionCheck(i - 1) == 1 && loss < twoBack.loss) {
        Mark(i - 2);
        return;
    }
    if (m.wideBefore || !(section.sectionEnd - section.position < kmSamples))
        return;
    const double p = twoBack.loss;
    const double q = -100.0 * section.value;
    // Of two gains over a short section the weaker is tested against the section's noise. With a
    // section value of 0.0005, q is -0.05; an earlier gain of -0.12 and a present one of -0.04
    // mark the present one.
    if (loss >= p) {
        if (loss > q || (loss > -0.05 && Step(raw, twoBack.markerL1, m.L2, m.R1, m.R2, 0) > -0.02))
            Mark(i);
        return;
    }
    if (p > q)
        Mark(i - 2);
    else if (p > -0.05 &&
        Step(raw, twoBack.markerL1, twoBack.markerL2, twoBack.markerR1, m.R2, 0) > -0.02)
        Mark(i - 2);
}

// ---------------------------------------------------------------- sections

void ft_CL_DETECTOR::EvaluateSection(int i, bool& sectionTaken)
{
    ft_EVENT_SLOT& section = events[i];
    // L1 is the start of the event before, so the loss covers that event's extent too, although
    // the slope is fitted only from L2 to R1. A slope of -0.00004 dB per sample from 1000 to 6000
    // gives 0.2 dB.
    section.markerL1 = Slot(i - 1).position;
    section.markerL2 = section.position;
    section.markerR1 = section.sectionEnd;
    const bool beforeQuietPeak = Slot(i + 1).type == kPeak && Slot(i + 1).value < 0.004f;
    const Line line = FitLine(beforeQuietPeak ? raw : work, section.markerL2, section.markerR1);
    double loss = -line.slope * (section.markerR1 - section.markerL1);
    // A line that rises is fitted again on the raw trace; if it still rises, the loss is held at
    // 0.
    if (loss < 0.0) {
        loss = -FitLine(raw, section.markerL2, section.markerR1).slope * (section.markerR1 - section.markerL1);
        loss = std::max(loss, 0.0);
    }
    section.loss = static_cast<float>(loss);
    if (endIndex != 0)
        EndCancelTest(i);
    // Record 0 is filled first, because TakeSectionForLaunch compares its level with the launch
    // level and may then replace its markers and level.
    if (i == 1)
        EvaluateLaunchRecord();
    if (!sectionTaken)
        TakeSectionForLaunch(i, sectionTaken, line.intercept);
    CheckSectionBetweenDropAndGain(i);
}

// Record 0 takes the launch level, the first section's markers and its reflectance.
void ft_CL_DETECTOR::EvaluateLaunchRecord()
{
    ft_EVENT_SLOT& launch = events[0];
    const ft_EVENT_SLOT& section = events[1];
    const double J = input->injectionLevel;
    launch.level = static_cast<float>(J);
    launch.markerL1 = section.markerL1;
    launch.markerL2 = section.markerL2;
    launch.markerR1 = section.markerR1;
    launch.loss = kNone;
    // The reflectance is measured against the injection level, before the level may be replaced
    // below. It is measured again only if TakeSectionForLaunch accepts a section.
    RecomputeLaunchReflectance();
    if (SectionCheck(1) == 1 && raw[section.markerL2] > floorLevel && raw[section.markerL2] < J * 1024.0)
        launch.level = static_cast<float>(LevelCarriedToStart(section.markerL2));
}

// A first section that fails its check gave the launch the level where the section starts, under
// the launch by the fibre before it: half a dB where a drop a pulse and a half into a 10 µs pulse
// leaves the section too short to pass. Beyond the engine's published rules: that level is carried
// back to the start by the fibre's expected fall, as a section that passes carries its own.
double ft_CL_DETECTOR::LevelCarriedToStart(int x) const
{
    // Both terms are in 1/1024 dB: a sample of 40000 and an expected fall of 512 give 39.5625 dB.
    return (raw[x] + ExpectedFall(x)) / 1024.0;
}

void ft_CL_DETECTOR::RecomputeLaunchReflectance()
{
    ft_EVENT_SLOT& launch = events[0];
    double R = Reflectance({.start = 0, .end = launch.markerR1, .floor = input->noiseFloor, .base = launch.level});
    if (peakLevel > input->peakSaturationLevel)
        launch.flags |= kSaturatedFlag;
    if (input->acquisitionOffset != 0 && R < backscatterLevel)
        R = 0.0;
    launch.reflectance = static_cast<float>(R);
}

// Step 4: the first suitable section of the pass gives the launch level, back-extrapolated.
void ft_CL_DETECTOR::TakeSectionForLaunch(int i, bool& sectionTaken, double I0)
{
    ft_EVENT_SLOT& launch = events[0];
    const ft_EVENT_SLOT& section = events[i];
    const double J = input->injectionLevel;
    auto takeMarkers = [&] {
        launch.markerL1 = section.markerL1;
        launch.markerL2 = section.markerL2;
        launch.markerR1 = section.markerR1;
    };
    if (SectionCheck(i) == 1) {
        // A section that fails its check needs at least 51 samples and a level above the floor.
        // Otherwise sectionTaken stays false and the next section is tried.
        if (!(section.markerR1 - section.markerL2 >= 51 && section.level > floorLevel / 1024.0))
            return;
        takeMarkers();
        launch.level = static_cast<float>((raw[section.markerR1] + ExpectedFall(section.markerR1)) / 1024.0);
    } else {
        // With J = 40, levels strictly between 39 and 40.5 count as right and the launch keeps
        // what it has.
        const bool launchOff = !Within(launch.level, J - 1.0, J + 0.5) || !Within(Slot(2).level, J - 1.0, J + 0.5);
        if (launchOff && (section.markerL2 < sampleCount / 8 || section.markerL2 < kmSamples / 5)) {
            takeMarkers();
            // Early sections use the fitted intercept, those at 5 to 8 the expected fall from
            // their start; from 9 on only the markers are taken.
            if (i < 5)
                launch.level = static_cast<float>(I0);
            else if (i < 9)
                launch.level = static_cast<float>((raw[section.markerL2] + ExpectedFall(section.markerL2)) / 1024.0);
        }
    }
    // Set even when the level was left as it was, so no later section of this pass can change it.
    sectionTaken = true;
    // A derived level more than 5 dB under or 2 dB over the launch is given up for the injection
    // level itself.
    if (i >= 2 && input->acquisitionOffset == 0 && J > 5.0 && (launch.level < J - 5.0 || launch.level > J + 2.0))
        launch.level = static_cast<float>(J);
    RecomputeLaunchReflectance();
}

// Step 5: a short section between a drop and a gain whose losses cancel: the smaller is noise.
void ft_CL_DETECTOR::CheckSectionBetweenDropAndGain(int i)
{
    const ft_EVENT_SLOT& section = events[i];
    const ft_EVENT_SLOT& before = Slot(i - 1);
    const ft_EVENT_SLOT& after = Slot(i + 1);
    const bool dropThenGain = before.type == kDrop && after.type == kGain;
    const bool gainThenDrop = before.type == kGain && after.type == kDrop;
    if (!(dropThenGain || gainThenDrop))
        return;
    const double value = section.value;
    const double lb = before.loss;
    const double la = after.loss;
    // If the event after is still unmeasured, its loss of 1000 makes the sum far too large and
    // nothing is marked.
    if (!(value * 50.0 > lb + la && section.markerR1 - section.markerL2 < kmSamples / 6))
        return;
    // With value = 0.002, a drop of 0.08 and a gain of -0.05 both lie within 0.2, and the gain,
    // being smaller in size, is marked.
    if (lb > 0.0 && lb < 100.0 * value && la > -100.0 * value)
        Mark(lb < -la ? i - 1 : i + 1);
    if (la > 0.0 && la < 100.0 * value && lb > -100.0 * value)
        Mark(la < -lb ? i + 1 : i - 1);
}

// Returns 0 for a section that passes as fibre and 1 for one that does not. A section ending under
// the noise floor fails whatever its slope.
int ft_CL_DETECTOR::SectionCheck(int k) const
{
    const ft_EVENT_SLOT& section = Slot(k);
    const int P = section.position;
    const int E = section.sectionEnd;
    if (input->noiseFloor > 0.0f && work[E] < input->noiseFloor * 1024.0)
        return 1;
    int s = PlausibleSlope(P, E) ? 0 : 1;
    if (s == 0 || !(E - Slot(k - 1).position > 2 * fitLen))
        return s;
    // The section just before the proposed end is accepted, so the result depends on whether
    // endIndex has already been set in this pass.
    if (endIndex == k + 1)
        s = 0;
    const int stride = 2 * fitLen;
    // Growing leading parts are tried, since a disturbed far end can spoil the slope of the whole.
    // With fitLen 100 and 1000 samples these are 200, 400, 600 and 800 long, and one with a
    // plausible fall is enough.
    for (int j = 1; j < (E - P) / stride; ++j) {
        const int e = P + stride * j;
        if (e >= sampleCount)
            return s;
        const double F = -FitLine(work, P, e).slope * (e - P) * pulseSamples * 1024.0 / (stride * j);
        if (F < 3.0 * slopePerPulse && F < slopePerPulse + halfKmSlope && (F > slopeMin || F > slopePerPulse / 3.0))
            return 0;
    }
    return s;
}

bool ft_CL_DETECTOR::PlausibleSlope(int s, int e) const
{
    const int n = e - s;
    // The tests run from strict to loose as the section gets longer; under 21 samples no slope is
    // accepted.
    if (n < 21)
        return false;
    const double F = FallPerPulse(work, s, e);
    if (n > pulseSamples / 5 && F > 0.8 * slopePerPulse && F < 1.2 * slopePerPulse)
        return true;
    if (n > fitLen && (PlausibleFall(F, n) || PlausibleFall(FallPerPulse(raw, s, e), n)))
        return true;
    if (n <= 200)
        return false;
    // The last resort for more than 200 samples takes two single samples 35 in from the ends,
    // hence the divisor n - 70. A difference of 512 over 1070 samples with a pulse of 50 gives
    // 25.6 per pulse. Only an upper limit applies, so a flat section passes.
    const int u = work[s + 35];
    const int v = work[e - 35];
    if (!(u > floorLevel && v > floorLevel))
        return false;
    const double G = static_cast<double>(u - v) * pulseSamples / (n - 70);
    return G < slopeMax || G < 4.0 * slopePerPulse;
}

bool ft_CL_DETECTOR::PlausibleFall(double F, int n) const
{
    // This is the error in dB over the whole section, which lets short sections deviate more in
    // slope: 2 units per pulse too much over 1500 samples with a pulse of 50 is 60/1024, or 0.059,
    // just under the limit.
    const double deviation = std::fabs((F - slopePerPulse) * n / pulseSamples / 1024.0);
    return (F > slopeMin || F > slopePerPulse / 3.0) &&
        (F < slopeMax || (F < 3.0 * slopePerPulse && (F < slopePerPulse + halfKmSlope || deviation < 0.06)));
}

ft_CL_DETECTOR::LevelSplitResult ft_CL_DETECTOR::LevelSplit(int k) const
{
    const double J = input->injectionLevel;
    // The highest believable level, 1 dB over the launch. Without a launch level it is 65535, the
    // top of the 16-bit range.
    const int e = J != 0.0 ? Truncate((J + 1.0) * 1024.0) : 0xFFFF;
    const ft_EVENT_SLOT& section = Slot(k);
    const ft_EVENT_SLOT& before = Slot(k - 1);
    const int f = raw[before.markerL2];
    const int end = raw[section.markerR1];
    LevelSplitResult result;
    result.expected = ExpectedFall(section.markerR1 - section.markerL1) / 1024.0;
    if (e < f && e < raw[before.markerR1]) {
        // Both sides of the event lie above that level, so no split can be measured. The extra
        // 1000 keeps DropAfterDrop's split test from marking the earlier drop but lets
        // MarkAroundGainSection mark the earlier gain.
        result.total = result.expected + 1000.0;
        return result;
    }
    const double h = Slot(k - 2).level;
    // The sample before the event serves as the starting level if it is at most 150/1024, about
    // 0.15 dB, above the level two records back. Otherwise that level is used, or the launch level
    // if it is itself too high.
    if (h * 1024.0 + 150.0 >= f && e >= f) {
        const double threeBack = Slot(k - 3).level;
        if (k < 3 || f < 1024.0 * threeBack)
            result.total = (f - end) / 1024.0;
        else
            result.total = threeBack - end / 1024.0;
    } else if (e >= 1024.0 * h) {
        result.total = h - end / 1024.0;
    } else {
        result.total = J - end / 1024.0;
    }
    return result;
}

} // namespace legacy_solver
