// Groups of close events: a section too short (or too disturbed) to be fibre merges the events on
// both sides into one group, closed by a group-closer record that carries the group's loss.

#include "analysis/LegacySolver/engine/Detector.h"

#include <algorithm>
#include <cmath>

namespace legacy_solver {

namespace {

int GroupedType(int type)
{
    switch (type) {
    case kEndOnDrop:
        return kGroupedEndOnDrop;
    case kDrop:
        return kGroupedDrop;
    case kEndOnPeak:
        return kGroupedEndOnPeak;
    case kPeak:
        return kGroupedPeak;
    case kGain:
        return kGroupedGain;
    case kStart:
        return kGroupedStart;
    case kSection:
        return kGroupedSection;
    case kEndOnEcho:
        return kGroupedEndOnEcho;
    case kEcho:
        return kGroupedEcho;
    default:
        return type;
    }
}

// Records after which a merged group stays open: the end of the fibre or of the range.
bool EndsGroup(int type)
{
    return type == kFibreContinues || type == kEndOfRange || type == kGroupedEndOnPeak ||
        type == kGroupedEndOnDrop || type == kGroupedEndOnGain || type == kGroupedEndOnEcho;
}

// The samples' spread about their mean over from … to − 1, at least their own step: a clean
// trace's codes differ by one.
double SampleSpread(const SampleView& samples, int from, int to)
{
    const double mean = samples.Mean(from, to - from);
    double squares = 0.0;
    for (int k = from; k < to; ++k)
        squares += (samples[k] - mean) * (samples[k] - mean);
    return std::max(std::sqrt(squares / (to - from)), 1.0);
}

} // namespace

bool ft_CL_DETECTOR::IsReflectiveFamily(int type) const
{
    return type == kEndOnPeak || type == kPeak || type == kStart || type == kSection || type == kGroupedSection ||
        type == kEndOnEcho || type == kEcho;
}

double ft_CL_DETECTOR::RecordReflectance(int k, double threshold, double base)
{
    const ft_EVENT_SLOT& record = events[k];
    return Reflectance({.start = record.markerL2, .end = record.markerR1, .threshold = threshold,
        .floor = input->noiseFloor, .base = base});
}

void ft_CL_DETECTOR::FormGroups(int q0)
{
    groupReferenceLevel = events[0].level;
    bool launchRederived = false;
    for (int j = 1; j < eventCount - 1 && (j < q0 || j < endIndex); ++j) {
        ft_EVENT_SLOT& section = events[j];
        if (section.type != kSection)
            continue;
        const bool fibre = SectionCheck(j) == 0;
        const bool beforeEnd = j + 1 == endIndex && section.loss > 0.5f &&
            !PlausibleSlope(section.position, section.sectionEnd);
        if (fibre && !beforeEnd) {
            groupReferenceLevel = events[j + 1].level;
            continue;
        }
        if (MergeSection(j, launchRederived))
            MergeGroup(j, q0);
        else
            CarryLevelAcross(j);
    }
}

// Step 1: whether the section merges with its neighbours; where its losses can be split between
// the events and the fibre, they are, and it does not.
bool ft_CL_DETECTOR::MergeSection(int j, bool& launchRederived)
{
    if (j == 1)
        return LaunchDeadZone(launchRederived);
    ft_EVENT_SLOT& section = events[j];
    ft_EVENT_SLOT& before = events[j - 1];
    if (j + 1 == endIndex) {
        const int span = section.markerR1 - section.markerL2;
        const bool separate = span > pulseSamples / 2 || span > fitLen / 2 ||
            (before.type == kDrop && section.markerR1 - before.markerL2 < 2.5 * pulseSamples);
        if (separate && !(j == 3 && SectionCheck(1) == 1) && raw[before.markerR1] < raw[before.markerL2]) {
            section.type = kGroupedSection;
            section.loss = section.secondValue = section.reflectance = kNone;
            const int end = events[j + 1].position;
            const double loss = (work[before.markerL2] - ExpectedFall(end - before.markerL2) - raw[end]) / 1024.0;
            if (loss >= 0.0)
                before.loss = static_cast<float>(loss);
            return false;
        }
        return SplitTest(j, launchRederived);
    }
    if (before.type == kGroupCloser && Slot(j + 1).type == kEcho && Slot(j + 3).type == kEcho &&
        Slot(j + 1).loss < 0.3f && Slot(j + 3).loss < 0.3f && section.loss < 0.2f && SectionCheck(j + 2) == 1)
        return false;
    return SplitTest(j, launchRederived);
}

// The first section as the launch dead zone: the first event's loss from the fall across it, and
// the launch level re-derived from the fibre after it.
bool ft_CL_DETECTOR::LaunchDeadZone(bool& launchRederived)
{
    ft_EVENT_SLOT& section = events[1];
    ft_EVENT_SLOT& first = events[2];
    if (eventCount > 3) {
        section.type = kGroupedSection;
        section.loss = section.secondValue = section.reflectance = kNone;
    }
    const int span = section.markerR1 - section.markerL2;
    const int b = raw[first.markerL2];
    const double J = input->injectionLevel;
    if (!(span > pulseSamples && span > kmSamples / 200 && b < (J + 2.0) * 1024.0 && b > raw[first.markerR1])) {
        first.loss = kNone;
        return endIndex == 2;
    }
    bool fromWork = false;
    if (Slot(3).markerR1 - Slot(3).markerL2 < 21) {
        first.loss = static_cast<float>((b - raw[first.markerR1]) / 1024.0);
    } else {
        auto dropTo = [&](int end) {
            const double drop = (work[first.markerL2] - work[end] - ExpectedFall(end - first.markerL2)) / 1024.0;
            return std::max(drop, 0.0);
        };
        const double toR2 = dropTo(first.markerR2);
        const double toR1 = dropTo(first.markerR1);
        first.loss = static_cast<float>(toR2 != 0.0 && toR2 < toR1 ? toR2 : toR1);
        fromWork = true;
    }
    if (first.loss >= 4.0f) {
        first.loss = kNone;
        return endIndex == 2;
    }
    ft_EVENT_SLOT& launch = events[0];
    launch.level = static_cast<float>((b + ExpectedFall(first.markerL2)) / 1024.0);
    launch.markerL2 = section.markerL2;
    launch.markerR1 = section.markerR1;
    RecomputeLaunchReflectance();
    launchRederived = fromWork;
    return endIndex == 2;
}

// The split of a section's level change into fibre loss and the events' losses; true to merge.
bool ft_CL_DETECTOR::SplitTest(int j, bool launchRederived)
{
    ft_EVENT_SLOT& section = events[j];
    ft_EVENT_SLOT& before = events[j - 1];
    ft_EVENT_SLOT& after = events[j + 1];
    if (section.sectionEnd - section.position < 21) {
        if (!LevelShowsBetweenLightPulses(j))
            return true;
        StartSectionAfterLightPulse(j);
        return false;
    }
    const LevelSplitResult split = LevelSplit(j);
    const double g = split.expected;
    const double d = split.total;
    const bool reflectiveBefore = before.type == kPeak || before.type == kGroupCloser || before.type == kGroupedPeak;
    if (reflectiveBefore && after.type == kDrop &&
        (raw[before.markerL2] > 1024.0 * before.level || raw[before.markerL2] > 1024.0 * Slot(j - 3).level)) {
        after.loss = static_cast<float>(
            (work[after.markerL2] - ExpectedFall(after.markerR1 - after.markerL2) - raw[after.markerR1]) / 1024.0);
        section.loss = static_cast<float>(g);
        return false;
    }
    if (!(d >= -0.25 && raw[section.markerR1] > floorLevel))
        return true;
    section.loss = static_cast<float>(g);
    if (!(j == 3 && launchRederived))
        before.loss = static_cast<float>(d - g <= -0.2 ? 0.0 : d - g);
    const double afterDrop = raw[after.markerL2] / 1024.0 - work[after.markerR1] / 1024.0;
    if (afterDrop > after.loss + 0.1)
        after.loss = static_cast<float>(afterDrop);
    return false;
}

// A light pulse shorter than the detection's spreads each event over its own length alone: events
// closer than the section's least length (21 samples, made for the detection's pulses) still
// leave the trace's level between them, and are two events, not one group, where fibre lies on
// either side of the pair and the trace between them has settled. Beyond the engine's published
// rules.
bool ft_CL_DETECTOR::LevelShowsBetweenLightPulses(int j) const
{
    constexpr int kLevelSamples = 3;
    if (lightPulseSamples >= pulseSamples || j < 2 || j + 2 >= eventCount)
        return false;
    if (SectionCheck(j - 2) != 0 || SectionCheck(j + 2) != 0)
        return false;
    const int from = LightPulseEnd(j - 1);
    const int to = events[j + 1].position;
    const int first = events[j - 1].position;
    const int quietFrom = std::max(first - pulseSamples, events[j - 2].position);
    if (to - from < kLevelSamples || first - quietFrom < kLevelSamples)
        return false;
    return TraceSettledBetween(from, to, SampleSpread(raw, quietFrom, first));
}

// Whether samples from … to − 1 neither fall nor rise beyond the fibre and their noise (spread,
// 1/1024 dB a sample): a receiver that draws the light pulse out leaves the trace after an event
// still falling or rising.
bool ft_CL_DETECTOR::TraceSettledBetween(int from, int to, double spread) const
{
    const int middle = (from + to) / 2;
    const double drift = raw.Mean(from, middle - from) - raw.Mean(middle, to - middle)
        - ExpectedFall((to - from) / 2.0);
    return std::fabs(drift) <= 3.0 * spread * std::sqrt(1.0 / (middle - from) + 1.0 / (to - middle));
}

// The first sample after record k's light pulse, a sample over for a peak's start read a sample
// early.
int ft_CL_DETECTOR::LightPulseEnd(int k) const
{
    return events[k].position + lightPulseSamples + 1;
}

// The section between such events begins where the event before has spread, so that the levels
// measured on either side of it are the trace's own.
void ft_CL_DETECTOR::StartSectionAfterLightPulse(int j)
{
    ft_EVENT_SLOT& section = events[j];
    const int start = std::max(section.position, LightPulseEnd(j - 1));
    section.position = section.markerL2 = start;
    events[j - 1].sectionEnd = events[j - 1].markerR1 = start;
    events[j + 1].markerL1 = start;
}

// Step 2: between two reflective records the one after takes the lower level before it.
void ft_CL_DETECTOR::CarryLevelAcross(int j)
{
    ft_EVENT_SLOT& before = events[j - 1];
    ft_EVENT_SLOT& after = events[j + 1];
    if (!(IsReflectiveFamily(before.type) && IsReflectiveFamily(events[j].type) && IsReflectiveFamily(after.type) &&
            before.level < after.level))
        return;
    after.level = before.level;
    after.reflectance = static_cast<float>(RecordReflectance(j + 1, after.value, after.level));
}

// Step 3: the three records become a group, closed by a closer unless it ends the fibre.
void ft_CL_DETECTOR::MergeGroup(int j, int& q0)
{
    const bool allReflective = IsReflectiveFamily(events[j - 1].type) && IsReflectiveFamily(events[j].type) &&
        IsReflectiveFamily(events[j + 1].type);
    for (int r = j - 1; r <= j + 1; ++r) {
        ft_EVENT_SLOT& member = events[r];
        member.loss = kNone;
        if (member.type == kSection)
            member.secondValue = member.reflectance = kNone;
        member.type = GroupedType(member.type);
    }
    if (allReflective && raw[events[j - 1].position] < raw[events[j + 1].position]) {
        events[j + 1].level = events[j - 1].level;
        ft_EVENT_SLOT& last = events[j + 1];
        last.reflectance = static_cast<float>(RecordReflectance(j + 1, last.value, last.level));
    }
    if (EndsGroup(events[j + 1].type))
        return;
    if (events[j - 1].type == kGroupCloser)
        ExtendGroup(j);
    else
        InsertCloser(j, q0);
}

// The saturated mark of the records from first to last.
int ft_CL_DETECTOR::MembersSaturated(int first, int last) const
{
    int flags = 0;
    for (int r = first; r <= last; ++r)
        flags |= events[r].flags & kSaturatedFlag;
    return flags;
}

// The closer before the section moves behind its new members.
void ft_CL_DETECTOR::ExtendGroup(int j)
{
    ft_EVENT_SLOT closer = events[j - 1];
    events[j - 1] = events[j];
    events[j] = events[j + 1];
    const ft_EVENT_SLOT& last = events[j];
    closer.flags &= ~0x1800;
    closer.flags |= MembersSaturated(j - 1, j);
    closer.markerR1 = closer.sectionEnd = last.sectionEnd;
    closer.markerR2 = last.markerR2;
    closer.loss = static_cast<float>(CloserLoss(closer.markerL2, closer.sectionEnd));
    closer.secondValue = closer.reflectance = kNone;
    events[j + 1] = closer;
}

void ft_CL_DETECTOR::InsertCloser(int j, int& q0)
{
    // A full table keeps the group open: its events stay, without the group's own loss.
    if (!InsertRecords(j + 2, 1))
        return;
    const ft_EVENT_SLOT& first = events[j - 1];
    const ft_EVENT_SLOT& last = events[j + 1];
    ft_EVENT_SLOT& closer = events[j + 2];
    closer = {};
    closer.type = kGroupCloser;
    // A group read off a clipped peak is as clipped as that peak.
    closer.flags = MembersSaturated(j - 1, j + 1);
    closer.code = 3;
    closer.markerL1 = first.markerL1;
    closer.markerL2 = closer.position = first.position;
    closer.markerR1 = closer.sectionEnd = last.sectionEnd;
    closer.markerR2 = std::min(last.markerR2, lastIndex);
    closer.value = last.value;
    closer.level = last.level;
    closer.loss = raw[closer.markerL2] <= raw[closer.markerR1]
        ? kNone
        : static_cast<float>(CloserLoss(closer.markerL2, closer.markerR1));
    if (endIndex >= j + 2)
        ++endIndex;
    if (q0 >= j + 2)
        ++q0;
}

// The group's loss from the level at its start (the reference level when the trace lies above
// it there) to its end; none when the trace rises.
double ft_CL_DETECTOR::CloserLoss(int l2, int end) const
{
    const double reference = groupReferenceLevel;
    const double loss = raw[l2] > 1024.0 * reference ? reference - raw[end] / 1024.0 : (raw[l2] - raw[end]) / 1024.0;
    return loss < 0.0 ? kNone : loss;
}

} // namespace legacy_solver
