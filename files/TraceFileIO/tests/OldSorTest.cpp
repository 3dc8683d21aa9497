/*
 * Saves traces as SOR files through the file_ and data_ calls, loads them back and compares
 * values, and also looks at the raw bytes of the saved files. One test instead assembles a file
 * block by block with the codec, to see how key events without the maker's block are turned into
 * events. A load replaces what the held trace shows, and the data_ getters read the selected event
 * and sub-event, so the tests load first, then set the indexes, then read.
 */
#include "TraceTestSupport.h"

#include "files/SorCodec/SorBlockCodec.h"
#include "files/SorCodec/SorCrc16.h"
#include "files/SorCodec/SorMap.h"
#include "files/TraceFileIO/OldSorFile.h"

#include <cstring>

using tfio_test::TraceFileTest;

namespace {

class OldSorTest : public TraceFileTest {
protected:
    std::vector<std::uint8_t> saved(std::int32_t format)
    {
        // A failed save is only recorded here, since the fatal ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_EQ(file_Save(path("t.sor").c_str(), format, 1), 0u);
        return tfio_test::readWholeFile(path("t.sor"));
    }
};

TEST_F(OldSorTest, RevisionTwoFileLoadsBackWithTheMakersEvents)
{
    tfio_test::buildTrace({ 1550 });
    // The copy is taken before the load, because heldTrace() gives the loaded trace afterwards and
    // there would be nothing left to compare with.
    const auto original = tfio_test::copyOfHeldTrace();
    const auto file = saved(3);
    // The string is built up to the first zero byte, so this also checks that the name is
    // terminated right after its three letters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "Map");
    EXPECT_TRUE(OldSorFile::IsSorFile(file));
    EXPECT_TRUE(OldSorFile::HasMakerKeyEventBlock(file));
    file_SetCurrentIndex(2);
    std::uint32_t group = 0;
    ASSERT_EQ(file_Load(path("t.sor").c_str(), &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_SOR_MAKER_EVENTS);
    EXPECT_EQ(file_IsModify(), 0);
    ASSERT_EQ(data_GetNbOfEvent(), 7);
    const auto& loaded = *tfio_test::heldTrace()->acquisitions.front();
    const auto& written = *original->acquisitions.front();
    for (std::size_t e = 0; e < 7; ++e) {
        const auto& a = loaded.events[e]->record;
        const auto& b = written.events[e]->record;
        // Unary plus hands the macro a promoted copy of the value instead of a reference to the
        // record's field, and makes small integers print as numbers.
        EXPECT_EQ(+a.Type, +b.Type) << e;
        EXPECT_EQ(+a.Status, +b.Status) << e;
        EXPECT_EQ(+a.CursorB, +b.CursorB) << e;
        EXPECT_EQ(+a.Loss, +b.Loss) << e;
        EXPECT_STREQ(a.Notes, b.Notes) << e;
        EXPECT_EQ(+a.SubEventCount, +b.SubEventCount) << e;
    }
    // The event has to be chosen before its sub-event: 415 is the start of the second sub-event of
    // event 4.
    data_SetEventIndex(4);
    data_SetSubEventIndex(1);
    EXPECT_EQ(data_GetSubEventCursorInit(), 415);
    EXPECT_EQ(data_GetWavelength(), 1550.0f);
    EXPECT_EQ(data_GetWavelengthReal(), 1550.5f); // from the maker's trailer
    EXPECT_STREQ(data_GetModelNameA(), "DUVE-7250");
    EXPECT_STREQ(data_GetModelType(), "SM 1310/1550");
    EXPECT_STREQ(data_GetCableId(), "C-001");
    EXPECT_DOUBLE_EQ(data_GetReflectanceThreshold(), -65.0);
    EXPECT_EQ(data_GetStitchPosLN(), 300);
    EXPECT_EQ(data_GetNumberOfSamples(), 1200);
    // Samples pass through thousandths of a dB: within one unit of what was written.
    const auto* samples = data_GetSamplesPTR();
    // The expected value at 600 is 30000 - 7200 = 22800.
    EXPECT_NEAR(samples[600], 30000 - 12 * 600, 2);
    EXPECT_FLOAT_EQ(data_GetDeltaT(), 5e-8f);
    // The index comes back scaled by 100 / 99.5, so 1.4677 is read as about 1.47508.
    EXPECT_NEAR(data_GetIOR(), 1.4677 * 100 / 99.5, 1e-5);
}

TEST_F(OldSorTest, OlderRevisionFilesCarryNumberSixtyFourAndNoNames)
{
    tfio_test::buildTrace({ 1310 });
    const auto file = saved(7);
    // The file opens with the number 64, low byte first, where the later revision has the name of
    // its map.
    EXPECT_EQ(file[0], 64);
    EXPECT_EQ(file[1], 0);
    EXPECT_FALSE(OldSorFile::IsRevision200OrLater(file));
    file_SetCurrentIndex(1);
    ASSERT_EQ(file_Load(path("t.sor").c_str(), nullptr), 0u);
    EXPECT_EQ(data_GetNbOfEvent(), 7);
}

TEST_F(OldSorTest, TheMapListsTheSevenBlocksAndTheChecksumCoversTheRest)
{
    tfio_test::buildTrace({ 1310 });
    // With no events left, both key event blocks must still be written and listed.
    data_ClearEventTable();
    const auto file = saved(3);
    const auto map = ReadSorMap(file);
    std::vector<std::string> names;
    for (const auto& entry : map.entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string> { "GenParams", "SupParams", "FxdParams", "KeyEvents", "DataPts",
                          "ReraKeyEvents From65", "Cksum" }));
    // The checksum covers all bytes but the last two, which hold it low byte first.
    const auto crc = SorCrc16(SorCrcInitial, std::span(file).first(file.size() - 2));
    EXPECT_EQ(file[file.size() - 2], static_cast<std::uint8_t>(crc));
    EXPECT_EQ(file[file.size() - 1], static_cast<std::uint8_t>(crc >> 8));
}

// A standard file without the maker's block: sections between key events come back as fibre sections.
TEST_F(OldSorTest, KeyEventsOfOtherMakersBecomeEventsAndSections)
{
    CGeneralParametersBlockObj general;
    general.NominalWavelength = 1550;
    CSuppliersParametersBlockObj suppliers;
    CFixedParametersBlockObj fixed;
    fixed.TotalNumberOfPulseWidthsUsed = 1;
    // 500000 is the spacing of 10000 samples, so one sample takes 50 time units. The factor 50
    // below places the keys at samples 100, 500 and 900, with times 5000, 25000 and 45000.
    fixed.PulseWidthInfoCollection = { { 100, 500000, 1000 } }; // 10 ns samples
    fixed.GroupIndex = 146770;
    CKeyEventsBlockObj keys;
    const std::int32_t positions[] = { 100, 500, 900 };
    // In thousandths: 350 is read back as 0.35. Each value belongs to the fibre leading up to its
    // key, so the 350 of the second key goes to the section from 100 to 500.
    const std::int16_t coefficients[] = { 0, 350, 200 };
    for (int k = 0; k < 3; ++k) {
        SorKeyEvent key;
        key.Number = static_cast<std::int16_t>(k + 1);
        key.PropagationTime = positions[k] * 50;
        key.AttenuationCoefficient = coefficients[k];
        key.Code = k == 2 ? "1E9999" : "0F9999";
        key.LossMeasurementTechnique = "LS";
        keys.Events.push_back(key);
    }
    CDataPointsBlockObj points;
    points.ScaleFactorCollection = { { 1000, std::vector<std::uint16_t>(1000, 40000) } };
    const std::uint16_t revision = 200;
    // The blocks are encoded before the map is written, because the map must state the size of
    // each one.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks {
        { "GenParams", EncodeBlock(general, revision) }, { "SupParams", EncodeBlock(suppliers, revision) },
        { "FxdParams", EncodeBlock(fixed, revision) }, { "KeyEvents", EncodeBlock(keys, revision) },
        { "DataPts", EncodeBlock(points, revision) }, { "Cksum", EncodeBlock(CChecksumBlockObj {}, revision) } };
    std::vector<SorMapEntry> entries;
    for (const auto& [name, bytes] : blocks)
        entries.push_back({ name, revision, static_cast<std::int32_t>(bytes.size()), 0 });
    // The blocks follow the map in the order of its entries, without gaps; a different order would
    // make the sizes point at the wrong bytes.
    auto file = WriteSorMap(revision, entries);
    for (const auto& [name, bytes] : blocks)
        file.insert(file.end(), bytes.begin(), bytes.end());
    tfio_test::writeWholeFile(path("other.sor"), file);
    std::uint32_t group = 0;
    ASSERT_EQ(file_Load(path("other.sor").c_str(), &group), 0u);
    EXPECT_EQ(group, TFIO_GROUP_SOR_200);
    ASSERT_EQ(data_GetNbOfEvent(), 6);
    // Three keys give six events: a section of type 3 ahead of each key, then the key itself. The
    // sections start at 0, 100 and 500, where the previous key lies, and the last key, whose code
    // begins with 1E, becomes type 4.
    const std::uint16_t types[] = { 3, 2, 3, 2, 3, 4 };
    const std::uint16_t starts[] = { 0, 100, 100, 500, 500, 900 };
    for (int e = 0; e < 6; ++e) {
        data_SetEventIndex(e);
        EXPECT_EQ(data_GetEventType(), types[e]) << e;
        EXPECT_EQ(data_GetEventPosition(), starts[e]) << e;
    }
    data_SetEventIndex(2);
    EXPECT_FLOAT_EQ(data_GetEventAttenuation(), 0.35f);
    EXPECT_EQ(data_GetEventLength(), 400);
    data_SetEventIndex(1);
    EXPECT_EQ(data_GetEventStatus(), 0x800);
    data_SetEventIndex(5);
    EXPECT_EQ(data_GetEventStatus(), 0x1000);
    EXPECT_EQ(data_GetNumberOfSamples(), 1000);
    // Stored samples count down from 65535: 65535 - 40000 = 25535, times 1.024 is 26147.84, and
    // the cast drops the fraction to give 26147.
    EXPECT_EQ(data_GetSamplesPTR()[0], static_cast<std::uint16_t>(25535 * 1.024));
}

TEST_F(OldSorTest, AFileCutAtAnyByteIsRefused)
{
    // Each length of the file is written and loaded once, so 50 samples and a single event keep
    // the run short. The lengths start at 0, which covers the empty file.
    tfio_test::buildTrace({ 1310 }, 50);
    tfio_test::keepOneEvent();
    const auto whole = saved(3);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        tfio_test::writeWholeFile(path("cut.sor"), { whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length) });
        EXPECT_NE(file_Load(path("cut.sor").c_str(), nullptr), 0u) << "cut at " << length;
    }
}

TEST_F(OldSorTest, SorFilesWithoutModelNameAreRefusedWhenOnlyCurrentFilesAreAllowed)
{
    tfio_test::buildTrace({ 1310 });
    data_SetModelNameA("");
    saved(3);
    // The setting is changed only after the save, so the refusal comes from the load and its
    // missing model name.
    file_SetIsAllowToLoadOldAndCompetitorFile(0);
    EXPECT_EQ(file_Load(path("t.sor").c_str(), nullptr), TFIO_ERROR_UNKNOWN_FILE);
}

} // namespace
