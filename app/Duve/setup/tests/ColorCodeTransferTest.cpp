// Colour codes exported to an exchange file and imported from one: the chosen codes only, in
// order, a name already in the list (any case) left out, an existing file kept unless the user
// agrees, and a damaged file bringing nothing.

#include "app/Duve/setup/ColorCodeTransfer.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace color_code_transfer;
using setup_testing::ScratchFolder;

// Colours are added in the order listed, and the tests lean on that order when they compare whole
// codes or look at the first colour.
CColorCode code(const char* name, std::initializer_list<std::pair<const char*, const char*>> colours)
{
    CColorCode made(name);
    for (const auto& [full, abbreviation] : colours)
        made.AddColor(full, abbreviation);
    return made;
}

class Transfer : public testing::Test {
protected:
    // The HiveFile server is registered once for the suite, before any test exports or reads a
    // file.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    Transfer() : m_list(m_folder.folder() + "ColorCodeList.cfg")
    {
        // Three codes with two, one and three colours. The tests pick them by position: 0 is EIA,
        // 1 is DIN, 2 is Plant.
        m_list.Codes() = { code("EIA", { { "Blue", "BL" }, { "Orange", "OR" } }), code("DIN", { { "Red", "RD" } }),
            code("Plant", { { "Green", "GN" }, { "Brown", "BR" }, { "Slate", "SL" } }) };
    }
    // The name is appended as it stands, so folder() has to end with a separator for this to be
    // the same file as m_folder.path() / name.
    CString file(const char* name) { return m_folder.folder() + name; }

    // Declared ahead of m_list because the list's path is built from it, and members are
    // initialised in declaration order.
    ScratchFolder m_folder;
    CColorCodeList m_list;
};

TEST_F(Transfer, ExportedCodesComeBackWithTheirColoursInOrder)
{
    // The flags match the codes by position: true, false, true takes EIA and Plant, so codes 0 and
    // 1 of the file are compared with codes 0 and 2 of the list.
    EXPECT_EQ(Export(m_list, { true, false, true }, file("Color.clr"), [] { return true; }), Exported::Written);
    const auto codes = ReadCodes(file("Color.clr"));
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], m_list.Codes()[0]);
    EXPECT_EQ(codes[1], m_list.Codes()[2]);
}

TEST_F(Transfer, AnExistingFileIsKeptUnlessTheUserAgrees)
{
    // Only DIN goes into the first file, so a refused export of all three codes would show as a
    // changed text if it wrote anything.
    ASSERT_EQ(Export(m_list, { false, true, false }, file("Color.clr"), [] { return true; }), Exported::Written);
    const auto before = duve::testing::readWholeText(m_folder.path() / "Color.clr");
    int asked = 0;
    // The comma expression counts the question and then answers no.
    EXPECT_EQ(Export(m_list, { true, true, true }, file("Color.clr"), [&asked] { return ++asked, false; }),
        Exported::Kept);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(duve::testing::readWholeText(m_folder.path() / "Color.clr"), before);
    EXPECT_EQ(Export(m_list, { true, true, true }, file("Color.clr"), [] { return true; }), Exported::Written);
    EXPECT_EQ(ReadCodes(file("Color.clr")).size(), 3u);
}

TEST_F(Transfer, ANewFileIsWrittenWithoutAQuestion)
{
    // Answering false as well as failing means a wrongly asked question also shows as a result
    // other than Written.
    EXPECT_EQ(Export(m_list, { true, false, false }, file("New.clr"), [] {
        ADD_FAILURE() << "asked about a file that does not exist";
        return false;
    }), Exported::Written);
}

TEST_F(Transfer, AFileThatCannotBeWrittenIsReported)
{
    // Nothing creates the folder "missing", so the file cannot be opened. The callback agrees,
    // which keeps a refusal from being the reason.
    EXPECT_EQ(Export(m_list, { true, false, false }, file("missing/Color.clr"), [] { return true; }), Exported::Failed);
}

TEST_F(Transfer, ImportAddsTheCheckedCodesWhoseNamesAreNew)
{
    // Each code stands for one outcome: "eia" clashes with EIA despite its case, Aerial and Buried
    // are new and checked, and Duct is new but unchecked, so it appears in neither result.
    const std::vector<CColorCode> offered = { code("eia", { { "Black", "BK" } }), code("Aerial", { { "White", "WH" } }),
        code("Duct", { { "Violet", "VI" } }), code("Buried", { { "Rose", "RS" } }) };
    const auto result = Import(m_list, offered, { true, true, false, true });
    EXPECT_EQ(result.added, (std::vector<CString>{ "Aerial", "Buried" }));
    EXPECT_EQ(result.existing, (std::vector<CString>{ "eia" }));
    // Three codes were there and two joined them at the end, in the order offered, at positions 3
    // and 4.
    ASSERT_EQ(m_list.Codes().size(), 5u);
    EXPECT_EQ(m_list.Codes()[0].m_colors.front().m_fullName, "Blue") << "the list's own EIA is untouched";
    EXPECT_EQ(m_list.Codes()[3], offered[1]);
    EXPECT_EQ(m_list.Codes()[4], offered[3]);
    EXPECT_EQ(JoinedNames(result.added), "Aerial, Buried");
}

TEST_F(Transfer, ADamagedFileOffersNoCode)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadCodes opens it.
    std::ofstream(m_folder.path() / "Broken.clr", std::ios::binary) << "not a tree document";
    EXPECT_TRUE(ReadCodes(file("Broken.clr")).empty());
    EXPECT_TRUE(ReadCodes(file("Absent.clr")).empty());
}

} // namespace
