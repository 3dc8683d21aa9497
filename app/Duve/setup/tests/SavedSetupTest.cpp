// Saved setups from the general page: saved under a checked name, loaded back into the working
// records (all of a file or nothing), deleted, and the list and its controls after each.

#include "app/Duve/setup/CSetupGeneral.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/controls/DialogApi.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;

namespace {

// Saves, loads and deletes setups through the general page and compares the controls, the files
// and the caller's records. open() builds a sheet and replaces the page's name prompt with one
// that takes names from m_names. Replies to questions are put into m_opened->answers before the
// tap or key that raises them, and the texts asked are collected in m_opened->questions. Files are
// expected as .stp in the Setup folder under the scratch folder.
class SavedSetups : public testing::Test {
protected:
    SavedSetups() : m_records(m_folder.folder()) { }

    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        // Set anew in each open(), since every sheet has its own general page. An empty queue
        // returns no name at all, which is different from an empty name.
        general().SetNameEntry([this](const CString&) -> std::optional<CString> {
            if (m_names.empty())
                return std::nullopt;
            const CString name = m_names.front();
            m_names.pop_front();
            return name;
        });
    }
    // Valid only after open(), and it relies on page 0 being the general page.
    CSetupGeneral& general() { return *dynamic_cast<CSetupGeneral*>(m_opened->sheet().GetSetupPage(0)); }
    std::filesystem::path setupFile(const std::string& name) const { return m_folder.path() / "Setup" / (name + ".stp"); }
    void save(const CString& name)
    {
        // Queued before the tap, because the page asks for the name while the tap is being
        // handled.
        m_names.push_back(name);
        m_opened->tapPageControl(IDC_SAVE_SETUP);
    }
    // A drop-down list opened by a touch, the entry above the selected one taken with the keyboard.
    void choosePrevious(int id)
    {
        m_opened->tapPageControl(id);
        duve::testing::pressKey(VK_UP);
        duve::testing::pressKey(VK_RETURN);
        duve::testing::pumpQueued();
    }
    // "Configure DUVE Using:" set from "Current Setup" to "Saved Setup".
    void useSavedSetups() { choosePrevious(IDC_CONFIGURE_USING); }
    int savedSetupCount() { return static_cast<int>(::SendMessageW(m_opened->pageControl(IDC_SAVED_SETUP), CB_GETCOUNT, 0, 0)); }
    bool gridChecked() { return ::IsDlgButtonChecked(general().GetSafeHwnd(), IDC_GRID) == BST_CHECKED; }

    // The sheet works on m_records, built from m_folder's path, so it is declared later and
    // destroyed earlier.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
    std::deque<CString> m_names;
};

TEST_F(SavedSetups, SavedThenLoadedBackOverLaterChanges)
{
    m_records.general.SetGrid(1);
    open();
    save("Site A");
    ASSERT_TRUE(std::filesystem::exists(setupFile("Site A")));
    // Turns the grid off after Site A was saved with it on, so the two files differ in a value
    // that can be seen on the page.
    m_opened->tapPageControl(IDC_GRID);
    save("Site B");
    EXPECT_EQ(savedSetupCount(), 2);
    EXPECT_FALSE(gridChecked());
    useSavedSetups();
    m_opened->answers = { IDYES };
    // Site B, saved last, is the selected entry, so the one above it is Site A, whose grid value
    // is on.
    choosePrevious(IDC_SAVED_SETUP);
    EXPECT_TRUE(gridChecked());
    // One question in all: neither the two saves nor the switch to saved setups asked anything.
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], CSetupPage::LoadText(IDS_LOAD_SETUP_QUESTION).GetString());
}

TEST_F(SavedSetups, AnsweringNoToTheLoadKeepsTheWorkingValues)
{
    m_records.general.SetGrid(1);
    open();
    save("Site A");
    m_opened->tapPageControl(IDC_GRID);
    save("Site B");
    useSavedSetups();
    m_opened->answers = { IDNO };
    choosePrevious(IDC_SAVED_SETUP);
    EXPECT_FALSE(gridChecked());
    // The selection stays on Site A although its values were not loaded.
    EXPECT_EQ(::SendMessageW(m_opened->pageControl(IDC_SAVED_SETUP), CB_GETCURSEL, 0, 0), 0);
}

struct NameCase {
    const char* name;
    std::string text;
    bool accepted;
};

void PrintTo(const NameCase& name, std::ostream* out) { *out << name.name; }

// SavedSetups already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetupNames : public SavedSetups, public testing::WithParamInterface<NameCase> { };

TEST_P(SetupNames, OnlyValidNamesAreSaved)
{
    open();
    save(CString(GetParam().text.c_str()));
    // For the empty name the left side is false whatever lies on disk, so that case is really
    // decided by the message checked below.
    EXPECT_EQ(std::filesystem::exists(setupFile(GetParam().text)) && !GetParam().text.empty(), GetParam().accepted);
    if (GetParam().accepted)
        EXPECT_TRUE(m_opened->questions.empty());
    else
        EXPECT_EQ(m_opened->questions, std::vector<std::string>{ CSetupPage::LoadText(IDS_INVALID_SETUP_NAME).GetString() });
}

// Eighty characters are the longest name accepted and 81 the first refused. The equals sign is
// refused too, although Windows allows it in file names.
INSTANTIATE_TEST_SUITE_P(Names, SetupNames,
    testing::Values(NameCase{ "Empty", "", false }, NameCase{ "EightyCharacters", std::string(80, 'n'), true },
        NameCase{ "EightyOneCharacters", std::string(81, 'n'), false }, NameCase{ "Backslash", "a\\b", false },
        NameCase{ "Slash", "a/b", false }, NameCase{ "Colon", "a:b", false }, NameCase{ "Star", "a*b", false },
        NameCase{ "Equals", "a=b", false }, NameCase{ "Question", "a?b", false }, NameCase{ "Quote", "a\"b", false },
        NameCase{ "Less", "a<b", false }, NameCase{ "Greater", "a>b", false }, NameCase{ "Bar", "a|b", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedSetups, AnExistingNameIsOverwrittenOnlyWhenTheUserAgrees)
{
    open();
    save("Site A");
    const auto first = duve::testing::readWholeFile(setupFile("Site A"));
    // Without a changed value the second save could write the same bytes, and the comparison could
    // not tell an overwrite from a refusal.
    m_opened->tapPageControl(IDC_GRID);
    m_opened->answers = { IDNO };
    // The name differs only in case and still counts as existing, so the question is asked and the
    // No leaves the file untouched.
    save("site a");
    EXPECT_EQ(duve::testing::readWholeFile(setupFile("Site A")), first);
    m_opened->answers = { IDYES };
    save("Site A");
    EXPECT_NE(duve::testing::readWholeFile(setupFile("Site A")), first);
    // One question for each repeated name; the first save of Site A asked nothing.
    EXPECT_EQ(m_opened->questions.size(), 2u);
}

TEST_F(SavedSetups, DeletingTheLastSavedSetupReturnsToTheCurrentSetup)
{
    open();
    save("Site A");
    useSavedSetups();
    EXPECT_TRUE(::IsWindowEnabled(m_opened->pageControl(IDC_DELETE_SETUP)));
    m_opened->answers = { IDYES };
    m_opened->tapPageControl(IDC_DELETE_SETUP);
    EXPECT_FALSE(std::filesystem::exists(setupFile("Site A")));
    EXPECT_EQ(savedSetupCount(), 0);
    // Entry 1 is "Current Setup"; useSavedSetups had moved the choice to entry 0.
    EXPECT_EQ(::SendMessageW(m_opened->pageControl(IDC_CONFIGURE_USING), CB_GETCURSEL, 0, 0), 1);
    for (int id : { IDC_SAVED_SETUP, IDC_DELETE_SETUP, IDC_SAVED_SETUP_LABEL })
        EXPECT_FALSE(::IsWindowEnabled(m_opened->pageControl(id))) << id;
}

// A file that cannot be read leaves every working record as it was, and the pages keep editing
// them: OK afterwards writes what the pages show.
TEST_F(SavedSetups, AnUnreadableSavedSetupKeepsTheWorkingRecords)
{
    // The folder and the file are made by hand before open(), so that the page finds the setup
    // when it fills its list.
    std::filesystem::create_directories(m_folder.path() / "Setup");
    duve::testing::writeWholeFile(setupFile("Broken"), { 3, 0, 'x', 'y' });
    m_records.general.SetGrid(1);
    m_records.general.SetLossDecimals(2);
    open();
    m_opened->tapPageControl(IDC_GRID);
    // "Good" sorts after "Broken" and is selected once saved, so choosing the entry above it picks
    // the unreadable file.
    save("Good");
    useSavedSetups();
    m_opened->answers = { IDYES };
    choosePrevious(IDC_SAVED_SETUP);
    ASSERT_FALSE(m_opened->questions.empty());
    // The last text is compared, because the load question comes before the message about the
    // failure.
    EXPECT_EQ(m_opened->questions.back(), CSetupPage::LoadText(IDS_SETUP_NOT_LOADED).GetString());
    EXPECT_FALSE(gridChecked());
    m_opened->tapDialogButton(IDOK);
    // The grid was 1 in the caller's record and was turned off on the page before the failed load.
    // Reading 0 here shows that the page still edits the records which OK writes.
    EXPECT_EQ(m_records.general.GetGrid(), 0);
    EXPECT_EQ(m_records.general.GetLossDecimals(), 2);
    // Loaded into a fresh record, so the value comes from the file on disk and not from memory.
    CSrzSetupGeneral written;
    ASSERT_TRUE(written.Load(m_folder.folder() + "SetupGeneral.cfg"));
    EXPECT_EQ(written.GetGrid(), 0);
}

} // namespace
