/*
 * Tests the byte layout shared by the setup records and what a record holds after a failed load.
 * CSrzSetupGeneral serves as the sample: its saved name lies between fixed-size fields, so
 * textImage can cut out the stored form of any text. Load and LoadImage leave the old values in
 * place on failure, whereas LoadOrDefault puts the defaults there. The event table tests at the
 * end pin its image and the options its variants fix.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSetupPickLists.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// Returns the length prefix and the characters of one stored text. The 18 bytes before the name
// and the 28 after it are fixed in size; a field added to the record changes these numbers.
std::vector<BYTE> textImage(const CString& text)
{
    CSrzSetupGeneral general;
    general.SetSavedSetupName(text);
    auto image = general.SaveImage();
    // The name is the seventh field: after 2 + 4 + 4 + 2 + 2 + 2 + 2 bytes.
    return std::vector<BYTE>(image.begin() + 18, image.end() - 28);
}

} // namespace

TEST(RecordText, LengthPrefixGrowsAt255Characters)
{
    // Up to 254 the length is one byte. From 255 on, FF announces a 16-bit length, and FF FF FF a
    // 32-bit one: 70 11 01 00 is 0x00011170, or 70000.
    EXPECT_EQ(textImage(CString('a', 254)).front(), 254);
    const auto long255 = textImage(CString('a', 255));
    EXPECT_EQ(ToHex({long255.begin(), long255.begin() + 3}), "FF FF 00");
    const auto long70000 = textImage(CString('a', 70000));
    EXPECT_EQ(ToHex({long70000.begin(), long70000.begin() + 7}), "FF FF FF 70 11 01 00");
}

TEST(RecordText, TextsAreSingleByteOnDiskAndUtf8InMemory)
{
    // 0E is 14, the number of characters; in UTF-8 the same text takes 17 bytes.
    EXPECT_EQ(ToHex(textImage("5 µs 20°C café")), "0E 35 20 B5 73 20 32 30 B0 43 20 63 61 66 E9");
    CSrzSetupGeneral general;
    general.SetSavedSetupName("5 µs 20°C café");
    CSrzSetupGeneral loaded;
    ASSERT_TRUE(loaded.LoadImage(general.SaveImage()));
    EXPECT_EQ(loaded.GetSavedSetupName(), CString("5 µs 20°C café"));
}

TEST(RecordText, CharactersOutsideTheCodePageAreStoredAsQuestionMarks)
{
    EXPECT_EQ(ToHex(textImage("Ω")), "01 3F");
}

TEST(RecordText, WideTextIsReadAndBroughtToTheCodePage)
{
    auto image = CSrzSetupGeneral().SaveImage();
    // "µΩ" in the wide form: FF FEFF, 2 units.
    const auto wide = Hex("FF FE FF 02 B5 00 A9 03");
    // The default name is empty and stored as a single zero length byte, which has to go before
    // the wide text takes its place.
    image.erase(image.begin() + 18);
    image.insert(image.begin() + 18, wide.begin(), wide.end());
    CSrzSetupGeneral loaded;
    ASSERT_TRUE(loaded.LoadImage(image)) << loaded.GetLoadError()->what();
    // µ exists in the code page and stays; Ω does not and becomes a question mark on reading, just
    // as on writing.
    EXPECT_EQ(loaded.GetSavedSetupName(), CString("µ?"));
}

TEST(RecordFiles, SaveIfPathWithAnEmptyPathWritesNothing)
{
    ScratchFolder folder;
    CSrzSetupGeneral general;
    EXPECT_FALSE(general.SaveIfPath(""));
    EXPECT_TRUE(general.SaveIfPath(folder.file("SetupGeneral.cfg").c_str()));
    EXPECT_EQ(readWholeFile(folder.file("SetupGeneral.cfg")), general.SaveImage());
}

TEST(RecordFiles, MissingFileGivesTheDefaultsThroughLoadOrDefault)
{
    ScratchFolder folder;
    CSrzSetupGeneral general;
    general.SetLossDecimals(6);
    EXPECT_FALSE(general.Load(folder.file("missing.cfg").c_str()));
    // A plain Load that fails keeps the 6 set above; LoadOrDefault also returns false but brings
    // back the default 3.
    EXPECT_EQ(general.GetLossDecimals(), 6);
    EXPECT_FALSE(general.LoadOrDefault(folder.file("missing.cfg").c_str()));
    EXPECT_EQ(general.GetLossDecimals(), 3);
}

// A damaged file never leaves a record half-loaded: the old values stay and the reason is given.
TEST(RecordFiles, TruncatedOrCorruptFilesKeepTheOldValues)
{
    CSrzSetupGeneral written;
    written.SetGrid(0);
    written.SetLossDecimals(5);
    written.SetSavedSetupName("Field");
    const auto image = written.SaveImage();
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::size_t offset;
        const char* reason;
    };
    auto cut = [&](std::size_t size) { return std::vector<BYTE>(image.begin(), image.begin() + size); };
    auto longText = image;
    // 0xFE is the largest one-byte length; 0xFF would be taken as the start of a longer prefix.
    longText[18] = 0xFE; // a text of 254 characters in a 47-byte file
    // The offset is where the unreadable field starts, not where the file ends. "Field" takes
    // bytes 18 to 23 and the decimals start at 28, so a cut at 30 leaves 2 of their 4 bytes and is
    // reported at 28.
    const Case cases[] = {
        {"empty file", {}, 0, "the file ends 2 byte(s) early"},
        {"half a version", cut(1), 0, "the file ends 1 byte(s) early"},
        {"cut inside the decimals", cut(30), 28, "the file ends 2 byte(s) early"},
        {"cut before the last field", cut(image.size() - 2), image.size() - 2, "the file ends 2 byte(s) early"},
        {"text longer than the file", longText, 18, "text of 254 characters longer than the bytes left"},
    };
    for (const auto& c : cases) {
        CSrzSetupGeneral record;
        record.SetLossDecimals(7);
        record.SetSavedSetupName("Before");
        EXPECT_FALSE(record.LoadImage(c.bytes)) << c.what;
        ASSERT_TRUE(record.GetLoadError()) << c.what;
        EXPECT_EQ(record.GetLoadError()->record(), "CSrzSetupGeneral") << c.what;
        EXPECT_EQ(record.GetLoadError()->offset(), c.offset) << c.what;
        EXPECT_EQ(record.GetLoadError()->reason(), c.reason) << c.what;
        EXPECT_EQ(record.GetLossDecimals(), 7) << c.what;
        // The file holds 0 and this record was never given a grid, so 1 is the default. Storing
        // fields while still reading could leave the 0 behind.
        EXPECT_EQ(record.GetGrid(), 1) << c.what;
        EXPECT_EQ(record.GetSavedSetupName(), CString("Before")) << c.what;
    }
}

TEST(RecordFiles, TruncatedFileAtStartUpGivesTheDefaults)
{
    ScratchFolder folder;
    CSrzSetupGeneral written;
    written.SetLossDecimals(5);
    auto image = written.SaveImage();
    // With an empty name the decimals lie at bytes 23 to 26, before the cut. The 5 is therefore
    // readable, and getting 3 shows that neither it nor the earlier 8 survives.
    image.resize(40);
    writeWholeFile(folder.file("SetupGeneral.cfg"), image);
    CSrzSetupGeneral general;
    general.SetLossDecimals(8);
    EXPECT_FALSE(general.LoadOrDefault(folder.file("SetupGeneral.cfg").c_str()));
    EXPECT_EQ(general.GetLossDecimals(), 3);
}

TEST(RecordFiles, EventTableRecordIs38BytesAndRoundTrips)
{
    CSerializableSetupEventTable table;
    // Two bytes of version and nine 32-bit values make 38 bytes; the first five values are 1 and
    // the rest 0.
    EXPECT_EQ(ToHex(table.SaveImage()),
        "02 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00");
    table.Set(CSerializableSetupEventTable::SpanEndMemory, 1);
    table.Set(CSerializableSetupEventTable::ShowMergedEvents, 0);
    CSerializableSetupEventTable loaded;
    ASSERT_TRUE(loaded.LoadImage(table.SaveImage()));
    // Comparing whole images covers every stored option, not just the two that were set.
    EXPECT_EQ(loaded.SaveImage(), table.SaveImage());
}

TEST(RecordFiles, EventTableVariantsPinTheirOptions)
{
    CTemplateSrzSetupEventTable templ;
    // Setting this option to 0 has no effect in the template variant, which still answers 1, while
    // the injection level accepts the same change. Both span options are 1 there without being
    // set.
    templ.Set(CSerializableSetupEventTable::ShowFiberSections, 0);
    templ.Set(CSerializableSetupEventTable::ShowInjectionLevel, 0);
    EXPECT_EQ(templ.Get(CSerializableSetupEventTable::ShowFiberSections), 1);
    EXPECT_EQ(templ.Get(CSerializableSetupEventTable::ShowInjectionLevel), 0);
    EXPECT_EQ(templ.Get(CSerializableSetupEventTable::SpanStartMemory), 1);
    EXPECT_EQ(templ.Get(CSerializableSetupEventTable::SpanEndMemory), 1);
    CAutoSrzSetupEventTable automatic;
    EXPECT_EQ(automatic.Get(CSerializableSetupEventTable::SpanStartMemory), 0);
}
