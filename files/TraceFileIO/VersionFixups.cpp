/*
 * Rewrites a loaded trace in place, so that records of older file versions carry current codes,
 * positions and counts. The version fix-ups patch header, zoom, cursor and event fields, and the
 * wavelength order exchanges the contents of neighbouring acquisitions. One conversion template
 * serves acquisitions and bidirectional pairs, with a form struct supplying what differs. The
 * version 30 fix-up tests older type codes, so where both run it has to precede the table
 * conversion, after which a type-12 event is type 3.
 */
#include "files/TraceFileIO/VersionFixups.h"

#include "files/TraceFileIO/TraceFileHelpers.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr float kNoValue = 1000.0f;

// Takes older type codes. A code added here changes where markSpan may end a span and also sets
// status bit 0x02 in OlderEventStatus.
bool isSpanEndType(std::uint16_t type)
{
    switch (type) {
    case 1: case 2: case 3: case 5: case 7: case 24: case 25: case 26: case 27: case 28: case 30: case 33:
        return true;
    default:
        return false;
    }
}

// The events an acquisition's count covers, in place order; empty places are passed over.
std::vector<EventRecord*> countedEvents(AcquisitionEntry& entry)
{
    std::vector<EventRecord*> events;
    // The header's count may exceed the array, so it is held to the number of places. The pointers
    // gathered here are borrowed from the entry.
    const auto count = std::min<std::size_t>(entry.header.EventCount, kEventPlaces);
    for (std::size_t i = 0; i < count; ++i) {
        if (entry.events[i])
            events.push_back(&entry.events[i]->record);
    }
    return events;
}

std::int32_t offsetInSamples(const PulseInfoRecord& pulse)
{
    float time = 0;
    std::memcpy(&time, pulse.OffsetTime, sizeof time);
    const double samples = std::trunc(static_cast<double>(time) / pulse.DeltaT);
    // A DeltaT of zero gives infinity or NaN, and converting that, or a value beyond 32 bits, to
    // an integer would be undefined; such offsets count as 0. Otherwise the fraction is dropped:
    // 2.5 samples give 2, and -2.5 give -2.
    if (!std::isfinite(samples) || std::fabs(samples) > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(samples);
}

// A span start with an end at or after it is left alone. Otherwise the first event gets the start
// bit, and the end bit goes to the last event whose type can end a span, or to the last event when
// none can. A lone event may carry both.
void markSpan(std::vector<EventRecord*>& events)
{
    if (events.empty())
        return;
    const auto start = std::find_if(events.begin(), events.end(), [](auto* e) { return e->Status & kSpanStartBit; });
    if (start != events.end() && std::any_of(start, events.end(), [](auto* e) { return e->Status & kSpanEndBit; }))
        return;
    events.front()->Status |= kSpanStartBit;
    auto end = std::find_if(events.rbegin(), events.rend(), [](auto* e) { return isSpanEndType(e->Type); });
    (end == events.rend() ? events.back() : *end)->Status |= kSpanEndBit;
}

// CursorA has to be settled first, since Cursora and CursorB derive from it, and Cursorb from
// CursorB. With all four past the last sample and Position 500, CursorA becomes 500, Cursora 499,
// CursorB 501 and Cursorb 502. Position 0 gives CursorA 1, so that Cursora does not wrap below
// zero.
void limitCursors(std::vector<EventRecord*>& events, std::int32_t last)
{
    for (auto* e : events) {
        if (e->CursorA > last)
            e->CursorA = e->Position == 0 ? 1 : e->Position;
        if (e->Cursora > last)
            e->Cursora = static_cast<std::uint16_t>(e->CursorA - 1);
        if (e->CursorB > last)
            e->CursorB = static_cast<std::uint16_t>(e->CursorA + 1);
        if (e->Cursorb > last)
            e->Cursorb = static_cast<std::uint16_t>(e->CursorB + 1);
    }
}

// What the conversion needs of an event record: the acquisition form and the pair form differ
// in where the position sits, whether reflectance and status are kept, and the count field.
struct AcquisitionEventForm {
    using Record = EventRecord;
    using Entry = EventEntry;
    static std::uint16_t position(const Record& r) { return r.Position; }
    static void setPosition(Record& r, std::uint16_t value) { r.Position = value; }
    static double reflectance(const Record& r) { return r.Reflectance; }
    static void setStatus(Record& r, std::uint16_t olderType) { r.Status = OlderEventStatus(r.Status, olderType); }
    static void setHeadReflectance(Record& r, const SubEventPlaces& subs, std::size_t count);
};

struct PairEventForm {
    using Record = BidirEventRecord;
    using Entry = BidirEventEntry;
    static std::uint16_t position(const Record& r) { return r.AvgPos; }
    static void setPosition(Record& r, std::uint16_t value) { r.AvgPos = value; }
    static double reflectance(const Record&) { return 0.0; }
    static void setStatus(Record& r, std::uint16_t) { r.Status = 0; }
    static void setHeadReflectance(Record&, const SubEventPlaces&, std::size_t) { }
};

// Gives the head the sub-event reflectance nearest to zero: -45, -30 and -60 yield -30. Without
// sub-events it becomes -1000.
void AcquisitionEventForm::setHeadReflectance(Record& r, const SubEventPlaces& subs, std::size_t count)
{
    double best = -1000.0;
    bool found = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!found || std::fabs(subs[i]->Reflectance) < std::fabs(best)) {
            best = subs[i]->Reflectance;
            found = true;
        }
    }
    r.Reflectance = static_cast<float>(best);
}

template <class Form>
using Places = std::array<std::unique_ptr<typename Form::Entry>, kEventPlaces>;

// Converts one table in place and answers its new event count. A table holding an event of
// type 34, 35 or 36 cannot be converted and is emptied: only this table, never another one.
template <class Form>
std::uint16_t convertTable(Places<Form>& places, std::uint16_t count)
{
    std::vector<std::unique_ptr<typename Form::Entry>> events;
    for (std::size_t i = 0; i < std::min<std::size_t>(count, kEventPlaces); ++i) {
        if (places[i])
            events.push_back(std::move(places[i]));
    }
    // Also drops events in places beyond the count, so the result can be packed from place 0.
    for (auto& place : places)
        place.reset();
    for (const auto& e : events) {
        const auto type = e->record.Type;
        if (type == 34 || type == 35 || type == 36)
            return 0;
    }
    // Each head claims the events before it back to a type-12 event or an earlier group.
    std::vector<std::int32_t> groupOf(events.size(), -1);
    // groupOf holds the index of an event's head, a head's own index for itself, and -1 for an
    // event on its own. Types 12, 11, 11, 13 give -1, 3, 3, 3, so the table shrinks to two events,
    // the second with two sub-events.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->record.Type != 13)
            continue;
        groupOf[i] = static_cast<std::int32_t>(i);
        for (std::size_t j = i; j-- > 0;) {
            if (events[j]->record.Type == 12 || groupOf[j] != -1)
                break;
            groupOf[j] = static_cast<std::int32_t>(i);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (groupOf[i] != -1 && static_cast<std::size_t>(groupOf[i]) != i)
            continue; // a member: taken by its head below
        auto entry = std::move(events[i]);
        auto& record = entry->record;
        const auto olderType = record.Type;
        std::size_t subCount = 0;
        std::uint16_t keptPosition = 0;
        bool firstMember = true;
        // Members were skipped above and not moved, so they can still be read here; ascending
        // order keeps the sub-events in table order.
        for (std::size_t j = 0; j < i; ++j) {
            if (groupOf[j] != static_cast<std::int32_t>(i))
                continue;
            auto& member = events[j]->record;
            if (firstMember)
                keptPosition = Form::position(member);
            firstMember = false;
            if (member.Type == 23 || subCount == kSubEventPlaces)
                continue;
            auto sub = std::make_unique<SubEventRecord>();
            sub->Type = OlderEventType(member.Type);
            sub->CursorInit = member.CursorA;
            sub->Reflectance = Form::reflectance(member);
            std::memcpy(sub->Notes, member.Notes, sizeof sub->Notes);
            entry->subEvents[subCount++] = std::move(sub);
        }
        Form::setStatus(record, olderType);
        record.Type = OlderEventType(olderType);
        record.LocalNoise = 0;
        record.SubEventCount = static_cast<std::uint16_t>(subCount);
        if (record.Type == 8) {
            // Written from the far end so that no cursor is overwritten before it is copied:
            // position 100, CursorA 120 and CursorB 130 become CursorA 100, CursorB 120 and
            // Cursorb 130.
            record.Cursorb = record.CursorB;
            record.CursorB = record.CursorA;
            record.CursorA = Form::position(record);
        }
        // Only older type 13 maps to 5, so this branch is for heads. A head without members has a
        // kept position of 0, and CursorA follows it.
        if (record.Type == 5) {
            Form::setHeadReflectance(record, entry->subEvents, subCount);
            Form::setPosition(record, keptPosition);
            if (keptPosition == 0)
                record.CursorA = 0;
        }
        places[kept++] = std::move(entry);
    }
    return static_cast<std::uint16_t>(kept);
}

void exchangeAcquisitions(AcquisitionEntry& a, AcquisitionEntry& b)
{
    std::swap(a.info, b.info);
    std::swap(a.header, b.header);
    std::swap(a.events, b.events);
    if (!a.segments.empty() && !b.segments.empty())
        std::swap(a.segments.front(), b.segments.front());
    // Exchanging the headers also carried the segment counts across, while the lists kept their
    // lengths, so each count is set again from its own list.
    a.header.PulseSegmentCount = static_cast<std::uint16_t>(a.segments.size());
    b.header.PulseSegmentCount = static_cast<std::uint16_t>(b.segments.size());
}

} // namespace

// The older and current codes overlap, so a code must be mapped just once: 2 becomes 6, and a
// second pass would make that 4. Codes without a case become 0.
std::uint16_t OlderEventType(std::uint16_t olderType)
{
    switch (olderType) {
    case 1:
        return 9;
    case 2:
        return 6;
    case 3: case 4: case 14: case 22: case 25: case 28:
        return 2;
    case 5: case 6: case 15: case 21: case 24: case 27:
        return 4;
    case 7: case 8: case 16: case 26:
        return 1;
    case 11: case 17:
        return 8;
    case 12: case 23:
        return 3;
    case 13:
        return 5;
    case 29:
        return 7;
    case 30: case 31: case 32: case 33:
        return 10;
    default:
        return 0;
    }
}

std::uint16_t OlderEventStatus(std::uint16_t olderStatus, std::uint16_t olderType)
{
    // Starts from the span bits alone, so an older bit not translated below is dropped. Older
    // 0x2402 with type 1 and no span bits gives 0x40, 0x08, 0x10 and 0x02, together 0x5A.
    std::uint16_t status = olderStatus & (kSpanStartBit | kSpanEndBit);
    if (isSpanEndType(olderType) || olderType == 36)
        status |= 0x02;
    if (olderStatus & 0x400)
        status |= 0x40;
    if (olderStatus & 0x2000)
        status |= 0x08;
    if (olderStatus & 0x02)
        status |= 0x10;
    return status;
}

void FixupVersion30(TraceFileData& trace)
{
    for (auto& entry : trace.acquisitions) {
        const PulseInfoRecord* pulse = entry->segments.empty() ? nullptr : &entry->segments.front()->info;
        if (pulse)
            entry->header.AcquisitionOffset = offsetInSamples(*pulse);
        entry->info.HorizontalZoom = 1.0f;
        entry->info.VerticalZoom = 1.0f;
        entry->info.HorizontalOffset = 0;
        entry->info.VerticalOffset = 0;
        auto events = countedEvents(*entry);
        for (auto* e : events) {
            if (e->Type == 12 || e->Type == 23) {
                // The copy comes before the overwrite. A second run would put 1000 into
                // Attenuation, so the fix-up may be applied only once.
                e->Attenuation = e->Reflectance;
                e->Reflectance = kNoValue;
            }
        }
        markSpan(events);
        // Without a pulse segment the limit is -1, so each cursor counts as out of range and is
        // rebuilt from the event's position.
        limitCursors(events, pulse ? static_cast<std::int32_t>(pulse->SampleCount) - 1 : -1);
    }
}

void FixupVersion31(TraceFileData& trace)
{
    for (auto& entry : trace.acquisitions) {
        auto& header = entry->header;
        // The fraction is dropped before the comparison, so 1310.7 counts as 1310.
        const auto wavelength = static_cast<std::int64_t>(header.Wavelength);
        if ((wavelength == 850 || wavelength == 1300) && header.LaserMode == 0)
            header.LaserMode = 1;
        if ((wavelength == 1310 || wavelength == 1490 || wavelength == 1550) && header.LaserMode != 0)
            header.LaserMode = 0;
    }
}

void FixupWavelengthOrder(TraceFileData& trace)
{
    if (!trace.header || trace.header->FileType != 6)
        return;
    auto& list = trace.acquisitions;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i]->header.Wavelength < list[i - 1]->header.Wavelength)
            exchangeAcquisitions(*list[i], *list[i - 1]);
    }
}

void ConvertOlderEventTable(TraceFileData& trace)
{
    for (auto& entry : trace.acquisitions) {
        entry->header.EventCount = convertTable<AcquisitionEventForm>(entry->events, entry->header.EventCount);
        entry->header.LowNoiseFloorRMS = entry->header.NormalNoiseFloorRMS;
        entry->header.HighNoiseFloorRMS = entry->header.NormalNoiseFloorRMS;
    }
    for (auto& pair : trace.bidirPairs)
        pair->align.NbOfFault = convertTable<PairEventForm>(pair->events, pair->align.NbOfFault);
}
