/*
 * Turns the fixed-offset main record of the older trace files into the current in-memory trace, in
 * two stages. ReadOlderMainRecord first fills an OlderTraceRecord: the samples, then the layout
 * that fits the file version, then the corrections that derive or reset values. ConvertOlderTrace
 * later maps that record and the events gathered beside it onto one acquisition with one pulse
 * segment, and runs the shared version fixups on the result. The record carries all state between
 * the stages, so events have to be in place before the conversion starts.
 */
#include "files/TraceFileIO/OlderTrace.h"

#include "files/TraceFileIO/ByteReader.h"
#include "files/TraceFileIO/LegacyCards.h"
#include "files/TraceFileIO/TextField.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/VersionFixups.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Copies at most Width - 1 bytes, so the last stored byte of a field is dropped: a field of 25
// bytes yields up to 24 characters. An empty result from bytesAt leaves the field all zeros, and
// the failure surfaces through overrun() at the end of ReadOlderMainRecord.
template <std::size_t Width>
void readText(ByteReader& in, std::size_t offset, char (&field)[Width])
{
    const auto bytes = in.bytesAt(offset, Width);
    std::memset(field, 0, Width);
    if (!bytes.empty())
        std::memcpy(field, bytes.data(), Width - 1); // always terminated inside the field
}

void readText(ByteReader& in, std::size_t offset, std::array<char, 81>& field)
{
    const auto bytes = in.bytesAt(offset, field.size());
    field.fill(0);
    if (!bytes.empty())
        std::memcpy(field.data(), bytes.data(), field.size() - 1);
}

// The sample area has a fixed size of 32000 bytes, room for 16000 two-byte values, and the count
// sits right behind it. Later fields therefore keep their offsets however few samples are used.
bool readSamples(ByteReader& in, OlderTraceRecord& record)
{
    record.SampleCount = in.u16At(32000);
    // The count comes from the file, so it is checked before it sizes the buffer and drives the
    // loop.
    if (record.SampleCount > kOlderSampleCapacity)
        return false;
    record.Samples.resize(record.SampleCount);
    for (std::size_t i = 0; i < record.SampleCount; ++i)
        record.Samples[i] = in.u16At(2 * i);
    return true;
}

// Offsets are absolute and the fields are packed without alignment, which is why each value is
// read singly instead of overlaying a struct. Version 9 files come through here too.
void readVersion8Layout(ByteReader& in, OlderTraceRecord& r)
{
    r.PulseWidth = in.f32At(32002);
    r.DistanceRange = in.f32At(32006);
    r.Wavelength = in.f32At(32010);
    r.LaserMode = in.u8At(32014);
    r.AcquisitionMode = in.u8At(32015);
    r.AcqTimeMinutes = in.f32At(32016);
    r.DisplayRange = in.f32At(32020);
    r.ExpectedInjection = in.f32At(32024);
    r.TotalLoss = in.f32At(32028);
    r.DeltaT = in.f32At(32032);
    r.TypicalRbs = in.f32At(32036);
    r.IOR = in.f32At(32040);
    r.SoftwareVersion = in.f32At(32044);
    r.ReleaseStatus = in.u16At(32048);
    r.Date = { in.u16At(32050), in.u8At(32052), in.u8At(32053) };
    r.Time = { in.u8At(32054), in.u8At(32055), in.u8At(32056), in.u8At(32057) };
    readText(in, 32058, r.ModelName);
    readText(in, 32108, r.ModelType);
    readText(in, 32158, r.SerialNumber);
    readText(in, 32178, r.ManufacturingDate);
    readText(in, 32198, r.AnalogPcbNumber);
    r.ModelNumber = in.u8At(32218);
    r.PcbRevision = in.u8At(32219);
    r.HardwareRevision = in.u8At(32220);
    readText(in, 32221, r.UsernameA);
    readText(in, 32246, r.UsernameB);
    readText(in, 32271, r.LocationA);
    readText(in, 32301, r.LocationB);
    readText(in, 32331, r.JobNumber);
    readText(in, 32341, r.CableId);
    readText(in, 32356, r.FiberType);
    readText(in, 32371, r.FiberId);
    readText(in, 32386, r.ExtraId);
    readText(in, 32401, r.CompanyName);
    // Each line takes 81 bytes; four of them fill 32426 up to 32750, where the maintenance reason
    // begins.
    for (std::size_t i = 0; i < r.CommentLines.size(); ++i)
        readText(in, 32426 + 81 * i, r.CommentLines[i]);
    readText(in, 32750, r.MaintenanceReason);
    // The cast to signed turns a stored 0xFFFFFFFF into -1, the value applyCorrections tests for
    // as an unset marker.
    r.MarkerA = static_cast<std::int32_t>(in.u32At(32775));
    r.MarkerB = static_cast<std::int32_t>(in.u32At(32779));
    r.MarkerC = static_cast<std::int32_t>(in.u32At(32783));
    r.MarkerD = static_cast<std::int32_t>(in.u32At(32787));
    r.HorizontalZoom = in.f32At(32791);
    r.VerticalZoom = in.f32At(32795);
    // In some files these four bytes hold an integer. Its bits travel unchanged in the float until
    // applyCorrections takes them back out, so no arithmetic may touch the value before then.
    r.HorizontalOffset = in.f32At(32799);
    r.VerticalOffset = in.f32At(32803);
    r.OffsetPercent = in.f32At(32807);
    readText(in, 32811, r.CustomerName);
    r.PulseSpare = in.u32At(32844);
    readText(in, 32868, r.Extra);
}

// The oldest layout names only its card; the card tables supply the rest.
void readVersion7Layout(ByteReader& in, const OlderFileVersion& file, OlderTraceRecord& r)
{
    r.PulseWidth = in.f32At(32002);
    r.DistanceRange = in.f32At(32006);
    r.Wavelength = in.f32At(32010);
    r.LaserMode = in.u8At(32014);
    r.DisplayRange = in.f32At(32015);
    r.IOR = in.f32At(32019);
    r.DeltaT = in.f32At(32023);
    // The card values stay local: they only feed the table lookups and the masked numbers below.
    const auto cardByte = in.u8At(32027);
    const auto card = static_cast<std::int16_t>(in.u16At(32029));
    const auto cardMode = static_cast<std::int16_t>(in.u16At(32031));
    const auto hardwareByte = in.u8At(32039);
    r.AcquisitionMode = in.u8At(32047);
    r.AcqTimeMinutes = in.f32At(32052);
    r.Date = { in.u16At(32057), in.u8At(32059), in.u8At(32060) };
    r.Time = { in.u8At(32061), in.u8At(32062), in.u8At(32063), in.u8At(32064) };
    readText(in, 32078, r.UsernameA);
    readText(in, 32103, r.LocationA);
    readText(in, 32214, r.CableId);
    readText(in, 32229, r.FiberType);
    readText(in, 32244, r.FiberId);
    readText(in, 32259, r.ExtraId);
    // This layout has three comment lines. Any further line, like the serial number and other
    // texts not read here, stays empty because the record was reset beforehand.
    for (std::size_t i = 0; i < 3; ++i)
        readText(in, 32274 + 81 * i, r.CommentLines[i]);
    r.TotalLoss = 0;
    r.OffsetPercent = 0;
    // Both lookups depend on the pulse width and wavelength, so those must already have been read.
    r.ExpectedInjection = static_cast<float>(CardLevel(r.PulseWidth, r.Wavelength, card, cardByte, cardMode));
    r.TypicalRbs = static_cast<float>(CardBackscatter(r.PulseWidth, r.Wavelength, card));
    r.ReleaseStatus = 2;
    // The saved version is an integer in thousandths: 1500 becomes 1.5.
    r.SoftwareVersion = static_cast<float>(file.savedVersion * 0.001);
    StoreText(r.ModelName, CardModelName(card));
    StoreText(r.ModelType, CardDescription(card));
    // Only the low four bits count, so card 0x13 gives model 3 and no model number from this
    // layout exceeds 15.
    r.ModelNumber = static_cast<std::uint8_t>(card & 0x0F);
    r.PcbRevision = static_cast<std::uint8_t>(cardByte & 0x0F);
    r.HardwareRevision = static_cast<std::uint8_t>(hardwareByte & 0x0F);
    r.MarkerA = r.MarkerB = r.MarkerC = r.MarkerD = -1;
    r.HorizontalZoom = r.VerticalZoom = 1.0f;
    r.HorizontalOffset = r.VerticalOffset = 0;
    r.PulseSpare = 0;
}

// Runs after either layout and overwrites some of what was read. The display range has to be
// settled first, since the saturation level is derived from it.
void applyCorrections(const OlderFileVersion& file, OlderTraceRecord& r)
{
    // A stored range of zero means none was given, and the model decides: 9 to 15 and 24 upwards
    // get 28, the others 24. Model 12 thus gets 28 and model 20 gets 24.
    if (r.DisplayRange == 0)
        r.DisplayRange = (r.ModelNumber >= 9 && r.ModelNumber <= 15) || r.ModelNumber >= 24 ? 28.0f : 24.0f;
    r.SaturationLevel = r.DisplayRange - 2;
    // The laser mode is stored as an unsigned byte but looked up as signed, so 255 is passed as
    // -1.
    const OlderNoiseInput noise { r.PulseWidth, r.DistanceRange, static_cast<std::int8_t>(r.LaserMode), r.ModelNumber };
    // Scales a level in 1024ths and shifts it down by 5: a level of 10240 gives 5.0.
    r.NoiseFloorRms = static_cast<float>(OlderNoiseLevel(noise) / 1024.0 - 5.0);
    r.PulseSpare = 0;
    r.RbsNorm1ns = static_cast<float>(DefaultBackscatter(r.Wavelength, static_cast<std::int8_t>(r.LaserMode)));
    r.InjLevelCorrection = 0;
    r.OrlTotalInSpan = 0;
    r.ReflectanceCorrection = 0;
    // Only these files keep their stored markers, zooms and vertical offset; the return at the end
    // of the block skips the reset below.
    if (file.version == 9 && file.savedVersion >= 2000) {
        std::array markers { r.MarkerA, r.MarkerB, r.MarkerC, r.MarkerD };
        // Markers are put in ascending order only when all four are set: 500, 100, 900, 300 become
        // 100, 300, 500, 900. With one unset, sorting would move its -1 into marker A and shift
        // the others to wrong letters.
        if (std::none_of(markers.begin(), markers.end(), [](auto m) { return m == -1; })) {
            std::sort(markers.begin(), markers.end());
            r.MarkerA = markers[0];
            r.MarkerB = markers[1];
            r.MarkerC = markers[2];
            r.MarkerD = markers[3];
        }
        // These files keep the horizontal offset as a sample index.
        const auto index = std::bit_cast<std::int32_t>(r.HorizontalOffset);
        // Replaces the index by a distance, using the sample spacing, index of refraction and
        // offset percentage already in the record. Running this twice on one record would misread
        // the distance as an index.
        r.HorizontalOffset = static_cast<float>(SampleDistance(index, r.DeltaT, r.IOR, r.OffsetPercent, 0));
        return;
    }
    // All other files lose their stored view, even where the version 8 layout has just read one.
    r.HorizontalOffset = r.VerticalOffset = 0;
    r.MarkerA = r.MarkerB = r.MarkerC = r.MarkerD = -1;
    r.HorizontalZoom = r.VerticalZoom = 1.0f;
}

// Copies the whole source field, terminator included, and zeroes the rest. A source field wider
// than its target fails to compile instead of being cut.
template <std::size_t Width, std::size_t From>
void copyText(char (&to)[Width], const char (&from)[From])
{
    static_assert(From <= Width);
    std::memset(to, 0, Width);
    std::memcpy(to, from, From);
}

// The older record has a single software version, which therefore stands for acquisition, analysis
// and save alike.
void fillInfo(const OlderTraceRecord& r, AcquisitionInfoRecord& info)
{
    info.SoftwareVersionAcq = r.SoftwareVersion;
    info.AnalysisVersion = r.SoftwareVersion;
    info.LegacySoftwareVersionSave = r.SoftwareVersion;
    info.LegacyReleaseStatus = r.ReleaseStatus;
    copyText(info.ModelName, r.ModelName);
    copyText(info.ModelType, r.ModelType);
    copyText(info.SerialNumber, r.SerialNumber);
    copyText(info.ManufacturingDate, r.ManufacturingDate);
    copyText(info.AnalogPcbNumber, r.AnalogPcbNumber);
    info.ModelNumber = r.ModelNumber;
    info.PcbRevision = r.PcbRevision;
    info.HardwareRevision = r.HardwareRevision;
    copyText(info.UsernameA, r.UsernameA);
    copyText(info.UsernameB, r.UsernameB);
    copyText(info.LocationA, r.LocationA);
    copyText(info.LocationB, r.LocationB);
    copyText(info.JobNumber, r.JobNumber);
    copyText(info.CableId, r.CableId);
    copyText(info.FiberType, r.FiberType);
    copyText(info.FiberId, r.FiberId);
    copyText(info.CompanyName, r.CompanyName);
    copyText(info.MaintenanceReason, r.MaintenanceReason);
    copyText(info.CustomerName, r.CustomerName);
    // The comment lines keep their places, zero-padded, as the older files laid them out.
    for (std::size_t i = 0; i < r.CommentLines.size(); ++i)
        std::memcpy(info.Comments + 81 * i, r.CommentLines[i].data(), 81);
    // The tail goes directly behind the four lines, at 4 * 81 = 324.
    std::memcpy(info.Comments + 324, r.CommentTail, sizeof r.CommentTail);
    info.MarkerA = r.MarkerA;
    info.MarkerB = r.MarkerB;
    info.MarkerC = r.MarkerC;
    info.MarkerD = r.MarkerD;
    info.HorizontalZoom = r.HorizontalZoom;
    info.VerticalZoom = r.VerticalZoom;
    info.HorizontalOffset = r.HorizontalOffset;
    info.VerticalOffset = r.VerticalOffset;
    info.OriginCode = 2;
}

// Where the current header distinguishes values the older record does not, one value is repeated:
// the wavelength twice, the noise floor three times.
void fillHeader(const OlderTrace& older, AcquisitionHeaderRecord& h)
{
    const auto& r = older.Record;
    h.AcquisitionOffset = 0;
    h.Year = r.Date.year;
    h.Day = r.Date.day;
    h.Month = r.Date.month;
    h.Minute = r.Time.minute;
    h.Hour = r.Time.hour;
    h.Hundredths = r.Time.hundredths;
    h.Second = r.Time.second;
    h.PulseSegmentCount = 1;
    h.Wavelength = r.Wavelength;
    h.WavelengthReal = r.Wavelength;
    h.AcquisitionMode = r.AcquisitionMode;
    h.DistanceRange = r.DistanceRange;
    h.ExpectedInjection = r.ExpectedInjection;
    h.LaserMode = r.LaserMode;
    h.AcqTimeMinutes = r.AcqTimeMinutes;
    h.SaturationLevel = r.SaturationLevel;
    h.InjLevelCorrection = r.InjLevelCorrection;
    h.TotalLoss = r.TotalLoss;
    h.OrlTotalInSpan = r.OrlTotalInSpan;
    h.IOR = r.IOR;
    h.RbsNorm1ns = r.RbsNorm1ns;
    h.DisplayRange = r.DisplayRange;
    h.NormalNoiseFloorRMS = r.NoiseFloorRms;
    h.LowNoiseFloorRMS = r.NoiseFloorRms;
    h.HighNoiseFloorRMS = r.NoiseFloorRms;
    // Events beyond kEventPlaces are dropped. ConvertOlderTrace uses this count as its loop bound,
    // so the cap also limits which places it writes.
    h.EventCount = static_cast<std::uint16_t>(std::min(older.Events.size(), kEventPlaces));
    std::memcpy(h.HeaderText, r.HeaderText, sizeof h.HeaderText);
}

std::unique_ptr<EventEntry> convertEvent(const OlderEventRecord& older)
{
    auto entry = std::make_unique<EventEntry>();
    auto& e = entry->record;
    e.Type = older.Type;
    e.Status = older.Status;
    e.Cursora = older.Cursora;
    e.CursorA = older.CursorA;
    e.Position = older.Position;
    e.CursorB = older.CursorB;
    e.Cursorb = older.Cursorb;
    e.Length = older.Length;
    e.Loss = older.Loss;
    e.Attenuation = older.Attenuation;
    e.Reflectance = older.Reflectance;
    // The length is that of the older field, so the current Notes must never become shorter than
    // it.
    std::memcpy(e.Notes, older.Notes, sizeof older.Notes);
    e.CurveLevel = older.CurveLevel;
    return entry;
}

} // namespace

// Empties texts, markers, view and correction values, while samples, pulse data, date and time,
// and event-independent ranges such as DisplayRange stay as they are.
void ClearForeignValues(OlderTraceRecord& r)
{
    // Taking the field by reference keeps its array type, so sizeof covers the whole array and not
    // a pointer. It suits only plain data that may be overwritten bytewise.
    const auto clear = [](auto& field) { std::memset(&field, 0, sizeof field); };
    clear(r.ModelName);
    clear(r.ModelType);
    clear(r.SerialNumber);
    clear(r.ManufacturingDate);
    clear(r.AnalogPcbNumber);
    clear(r.UsernameA);
    clear(r.UsernameB);
    clear(r.LocationA);
    clear(r.LocationB);
    clear(r.JobNumber);
    clear(r.CableId);
    clear(r.FiberType);
    clear(r.FiberId);
    clear(r.ExtraId);
    clear(r.CompanyName);
    clear(r.CommentLines);
    clear(r.MaintenanceReason);
    clear(r.CommentTail);
    clear(r.CustomerName);
    clear(r.Extra);
    r.ExpectedInjection = r.TotalLoss = r.OrlTotalInSpan = 0;
    r.PcbRevision = r.HardwareRevision = 0;
    // Zero counts as a set marker here, unlike the -1 that the readers above use.
    r.MarkerA = r.MarkerB = r.MarkerC = r.MarkerD = 0;
    r.HorizontalZoom = r.VerticalZoom = 1.0f;
    r.HorizontalOffset = r.VerticalOffset = r.OffsetPercent = 0;
    r.PulseSpare = 0;
    r.InjLevelCorrection = r.ReflectanceCorrection = 0;
}

// Returns false for an excessive sample count or a record that is cut short. The record may then
// be partly filled, so a caller must not use it.
bool ReadOlderMainRecord(std::span<const std::uint8_t> image, const OlderFileVersion& file, OlderTraceRecord& record)
{
    ByteReader in(image);
    record = OlderTraceRecord {};
    if (!readSamples(in, record))
        return false;
    if (file.version >= 8)
        readVersion8Layout(in, record);
    else
        readVersion7Layout(in, file, record);
    applyCorrections(file, record);
    // Checked once, after all the reads, instead of after each field.
    return !in.overrun();
}

// Replaces whatever acquisitions and pairs the trace held. The older trace is consumed: its
// samples are moved out, so it cannot be converted a second time.
void ConvertOlderTrace(OlderTrace& older, TraceFileData& trace)
{
    const auto& r = older.Record;
    trace.header = std::make_unique<FileHeaderRecord>();
    trace.header->FileType = 6;
    trace.header->AcquisitionCount = 1;
    trace.header->SoftwareVersionSave = r.SoftwareVersion;
    trace.header->ReleaseStatus = r.ReleaseStatus;
    trace.acquisitions.clear();
    trace.bidirPairs.clear();
    auto entry = NewAcquisition();
    fillInfo(r, entry->info);
    fillHeader(older, entry->header);
    auto segment = std::make_unique<PulseSegment>();
    segment->info.SampleCount = r.SampleCount;
    segment->info.PulseWidth = r.PulseWidth;
    segment->info.DeltaT = r.DeltaT;
    segment->info.TypicalRbs = r.TypicalRbs;
    segment->info.ReflectanceCorrection = r.ReflectanceCorrection;
    // Copied as raw bytes, without conversion; applyCorrections leaves this value at zero.
    std::memcpy(segment->info.OffsetTime, &r.PulseSpare, sizeof r.PulseSpare);
    segment->samples = std::move(older.Record.Samples);
    // Makes the buffer agree with the stated count: 15000 samples under a count of 16000 gain 1000
    // zeros, and a surplus is cut off.
    segment->samples.resize(r.SampleCount, 0);
    segment->hasSamples = true;
    entry->segments.push_back(std::move(segment));
    for (std::size_t i = 0; i < entry->header.EventCount; ++i)
        entry->events[i] = convertEvent(older.Events[i]);
    // The entry must be in the trace before the fixups, which are handed the trace alone. The
    // local pointer is empty from here on.
    trace.acquisitions.push_back(std::move(entry));
    FixupVersion30(trace);
    FixupVersion31(trace);
    ConvertOlderEventTable(trace);
}
