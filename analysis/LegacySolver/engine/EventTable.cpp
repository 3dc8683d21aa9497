// The engine's event table: adding records (with the automatic section and the partial
// re-evaluation), deleting them, the clean-up of small events after a saturating peak, and the
// copy of the table into the fault list.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"
#include "analysis/LegacySolver/engine/FaultList.h"

#include <algorithm>
#include <memory>

namespace legacy_solver {

namespace {

// The detectors stop adding at this many records; the end and group insertions may go beyond,
// up to the table's size.
constexpr int kDetectorRecords = 150;
// Only the entry two candidates back is read, so wrapping after 20 never overwrites one still
// needed.
constexpr int kCandidateRing = 20;

} // namespace

// The bound is the table, not eventCount, so a slot past the last record comes back with whatever
// it holds. Outside the table a shared scratch slot is cleared and returned on each call, so
// writes to it are lost at the next such call.
ft_EVENT_SLOT& ft_CL_DETECTOR::Slot(int k)
{
    if (k >= 0 && k < kTableSlots)
        return events[k];
    scratchSlot = {};
    return scratchSlot;
}

const ft_EVENT_SLOT& ft_CL_DETECTOR::Slot(int k) const
{
    static const ft_EVENT_SLOT none{};
    return k >= 0 && k < kTableSlots ? events[k] : none;
}

// The result is in 1/1024 dB, the scale of the trace samples.
double ft_CL_DETECTOR::ExpectedFall(double samples) const
{
    return samples * slopePerPulse / pulseSamples;
}

void ft_CL_DETECTOR::AddRecord(int type, int a, float value, bool evaluate, int code)
{
    // A detector that stepped past either end of the trace records at that end.
    a = std::clamp(a, 0, std::max(lastIndex, 0));
    dropIndex = 0;
    dropLimit = 0x7FFF;
    if (type == kDrop || type == kPeak)
        lastReflectivePos = a;
    if (type == kPeak)
        lastPeakPos = a;
    if (type == kSection)
        lastSectionPos = a;
    // Checked before the automatic section is added, so a call that starts with 149 records can
    // end with 151.
    if (eventCount >= kDetectorRecords)
        return;
    if (type == kSection && noiseFrom == 0)
        GuessFibreEnd(a);
    if (type != kSection && eventCount > 0 && events[eventCount - 1].type != kSection)
        AddAutomaticSection(type, a, code);
    if (type == kSection && afterDrop != 0 && afterDrop < a - 1000)
        a = SectionAfterLargeDrop(a);
    ft_EVENT_SLOT& record = events[eventCount];
    record = {};
    record.type = type;
    record.code = code;
    record.value = value;
    record.flags = kCreatedFlag;
    // The launch record sits at 0 whatever a is; a only sets its markers and where it ends.
    if (eventCount == 0) {
        record.markerL1 = record.markerL2 = record.markerR1 = record.markerR2 = a;
        record.position = 0;
        record.sectionEnd = a;
        record.level = input->injectionLevel;
    } else {
        ft_EVENT_SLOT& previous = events[eventCount - 1];
        // Positions must not run backwards: a record placed before the newest one pulls that back
        // to a - 1, and the record before it ends there too. For a = 0 the two land on 0 and 1.
        if (a < previous.position) {
            a = std::max(a, 1);
            previous.position = a - 1;
            if (eventCount > 1)
                events[eventCount - 2].sectionEnd = a - 1;
        }
        // Each record ends where the next begins, and the newest runs to the end of the trace.
        previous.sectionEnd = a;
        record.markerL1 = record.markerL2 = record.markerR1 = record.markerR2 = a;
        record.position = a;
        record.sectionEnd = lastIndex;
        record.level = std::min(work[a], raw[a]) / 1024.0f;
    }
    const int counted = eventCount;
    // The new record is already filled in but not yet counted while this runs.
    Evaluate(0);
    // An evaluation that found no fibre leaves the no-fibre record alone.
    if (eventCount < counted)
        return;
    ++eventCount;
    evalFrom = eventCount - 5;
    // The flag holds back only the deletion; the evaluation above has run either way.
    if (evaluate)
        CarryOutDeletion(type);
    // With 12 records evalFrom is 7; with 4 it would be -1 and is raised to 1.
    evalFrom = std::max(evalFrom, 1);
}

// Extends the level at a along the fibre slope to 2 dB (2048) below the floor. With 8192 above the
// floor, a slope of 10 per pulse and 50 samples per pulse, that is 10240 / 10 * 50 = 51200
// samples. The earliest guess wins, and 0 means none yet.
void ft_CL_DETECTOR::GuessFibreEnd(int a)
{
    const double d = (work[a] - floorLevel + 2048) / slopePerPulse * pulseSamples;
    if (!(d > 0.0) || !(input->injectionLevel - 3.0 > work[a] / 1024.0) || !(a + d < lastIndex))
        return;
    const int guess = a + Truncate(d);
    if (fibreEndGuess == 0 || guess < fibreEndGuess)
        fibreEndGuess = guess;
}

void ft_CL_DETECTOR::AddAutomaticSection(int type, int a, int code)
{
    ft_EVENT_SLOT& previous = events[eventCount - 1];
    if (a < previous.position)
        previous.position = a - 2;
    // Starts halfway and moves on while the trace still falls steeply or lies over 1 dB above its
    // level at a, stopping 5 samples short. Between 1000 and 1400 the section starts from 1200 to
    // 1395.
    int start = (previous.position + a) / 2;
    const int fall = CeilingOf(stepPerSample);
    while (start < a - 5 && (work[start] - work[start + 1] >= fall || raw[a] + 1024 < raw[start]))
        ++start;
    previous.sectionEnd = start;
    ft_EVENT_SLOT& section = events[eventCount];
    section = {};
    section.type = kSection;
    section.flags = kCreatedFlag;
    section.code = eventCount == 1 && type == kPeak && code < 100 ? 2 : code;
    section.value = 0.0006f;
    // Placeholders until the evaluation places the markers.
    section.markerL1 = 5000;
    section.markerL2 = 7000;
    section.markerR2 = 9000;
    section.markerR1 = 11000;
    section.position = start;
    section.sectionEnd = lastIndex;
    section.level = std::min(work[start], raw[start]) / 1024.0f;
    ++eventCount;
}

// Tries the longest stretch first: if 600 samples do not fall like fibre but 500 do, a section at
// 5000 moves to 4500. The caller requires the drop to lie over 1000 samples back, so no stretch
// reaches it. The start then stays more than 1.1 pulses past the newest position.
int ft_CL_DETECTOR::SectionAfterLargeDrop(int a)
{
    for (int span = 600; span >= 100; span -= 100) {
        const double fall = FallPerPulse(work, a - span, a);
        if (fall > slopeMin && fall < slopeMax) {
            a -= span;
            break;
        }
    }
    return std::max(a, NewestPosition() + pulseSamples + pulseSamples / 10 + 1);
}

void ft_CL_DETECTOR::CarryOutDeletion(int type)
{
    if (dropIndex == 0) {
        CleanUpSmallEvents();
        return;
    }
    DeleteRecord(dropIndex, true);
    // Indices have shifted, so the next evaluation starts from the front. After kEndOfRange it
    // runs here at once and may delete once more.
    evalFrom = 1;
    if (type != kEndOfRange)
        return;
    Evaluate(0);
    if (dropIndex != 0)
        DeleteRecord(dropIndex, true);
}

void ft_CL_DETECTOR::DeleteRecord(int k, bool pair)
{
    // The launch record is never deleted.
    if (k <= 0 || k >= eventCount)
        return;
    // A pair needs the section after the record; the last record goes alone.
    const int removed = pair && k + 1 < eventCount ? 2 : 1;
    // The record before takes over the freed stretch: deleting 4 and 5 makes 3 end where 5 ended.
    if (removed == 2)
        events[k - 1].sectionEnd = events[k + 1].sectionEnd;
    else if (k == eventCount - 1)
        events[k - 1].sectionEnd = lastIndex;
    RemoveRecords(k, removed);
}

void ft_CL_DETECTOR::RemoveRecords(int at, int count)
{
    std::copy(events.begin() + at + count, events.begin() + eventCount, events.begin() + at);
    eventCount -= count;
}

bool ft_CL_DETECTOR::InsertRecords(int at, int count)
{
    if (eventCount + count > kTableSlots)
        return false;
    // Copied from the back because the ranges overlap. The opened slots keep old contents, so the
    // caller must fill them.
    std::copy_backward(events.begin() + at, events.begin() + eventCount, events.begin() + eventCount + count);
    eventCount += count;
    return true;
}

void ft_CL_DETECTOR::CleanUpSmallEvents()
{
    if (eventCount < 5)
        return;
    const double injection = input->injectionLevel;
    // Midway between noise floor and injection level, at least 8 dB, but capped at 5 dB under
    // injection: 5 and 40 give 22.5, while 2 and 12 give 7.
    const double m = std::min(std::max((input->noiseFloor + injection) / 2.0, 8.0), injection - 5.0);
    const int G = FitWindow();
    int ring[kCandidateRing] = {};
    int ringCount = 0;
    bool afterSaturatedPeak = false;
    int r6 = 0;
    int chosenGain = 0;
    int chosenDrop = 0;
    for (int k = 2; k <= eventCount - 3; ++k) {
        const ft_EVENT_SLOT& record = events[k];
        if (record.type == kPeak && record.code == 100) {
            afterSaturatedPeak = true;
            r6 = record.markerR1;
            ringCount = 0;
            continue;
        }
        if (!afterSaturatedPeak || !(record.level < m))
            continue;
        const ft_EVENT_SLOT& next = events[k + 1];
        bool candidate = false;
        if (record.type == kGain) {
            const bool close = record.position - events[k - 1].position <= G ||
                next.sectionEnd - next.position <= G;
            candidate = close && ((record.loss > -0.1f && next.value > 0.001f) ||
                                     (record.loss > -0.2f && next.value > 0.002f));
            if (candidate && (record.position - r6 < 200 || record.markerL2 - record.markerL1 < 200 ||
                                 record.markerR2 - record.markerR1 < 200))
                chosenGain = k;
        } else if (record.type == kDrop) {
            // A larger loss needs a steeper section after it: 0.25 dB first passes at step 3, with
            // a value above 0.003. From 0.4 dB up nothing qualifies.
            for (int step = 1; step <= 4 && !candidate; ++step)
                candidate = record.loss < 0.1f * step && next.value > 0.001f * step;
            if (candidate && record.position - r6 <= 199)
                chosenDrop = k;
        }
        if (!candidate)
            continue;
        // Three candidates within two fit windows stop the whole clean-up, even if one was already
        // chosen. With G = 100, candidates at 1000, 1080 and 1190 do so.
        if (ringCount >= 2 && record.position - ring[(ringCount - 2) % kCandidateRing] < 2 * G)
            return;
        ring[ringCount % kCandidateRing] = record.position;
        ++ringCount;
    }
    if (chosenGain != 0) {
        DeleteRecord(chosenGain, true);
        // The gain took its section with it, so a later drop moves down two places, from 6 to 4.
        if (chosenDrop > chosenGain)
            chosenDrop -= 2;
        evalFrom = 1;
        dropIndex = 0;
    }
    if (chosenDrop != 0) {
        DeleteRecord(chosenDrop, true);
        evalFrom = 1;
        dropIndex = 0;
    }
}

double ft_CL_DETECTOR::AverageSectionAttenuation() const
{
    double loss = 0.0;
    double length = 0.0;
    for (int k = 0; k <= eventCount - 2; ++k) {
        const ft_EVENT_SLOT& section = events[k];
        if (section.type != kSection || section.loss == kNone || SectionCheck(k) != 0)
            continue;
        loss += section.loss;
        length += section.markerR1 - section.markerL1;
    }
    // Weighted by length, in 1/1024 dB per sample: 0.2 and 0.3 dB over 1000 and 1500 samples give
    // 0.2048.
    return length > 0.0 ? 1024.0 * loss / length : 0.0;
}

void ft_CL_DETECTOR::AppendFaults(ft_CL_FAULT_LIST& list) const
{
    for (int k = 0; k < eventCount; ++k) {
        const ft_EVENT_SLOT& record = events[k];
        const bool section = (record.type == kSection || record.type == kGroupedSection) && k > 0;
        auto fault = std::make_unique<ft_CL_FAULT>();
        fault->type = static_cast<std::uint16_t>(record.type);
        fault->flags = static_cast<std::uint16_t>(record.flags);
        fault->subCursorA = static_cast<std::uint16_t>(record.markerL1);
        fault->subEventIndex = static_cast<std::uint16_t>(record.markerL2);
        fault->markerR1 = static_cast<std::uint16_t>(record.markerR1);
        fault->subCursorB = static_cast<std::uint16_t>(record.markerR2);
        if (section) {
            // A section's length counts from the event before it, not from its own position: an
            // event at 1000 ending at 1200 and a section ending at 5000 give position 1200, length
            // 4000. A group closer is skipped to reach that event.
            const int before = events[k - 1].type == kGroupCloser && k >= 2 ? events[k - 2].position
                                                                            : events[k - 1].position;
            fault->position = static_cast<std::uint16_t>(events[k - 1].sectionEnd);
            fault->length = static_cast<std::uint16_t>(record.sectionEnd - before);
        } else {
            fault->position = static_cast<std::uint16_t>(record.position);
            const int extent = record.type == kPeak ? std::max(record.sectionEnd, record.tailEnd) : record.sectionEnd;
            fault->length = static_cast<std::uint16_t>(extent - record.position);
        }
        fault->loss = record.loss;
        fault->reflectance = record.reflectance;
        fault->level = record.level;
        list.Append(std::move(fault));
    }
}

} // namespace legacy_solver
