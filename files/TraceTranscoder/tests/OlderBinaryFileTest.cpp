// Binary files of the older format (".qvt270"), of an older and a current version, built section
// by section from the format's layout: several traces with their events, and a bidirectional
// file whose two traces become a pair of fibres.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "GnFileBuilder.h"
#include "OlderTreeBuilder.h"

#include "files/TraceFileIO/TraceFileRecords.h"

#include <cmath>
#include <cstring>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// 21 bytes, which the constructor puts in front of a 40-byte record, so the first section starts
// at byte 61.
constexpr std::uint8_t kTextHeader[] = { 'R', 'E', 'R', 'A', '-', 'J', 'D', 'X', ' ', 'T', 'R', 'A', 'C', 'E', ' ', 'F',
    'I', 'L', 'E', 0x0A, 0x1A };
constexpr std::uint8_t kSectionMarker[] = { 0x02, 0x01, 'R', 'E', 'R', 'A', 0x01, 0x02 };

// Builds the file in memory in the order of the calls: the constructor writes the fixed start, and
// each section after it is appended at the end. Nothing checks that the order is valid, so callers
// must add sections just as the version and file type require.
class BinaryFile {
public:
    BinaryFile(std::uint16_t version, std::uint16_t fileType, std::uint16_t firstEventCount)
    {
        m_bytes.assign(std::begin(kTextHeader), std::end(kTextHeader));
        std::uint8_t record[40] = {};
        // Offsets are in bytes and values take two bytes in the machine's own order; whatever is
        // not set here stays zero.
        const auto put = [&](std::size_t offset, std::uint16_t value) { std::memcpy(record + offset, &value, 2); };
        put(0, version);
        put(2, 1);
        put(4, firstEventCount);
        put(10, 2500);
        put(12, fileType);
        // Copied in place: GCC 12 reports a false out-of-bounds for an insert after the assign.
        m_bytes.resize(sizeof kTextHeader + sizeof record);
        std::memcpy(m_bytes.data() + sizeof kTextHeader, record, sizeof record);
    }

    // Writes the record's memory as it stands, so the struct must be plain data whose layout,
    // padding included, equals that of the file.
    template <class Record>
    BinaryFile& section(const Record& record)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
        return raw(std::vector<std::uint8_t>(bytes, bytes + sizeof record));
    }

    // Packs the content on its own and closes it with the marker, which stays unpacked. Returning
    // the object lets sections be chained.
    BinaryFile& raw(const std::vector<std::uint8_t>& content)
    {
        const auto packed = implodeBytes(content);
        m_bytes.insert(m_bytes.end(), packed.begin(), packed.end());
        m_bytes.insert(m_bytes.end(), std::begin(kSectionMarker), std::end(kSectionMarker));
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// One event in both numberings, so the same list can be written for either version: the splice,
// for example, is type 2 in the current table and 4 in the older one.
struct BinaryEvent {
    std::uint16_t type;
    std::uint16_t status;
    std::uint16_t olderType; // the same event in the table of files before version 32
    std::uint16_t olderStatus;
    std::uint16_t cursorA;
    float loss;
};

// The launch level opening the span, a splice and the fibre end closing it, with the sections
// between them as the library's event table holds them.
const BinaryEvent kEvents[] = {
    { 8, 0x800, 11, 0x800, 0, 1000.0F },
    { 3, 0, 12, 0, 0, 0.5F },
    { 2, 0, 4, 0, 300, 0.35F },
    { 3, 0, 12, 0, 300, 0.5F },
    { 6, 0x1002, 2, 0x1000, 700, 1000.0F },
};

constexpr std::uint16_t kOlderLaunchType = 11;

AcquisitionInfoRecord infoRecord(std::uint32_t fileType, std::uint16_t count)
{
    AcquisitionInfoRecord info {};
    info.LegacyFileType = fileType;
    info.LegacyAcquisitionCount = count;
    info.LegacySoftwareVersionSave = 2.5F;
    info.ModelNumber = 90;
    std::strcpy(info.ModelName, "QVT-270");
    // The load test expects this text back as the identifier of the fibre.
    std::strcpy(info.FiberId, "binary");
    return info;
}

EventRecord eventRecord(const BinaryEvent& e, bool olderTable)
{
    EventRecord event {};
    event.Type = olderTable ? e.olderType : e.type;
    event.Status = olderTable ? e.olderStatus : e.status;
    event.CursorA = event.Position = e.cursorA;
    // The values are unsigned, so the launch level at 0 is held at 0 instead of wrapping around.
    // The splice at 300 gets 280, 300, 308 and 328, the four numbers in its expected line.
    event.Cursora = static_cast<std::uint16_t>(e.cursorA > 20 ? e.cursorA - 20 : 0);
    event.CursorB = static_cast<std::uint16_t>(e.cursorA + 8);
    event.Cursorb = static_cast<std::uint16_t>(e.cursorA + 28);
    event.Length = 8;
    event.Loss = e.loss;
    // Stands for no value, as does a loss of 1000: both show up as nan in the expected lines.
    event.Reflectance = -1000.0F;
    event.CurveLevel = 10.0F;
    // For the launch level at 0 this stores 8 and 28 as cursors A and B and leaves Position at 0,
    // which must load as 0/0/8/28, just like the current table. Cursor A has to be taken first,
    // before cursor B is overwritten.
    if (olderTable && e.olderType == kOlderLaunchType) {
        // The conversion moves a launch level's cursors one place on and puts it at its position.
        event.CursorA = event.CursorB;
        event.CursorB = event.Cursorb;
    }
    return event;
}

// Appends one acquisition as header, pulse, samples, a second pulse record if asked for, and then
// the events. The event count in the header must equal the number of event sections that follow.
void addAcquisition(BinaryFile& file, float wavelength, bool repeatPulse, bool olderTable)
{
    AcquisitionHeaderRecord header {};
    header.Year = 2004;
    header.Month = 5;
    header.Day = 6;
    header.PulseSegmentCount = 1;
    header.Wavelength = header.WavelengthReal = wavelength;
    header.DistanceRange = 2000;
    header.AcqTimeMinutes = 0.5F;
    header.IOR = 1.4677F;
    header.RbsNorm1ns = -79.4F;
    header.EventCount = static_cast<std::uint16_t>(std::size(kEvents));
    PulseInfoRecord pulse {};
    pulse.SampleCount = 1000;
    pulse.PulseWidth = 100;
    pulse.DeltaT = 1e-8F;
    pulse.NumberOfAverages = 64;
    const auto samples = olderSamples(1000, wavelength);
    // Samples are two bytes wide, so 1000 of them fill 2000 bytes.
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    file.section(header).section(pulse).raw(bytes);
    if (repeatPulse)
        file.section(pulse);
    for (const auto& e : kEvents)
        file.section(eventRecord(e, olderTable));
}

ComPtr<IFiber> firstTraceFiber(ITraceStore* document)
{
    return itemOf(get(document, &ITraceStore::get_Fibers), 0);
}

class OlderBinaryFileTest : public ConverterTest {
protected:
    // Reuses one file name, so a later call replaces the earlier file. Both versions must be
    // reported as Qvt270.
    ComPtr<ITraceStore> load(const std::vector<std::uint8_t>& bytes)
    {
        const auto path = scratch("binary.qvt270");
        writeWholeFile(path, bytes);
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        ESaveFormat format {};
        m_converter->get_Format(&format);
        EXPECT_EQ(format, Qvt270);
        return document;
    }

    // Collects the event lines of the traces at one wavelength from the text description. If
    // several traces share the wavelength, their events follow each other in one list.
    static std::vector<std::string> eventsOf(const std::vector<std::string>& lines, const std::string& trace)
    {
        std::vector<std::string> found;
        bool inTrace = false;
        for (const auto& line : lines) {
            if (line.rfind("trace ", 0) == 0 || line.rfind("fibre ", 0) == 0)
                inTrace = line.rfind("trace " + trace + " ", 0) == 0;
            else if (inTrace && line.rfind("  event", 0) == 0)
                found.push_back(line);
        }
        return found;
    }
};

// Five written events leave three lines: the two sections get none of their own, and the types are
// renumbered, with launch level 8 becoming 3 and fibre end 6 becoming 4.
const std::vector<std::string> kExpectedEvents = {
    "  event type 3 status 72 at 0/0/8/28 loss nan refl nan subs 0 ''",
    "  event type 2 status 0 at 280/300/308/328 loss 0.35 refl nan subs 0 ''",
    "  event type 4 status 132 at 680/700/708/728 loss nan refl nan subs 0 ''",
};

TEST_F(OlderBinaryFileTest, OlderAndCurrentVersionsLoadEveryTraceWithItsEvents)
{
    struct Case {
        const char* what;
        std::uint16_t version;
    };
    // The two versions differ in three ways: where the acquisition info stands, whether the pulse
    // record is repeated, and which event table is used. The document that comes out must be the
    // same.
    for (const Case c : { Case { "version 11, one record for every acquisition", 11 }, Case { "version 32", 32 } }) {
        SCOPED_TRACE(c.what);
        BinaryFile file(c.version, 1, static_cast<std::uint16_t>(std::size(kEvents)));
        // Version 11 has one info record in front that serves the three acquisitions; version 32
        // has a file header there and an info record before each acquisition.
        if (c.version <= 11) {
            file.section(infoRecord(1, 3));
        } else {
            FileHeaderRecord header {};
            header.FileType = 1;
            header.AcquisitionCount = 3;
            header.SoftwareVersionSave = 2.5F;
            file.section(header);
        }
        for (float wavelength : { 1310.0F, 1550.0F, 1625.0F }) {
            if (c.version > 11)
                file.section(infoRecord(1, 3));
            addAcquisition(file, wavelength, c.version > 30, c.version < 32);
        }
        auto document = load(file.bytes());
        ASSERT_TRUE(document);
        const auto lines = describeDocument(document.get());
        ASSERT_EQ(countOf(get(firstTraceFiber(document.get()).get(), &IFiber::get_Traces)), 3);
        EXPECT_EQ(get(firstTraceFiber(document.get()).get(), &IFiber::get_Identifier).utf8(), "binary");
        for (const char* wavelength : { "1310", "1550", "1625" })
            EXPECT_EQ(eventsOf(lines, wavelength), kExpectedEvents) << wavelength;
        // The samples depend on the wavelength, so this also shows that the first trace got its
        // own data.
        EXPECT_EQ(get(require<IRawSamples>(firstTrace(document.get())).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>(),
            olderSamples(1000, 1310.0));
    }
}

TEST_F(OlderBinaryFileTest, ABidirectionalFileBecomesAPairOfFibres)
{
    // File type 4 is repeated in the start record, the file header and the info records, and the
    // alignment record closes the file after the two acquisitions.
    BinaryFile file(32, 4, static_cast<std::uint16_t>(std::size(kEvents)));
    FileHeaderRecord header {};
    header.FileType = 4;
    header.AcquisitionCount = 2;
    header.SoftwareVersionSave = 2.5F;
    file.section(header);
    for (int side = 0; side < 2; ++side) {
        file.section(infoRecord(4, 2));
        addAcquisition(file, 1310.0F, true, false);
    }
    BidirAlignRecord align {};
    file.section(align);
    auto document = load(file.bytes());
    ASSERT_TRUE(document);
    auto pairs = get(document.get(), &ITraceStore::get_BidirectionalFibers);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(countOf(pairs), 1);
    // The traces belong to the pair alone, so the document has no collection of single fibres.
    EXPECT_FALSE(get(document.get(), &ITraceStore::get_Fibers));
    // Both sides are traces at 1310 nm with the same events.
    auto bothSides = kExpectedEvents;
    // Both traces are at 1310, so eventsOf returns six lines, the three of one side followed by
    // the three of the other.
    bothSides.insert(bothSides.end(), kExpectedEvents.begin(), kExpectedEvents.end());
    EXPECT_EQ(eventsOf(describeDocument(document.get()), "1310"), bothSides);
    auto pair = firstPair(document.get());
    EXPECT_TRUE(get(pair.get(), &IBidirectionalTrace::get_TraceAB));
    EXPECT_TRUE(get(pair.get(), &IBidirectionalTrace::get_TraceBA));
    // The alignment record was all zeros, yet the pair must have an event table of its own; just a
    // lower bound is checked, not its content.
    EXPECT_GT(countOf(get(pair.get(), &IBidirectionalTrace::get_EventTable)), 2);
}

} // namespace
