/*
 * Drives the codec through its COM interfaces and compares the outcome with the plain CSorFile
 * records, which ReadSorFile, WriteSorFile, ParseSorFile and SerialiseSorFile handle without COM.
 * Data flows two ways: a known file is written to the scratch folder, loaded and looked at through
 * getters, or objects are created by ProgID, put into a codec, saved and parsed back. Failing
 * calls are judged by the HRESULT, by the thread's error object, and by what is left in the codec
 * or on disk. The error object belongs to the thread, so a test takes it right after the call that
 * failed. One test lowers a process-wide file-size limit and has to restore it before it goes on.
 */
#include "files/SorCodec/SorCodecData.h"
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/SorComTestSupport.h"
#include "files/SorCodec/tests/SorTestSupport.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace {

using namespace sor_test;

class SorCodecDataTest : public SorComTest {
protected:
    ComPtr<ISorCodecData> newCodec() { return create<ISorCodecData>(u"RERA.SorCodec.SorCodecData.1"); }

    // A codec loaded from a file of the given blocks, every standard block read.
    ComPtr<ISorCodecData> loaded(const CSorFile& file, std::uint16_t revision)
    {
        // The name is the same on each call, so a second call within one test overwrites the first
        // file.
        const auto path = scratch("in.sor");
        WriteSorFile(path, file, revision);
        auto codec = newCodec();
        // TRUE is needed because richSorFile holds a native block, and with FALSE the standard
        // blocks would keep their defaults. EXPECT is used since ASSERT returns without a value,
        // which a function returning a pointer cannot do.
        EXPECT_EQ(codec->Load(pathName(path), TRUE), S_OK);
        return codec;
    }

    // The three blocks every SOR file must have, so that the file written can be read back.
    void holdRequiredBlocks(ISorCodecData* codec)
    {
        // The pointers made here are temporaries that release their object at the end of the
        // statement, so the codec's own reference is what keeps it alive until the save.
        codec->put_GeneralParameters(create<IGeneralParameters>(u"RERA.SorCodec.GeneralParameters.1"));
        codec->put_SuppliersParameters(create<ISuppliersParameters>(u"RERA.SorCodec.SuppliersParameters.1"));
        codec->put_FixedParameters(create<IFixedParameters>(u"RERA.SorCodec.FixedParameters.1"));
    }
};

// What a save of the objects loaded from `file` holds: the same samples, the landmarks gone (a
// load does not read them), the proprietary block the maker's native one.
CSorFile expectedAfterObjectRoundTrip(CSorFile file, std::uint16_t revision)
{
    // The file must hold link parameters and at least one proprietary block, as neither is checked
    // before use. Both edits touch the by-value copy, so the caller's record stays as it was.
    file.LinkParameters->LandmarkCollection.clear();
    // This changes the type of the first block alone; further proprietary blocks would keep
    // theirs.
    file.proprietaryBlocks.front().ProprietaryBlockType = ReraNewProprietaryBlock01;
    // Through the writer and reader, so that fields the revision lacks take their defaults.
    return ParseSorFile(SerialiseSorFile(file, revision));
}

// The names a revision-200 Map lists, read from the public layout: "Map", revision, size,
// count, then per block its name, revision and size. Such a file is too small to load.
std::vector<std::string> mapListing(const std::vector<std::uint8_t>& bytes)
{
    // The map counts itself, so its name goes in up front and the loop starts at 1. A file with
    // FxdParams and Cksum states a count of 3 and the loop runs twice.
    std::vector<std::string> names { "Map" };
    // "Map" with its zero takes 4 bytes, the revision 2 and the size 4, which puts the count at
    // bytes 10 and 11, low byte first. at() throws on a file that is too short instead of reading
    // past its end.
    const auto count = static_cast<std::size_t>(bytes.at(10) | bytes.at(11) << 8);
    std::size_t at = 12;
    for (std::size_t i = 1; i < count; ++i) {
        std::string name;
        // Names have no stored length; they end at a zero byte.
        while (bytes.at(at) != 0)
            name.push_back(static_cast<char>(bytes.at(at++)));
        names.push_back(name);
        // Steps over the zero, the 2-byte revision and the 4-byte size. FxdParams starts at 12 and
        // its zero is at 21, so the next name starts at 28.
        at += 1 + 2 + 4;
    }
    return names;
}

// The map, the checksum and the unknown blocks are left out, so two files that differ in those
// alone still count as the same.
void expectSameBlocks(const CSorFile& actual, const CSorFile& expected)
{
    EXPECT_EQ(actual.revision, expected.revision);
    EXPECT_EQ(actual.GeneralParameters, expected.GeneralParameters);
    EXPECT_EQ(actual.SuppliersParameters, expected.SuppliersParameters);
    EXPECT_EQ(actual.FixedParameters, expected.FixedParameters);
    EXPECT_EQ(actual.KeyEvents, expected.KeyEvents);
    EXPECT_EQ(actual.LinkParameters, expected.LinkParameters);
    EXPECT_EQ(actual.DataPoints, expected.DataPoints);
    EXPECT_EQ(actual.proprietaryBlocks, expected.proprietaryBlocks);
}

// The revision is a SHORT because that is what Save takes; the file functions want it unsigned,
// hence the cast in the test.
struct RevisionCase {
    SHORT revision;
    std::vector<std::uint8_t> leadingBytes;
};

// Below 200 the file opens with the revision itself, low byte first: 100 is 0x64 and 150 is 0x96.
// At 200 the name "Map" comes first.
const RevisionCase kRevisions[] = {
    { 100, { 0x64, 0x00 } },
    { 200, { 'M', 'a', 'p', 0 } },
    { 150, { 0x96, 0x00 } }, // below 200: the revision-100 layout, carrying 150
};

TEST_F(SorCodecDataTest, AFileRoundTripsThroughTheObjectsInBothRevisions)
{
    for (const auto& c : kRevisions) {
        SCOPED_TRACE(c.revision);
        const auto revision = static_cast<std::uint16_t>(c.revision);
        auto codec = loaded(richSorFile(), revision);
        LONG version = 0;
        // The result code is not looked at, but version starts at 0, so a getter that sets nothing
        // fails the comparison below.
        codec->get_Version(&version);
        EXPECT_EQ(version, c.revision);

        const auto out = scratch("out.sor");
        ASSERT_EQ(codec->Save(pathName(out), c.revision), S_OK);
        const auto bytes = readWholeFile(out);
        // std::equal reads as many bytes of the second range as the first one has, so a shorter
        // file has to stop the test here.
        ASSERT_GE(bytes.size(), c.leadingBytes.size());
        EXPECT_TRUE(std::equal(c.leadingBytes.begin(), c.leadingBytes.end(), bytes.begin()));
        // The expected record has been through the writer and reader at the same revision.
        // Comparing with richSorFile itself would fail at 100 and 150, where the later fields are
        // not stored.
        expectSameBlocks(ParseSorFile(bytes), expectedAfterObjectRoundTrip(richSorFile(), revision));
    }
}

TEST_F(SorCodecDataTest, LoadFillsEveryObjectWithTheValuesOfItsBlock)
{
    auto codec = loaded(richSorFile(), 200);

    ComPtr<IGeneralParameters> general;
    ASSERT_EQ(codec->get_GeneralParameters(general.put()), S_OK);
    Bstr text;
    SHORT shortValue = 0;
    general->get_CableID(text.put());
    EXPECT_EQ(text.utf8(), "CABLE-7");
    general->get_FiberType(&shortValue);
    EXPECT_EQ(shortValue, 657);

    ComPtr<IFixedParameters> fixed;
    ASSERT_EQ(codec->get_FixedParameters(fixed.put()), S_OK);
    ULONG date = 0;
    fixed->get_DateTime(&date);
    EXPECT_EQ(date, 1321951763u);
    fixed->get_TotalNumberOfPulseWidthsUsed(&shortValue);
    EXPECT_EQ(shortValue, 2);
    ComPtr<IPulseWidthInfoCollection> pulses;
    fixed->get_PulseWidthInfoCollection(pulses.put());
    ComPtr<IPulseWidthInfo> second;
    // Items are counted from 0, so index 1 is the last of the two pulse widths.
    ASSERT_EQ(pulses->get_Item(1, second.put()), S_OK);
    LONG spacing = 0;
    second->get_DataSpacing(&spacing);
    EXPECT_EQ(spacing, 500000);

    ComPtr<IKeyEvents> events;
    ASSERT_EQ(codec->get_KeyEvents(events.put()), S_OK);
    ComPtr<IKeyEvent> event;
    ASSERT_EQ(events->get_Item(1, event.put()), S_OK);
    event->get_Code(text.put());
    EXPECT_EQ(text.utf8(), "0F9999");
    LONG marker = 0;
    event->get_MarkerLocation(4, &marker);
    EXPECT_EQ(marker, 9130);

    ComPtr<IDataPoints> points;
    ASSERT_EQ(codec->get_DataPoints(points.put()), S_OK);
    LONG count = 0;
    points->get_NumberOfDataPoints(&count);
    // The total runs over both scale factors, 4 points in the first and 3 in the second.
    EXPECT_EQ(count, 7);
    ComPtr<IScaleFactorCollection> factors;
    points->get_ScaleFactorCollection(factors.put());
    ComPtr<IScaleFactor> first;
    ASSERT_EQ(factors->get_Item(0, first.put()), S_OK);
    // The samples include both ends of the 16-bit range, so a signed conversion or a scaling on
    // the way would show.
    EXPECT_EQ(samplesOf(first.get()), (std::vector<std::uint16_t> { 0, 1, 1024, 65535 }));

    ComPtr<ILinkParameters> link;
    ASSERT_EQ(codec->get_LinkParameters(link.put()), S_OK);
    ComPtr<ILandmarkCollection> landmarks;
    link->get_LandmarkCollection(landmarks.put());
    landmarks->get_Count(&count);
    // count still held 7 from the data points, so the 0 must come from get_Count. The link object
    // itself exists; its landmark collection is what stays empty.
    EXPECT_EQ(count, 0);

    ComPtr<ISpecialProprietary> special;
    ASSERT_EQ(codec->get_SpecialProprietary(special.put()), S_OK);
    EXPECT_EQ(proprietaryBytesOf(special.get()), richSorFile().proprietaryBlocks.front().ProprietaryBlock);
}

TEST_F(SorCodecDataTest, SamplesAreStoredAsTheObjectsHoldThem)
{
    auto points = create<IDataPoints>(u"RERA.SorCodec.DataPoints.1");
    ComPtr<IScaleFactorCollection> factors;
    // This has to be the collection the data points object itself uses, not a copy, because the
    // factor added to it below must turn up in the saved file.
    points->get_ScaleFactorCollection(factors.put());
    auto factor = create<IScaleFactor>(u"RERA.SorCodec.ScaleFactor.1");
    // The values are unsorted and run from 0 to 65535, so reordering, clamping or scaling by the
    // save would be seen.
    auto samples = u16Array({ 1024, 1, 65535, 1000, 0 });
    factor->put_Samples(samples.get());
    factors->Add(factor);

    auto codec = newCodec();
    holdRequiredBlocks(codec.get());
    codec->put_DataPoints(points);
    const auto out = scratch("samples.sor");
    ASSERT_EQ(codec->Save(pathName(out), 200), S_OK);
    const auto file = ReadSorFile(out);
    ASSERT_TRUE(file.DataPoints);
    ASSERT_EQ(file.DataPoints->ScaleFactorCollection.size(), 1u);
    EXPECT_EQ(file.DataPoints->ScaleFactorCollection[0].Samples, (std::vector<std::uint16_t> { 1024, 1, 65535, 1000, 0 }))
        << "a save keeps the samples as a load gives them";
    // Nothing above states a total, so the 5 in the file is worked out from the five samples held.
    EXPECT_EQ(file.DataPoints->StoredNumberOfDataPoints, 5);
}

TEST_F(SorCodecDataTest, SaveListsOnlyTheHeldObjectsAndTheChecksum)
{
    auto codec = newCodec();
    // One object is put and the required blocks are left out on purpose. Save accepts that,
    // although the result has to be read with mapListing.
    codec->put_FixedParameters(create<IFixedParameters>(u"RERA.SorCodec.FixedParameters.1"));
    const auto out = scratch("fixed.sor");
    ASSERT_EQ(codec->Save(pathName(out), 200), S_OK);
    const auto bytes = readWholeFile(out);
    // The checksum entry comes from the save itself; no object stands for it.
    EXPECT_EQ(mapListing(bytes), (std::vector<std::string> { "Map", "FxdParams", "Cksum" }));
}

TEST_F(SorCodecDataTest, AKeyEventWithoutCodeIsWrittenWithZeroCodeAndTechnique)
{
    auto event = create<IKeyEvent>(u"RERA.SorCodec.KeyEvent.1");
    // The technique is set while the code is not, to show that the technique alone does not reach
    // the file.
    event->put_LossMeasurementTechnique(bstr("LS"));
    auto events = create<IKeyEvents>(u"RERA.SorCodec.KeyEvents.1");
    events->Add(event);
    auto codec = newCodec();
    holdRequiredBlocks(codec.get());
    codec->put_KeyEvents(events);
    const auto out = scratch("events.sor");
    ASSERT_EQ(codec->Save(pathName(out), 100), S_OK);
    const auto file = ReadSorFile(out);
    ASSERT_TRUE(file.KeyEvents);
    ASSERT_EQ(file.KeyEvents->Events.size(), 1u);
    // Both fields come back empty, including the technique that was set to "LS" above.
    EXPECT_EQ(file.KeyEvents->Events[0].Code, "");
    EXPECT_EQ(file.KeyEvents->Events[0].LossMeasurementTechnique, "");
}

TEST_F(SorCodecDataTest, TheNativeBlockAloneIsReadUnlessBellcoreReadingIsAsked)
{
    struct Case {
        LONG alwaysReadBellcore;
        // This field tells the two ways of reading apart: the file holds 657, while an object
        // whose block was not read answers 652.
        SHORT expectedFiberType;
        const char* reason;
    };
    // The flag arrives as a 32-bit LONG but counts as a 16-bit truth value. 0x10000 is not zero,
    // yet its low half is, so it acts like FALSE.
    const Case cases[] = {
        { FALSE, 652, "the standard blocks keep their defaults" },
        { 0x10000, 652, "only the low 16 bits of the flag count" },
        { TRUE, 657, "every standard block is read" },
    };
    const auto path = scratch("native.sor");
    WriteSorFile(path, richSorFile(), 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new codec for each case keeps an object filled by an earlier load from answering for
        // this one.
        auto codec = newCodec();
        ASSERT_EQ(codec->Load(pathName(path), c.alwaysReadBellcore), S_OK);
        ComPtr<IGeneralParameters> general;
        codec->get_GeneralParameters(general.put());
        SHORT fiberType = 0;
        general->get_FiberType(&fiberType);
        EXPECT_EQ(fiberType, c.expectedFiberType);
        ComPtr<ISpecialProprietary> special;
        codec->get_SpecialProprietary(special.put());
        // The native block is read whatever the flag says, so this check and the next hold in all
        // three cases.
        ASSERT_TRUE(special);
        EXPECT_EQ(proprietaryBytesOf(special.get()), richSorFile().proprietaryBlocks.front().ProprietaryBlock);
    }
}

TEST_F(SorCodecDataTest, ALoadKeepsTheObjectsOfKindsTheFileLacks)
{
    auto file = richSorFile();
    // Without the record the writer puts out no key events block, so the load finds nothing to
    // replace the object with.
    file.KeyEvents.reset();
    auto codec = newCodec();
    auto events = create<IKeyEvents>(u"RERA.SorCodec.KeyEvents.1");
    codec->put_KeyEvents(events);
    const auto path = scratch("no-events.sor");
    WriteSorFile(path, file, 200);
    ASSERT_EQ(codec->Load(pathName(path), TRUE), S_OK);
    ComPtr<IKeyEvents> held;
    codec->get_KeyEvents(held.put());
    // The pointers are compared, not the contents: an equal but newly made object would fail.
    EXPECT_EQ(held.get(), events.get());
}

// The name serves twice, as the file name in the scratch folder and as text the error description
// must contain.
struct LoadFailure {
    const char* name;
    HRESULT expected;
    std::vector<std::uint8_t> bytes; // empty: the file is not there
};

TEST_F(SorCodecDataTest, LoadFailsWithItsCauseAndKeepsTheObjectsHeld)
{
    const auto good = SerialiseSorFile(richSorFile(), 200);
    // The last case ends inside the map's own size field: 8 bytes hold "Map" with its zero, the
    // 2-byte revision and 2 of the 4 size bytes.
    const LoadFailure cases[] = {
        { "missing.sor", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), {} },
        { "truncated.sor", kInvalidSorFile, std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2) },
        { "not-sor.sor", kInvalidSorFile, std::vector<std::uint8_t>(200, 'x') },
        { "empty-after-map.sor", kInvalidSorFile, std::vector<std::uint8_t>(good.begin(), good.begin() + 8) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = scratch(c.name);
        if (!c.bytes.empty())
            duve::testing::writeWholeFile(path, c.bytes);
        auto codec = newCodec();
        auto general = create<IGeneralParameters>(u"RERA.SorCodec.GeneralParameters.1");
        // Put in before the load, so that a failing load that had already swapped objects would be
        // caught by the pointer comparison below.
        codec->put_GeneralParameters(general);

        EXPECT_EQ(codec->Load(pathName(path), TRUE), c.expected);
        // Taken before the getters run, since a later COM call on this thread could replace the
        // error object.
        const auto error = takeThreadError();
        EXPECT_EQ(error.iid, IID_ISorCodecData);
        EXPECT_EQ(error.source, utf16ToUtf8(errorSourceName(CLSID_SorCodecData)));
        EXPECT_NE(error.description.find(c.name), std::string::npos) << error.description;

        ComPtr<IGeneralParameters> held;
        codec->get_GeneralParameters(held.put());
        EXPECT_EQ(held.get(), general.get());
        LONG version = 0;
        codec->get_Version(&version);
        // A codec that has loaded nothing answers 100. The truncated image carries revision 200,
        // so a load that took over the revision before failing would show here.
        EXPECT_EQ(version, 100);
    }
}

TEST_F(SorCodecDataTest, SaveRefusesANegativeRevision)
{
    auto codec = loaded(richSorFile(), 200);
    // The codec holds a complete file, so the revision is the one reason to refuse. Turned into
    // the file's unsigned 16-bit field, -1 would read as 65535.
    EXPECT_EQ(codec->Save(pathName(scratch("negative.sor")), -1), E_INVALIDARG);
    EXPECT_FALSE(std::filesystem::exists(scratch("negative.sor")));
}

TEST_F(SorCodecDataTest, SaveToAnUnwritableTargetFailsAndLeavesNoFile)
{
    // A folder with the target's name stands in the way of the file, which is the second case.
    std::filesystem::create_directory(scratch("a-folder"));
    struct Case {
        std::filesystem::path target;
        HRESULT expected;
    };
    const Case cases[] = {
        { scratch("no-such-folder") / "out.sor", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) },
        { scratch("a-folder"), E_ACCESSDENIED },
    };
    auto codec = loaded(richSorFile(), 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_EQ(codec->Save(pathName(c.target), 200), c.expected);
        const auto error = takeThreadError();
        EXPECT_EQ(error.iid, IID_ISorCodecData);
        EXPECT_NE(error.description.find(c.target.string()), std::string::npos) << error.description;
    }
    // Save does not create a missing parent folder, and it leaves no partly written file inside
    // the folder that was in the way.
    EXPECT_FALSE(std::filesystem::exists(scratch("no-such-folder")));
    EXPECT_TRUE(std::filesystem::is_empty(scratch("a-folder")));
}

TEST_F(SorCodecDataTest, AFailedSaveLeavesTheEarlierFileWhole)
{
    const auto path = scratch("kept.sor");
    auto codec = loaded(richSorFile(), 200);
    ASSERT_EQ(codec->Save(pathName(path), 200), S_OK);
    const auto before = readWholeFile(path);

    ComPtr<IFixedParameters> fixed;
    codec->get_FixedParameters(fixed.put());
    // The object fetched is the one the codec saves from, so the change reaches the next save. It
    // now states 5 pulse widths while its collection holds 2, which the save refuses.
    fixed->put_TotalNumberOfPulseWidthsUsed(5);
    EXPECT_EQ(codec->Save(pathName(path), 200), E_INVALIDARG);
    EXPECT_NE(takeThreadError().description.find("kept.sor"), std::string::npos);
    // Comparing the whole file shows that the refused save neither emptied nor rewrote it.
    EXPECT_EQ(readWholeFile(path), before);
}

TEST_F(SorCodecDataTest, AShortWriteFailsAndLeavesTheEarlierFileWhole)
{
    const auto path = scratch("short.sor");
    auto codec = loaded(richSorFile(), 200);
    ASSERT_EQ(codec->Save(pathName(path), 200), S_OK);
    const auto before = readWholeFile(path);

    // A file-size limit below the image makes the write stop short.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowering just the soft limit matters: an unprivileged process cannot raise a hard limit
    // again, and the rest of the run would be stuck at 64 bytes.
    limited.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked after the limit is back. An ASSERT in between would leave the
    // test with the limit still in force, and it would also hit whatever else the process writes.
    const HRESULT hr = codec->Save(pathName(path), 200);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(hr, STG_E_MEDIUMFULL);
    EXPECT_EQ(readWholeFile(path), before);
}

// Point counts that contradict each other: the file is read with the points its scale factors
// hold, and the load answers S_FALSE naming both counts.
TEST_F(SorCodecDataTest, PointCountsThatContradictEachOtherAreReportedAndTheFileStillRead)
{
    struct Case {
        const char* what;
        std::int32_t firstPulsePoints; // of 4 held
        std::uint8_t statedTotal;      // of 7 held
        const char* said;
    };
    // The second pulse width states 3 points. With 9 in the first the sum is 12 against 7 held;
    // with 4 it is 7 and agrees, so the second case differs in the block's total alone.
    const Case cases[] = {
        { "the pulse widths state more points", 9, 7,
            "the fixed parameters state 12 points but the data points block holds 7" },
        { "the data points block states more points", 4, 9,
            "the data points block states 9 points but its scale factors hold 7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = richSorFile();
        file.FixedParameters->PulseWidthInfoCollection[0].NumberOfDataPoints = c.firstPulsePoints;
        // The serialiser writes a total of 7 whatever the pulse widths state, so a wrong total has
        // to be put into the finished bytes.
        auto image = SerialiseSorFile(file, 200);
        // The block's stated total, then its two scale factors of 4 and 3 points.
        const std::uint8_t counts[] = { 7, 0, 0, 0, 2, 0, 4, 0, 0, 0 };
        // Searching for all ten bytes rather than a lone 7 makes it far less likely to hit another
        // place. The first byte found is the low byte of the total.
        const auto at = std::search(image.begin(), image.end(), std::begin(counts), std::end(counts));
        ASSERT_NE(at, image.end());
        *at = c.statedTotal;
        const auto path = scratch("counts.sor");
        duve::testing::writeWholeFile(path, image);
        auto codec = newCodec();
        // S_FALSE is a success code, so SUCCEEDED holds and the objects are filled, yet an error
        // object is set as well. A caller has to compare with S_OK to notice the warning.
        ASSERT_EQ(codec->Load(pathName(path), TRUE), S_FALSE);
        const auto description = takeThreadError().description;
        // Changing the total after serialising also leaves the stored checksum behind, and a
        // checksum mismatch gives S_FALSE too. The text is what proves that the counts were
        // noticed.
        EXPECT_NE(description.find(c.said), std::string::npos) << description;
        ComPtr<IDataPoints> points;
        ASSERT_EQ(codec->get_DataPoints(points.put()), S_OK);
        LONG count = 0;
        points->get_NumberOfDataPoints(&count);
        // The points held win over both stated figures, 12 and 9.
        EXPECT_EQ(count, 7);
    }
}

TEST_F(SorCodecDataTest, ReferenceFilesLoadIntoTheValuesTheirBlocksHold)
{
    // The result is empty when there is no such folder; the test is then skipped, not failed.
    const auto folder = sorSamplesFolder();
    if (!folder)
        GTEST_SKIP() << "the shared reference samples are not beside the repository";
    // sample1310_lowDR.sor's stored checksum disagrees with its data (0xE9F4 against 0xF616): it is
    // read all the same, and the load says so.
    const std::pair<const char*, HRESULT> files[] = { { "M200_Sample_005_S13.sor", S_OK }, { "sample1310_lowDR.sor", S_FALSE } };
    // The name loaded hides the fixture's method inside this loop, which is why the codec is made
    // and loaded step by step here.
    for (const auto& [name, loaded] : files) {
        SCOPED_TRACE(name);
        const auto path = *folder / name;
        // The plain reader supplies the expected values, so none are written out here. It has to
        // accept the file with the disagreeing checksum as well.
        const auto blocks = ReadSorFile(path);
        auto codec = newCodec();
        ASSERT_EQ(codec->Load(pathName(path), TRUE), loaded);
        LONG version = 0;
        codec->get_Version(&version);
        EXPECT_EQ(version, blocks.revision);

        ComPtr<IGeneralParameters> general;
        ASSERT_EQ(codec->get_GeneralParameters(general.put()), S_OK);
        Bstr text;
        general->get_CableID(text.put());
        EXPECT_EQ(textOf(text), blocks.GeneralParameters->CableID);
        SHORT wavelength = 0;
        general->get_NominalWavelength(&wavelength);
        EXPECT_EQ(wavelength, blocks.GeneralParameters->NominalWavelength);

        ComPtr<IKeyEvents> events;
        ASSERT_EQ(codec->get_KeyEvents(events.put()), S_OK);
        LONG count = 0;
        events->get_Count(&count);
        EXPECT_EQ(static_cast<std::size_t>(count), blocks.KeyEvents->Events.size());

        ComPtr<IDataPoints> points;
        ASSERT_EQ(codec->get_DataPoints(points.put()), S_OK);
        points->get_NumberOfDataPoints(&count);
        EXPECT_EQ(count, blocks.DataPoints->NumberOfDataPoints());

        // Saved and loaded again, the file keeps every general and fixed parameter.
        const auto out = scratch("again.sor");
        // The file is saved in its own revision, since a lower one would drop fields and the
        // comparisons below would fail.
        ASSERT_EQ(codec->Save(pathName(out), static_cast<SHORT>(blocks.revision)), S_OK);
        const auto again = ReadSorFile(out);
        // Link parameters, data points and proprietary blocks are not compared; landmarks would be
        // missing after a load in any case.
        EXPECT_EQ(again.GeneralParameters, blocks.GeneralParameters);
        EXPECT_EQ(again.SuppliersParameters, blocks.SuppliersParameters);
        EXPECT_EQ(again.FixedParameters, blocks.FixedParameters);
        EXPECT_EQ(again.KeyEvents, blocks.KeyEvents);
    }
}

} // namespace
