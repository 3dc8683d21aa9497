/*
 * Covers loading and saving lists of colour codes, which are kept as a tree of folders and values,
 * and the check of a cable's colour code against such a list. A load that fails leaves an empty
 * list, or the default code alone when the list was built with a template. A file that holds zero
 * codes is a success and stays empty either way. Files with gaps or impossible counts are written
 * value by value through the registry file object, because CColorCodeList would not produce them.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CSerializableSetupCableInfo.h"
#include "files/HiveFile/HiveFile.h"
#include "platform/com/Bstr.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// Gives the tests a folder for their files and the server that writeTree needs.
class ColorCodes : public ::testing::Test {
protected:
    // Runs once before the first test; createInstance in writeTree finds the class only after the
    // server is registered.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }

    // A tree file written value by value, as another program may have left it.
    void writeTree(const std::string& path, const std::vector<std::tuple<const char16_t*, const char16_t*, LONG>>& longs)
    {
        // The ASSERT macros need a function returning void, and a failure in one leaves this
        // helper, not the calling test.
        ComPtr<IRegistryFile> tree;
        ASSERT_EQ(createInstance(CLSID_RegistryFile, tree), S_OK);
        for (const auto& [folder, tag, value] : longs)
            ASSERT_EQ(tree->WriteLong(Bstr(folder), Bstr(tag), value), S_OK);
        // Code 0 gets a name in each tree written here, whatever the caller passes, so
        // MissingFolders finds "First" in its first code.
        ASSERT_EQ(tree->WriteBSTR(Bstr(u"COLOR SETUP\\0"), Bstr(u"COLOR CODE NAME"), Bstr(u"First")), S_OK);
        ASSERT_EQ(tree->Save(Bstr::fromUtf8(path), VARIANT_TRUE), S_OK);
    }

    ScratchFolder m_folder;
};

CColorCode fibreCode()
{
    // The accented names and abbreviations check that the texts pass through the file unchanged.
    CColorCode code("Field µ");
    code.AddColor("Bleu clair", "Bc");
    code.AddColor("Orangé", "Oé");
    return code;
}

} // namespace

TEST_F(ColorCodes, WithoutAFileTheTemplateListHoldsTheDefault)
{
    CColorCodeList withTemplate(m_folder.file("ColorCodeList.cfg").c_str(), CColorCode::Default());
    // A missing file makes Load return false even though the template then supplies a usable list,
    // so the result alone does not say whether the list is empty.
    EXPECT_FALSE(withTemplate.Load(""));
    ASSERT_EQ(withTemplate.Codes().size(), 1u);
    EXPECT_EQ(withTemplate.Codes()[0].m_name, CString("Default"));
    ASSERT_EQ(withTemplate.Codes()[0].m_colors.size(), 12u);
    EXPECT_EQ(withTemplate.Codes()[0].m_colors[7], CColorCode::CColor("Black", "Ba"));
    CColorCodeList plain(m_folder.file("ColorCodeList.cfg").c_str());
    EXPECT_FALSE(plain.Load(""));
    EXPECT_TRUE(plain.Codes().empty());
}

TEST_F(ColorCodes, ExportAndImportRoundTrip)
{
    const auto path = m_folder.file("Exchange.clr");
    CColorCodeList exported(path.c_str());
    exported.Codes() = {CColorCode::Default(), fibreCode()};
    ASSERT_TRUE(exported.Save("")) << exported.LastError();
    CColorCodeList imported(path.c_str());
    ASSERT_TRUE(imported.Load("")) << imported.LastError();
    EXPECT_EQ(imported.Codes(), exported.Codes());
    // Find ignores case, and the stored "Field µ" is the second code, index 1.
    EXPECT_EQ(imported.Find("FIELD µ"), 1);
}

TEST_F(ColorCodes, EmptyListLoadsEmptyEvenWithATemplate)
{
    const auto path = m_folder.file("ColorCodeList.cfg");
    CColorCodeList empty(path.c_str());
    ASSERT_TRUE(empty.Save(""));
    CColorCodeList loaded(path.c_str(), CColorCode::Default());
    // The file exists and is sound, so the template is not used; it stands in only when the load
    // fails.
    ASSERT_TRUE(loaded.Load(""));
    EXPECT_TRUE(loaded.Codes().empty());
}

TEST_F(ColorCodes, MissingFoldersReadAsEmptyCodes)
{
    const auto path = m_folder.file("Partial.clr");
    // The tree announces three codes but has a folder for the first only. Codes 1 and 2 still
    // count, with an empty name and no colours.
    writeTree(path, {{u"COLOR SETUP", u"NB COLOR CODE", 3}});
    CColorCodeList list(path.c_str());
    ASSERT_TRUE(list.Load(""));
    ASSERT_EQ(list.Codes().size(), 3u);
    EXPECT_EQ(list.Codes()[0].m_name, CString("First"));
    EXPECT_EQ(list.Codes()[1].m_name, CString());
    EXPECT_TRUE(list.Codes()[1].m_colors.empty());
}

// Exchange files travel between users: a count no list can hold is refused before anything is
// built for it.
TEST_F(ColorCodes, HostileCountsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<const char16_t*, const char16_t*, LONG>> longs;
        const char* reason;
    };
    // One bad count is at the top and one inside a code, so the second case is refused after the
    // number of codes has already been accepted.
    const Case cases[] = {
        {"two thousand million codes", {{u"COLOR SETUP", u"NB COLOR CODE", 2000000000}}, "colour-code count 2000000000"},
        {"a code of a million colours", {{u"COLOR SETUP", u"NB COLOR CODE", 1}, {u"COLOR SETUP\\0", u"NB COLOR", 1000000}},
            "colour count 1000000"},
    };
    for (const auto& c : cases) {
        const auto path = m_folder.file("Hostile.clr");
        writeTree(path, c.longs);
        CColorCodeList imported(path.c_str());
        EXPECT_FALSE(imported.Load("")) << c.what;
        EXPECT_NE(imported.LastError().find(c.reason), std::string::npos) << imported.LastError();
        // Without a template nothing remains, not even the code "First" whose folder was in the
        // file.
        EXPECT_TRUE(imported.Codes().empty()) << c.what;
        CColorCodeList list(path.c_str(), CColorCode::Default());
        EXPECT_FALSE(list.Load("")) << c.what;
        // The same file with a template leaves one code, the default.
        EXPECT_EQ(list.Codes().size(), 1u) << c.what;
    }
}

TEST_F(ColorCodes, CableKeepsAColourCodeTheListHoldsWhateverItsCase)
{
    const auto path = m_folder.file("ColorCodeList.cfg");
    CColorCodeList list(path.c_str());
    list.Codes() = {CColorCode("Blue")};
    ASSERT_TRUE(list.Save(""));
    // The list holds "Blue". "BLUE" matches it and keeps the cable's own spelling, while "Green"
    // is unknown and loses its colours together with the name.
    for (const auto& [name, kept] : {std::pair{"BLUE", true}, {"Green", false}}) {
        CSerializableSetupCableInfo written;
        written.m_colourCodeName = name;
        written.m_colourForm = CSerializableSetupCableInfo::Abbreviations;
        written.m_colours = {"Bu"};
        // The path given here leads to the list the loaded name is looked up in; the record that
        // was written has none.
        CSerializableSetupCableInfo info(path.c_str());
        ASSERT_TRUE(info.LoadImage(written.SaveImage()));
        EXPECT_EQ(info.m_colourCodeName, CString(kept ? name : "")) << name;
        EXPECT_EQ(info.m_colours.size(), kept ? 1u : 0u) << name;
    }
}
