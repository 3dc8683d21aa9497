// The fibre end: the end check every evaluation runs, the cancel test of a proposed end, the
// pre-step of the final evaluation at the noise region, and the final decisions on the end and on
// a trace without fibre.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace legacy_solver {

namespace {

bool IsDropOrPeak(int type)
{
    return type == kDrop || type == kPeak;
}

// Fibre on both sides of a connector falls at much the same slope; a receiver's recovery need not.
constexpr double kRecoverySlopeRatio = 2.0 / 3.0;
// A recovery that starts without a drop falls this many times faster than the steepest fibre.
constexpr double kRecoveryOverFibre = 3.0;
// Samples in a row at the top of a peak that the receiver clipped.
constexpr int kClippedRun = 4;
// The pieces a receiver's recovery falls unlike fibre in, each.
constexpr int kRecoveryPieces = 8;

} // namespace

// ---------------------------------------------------------------- the final pre-step

void ft_CL_DETECTOR::FinalPreStep()
{
    const int limit = endIndex != 0 ? endIndex : eventCount - 1;
    int s0 = 0;
    for (int k = 1; k < limit; ++k) {
        if (events[k].type == kSection && events[k].sectionEnd > noiseFrom) {
            s0 = k;
            break;
        }
    }
    if (s0 == 0) {
        if (endIndex != 0)
            return;
        s0 = eventCount - 1;
    }
    if (s0 < 1)
        return;
    const ft_EVENT_SLOT& section = events[s0];
    const int P = section.position;
    const int E = section.sectionEnd;
    const int middle = P / 2 + E / 2;
    bool halvesDisagree = false;
    if (E > P && static_cast<double>(E - noiseFrom) / (E - P) > 0.33) {
        const double first = FitLine(raw, P, middle).slope;
        const double second = FitLine(raw, middle, E).slope;
        halvesDisagree = first == 0.0 || !(second / first >= 0.74 && second / first <= 1.35);
    }
    const bool notFibreBefore = SectionCheck(s0) == 1;
    KeepLargestDropInNoise(s0);
    if (notFibreBefore && SectionCheck(s0) == 1) {
        ft_EVENT_SLOT& before = events[s0 - 1];
        if (before.type == kDrop && work[before.position] < floorLevel)
            before.type = kEndOfRange;
        else
            InsertEnd(s0, noiseFrom);
        return;
    }
    if (s0 + 1 == endIndex && Slot(endIndex).position - noiseFrom < Slot(endIndex).position / 7 &&
        !halvesDisagree)
        return;
    if (PlausibleSlope(P, noiseFrom))
        InsertEnd(s0, noiseFrom);
    else if (PlausibleSlope(P, middle))
        InsertEnd(s0, middle);
    else if (s0 + 1 < eventCount && events[s0 + 1].type == kDrop && work[events[s0 + 1].position] < floorLevel &&
        s0 + 1 != endIndex)
        events[s0 + 1].type = kEndOfRange;
    else if (s0 + 1 != endIndex)
        InsertEnd(s0, events[s0].sectionEnd - 1);
}

// Step 3 of the pre-step: in the noise region only the largest drop stands, and peaks that rise
// clearly above the noise.
void ft_CL_DETECTOR::KeepLargestDropInNoise(int s0)
{
    int largest = -1;
    for (int k = s0; k <= eventCount - 2; ++k) {
        if (k != endIndex && events[k].type == kDrop && (largest < 0 || events[k].loss > events[largest].loss))
            largest = k;
    }
    const int noiseTop = work[noiseFrom] + 2048;
    for (int k = eventCount - 2; k >= s0; --k) {
        if (k == endIndex)
            continue;
        const bool weakPeak = events[k].type == kPeak && PulseMaximum(events[k].position) < noiseTop;
        const bool otherDrop = events[k].type == kDrop && k != largest;
        if (!(weakPeak || otherDrop))
            continue;
        DeleteRecord(k, true);
        if (endIndex > k)
            endIndex -= 2;
    }
}

void ft_CL_DETECTOR::InsertEnd(int k, int x)
{
    if (k < 0 || k >= eventCount || !InsertRecords(k + 1, 2))
        return;
    ft_EVENT_SLOT& section = events[k];
    ft_EVENT_SLOT& end = events[k + 1];
    ft_EVENT_SLOT& rest = events[k + 2];
    rest = section;
    rest.position = x;
    end = {};
    end.type = kEndOfRange;
    end.flags = kCreatedFlag;
    end.code = 3;
    end.markerL1 = end.markerL2 = end.markerR1 = end.markerR2 = x;
    end.position = x;
    end.sectionEnd = x;
    end.value = section.value;
    end.level = section.level;
    section.sectionEnd = x;
}

// ---------------------------------------------------------------- the end check

bool ft_CL_DETECTOR::EndCheck(int k)
{
    const ft_EVENT_SLOT& record = Slot(k);
    if (record.type == kSection)
        return SectionEndsFibre(k);
    if (!IsDropOrPeak(record.type))
        return false;
    const int e = EndScore(k);
    if (e == 0 || EndConflicts(k, e))
        return false;
    endScore = e;
    return true;
}

// A fibre section that falls much faster than fibre does: the fibre ends in it.
bool ft_CL_DETECTOR::SectionEndsFibre(int k)
{
    const ft_EVENT_SLOT& section = Slot(k);
    const int P = section.position;
    const int E = section.sectionEnd;
    const double fall = E == P ? 0.0 : static_cast<double>(pulseSamples) * (raw[P] - raw[E]) / (E - P);
    if (!(2.0 * (E - P) * slopePerPulse / pulseSamples + 1500.0 < fall))
        return false;
    endScore = 3;
    return true;
}

// Step 1 and 2: 6 for a large reflective end, 3 for a plain one, 0 when the record is no end. A
// record on the top of a clipped peak is judged with that peak, from its foot.
int ft_CL_DETECTOR::EndScore(int k) const
{
    const ft_EVENT_SLOT& r = Slot(k);
    const ft_EVENT_SLOT& top = Slot(ClippedPeakOf(k));
    const EndCandidate c{.record = r, .top = top, .peak = top.type == kPeak, .reflectance = top.reflectance, .saturated = ((r.flags | top.flags) & kSaturatedFlag) != 0, .noiseNear = noiseFrom != 0 && noiseFrom < r.position + kmSamples / 2, .foot = raw[top.markerL2]};
    int e = 0;
    if (LossTooLargeForAnEvent(c))
        e = c.peak && Within(c.reflectance, -25.0, 0.0) ? 6 : 3;
    else if (FallsFromItsFoot(c) || TraceAfterLiesUnderItsFoot(c) || (c.peak && c.reflectance < 0.0 && ReflectsLikeAnEnd(c)) || (c.peak && c.saturated && RecoveryOutlastsRange(k)))
        e = 3;
    else
        return 0;
    const bool dropInNoise = r.type == kDrop && (noiseFrom == 0 || r.position > noiseFrom);
    if (!dropInNoise && SectionAfterIsNoFibre(k))
        e += 3;
    return e;
}

// A loss larger than any event's, yet within what the level there can lose.
bool ft_CL_DETECTOR::LossTooLargeForAnEvent(const EndCandidate& c) const
{
    return c.record.loss > 3.0f && c.record.loss < work[c.record.position] / 700.0;
}

// The trace after the record lies 3 dB under the foot it rose from, a foot no higher than the
// level before.
bool ft_CL_DETECTOR::FallsFromItsFoot(const EndCandidate& c) const
{
    return raw[c.record.markerR1] + 3000 < c.foot && c.foot < raw[c.top.markerL1] + 1024;
}

// As FallsFromItsFoot, the trace after the record read by its median over a pulse. This goes
// beyond the engine's published rules, which read the one sample at R1: in the noise after an end
// that sample may be a spike above the foot, and a weak reflective end or a drop into the noise
// then fails every test while a spike in the noise after it passes.
bool ft_CL_DETECTOR::TraceAfterLiesUnderItsFoot(const EndCandidate& c) const
{
    const int from = c.record.markerR1;
    const int count = std::min(pulseSamples, sampleCount - from);
    if (count < 1 || !(c.foot < raw[c.top.markerL1] + 1024))
        return false;
    std::vector<int> after(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        after[static_cast<std::size_t>(i)] = raw[from + i];
    const auto middle = after.begin() + count / 2;
    std::nth_element(after.begin(), middle, after.end());
    return *middle + 3000 < c.foot;
}

// The published tests of a reflection bright enough for an end, by where it stands.
bool ft_CL_DETECTOR::ReflectsLikeAnEnd(const EndCandidate& c) const
{
    const ft_EVENT_SLOT& r = c.record;
    const double refl = c.reflectance;
    const bool bright = refl > -25.0;
    const bool brightNearNoise = bright && c.noiseNear;
    const bool brighterNearFloor = refl > -20.0 && input->noiseFloor + 10.0 > r.level;
    const bool brightOverFall = bright && (raw[r.markerR1] < c.foot || raw[r.markerR2] < c.foot);
    const bool brightAtTraceEnd = bright && sampleCount < r.position + pulseSamples;
    const bool clippedNearNoise = refl > -40.0 && c.saturated && c.noiseNear;
    const bool clippedOverFall = refl > -40.0 && c.saturated && raw[r.markerR1] + 1000 < c.foot;
    return brightNearNoise || brighterNearFloor || brightOverFall || brightAtTraceEnd || clippedNearNoise || clippedOverFall;
}

// Step 2: the section after the record falls faster than fibre, rises, or lies far under the
// level before the record.
bool ft_CL_DETECTOR::SectionAfterIsNoFibre(int k) const
{
    const ft_EVENT_SLOT& next = Slot(k + 1);
    const int start = raw[next.position];
    const int end = raw[next.sectionEnd];
    int before = raw[Slot(k).position];
    if (k > 1)
        before = std::min(before, Truncate(1024.0 * Slot(k - 2).level));
    int fall = start - end;
    if (fall < 0 && start > floorLevel && end > floorLevel)
        fall = 0;
    const double fibre = 2.0 * (next.sectionEnd - next.position) * slopePerPulse / pulseSamples + 2048.0;
    return fall > fibre || fall < 0 || before - end > fibre + 3000.0;
}

// Steps 3 to 5: a candidate end that an end proposed before outweighs.
bool ft_CL_DETECTOR::EndConflicts(int k, int e)
{
    const ft_EVENT_SLOT& r = Slot(k);
    const ft_EVENT_SLOT& current = Slot(endIndex);
    if (e > 5 && endScore > 5 && r.reflectance < -20.0f) {
        if (((input->noiseFloor + 3.0) * 1024.0 > raw[r.position] && raw[current.position] > floorLevel) ||
            endIndex >= k - 1)
            return true;
        for (int j = k - 1; j >= 1 && SectionCheck(j) == 1; j -= 2) {
            if (endIndex >= j)
                return true;
        }
    }
    if (endScore != 0 && EarlierEndStands(k))
        return true;
    if (e < endScore)
        return true;
    if (e >= 6 && endScore >= 6 && current.reflectance + 10.0f >= r.reflectance) {
        int n = 0;
        for (int j = k - 1; j >= 0; --j) {
            if (events[j].position > noiseFrom) {
                n = j;
                break;
            }
        }
        const double reach = (r.position - current.markerL2) * 2.0 * slopePerPulse / pulseSamples + 5120.0;
        const double top = std::min<double>(raw[current.markerL2], 1024.0 * events[0].level);
        if (reach < top - raw[r.position] || (endIndex < n && n < k))
            return true;
    }
    return false;
}

// Step 4: the proposed end stays when it is far back, higher, or a bright peak before a drop, and
// when the receiver recovers after it: a candidate in the recovery is none.
bool ft_CL_DETECTOR::EarlierEndStands(int k) const
{
    if (ReceiverRecoversAfterEnd())
        return true;
    const ft_EVENT_SLOT& r = Slot(k);
    const ft_EVENT_SLOT& current = Slot(endIndex);
    const bool bright = current.reflectance > -20.0f ||
        (current.reflectance > -40.0f && (current.flags & kSaturatedFlag) != 0);
    if (r.type == kPeak && current.type == kPeak && endIndex < k - 6 && current.reflectance > r.reflectance)
        return true;
    if (endIndex < k - 5)
        return true;
    if (k == endIndex + 2) {
        if (r.level + 3.0f < current.level && r.level + 3.0f < events[0].level && SectionCheck(k - 1) == 1)
            return true;
        if (r.level + 3.0f < current.level && r.position < current.position + kmSamples)
            return true;
        if (r.type == kDrop && current.type == kPeak && current.level > r.level + 1.0f && bright &&
            SectionCheck(k - 1) == 1)
            return true;
    }
    return r.type == kDrop && raw[r.markerL2] < floorLevel && current.type == kPeak && bright;
}

// ---------------------------------------------------------------- the cancel test

void ft_CL_DETECTOR::ClearEnd()
{
    endIndex = 0;
    endScore = 0;
}

void ft_CL_DETECTOR::EndCancelTest(int k)
{
    if (ReceiverRecoversAfterEnd())
        return;
    if (EventsGoOnAfter(k)) {
        ClearEnd();
        return;
    }
    if (EndIsKept(k))
        return;
    const ft_EVENT_SLOT& section = Slot(k);
    const int P = section.position;
    const int E = section.sectionEnd;
    const double J = input->injectionLevel;
    const double nf = input->noiseFloor;
    if (raw[P] > floorLevel && raw[E] > floorLevel) {
        if (SectionCheck(k) == 0 && (Slot(endIndex).loss * 1024.0 < raw[P] || raw[P] > 8000))
            ClearEnd();
        if (E - P <= 2 * pulseSamples || J <= 10.0 || raw[P] <= J * 1024.0 - 1024.0 || raw[E] <= J * 1024.0 - 1024.0)
            return;
    } else {
        auto low = [&](int value) {
            return value <= floorLevel / 2 || value < 4097 || value <= (nf + 1.0) * 1024.0;
        };
        if (low(raw[P]) || low(raw[E]) || SectionCheck(k) == 1 || EndCheck(k))
            return;
    }
    ClearEnd();
}

// A reflection that drove the receiver into its limit, followed by a stretch that falls at another
// slope than the nearest fibre before it: that stretch is the receiver recovering, not fibre, and
// no section in it takes the end back. Where the reflection dropped the level by more than a
// connector could, the section after it tells; otherwise the stretch after its extent must fall
// much faster than any fibre, whatever small events its recovery shows.
bool ft_CL_DETECTOR::ReceiverRecoversAfterEnd() const
{
    const ft_EVENT_SLOT& end = Slot(endIndex);
    const int top = ClippedPeakOf(endIndex);
    if (top < 2 || Slot(top).type != kPeak || !ReachesSaturation(top) || end.loss == kNone
        || endIndex + 1 >= eventCount)
        return false;
    int fibre = top - 1;
    while (fibre >= 1 && SectionCheck(fibre) != 0)
        fibre -= 2;
    if (fibre < 1)
        return false;
    const double before = FitLine(work, events[fibre].position, events[fibre].sectionEnd).slope;
    if (!(before < 0.0))
        return false;
    const ft_EVENT_SLOT& after = events[endIndex + 1];
    double tail = 0.0;
    if (end.loss > 3.0f && after.sectionEnd - after.position >= fitLen) {
        tail = FitLine(work, after.position, after.sectionEnd).slope;
    } else {
        const int last = std::min(end.markerR1 + std::max(fitLen, kmSamples / 2), lastIndex);
        if (last - end.markerR1 < fitLen)
            return false;
        tail = FitLine(work, end.markerR1, last).slope;
        if (!(tail < -kRecoveryOverFibre * slopeMax / pulseSamples / 1024.0) || !EveryPieceFallsUnlikeFibre(end.markerR1, last, before))
            return false;
    }
    return SlopeUnlikeFibre(tail, before);
}

bool ft_CL_DETECTOR::SlopeUnlikeFibre(double slope, double fibre)
{
    const double ratio = slope / fibre;
    return ratio < kRecoverySlopeRatio || ratio > 1.0 / kRecoverySlopeRatio;
}

// Each eighth of [from, to] falls at another slope than the fibre's. A recovery does all along,
// whatever small events it shows; fibre with events every hundred metres falls as steeply over
// the whole stretch, but at the fibre's slope between them. This goes beyond the engine's
// published rules, as the recovery test it completes does: over the whole stretch alone, a
// clipped connector followed by such events was read as the end of a fibre that goes on.
bool ft_CL_DETECTOR::EveryPieceFallsUnlikeFibre(int from, int to, double fibre) const
{
    const int piece = (to - from) / kRecoveryPieces;
    if (piece < kClippedRun)
        return true;
    for (int k = 0; k < kRecoveryPieces; ++k) {
        if (!SlopeUnlikeFibre(FitLine(work, from + k * piece, from + (k + 1) * piece).slope, fibre))
            return false;
    }
    return true;
}

// A clipped peak whose fall runs to the last sample, falling there much faster than any fibre: the
// range ends in the receiver's recovery from it, and no fibre after it is seen. A clipped peak
// only bounds its reflectance, so the reflectance does not tell.
bool ft_CL_DETECTOR::RecoveryOutlastsRange(int k) const
{
    const ft_EVENT_SLOT& r = Slot(k);
    const int from = (r.position + lastIndex) / 2;
    if (r.markerR1 + pulseSamples < lastIndex || lastIndex - from < fitLen)
        return false;
    return FitLine(work, from, lastIndex).slope < -kRecoveryOverFibre * slopeMax / pulseSamples / 1024.0;
}

// A record that ends a stretch still at the receiver's limit after a peak is that peak's fall or
// a ripple of its top: the receiver held the peak longer than the peak's extent. The first such
// peak, else the record.
int ft_CL_DETECTOR::ClippedPeakOf(int k) const
{
    const double limit = input->peakSaturationLevel * 1024.0;
    const auto held = [&](const ft_EVENT_SLOT& section) {
        for (int i = section.position; i < section.sectionEnd; ++i) {
            if (!(raw[i] > limit))
                return false;
        }
        return section.position < section.sectionEnd;
    };
    while (k >= 3 && IsDropOrPeak(Slot(k).type) && Slot(k - 2).type == kPeak && held(Slot(k - 1)))
        k -= 2;
    return k;
}

// The receiver's limit holds a clipped peak flat: several samples in a row at the pulse's
// highest value. The trace's samples need not be on the scale of the saturation level it gives.
// This asks the pulse's own shape, and ClippedPeakOf the limit, on purpose: a peak whose limit is
// unknown or on another scale still shows its flat top, while a stretch held between two records
// of one clipped peak may ripple under the limit with no two codes alike. Either test in the
// other's place loses clipped ends: the limit here those of traces given a limit of another
// scale, equal codes there the rippling tops.
bool ft_CL_DETECTOR::ReachesSaturation(int k) const
{
    const ft_EVENT_SLOT& record = Slot(k);
    if ((record.flags & kSaturatedFlag) != 0)
        return true;
    const int top = Truncate(PulseMaximum(record.position));
    const int last = std::min(record.position + pulseSamples, sampleCount);
    int run = 0;
    for (int i = record.position; i < last && run < kClippedRun; ++i)
        run = raw[i] == top ? run + 1 : 0;
    return run >= kClippedRun;
}

// Step 1: two or more records after the section at the level the fibre would have: no end.
bool ft_CL_DETECTOR::EventsGoOnAfter(int k) const
{
    const double nf = input->noiseFloor;
    double level = Slot(k).level - Slot(k).loss;
    int count = 0;
    for (int r = k + 1; r <= k + 5 && r < 150 && r < eventCount; ++r) {
        if (events[r].position <= kmSamples)
            continue;
        if (std::fabs(events[r].level - level) <= 0.5 && events[r].level > nf + 7.0 && events[r].level > 7.0f)
            ++count;
        level -= events[r].loss;
    }
    return count >= 2 && k == endIndex + 1;
}

// Steps 2 to 5: the proposed end stands against the section after it.
bool ft_CL_DETECTOR::EndIsKept(int k) const
{
    const ft_EVENT_SLOT& end = Slot(endIndex);
    const ft_EVENT_SLOT& section = Slot(k);
    const double J = input->injectionLevel;
    const double nf = input->noiseFloor;
    const double lv = end.level;
    if (end.type == kPeak && end.reflectance > -25.0f && lv - nf < J - lv &&
        (lv < nf + 10.0 || (lv < nf + 15.0 && Slot(endIndex + 2).type == kEndOfRange)))
        return true;
    const double nextLevel = Slot(k + 1).level;
    if (lv >= slopeMax / pulseSamples * (section.markerR1 - end.markerL2) / 1024.0 + nextLevel + 3.0) {
        bool allAbove = true;
        for (int r = endIndex + 1; r <= endIndex + 3; ++r)
            allAbove = allAbove && Slot(r).level > nf + 10.0;
        if (J - 2.0 >= lv && (nextLevel <= 15.0 || section.markerR1 - section.markerL1 <= 2 * kmSamples) &&
            J - 3.0 >= section.level && end.markerL2 >= sampleCount / 4 && !allAbove)
            return true;
    }
    double a = end.loss;
    if (section.sectionEnd - section.position > kmSamples / 2 && section.position > kmSamples &&
        work[section.position] > floorLevel + 7000 && work[section.sectionEnd] > floorLevel + 7000)
        a -= 7.0;
    int s = k - endIndex;
    for (int r = k + 2; r < eventCount; r += 2) {
        if (events[r].level * 1024.0 > floorLevel)
            s -= 2;
    }
    const double reference = events[0].level <= lv - 2.0 ? events[0].level : lv;
    const double g = reference - work[section.position] / 1024.0;
    if (0.01 * g < a && a < 100.0 * g && g > 3.0 &&
        (a + g + s > 15.0 || (a + g + s > 8.0 && noiseFrom != 0 && noiseFrom < section.position)))
        return true;
    return Within(end.loss, 6.0, 45.0) && raw[section.position] < floorLevel + 5000;
}

// ---------------------------------------------------------------- final decisions

void ft_CL_DETECTOR::SetNoFibre()
{
    events[0].type = kEndOnPeak;
    events[0].loss = kNone;
    eventCount = 1;
}

void ft_CL_DETECTOR::FinalDecisions()
{
    if (endIndex != 0 && !IsDropOrPeak(events[endIndex].type))
        ClearEnd();
    if (const int top = ClippedPeakOf(endIndex); top != endIndex) {
        events[top].flags |= kSaturatedFlag;
        endIndex = top;
    }
    if (NoFibreTest()) {
        DeclareNoFibre();
        return;
    }
    int q0 = FirstEndOfRange();
    if (noiseFrom < kmSamples && q0 > 1 && q0 < endIndex)
        endIndex = q0 - 2;
    MarkEchoes();
    bool reachedStart = false;
    if (endIndex == 0)
        SearchEndFromBack(q0, reachedStart);
    const bool bareTrace = eventCount == 3 && events[0].type == kStart && events[1].type == kSection &&
        events[2].type == kEndOfRange && !PlausibleSlope(events[1].position, events[1].sectionEnd);
    if (bareTrace || reachedStart) {
        SetNoFibre();
        return;
    }
    if (endIndex != 0)
        SettleAfterEnd();
    else
        SettleWithoutEnd();
    q0 = FirstEndOfRange();
    FormGroups(q0);
}

int ft_CL_DETECTOR::FirstEndOfRange() const
{
    for (int k = 0; k < eventCount; ++k) {
        if (events[k].type == kEndOfRange)
            return k;
    }
    return 0;
}

// Step 2: no record stands out of the launch where fibre would be.
bool ft_CL_DETECTOR::NoFibreTest() const
{
    const bool endEarly = endIndex == 0 || events[endIndex].markerL2 < sampleCount / 4;
    if (!endEarly || input->acquisitionOffset != 0 || input->injectionLevel == 0.0f)
        return false;
    const double launch = events[0].level;
    const double J = input->injectionLevel;
    for (int j = 1; j < eventCount; ++j) {
        const double level = events[j].level;
        if (level == kNone || !(level > launch - 7.0 && level > J - 12.0))
            continue;
        const ft_EVENT_SLOT& twoAhead = Slot(j + 2);
        const bool passes = j + 1 < eventCount && level < launch - 5.0 && SectionCheck(j) == 1 &&
            twoAhead.level < launch - 7.0 && (SectionCheck(j + 2) == 1 || floorLevel > 1024.0 * twoAhead.level);
        if (!passes)
            return false;
    }
    return true;
}

void ft_CL_DETECTOR::DeclareNoFibre()
{
    ft_EVENT_SLOT& launch = events[0];
    const double J = input->injectionLevel;
    launch.type = kEndOnPeak;
    launch.markerR1 = std::max(launch.markerR1, pulseSamples);
    eventCount = 1;
    if (launch.reflectance > -20.0f) {
        launch.level = static_cast<float>(J);
        launch.reflectance = static_cast<float>(
            Reflectance({.start = 0, .end = launch.markerR1, .floor = input->noiseFloor, .base = J}));
        if (peakLevel > input->peakSaturationLevel)
            launch.flags |= kSaturatedFlag;
    }
}

// Step 5: without an end, the walk back from the last record.
void ft_CL_DETECTOR::SearchEndFromBack(int q0, bool& reachedStart)
{
    const int floorDb = floorLevel / 1024;
    int g = eventCount - 1;
    for (; g > 0; --g) {
        if (g == q0) {
            const ft_EVENT_SLOT& twoBack = Slot(g - 2);
            if (EndCheck(g - 1) || (twoBack.type == kPeak && twoBack.loss > 1.5f && twoBack.level < floorDb + 4)) {
                endIndex = g - 2;
                break;
            }
        }
        if (events[g].level > floorDb)
            break;
        if (events[g].type == kSection && EndCheck(g) && events[g - 1].type != kEndOfRange) {
            endIndex = g - 1;
            break;
        }
    }
    reachedStart = g == 0;
    if (endIndex != 0 || q0 == 0)
        return;
    const double nf = std::max<double>(input->noiseFloor, 5.0);
    const ft_EVENT_SLOT& last = events[eventCount - 1];
    const ft_EVENT_SLOT& twoBefore = Slot(eventCount - 3);
    if (eventCount == q0 + 3 && last.level > nf &&
        twoBefore.level - ExpectedFall(sampleCount - twoBefore.position) / 1024.0 > nf) {
        events[eventCount - 1].type = kFibreContinues;
        return;
    }
    KeepFinalPeaks(q0);
}

// After the end of range only peaks and echoes well above the noise stand (with the record
// before the first of them, while nothing has been deleted yet).
void ft_CL_DETECTOR::KeepFinalPeaks(int q0)
{
    const double least = std::max(input->noiseFloor * 1024.0 + 2460.0, 6000.0);
    auto stands = [&](int k) {
        return k < eventCount && (events[k].type == kPeak || events[k].type == kEcho) &&
            PulseMaximum(events[k].position) >= least;
    };
    std::vector<bool> keep(static_cast<std::size_t>(eventCount), true);
    bool deleted = false;
    for (int k = q0 + 1; k < eventCount; ++k) {
        if (stands(k) || (!deleted && stands(k + 1)))
            continue;
        keep[static_cast<std::size_t>(k)] = false;
        deleted = true;
    }
    int kept = 0;
    for (int k = 0; k < eventCount; ++k) {
        if (keep[static_cast<std::size_t>(k)])
            events[kept++] = events[k];
    }
    eventCount = kept;
}

// Step 7: the end takes its end type; after it only echoes stand.
void ft_CL_DETECTOR::SettleAfterEnd()
{
    ft_EVENT_SLOT& end = events[endIndex];
    if (end.type == kPeak)
        end.type = kEndOnPeak;
    else if (end.type == kEcho)
        end.type = kEndOnEcho;
    else if (end.type == kDrop)
        end.type = kEndOnDrop;
    end.loss = kNone;
    int kept = endIndex + 1;
    for (int k = endIndex + 1; k < eventCount; ++k) {
        if (events[k].type != kEcho)
            continue;
        events[kept] = events[k];
        events[kept].type = kEchoBeyondEnd;
        events[kept].loss = kNone;
        ++kept;
    }
    eventCount = kept;
}

// Step 8: without an end the last record says whether the fibre goes on beyond the range.
void ft_CL_DETECTOR::SettleWithoutEnd()
{
    if (events[0].type == kEndOnPeak) {
        eventCount = 1;
        return;
    }
    ft_EVENT_SLOT& last = events[eventCount - 1];
    if (last.position != lastIndex)
        return;
    if (last.level > floorLevel / 1024) {
        last.type = kFibreContinues;
        last.loss = last.secondValue = last.reflectance = kNone;
        last.markerL1 = last.markerL2 = last.markerR1 = last.markerR2 = lastIndex;
        last.position = last.sectionEnd = lastIndex;
        last.level = work[lastIndex] / 1024.0f;
        last.flags = kCreatedFlag;
    } else if (last.type == kEndOfRange) {
        last.loss = last.secondValue = last.reflectance = kNone;
        last.flags = kCreatedFlag;
    }
}

// ---------------------------------------------------------------- echoes

void ft_CL_DETECTOR::MarkEchoes()
{
    struct Prediction {
        int position;
        int distance;
        int peak;
    };
    constexpr std::size_t kPredictions = 100;
    const int T = 15 + Truncate(std::floor(k10 / 45.0));
    std::vector<int> registered;
    std::vector<Prediction> predictions;
    for (int j = 0; j < eventCount; ++j) {
        ft_EVENT_SLOT& r = events[j];
        if (r.type != kEndOnPeak && r.type != kPeak && r.type != kStart)
            continue;
        const int v = Truncate(PulseMaximum(r.position));
        bool echo = false;
        for (std::size_t k = 0; k < predictions.size(); ++k) {
            Prediction& prediction = predictions[k];
            const bool weak = r.loss < 0.3f || raw[r.position] < floorLevel || raw[r.sectionEnd] < floorLevel ||
                r.position > noisyFrom || r.reflectance > -40.0f;
            if (std::abs(prediction.position - r.position) > T || !(v < prediction.peak + 1024) || !weak)
                continue;
            r.type = kEcho;
            if (predictions.size() < kPredictions)
                predictions.push_back(prediction);
            predictions[k].position = r.position + predictions[k].distance;
            predictions[k].peak = v;
            echo = true;
            break;
        }
        if (echo || !(endIndex == 0 || j <= endIndex) || !(v - raw[r.position] > 1535 || predictions.empty()))
            continue;
        registered.push_back(j);
        for (std::size_t a = 0; a < registered.size(); ++a) {
            for (std::size_t b = a + 1; b < registered.size(); ++b) {
                const int distance = events[registered[b]].position - events[registered[a]].position;
                const int at = r.position + distance;
                if (at < sampleCount && predictions.size() < kPredictions)
                    predictions.push_back({at, distance, v});
            }
        }
    }
}

} // namespace legacy_solver
