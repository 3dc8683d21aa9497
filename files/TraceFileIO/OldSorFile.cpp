/*
 * Writes a trace as a SOR file of mapped blocks and reads such files back. Saving encodes the
 * blocks first, because the map at the front lists their sizes, and sets the checksum last.
 * Loading reads the map, decodes the blocks in its order and fills the trace from the standard
 * ones; then the maker's block, if present, supplies the events and replaces many of those values,
 * otherwise the events are rebuilt from the key events. Malformed data raises SorError internally,
 * which the public functions turn into false or an empty result.
 */
#include "files/TraceFileIO/OldSorFile.h"

#include "platform/physics/Units.h"
#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorCrc16.h"
#include "files/SorCodec/SorError.h"
#include "files/SorCodec/SorMap.h"
#include "files/TraceFileIO/TextField.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/VersionFixups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <strings.h>

namespace OldSorFile {
namespace {

constexpr std::uint16_t kOlderRevisionNumber = 64;
constexpr char kMakerEvents[] = "ReraKeyEvents From65";
constexpr char kOlderMakerEvents[] = "Rera Key Events";
// The stored part of an event record ends where the sub-event places begin; the sub-events
// themselves are written after it. Changing a field ahead of that point changes the file format.
constexpr std::size_t kStoredEventBytes = offsetof(EventRecord, SubEventPlaces); // 2075
// The most samples a loaded trace keeps; longer data is thinned to fit.
constexpr std::size_t kSampleRoom = 52000;

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The name and its zero byte are optional at the start of the file. Callers skip these four bytes
// when present, and the revision number follows either way.
bool startsWithMapName(std::span<const std::uint8_t> file)
{
    return file.size() >= 4 && strncasecmp(reinterpret_cast<const char*>(file.data()), "Map", 3) == 0 && file[3] == 0;
}

// Sample index and SOR time (100 ps, round trip) through the sampling period.
std::int32_t timeOf(double index, float deltaT)
{
    // With DeltaT 1e-8 s, sample 1000 becomes 1e-5 * 5e9 = 50000, and indexOf leads from 50000
    // back to 1000. The added 0.5 rounds to the nearest unit.
    return TruncateTo<std::int32_t>(deltaT * index * 5e9 + 0.5);
}

std::int32_t indexOf(std::int32_t time, float deltaT)
{
    // A spacing of 0 has no index to offer, so 0 stands in for the division.
    if (deltaT == 0)
        return 0;
    const float seconds = static_cast<float>(time * 2e-10);
    return TruncateTo<std::int32_t>(seconds / deltaT + 0.5);
}

// ---- Saving ----

struct SaveSource {
    // These are references, so the trace and the default header in saveFile must outlive this
    // structure.
    const FileHeaderRecord& file;
    const AcquisitionEntry& acquisition;
    const PulseSegment& segment;
    std::uint16_t spanStart = 0;
    std::uint16_t spanEnd = 0;
};

// The count is limited to the places that exist. Null entries stay in the list so that the number
// and order of events match the table.
std::vector<const EventEntry*> countedEvents(const AcquisitionEntry& entry)
{
    std::vector<const EventEntry*> events;
    const auto count = std::min<std::size_t>(entry.header.EventCount, kEventPlaces);
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(entry.events[i].get()); // may be null: an empty place
    return events;
}

// Returns the six-character code, or an empty string for types that are not key events, such as
// the sections of type 3. Type 4 with status 0x400 and no other mark gives "2F9999"; type 6
// without 0x400 gives "1O9999".
std::string eventCode(const EventRecord& e)
{
    std::string code = "999999";
    if (e.Type == 1 || e.Type == 2)
        code[0] = '0';
    else if (e.Type >= 4 && e.Type <= 10)
        code[0] = e.Status & 0x400 ? '2' : '1';
    else
        return {};
    // The order decides: types 6 and 9 win over status bit 0x2, and that bit wins over the end of
    // the span.
    if (e.Type == 6 || e.Type == 9)
        code[1] = 'O';
    else if (e.Status & 0x2)
        code[1] = 'A';
    else if (!(e.Status & kSpanEndBit))
        code[1] = 'F';
    else
        code[1] = 'E';
    return code;
}

CGeneralParametersBlockObj generalParameters(const SaveSource& s)
{
    const auto& info = s.acquisition.info;
    CGeneralParametersBlockObj block;
    block.LanguageCode = "EN";
    block.CableID = FieldText(info.CableId);
    block.FiberID = FieldText(info.FiberId);
    // A fixed value that readGeneral recognises as a fibre type, which makes it take the next word
    // as the wavelength. The record's own fibre type text travels in the trailer.
    block.FiberType = 652;
    block.NominalWavelength = TruncateTo<std::int16_t>(s.acquisition.header.Wavelength);
    block.OriginatingLocation = FieldText(info.LocationA);
    block.TerminatingLocation = FieldText(info.LocationB);
    block.CableCode = FieldText(info.CableManufacturer);
    block.CurrentDataFlag = "BC";
    block.UserOffset = timeOf(s.acquisition.header.AcquisitionOffset, s.segment.info.DeltaT);
    block.UserOffsetDistance = 0;
    block.Operator = FieldText(info.UsernameA);
    // The comment is cut to its first 1760 characters.
    block.Comment = std::string(FieldText(info.Comments).substr(0, 1760));
    return block;
}

CSuppliersParametersBlockObj suppliersParameters(const SaveSource& s)
{
    CSuppliersParametersBlockObj block;
    block.OpticalModuleID = FieldText(s.acquisition.info.ModelType);
    block.OpticalModuleSerialNumber = FieldText(s.acquisition.info.SerialNumber);
    // Version 7.1 with release status 1 becomes " 7.10 B".
    char revision[64];
    std::snprintf(revision, sizeof revision, "%5.2f %c", static_cast<double>(s.file.SoftwareVersionSave),
        static_cast<char>('A' + s.file.ReleaseStatus));
    block.SoftwareRevision = revision;
    return block;
}

std::uint32_t acquisitionTime(const AcquisitionHeaderRecord& h)
{
    std::tm local {};
    // Accepts full years and years counted from 1900: 2005 and 105 both give 105.
    local.tm_year = h.Year > 1900 ? h.Year - 1900 : h.Year;
    local.tm_mon = h.Month - 1;
    local.tm_mday = h.Day;
    local.tm_hour = h.Hour;
    local.tm_min = h.Minute;
    local.tm_sec = h.Second;
    // Lets the C library decide whether daylight saving time applied. The fields are local time,
    // as storeDate also assumes.
    local.tm_isdst = -1;
    const auto value = std::mktime(&local);
    // A failed conversion and dates before 1970 are stored as 0, since the field is unsigned.
    return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

CFixedParametersBlockObj fixedParameters(const SaveSource& s)
{
    const auto& h = s.acquisition.header;
    const auto& pulse = s.segment.info;
    CFixedParametersBlockObj block;
    block.DateTime = acquisitionTime(h);
    block.UnitsOfDistance = "mt";
    block.ActualWavelength = TruncateTo<std::int16_t>(h.Wavelength);
    block.AcquisitionOffset = timeOf(h.AcquisitionOffset, pulse.DeltaT);
    block.TotalNumberOfPulseWidthsUsed = 1;
    // The spacing is stored as the time of 10000 samples to keep its precision in an integer:
    // DeltaT 1e-8 gives 500000, and storeSamples multiplies by 2e-10 * 0.0001 to return to 1e-8.
    block.PulseWidthInfoCollection = { { TruncateTo<std::int16_t>(pulse.PulseWidth), timeOf(10000, pulse.DeltaT),
        pulse.SampleCount } };
    // The helix factor is folded into the index, in units of 0.00001: 1.5 with a factor of 1 is
    // stored as 151515. Loading takes that value as the IOR itself.
    block.GroupIndex = TruncateTo<std::int32_t>(h.IOR * 100.0 / (100.0 - h.HelixFactor) * 100000.0);
    block.BackscatterCoefficient = TruncateTo<std::int16_t>(h.RbsNorm1ns * -10.0);
    block.NumberOfAverages = pulse.NumberOfAverages;
    // The range in metres is turned into a number of samples, cut to a whole one, and then into
    // time, so the stored range is a whole number of sample periods.
    const double rangeSamples = h.DistanceRange * physics::secondsPerMetre(h.IOR, h.HelixFactor) / pulse.DeltaT;
    block.AcquisitionRange = timeOf(TruncateTo<std::int32_t>(rangeSamples), pulse.DeltaT);
    block.FrontPanelOffset = block.AcquisitionOffset;
    // Stored as thousandths of a dB below 50: a level of 20 gives 30000, and storeValues computes
    // 50 - 30 from it.
    block.NoiseFloorLevel = TruncateTo<std::uint16_t>((h.NormalNoiseFloorRMS - 50.0) * -1000.0);
    block.NoiseFloorScaleFactor = 1000;
    block.PowerOffsetFirstPoint = 0;
    block.LossThreshold = 20;
    block.ReflectanceThreshold = 65000;
    block.EndOfFiberThreshold = 3000;
    block.TraceType = "ST";
    return block;
}

CKeyEventsBlockObj keyEvents(const SaveSource& s)
{
    const auto& h = s.acquisition.header;
    const auto deltaT = s.segment.info.DeltaT;
    CKeyEventsBlockObj block;
    // Holds a section's attenuation until the next key event takes it and resets it to 0. A key
    // event without a section before it therefore stores 0.
    std::int16_t carried = 0;
    for (const auto* entry : countedEvents(s.acquisition)) {
        const EventRecord e = entry ? entry->record : EventRecord {};
        const auto code = eventCode(e);
        if (code.empty()) {
            // A section passes its attenuation on to the key event that follows it.
            if (e.Type == 3 && e.Loss != 1000.0f) {
                // The coefficient is in thousandths of a dB per kilometre: a loss of 0.5 dB over
                // 2500 m gives 200.
                const double length = SampleDistance(e.Length, deltaT, h.IOR, h.HelixFactor, h.AcquisitionOffset);
                carried = TruncateTo<std::int16_t>(e.Loss / (length / 1000.0) * 1000.0);
            }
            continue;
        }
        SorKeyEvent key;
        // Numbers run from 1 over the key events alone, so sections leave no gaps. storeKeyEvents
        // relies on this numbering to find the ends of the span.
        key.Number = static_cast<std::int16_t>(block.Events.size() + 1);
        key.PropagationTime = timeOf(e.Position, deltaT);
        key.AttenuationCoefficient = carried;
        carried = 0;
        // A loss of 1000 and a reflectance of -1000 mark values that were not measured; they are
        // written as 0 instead of being scaled.
        key.Loss = e.Loss == 1000.0f ? 0 : TruncateTo<std::int16_t>(e.Loss * 1000.0);
        key.Reflectance = e.Reflectance == -1000.0f ? 0 : TruncateTo<std::int32_t>(e.Reflectance * 1000.0);
        key.Code = code;
        key.LossMeasurementTechnique.assign(2, 'L');
        key.LossMeasurementTechnique[1] = 'S';
        // The fifth marker repeats CursorA.
        key.MarkerLocation = { e.Cursora, e.CursorA, e.CursorB, e.Cursorb, e.CursorA };
        key.Comment = FieldText(e.Notes);
        block.Events.push_back(key);
    }
    block.EndToEndLoss = TruncateTo<std::int32_t>(h.TotalLoss * 1000.0);
    block.StartMarkerPositionEndToEnd = timeOf(s.spanStart, deltaT);
    block.FinishMarkerPositionEndToEnd = timeOf(s.spanEnd, deltaT);
    block.OpticalReturnLoss = TruncateTo<std::uint16_t>(h.OrlTotalInSpan * 1000.0);
    block.StartMarkerPositionOpticalReturnLoss = block.StartMarkerPositionEndToEnd;
    block.FinishMarkerPositionOpticalReturnLoss = block.FinishMarkerPositionEndToEnd;
    return block;
}

CDataPointsBlockObj dataPoints(const SaveSource& s)
{
    CDataPointsBlockObj block;
    SorScaleFactor entry;
    entry.ScaleFactor = 1000;
    // Stored values count downwards from 65535 in thousandths of a dB, while samples are in 1/1024
    // dB, hence the factor 1000/1024. A sample of 10240 (10 dB) is stored as 65535 - 10000 =
    // 55535.
    for (auto sample : StoredSamples(s.segment))
        entry.Samples.push_back(static_cast<std::uint16_t>(65535.0 - sample * 0.9765625));
    block.StoredNumberOfDataPoints = static_cast<std::int32_t>(entry.Samples.size());
    block.ScaleFactorCollection.push_back(std::move(entry));
    return block;
}

// Copies the value's bytes as they lie in memory, so the file takes the machine's byte order and
// the width of the field's type. Widening a record field would shift what follows it in the file.
template <class Value>
void append(std::vector<std::uint8_t>& out, Value value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Writes the full width of the array, unused bytes included. There is no length in the file, so
// takeField must be given an array of the same width.
template <std::size_t Width>
void appendField(std::vector<std::uint8_t>& out, const char (&field)[Width])
{
    out.insert(out.end(), field, field + Width);
}

// The values the standard blocks cannot hold, after the maker's events.
void appendTrailer(std::vector<std::uint8_t>& out, const SaveSource& s)
{
    const auto& info = s.acquisition.info;
    const auto& h = s.acquisition.header;
    // No field carries a tag or a length; readTrailer finds them purely by order and width. An
    // addition, removal or reordering here has to be made there as well.
    append(out, s.file.SoftwareVersionSave);
    append(out, s.file.ReleaseStatus);
    appendField(out, s.file.TraceName);
    append(out, info.SoftwareVersionAcq);
    append(out, info.AnalysisVersion);
    appendField(out, info.ModelName);
    appendField(out, info.ManufacturingDate);
    appendField(out, info.AnalogPcbNumber);
    append(out, info.ModelNumber);
    append(out, info.PcbRevision);
    append(out, info.HardwareRevision);
    appendField(out, info.UsernameB);
    appendField(out, info.JobNumber);
    // Written twice because the layout has two places for it; readTrailer reads both.
    appendField(out, info.FiberType);
    appendField(out, info.FiberType);
    appendField(out, info.CompanyName);
    appendField(out, info.MaintenanceReason);
    appendField(out, info.CustomerName);
    appendField(out, info.Network);
    appendField(out, info.Territory);
    appendField(out, info.District);
    append(out, h.WavelengthReal);
    append(out, h.AcquisitionMode);
    for (float value : { h.ExpectedInjection, h.AcqTimeMinutes, h.SaturationLevel, h.InjLevelCorrection, h.PosEventBegin,
             h.PosEventEnd, h.TotalLength, h.AverSpliceLoss, h.CoreDiameter, h.ReflectCorrHigh, h.ReflectCorrLow,
             h.DisplayRange })
        append(out, value);
    append(out, h.MarkerOrlA);
    append(out, h.MarkerOrlB);
    append(out, h.OrlAB);
    append(out, h.StitchPosNH);
    append(out, h.MiddleSatLevel);
    append(out, h.LowSatLevel);
    append(out, h.StitchPosLN);
    append(out, s.segment.info.ReflectanceCorrection);
}

std::vector<std::uint8_t> makerEventBlock(const SaveSource& s, std::uint16_t revision)
{
    std::vector<std::uint8_t> out;
    // sizeof includes the terminating zero, which skipNameHeader expects after the name. Blocks of
    // the older layout start directly with the event count.
    if (hasRevision2Layout(revision))
        out.insert(out.end(), kMakerEvents, kMakerEvents + sizeof kMakerEvents);
    const auto events = countedEvents(s.acquisition);
    // Empty places are counted and written as default records, so the events keep their positions
    // in the table when read back.
    append(out, static_cast<std::uint16_t>(events.size()));
    for (const auto* entry : events) {
        const EventEntry empty;
        const auto& e = entry ? *entry : empty;
        auto record = e.record;
        // Limited in the copy before it is written, so that the stored count equals the number of
        // sub-event records that follow it. A larger count would make the reader take trailer
        // bytes for sub-events.
        record.SubEventCount = static_cast<std::uint16_t>(std::min<std::size_t>(record.SubEventCount, kSubEventPlaces));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        out.insert(out.end(), bytes, bytes + kStoredEventBytes);
        for (std::size_t i = 0; i < record.SubEventCount; ++i)
            append(out, e.subEvents[i] ? *e.subEvents[i] : SubEventRecord {});
    }
    appendTrailer(out, s);
    // The thresholds exist in this layout alone, and readTrailer is told by the same revision test
    // whether to expect them.
    if (hasRevision2Layout(revision)) {
        append(out, s.acquisition.info.SpliceLossThreshold);
        append(out, s.acquisition.info.ReflectanceThreshold);
        append(out, s.acquisition.info.EndOfFiberThreshold);
    }
    return out;
}

template <class Block>
std::vector<std::uint8_t> encoded(const Block& block, std::uint16_t revision)
{
    return EncodeBlock(block, revision);
}

// The last marked event wins, and 0 is returned when none carries the mark. Saving uses it for
// both ends of the span.
std::uint16_t lastMarkedPosition(const AcquisitionEntry& entry, std::uint16_t mark)
{
    std::uint16_t position = 0;
    for (const auto* e : countedEvents(entry)) {
        if (e && (e->record.Status & mark))
            position = e->record.Position;
    }
    return position;
}

// ---- Loading ----

struct MapEntry {
    std::string name;
    std::uint16_t revision = 0;
    std::int32_t size = 0;
};

// The size is the Map's own length in bytes, which is also where the first block starts.
struct ParsedMap {
    std::uint16_t revision = 0;
    std::size_t size = 0;
    std::vector<MapEntry> entries;
};

ParsedMap readMap(std::span<const std::uint8_t> file)
{
    const bool named = startsWithMapName(file);
    SorReader header(file, "Map");
    if (named)
        header.skip(4);
    ParsedMap map;
    map.revision = header.u16();
    const auto size = header.i32();
    // The count includes the Map itself, so a count of 8 announces seven entries.
    const auto count = header.u16();
    // Checked before the file is cut to this size, because a span cannot be cut to more bytes than
    // it has.
    if (size < 0 || static_cast<std::size_t>(size) > file.size())
        throw SorError("Map: its size lies beyond the file");
    map.size = static_cast<std::size_t>(size);
    // The entries lie within the Map's declared size; the list ends with "Cksum" at the latest.
    SorReader in(file.first(map.size), "Map");
    in.skip(header.position());
    const std::size_t listed = count > 1 ? count - 1u : 0u;
    // Reading goes on beyond the announced number until a "Cksum" entry has been read, so a count
    // that is too low loses no blocks. The cut to the Map's size keeps the search from running
    // into the block data.
    while (map.entries.size() < listed || map.entries.empty() || map.entries.back().name != "Cksum") {
        MapEntry entry;
        entry.name = in.string();
        entry.revision = in.u16();
        entry.size = in.i32();
        map.entries.push_back(entry);
    }
    return map;
}

void skipNameHeader(SorReader& in, std::string_view name)
{
    const auto rest = in.remaining();
    if (rest < name.size() + 1)
        return;
    // The name is tested on a copy of the reader, so a block that starts directly with its data is
    // left at its first byte.
    SorReader probe = in;
    const auto text = probe.bytes(name.size() + 1);
    if (text.back() == 0 && equalsIgnoringCase({ reinterpret_cast<const char*>(text.data()), name.size() }, name))
        in.skip(name.size() + 1);
}

// The fibre type is told from its value, whatever the revision says: 651 to 655 are fibre types.
CGeneralParametersBlockObj readGeneral(SorReader& in, std::uint16_t revision)
{
    CGeneralParametersBlockObj block;
    block.LanguageCode = in.text(2);
    block.CableID = in.string();
    block.FiberID = in.string();
    const auto first = in.i16();
    // Any value outside this list is taken as the wavelength itself: a first word of 1550 gives
    // fibre type 0 and 1550 nm, and no second word is read.
    if (first == 651 || first == 652 || first == 653 || first == 655) {
        block.FiberType = first;
        block.NominalWavelength = in.i16();
    } else {
        block.FiberType = 0;
        block.NominalWavelength = first;
    }
    block.OriginatingLocation = in.string();
    block.TerminatingLocation = in.string();
    block.CableCode = in.string();
    block.CurrentDataFlag = in.text(2);
    block.UserOffset = in.i32();
    // The older layout has no such field; reading it there would swallow the start of the
    // operator's name.
    if (hasRevision2Layout(revision))
        block.UserOffsetDistance = in.i32();
    block.Operator = in.string();
    block.Comment = in.string();
    return block;
}

struct LoadedBlocks {
    CGeneralParametersBlockObj general;
    CSuppliersParametersBlockObj suppliers;
    CFixedParametersBlockObj fixed;
    CKeyEventsBlockObj keyEvents;
    CDataPointsBlockObj dataPoints;
    // Kept as raw bytes, because decoding needs the trace and its spacing, which are filled later.
    // No value means that the events come from the key events.
    std::optional<std::vector<std::uint8_t>> makerEvents;
    bool olderMakerEvents = false;
    std::uint16_t makerRevision = 0;
    bool unknownBlock = false;
};

// Walks the blocks in map order, starting right behind the Map. There are no offsets in the file,
// so each block's start depends on the correct end of the one before it.
LoadedBlocks readBlocks(std::span<const std::uint8_t> file, const ParsedMap& map)
{
    LoadedBlocks blocks;
    std::size_t position = map.size;
    for (const auto& entry : map.entries) {
        // The start is limited to the file's length, so a position past the end gives an empty
        // reader instead of an invalid span.
        SorReader in(file.subspan(std::min(position, file.size())), entry.name, position);
        const auto type = SorBlockTypeOf(entry.name);
        const bool standard = type == SorBlockType::GenParams || type == SorBlockType::SupParams
            || type == SorBlockType::FxdParams || type == SorBlockType::KeyEvents || type == SorBlockType::DataPts;
        if (standard) {
            skipNameHeader(in, entry.name);
            if (type == SorBlockType::GenParams)
                blocks.general = readGeneral(in, entry.revision);
            else if (type == SorBlockType::SupParams)
                ReadBlock(in, entry.revision, blocks.suppliers);
            else if (type == SorBlockType::FxdParams)
                ReadBlock(in, entry.revision, blocks.fixed);
            else if (type == SorBlockType::KeyEvents)
                ReadBlock(in, entry.revision, blocks.keyEvents);
            else
                ReadBlock(in, entry.revision, blocks.dataPoints);
            // Standard blocks advance by the bytes that were decoded, not by the size in the map;
            // the other blocks advance by the map's size, which is why that size is checked below.
            position += in.position();
            continue;
        }
        if (entry.size < 0 || static_cast<std::size_t>(entry.size) > in.remaining())
            throw SorError(entry.name + ": the block lies beyond the end of the file");
        const bool maker = entry.name == kMakerEvents || entry.name == kOlderMakerEvents;
        // The first maker's block is used; a later one is passed over by its size. Its name and
        // revision are kept because they decide the record layout.
        if (maker && !blocks.makerEvents) {
            blocks.makerEvents = in.bytes(static_cast<std::size_t>(entry.size));
            blocks.olderMakerEvents = entry.name == kOlderMakerEvents;
            blocks.makerRevision = entry.revision;
        }
        if (!maker && type != SorBlockType::Cksum)
            blocks.unknownBlock = true;
        position += static_cast<std::size_t>(entry.size);
    }
    // storeValues takes the first pulse width without asking, so an empty list has to be refused
    // here.
    if (blocks.fixed.PulseWidthInfoCollection.empty())
        throw SorError("FxdParams: no pulse width");
    if (blocks.dataPoints.ScaleFactorCollection.empty())
        throw SorError("DataPts: no scale factor");
    return blocks;
}

// Turns the stored levels back into samples of 1/1024 dB and sets the spacing, the sample count
// and the display range that go with them.
void storeSamples(const LoadedBlocks& blocks, float dataSpacing, AcquisitionEntry& entry, PulseSegment& segment)
{
    std::vector<std::uint16_t> buffer;
    std::size_t step = 1;
    for (const auto& scale : blocks.dataPoints.ScaleFactorCollection) {
        auto stored = scale.Samples;
        step = ThinSamples(stored, kSampleRoom).step;
        buffer.assign(stored.size(), 0);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            // The scale factor is in thousandths: with 1000, a stored 55535 is 10000 thousandths
            // of a dB, about 10240 in 1/1024 dB. The clamp keeps large scale factors within 16
            // bits.
            const double value = std::trunc((65535.0 - stored[i]) * scale.ScaleFactor * 0.001 * 1.024);
            buffer[i] = static_cast<std::uint16_t>(std::clamp(value, 0.0, 65535.0));
        }
    }
    const auto offset = blocks.fixed.PowerOffsetFirstPoint;
    std::uint16_t largest = 0;
    for (auto& sample : buffer) {
        sample = sample > offset ? static_cast<std::uint16_t>(sample - offset) : 0;
        largest = std::max(largest, sample);
    }
    entry.header.DisplayRange = static_cast<float>(largest * 0.001);
    // Thinning by a step widens the spacing by the same step, so that the samples still cover the
    // same stretch of fibre.
    segment.info.DeltaT = static_cast<float>(dataSpacing * 2e-10 * 0.0001 * static_cast<double>(step));
    ResizeSamples(segment, static_cast<std::uint16_t>(buffer.size()));
    std::copy(buffer.begin(), buffer.end(), segment.samples.begin());
}

// The reverse of acquisitionTime, in local time as well, so a date survives saving and loading in
// one time zone.
void storeDate(std::uint32_t stamp, AcquisitionHeaderRecord& h)
{
    const std::time_t value = stamp;
    std::tm local {};
    localtime_r(&value, &local);
    h.Year = static_cast<std::uint16_t>(local.tm_year + 1900);
    h.Month = static_cast<std::uint8_t>(local.tm_mon + 1);
    h.Day = static_cast<std::uint8_t>(local.tm_mday);
    h.Hour = static_cast<std::uint8_t>(local.tm_hour);
    h.Minute = static_cast<std::uint8_t>(local.tm_min);
    h.Second = static_cast<std::uint8_t>(local.tm_sec);
}

// Fills the first acquisition and its first segment, which Load has made sure exist. Values the
// standard blocks do not carry get defaults here, and a maker's trailer read afterwards replaces
// several of them.
void storeValues(const LoadedBlocks& blocks, AcquisitionEntry& entry)
{
    auto& h = entry.header;
    auto& info = entry.info;
    auto& segment = *entry.segments.front();
    const auto& fixed = blocks.fixed;
    const auto& pulse = fixed.PulseWidthInfoCollection.front();
    // Comes first because the distance range and the acquisition offset below are converted with
    // the DeltaT it sets.
    storeSamples(blocks, static_cast<float>(pulse.DataSpacing), entry, segment);
    segment.info.PulseWidth = pulse.Time;
    const auto wavelength = blocks.general.NominalWavelength;
    h.Wavelength = h.WavelengthReal = wavelength;
    // Other wavelengths leave the laser mode as it was.
    if (wavelength == 850 || wavelength == 1300)
        h.LaserMode = 1;
    else if (wavelength == 1310 || wavelength == 1490 || wavelength == 1550 || wavelength == 1625)
        h.LaserMode = 0;
    // These three are defaults; the trailer holds the real values when the file has one.
    h.AcquisitionMode = 1;
    h.AcqTimeMinutes = 0.5f;
    h.ExpectedInjection = 5.0f;
    h.TotalLoss = static_cast<float>(blocks.keyEvents.EndToEndLoss * 0.001);
    h.RbsNorm1ns = static_cast<float>(fixed.BackscatterCoefficient * -0.1);
    // Scales the level of a 1 ns pulse to the actual width: -80 dB at 1 ns becomes -60 dB at 100
    // ns.
    segment.info.TypicalRbs = static_cast<float>(h.RbsNorm1ns + 10.0 * std::log10(segment.info.PulseWidth));
    h.IOR = static_cast<float>(fixed.GroupIndex * 0.00001);
    h.OrlTotalInSpan = static_cast<float>(blocks.keyEvents.OpticalReturnLoss * 0.001);
    const auto deltaT = segment.info.DeltaT;
    // The range comes back through a whole number of samples. Without an index the speed in the
    // fibre is unknown, and the range is 0.
    h.DistanceRange = h.IOR != 0
        ? static_cast<float>(indexOf(fixed.AcquisitionRange, deltaT) * static_cast<double>(deltaT) * physics::metresPerSecond(h.IOR, 0.0))
        : 0.0f;
    storeDate(fixed.DateTime, h);
    StoreText(info.ModelType, blocks.suppliers.OpticalModuleID);
    StoreText(info.SerialNumber, blocks.suppliers.OpticalModuleSerialNumber);
    info.ModelNumber = info.PcbRevision = info.HardwareRevision = 65;
    StoreText(info.UsernameA, blocks.general.Operator);
    StoreText(info.LocationA, blocks.general.OriginatingLocation);
    StoreText(info.LocationB, blocks.general.TerminatingLocation);
    StoreText(info.CableId, blocks.general.CableID);
    StoreText(info.CableManufacturer, blocks.general.CableCode);
    StoreText(info.FiberId, blocks.general.FiberID);
    StoreText(info.Comments, blocks.general.Comment);
    info.MarkerA = info.MarkerB = info.MarkerC = info.MarkerD = -1;
    info.HorizontalZoom = info.VerticalZoom = 1.0f;
    h.NormalNoiseFloorRMS = static_cast<float>(50.0 - fixed.NoiseFloorLevel * 0.001);
    h.AcquisitionOffset = indexOf(fixed.AcquisitionOffset, deltaT);
    segment.info.NumberOfAverages = fixed.NumberOfAverages;
}

// A trace holds at most 200 events: key events beyond what the places hold are left out.
void storeKeyEvents(const LoadedBlocks& blocks, AcquisitionEntry& entry)
{
    const auto& h = entry.header;
    const auto& segment = *entry.segments.front();
    const auto deltaT = segment.info.DeltaT;
    const auto sampleCount = segment.info.SampleCount;
    const auto& keys = blocks.keyEvents.Events;
    std::size_t made = 0;
    // Further events are dropped silently once the places are full, and made stays the exact
    // number of filled places for the event count.
    const auto add = [&](EventRecord record) {
        if (made == kEventPlaces)
            return;
        entry.events[made] = std::make_unique<EventEntry>();
        entry.events[made++]->record = record;
    };
    // Makes the type 3 entry between two key events. A coefficient of 200 is 0.2 dB per kilometre,
    // which over 2500 m gives a loss of 0.5 dB.
    const auto section = [&](std::int32_t from, std::int32_t to, std::int16_t coefficient, bool first) {
        EventRecord e {};
        e.Type = 3;
        e.Position = static_cast<std::uint16_t>(first ? 0 : from);
        e.Length = static_cast<std::uint16_t>(to - from);
        e.Attenuation = static_cast<float>(coefficient * 0.001);
        e.Loss = static_cast<float>(e.Attenuation * SampleDistance(e.Length, deltaT, h.IOR, h.HelixFactor, h.AcquisitionOffset) / 1000.0);
        e.Cursora = e.CursorA = static_cast<std::uint16_t>(first ? 0 : to);
        e.CursorB = e.Cursorb = static_cast<std::uint16_t>(first ? to : from);
        add(e);
    };
    const auto n = static_cast<std::int16_t>(keys.size());
    // Key events alternate with the sections between them. Three key events make six entries when
    // the first lies beyond sample 0, and five when it lies at 0, as there is then no leading
    // section.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto& key = keys[k];
        const auto p = indexOf(key.PropagationTime, deltaT);
        if (k == 0 && p != 0)
            section(0, p, key.AttenuationCoefficient, true);
        EventRecord e {};
        // The two added spaces let the first two characters be read even when the code is empty.
        const auto code = key.Code + "  ";
        // "1O9999" gives type 6, "0F9999" type 2 and "2F9999" type 4 with status 0x400. The other
        // original types are not told apart by the code.
        e.Type = code[1] == 'O' ? 6 : code[0] == '0' ? 2 : 4;
        // The span runs from number 1 to the number that equals the count of key events; a single
        // key event numbered 1 gets both marks.
        if (key.Number == n)
            e.Status |= kSpanEndBit;
        if (key.Number == 1)
            e.Status |= kSpanStartBit;
        if (code[0] == '2')
            e.Status |= 0x400;
        e.Position = static_cast<std::uint16_t>(p);
        e.Loss = static_cast<float>(key.Loss * 0.001);
        e.Reflectance = static_cast<float>(key.Reflectance * 0.001);
        StoreText(e.Notes, key.Comment);
        // Cursors stay within the samples even if the position does not: with 1000 samples, an
        // event at 1200 gets cursors 999 and 1000.
        const bool inside = p + 1 <= sampleCount;
        e.Cursora = e.CursorA = static_cast<std::uint16_t>(inside ? p : sampleCount - 1);
        e.CursorB = e.Cursorb = static_cast<std::uint16_t>(inside ? p + 1 : sampleCount);
        e.Length = 1;
        add(e);
        // A key event stores the attenuation of the section before it, so this section takes the
        // coefficient of the next one. It mirrors the carried value in keyEvents.
        if (k + 1 < keys.size())
            section(p, indexOf(keys[k + 1].PropagationTime, deltaT), keys[k + 1].AttenuationCoefficient, false);
    }
    entry.header.EventCount = static_cast<std::uint16_t>(made);
}

// The counterpart of append. Copying the bytes avoids reading a value at an address that does not
// suit its alignment.
template <class Value>
Value take(SorReader& in)
{
    Value value;
    const auto bytes = in.bytes(sizeof value);
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

template <std::size_t Width>
void takeField(SorReader& in, char (&field)[Width])
{
    const auto bytes = in.bytes(Width);
    std::memcpy(field, bytes.data(), Width);
    // Ends the text inside the array even if the file filled it completely; the last stored byte
    // is given up for that.
    field[Width - 1] = '\0';
}

void readTrailer(SorReader& in, FileHeaderRecord& file, AcquisitionEntry& entry, bool thresholds)
{
    auto& info = entry.info;
    auto& h = entry.header;
    file.SoftwareVersionSave = take<float>(in);
    file.ReleaseStatus = take<std::uint16_t>(in);
    // The name is copied at its full width without forcing a terminator, unlike the text fields
    // read through takeField.
    const auto name = in.bytes(sizeof file.TraceName);
    std::memcpy(file.TraceName, name.data(), sizeof file.TraceName);
    info.SoftwareVersionAcq = take<float>(in);
    info.AnalysisVersion = take<float>(in);
    takeField(in, info.ModelName);
    takeField(in, info.ManufacturingDate);
    takeField(in, info.AnalogPcbNumber);
    info.ModelNumber = take<std::uint8_t>(in);
    info.PcbRevision = take<std::uint8_t>(in);
    info.HardwareRevision = take<std::uint8_t>(in);
    takeField(in, info.UsernameB);
    takeField(in, info.JobNumber);
    takeField(in, info.FiberType);
    takeField(in, info.FiberType); // the second copy is the one kept
    takeField(in, info.CompanyName);
    takeField(in, info.MaintenanceReason);
    takeField(in, info.CustomerName);
    takeField(in, info.Network);
    takeField(in, info.Territory);
    takeField(in, info.District);
    h.WavelengthReal = take<float>(in);
    h.AcquisitionMode = take<std::uint8_t>(in);
    h.ExpectedInjection = take<float>(in);
    h.AcqTimeMinutes = take<float>(in);
    h.SaturationLevel = take<float>(in);
    h.InjLevelCorrection = take<float>(in);
    h.PosEventBegin = take<float>(in);
    h.PosEventEnd = take<float>(in);
    h.TotalLength = take<float>(in);
    h.AverSpliceLoss = take<float>(in);
    h.CoreDiameter = take<float>(in);
    h.ReflectCorrHigh = take<float>(in);
    h.ReflectCorrLow = take<float>(in);
    h.DisplayRange = take<float>(in);
    h.MarkerOrlA = take<std::int32_t>(in);
    h.MarkerOrlB = take<std::int32_t>(in);
    h.OrlAB = take<float>(in);
    h.StitchPosNH = take<std::uint16_t>(in);
    h.MiddleSatLevel = take<float>(in);
    h.LowSatLevel = take<float>(in);
    h.StitchPosLN = take<std::uint16_t>(in);
    entry.segments.front()->info.ReflectanceCorrection = take<float>(in);
    // Older blocks end here, and the thresholds keep the values they had.
    if (!thresholds)
        return;
    info.SpliceLossThreshold = take<double>(in);
    info.ReflectanceThreshold = take<double>(in);
    info.EndOfFiberThreshold = take<double>(in);
}

// Replaces the event table and then the trailer's values, so it has to run after storeValues,
// whose defaults would otherwise overwrite them.
void readMakerEvents(const LoadedBlocks& blocks, TraceFileData& trace)
{
    auto& entry = *trace.acquisitions.front();
    SorReader in(*blocks.makerEvents, blocks.olderMakerEvents ? kOlderMakerEvents : kMakerEvents);
    const bool revision200 = hasRevision2Layout(blocks.makerRevision);
    if (!blocks.olderMakerEvents && revision200)
        skipNameHeader(in, kMakerEvents);
    const auto count = take<std::uint16_t>(in);
    // Checked before the loop, which uses the index on the table of places directly.
    if (count > kEventPlaces)
        throw SorError("maker's key events: more events than a trace holds");
    // The older block stores the whole record, with the bytes of the sub-event places; the newer
    // one stops before them. A wrong size here would misplace the records after the first.
    const std::size_t recordBytes = blocks.olderMakerEvents ? sizeof(EventRecord) : kStoredEventBytes;
    for (std::size_t i = 0; i < count; ++i) {
        // The bytes land in a temporary, and the fields are taken over one by one, so whatever the
        // file held in the sub-event places does not reach the trace.
        EventRecord stored {};
        const auto bytes = in.bytes(recordBytes);
        std::memcpy(&stored, bytes.data(), recordBytes);
        auto event = std::make_unique<EventEntry>();
        auto& e = event->record;
        e.Type = stored.Type;
        e.Status = stored.Status;
        e.Position = stored.Position;
        e.Attenuation = stored.Attenuation;
        e.Loss = stored.Loss;
        e.Reflectance = stored.Reflectance;
        e.CurveLevel = stored.CurveLevel;
        e.Cursora = stored.Cursora;
        e.CursorA = stored.CursorA;
        e.CursorB = stored.CursorB;
        e.Cursorb = stored.Cursorb;
        e.Length = stored.Length;
        std::memcpy(e.Notes, stored.Notes, sizeof e.Notes);
        e.Notes[sizeof e.Notes - 1] = '\0';
        // No sub-event records follow an event in the older block, so its stored count is
        // disregarded.
        e.SubEventCount = blocks.olderMakerEvents ? 0 : stored.SubEventCount;
        if (e.SubEventCount > kSubEventPlaces)
            throw SorError("maker's key events: more sub-events than an event holds");
        for (std::size_t s = 0; s < e.SubEventCount; ++s) {
            const auto sub = take<SubEventRecord>(in);
            auto kept = std::make_unique<SubEventRecord>();
            kept->Type = sub.Type;
            kept->Reflectance = sub.Reflectance;
            kept->CursorInit = sub.CursorInit;
            kept->CursorPeak = sub.CursorPeak;
            event->subEvents[s] = std::move(kept);
        }
        entry.events[i] = std::move(event);
    }
    entry.header.EventCount = count;
    // The trailer starts right after the last event, so this works only with the reader left where
    // the loop ended.
    readTrailer(in, *trace.header, entry, !blocks.olderMakerEvents && revision200);
    // Done last, when the event table and its count are complete.
    if (blocks.olderMakerEvents)
        ConvertOlderEventTable(trace);
}

} // namespace

// Judges by the start of the Map alone: a count from 6 to 100 and the first three block names in
// fixed order, in either letter case. The blocks themselves are not looked at.
bool IsSorFile(std::span<const std::uint8_t> file)
{
    try {
        SorReader in(file, "Map");
        if (startsWithMapName(file))
            in.skip(4);
        // Passes over the revision (2 bytes) and the Map's size (4 bytes).
        in.skip(6);
        const auto count = in.u16();
        if (count < 6 || count > 100)
            return false;
        for (std::string_view name : { "GenParams", "SupParams", "FxdParams" }) {
            const auto entry = in.string();
            // Passes over the entry's own revision and size to reach the next name.
            in.skip(6);
            if (!equalsIgnoringCase(entry, name))
                return false;
        }
        return true;
    } catch (const SorError&) {
        return false;
    }
}

bool HasMakerKeyEventBlock(std::span<const std::uint8_t> file)
{
    try {
        SorReader in(file, "Map");
        if (startsWithMapName(file))
            in.skip(4);
        in.skip(2);
        const auto size = in.i32();
        // A negative size becomes 0 and one past the end becomes the file's length, so the cut is
        // valid. The names are then searched as plain bytes within the Map, without decoding its
        // entries.
        const auto map = file.first(std::min<std::size_t>(size < 0 ? 0 : static_cast<std::size_t>(size), file.size()));
        const auto contains = [&](std::string_view name) {
            return std::search(map.begin(), map.end(), name.begin(), name.end()) != map.end();
        };
        return contains(kMakerEvents) || contains(kOlderMakerEvents);
    } catch (const SorError&) {
        return false;
    }
}

bool IsRevision200OrLater(std::span<const std::uint8_t> file)
{
    try {
        SorReader in(file, "Map");
        if (startsWithMapName(file))
            in.skip(4);
        return in.u16() >= SorRevision2;
    } catch (const SorError&) {
        return false;
    }
}

// Builds the file in memory. It needs an acquisition and a pulse segment and returns no bytes
// without them; a missing header is replaced by a default one.
static std::vector<std::uint8_t> saveFile(const TraceAccess& trace, Variant variant)
{
    const auto revision = variant == Variant::Revision200 ? SorRevision2 : kOlderRevisionNumber;
    const FileHeaderRecord noFile {};
    const auto* entry = trace.acquisition();
    const auto* segment = trace.pulseSegment();
    if (!entry || !segment)
        return {};
    const SaveSource source { trace.header() ? *trace.header() : noFile, *entry, *segment,
        lastMarkedPosition(*entry, kSpanStartBit), lastMarkedPosition(*entry, kSpanEndBit) };
    // This list feeds both the map and the body, which keeps the map's sizes and order in step
    // with the blocks. "Cksum" has to stay last, as the final two bytes of the file are
    // overwritten with the checksum.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks;
    blocks.emplace_back("GenParams", encoded(generalParameters(source), revision));
    blocks.emplace_back("SupParams", encoded(suppliersParameters(source), revision));
    blocks.emplace_back("FxdParams", encoded(fixedParameters(source), revision));
    blocks.emplace_back("KeyEvents", encoded(keyEvents(source), revision));
    blocks.emplace_back("DataPts", encoded(dataPoints(source), revision));
    blocks.emplace_back(kMakerEvents, makerEventBlock(source, revision));
    blocks.emplace_back("Cksum", encoded(CChecksumBlockObj {}, revision));
    std::vector<SorMapEntry> entries;
    for (const auto& [name, bytes] : blocks)
        entries.push_back({ name, revision, static_cast<std::int32_t>(bytes.size()), 0 });
    auto file = WriteSorMap(revision, entries);
    for (const auto& [name, bytes] : blocks)
        file.insert(file.end(), bytes.begin(), bytes.end());
    // The checksum covers every byte before it and is stored in the last two.
    const auto crc = SorCrc16(SorCrcInitial, std::span(file).first(file.size() - 2));
    // Low byte first.
    file[file.size() - 2] = static_cast<std::uint8_t>(crc);
    file[file.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return file;
}

std::vector<std::uint8_t> Save(const TraceAccess& trace, Variant variant)
{
    try {
        return saveFile(trace, variant);
    } catch (const SorError&) {
        return {}; // a count the blocks cannot hold
    }
}

// The caller provides a trace with a header and at least one acquisition; the first acquisition is
// filled.
bool Load(std::span<const std::uint8_t> file, const TraceAccess& trace)
{
    auto* data = trace.trace();
    if (!data || data->acquisitions.empty() || !data->header)
        return false;
    try {
        const auto map = readMap(file);
        // The map and the standard blocks are decoded completely before the trace is touched, so
        // an error in them leaves it unchanged. An error in the maker's block comes later, and
        // false is then returned with values already stored.
        const auto blocks = readBlocks(file, map);
        auto& entry = *data->acquisitions.front();
        if (entry.segments.empty())
            entry.segments.push_back(std::make_unique<PulseSegment>());
        storeValues(blocks, entry);
        // Must come before the maker's events, whose trailer may set the thresholds again.
        if (blocks.unknownBlock) {
            entry.info.SpliceLossThreshold = entry.info.ReflectanceThreshold = entry.info.EndOfFiberThreshold = 0;
        }
        if (blocks.makerEvents)
            readMakerEvents(blocks, *data);
        else
            storeKeyEvents(blocks, entry);
        data->header->FileType = 6;
        return true;
    } catch (const SorError&) {
        return false;
    }
}

} // namespace OldSorFile
