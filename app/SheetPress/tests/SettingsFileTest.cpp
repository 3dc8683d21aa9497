// The print settings file: its bytes, what older versions load as, and the files that load
// nothing; the options object and the batch settings built from it.

#include "app/SheetPress/CPrintData.h"

#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace shp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a folder of its own and the means to put exact bytes in it or read them back.
// Tests that load build their input with FileOf, while the saving test spells out its bytes by
// hand, so a change of layout has to be made in both.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep parallel runs and neighbouring tests out of each other's
        // files.
        m_folder = std::filesystem::temp_directory_path()
            / ("shp-settings-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    // Runs even after a failed ASSERT, so a failing test clears its folder too.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    CString Folder() const { return CString((m_folder.string() + "/").c_str()); }
    Bytes Read(const char* name) const { return duve::testing::readWholeFile(m_folder / name); }
    void Write(const char* name, const Bytes& bytes) const
    {
        // Binary mode keeps the bytes untranslated, and leaving the function closes the file
        // before a test loads it.
        std::ofstream out(m_folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A file of the given major version: header, version, then the content list and the fields
    // as the writer lays them out.
    static Bytes FileOf(std::uint16_t major, const std::vector<std::pair<int, int>>& content, bool selectedEventFlag)
    {
        // The header is a 40-byte field: 20 characters, then zeros from the fill.
        Bytes bytes(40, 0);
        std::memcpy(bytes.data(), "RERA_PRINTSETUP_DUVE", 20);
        // Low byte first, so put32(6) writes 6, 0, 0, 0.
        const auto put16 = [&](int v) { bytes.push_back(std::uint8_t(v)), bytes.push_back(std::uint8_t(v >> 8)); };
        const auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
        put16(major);
        put16(0);
        bytes.push_back(0);
        put32(int(content.size()));
        // State goes before identifier, the reverse of the pair: { 6, 0 } is written as 0, then 6.
        for (const auto& [id, selected] : content)
            put32(selected), put32(id);
        for (int v : { 2, 1, 1, 3 })
            put32(v);
        bytes.push_back(0);
        for (int v : { 0, 1, 1, 1, 0, 0, 0, 6 })
            put32(v);
        // Strings are a length byte and their characters, without a terminator; the single 0 byte
        // before the eight fields above is an empty one.
        bytes.push_back(3);
        bytes.insert(bytes.end(), { 'P', 'D', 'F' });
        put16(9);
        put16(2);
        for (int v : { 1, 1, 0, 0, 0 })
            put32(v);
        // The final four bytes. Left out, they let a test see that loading keeps the flag already
        // set.
        if (selectedEventFlag)
            put32(1);
        return bytes;
    }

    std::filesystem::path m_folder;
};

TEST_F(SettingsFile, SavedBytesAreHeaderVersionContentThenEveryField)
{
    CPrintData options(Folder(), CString());
    options.InitWithDefault();
    options.Setup().m_strPrinterName = "PDF";
    options.AddPrintContentItem({ 1, 1 });
    options.AddPrintContentItem({ 6, 0 });
    options.SetNbOfCopies(2);
    options.SaveData();
    Bytes expected(40, 0);
    std::memcpy(expected.data(), "RERA_PRINTSETUP_DUVE", 20);
    // With the header this makes 146 bytes. The vectors are compared whole, so one byte added,
    // lost or moved fails the test.
    const Bytes rest { 10, 0, 0, 0, 0, // version 10.0.0
        2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, // two items: state, identifier
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, // title, both directions, span, copies
        0, // signature file
        0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        3, 'P', 'D', 'F', // printer
        0, 0, 1, 0, // paper, orientation
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Read("OTDRPRINT.CFG"), expected);
}

TEST_F(SettingsFile, AVersionNineFileGainsThePassFailSectionAfterTheEventTable)
{
    Write("OTDRPRINT.CFG", FileOf(9, { { 1, 1 }, { 6, 1 }, { 3, 1 } }, true));
    CPrintData options(Folder(), CString());
    options.LoadData();
    ASSERT_EQ(options.GetPrintContentCount(), 4);
    // Three items in, four out: 22 is added straight after 6, and 3 moves down to the last place.
    const int ids[] = { 1, 6, 22, 3 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(options.GetPrintContentItem(i).nContentId, ids[i]);
        EXPECT_EQ(options.GetPrintContentItem(i).nSelected, 1);
    }
    EXPECT_EQ(options.GetNbOfCopies(), 3);
    EXPECT_EQ(options.Setup().m_strPrinterName, CString("PDF"));
    EXPECT_EQ(options.GetUseZoomAndMarkersOfSelectedEvent(), 1);
}

TEST_F(SettingsFile, OlderAndForeignFilesLeaveTheOptionsAsTheyWere)
{
    struct Case {
        const char* m_what;
        Bytes m_bytes;
    };
    Bytes foreign = FileOf(10, { { 1, 1 } }, true);
    foreign[4] = 'X';
    Bytes truncated = FileOf(10, { { 1, 1 }, { 6, 1 } }, true);
    // Cutting 30 bytes takes the flag, five fields, paper and orientation (4 + 20 + 4) and the
    // last two letters of the printer name. The content list and the copies are still intact, so
    // the checks show that nothing from a half-read file is kept.
    truncated.resize(truncated.size() - 30);
    const Case cases[] = { { "version 7", FileOf(7, { { 1, 1 } }, false) }, { "another header", foreign },
        { "cut short", truncated } };
    for (const auto& c : cases) {
        Write("OTDRPRINT.CFG", c.m_bytes);
        CPrintData options(Folder(), CString());
        options.SetNbOfCopies(5);
        options.LoadData();
        EXPECT_EQ(options.GetPrintContentCount(), 0) << c.m_what;
        EXPECT_EQ(options.GetNbOfCopies(), 5) << c.m_what;
    }
}

TEST_F(SettingsFile, AVersionEightFileKeepsTheSelectedEventFlag)
{
    Write("OTDRPRINT.CFG", FileOf(8, { { 6, 1 } }, false));
    CPrintData options(Folder(), CString());
    // Set beforehand because the file carries no flag, so loading has to leave this 1 alone. The
    // count of 2 is the file's one item plus an added one.
    options.SetUseZoomAndMarkersOfSelectedEvent(1);
    options.LoadData();
    EXPECT_EQ(options.GetPrintContentCount(), 2);
    EXPECT_EQ(options.GetUseZoomAndMarkersOfSelectedEvent(), 1);
}

TEST_F(SettingsFile, AnotherFileNameIsUsedAsGiven)
{
    CPrintData options(Folder(), "BIDIR.CFG");
    options.SaveData();
    EXPECT_TRUE(std::filesystem::exists(m_folder / "BIDIR.CFG"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "OTDRPRINT.CFG"));
}

TEST(PrintOptions, AssignmentCopiesOptionsButNotTheSettingsFile)
{
    CPrintData source("/a/", "A.CFG");
    source.AddPrintContentItem({ 3, 1 });
    source.SetZoom(1);
    // Has a path of its own before the assignment, so a copied one would show up as "/a/A.CFG".
    CPrintData target("/b/", "B.CFG");
    target = source;
    EXPECT_EQ(target.Setup().GetPath(), CString("/b/B.CFG"));
    EXPECT_EQ(target.GetPrintContentCount(), 1);
    EXPECT_EQ(target.GetZoom(), 1);
}

TEST(PrintOptions, AnItemOutsideTheListIsEmpty)
{
    CPrintData options;
    options.AddPrintContentItem({ 3, 1 });
    // With one item, index 0 is the valid one and 1 is the first past the end. The item's own 3
    // and 1 differ from the zeros expected.
    for (int index : { -1, 1, 1000 }) {
        const auto item = options.GetPrintContentItem(index);
        EXPECT_EQ(item.nContentId, 0) << index;
        EXPECT_EQ(item.nSelected, 0) << index;
    }
}

TEST(PrintOptions, OnlyStateOneCountsAsSelected)
{
    CPrintData options;
    for (const auto& item : { defStructPrintContent { 1, 1 }, { 3, 2 }, { 6, 0 } })
        options.AddPrintContentItem(item);
    EXPECT_EQ(options.GetSelectPrintContentQty(), 1);
    // An argument of 0 leaves the list alone; 1 empties it, unselected items included.
    options.FlushList(0);
    EXPECT_EQ(options.GetPrintContentCount(), 3);
    options.FlushList(1);
    EXPECT_EQ(options.GetPrintContentCount(), 0);
}

TEST(BatchSettings, TracesPerSheetOutsideFourSixEightBecomeFourAndStylesOutsideTheRangePrintNormal)
{
    struct Case {
        int m_style;
        int m_perSheet;
        int m_expectedStyle;
        int m_expectedPerSheet;
    };
    // Style and count are corrected independently: { 2, 7 } keeps style 2 and gets 4 a sheet, {
    // -1, 4 } keeps 4 and gets style 0.
    const Case cases[] = { { 0, 0, 0, 4 }, { 1, 6, 1, 6 }, { 2, 8, 2, 8 }, { 2, 7, 2, 4 }, { 5, -3, 0, 4 }, { -1, 4, 0, 4 } };
    for (const auto& c : cases) {
        CPrintSetupDuve setup;
        setup.m_nPrintMode = c.m_style;
        setup.m_nTracesPerSheet = c.m_perSheet;
        const CPrintModeBatch batch(setup);
        EXPECT_EQ(batch.GetReportStyle(), c.m_expectedStyle) << c.m_style;
        EXPECT_EQ(batch.GetTracesPerSheet(), c.m_expectedPerSheet) << c.m_perSheet;
    }
}

} // namespace
} // namespace shp
