/*
 * Packs trace records into imploded sections and unpacks them again. The sections carry no names
 * or lengths, so a record is known by its turn alone and the read and write helpers must walk the
 * same order: file header, then for each acquisition its info, header, segments and events, then
 * the bidirectional pairs. Counts inside a record decide how many sections follow it, which is why
 * the writers recompute or clamp counts first and the readers check event counts before indexing
 * fixed places. SectionReader and SectionWriter hold the running position. Older versions are
 * brought to the current layout once their sections are read.
 */
#include "files/TraceFileIO/Qvt270File.h"

#include "files/TraceFileIO/ByteReader.h"
#include "files/TraceFileIO/ImplodeCodec.h"
#include "files/TraceFileIO/OlderTrace.h"
#include "files/TraceFileIO/ReadProblem.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/VersionFixups.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// Records are copied to and from sections as raw memory, with no byte swapping, so a big-endian
// build would misread every multi-byte field.
static_assert(std::endian::native == std::endian::little, "the records are stored in memory order");

namespace {

constexpr std::array<std::uint8_t, kQvt270TextSize> kTextHeader { 'R', 'E', 'R', 'A', '-', 'J', 'D', 'X', ' ', 'T',
    'R', 'A', 'C', 'E', ' ', 'F', 'I', 'L', 'E', 0x0A, 0x1A };
constexpr std::array<std::uint8_t, 8> kSectionMarker { 0x02, 0x01, 'R', 'E', 'R', 'A', 0x01, 0x02 };
constexpr std::uint32_t kSectionFailed = 3;
constexpr std::uint32_t kSectionWriteFailed = 112;
// Kept apart from 3: the right number of bytes came out but the stream was damaged. readPairs also
// answers it for an event that fails in a file that is not cut short.
constexpr std::uint32_t kSectionFailedWhole = 4;
constexpr std::size_t kPairSampleLimit = 32700;

// Reads the sections one after the other. A section's compressed bytes end at the next marker;
// one that reaches the end of the file without its marker means the file was cut short, and
// from then on every section fails.
class SectionReader {
public:
    // The start must lie within the file, or subspan is undefined. Both readers pass 61 (21 + 40),
    // which a successful ReadQvt270Header has shown to be there.
    explicit SectionReader(std::span<const std::uint8_t> file, std::size_t start) : m_file(file), m_position(start) { }

    // 0, 3 (the section expanded to another size or not at all) or 4 (it expanded to the
    // record's size but the stream was damaged).
    template <class Record>
    std::uint32_t read(Record& record)
    {
        std::vector<std::uint8_t> bytes;
        const auto result = readBytes(sizeof(Record), bytes);
        // The record is touched on success alone; after a failure it keeps the values it had
        // before the call.
        if (result == 0)
            std::memcpy(&record, bytes.data(), sizeof(Record));
        return result;
    }

    // Takes the bytes up to the next marker, expands them and compares the result with the
    // expected size. The position moves on whether or not they decode, so a caller may carry on
    // with the following section after a failure. A section starting at byte 61 with its marker at
    // byte 161 has 100 compressed bytes, and the next one starts at 169.
    std::uint32_t readBytes(std::size_t size, std::vector<std::uint8_t>& bytes)
    {
        if (m_cutShort)
            return kSectionFailed;
        // Kept for the messages, since m_position moves on before they are built.
        const auto start = m_position;
        const auto rest = m_file.subspan(m_position);
        const auto end = std::search(rest.begin(), rest.end(), kSectionMarker.begin(), kSectionMarker.end());
        const auto length = static_cast<std::size_t>(end - rest.begin());
        m_cutShort = end == rest.end();
        m_position += m_cutShort ? length : length + kSectionMarker.size();
        auto expanded = ExplodeBytes(rest.first(length), size);
        const bool fullSize = expanded.bytes.size() == size;
        // Taken before the move below, after which the size of the source vector is no longer
        // specified.
        const auto expandedSize = expanded.bytes.size();
        bytes = std::move(expanded.bytes);
        const auto at = "the section at byte " + std::to_string(start);
        // Checked before the expansion status: a section without its marker is refused even if its
        // bytes expand to the full size.
        if (m_cutShort) {
            NoteReadProblem("the file ends in " + at + ", before the section's end mark: it is cut short");
            return kSectionFailed;
        }
        if (expanded.status == ExplodeStatus::Complete && fullSize)
            return 0;
        if (fullSize)
            NoteReadProblem("the compressed data of " + at + " do not decode");
        else
            NoteReadProblem(at + " holds " + std::to_string(expandedSize) + " bytes where its record has " + std::to_string(size));
        return expanded.status == ExplodeStatus::Damaged && fullSize ? kSectionFailedWhole : kSectionFailed;
    }

    bool cutShort() const { return m_cutShort; }

private:
    // A view, not a copy: the file's bytes must outlive the reader.
    std::span<const std::uint8_t> m_file;
    std::size_t m_position;
    // Once set it stays set, because readBytes returns early from then on. Callers test it to tell
    // a file that ended from one damaged section they may get past.
    bool m_cutShort = false;
};

class SectionWriter {
public:
    // Sections are appended to the caller's vector after whatever it holds, here the text header
    // and header record. The vector must outlive the writer.
    explicit SectionWriter(std::vector<std::uint8_t>& file) : m_file(file) { }

    template <class Record>
    bool write(const Record& record)
    {
        return writeBytes({ reinterpret_cast<const std::uint8_t*>(&record), sizeof(Record) });
    }

    // A compressed section that happens to hold the marker could not be read back: refused.
    bool writeBytes(std::span<const std::uint8_t> bytes)
    {
        std::vector<std::uint8_t> packed;
        if (!ImplodeBytes(bytes, packed))
            return false;
        if (std::search(packed.begin(), packed.end(), kSectionMarker.begin(), kSectionMarker.end()) != packed.end())
            return false;
        m_file.insert(m_file.end(), packed.begin(), packed.end());
        m_file.insert(m_file.end(), kSectionMarker.begin(), kSectionMarker.end());
        return true;
    }

private:
    std::vector<std::uint8_t>& m_file;
};

// Brings the older type codes to 6 and 7. Types 4 and 5 also encode the number of pairs, so
// BidirCount is taken from the type before the type is overwritten: a stored 5 becomes type 7 with
// two pairs.
void normaliseFileHeader(FileHeaderRecord& header)
{
    if (header.FileType == 1 || header.FileType == 2) {
        header.FileType = 6;
    } else if (header.FileType == 4 || header.FileType == 5) {
        header.BidirCount = header.FileType == 4 ? 1 : 2;
        header.FileType = 7;
    }
}

void normaliseInfo(AcquisitionInfoRecord& info)
{
    if (info.LegacyFileType == 1 || info.LegacyFileType == 2)
        info.LegacyFileType = 6;
}

// Sub-events are held by the entry's own subEvents, so whatever the file has in this field is
// wiped as soon as the record is read. writeEventPlace zeroes it on the way out as well.
void clearSubEventPlaces(EventRecord& record)
{
    std::memset(record.SubEventPlaces, 0, sizeof record.SubEventPlaces);
}

void clearSubEventPlaces(BidirEventRecord& record)
{
    std::memset(record.SubEventPlaces, 0, sizeof record.SubEventPlaces);
}

// Joins byte pairs into samples in memory order; an odd last byte would be dropped. The empty case
// skips memcpy, whose pointers may then be null.
std::vector<std::uint16_t> samplesOf(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint16_t> samples(bytes.size() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Reads the pulse record first because its SampleCount gives the size of the sample section: 1000
// samples must expand to exactly 2000 bytes. From version 31 on, a repeat of the pulse record
// follows and has to be consumed, or the next record would be read from it.
std::uint32_t readPulseSegment(SectionReader& in, std::uint16_t version, PulseSegment& segment)
{
    if (auto result = in.read(segment.info))
        return result;
    std::vector<std::uint8_t> bytes;
    if (auto result = in.readBytes(2 * std::size_t { segment.info.SampleCount }, bytes))
        return result;
    segment.samples = samplesOf(bytes);
    segment.hasSamples = true;
    if (version <= 30)
        return 0;
    // The record written again after the samples says nothing new; a failed read of it is
    // tried once more and then let go, unless the file ends there.
    PulseInfoRecord repeated {};
    if (in.read(repeated) != 0 && !in.cutShort())
        in.read(repeated);
    return in.cutShort() ? kSectionFailed : 0;
}

// Notes the excess count and answers 3, so that callers can return its result directly.
std::uint32_t tooMany(std::size_t count, const char* what, std::size_t places)
{
    NoteReadProblem(std::to_string(count) + " " + what + " are listed, more than the " + std::to_string(places)
        + " a file holds");
    return kSectionFailed;
}

// The count comes from the file, so it is checked against the fixed places before any is filled.
// On failure the places before the bad one stay filled; the callers then discard the whole event.
std::uint32_t readSubEvents(SectionReader& in, SubEventPlaces& places, std::uint16_t count)
{
    if (count > kSubEventPlaces)
        return tooMany(count, "sub-events of an event", kSubEventPlaces);
    for (std::size_t s = 0; s < count; ++s) {
        auto sub = std::make_unique<SubEventRecord>();
        if (auto result = in.read(*sub))
            return result;
        places[s] = std::move(sub);
    }
    return 0;
}

enum class EventsOutcome { Read, Dropped, Failed };

// Some older writers left the first event sections of an acquisition unreadable: in that case
// the event is found three sections further on, carrying the span start, and the count and the
// first segment's sample count are one step off.
std::uint32_t readEvents(SectionReader& in, AcquisitionEntry& entry, EventsOutcome& outcome)
{
    outcome = EventsOutcome::Read;
    std::uint16_t count = entry.header.EventCount;
    // Changes the loop bound and the stored count together; the loop below tests count afresh on
    // each pass, so a lowered count ends it sooner.
    const auto store = [&](std::uint16_t value) { entry.header.EventCount = count = value; };
    if (count > kEventPlaces)
        return tooMany(count, "events of an acquisition", kEventPlaces);
    for (std::size_t e = 0; e < count; ++e) {
        auto event = std::make_unique<EventEntry>();
        auto result = in.read(event->record);
        if (result != 0 && e == 0 && count > 1 && !in.cutShort()) {
            // Reads up to three more sections into the same record, stopping at the first failure.
            // Only the third one counts: it overwrites the two before it.
            for (int i = 0; i < 3 && (result = in.read(event->record)) == 0; ++i) { }
            if (result == 0) {
                event->record.Status |= 0x800;
                store(static_cast<std::uint16_t>(count - 2));
                // The test for zero keeps the unsigned count from wrapping round to a huge value.
                if (!entry.segments.empty() && entry.segments.front()->info.SampleCount > 0)
                    --entry.segments.front()->info.SampleCount;
            }
        }
        if (result == 0) {
            clearSubEventPlaces(event->record);
            result = readSubEvents(in, event->subEvents, event->record.SubEventCount);
        }
        if (result != 0) {
            // A file that ends here, or a sub-event count beyond the places, refuses the whole
            // file. Other failures cost this acquisition its events: those already stored are
            // released, the count becomes 0, and the answer is 0 with Dropped, which tells
            // ReadQvt270 to stop reading sections.
            if (in.cutShort() || event->record.SubEventCount > kSubEventPlaces)
                return result;
            outcome = EventsOutcome::Dropped;
            for (auto& place : entry.events)
                place.reset();
            store(0);
            return 0;
        }
        entry.events[e] = std::move(event);
    }
    return 0;
}

// Relies on BidirCount having been settled by the caller, which zeroes it for types other than 7.
// Unlike readEvents it drops nothing: an event that fails makes the read fail, and that pair is
// not added to the trace.
std::uint32_t readPairs(SectionReader& in, TraceFileData& trace)
{
    for (std::size_t p = 0; p < trace.header->BidirCount; ++p) {
        auto pair = std::make_unique<BidirPair>();
        if (auto result = in.read(pair->align))
            return result;
        if (pair->align.NbOfFault > kEventPlaces)
            return tooMany(pair->align.NbOfFault, "events of a bidirectional pair", kEventPlaces);
        for (std::size_t e = 0; e < pair->align.NbOfFault; ++e) {
            auto event = std::make_unique<BidirEventEntry>();
            auto result = in.read(event->record);
            if (result == 0) {
                clearSubEventPlaces(event->record);
                result = readSubEvents(in, event->subEvents, event->record.SubEventCount);
            }
            if (result != 0)
                return in.cutShort() ? result : kSectionFailedWhole;
            pair->events[e] = std::move(event);
        }
        trace.bidirPairs.push_back(std::move(pair));
    }
    return 0;
}

// Applies the steps from the oldest version upwards, each for files older than the version it
// tests. A version 30 file skips the first and takes the other three; a version 32 file gets the
// wavelength order alone.
void applyFixups(std::uint16_t version, TraceFileData& trace)
{
    if (version < 30)
        FixupVersion30(trace);
    if (version < 31)
        FixupVersion31(trace);
    if (version < 32)
        ConvertOlderEventTable(trace);
    FixupWavelengthOrder(trace);
}

// Builds the 40-byte record that ReadQvt270Header takes apart, so the offsets 0, 4, 10 and 12 must
// agree there. Values go in low byte first: a saved version of 2.5 becomes 2500, stored as C4 09.
// Bytes not set here stay zero.
std::vector<std::uint8_t> headerRecord(std::uint16_t version, std::uint16_t firstEventCount, float savedVersion,
    std::uint16_t fileType)
{
    std::vector<std::uint8_t> record(kQvt270HeaderSize, 0);
    const auto put = [&](std::size_t offset, std::uint16_t value) {
        record[offset] = static_cast<std::uint8_t>(value);
        record[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    put(0, version);
    put(2, 1);
    put(4, firstEventCount);
    put(6, 10000);
    put(10, TruncateTo<std::uint16_t>(static_cast<double>(savedVersion) * 1000.0));
    put(12, fileType);
    return record;
}

void appendTextHeader(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& record)
{
    file.insert(file.end(), kTextHeader.begin(), kTextHeader.end());
    file.insert(file.end(), record.begin(), record.end());
}

// Takes the record by value so that the count can be set from the samples really written without
// changing the trace. The reader sizes the sample section from that count, so the two must agree.
bool writeSegment(SectionWriter& out, PulseInfoRecord info, const std::vector<std::uint16_t>& samples,
    bool writeSecondPulseInfo)
{
    info.SampleCount = static_cast<std::uint16_t>(samples.size());
    if (!out.write(info))
        return false;
    if (!out.writeBytes({ reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2 }))
        return false;
    return !writeSecondPulseInfo || out.write(info);
}

// Empty places inside a count are written as zeroed records, so the file's counts hold.
template <class Entry>
bool writeEventPlace(SectionWriter& out, const std::unique_ptr<Entry>& place)
{
    Entry empty;
    const Entry& entry = place ? *place : empty;
    auto record = entry.record;
    // Clamped in the copy before it is written, so that the stored count, the loop below and the
    // limit in readSubEvents agree.
    record.SubEventCount = static_cast<std::uint16_t>(std::min<std::size_t>(record.SubEventCount, kSubEventPlaces));
    std::memset(record.SubEventPlaces, 0, sizeof record.SubEventPlaces);
    if (!out.write(record))
        return false;
    for (std::size_t s = 0; s < record.SubEventCount; ++s) {
        const SubEventRecord sub = entry.subEvents[s] ? *entry.subEvents[s] : SubEventRecord {};
        if (!out.write(sub))
            return false;
    }
    return true;
}

// Works on a copy of the header whose segment count comes from the list itself and whose event
// count cannot exceed the places, so the loop over events stays within the array. A stale count
// would make the reader take the next record for something else.
bool writeAcquisition(SectionWriter& out, const AcquisitionEntry& entry, bool writeSecondPulseInfo)
{
    auto header = entry.header;
    header.PulseSegmentCount = static_cast<std::uint16_t>(entry.segments.size());
    header.EventCount = static_cast<std::uint16_t>(std::min<std::size_t>(header.EventCount, kEventPlaces));
    if (!out.write(entry.info) || !out.write(header))
        return false;
    for (const auto& segment : entry.segments) {
        if (!writeSegment(out, segment->info, StoredSamples(*segment), writeSecondPulseInfo))
            return false;
    }
    for (std::size_t e = 0; e < header.EventCount; ++e) {
        if (!writeEventPlace(out, entry.events[e]))
            return false;
    }
    return true;
}

bool writePair(SectionWriter& out, const BidirPair& pair)
{
    auto align = pair.align;
    // Held to the number of places, the same limit readPairs enforces.
    align.NbOfFault = static_cast<std::uint16_t>(std::min<std::size_t>(align.NbOfFault, kEventPlaces));
    if (!out.write(align))
        return false;
    for (std::size_t e = 0; e < align.NbOfFault; ++e) {
        if (!writeEventPlace(out, pair.events[e]))
            return false;
    }
    return true;
}

// Writes an acquisition for a pair file. The event count is set to 0 because no event sections
// follow, and the reader would otherwise take the next acquisition's records for events.
bool writeThinnedAcquisition(SectionWriter& out, const AcquisitionEntry& entry)
{
    auto header = entry.header;
    header.PulseSegmentCount = static_cast<std::uint16_t>(entry.segments.size());
    header.EventCount = 0;
    if (!out.write(entry.info) || !out.write(header))
        return false;
    for (const auto& segment : entry.segments) {
        auto samples = StoredSamples(*segment);
        auto info = segment->info;
        const auto thinned = ThinSamples(samples, kPairSampleLimit);
        // Fewer samples over the same span need a wider spacing: with a step of 3, DeltaT is
        // tripled. The thinning works on local copies.
        info.DeltaT = static_cast<float>(info.DeltaT * static_cast<double>(thinned.step));
        if (!writeSegment(out, info, samples, true))
            return false;
    }
    return true;
}

} // namespace

std::span<const std::uint8_t, kQvt270TextSize> Qvt270TextHeader()
{
    return kTextHeader;
}

std::span<const std::uint8_t, 8> Qvt270SectionMarker()
{
    return kSectionMarker;
}

// Needs 61 bytes in all and leaves the header alone when they are not there. It does not compare
// the text header; offsets count from byte 21, so the file type is at byte 33.
bool ReadQvt270Header(std::span<const std::uint8_t> file, Qvt270Header& header)
{
    ByteReader in(file);
    if (!in.has(kQvt270TextSize, kQvt270HeaderSize))
        return false;
    header.version = in.u16At(kQvt270TextSize);
    header.firstEventCount = in.u16At(kQvt270TextSize + 4);
    header.savedVersion = in.u16At(kQvt270TextSize + 10);
    header.fileType = in.u16At(kQvt270TextSize + 12);
    return true;
}

// Must stay in step with normaliseFileHeader, which maps the types the same way but also sets the
// pair count.
std::uint32_t MappedQvt270Type(std::uint32_t type)
{
    if (type == 1 || type == 2)
        return 6;
    if (type == 4 || type == 5)
        return 7;
    return type;
}

// Reads the sections in file order straight into the trace, so after a non-zero result the trace
// holds whatever was read before the failure.
std::uint32_t ReadQvt270(std::span<const std::uint8_t> file, const Qvt270Header& header, TraceFileData& trace)
{
    SectionReader in(file, kQvt270TextSize + kQvt270HeaderSize);
    trace.header = std::make_unique<FileHeaderRecord>();
    AcquisitionInfoRecord sharedInfo {};
    const bool sharedInfoFile = header.version <= 11;
    if (sharedInfoFile) {
        // These versions have no file header: the first acquisition record stands for it.
        if (auto result = in.read(sharedInfo))
            return result;
        normaliseInfo(sharedInfo);
        trace.header->FileType = sharedInfo.LegacyFileType;
        trace.header->AcquisitionCount = sharedInfo.LegacyAcquisitionCount;
        trace.header->SoftwareVersionSave = sharedInfo.LegacySoftwareVersionSave;
        trace.header->ReleaseStatus = sharedInfo.LegacyReleaseStatus;
    } else if (auto result = in.read(*trace.header)) {
        return result;
    }
    // Done for both kinds of header, since a type 4 or 5 copied from the shared record still has
    // to yield its pair count.
    normaliseFileHeader(*trace.header);
    const auto acquisitionCount = trace.header->AcquisitionCount;
    for (std::size_t a = 0; a < acquisitionCount; ++a) {
        auto entry = NewAcquisition();
        if (sharedInfoFile)
            entry->info = sharedInfo;
        else if (auto result = in.read(entry->info))
            return result;
        normaliseInfo(entry->info);
        if (auto result = in.read(entry->header))
            return result;
        for (std::size_t s = 0; s < entry->header.PulseSegmentCount; ++s) {
            auto segment = std::make_unique<PulseSegment>();
            if (auto result = readPulseSegment(in, header.version, *segment))
                return result;
            entry->segments.push_back(std::move(segment));
        }
        auto outcome = EventsOutcome::Read;
        // Version 10 files are read without event sections, so the count must not survive either.
        if (header.version == 10)
            entry->header.EventCount = 0;
        else if (auto result = readEvents(in, *entry, outcome))
            return result;
        // Added before the outcome is looked at, so an acquisition that lost its events is still
        // kept and counted.
        trace.acquisitions.push_back(std::move(entry));
        if (outcome == EventsOutcome::Dropped) {
            // The rest of the file cannot be told apart: keep what was read, as the readers did.
            trace.header->AcquisitionCount = static_cast<std::uint16_t>(trace.acquisitions.size());
            if (trace.acquisitions.size() == 1) {
                trace.header->FileType = 6;
                trace.acquisitions.front()->info.LegacyFileType = 6;
            }
            trace.header->BidirCount = 0;
            return 0;
        }
    }
    // Makes readPairs read nothing for other types, whatever count the file gave.
    if (trace.header->FileType != 7)
        trace.header->BidirCount = 0;
    if (auto result = readPairs(in, trace))
        return result;
    applyFixups(header.version, trace);
    return 0;
}

// Reads one main record, whose size depends on the version, and perhaps one section with all
// events, then lets ConvertOlderTrace build the current form. The trace is not touched until both
// have been dealt with.
std::uint32_t ReadQvt270Old(std::span<const std::uint8_t> file, const Qvt270Header& header, TraceFileData& trace)
{
    SectionReader in(file, kQvt270TextSize + kQvt270HeaderSize);
    OlderTrace older;
    std::vector<std::uint8_t> image;
    const auto size = header.version >= 8 ? kOlderMainRecordSize : kOldestMainRecordSize;
    if (auto result = in.readBytes(size, image))
        return result;
    if (!ReadOlderMainRecord(image, { header.version, header.savedVersion }, older.Record)) {
        NoteReadProblem("its main record does not read");
        return kSectionFailed;
    }
    if (header.firstEventCount != 0 && header.savedVersion >= 2000) {
        std::vector<std::uint8_t> events;
        // A damaged event section loses the events only; a file cut short is refused.
        if (in.readBytes(std::size_t { header.firstEventCount } * kOlderEventRecordSize, events) == 0) {
            // A result of 0 guarantees the exact size asked for, so the steps land on whole
            // records. Entries of type 0 are skipped, so fewer events may result than the header
            // counts.
            for (std::size_t offset = 0; offset < events.size(); offset += kOlderEventRecordSize) {
                OlderEventRecord event;
                std::memcpy(&event, events.data() + offset, sizeof event);
                if (event.Type != 0)
                    older.Events.push_back(event);
            }
        } else if (in.cutShort()) {
            return kSectionFailed;
        }
    }
    older.FileType = 6;
    ConvertOlderTrace(older, trace);
    return 0;
}

// Replaces the content of the vector. On 112 it still holds the sections written before the
// failure, so it is usable only after 0.
std::uint32_t WriteQvt270(const TraceFileData& trace, bool writeSecondPulseInfo, std::vector<std::uint8_t>& file)
{
    file.clear();
    FileHeaderRecord header = trace.header ? *trace.header : FileHeaderRecord {};
    // Both counts come from the lists, not from the stored header, because the reader loops by
    // them.
    header.AcquisitionCount = static_cast<std::uint16_t>(trace.acquisitions.size());
    header.BidirCount = static_cast<std::uint16_t>(trace.bidirPairs.size());
    const std::uint16_t firstEvents = trace.acquisitions.empty() ? 0 : trace.acquisitions.front()->header.EventCount;
    appendTextHeader(file, headerRecord(kQvt270Version, firstEvents, header.SoftwareVersionSave,
        static_cast<std::uint16_t>(header.FileType)));
    SectionWriter out(file);
    if (!out.write(header))
        return kSectionWriteFailed;
    for (const auto& entry : trace.acquisitions) {
        if (!writeAcquisition(out, *entry, writeSecondPulseInfo))
            return kSectionWriteFailed;
    }
    for (const auto& pair : trace.bidirPairs) {
        if (!writePair(out, *pair))
            return kSectionWriteFailed;
    }
    return 0;
}

// With five acquisitions, pair 1 writes acquisitions 2 and 3, pair 2 writes 4 alone, and pair 3
// would start at 6, beyond the list, so it falls back to 0 and 1. A negative index also gives the
// first pair. In a trace of another type, a current acquisition out of range leaves the file with
// none.
std::uint32_t WriteQvt270Pair(const TraceFileData& trace, std::int32_t pairIndex, std::int32_t currentAcquisition,
    std::vector<std::uint8_t>& file)
{
    file.clear();
    std::vector<const AcquisitionEntry*> written;
    const auto& list = trace.acquisitions;
    const bool multiAcquisition = trace.header && trace.header->FileType == 6;
    if (multiAcquisition) {
        // The name list's last entry, the path itself, asks for a pair beyond the trace: the first pair.
        auto first = pairIndex >= 0 ? 2 * static_cast<std::size_t>(pairIndex) : 0;
        if (first >= list.size())
            first = 0;
        for (auto a = first; a < std::min(first + 2, list.size()); ++a)
            written.push_back(list[a].get());
    } else if (currentAcquisition >= 0 && static_cast<std::size_t>(currentAcquisition) < list.size()) {
        written.push_back(list[static_cast<std::size_t>(currentAcquisition)].get());
    }
    FileHeaderRecord header = trace.header ? *trace.header : FileHeaderRecord {};
    header.AcquisitionCount = static_cast<std::uint16_t>(written.size());
    header.BidirCount = 0;
    // The older codes are used here: 2 for two acquisitions, otherwise 1. ReadQvt270 turns both
    // back into 6.
    header.FileType = written.size() == 2 ? 2 : 1;
    const std::uint16_t typeCode = static_cast<std::uint16_t>(header.FileType);
    appendTextHeader(file, headerRecord(kQvt270PairVersion, 0, header.SoftwareVersionSave, typeCode));
    SectionWriter out(file);
    if (!out.write(header))
        return kSectionWriteFailed;
    for (const auto* entry : written) {
        if (!writeThinnedAcquisition(out, *entry))
            return kSectionWriteFailed;
    }
    return 0;
}
