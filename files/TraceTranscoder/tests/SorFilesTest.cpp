/*
 * Saves and loads SOR files through the converter and checks the outcome in the file's bytes and
 * in the trace, event and settings objects a load returns. Input comes from documents that are
 * built and saved first, from images assembled byte by byte, and from reference files whose
 * absence skips their test. The context-only switch decides what a round trip proves: it must be
 * set before the save for the load to depend on the standard blocks, because otherwise the file
 * also carries this system's image and the load prefers that. Tests that alter a saved file do so
 * between save and load, and renew the checksum unless its mismatch is the subject.
 */
#include "ConverterFixture.h"

#include "platform/physics/Units.h"
#include "DocumentBuilder.h"
#include "MakerBlockBuilder.h"

#include "files/SorCodec/SorCodec.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// CRC-16/CCITT-FALSE over everything before the checksum, as SR-4731 prescribes.
std::uint16_t checksumOf(const std::vector<std::uint8_t>& bytes, size_t end)
{
    // The register starts with all bits set, so an empty range gives 0xFFFF. The caller passes an
    // end that leaves out the two stored checksum bytes.
    unsigned crc = 0xFFFF;
    for (size_t i = 0; i < end; ++i) {
        // Each byte enters at the top of the 16-bit register and is shifted out highest bit first;
        // the masks below are needed because unsigned is wider than 16 bits.
        crc ^= static_cast<unsigned>(bytes[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

class SorFilesTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        return loadForeignFile(path);
    }

    // Reads with the codec alone, so a test can look at the file's fields before the converter
    // turns them into a document.
    ComPtr<ISorCodecData> readWithCodec(const std::filesystem::path& path)
    {
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        // An EXPECT, since the fatal ASSERT forms cannot be used in a function that returns a
        // value; after a failed load the caller still gets the object.
        EXPECT_EQ(sor->Load(nameOf(path), TRUE), S_OK);
        return sor;
    }

    std::vector<ComPtr<IEvent>> eventsOf(ITrace* trace)
    {
        std::vector<ComPtr<IEvent>> events;
        auto table = get(trace, &ITrace::get_EventTable);
        // A trace without an event table gives an empty list. The list keeps the table's order, in
        // which the tests find physical events at even places and fibre sections between them.
        for (LONG i = 0; table && i < countOf(table); ++i)
            events.push_back(itemOf(table, i));
        return events;
    }
};

TEST_F(SorFilesTest, WrittenFileCarriesAValidChecksumAndAConsistentMap)
{
    const auto path = scratch("check.sor");
    // The context-only switch is not set, so the proprietary block belongs to the file and to the
    // list of names expected below.
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(path), Bellcore, FALSE), S_OK);
    const auto bytes = readWholeFile(path);
    ASSERT_GT(bytes.size(), 20u);
    // The checksum is the last two bytes of the file, low byte first.
    const std::uint16_t stored = static_cast<std::uint16_t>(bytes[bytes.size() - 2] | (bytes[bytes.size() - 1] << 8));
    EXPECT_EQ(stored, checksumOf(bytes, bytes.size() - 2));
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 3), "Map");
    const auto u16 = [&](size_t at) { return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8)); };
    const auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    EXPECT_EQ(u16(4), 200u);
    const unsigned mapSize = u32(6);
    const unsigned blocks = u16(10);
    size_t at = 12;
    // The Map has no entry for itself, so its size is the starting value and the loop adds the
    // other blocks' sizes.
    size_t total = mapSize;
    std::vector<std::string> names;
    for (unsigned b = 1; b < blocks; ++b) {
        names.emplace_back(reinterpret_cast<const char*>(bytes.data() + at));
        // Passes the name, its zero and the 2-byte revision, which leaves at on the entry's 4-byte
        // size.
        at += names.back().size() + 1 + 2;
        total += u32(at);
        at += 4;
    }
    // The blocks must fill the file without gap or overlap, since a reader finds each one by
    // adding up the sizes before it.
    EXPECT_EQ(total, bytes.size());
    // The order counts as well as the names: the checksum block has to come last, as it covers all
    // that stands before it.
    EXPECT_EQ(names, (std::vector<std::string> { "GenParams", "SupParams", "FxdParams", "KeyEvents", "DataPts",
                         "ReraNewProprietaryBlock 01", "Cksum" }));
}

// A file whose stored checksum does not match its data is read all the same, and the load
// says so; a save of what was read says that its new checksum covers that data, in every format.
TEST_F(SorFilesTest, ChecksumMismatchIsReportedAndTheFileStillRead)
{
    const auto path = scratch("damaged.sor");
    // With the standard blocks alone there is no image for the load to fall back on, so the
    // samples below come from the damaged file's own data.
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(path), Bellcore, TRUE), S_OK);
    auto bytes = readWholeFile(path);
    ASSERT_GT(bytes.size(), 10u);
    // One flipped bit is enough, as a CRC detects every single-bit error. The stored checksum in
    // the last two bytes stays as it was.
    bytes[bytes.size() - 4] ^= 0x01; // a data point, just before the checksum
    writeWholeFile(path, bytes);
    ComPtr<ITraceStore> document;
    // S_FALSE still hands over a document; the remark has to be fetched from the thread error
    // before another call can replace it.
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_FALSE);
    const auto description = takeThreadError().description;
    EXPECT_NE(description.find("checksum"), std::string::npos) << description;
    EXPECT_NE(description.find("damaged.sor"), std::string::npos) << description;
    ASSERT_TRUE(document);
    EXPECT_EQ(rawSamplesOf(firstTrace(document.get())).size(), static_cast<size_t>(kSampleCount));

    // The remark stays with the loaded document, so each further save repeats it, also in the
    // format that is not SOR.
    for (const auto& [name, format] : { std::pair { "again.sor", Bellcore }, { "again.trc", TraceStoreFormat } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(scratch(name)), format, TRUE), S_FALSE);
        const auto said = takeThreadError().description;
        EXPECT_NE(said.find("written with a new checksum over data read from a file that did not agree with itself"),
            std::string::npos) << said;
        EXPECT_NE(said.find("damaged.sor: the stored checksum"), std::string::npos) << said;
    }
    // The same converter saves this one with a plain S_OK, which shows that the remark is kept per
    // document and not in the converter.
    EXPECT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(scratch("other.sor")), Bellcore,
                  TRUE), S_OK)
        << "another document owes nothing to the damaged file";
}

// Where a block starts in a SOR 2.00 image, by its Map entry.
std::size_t blockOffset(const std::vector<std::uint8_t>& bytes, const std::string& wanted)
{
    const auto u16 = [&](size_t at) { return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8)); };
    const auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // Begins with the Map's own size, which is the offset of the block after it, and grows by the
    // size of each entry passed over.
    std::size_t offset = u32(6);
    std::size_t at = 12;
    for (unsigned b = 1; b < u16(10); ++b) {
        const std::string name(reinterpret_cast<const char*>(bytes.data() + at));
        at += name.size() + 1 + 2;
        // Tested before the entry's size is added, so the result points at the block's name, not
        // its body; callers add the name's length and one for its zero.
        if (name == wanted)
            return offset;
        offset += u32(at);
        at += 4;
    }
    // Zero can stand for not found because the Map itself occupies the start of the file.
    return 0;
}

// A file with this system's image is read from the image: standard blocks that cannot be
// decoded, or that contradict each other, neither stop its load nor raise a warning.
TEST_F(SorFilesTest, AFileWithItsImageLoadsWhateverItsStandardBlocksSay)
{
    // Each case replaces one byte: at 0 the low byte of the 4-byte number of points, at 4 the low
    // byte of the 2-byte number of scale factors.
    const struct {
        const char* name;
        std::size_t at; // in the DataPts block, after its name
        std::uint8_t value;
    } cases[] = {
        { "more points stated than its scale factors hold", 0, 0xFF },
        { "more scale factors than the block holds", 4, 0xFF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = scratch("imaged.sor");
        ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(path), Bellcore, TRUE), S_OK);
        auto bytes = readWholeFile(path);
        const auto block = blockOffset(bytes, "DataPts");
        // Guards the write below: with an offset of 0 the patch would land in the Map.
        ASSERT_GT(block, 0u);
        bytes[block + std::string("DataPts").size() + 1 + c.at] = c.value;
        // The checksum is renewed so that the load has no mismatch to report; S_OK then speaks for
        // the contradicting block alone.
        const std::uint16_t crc = checksumOf(bytes, bytes.size() - 2);
        bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc);
        bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
        writeWholeFile(path, bytes);
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        ASSERT_TRUE(document);
        // The full sample count shows that the patched DataPts block was not the source of the
        // samples.
        EXPECT_EQ(rawSamplesOf(firstTrace(document.get())).size(), static_cast<size_t>(kSampleCount));
    }
}

TEST_F(SorFilesTest, ContextOnlyFileKeepsWhatSorHolds)
{
    auto document = buildDocument({ { 1550e-9 } });
    const auto path = scratch("context.sor");
    // Makes the load rebuild the trace from the standard blocks, so the comparisons below measure
    // what SOR itself can keep.
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, FALSE), S_OK) << takeThreadError().description;
    auto loaded = load(path);
    ASSERT_TRUE(loaded);
    ESaveFormat format {};
    m_converter->get_Format(&format);
    EXPECT_EQ(format, Bellcore);

    auto original = firstTrace(document.get());
    auto trace = firstTrace(loaded.get());
    // SOR keeps levels in 1/1000 dB from the lowest one up; the document's raw units are 1/1024 dB.
    const auto loadedRaw = *get(require<IRawSamples>(trace).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>();
    const auto originalRaw = *get(require<IRawSamples>(original).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>();
    // Must hold before the loop, which indexes both vectors by the length of the first.
    ASSERT_EQ(loadedRaw.size(), originalRaw.size());
    // Sample 0 serves as the zero of the stored scale, so it must be the lowest one in the built
    // trace. A sample 1024 raw units above it is 1 dB higher and is read back as about 1000.
    for (size_t i = 0; i < loadedRaw.size(); ++i)
        ASSERT_NEAR(loadedRaw[i] / 1000.0, (originalRaw[i] - originalRaw[0]) / 1024.0, 0.002) << i;
    EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod), kSamplingPeriod, 1e-15);
    auto settings = require<IAcquisitionSettings>(trace);
    EXPECT_NEAR(get(settings.get(), &IAcquisitionSettings::get_Wavelength), 1550e-9, 1e-15);
    EXPECT_NEAR(get(settings.get(), &IAcquisitionSettings::get_Pulse), 1e-7, 1e-15);
    EXPECT_EQ(get(trace.get(), &ITrace::get_Comment).utf8(), "north duct");
    EXPECT_DOUBLE_EQ(get(trace.get(), &ITrace::get_Date), get(original.get(), &ITrace::get_Date));

    const auto events = eventsOf(trace.get());
    const auto originals = eventsOf(original.get());
    ASSERT_EQ(events.size(), originals.size());
    // Steps over the fibre sections at the odd places, which are not physical events.
    for (size_t i = 0; i < events.size(); i += 2) {
        auto event = require<IPhysicalEvent>(events[i]);
        auto expected = require<IPhysicalEvent>(originals[i]);
        EXPECT_EQ(get(event.get(), &IPhysicalEvent::get_CursorA), get(expected.get(), &IPhysicalEvent::get_CursorA)) << i;
        EXPECT_EQ(get(event.get(), &IPhysicalEvent::get_CursorB), get(expected.get(), &IPhysicalEvent::get_CursorB)) << i;
        // SOR keeps event times in steps of 100 ps one way, about 0.02 m at a group index near
        // 1.47, so positions cannot come back exactly.
        EXPECT_NEAR(get(event.get(), &IEvent::get_Position), get(expected.get(), &IEvent::get_Position), 0.05) << i;
        // Losses are stored in thousandths of a dB; the tolerance is the half step that rounding
        // can cost.
        EXPECT_NEAR(get(event.get(), &IPhysicalEvent::get_Loss), get(expected.get(), &IPhysicalEvent::get_Loss), 0.0005) << i;
    }
}

// Seconds since 1970 in UTC both ways, whatever zone the machine is in.
TEST_F(SorFilesTest, DateStampIsUtcWhateverTheTimeZone)
{
    const char* previous = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the text that getenv pointed to.
    const std::string saved = previous ? previous : "";
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    auto document = buildDocument({ { 1310e-9 } });
    // The zone set above is 5 hours 30 minutes east of UTC, so local time taken for UTC on either
    // path would show as a difference of 19800 seconds.
    put(firstTrace(document.get()).get(), &ITrace::put_Date, dateFromUnixTime(1300000000.0));
    const auto path = scratch("date.sor");
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, FALSE), S_OK);
    // The codec shows the raw seconds in the file, which checks the save by itself; a round trip
    // alone would pass if save and load were wrong by the same amount.
    auto sor = readWithCodec(path);
    auto fixed = get(sor.get(), &ISorCodecData::get_FixedParameters);
    EXPECT_EQ(get(fixed.get(), &IFixedParameters::get_DateTime), 1300000000u);
    // The second save leaves out the image, so the date loaded next has to come from the standard
    // block.
    m_converter->put_BellcoreContextSaveOnly(1);
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_OK);
    EXPECT_DOUBLE_EQ(get(firstTrace(load(path).get()).get(), &ITrace::get_Date), dateFromUnixTime(1300000000.0));
    // The pointer, not the copy, tells whether TZ was set at all; later tests in this process
    // depend on the zone being put back.
    if (previous)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(SorFilesTest, SeveralTracesAreWrittenOneFilePerWavelength)
{
    // A folder with a point in its name: the wavelength must go before the file's extension, and
    // that point must not be taken for the start of one.
    std::filesystem::create_directory(scratch("v1.2"));
    struct Case {
        const char* what;
        std::vector<double> wavelengths;
        const char* name;
        std::vector<const char*> written;
    };
    // The third case has no extension, so the wavelength goes at the end of the name. Its
    // 1309.9999 nm must be rounded to 1310, as truncation would give 1309.
    const Case cases[] = {
        { "two traces", { 1310e-9, 1550e-9 }, "v1.2/b.sor", { "v1.2/b_1310.sor", "v1.2/b_1550.sor" } },
        { "one trace", { 1310e-9 }, "v1.2/one.sor", { "v1.2/one.sor" } },
        { "point only in the folder name", { 1.3099999e-6, 1625e-9 }, "v1.2/trace", { "v1.2/trace_1310", "v1.2/trace_1625" } },
    };
    for (const auto& c : cases) {
        auto document = buildDocument({ c.wavelengths });
        ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(scratch(c.name)), Bellcore, FALSE), S_OK) << c.what;
        for (const char* written : c.written)
            EXPECT_TRUE(std::filesystem::exists(scratch(written))) << c.what << ": " << written;
        // With several traces the name asked for serves only as a pattern and must not appear as a
        // file itself; a single trace is written under it unchanged.
        if (c.written.size() > 1) {
            EXPECT_FALSE(std::filesystem::exists(scratch(c.name))) << c.what;
        }
        // S_FALSE means unmodified: a save spread over several files counts as a save of the whole
        // document.
        EXPECT_EQ(isDirty(document.get()), S_FALSE) << c.what;
    }
}

TEST_F(SorFilesTest, SaveHonoursOverwrite)
{
    const auto path = scratch("kept.sor");
    // Two bytes that are no SOR file, so any write to it shows in the comparison below.
    writeWholeFile(path, { 9, 9 });
    auto document = buildDocument({ { 1310e-9 } });
    // The refused save comes first, while the old content is still there to be checked.
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore100, FALSE), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(readWholeFile(path), (std::vector<std::uint8_t> { 9, 9 }));
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore100, TRUE), S_OK);
    EXPECT_GT(readWholeFile(path).size(), 2u);
}

TEST_F(SorFilesTest, FailedSaveReturnsItsErrorAndLeavesTheDocumentModified)
{
    auto document = buildDocument({ { 1310e-9 } });
    // An edit makes the document modified first; otherwise the later checks could not tell a kept
    // mark from one that was never set.
    put(firstTrace(document.get()).get(), &ITrace::put_Comment, Bstr(u"changed"));
    ASSERT_EQ(isDirty(document.get()), S_OK);
    EXPECT_TRUE(FAILED(m_converter->SaveToFile(document.get(), nameOf(scratch("no/such/folder/a.sor")), Bellcore, TRUE)));
    EXPECT_EQ(isDirty(document.get()), S_OK);

    // Without acquisition records the trace cannot be written as SOR. This save must fail before a
    // file appears, unlike the one above, which fails on the missing folder.
    put(firstTrace(document.get()).get(), &ISinglePulseTrace::put_AcquisitionDatas, nullptr);
    EXPECT_TRUE(FAILED(m_converter->SaveToFile(document.get(), nameOf(scratch("records.sor")), Bellcore, TRUE)));
    EXPECT_FALSE(std::filesystem::exists(scratch("records.sor")));
    EXPECT_EQ(isDirty(document.get()), S_OK);
}

// A file built byte by byte from SR-4731, sharing nothing with the converter or the codec.
TEST_F(SorFilesTest, IndependentFileLoadsItsTraceSamplesAndKeyEvents)
{
    const auto path = scratch("independent.sor");
    writeWholeFile(path, independentSorFile());

    auto document = load(path);
    ASSERT_TRUE(document);
    auto trace = firstTrace(document.get());
    // Levels come back as stored, as 16-bit values with one entry for each of the file's four
    // points.
    EXPECT_EQ(get(require<IRawSamples>(trace).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>(),
        (std::vector<std::uint16_t> { 0, 1000, 2000, 2500 }));
    EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod), 5e-9, 1e-15);
    const auto events = eventsOf(trace.get());
    // Two key events with the fibre section between them, which is why the last event is at index
    // 2.
    ASSERT_EQ(events.size(), 3u);
    auto first = require<IPhysicalEvent>(events[0]);
    auto last = require<IPhysicalEvent>(events[2]);
    EXPECT_EQ(get(first.get(), &IPhysicalEvent::get_Status), 72);
    EXPECT_EQ(get(last.get(), &IPhysicalEvent::get_Status), 132);
    EXPECT_EQ(get(last.get(), &IPhysicalEvent::get_CursorA), 3);
    EXPECT_EQ(get(last.get(), &IPhysicalEvent::get_SubCursorB), 4);
    EXPECT_DOUBLE_EQ(get(last.get(), &IPhysicalEvent::get_Loss), 0.5);
    EXPECT_DOUBLE_EQ(get(last.get(), &IPhysicalEvent::get_Reflectance), -40.0);
    // The factor 100 / 200 is the half for the round trip: 3 samples of 5 ns are 15 ns there and
    // back, which at 1.4677 makes about 1.532 m.
    EXPECT_NEAR(get(last.get(), &IEvent::get_Position), 3 * 100 * 5e-9 * physics::kSpeedOfLight / (200 * 1.4677), 1e-6);
    EXPECT_EQ(get(last.get(), &IEvent::get_Comment).utf8(), "end");
    EXPECT_TRUE(require<IFiberSection>(events[1]));
}

TEST_F(SorFilesTest, MakersKeyEventBlocksOfBothWritersLoad)
{
    struct Case {
        const char* what;
        int revision;
        const char* blockName;
        bool instrument;
        std::vector<MakerEventSpec> events;
        double spliceLoss;
    };
    // The two cases differ in revision, block name and event codes, yet must load into the same
    // kind of event table.
    const Case cases[] = {
        { "instrument block, revision 1.00", 100, "Rera Key Events", true,
            { { 11, 0, 10, 12, 20 }, { 12, 0, 12, 0, 300 }, { 2, 0, 300, 0, 301 } }, 0.05 },
        { "file-access block, revision 2.00", 200, "ReraKeyEvents From65", false,
            { { 4, 0x800, 12, 0, 20 }, { 3, 0, 12, 0, 300 }, { 6, 0x1000, 300, 0, 301 } }, 0.07 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto writer = IndependentSorWriter::withRequiredBlocks(static_cast<std::uint16_t>(c.revision));
        LittleEndianBytes points;
        // The second argument of put is the field's size in bytes: number of points, number of
        // scale factors, points under that factor, the factor 1000, then four 2-byte points.
        points.put(4, 4).put(1, 2).put(4, 4).put(1000, 2).put(60000, 2).put(59000, 2).put(58000, 2).put(57500, 2);
        writer.add("DataPts", points);
        // Added under the name that goes with its layout; the events checked below come from this
        // block.
        writer.add(c.blockName, makerBlockBody(c.events, {}, c.instrument, c.revision));
        const auto path = scratch(std::string("maker") + std::to_string(c.revision) + ".sor");
        writeWholeFile(path, writer.bytes());

        auto document = load(path);
        ASSERT_TRUE(document);
        auto trace = firstTrace(document.get());
        auto module = get(trace.get(), &ITrace::get_ModuleInformation);
        EXPECT_EQ(get(module.get(), &IModuleInformation::get_ModelName).utf8(), "ORCA-8000");
        auto context = get(trace.get(), &ITrace::get_SoftwareContext);
        EXPECT_EQ(get(context.get(), &ISoftwareContext::get_InstrumentVersion).utf8(), "3.20 B");
        auto thresholds = require<IEventDetectionThresholds>(trace);
        EXPECT_NEAR(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss), c.spliceLoss, 1e-12);
        const auto events = eventsOf(trace.get());
        ASSERT_EQ(events.size(), 3u);
        auto end = require<IPhysicalEvent>(events[2]);
        // The last event is given as 2 in one block and as 6 with 0x1000 in the other, and both
        // must load as EndOfAnalysis.
        EXPECT_EQ(get(end.get(), &IPhysicalEvent::get_Type), EndOfAnalysis);
        // Cursor 300 lies far past the four samples and is still returned as the block states it.
        EXPECT_EQ(get(end.get(), &IPhysicalEvent::get_CursorA), 300);
        auto section = require<IFiberSection>(events[1]);
        EXPECT_EQ(get(section.get(), &IFiberSection::get_CursorB), 300);
    }
}

TEST_F(SorFilesTest, ReferenceFilesLoadWithTheirTraceAndKeyEvents)
{
    // The independent reader's distances count from the file's user offset (its "user offset",
    // one-way 100 ps, at its "index"); the document's from the front panel.
    struct Case {
        const char* file;
        LONG samples;
        double wavelength;
        std::vector<double> kilometres;
        double tolerance;
        double userOffset;
        double groupIndex;
    };
    const Case cases[] = {
        {"sor/sample1310_lowDR.sor", 15736, 1310e-9, {0.0, 2.020, 17.065}, 30.0, 0.0, 1.475},
        {"sor/M200_Sample_005_S13.sor", 16000, 1310e-9, {0.0, 0.091, 0.395, 0.796, 3.787}, 3.0, 7475.0, 1.4677},
    };
    for (const auto& c : cases) {
        const auto path = samplesDir() / c.file;
        // Ends the whole test, including the files after this one in the list.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the reference samples are not here: " << path;
        SCOPED_TRACE(c.file);
        auto document = load(path);
        ASSERT_TRUE(document);
        auto trace = firstTrace(document.get());
        EXPECT_EQ(get(trace.get(), &ISinglePulseTrace::get_NumberOfSamples), c.samples);
        EXPECT_NEAR(get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Wavelength), c.wavelength, 1e-12);
        const auto events = eventsOf(trace.get());
        std::vector<double> positions;
        for (const auto& event : events) {
            // Fibre sections do not have this interface and are left out, so the positions line up
            // with the reader's list of events.
            if (event.as<IPhysicalEvent>())
                positions.push_back(get(event.get(), &IEvent::get_Position));
        }
        // Checked as fatal because the loop below indexes kilometres by the number of positions.
        ASSERT_EQ(positions.size(), c.kilometres.size());
        // The time is one-way already, so it is not halved: 7475 units are 747.5 ns, about 152.7 m
        // at 1.4677, and the event at 0.091 km is expected near 243.7 m from the front panel.
        const double origin = c.userOffset * 1e-10 * 299792458.0 / c.groupIndex;
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], origin + c.kilometres[i] * 1000.0, c.tolerance) << i;
    }
}

} // namespace
