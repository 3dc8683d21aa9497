/*
 * Turns a trace into a tree of named values and back, with CAppRegTree doing the conversion to and
 * from file bytes. Saving fills the tree key by key and serialises it at the end; loading parses
 * the whole tree first, then selects each acquisition in turn and fills its header, info, events
 * and samples. Both directions share the key builders, the value names and the defaults: a value
 * the writers leave out must be one the readers restore by default. The event table version read
 * with the general values decides which event keys are used, so it has to be known before the
 * events are read.
 */
#include "files/TraceFileIO/Qvt250File.h"

#include "files/TraceFileIO/CAppRegTree.h"
#include "files/TraceFileIO/ReadProblem.h"
#include "files/TraceFileIO/TextField.h"
#include "files/TraceFileIO/TraceFileHelpers.h"
#include "files/TraceFileIO/VersionFixups.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Result codes handed to the caller, where 0 means success. A tree that loads but does not start
// with the expected key gives 12, while unreadable or inconsistent content gives 4.
constexpr std::uint32_t kCannotRead = 4;
constexpr std::uint32_t kNotThisLayout = 12;
constexpr std::uint32_t kCannotWrite = 29;
constexpr char kHeaderKey[] = "DUVE\\HEADER";
// Passed as the default when a noise level is looked up, so getting it back means the level is
// absent. A stored 99.99 is treated the same way.
constexpr double kNoNoise = 99.99;
// The placeholders are chosen by the reader when a value is missing, and they pass through the
// same parsing as real values: this one has no leading number, so the version becomes 0.
constexpr char kUnknownVersion[] = "-.- R-";
constexpr char kUnknownText[] = "---";
constexpr char kUnknownDate[] = "****-**-**";

// Builds the path of one acquisition, counted from 0: n = 0 with the suffix \SAMPLE gives
// DUVE\ACQ0\SAMPLE. An empty suffix gives the key of the acquisition itself, which the loader uses
// to test whether it exists.
std::string acquisitionKey(int n, const char* sub)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%i%s", "DUVE\\ACQ", n, sub);
    return key;
}

std::string eventKey(int n, const char* table, int e)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%i%s%i", "DUVE\\ACQ", n, table, e);
    return key;
}

// Sub-events exist only under the FAULT20 table, hence the fixed name: acquisition 0, event 3,
// sub-event 1 give DUVE\ACQ0\FAULT20\3\SUBFAULT1.
std::string subEventKey(int n, int e, int s)
{
    char key[80];
    std::snprintf(key, sizeof key, "%s%i%s%i%s%i", "DUVE\\ACQ", n, "\\FAULT20\\", e, "\\SUBFAULT", s);
    return key;
}

// The leading number of a text, as the C library reads it; 0 when there is none.
double numberOf(std::string_view text)
{
    // A view need not end in a zero character, which strtod requires, so the text is copied first.
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

// Base 10 is given explicitly so that date and time parts with a leading zero read as decimal:
// "09" is 9. Leading blanks are skipped and a text without digits gives 0, which is how the
// placeholder dates and times end up as zeros.
int integerOf(std::string_view text)
{
    return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Writes the version in one of two forms, depending on whether it has digits beyond the
// hundredths. 2.5 with status 2 has none and gives "2.50 C". 5.0003 with status 2 gives 500
// hundredths and a minor part of 3, written as "5.0 R2": the letter C becomes R and the number is
// one less than the minor part.
std::string saveVersionText(float version, std::uint16_t releaseStatus)
{
    const double v = version;
    // The added 0.005 is half a hundredth, so a float lying slightly below its decimal value is
    // not cut to the hundredth beneath it.
    const auto hundredths = TruncateTo<std::int32_t>((v + 0.005) * 100.0);
    const auto minor = TruncateTo<std::int32_t>((v * 100.0 - hundredths) * 100.0 + 0.5);
    // The status counts letters from A: 0 is A, 1 is B, 2 is C.
    const char letter = static_cast<char>('A' + releaseStatus);
    char text[64];
    if (minor <= 0)
        std::snprintf(text, sizeof text, "%.2f %c", v, letter);
    else
        std::snprintf(text, sizeof text, "%.1f %c%i", static_cast<double>(hundredths / 100), letter == 'C' ? 'R' : letter,
            minor - 1);
    return text;
}

// 14:05 is kept as " 2:05 PM"; noon and midnight keep their hour with AM.
std::string timeText(const AcquisitionHeaderRecord& header)
{
    char text[32];
    // The hour is padded with a blank here and with a zero below, so both forms keep the hour in
    // the first two characters and the minutes at the fourth and fifth, where readGeneral picks
    // them out. Since 12 is written with AM, the reader can add 12 to each PM hour without a
    // special case for noon.
    if (header.Hour >= 13)
        std::snprintf(text, sizeof text, "%2d:%.2d PM", header.Hour - 12, header.Minute);
    else
        std::snprintf(text, sizeof text, "%.2d:%.2d AM", header.Hour, header.Minute);
    return text;
}

std::string dateText(const AcquisitionHeaderRecord& header)
{
    // Years below 1990 are moved into the 2000s by their distance from 1980: 1985 becomes 2005,
    // and a bare 5 becomes 2005 as well. The stored text therefore holds the moved year, and
    // loading does not move it back.
    const int year = header.Year < 1990 ? header.Year % 1980 + 2000 : header.Year;
    char text[32];
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", year, header.Month, header.Day);
    return text;
}

// An empty text is left out of the tree. This suits only names whose reader defaults to an empty
// text, since other readers would put a placeholder in its place.
template <std::size_t Width>
void setTextIfAny(CAppRegTree& tree, const std::string& key, const char* name, const char (&field)[Width])
{
    const auto text = FieldText(field);
    if (!text.empty())
        tree.SetString(key, name, text);
}

// The omitted value has to equal the default the matching GetLong call uses; changing one without
// the other would alter values on a save and reload.
void setLongUnless(CAppRegTree& tree, const std::string& key, const char* name, std::int32_t value, std::int32_t omitted)
{
    if (value != omitted)
        tree.SetLong(key, name, value);
}

// File types 6 and 7 are stored as 2 and 0, and other types store no FileType value. Only type 6
// stores its real acquisition count, because SaveQvt250 writes a single acquisition for the
// others.
void writeHeaderKey(CAppRegTree& tree, const FileHeaderRecord& header)
{
    if (header.FileType == 6)
        tree.SetLong(kHeaderKey, "FileType", 2);
    else if (header.FileType == 7)
        tree.SetLong(kHeaderKey, "FileType", 0);
    tree.SetLong(kHeaderKey, "FileOrigin", 1);
    tree.SetLong(kHeaderKey, "AcqQty", header.FileType == 6 ? header.AcquisitionCount : 1);
    tree.SetString(kHeaderKey, "SaveVer", saveVersionText(header.SoftwareVersionSave, header.ReleaseStatus));
}

void writeGeneral(CAppRegTree& tree, int n, const AcquisitionEntry& entry)
{
    const auto key = acquisitionKey(n, "\\HEADER\\GENERAL");
    tree.SetString(key, "AcqVer", formatted("%.2f", entry.info.SoftwareVersionAcq));
    tree.SetString(key, "AnaVer", formatted("%.2f", entry.info.AnalysisVersion));
    tree.SetLong(key, "AcqOrigin", 1);
    tree.SetLong(key, "AnaOrigin", 1);
    tree.SetString(key, "Time", timeText(entry.header));
    tree.SetString(key, "Date", dateText(entry.header));
    // Announces the FAULT20 event table that writeEvent fills. The reader takes a missing version
    // as 0 and would then look for the events under FAULT instead.
    tree.SetLong(key, "FaultTableVer", 1);
}

// These values are written even when empty, unlike the texts of writeDut, because the reader
// replaces a missing one with dashes, asterisks or 1.
void writeHardware(CAppRegTree& tree, int n, const AcquisitionInfoRecord& info)
{
    const auto key = acquisitionKey(n, "\\HEADER\\HARDWARE");
    tree.SetString(key, "ModelName", FieldText(info.ModelName));
    tree.SetString(key, "ModelType", FieldText(info.ModelType));
    tree.SetLong(key, "ModelNumber", info.ModelNumber);
    tree.SetString(key, "SerialNumber", FieldText(info.SerialNumber));
    tree.SetString(key, "MfgDate", FieldText(info.ManufacturingDate));
    tree.SetString(key, "AnalPcbNumber", FieldText(info.AnalogPcbNumber));
    tree.SetLong(key, "PcbRev", info.PcbRevision);
    tree.SetLong(key, "HardwareRev", info.HardwareRevision);
}

void writeDut(CAppRegTree& tree, int n, const AcquisitionInfoRecord& info)
{
    const auto key = acquisitionKey(n, "\\HEADER\\DUT");
    setTextIfAny(tree, key, "LocationA", info.LocationA);
    setTextIfAny(tree, key, "LocationB", info.LocationB);
    setTextIfAny(tree, key, "CableID", info.CableId);
    setTextIfAny(tree, key, "FiberID", info.FiberId);
    setTextIfAny(tree, key, "Comments", info.Comments);
    setTextIfAny(tree, key, "CustomerName", info.CustomerName);
    setTextIfAny(tree, key, "JobID", info.JobNumber);
}

void writeContext(CAppRegTree& tree, int n, const AcquisitionInfoRecord& info)
{
    const auto key = acquisitionKey(n, "\\HEADER\\CONTEXT");
    // The four marker names differ only in the case of their last letter, so the pairs are easy to
    // swap: the fields A, B, C and D go to a, A, b and B in that order. An unset marker is -1 and
    // is left out.
    setLongUnless(tree, key, "Marker a", info.MarkerA, -1);
    setLongUnless(tree, key, "Marker A", info.MarkerB, -1);
    setLongUnless(tree, key, "Marker b", info.MarkerC, -1);
    setLongUnless(tree, key, "Marker B", info.MarkerD, -1);
    // Zooms and offsets are stored as whole numbers. The fraction is dropped before the
    // comparison, so a zoom of 2.75 is stored as 2, and one of 1.5 becomes 1 and is left out.
    setLongUnless(tree, key, "HZoom", TruncateTo<std::int32_t>(info.HorizontalZoom), 1);
    setLongUnless(tree, key, "VZoom", TruncateTo<std::int32_t>(info.VerticalZoom), 1);
    setLongUnless(tree, key, "HOffset", TruncateTo<std::int32_t>(info.HorizontalOffset), 0);
    setLongUnless(tree, key, "VOffset", TruncateTo<std::int32_t>(info.VerticalOffset), 0);
}

// Spreads the acquisition's settings, results, fiber values and corrections over four sibling
// keys. readSetting takes the first back and readResults the other three, apart from the event
// count, which readEvents reads.
void writeSetup(CAppRegTree& tree, int n, const AcquisitionEntry& entry)
{
    const auto& h = entry.header;
    const auto& info = entry.info;
    const auto setting = acquisitionKey(n, "\\SETUP\\SETTING");
    tree.SetLong(setting, "Offset", h.AcquisitionOffset);
    tree.SetDouble(setting, "RealWavelength", h.WavelengthReal);
    tree.SetLong(setting, "Mode", h.AcquisitionMode);
    tree.SetDouble(setting, "DistanceRange", h.DistanceRange);
    tree.SetDouble(setting, "DisplayRange", h.DisplayRange);
    tree.SetDouble(setting, "ExpectedInjection", h.ExpectedInjection);
    tree.SetDouble(setting, "LowGainNoiseRms", h.LowNoiseFloorRMS);
    tree.SetDouble(setting, "NoiseFloorRms", h.NormalNoiseFloorRMS);
    tree.SetDouble(setting, "HighGainNoiseRms", h.HighNoiseFloorRMS);
    tree.SetLong(setting, "LaserMode", h.LaserMode);
    // Minutes become whole seconds, so 0.5 is stored as 30; readSetting divides by 60 to return to
    // minutes.
    tree.SetLong(setting, "Duration", TruncateTo<std::int32_t>(h.AcqTimeMinutes * 60.0));
    tree.SetDouble(setting, "SaturationLevel", h.SaturationLevel);
    tree.SetDouble(setting, "SpliceLossThreshold", info.SpliceLossThreshold);
    tree.SetDouble(setting, "ReflectanceThreshold", info.ReflectanceThreshold);
    tree.SetDouble(setting, "EOFiberThreshold", info.EndOfFiberThreshold);
    const auto results = acquisitionKey(n, "\\SETUP\\DEFAULT");
    tree.SetDouble(results, "TotalLoss", h.TotalLoss);
    tree.SetDouble(results, "PosEventBegin", h.PosEventBegin);
    tree.SetDouble(results, "PosEventEnd", h.PosEventEnd);
    tree.SetLong(results, "FaultQty20", h.EventCount);
    tree.SetDouble(results, "OrlTotalInSpan", h.OrlTotalInSpan);
    tree.SetDouble(results, "TotalLength", h.TotalLength);
    tree.SetDouble(results, "AvgSpliceLoss", h.AverSpliceLoss);
    const auto fiber = acquisitionKey(n, "\\SETUP\\FIBER");
    tree.SetDouble(fiber, "IOR", h.IOR);
    tree.SetDouble(fiber, "Helix", h.HelixFactor);
    tree.SetDouble(fiber, "RbsNorm1ns", h.RbsNorm1ns);
    const auto correction = acquisitionKey(n, "\\SETUP\\CORRECTION");
    // The spelling of this name is part of the stored layout, and readResults asks for it letter
    // by letter. The same holds for TipycalRbs among the sample values.
    tree.SetDouble(correction, "ReflectCorrHight", h.ReflectCorrHigh);
    tree.SetDouble(correction, "ReflectCorrLow", h.ReflectCorrLow);
    tree.SetLong(correction, "StitchPosLN", h.StitchPosLN);
    tree.SetLong(correction, "StitchPos", h.StitchPosNH);
    tree.SetDouble(correction, "MiddleSatLevel", h.MiddleSatLevel);
    tree.SetDouble(correction, "LowSatLevel", h.LowSatLevel);
}

void writeEvent(CAppRegTree& tree, int n, int e, const EventEntry& entry)
{
    const auto& r = entry.record;
    const auto key = eventKey(n, "\\FAULT20\\", e);
    // The type is stored as a signed number, so 65535 is written as -1. The reader's cast to 16
    // unsigned bits restores 65535.
    tree.SetLong(key, "Type", static_cast<std::int16_t>(r.Type));
    // The span marks are stored twice, as values of their own and within Status. The reader
    // combines both, so either one is enough to set the bit.
    if (r.Status & kSpanStartBit)
        tree.SetLong(key, "IsSpanStart", 1);
    if (r.Status & kSpanEndBit)
        tree.SetLong(key, "IsSpanEnd", 1);
    tree.SetLong(key, "Status", r.Status);
    setLongUnless(tree, key, "Cursor a", r.Cursora, 0);
    tree.SetLong(key, "Cursor A", r.CursorA);
    setLongUnless(tree, key, "Cursor b", r.Cursorb, 0);
    tree.SetLong(key, "Cursor B", r.CursorB);
    tree.SetLong(key, "Pos", r.Position);
    tree.SetLong(key, "Length", r.Length);
    // 1000 for loss and attenuation and -1000 for reflectance stand for no value. They are left
    // out here and come back as the reader's defaults, so the constants on both sides must stay
    // equal.
    if (r.Loss != 1000.0f)
        tree.SetDouble(key, "Loss", r.Loss);
    if (r.Attenuation != 1000.0f)
        tree.SetDouble(key, "Att", r.Attenuation);
    if (r.Reflectance != -1000.0f)
        tree.SetDouble(key, "Reflection", r.Reflectance);
    setTextIfAny(tree, key, "Notes", r.Notes);
    tree.SetDouble(key, "CurveLevel", r.CurveLevel);
    tree.SetDouble(key, "LocalNoise", r.LocalNoise);
    tree.SetLong(key, "SubfaultQty", r.SubEventCount);
    for (int s = 0; s < static_cast<int>(std::min<std::size_t>(r.SubEventCount, kSubEventPlaces)); ++s) {
        // A counted sub-event without a record is written from a default one, so that its number
        // is still present and the following ones keep theirs.
        const SubEventRecord sub = entry.subEvents[static_cast<std::size_t>(s)] ? *entry.subEvents[static_cast<std::size_t>(s)] : SubEventRecord {};
        const auto subKey = subEventKey(n, e, s);
        tree.SetLong(subKey, "Type", static_cast<std::int16_t>(sub.Type));
        if (sub.Reflectance != -1000.0)
            tree.SetDouble(subKey, "Reflection", sub.Reflectance);
        tree.SetLong(subKey, "Cursor A", sub.CursorInit);
    }
}

void writeSamples(CAppRegTree& tree, int n, const AcquisitionEntry& entry)
{
    const auto key = acquisitionKey(n, "\\SAMPLE");
    // An acquisition without a pulse segment is written from this default one, which keeps the
    // sample key present. When there are several segments, only the first is stored.
    const PulseSegment empty;
    const auto& segment = entry.segments.empty() ? empty : *entry.segments.front();
    const auto samples = StoredSamples(segment);
    tree.SetLong(key, "SampleQty", segment.info.SampleCount);
    tree.SetDouble(key, "PulseWidth", segment.info.PulseWidth);
    tree.SetDouble(key, "DeltaT", segment.info.DeltaT);
    tree.SetLong(key, "NumberOfAverages", segment.info.NumberOfAverages);
    tree.SetDouble(key, "TipycalRbs", segment.info.TypicalRbs);
    tree.SetDouble(key, "ReflectanceCorr", segment.info.ReflectanceCorrection);
    // The samples go out as the raw bytes of 16-bit values, two per sample, in the byte order of
    // the machine; readSamples copies them back the same way.
    tree.SetBytes(key, "Samples", { reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2 });
}

void writeAcquisition(CAppRegTree& tree, int n, const AcquisitionEntry& entry)
{
    writeGeneral(tree, n, entry);
    writeHardware(tree, n, entry.info);
    writeDut(tree, n, entry.info);
    writeContext(tree, n, entry.info);
    writeSetup(tree, n, entry);
    // The event array has a fixed number of places, so the stored count is limited before it is
    // used as an index. A counted place that is empty gets a default event, which keeps the
    // numbering unbroken.
    const auto count = std::min<std::size_t>(entry.header.EventCount, kEventPlaces);
    for (std::size_t e = 0; e < count; ++e) {
        const EventEntry empty;
        writeEvent(tree, n, static_cast<int>(e), entry.events[e] ? *entry.events[e] : empty);
    }
    writeSamples(tree, n, entry);
}

// Reading goes through a small context: the tree, the acquisition and its number.
struct AcquisitionReader {
    // The tree and the entry are only referred to, so a reader must not outlive either. LoadQvt250
    // makes a new one for each acquisition.
    CAppRegTree& tree;
    AcquisitionEntry& entry;
    int n;

    std::string key(const char* sub) const { return acquisitionKey(n, sub); }

    template <std::size_t Width>
    void text(const std::string& path, const char* name, const char* defaultText, std::size_t maxLength,
        char (&field)[Width]) const
    {
        StoreText(field, tree.GetString(path, name, defaultText, maxLength));
    }
};

void readGeneral(const AcquisitionReader& in)
{
    const auto key = in.key("\\HEADER\\GENERAL");
    auto& info = in.entry.info;
    auto& h = in.entry.header;
    info.SoftwareVersionAcq = static_cast<float>(numberOf(in.tree.GetString(key, "AcqVer", kUnknownVersion, 20)));
    info.AnalysisVersion = static_cast<float>(numberOf(in.tree.GetString(key, "AnaVer", kUnknownVersion, 20)));
    const auto time = in.tree.GetString(key, "Time", "--:-- AM", 9);
    const bool afternoon = time.size() >= 2 && time.compare(time.size() - 2, 2, "PM") == 0;
    // The PM ending alone decides the shift: " 2:05 PM" gives 2 + 12 = 14, and "12:30 AM" stays
    // 12, matching what timeText writes.
    h.Hour = static_cast<std::uint8_t>(integerOf(std::string_view(time).substr(0, 2)) + (afternoon ? 12 : 0));
    // The start positions here and in the date parts are limited to the text's length, because
    // substr throws when it starts past the end. A shortened text thus gives 0 for the missing
    // part.
    h.Minute = static_cast<std::uint8_t>(integerOf(std::string_view(time).substr(std::min<std::size_t>(3, time.size()), 2)));
    const auto date = in.tree.GetString(key, "Date", kUnknownDate, 11);
    h.Year = static_cast<std::uint16_t>(integerOf(std::string_view(date).substr(0, 4)));
    h.Month = static_cast<std::uint8_t>(integerOf(std::string_view(date).substr(std::min<std::size_t>(5, date.size()), 2)));
    h.Day = static_cast<std::uint8_t>(integerOf(std::string_view(date).substr(date.size() >= 2 ? date.size() - 2 : 0)));
}

void readHardware(const AcquisitionReader& in)
{
    const auto key = in.key("\\HEADER\\HARDWARE");
    auto& info = in.entry.info;
    in.text(key, "ModelName", kUnknownText, 26, info.ModelName);
    in.text(key, "ModelType", kUnknownText, 26, info.ModelType);
    info.ModelNumber = static_cast<std::uint8_t>(in.tree.GetLong(key, "ModelNumber", 1));
    in.text(key, "SerialNumber", kUnknownText, 21, info.SerialNumber);
    in.text(key, "MfgDate", kUnknownDate, 11, info.ManufacturingDate);
    in.text(key, "AnalPcbNumber", kUnknownText, 21, info.AnalogPcbNumber);
    info.PcbRevision = static_cast<std::uint8_t>(in.tree.GetLong(key, "PcbRev", 1));
    info.HardwareRevision = static_cast<std::uint8_t>(in.tree.GetLong(key, "HardwareRev", 1));
}

void readDut(const AcquisitionReader& in)
{
    const auto key = in.key("\\HEADER\\DUT");
    auto& info = in.entry.info;
    in.text(key, "LocationA", "", 31, info.LocationA);
    in.text(key, "LocationB", "", 31, info.LocationB);
    in.text(key, "CableID", "", 16, info.CableId);
    in.text(key, "FiberID", "", 16, info.FiberId);
    in.text(key, "Comments", "", 2001, info.Comments);
    in.text(key, "CustomerName", "", 26, info.CustomerName);
    in.text(key, "JobID", "", 11, info.JobNumber);
}

// The defaults repeat the values writeContext leaves out: -1 for markers, 1 for zooms and 0 for
// offsets.
void readContext(const AcquisitionReader& in)
{
    const auto key = in.key("\\HEADER\\CONTEXT");
    auto& info = in.entry.info;
    info.MarkerA = in.tree.GetLong(key, "Marker a", -1);
    info.MarkerB = in.tree.GetLong(key, "Marker A", -1);
    info.MarkerC = in.tree.GetLong(key, "Marker b", -1);
    info.MarkerD = in.tree.GetLong(key, "Marker B", -1);
    info.HorizontalZoom = static_cast<float>(in.tree.GetLong(key, "HZoom", 1));
    info.VerticalZoom = static_cast<float>(in.tree.GetLong(key, "VZoom", 1));
    info.HorizontalOffset = static_cast<float>(in.tree.GetLong(key, "HOffset", 0));
    info.VerticalOffset = static_cast<float>(in.tree.GetLong(key, "VOffset", 0));
}

// Falls back to the normal noise floor when the low or high gain level is absent, so those fields
// do not drop to 0 merely because the file lacks them. If the normal level is missing too, the
// result is 0.
float noiseOrNormal(CAppRegTree& tree, const std::string& key, const char* name)
{
    const double value = tree.GetDouble(key, name, kNoNoise);
    return static_cast<float>(value == kNoNoise ? tree.GetDouble(key, "NoiseFloorRms", 0) : value);
}

void readSetting(const AcquisitionReader& in)
{
    const auto key = in.key("\\SETUP\\SETTING");
    auto& tree = in.tree;
    auto& h = in.entry.header;
    auto& info = in.entry.info;
    h.AcquisitionOffset = tree.GetLong(key, "Offset", 0);
    // Only the real wavelength is stored, so it fills both wavelength fields.
    h.Wavelength = h.WavelengthReal = static_cast<float>(tree.GetDouble(key, "RealWavelength", 0));
    const auto mode = tree.GetLong(key, "Mode", 0);
    // A mode other than 0 or 1 leaves the field as it was rather than being forced into range; the
    // laser mode below does the same outside 0 to 4.
    if (mode == 0 || mode == 1)
        h.AcquisitionMode = static_cast<std::uint8_t>(mode != 0);
    h.DistanceRange = static_cast<float>(tree.GetDouble(key, "DistanceRange", 0));
    h.DisplayRange = static_cast<float>(tree.GetDouble(key, "DisplayRange", 0));
    h.ExpectedInjection = static_cast<float>(tree.GetDouble(key, "ExpectedInjection", 0));
    h.LowNoiseFloorRMS = noiseOrNormal(tree, key, "LowGainNoiseRms");
    h.NormalNoiseFloorRMS = static_cast<float>(tree.GetDouble(key, "NoiseFloorRms", 0));
    h.HighNoiseFloorRMS = noiseOrNormal(tree, key, "HighGainNoiseRms");
    const auto laserMode = tree.GetLong(key, "LaserMode", 0);
    if (laserMode >= 0 && laserMode <= 4)
        h.LaserMode = static_cast<std::uint8_t>(laserMode);
    h.AcqTimeMinutes = static_cast<float>(tree.GetLong(key, "Duration", 0)) / 60.0f;
    h.SaturationLevel = static_cast<float>(tree.GetDouble(key, "SaturationLevel", 0));
    info.SpliceLossThreshold = tree.GetDouble(key, "SpliceLossThreshold", 0);
    info.ReflectanceThreshold = tree.GetDouble(key, "ReflectanceThreshold", 0);
    info.EndOfFiberThreshold = tree.GetDouble(key, "EOFiberThreshold", 0);
}

void readResults(const AcquisitionReader& in)
{
    auto& tree = in.tree;
    auto& h = in.entry.header;
    const auto results = in.key("\\SETUP\\DEFAULT");
    h.TotalLoss = static_cast<float>(tree.GetDouble(results, "TotalLoss", 0));
    h.PosEventBegin = static_cast<float>(tree.GetDouble(results, "PosEventBegin", 0));
    h.PosEventEnd = static_cast<float>(tree.GetDouble(results, "PosEventEnd", 0));
    h.OrlTotalInSpan = static_cast<float>(tree.GetDouble(results, "OrlTotalInSpan", 0));
    h.TotalLength = static_cast<float>(tree.GetDouble(results, "TotalLength", 0));
    h.AverSpliceLoss = static_cast<float>(tree.GetDouble(results, "AvgSpliceLoss", 0));
    const auto fiber = in.key("\\SETUP\\FIBER");
    h.IOR = static_cast<float>(tree.GetDouble(fiber, "IOR", 0));
    h.HelixFactor = static_cast<float>(tree.GetDouble(fiber, "Helix", 0));
    h.RbsNorm1ns = static_cast<float>(tree.GetDouble(fiber, "RbsNorm1ns", 0));
    const auto correction = in.key("\\SETUP\\CORRECTION");
    h.ReflectCorrHigh = static_cast<float>(tree.GetDouble(correction, "ReflectCorrHight", 0));
    h.ReflectCorrLow = static_cast<float>(tree.GetDouble(correction, "ReflectCorrLow", 0));
    h.StitchPosLN = static_cast<std::uint16_t>(tree.GetLong(correction, "StitchPosLN", 0));
    h.StitchPosNH = static_cast<std::uint16_t>(tree.GetLong(correction, "StitchPos", 0));
    h.MiddleSatLevel = static_cast<float>(tree.GetDouble(correction, "MiddleSatLevel", 0));
    h.LowSatLevel = static_cast<float>(tree.GetDouble(correction, "LowSatLevel", 0));
}

// Serves both event tables. With current false, the span values are not looked up, so the span
// bits can come only from Status, and the local noise is 0 instead of the 1000 used for a missing
// value in the newer table.
void readEventValues(CAppRegTree& tree, const std::string& key, bool current, EventRecord& r)
{
    r.Type = static_cast<std::uint16_t>(tree.GetLong(key, "Type", 0));
    std::uint16_t span = 0;
    if (current && tree.GetLong(key, "IsSpanStart", 0) != 0)
        span |= kSpanStartBit;
    if (current && tree.GetLong(key, "IsSpanEnd", 0) != 0)
        span |= kSpanEndBit;
    r.Status = static_cast<std::uint16_t>(tree.GetLong(key, "Status", 0)) | span;
    r.Cursora = static_cast<std::uint16_t>(tree.GetLong(key, "Cursor a", 0));
    r.CursorA = static_cast<std::uint16_t>(tree.GetLong(key, "Cursor A", 0));
    r.Cursorb = static_cast<std::uint16_t>(tree.GetLong(key, "Cursor b", 0));
    r.CursorB = static_cast<std::uint16_t>(tree.GetLong(key, "Cursor B", 0));
    r.Position = static_cast<std::uint16_t>(tree.GetLong(key, "Pos", 0));
    r.Length = static_cast<std::uint16_t>(tree.GetLong(key, "Length", 0));
    r.Loss = static_cast<float>(tree.GetDouble(key, "Loss", 1000));
    r.Attenuation = static_cast<float>(tree.GetDouble(key, "Att", 1000));
    r.Reflectance = static_cast<float>(tree.GetDouble(key, "Reflection", -1000));
    StoreText(r.Notes, tree.GetString(key, "Notes", "", 2001));
    r.CurveLevel = static_cast<float>(tree.GetDouble(key, "CurveLevel", 0));
    r.LocalNoise = current ? tree.GetDouble(key, "LocalNoise", 1000) : 0.0;
}

// Counts beyond the event and sub-event places are refused: a file cannot hold more.
bool readEvents(const AcquisitionReader& in, std::int32_t tableVersion)
{
    auto& h = in.entry.header;
    const bool current = tableVersion == 1;
    // An event table of an unknown version is not an error: the acquisition loads with no events.
    if (tableVersion != 0 && !current) {
        h.EventCount = 0;
        return true;
    }
    const auto count = in.tree.GetLong(in.key("\\SETUP\\DEFAULT"), current ? "FaultQty20" : "FaultQty", 0);
    // Checked before the loop because the count becomes an index into the fixed array of places;
    // the negative test comes first, since a negative number would turn into a huge one in the
    // unsigned comparison.
    if (count < 0 || static_cast<std::size_t>(count) > kEventPlaces)
        return false;
    h.EventCount = static_cast<std::uint16_t>(count);
    for (int e = 0; e < count; ++e) {
        auto entry = std::make_unique<EventEntry>();
        const auto key = eventKey(in.n, current ? "\\FAULT20\\" : "\\FAULT\\", e);
        readEventValues(in.tree, key, current, entry->record);
        if (current) {
            const auto subCount = in.tree.GetLong(key, "SubfaultQty", 0);
            if (subCount < 0 || static_cast<std::size_t>(subCount) > kSubEventPlaces)
                return false;
            entry->record.SubEventCount = static_cast<std::uint16_t>(subCount);
            for (int s = 0; s < subCount; ++s) {
                auto sub = std::make_unique<SubEventRecord>();
                const auto subKey = subEventKey(in.n, e, s);
                sub->Type = static_cast<std::uint16_t>(in.tree.GetLong(subKey, "Type", 0));
                sub->Reflectance = in.tree.GetDouble(subKey, "Reflection", -1000);
                sub->CursorInit = static_cast<std::uint16_t>(in.tree.GetLong(subKey, "Cursor A", 0));
                entry->subEvents[static_cast<std::size_t>(s)] = std::move(sub);
            }
        }
        // The event is handed over only once its sub-events are complete, so a refused one is not
        // stored. Events before it stay in the acquisition.
        in.entry.events[static_cast<std::size_t>(e)] = std::move(entry);
    }
    return true;
}

// The samples must all be there: a value shorter than its count is refused.
bool readSamples(const AcquisitionReader& in)
{
    const auto key = in.key("\\SAMPLE");
    auto& tree = in.tree;
    // The values below need a segment to go into, so the first one is created when the acquisition
    // has none; an existing one is reused and overwritten.
    if (in.entry.segments.empty())
        in.entry.segments.push_back(std::make_unique<PulseSegment>());
    auto& segment = *in.entry.segments.front();
    const auto count = static_cast<std::uint16_t>(tree.GetLong(key, "SampleQty", 0));
    segment.info.PulseWidth = static_cast<float>(tree.GetDouble(key, "PulseWidth", 0));
    segment.info.DeltaT = static_cast<float>(tree.GetDouble(key, "DeltaT", 0));
    segment.info.NumberOfAverages = tree.GetLong(key, "NumberOfAverages", 0);
    segment.info.TypicalRbs = static_cast<float>(tree.GetDouble(key, "TipycalRbs", 0));
    segment.info.ReflectanceCorrection = static_cast<float>(tree.GetDouble(key, "ReflectanceCorr", 0));
    // Done even for a count of 0, so that samples already in a reused segment do not remain under
    // the new values.
    auto* samples = ResizeSamples(segment, count);
    if (count == 0)
        return true;
    const auto stored = tree.GetBytes(key, "Samples");
    // Two bytes are needed per sample, so 16000 samples need 32000 bytes. Extra bytes are ignored.
    if (!stored || stored->size() < 2 * std::size_t { count })
        return false;
    std::memcpy(samples, stored->data(), 2 * std::size_t { count });
    return true;
}

} // namespace

// Parses the complete tree and then looks at the name of its first child, so this test costs about
// as much as the parsing step of a load.
bool IsQvt250File(std::span<const std::uint8_t> file)
{
    CAppRegTree tree;
    if (tree.Load(file) != CAppRegTree::Success)
        return false;
    const auto first = tree.GetChild("", 0);
    return first && first->name == "DUVE";
}

// Returns 0 on success. A failure part way does not undo the acquisitions already read, so the
// trace then holds partial content that the caller should not use.
std::uint32_t LoadQvt250(std::span<const std::uint8_t> file, const TraceAccess& trace)
{
    CAppRegTree tree;
    if (tree.Load(file) != CAppRegTree::Success) {
        NoteReadProblem("its tree of values does not read");
        return kCannotRead;
    }
    const auto first = tree.GetChild("", 0);
    if (!first || first->name != "DUVE" || !trace.trace())
        return kNotThisLayout;
    auto& data = *trace.trace();
    // The trace may come without a file header, and the lines below write into it.
    if (!data.header)
        data.header = std::make_unique<FileHeaderRecord>();
    data.header->FileType = 6;
    // Four characters cover the number in both forms saveVersionText writes, "2.50 C" and "5.0
    // R2"; the letter and what follows it are not read back.
    data.header->SoftwareVersionSave = static_cast<float>(numberOf(tree.GetString(kHeaderKey, "SaveVer", kUnknownVersion, 20).substr(0, 4)));
    const auto count = tree.GetLong(kHeaderKey, "AcqQty", 1);
    // The upper limit is the largest value a 16-bit acquisition count can hold.
    if (count < 1 || count > 0xFFFF) {
        NoteReadProblem("it counts " + std::to_string(count) + " acquisitions");
        return kCannotRead;
    }
    std::int32_t tableVersion = 0;
    for (int n = 0; n < count; ++n) {
        // An acquisition the header counts but the file does not hold is a damaged file.
        if (n > 0 && !tree.GetChild(acquisitionKey(n, ""), 0)) {
            NoteReadProblem("it counts " + std::to_string(count) + " acquisitions and holds " + std::to_string(n));
            return kCannotRead;
        }
        // The first acquisition is expected to exist in the trace already, so only later ones are
        // added. Selecting comes next, because the entry fetched below is the one currently
        // selected.
        if (n > 0)
            trace.addAcquisition(-1);
        trace.selectAcquisition(n);
        auto* entry = trace.acquisition();
        if (!entry)
            return kCannotRead;
        const AcquisitionReader in { tree, *entry, n };
        readGeneral(in);
        tableVersion = tree.GetLong(in.key("\\HEADER\\GENERAL"), "FaultTableVer", 0);
        readHardware(in);
        readDut(in);
        readContext(in);
        readSetting(in);
        readResults(in);
        if (!readEvents(in, tableVersion) || !readSamples(in)) {
            NoteReadProblem("the events or samples of acquisition " + std::to_string(n + 1) + " do not read");
            return kCannotRead;
        }
    }
    data.header->FileType = 6;
    // Version 0 also covers files that store no version. The value tested is the one left by the
    // last acquisition, and the conversion is applied to the whole trace at once.
    if (tableVersion == 0)
        ConvertOlderEventTable(data);
    return 0;
}

std::uint32_t SaveQvt250(const TraceAccess& trace, std::vector<std::uint8_t>& file)
{
    CAppRegTree tree;
    const FileHeaderRecord header = trace.header() ? *trace.header() : FileHeaderRecord {};
    auto written = header;
    // The count is taken from the acquisitions actually present, not from the header's own field,
    // so that it agrees with the keys written below. The change is made on a copy and the trace's
    // header stays as it is.
    if (trace.trace())
        written.AcquisitionCount = static_cast<std::uint16_t>(trace.trace()->acquisitions.size());
    writeHeaderKey(tree, written);
    // Type 6 stores all acquisitions, numbered from 0 in list order. Other types store just the
    // selected one as number 0, and with none selected only the header key is written.
    if (header.FileType == 6 && trace.trace()) {
        int n = 0;
        for (const auto& entry : trace.trace()->acquisitions)
            writeAcquisition(tree, n++, *entry);
    } else if (auto* entry = trace.acquisition()) {
        writeAcquisition(tree, 0, *entry);
    }
    return tree.Save(file) == CAppRegTree::Success ? 0 : kCannotWrite;
}
