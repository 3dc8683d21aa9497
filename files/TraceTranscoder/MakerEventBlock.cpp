/*
 * Turns the raw bytes of a key-event block into a MakerEventBlock by walking the event table
 * twice, once per writer's layout, and keeping the reading whose end fits the body's size. Event
 * records vary in length, so a trailer's place is known only after its events are walked. With
 * layout and revision settled, the trailer is read from the chosen end. Last, instrument events
 * below revision 200 are grouped and translated into internal types, while file-access events only
 * have their flags mapped.
 */
#include "files/TraceTranscoder/MakerEventBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace transcoder {
namespace {

// Bytes of an event record before its sub-events; the two-byte sub-event count at 2073 is the last
// field.
constexpr size_t kEventFixedSize = 2075;
// The fields read from a sub-event end at 18 + 2001 = 2019; the other 160 bytes are skipped.
constexpr size_t kSubEventSize = 2179;
constexpr size_t kTextWidth = 2001;
// Three doubles that follow the trailer from revision 200.
constexpr size_t kThresholdsSize = 24;

// Little-endian reads at offsets from a base; anything past the body reads as 0 or empty.
class BodyReader {
public:
    explicit BodyReader(std::span<const std::uint8_t> body) : m_body(body) { }

    // Comparing size with the bytes left, instead of adding it to offset, keeps a huge sum from
    // wrapping round and passing. The offset test must come first, or the subtraction itself would
    // wrap.
    bool has(size_t offset, size_t size) const { return offset <= m_body.size() && size <= m_body.size() - offset; }

    template <class T>
    T value(size_t offset) const
    {
        T result {};
        // A value that straddles the end is not read in part: in a 10-byte body, four bytes at
        // offset 8 give 0. Copying bytes also allows offsets that are not aligned for T.
        if (has(offset, sizeof(T)))
            std::memcpy(&result, m_body.data() + offset, sizeof(T));
        return result;
    }

    // A text of a fixed width ends at its first NUL, or at the width, or at the end of the body.
    std::string text(size_t offset, size_t width) const
    {
        if (offset >= m_body.size())
            return {};
        const size_t available = std::min(width, m_body.size() - offset);
        const auto* start = reinterpret_cast<const char*>(m_body.data() + offset);
        return std::string(start, strnlen(start, available));
    }

    size_t size() const { return m_body.size(); }

private:
    // A view only, so the caller's bytes must outlive the reader.
    std::span<const std::uint8_t> m_body;
};

// Places that differ between the two trailers, counted from the trailer's start; size leaves out
// the thresholds.
struct TrailerOffsets {
    size_t size;
    size_t secondStitch;
    size_t injectionCorrection;
};

constexpr TrailerOffsets kInstrumentTrailer { 435, 429, 431 };
constexpr TrailerOffsets kFileAccessTrailer { 431, 425, 367 };

const TrailerOffsets& offsetsOf(MakerTrailerLayout layout)
{
    return layout == MakerTrailerLayout::Instrument ? kInstrumentTrailer : kFileAccessTrailer;
}

size_t trailerSize(MakerTrailerLayout layout, int revision)
{
    return offsetsOf(layout).size + (revision >= 200 ? kThresholdsSize : 0);
}

MakerSubEventRecord readSubEvent(const BodyReader& body, size_t at)
{
    MakerSubEventRecord sub;
    sub.type = body.value<std::int16_t>(at);
    sub.positionIndex = body.value<std::int32_t>(at + 2);
    sub.peakIndex = body.value<std::int32_t>(at + 6);
    sub.reflectance = body.value<double>(at + 10);
    sub.comment = body.text(at + 18, kTextWidth);
    return sub;
}

// Reads one event record at `at` and returns the offset after it.
size_t readEvent(const BodyReader& body, size_t at, MakerTrailerLayout layout, int revision, MakerEventRecord& event)
{
    event.code = body.value<std::int16_t>(at);
    event.flags = body.value<std::int16_t>(at + 2);
    event.subCursorA = body.value<std::int16_t>(at + 4);
    event.cursorA = body.value<std::int16_t>(at + 6);
    event.reference = body.value<std::int16_t>(at + 8);
    event.cursorB = body.value<std::int16_t>(at + 10);
    event.subCursorB = body.value<std::int16_t>(at + 12);
    event.loss = body.value<float>(at + 16);
    event.reflectance = body.value<float>(at + 24);
    event.comment = body.text(at + 28, kTextWidth);
    event.curveLevel = body.value<float>(at + 2029);
    // Unsigned, so a record can announce up to 65535 sub-events; the loop below stops once no byte
    // is left.
    const std::uint16_t subEvents = body.value<std::uint16_t>(at + 2073);
    size_t next = at + kEventFixedSize;
    // Such records hold 80 bytes in place of missing sub-events, then 8 of noise and 70 that are
    // skipped. Without sub-events the next record starts 2075 + 80 + 78 = 2233 bytes on; a wrong
    // step would shift the records after it and the trailer.
    const bool instrumentRevision1 = layout == MakerTrailerLayout::Instrument && revision < 200;
    if (subEvents == 0 && instrumentRevision1)
        next += 80;
    for (std::uint16_t i = 0; i < subEvents && body.has(next, 1); ++i, next += kSubEventSize)
        event.subEvents.push_back(readSubEvent(body, next));
    if (instrumentRevision1) {
        event.localNoise = body.value<double>(next);
        next += 8 + 70;
    }
    return next;
}

// The event records of one layout and the offset where its trailer starts.
struct EventsRead {
    std::vector<MakerEventRecord> events;
    size_t trailerStart = 0;
};

EventsRead readEvents(const BodyReader& body, MakerTrailerLayout layout, int revision)
{
    EventsRead read;
    // The count is signed: zero or less gives no events and a trailer at offset 2. A record cut
    // off by the end of the body is still added, with its missing fields 0 or empty.
    const int count = body.value<std::int16_t>(0);
    size_t at = 2;
    for (int i = 0; i < count && body.has(at, 1); ++i) {
        MakerEventRecord event;
        at = readEvent(body, at, layout, revision, event);
        read.events.push_back(std::move(event));
    }
    read.trailerStart = at;
    return read;
}

void readTrailer(const BodyReader& body, size_t at, MakerEventBlock& block)
{
    // The block's layout and revision must be set before this call, since they choose the offsets
    // and whether thresholds are read.
    const TrailerOffsets& offsets = offsetsOf(block.layout);
    block.softwareVersion = body.value<float>(at);
    block.softwareLetter = body.value<std::int16_t>(at + 4);
    block.moduleModelName = body.text(at + 27, 50);
    block.moduleManufacturingDate = body.text(at + 77, 20);
    block.analogPcbNumber = body.text(at + 97, 20);
    block.moduleModelNumber = body.value<std::uint8_t>(at + 117);
    block.pcbRevision = body.value<char>(at + 118);
    block.hardwareRevision = body.value<char>(at + 119);
    block.userNameB = body.text(at + 120, 25);
    block.jobIdentifier = body.text(at + 145, 10);
    block.fiberType = body.text(at + 170, 15);
    block.companyName = body.text(at + 185, 25);
    block.maintenanceReason = body.text(at + 210, 25);
    block.customerName = body.text(at + 235, 25);
    block.acquisitionMode = body.value<std::uint8_t>(at + 354);
    block.expectedInjection = body.value<float>(at + 355);
    block.averagingTimeMinutes = body.value<float>(at + 359);
    block.saturationLevels[0] = body.value<float>(at + 363);
    block.thirdReflectanceCorrection = body.value<float>(at + 391);
    block.firstReflectanceCorrection = body.value<float>(at + 395);
    block.displayRange = body.value<float>(at + 399);
    block.stitchPositions[0] = body.value<std::int16_t>(at + 415);
    block.saturationLevels[1] = body.value<float>(at + 417);
    block.saturationLevels[2] = body.value<float>(at + 421);
    block.stitchPositions[1] = body.value<std::int16_t>(at + offsets.secondStitch);
    block.injectionCorrection = body.value<float>(at + offsets.injectionCorrection);
    if (block.revision < 200)
        return;
    block.spliceLossThreshold = body.value<double>(at + offsets.size);
    block.reflectanceThreshold = body.value<double>(at + offsets.size + 8);
    block.endOfFiberThreshold = body.value<double>(at + offsets.size + 16);
}

// The layout whose events and trailer fill the body exactly; else the instrument's when it fits,
// else the file-access library's when it fits, else the instrument's read as far as it goes.
MakerTrailerLayout layoutOf(const BodyReader& body, int revision, const EventsRead& instrument, const EventsRead& fileAccess)
{
    // With no events at revision 100 the ends are 2 + 435 = 437 and 2 + 431 = 433, so a body of
    // 433 bytes is taken as FileAccess.
    const size_t instrumentEnd = instrument.trailerStart + trailerSize(MakerTrailerLayout::Instrument, revision);
    const size_t fileAccessEnd = fileAccess.trailerStart + trailerSize(MakerTrailerLayout::FileAccess, revision);
    if (instrumentEnd == body.size())
        return MakerTrailerLayout::Instrument;
    if (fileAccessEnd == body.size())
        return MakerTrailerLayout::FileAccess;
    // Reached only without an exact fit. In the example above, 435 bytes give FileAccess, as only
    // that reading fits, while 400 bytes fit neither and give Instrument.
    if (instrumentEnd <= body.size() || fileAccessEnd > body.size())
        return MakerTrailerLayout::Instrument;
    return MakerTrailerLayout::FileAccess;
}

// The file-access library stores its own status bits; they map as the instrument's flags do,
// without the end-of-fibre rule that needs the instrument's event codes.
void convertFileAccessStatuses(MakerEventBlock& block)
{
    for (auto& event : block.events)
        event.flags = StatusFromBlockFlags(event.flags, 0);
}

bool hasCode(std::initializer_list<int> codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Gives each event the index of the code 13 event that closes its group, or nothing. A closing
// event claims itself and the events before it, back to a code 12 or an earlier group, neither of
// which it takes. Codes 3, 12, 5, 13 give none, none, 3, 3.
std::vector<std::optional<size_t>> groupMembership(const std::vector<MakerEventRecord>& events)
{
    std::vector<std::optional<size_t>> group(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].code != 13)
            continue;
        // Testing before the decrement lets the unsigned index reach 0 and stop there.
        for (size_t j = i + 1; j-- > 0;) {
            if (j != i && events[j].code == 12)
                break;
            if (j != i && group[j])
                break;
            group[j] = i;
        }
    }
    return group;
}

void finishEvent(MakerEventRecord& event, int rememberedReference)
{
    const int blockCode = event.code;
    event.flags = StatusFromBlockFlags(event.flags, blockCode);
    event.code = InternalTypeFromBlockCode(blockCode);
    event.localNoise = 0.0;
    // The order matters, as each line reads a value that the next one overwrites. Reference 10,
    // cursor A 20 and cursor B 30 become cursor A 10, cursor B 20 and sub-cursor B 30.
    if (event.code == 8) {
        event.subCursorB = event.cursorB;
        event.cursorB = event.cursorA;
        event.cursorA = event.reference;
    }
    if (event.code != 5)
        return;
    // The group takes the member reflectance of smallest magnitude: -45 and -52 give -45. With no
    // members the start value -1000 stays.
    double nearest = -1000.0;
    for (const auto& sub : event.subEvents) {
        if (std::fabs(sub.reflectance) < std::fabs(nearest))
            nearest = sub.reflectance;
    }
    event.reflectance = nearest;
    event.reference = rememberedReference;
    if (rememberedReference == 0)
        event.cursorA = 0;
}

} // namespace

int InternalTypeFromBlockCode(int code)
{
    if (code == 1)
        return 9;
    if (code == 2)
        return 6;
    if (hasCode({ 3, 4, 14, 22, 25, 28 }, code))
        return 2;
    if (hasCode({ 5, 6, 15, 21, 24, 27 }, code))
        return 4;
    if (hasCode({ 7, 8, 16, 26 }, code))
        return 1;
    if (code == 11 || code == 17)
        return 8;
    if (code == 12 || code == 23)
        return 3;
    if (code == 13)
        return 5;
    if (code == 29)
        return 7;
    if (hasCode({ 30, 31, 32, 33 }, code))
        return 10;
    // Codes outside the lists, such as 9, 10 or 18, become type 0.
    return 0;
}

// Moves single flag bits to their internal places and adds 0x2 for certain block codes. Flags
// 0x2402 with code 3 give 0x2 + 0x40 + 0x8 + 0x10 = 0x5A; the incoming 0x2 turns into 0x10 and is
// not passed on. The code must be the block's own, not the internal type.
int StatusFromBlockFlags(int flags, int code)
{
    int status = flags & 0x1800;
    if (hasCode({ 1, 2, 3, 5, 7, 24, 25, 26, 27, 28, 30, 33, 36 }, code))
        status |= 0x2;
    if (flags & 0x400)
        status |= 0x40;
    if (flags & 0x2000)
        status |= 0x8;
    if (flags & 0x2)
        status |= 0x10;
    return status;
}

void GroupMakerEvents(MakerEventBlock& block)
{
    auto& events = block.events;
    // One event with any of these codes empties the whole list.
    for (const auto& event : events) {
        if (hasCode({ 34, 35, 36 }, event.code)) {
            events.clear();
            return;
        }
    }
    // Worked out before the loop, because finishing an event replaces the block codes that the
    // grouping looks for.
    const auto group = groupMembership(events);
    std::vector<MakerEventRecord> kept;
    int remembered = 0;
    bool firstMember = true;
    for (size_t i = 0; i < events.size(); ++i) {
        if (group[i] && *group[i] != i) {
            // A code 23 member is dropped and does not count as the first member.
            if (events[i].code == 23)
                continue;
            if (firstMember)
                remembered = events[i].reference;
            firstMember = false;
            MakerSubEventRecord sub;
            sub.type = InternalTypeFromBlockCode(events[i].code);
            sub.positionIndex = events[i].cursorA;
            sub.reflectance = events[i].reflectance;
            sub.comment = events[i].comment;
            // The closing event stands later in the list, so it has not been moved out yet and has
            // its members by the time it is finished.
            events[*group[i]].subEvents.push_back(std::move(sub));
            continue;
        }
        finishEvent(events[i], remembered);
        firstMember = true;
        kept.push_back(std::move(events[i]));
    }
    events = std::move(kept);
}

MakerEventBlock DecodeMakerEventBlock(std::span<const std::uint8_t> body, int revision)
{
    const BodyReader reader(body);
    // Below revision 200 the two layouts step through the records differently, so each needs its
    // own walk. From 200 on the walks agree and only the trailer sizes differ.
    auto instrument = readEvents(reader, MakerTrailerLayout::Instrument, revision);
    auto fileAccess = readEvents(reader, MakerTrailerLayout::FileAccess, revision);
    MakerEventBlock block;
    block.revision = revision;
    block.layout = layoutOf(reader, revision, instrument, fileAccess);
    auto& chosen = block.layout == MakerTrailerLayout::Instrument ? instrument : fileAccess;
    block.events = std::move(chosen.events);
    readTrailer(reader, chosen.trailerStart, block);
    // Instrument blocks from revision 200 on take neither branch and keep codes and flags as
    // stored.
    if (block.layout == MakerTrailerLayout::FileAccess)
        convertFileAccessStatuses(block);
    else if (revision < 200)
        GroupMakerEvents(block);
    return block;
}

} // namespace transcoder
