/*
 * Checks the layout stored as a tree of keys and values, from both ends: traces saved with
 * file_Save are loaded back, and trees built by hand with CAppRegTree are written to disk and
 * given to file_Load. Hand-made trees can leave out values or hold counts that do not fit, which a
 * saved trace would not show. The last tests go below the tree to the container's own bytes, its
 * header, its chunks and files that end too early. The getters follow the current acquisition,
 * event and sub-event, so those are set before reading.
 */
#include "TraceTestSupport.h"

#include "files/TraceFileIO/CAppRegTree.h"
#include "files/TraceFileIO/Qvt250File.h"

#include <cstring>

using tfio_test::TraceFileTest;

namespace {

class Qvt250Test : public TraceFileTest {
protected:
    // Takes a tree the whole way a user's file goes: serialised, written to disk, then opened by
    // file_Load. The result is the load's error code, 0 on success, so that callers can expect a
    // refusal as well.
    std::uint32_t load(CAppRegTree& tree)
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(tree.Save(bytes), CAppRegTree::Success);
        tfio_test::writeWholeFile(path("in.qvt250"), bytes);
        return file_Load(path("in.qvt250").c_str(), nullptr);
    }

    // The least a file of this layout holds: its header and one acquisition's samples.
    static void minimalFile(CAppRegTree& tree)
    {
        // No acquisition count is set here; a file without one loads as a single acquisition.
        tree.SetLong("DUVE\\HEADER", "FileOrigin", 1);
        tree.SetLong("DUVE\\ACQ0\\SAMPLE", "SampleQty", 0);
    }
};

TEST_F(Qvt250Test, SavedTraceLoadsBackWithItsValuesEventsAndSamples)
{
    tfio_test::buildTrace({ 1310, 1550 });
    ASSERT_EQ(file_Save(path("a.qvt250").c_str(), 5, 0), 0u);
    file_SetCurrentIndex(1);
    std::uint32_t group = 0;
    ASSERT_EQ(file_Load(path("a.qvt250").c_str(), &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_QVT250);
    EXPECT_EQ(data_GetNbOfAcquisition(), 2);
    EXPECT_FLOAT_EQ(data_GetSoftwareVersionSave(), 3.25f);
    // The second acquisition is read, so a loader that repeated the first one would fail on the
    // wavelength and on the samples.
    data_SetAcqIndex(1);
    EXPECT_EQ(data_GetWavelength(), 1550.5f); // both wavelengths take the measured one
    EXPECT_STREQ(data_GetModelNameA(), "DUVE-7250");
    EXPECT_STREQ(data_GetLocationB(), "Cabinet 12");
    EXPECT_EQ(data_GetMarkerD(), 40);
    EXPECT_EQ(data_GetHorizontalZoom(), 2.0f);
    EXPECT_FLOAT_EQ(data_GetAcqTimeMinutes(), 0.5f);
    EXPECT_EQ(data_GetStitchPosLN(), 300);
    EXPECT_DOUBLE_EQ(data_GetReflectanceThreshold(), -65.0);
    EXPECT_EQ(data_GetDateItemOfAcquisition(1), 2004);
    EXPECT_EQ(data_GetTimeItemOfAcquisition(4), 14);
    EXPECT_EQ(data_GetTimeItemOfAcquisition(5), 5);
    EXPECT_EQ(data_GetNumberOfSamples(), 1200);
    // The last sample must come back exactly: 30000 - 14388 + 7 = 15619. No tolerance is given,
    // unlike for SOR files, where samples are rescaled.
    EXPECT_EQ(data_GetSamplesPTR()[1199], 30000 - 12 * 1199 + 7);
    ASSERT_EQ(data_GetNbOfEvent(), 7);
    data_SetEventIndex(1);
    EXPECT_EQ(data_GetEventLoss(), 1000.0f);
    data_SetEventIndex(0);
    EXPECT_EQ(data_GetEventStatus(), 0x802);
    data_SetEventIndex(4);
    EXPECT_STREQ(data_GetEventNotes(), "connector pair");
    // Checked with ASSERT, because the lines after it select the second sub-event and need it to
    // exist.
    ASSERT_EQ(data_GetNbOfSubEvent(), 2);
    data_SetSubEventIndex(1);
    EXPECT_EQ(data_GetSubEventCursorInit(), 415);
    EXPECT_DOUBLE_EQ(data_GetSubEventReflectance(), -41.0);
}

TEST_F(Qvt250Test, TimesKeepTheirHourAcrossTheTwelveHourForm)
{
    struct Case {
        std::uint8_t hour;
        std::uint8_t minute;
        const char* stored;
    };
    // In these cases an hour above 12 is stored less 12 with PM, and the others stay as they are
    // with AM: 14:05 becomes " 2:05 PM", padded with a space, and 12:30 stays "12:30 AM". Reading
    // adds 12 for PM only, so 2 PM is 14 again and 12 AM is still 12.
    for (const auto& c : { Case { 12, 30, "12:30 AM" }, Case { 23, 59, "11:59 PM" }, Case { 14, 5, " 2:05 PM" },
             Case { 0, 10, "00:10 AM" } }) {
        file_SetCurrentIndex(0);
        data_CreateNewFile(1);
        data_SetFileType(6);
        data_SetDateAndTimeOfAcquisition(2010, 1, 2, c.hour, c.minute, 0);
        ASSERT_EQ(file_Save(path("t.qvt250").c_str(), 5, 1), 0u);
        CAppRegTree tree;
        ASSERT_EQ(tree.Load(tfio_test::readWholeFile(path("t.qvt250"))), CAppRegTree::Success);
        // The stored text is checked as well as the loaded time; a writer and a reader that shared
        // the same mistake would still agree with each other.
        EXPECT_EQ(tree.GetString("DUVE\\ACQ0\\HEADER\\GENERAL", "Time", "", 20), c.stored);
        ASSERT_EQ(file_Load(path("t.qvt250").c_str(), nullptr), 0u);
        EXPECT_EQ(data_GetTimeItemOfAcquisition(4), c.hour) << c.stored;
        EXPECT_EQ(data_GetTimeItemOfAcquisition(5), c.minute) << c.stored;
    }
}

TEST_F(Qvt250Test, MissingValuesTakeTheLayoutDefaults)
{
    CAppRegTree tree;
    minimalFile(tree);
    // These three values are present: Mode 2 and LaserMode 5 both load as 0, and NoiseFloorRms is
    // returned by the getter of the low noise floor.
    tree.SetLong("DUVE\\ACQ0\\SETUP\\SETTING", "Mode", 2);
    tree.SetLong("DUVE\\ACQ0\\SETUP\\SETTING", "LaserMode", 5);
    tree.SetDouble("DUVE\\ACQ0\\SETUP\\SETTING", "NoiseFloorRms", 0.3);
    ASSERT_EQ(load(tree), 0u);
    EXPECT_EQ(data_GetNbOfAcquisition(), 1);
    EXPECT_EQ(data_GetFileType(), 6u);
    EXPECT_EQ(data_GetAcquisitionMode(), 0);
    EXPECT_EQ(data_GetLaserMode(), 0);
    EXPECT_FLOAT_EQ(data_GetLowNoiseFloorRMS(), 0.3f);
    EXPECT_STREQ(data_GetModelNameA(), "---");
    EXPECT_EQ(data_GetModelNumber(), 1);
    EXPECT_EQ(data_GetMarkerA(), -1);
}

TEST_F(Qvt250Test, TheOlderEventTableIsReadAndConverted)
{
    CAppRegTree tree;
    minimalFile(tree);
    // Version 0 leads to the older names, FaultQty and FAULT; with version 1 the tests below use
    // FaultQty20 and FAULT20.
    tree.SetLong("DUVE\\ACQ0\\HEADER\\GENERAL", "FaultTableVer", 0);
    tree.SetLong("DUVE\\ACQ0\\SETUP\\DEFAULT", "FaultQty", 3);
    for (int e = 0; e < 3; ++e)
        tree.SetLong("DUVE\\ACQ0\\FAULT\\" + std::to_string(e), "Type", 7);
    ASSERT_EQ(load(tree), 0u);
    ASSERT_EQ(data_GetNbOfEvent(), 3);
    data_SetEventIndex(2);
    // Type 7 of the older table becomes 1 on loading. Only the type was stored, so sub-events and
    // local noise come back as zero.
    EXPECT_EQ(data_GetEventType(), 1);
    EXPECT_EQ(data_GetNbOfSubEvent(), 0);
    EXPECT_EQ(data_GetEventLocalNoise(), 0.0);
}

// Saving a bidirectional trace writes one file per direction, then the path itself with the
// first acquisition; each is a single acquisition.
TEST_F(Qvt250Test, ABidirectionalTraceIsWrittenAsOneFilePerDirection)
{
    tfio_test::buildTrace({ 1310, 1550 });
    data_AddBidirectional();
    ASSERT_EQ(file_Save(path("b.qvt250").c_str(), 5, 0), 0u);
    CAppRegTree tree;
    // The tree is read directly, since file_Load reports file type 6 for this file while the
    // stored FileType is 0.
    ASSERT_EQ(tree.Load(tfio_test::readWholeFile(path("b_BA.qvt250"))), CAppRegTree::Success);
    // The fallback of -1 keeps a missing key from passing as the expected 0 or 1.
    EXPECT_EQ(tree.GetLong("DUVE\\HEADER", "FileType", -1), 0);
    EXPECT_EQ(tree.GetLong("DUVE\\HEADER", "AcqQty", -1), 1);
    struct Case {
        const char* name;
        float wavelength;
    };
    // The AB file holds the 1310 nm acquisition and the BA file the 1550 nm one; the plain path
    // repeats the first. The wavelengths are the measured ones, half a nanometre above the
    // nominal.
    for (const auto& c : { Case { "b_AB.qvt250", 1310.5f }, Case { "b_BA.qvt250", 1550.5f }, Case { "b.qvt250", 1310.5f } }) {
        ASSERT_EQ(file_Load(path(c.name).c_str(), nullptr), 0u) << c.name;
        EXPECT_EQ(data_GetFileType(), 6u);
        EXPECT_EQ(data_GetNbOfAcquisition(), 1);
        EXPECT_EQ(data_GetWavelength(), c.wavelength) << c.name;
    }
}

// One way to spoil a minimal file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; damage is a plain function pointer, so its lambdas cannot
// capture anything.
struct DamagedCase {
    const char* name;
    void (*damage)(CAppRegTree&);
};

// Adds a parameter to the fixture through WithParamInterface, which brings no second test base
// class, so load() and minimalFile() stay usable.
class Qvt250DamagedTest : public Qvt250Test, public ::testing::WithParamInterface<DamagedCase> { };

// Counts the file cannot back are refused rather than read past what it holds.
TEST_P(Qvt250DamagedTest, IsRefusedAsAFormatError)
{
    CAppRegTree tree;
    // The file is complete before the damage is applied, so the one change is what causes the
    // refusal.
    minimalFile(tree);
    GetParam().damage(tree);
    EXPECT_EQ(load(tree), TFIO_ERROR_READ_FAULT);
    // After a refused load no trace may be left, not even a partly filled one.
    EXPECT_EQ(data_CheckFilePresence(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Qvt250DamagedTest,
    ::testing::Values(
        DamagedCase { "SamplesShorterThanTheirCount",
            [](CAppRegTree& t) {
                // 100 samples are announced but only 10 bytes stored, too few even at one byte
                // each.
                t.SetLong("DUVE\\ACQ0\\SAMPLE", "SampleQty", 100);
                const std::uint8_t bytes[10] = {};
                t.SetBytes("DUVE\\ACQ0\\SAMPLE", "Samples", bytes);
            } },
        DamagedCase { "MoreEventsThanPlaces",
            [](CAppRegTree& t) {
                t.SetLong("DUVE\\ACQ0\\HEADER\\GENERAL", "FaultTableVer", 1);
                // Nothing but the count is wrong: 201 events are already more than the table has
                // places for, as are 21 sub-events in the next case.
                t.SetLong("DUVE\\ACQ0\\SETUP\\DEFAULT", "FaultQty20", 201);
            } },
        DamagedCase { "MoreSubEventsThanPlaces",
            [](CAppRegTree& t) {
                t.SetLong("DUVE\\ACQ0\\HEADER\\GENERAL", "FaultTableVer", 1);
                t.SetLong("DUVE\\ACQ0\\SETUP\\DEFAULT", "FaultQty20", 1);
                t.SetLong("DUVE\\ACQ0\\FAULT20\\0", "SubfaultQty", 21);
            } },
        DamagedCase { "AcquisitionsTheFileDoesNotHold",
            [](CAppRegTree& t) { t.SetLong("DUVE\\HEADER", "AcqQty", 2000000000); } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Qvt250Test, ATreeWhoseFirstKeyIsNotDuveIsNotThisLayout)
{
    CAppRegTree tree;
    // The key begins with the right four letters, so comparing only a prefix would accept it; the
    // whole name has to match.
    tree.SetLong("DUVEX\\HEADER", "FileOrigin", 1);
    std::vector<std::uint8_t> bytes;
    tree.Save(bytes);
    EXPECT_FALSE(IsQvt250File(bytes));
    tfio_test::writeWholeFile(path("x.qvt250"), bytes);
    EXPECT_EQ(file_Load(path("x.qvt250").c_str(), nullptr), TFIO_ERROR_UNKNOWN_FILE);
}

// A tree with one key holding one value, as its writer lays it out.
TEST_F(Qvt250Test, TheContainerWritesTheKnownImage)
{
    CAppRegTree tree;
    tree.SetLong("DUVE", "A", 5);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(tree.Save(bytes), CAppRegTree::Success);
    // A header of 36 bytes comes first, then 83 bytes of body; offsets below are written as 36
    // plus the place in the body.
    ASSERT_EQ(bytes.size(), 36u + 83u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "AppReg File Format");
    // Copying with memcpy reads four bytes at any offset without breaking alignment or aliasing
    // rules. The value is taken in the byte order of the machine.
    const auto u32 = [&](std::size_t offset) {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    // The header gives the size of the body alone, 83, without its own 36 bytes.
    EXPECT_EQ(u32(24), 83u);
    EXPECT_EQ(u32(36 + 0), 12u);
    EXPECT_EQ(u32(36 + 8), 20u);
    // The body ends in eight zero bytes, places 75 to 82.
    for (std::size_t i = 75; i < 83; ++i)
        EXPECT_EQ(bytes[36 + i], 0) << i;
}

TEST_F(Qvt250Test, TheContainerRefusesTheCompressedMagicAndChunksTooLong)
{
    CAppRegTree tree;
    std::vector<std::uint8_t> bytes(36, 0);
    std::memcpy(bytes.data(), "AppReg Format Ex  ", 18);
    EXPECT_EQ(tree.Load(bytes), CAppRegTree::BadMagic);
    // The same buffer now gets the accepted magic, 18 characters and two zero bytes, so the next
    // refusal must come from something after it.
    std::memcpy(bytes.data(), "AppReg File Format\0\0", 20);
    bytes[24] = 16;
    bytes[28] = 1;
    const std::uint32_t tooLong = 36055;
    // The whole chunk is really there: 36 bytes of header, 4 of length and 36055 of data. The load
    // therefore fails on the length itself and not because the file ends early.
    bytes.resize(40 + tooLong, 0);
    std::memcpy(bytes.data() + 36, &tooLong, 4);
    EXPECT_EQ(tree.Load(bytes), CAppRegTree::ChunkTooLong);
}

// A chunked body that ends before the size its header gives is refused, not completed with zeros.
TEST_F(Qvt250Test, AChunkedBodyCutShortIsRefused)
{
    CAppRegTree source;
    source.SetLong("DUVE", "A", 5);
    std::vector<std::uint8_t> plain;
    source.Save(plain);
    const std::vector<std::uint8_t> body(plain.begin() + 36, plain.end());
    // One chunk of 64 bytes, the first 64 of the body: raw slots for groups 0 and 1, runs for the
    // third group that every chunk carries.
    std::vector<std::uint8_t> chunk { 64, 0, 0, 0x55, 0x00 };
    // A group of 32 bytes is stored as two slots of 16, first its even bytes, then its odd ones.
    // Slot 3 is the second of group 1, so it takes bytes 33, 35 and so on up to 63.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const std::size_t group = slot / 2;
        for (std::size_t i = 0; i < 16; ++i)
            chunk.push_back(body[group * 32 + 2 * i + slot % 2]);
    }
    // One byte for each of the two slots of the third group.
    chunk.push_back(0);
    chunk.push_back(0);
    // The header is kept from the plain file and still promises 83 bytes. Byte 28 marks the body
    // as chunked, and the single chunk yields 64, so 19 are missing when the file ends.
    std::vector<std::uint8_t> file(plain.begin(), plain.begin() + 36);
    file[28] = 1;
    const std::uint32_t length = static_cast<std::uint32_t>(chunk.size());
    // Each chunk is preceded by its stored length in four bytes: here 5 + 64 + 2 = 71, not the 64
    // bytes it unpacks to.
    file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(&length), reinterpret_cast<const std::uint8_t*>(&length) + 4);
    file.insert(file.end(), chunk.begin(), chunk.end());
    CAppRegTree tree;
    EXPECT_EQ(tree.Load(file), CAppRegTree::ReadFailed);
}

TEST_F(Qvt250Test, AFileCutAtAnyByteIsRefused)
{
    // Kept to 40 samples and one event, because the file is written and loaded once for every
    // length it can be cut to.
    tfio_test::buildTrace({ 1310 }, 40);
    tfio_test::keepOneEvent();
    ASSERT_EQ(file_Save(path("w.qvt250").c_str(), 5, 0), 0u);
    const auto whole = tfio_test::readWholeFile(path("w.qvt250"));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // The same path is used each time, so every pass has to replace the shorter file before
        // it.
        tfio_test::writeWholeFile(path("cut.qvt250"), { whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length) });
        EXPECT_NE(file_Load(path("cut.qvt250").c_str(), nullptr), 0u) << "cut at " << length;
    }
}

} // namespace
