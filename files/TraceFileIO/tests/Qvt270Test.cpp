/*
 * Exercises the native binary format from both sides: traces built through the exports are saved
 * and loaded again, and files assembled byte by byte stand in for what older writers produced.
 * NativeFileBuilder lays down the text header and a fixed header record, then appends packed
 * sections in the order the test calls for them. Qvt270Test::load writes such bytes to the case's
 * folder and loads them into the current slot, where the data_ getters read the result. The
 * selected slot and the selected acquisition, event and sub-event are shared state, so a test
 * selects a place before it reads it. Refusal tests also check that the slot holds no trace
 * afterwards.
 */
#include "TraceTestSupport.h"

#include "files/TraceFileIO/ImplodeCodec.h"
#include "files/TraceFileIO/OlderTrace.h"
#include "files/TraceFileIO/Qvt270File.h"

#include <cstring>

using tfio_test::TraceFileTest;

namespace {

// Builds a native binary file section by section, as older writers laid it out.
class NativeFileBuilder {
public:
    // Only the five fields set below differ from zero in the header record, and it is stored
    // unpacked right after the text header. The version given here has to match the sections the
    // test appends, because the layout differs by version. eventCount matters to the version 9
    // test, whose events are counted here and not in a section of their own.
    NativeFileBuilder(std::uint16_t version, std::uint16_t fileType, std::uint16_t eventCount = 0,
        std::uint16_t savedVersion = 2100)
    {
        const auto text = Qvt270TextHeader();
        m_bytes.assign(text.begin(), text.end());
        std::uint8_t record[kQvt270HeaderSize] = {};
        // Fields are copied by byte offset in the machine's own byte order, two bytes each, so no
        // struct layout or padding is involved.
        const auto put = [&](std::size_t offset, std::uint16_t value) { std::memcpy(record + offset, &value, 2); };
        put(0, version);
        put(2, 1);
        put(4, eventCount);
        put(10, savedVersion);
        put(12, fileType);
        m_bytes.insert(m_bytes.end(), record, record + sizeof record);
    }

    // Takes the object's raw bytes, so it suits plain records and fixed arrays: a std::uint16_t[3]
    // arrives as an array reference and gives 6 bytes. A vector must go through bytes() instead,
    // as sizeof would cover the vector object and not its elements.
    template <class Record>
    NativeFileBuilder& section(const Record& record)
    {
        return bytes({ reinterpret_cast<const std::uint8_t*>(&record), sizeof record });
    }

    // Each call packs its content on its own and closes it with the section marker, so one call
    // makes exactly one section. Returning the builder lets a test chain the sections in file
    // order.
    NativeFileBuilder& bytes(std::span<const std::uint8_t> content)
    {
        std::vector<std::uint8_t> packed;
        EXPECT_TRUE(ImplodeBytes(content, packed));
        m_bytes.insert(m_bytes.end(), packed.begin(), packed.end());
        const auto marker = Qvt270SectionMarker();
        m_bytes.insert(m_bytes.end(), marker.begin(), marker.end());
        return *this;
    }

    const std::vector<std::uint8_t>& file() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

class Qvt270Test : public TraceFileTest {
protected:
    // Reuses one file name, so a later load in the same test replaces the earlier file. The result
    // code is handed back unchecked because many callers expect a refusal.
    std::uint32_t load(const std::vector<std::uint8_t>& bytes, std::uint32_t* group = nullptr)
    {
        tfio_test::writeWholeFile(path("in.qvt270"), bytes);
        return file_Load(path("in.qvt270").c_str(), group);
    }
};

TEST_F(Qvt270Test, SavedTraceLoadsBackRecordForRecord)
{
    tfio_test::buildTrace({ 1310, 1550 });
    // The bidirectional pair is added on top of the built trace so that its table, event and
    // sub-event also pass through the file.
    data_AddBidirectional();
    data_SetAlignBidirNbOfFault(1);
    data_SetAlignBidirEventTolerance(25);
    data_SetEventBidirIndex(0);
    data_CreateNewEventBidir();
    data_SetEventBidirAvgLoss(0.25f);
    data_SetNbOfSubEventBidir(1);
    data_SetSubEventBidirIndex(0);
    data_CreateNewSubEventBidir();
    data_SetSubEventBidirNotes("peak");
    // The copy is taken before saving, so a change that saving made to the held trace would show
    // up in the comparison too.
    const auto original = tfio_test::copyOfHeldTrace();
    ASSERT_EQ(file_Save(path("a.qvt270").c_str(), 0, 0), 0u);
    EXPECT_EQ(file_IsModify(), 0);
    // Loading into another slot means the values read below can't be left over from the trace in
    // slot 0.
    file_SetCurrentIndex(3);
    std::uint32_t group = 0;
    ASSERT_EQ(file_Load(path("a.qvt270").c_str(), &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_QVT270);
    EXPECT_EQ(file_IsOldFileVersion(), 0);
    tfio_test::expectSameTrace(*original, *tfio_test::heldTrace());
    // expectSameTrace doesn't look at bidirectional pairs, so they are checked one by one through
    // the getters.
    data_SetBidirIndex(0);
    EXPECT_EQ(data_GetAlignBidirEventTolerance(), 25);
    data_SetEventBidirIndex(0);
    EXPECT_EQ(data_GetEventBidirAvgLoss(), 0.25f);
    data_SetSubEventBidirIndex(0);
    EXPECT_STREQ(data_GetSubEventBidirNotes(), "peak");
}

// The last argument of file_Save decides about an existing file: with 0 the three bytes stay
// untouched, with 1 they are replaced.
TEST_F(Qvt270Test, SaveWithoutOverwriteRefusesAnExistingFile)
{
    tfio_test::buildTrace({ 1310 });
    tfio_test::writeWholeFile(path("a.qvt270"), { 1, 2, 3 });
    EXPECT_EQ(file_Save(path("a.qvt270").c_str(), 0, 0), TFIO_ERROR_FILE_EXISTS);
    EXPECT_EQ(tfio_test::readWholeFile(path("a.qvt270")).size(), 3u);
    EXPECT_EQ(file_Save(path("a.qvt270").c_str(), 0, 1), 0u);
    EXPECT_GT(tfio_test::readWholeFile(path("a.qvt270")).size(), 3u);
}

// The trace has one acquisition with one pulse segment, so writing the pulse record a second time
// adds exactly one section. The packed bytes are not unpacked here; sections are counted by their
// markers.
TEST_F(Qvt270Test, SaveFormatFourWritesThePulseRecordOnce)
{
    tfio_test::buildTrace({ 1310 });
    std::vector<std::uint8_t> twice, once;
    ASSERT_EQ(WriteQvt270(*tfio_test::heldTrace(), true, twice), 0u);
    ASSERT_EQ(WriteQvt270(*tfio_test::heldTrace(), false, once), 0u);
    const auto marker = Qvt270SectionMarker();
    const auto sections = [&](const std::vector<std::uint8_t>& file) {
        std::size_t count = 0;
        // The search resumes one byte after each hit, so that the same marker is not found again
        // and the loop ends.
        for (auto it = file.begin(); (it = std::search(it, file.end(), marker.begin(), marker.end())) != file.end(); ++it)
            ++count;
        return count;
    };
    EXPECT_EQ(sections(twice), sections(once) + 1);
}

// Loading makes a single pass over neighbours and swaps those out of order, which is not a full
// sort. From 1550, 1625, 1310 the first pair stays and the second is swapped, giving 1550, 1310,
// 1625. A complete sort would put 1310 first and fail this test.
TEST_F(Qvt270Test, AcquisitionsLoadInRisingWavelengthAfterOnePass)
{
    tfio_test::buildTrace({ 1550, 1625, 1310 });
    ASSERT_EQ(file_Save(path("a.qvt270").c_str(), 0, 0), 0u);
    ASSERT_EQ(file_Load(path("a.qvt270").c_str(), nullptr), 0u);
    const float expected[] = { 1550, 1310, 1625 };
    for (int a = 0; a < 3; ++a) {
        data_SetAcqIndex(a);
        EXPECT_EQ(data_GetWavelength(), expected[a]);
        EXPECT_EQ(data_GetNumberOfSamples(), 1200);
    }
}

// The pair writer thins the samples it writes; the trace held in the slot keeps all of them.
TEST_F(Qvt270Test, PairFormatThinsTheFileButNotTheSlot)
{
    tfio_test::buildTrace({ 1310, 1550 }, 40000);
    ASSERT_EQ(file_Save(path("p.qvt270").c_str(), 6, 0), 0u);
    EXPECT_EQ(data_GetNumberOfSamples(), 40000);
    // Unlike a save in format 0, this one leaves the modified flag raised, since the file holds
    // less than the slot.
    EXPECT_EQ(file_IsModify(), 1);
    file_SetCurrentIndex(1);
    ASSERT_EQ(file_Load(path("p.qvt270").c_str(), nullptr), 0u);
    EXPECT_EQ(data_GetNbOfAcquisition(), 2);
    // Half the samples at twice the spacing cover the same time: 40000 at 5e-8 and 20000 at 1e-7
    // both span 2 ms. The seven events per acquisition are not in the file.
    EXPECT_EQ(data_GetNumberOfSamples(), 20000);
    EXPECT_FLOAT_EQ(data_GetDeltaT(), 1e-7f);
    EXPECT_EQ(data_GetNbOfEvent(), 0);
}

// Version 11 has no file header section: the file type, acquisition count and saving version come
// from the Legacy fields of the single info record. Each acquisition then brings its header, pulse
// record and samples, with no second pulse record after them. The loader gives both acquisitions
// the shared info, so the model name is read from acquisition 1, and file type 2 becomes 6.
TEST_F(Qvt270Test, VersionElevenAcquisitionsShareTheFirstRecord)
{
    AcquisitionInfoRecord info {};
    info.LegacyFileType = 2;
    info.LegacyAcquisitionCount = 2;
    info.LegacySoftwareVersionSave = 2.5f;
    info.ModelNumber = 90;
    std::strcpy(info.ModelName, "OLD-11");
    NativeFileBuilder file(11, 2);
    file.section(info);
    for (float wavelength : { 1310.0f, 1550.0f }) {
        AcquisitionHeaderRecord header {};
        header.Wavelength = wavelength;
        header.PulseSegmentCount = 1;
        PulseInfoRecord pulse {};
        pulse.SampleCount = 3;
        const std::uint16_t samples[] = { 10, 20, 30 };
        file.section(header).section(pulse).section(samples);
    }
    ASSERT_EQ(load(file.file()), 0u);
    EXPECT_EQ(data_GetFileType(), 6u);
    EXPECT_EQ(data_GetNbOfAcquisition(), 2);
    EXPECT_FLOAT_EQ(data_GetSoftwareVersionSave(), 2.5f);
    EXPECT_EQ(file_IsOldFileVersion(), 1);
    data_SetAcqIndex(1);
    EXPECT_STREQ(data_GetModelNameA(), "OLD-11");
    EXPECT_EQ(data_GetSamplesPTR()[2], 30);
}

// Four old event records turn into two events. The two records of type 4, at 101 and 102, become
// sub-events of type 2 inside one event of type 5, which takes position 101 from the first of
// them. The record at 103 leaves no event of its own.
TEST_F(Qvt270Test, OlderEventTableBecomesAGroupWithSubEvents)
{
    FileHeaderRecord fileHeader {};
    fileHeader.FileType = 1;
    fileHeader.AcquisitionCount = 1;
    AcquisitionInfoRecord info {};
    info.ModelNumber = 90;
    AcquisitionHeaderRecord header {};
    header.PulseSegmentCount = 1;
    header.EventCount = 4;
    header.Wavelength = 1310;
    PulseInfoRecord pulse {};
    pulse.SampleCount = 2;
    pulse.DeltaT = 1e-8f;
    const std::uint16_t samples[] = { 1, 2 };
    NativeFileBuilder file(31, 1);
    // In this version the pulse record is written again after the samples, and the reader needs
    // that section in place before the events.
    file.section(fileHeader).section(info).section(header).section(pulse).section(samples).section(pulse);
    const std::uint16_t types[] = { 12, 4, 4, 13 };
    // Each event is a section of its own, and there must be as many as header.EventCount
    // announces.
    for (int e = 0; e < 4; ++e) {
        EventRecord event {};
        event.Type = types[e];
        event.CursorA = static_cast<std::uint16_t>(100 + e);
        event.Position = static_cast<std::uint16_t>(100 + e);
        file.section(event);
    }
    ASSERT_EQ(load(file.file()), 0u);
    ASSERT_EQ(data_GetNbOfEvent(), 2);
    data_SetEventIndex(0);
    EXPECT_EQ(data_GetEventType(), 3);
    data_SetEventIndex(1);
    EXPECT_EQ(data_GetEventType(), 5);
    EXPECT_EQ(data_GetNbOfSubEvent(), 2);
    EXPECT_EQ(data_GetEventPosition(), 101);
    for (int s = 0; s < 2; ++s) {
        data_SetSubEventIndex(s);
        EXPECT_EQ(data_GetSubEventType(), 2);
        EXPECT_EQ(data_GetSubEventCursorInit(), 101 + s);
    }
}

// Everything except the type stays zero.
OlderEventRecord olderEvent(std::uint16_t type)
{
    OlderEventRecord event {};
    event.Type = type;
    return event;
}

// A zeroed byte image of the main record, filled by offset because several fields lie at odd
// addresses. The template argument of put fixes both the stored type and the width:
// put<float>(32002, 1000) writes four bytes of float, where a deduced int would write a different
// bit pattern. Offset plus width must stay inside the record.
struct OlderMainRecord {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kOlderMainRecordSize, 0);

    template <class Value>
    void put(std::size_t offset, Value value) { std::memcpy(bytes.data() + offset, &value, sizeof value); }
};

// The samples start at offset 0, so the value 500 at offset 2 comes back as sample 1. The header
// announces two events, but the second record is all zeros and only one event is loaded.
TEST_F(Qvt270Test, VersionNineRecordsLoadThroughTheOlderModel)
{
    OlderMainRecord main;
    main.put<std::uint16_t>(32000, 3);
    main.put<std::uint16_t>(2, 500);
    main.put<float>(32002, 1000);
    main.put<float>(32006, 20000);
    main.put<float>(32010, 1310);
    main.put<std::uint8_t>(32218, 12);
    main.put<float>(32020, 0); // no display range: the model decides
    // Stores 900, 700, 500 and 200 in falling order. After loading, marker A is 200 and marker D
    // is 900, so the loader hands them out rising.
    for (int m = 0; m < 4; ++m)
        main.put<std::int32_t>(32775 + 4 * m, std::int32_t { 900 - 200 * m - (m == 3 ? 100 : 0) });
    // The text is placed 81 bytes into the comments and must keep that distance. The bytes before
    // it are zero, so reading the comments from their start would give an empty string.
    std::memcpy(main.bytes.data() + 32426 + 81, "B", 1);
    std::vector<std::uint8_t> events(2 * kOlderEventRecordSize, 0);
    const auto first = olderEvent(7);
    std::memcpy(events.data(), &first, sizeof first);
    NativeFileBuilder file(9, 0, 2, 2100);
    // Here both events share one section, unlike version 31 with a section for each.
    file.bytes(main.bytes).bytes(events);
    ASSERT_EQ(load(file.file()), 0u);
    EXPECT_EQ(data_GetFileType(), 6u);
    EXPECT_EQ(data_GetDisplayRange(), 28.0f);
    EXPECT_EQ(data_GetSaturationLevel(), 26.0f);
    EXPECT_EQ(data_GetMarkerA(), 200);
    EXPECT_EQ(data_GetMarkerD(), 900);
    EXPECT_EQ(data_GetSamplesPTR()[1], 500);
    EXPECT_EQ(data_GetNbOfEvent(), 1);
    EXPECT_EQ(std::string(data_GetComments() + 81), "B");
}

// Only the pulse width, wavelength and card number are set, so the model name and type checked
// below are supplied by the loader from card number 2. No event section follows because the
// header's event count is 0.
TEST_F(Qvt270Test, VersionFiveRecordsNameTheirCard)
{
    std::vector<std::uint8_t> main(kOldestMainRecordSize, 0);
    const float pulse = 1000, wavelength = 1310;
    std::memcpy(main.data() + 32002, &pulse, 4);
    std::memcpy(main.data() + 32010, &wavelength, 4);
    const std::int16_t card = 2;
    std::memcpy(main.data() + 32029, &card, 2);
    NativeFileBuilder file(5, 0);
    file.bytes(main);
    ASSERT_EQ(load(file.file()), 0u);
    EXPECT_STREQ(data_GetModelNameA(), "JDX-684B");
    EXPECT_STREQ(data_GetModelType(), "1310/1550 nm Singlemode Card");
    EXPECT_EQ(data_GetReleaseStatus(), 2);
    EXPECT_EQ(data_GetMarkerA(), -1);
}

// Neither file has any section, yet the answer is the version error and not a read fault: the
// version is judged before sections are read.
TEST_F(Qvt270Test, VersionsOutsideTheAcceptedRangeAreRefused)
{
    NativeFileBuilder eight(8, 1);
    EXPECT_EQ(load(eight.file()), TFIO_ERROR_VERSION_NOT_SUPPORTED);
    EXPECT_EQ(data_CheckFilePresence(), 0);
    NativeFileBuilder future(33, 1);
    EXPECT_EQ(load(future.file()), TFIO_ERROR_VERSION_NOT_SUPPORTED);
}

// The file is written in the current layout, so it is the model number 40 that makes it old. The
// same file loads once the option is on again.
TEST_F(Qvt270Test, OldModelsAreRefusedWhenOnlyCurrentFilesAreAllowed)
{
    tfio_test::buildTrace({ 1310 });
    data_SetModelNumber(40);
    ASSERT_EQ(file_Save(path("old.qvt270").c_str(), 0, 0), 0u);
    file_SetIsAllowToLoadOldAndCompetitorFile(0);
    EXPECT_EQ(file_Load(path("old.qvt270").c_str(), nullptr), TFIO_ERROR_VERSION_NOT_SUPPORTED);
    file_SetIsAllowToLoadOldAndCompetitorFile(1);
    EXPECT_EQ(file_Load(path("old.qvt270").c_str(), nullptr), 0u);
}

// The count is a 16-bit field and can claim far more events than an acquisition has places, so it
// must be checked before it is used as an index.
TEST_F(Qvt270Test, EventCountsBeyondTheEventPlacesAreRefused)
{
    FileHeaderRecord fileHeader {};
    fileHeader.FileType = 6;
    fileHeader.AcquisitionCount = 1;
    AcquisitionInfoRecord info {};
    AcquisitionHeaderRecord header {};
    header.EventCount = 60000;
    NativeFileBuilder file(32, 6);
    file.section(fileHeader).section(info).section(header);
    EXPECT_EQ(load(file.file()), TFIO_ERROR_READ_FAULT);
    EXPECT_EQ(data_CheckFilePresence(), 0);
}

// Every file cut short is refused: no section is taken with zeros standing for its lost end.
TEST_F(Qvt270Test, AFileCutAtAnyByteIsRefused)
{
    // Few samples and a single event keep the file short, as the loop below loads it once for each
    // byte of its length.
    tfio_test::buildTrace({ 1310 }, 300);
    tfio_test::keepOneEvent();
    std::vector<std::uint8_t> whole;
    ASSERT_EQ(WriteQvt270(*tfio_test::heldTrace(), true, whole), 0u);
    // Runs from an empty file up to one that lacks just its last byte. The slot still holds the
    // built trace at the first pass, so this also shows that a failed load empties an occupied
    // slot.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const auto result = load(cut);
        EXPECT_NE(result, 0u) << "cut at " << length;
        EXPECT_EQ(data_CheckFilePresence(), 0);
    }
    // The whole file loads, which proves that the refusals above came from the cuts.
    EXPECT_EQ(load(whole), 0u);
}

TEST_F(Qvt270Test, ATextHeaderWithoutItsRecordIsNoFileOfAnyKind)
{
    const auto text = Qvt270TextHeader();
    std::vector<std::uint8_t> file(text.begin(), text.end());
    file.resize(file.size() + 39, 0);
    tfio_test::writeWholeFile(path("short.qvt270"), file);
    // The outputs start at 7 so that the zeros below must have been written by the call. An
    // unrecognised file is an answer here and not an error: the call itself returns 0.
    std::int32_t known = 7;
    std::uint32_t type = 7, group = 7;
    EXPECT_EQ(file_GetGroupTypeOrigin(path("short.qvt270").c_str(), &known, &type, &group), 0u);
    EXPECT_EQ(known, 0);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(group, 0u);
}

} // namespace
