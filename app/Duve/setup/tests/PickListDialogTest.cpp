// The pick-list dialog behind the cable page's maker and fibre-type buttons, driven inside its
// own loop: a text of the list chosen at once, a new text taken only once added, additions kept
// with Cancel too, and a refused character.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::ControlEnabled;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::TapControl;
using setup_testing::TypeText;
using setup_testing::WindowText;

namespace {

// Opens the maker pick list from the Cable page and checks both the dialog's buttons and what is
// left in the field and the list. The fixture fills cableMfr with two entries, open() builds the
// sheet over the records, and pickMaker runs its steps while the dialog is modal. The list is read
// back with entriesOf after the sheet's OK, because that is when additions reach the caller's
// records.
std::vector<std::string> entriesOf(const CSerializableSetup& list)
{
    std::vector<std::string> entries;
    for (LONG i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetEntry(i).GetString());
    return entries;
}

class PickListDialog : public testing::Test {
protected:
    PickListDialog() : m_records(m_folder.folder())
    {
        // Added out of alphabetical order on purpose for the checks: the dialog and the saved list
        // both sort, so Arvelle is at index 0 and Coldmere at 1.
        m_records.cableMfr.AddEntry("Coldmere");
        m_records.cableMfr.AddEntry("Arvelle");
    }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    void pickMaker(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_CABLE_MFR_PICK), std::move(steps));
    }

    // The sheet works on m_records, which was built from m_folder's path, so these are declared in
    // the order that destroys the sheet first.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(PickListDialog, TheFieldsTextOfTheListIsChosenAtOnce)
{
    // The lower-case text still matches "Coldmere", so the match ignores case. Add is disabled
    // because the text is already in the list.
    m_records.cables.GetCurrentCable().GetInfo().m_cableMaker = "coldmere";
    open();
    pickMaker({ [](HWND dialog) {
                   EXPECT_EQ(WindowText(dialog), "Cable Mfr");
                   EXPECT_TRUE(ControlEnabled(dialog, IDOK));
                   EXPECT_TRUE(ControlEnabled(dialog, IDC_COMMON_LIST_DELETE));
                   EXPECT_FALSE(ControlEnabled(dialog, IDC_COMMON_LIST_ADD));
                   EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_COMMON_LIST), LB_GETCURSEL, 0, 0), 1);
               },
        TapControl(IDCANCEL) });
}

TEST_F(PickListDialog, ANewTextIsTakenOnceAddedAndReachesTheFieldAndTheList)
{
    open();
    // A text outside the list keeps OK disabled; adding it puts it in the list and enables OK.
    pickMaker({ TapControl(IDC_COMMON_LIST_TEXT), TypeText(u"Surrowby"),
        [](HWND dialog) { EXPECT_FALSE(ControlEnabled(dialog, IDOK)); }, TapControl(IDC_COMMON_LIST_ADD),
        [](HWND dialog) { EXPECT_TRUE(ControlEnabled(dialog, IDOK)); }, TapControl(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_CABLE_MFR)), "Surrowby");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(entriesOf(m_records.cableMfr), (std::vector<std::string>{ "Arvelle", "Coldmere", "Surrowby" }));
    EXPECT_EQ(m_records.cables.GetCurrentCable().GetInfo().m_cableMaker, "Surrowby");
}

TEST_F(PickListDialog, CancelKeepsWhatWasAddedButLeavesTheField)
{
    m_records.cables.GetCurrentCable().GetInfo().m_cableMaker = "Arvelle";
    open();
    // The edit starts with the field's text and the typed "x" lands at its end, so the new entry
    // is "Arvellex". Cancel leaves the field alone but does not take the entry back.
    pickMaker({ TapControl(IDC_COMMON_LIST_TEXT), TypeText(u"x"), TapControl(IDC_COMMON_LIST_ADD),
        TapControl(IDCANCEL) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_CABLE_MFR)), "Arvelle");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(entriesOf(m_records.cableMfr), (std::vector<std::string>{ "Arvelle", "Arvellex", "Coldmere" }));
}

TEST_F(PickListDialog, AnEntryAFileNameCannotHoldIsRefused)
{
    open();
    // The count stays at the fixture's two entries, which shows that the text was refused at Add
    // and not later at OK.
    pickMaker({ TapControl(IDC_COMMON_LIST_TEXT), TypeText(u"A|B"), TapControl(IDC_COMMON_LIST_ADD),
        [](HWND dialog) { EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_COMMON_LIST), LB_GETCOUNT, 0, 0), 2); },
        TapControl(IDCANCEL) });
    EXPECT_EQ(m_opened->questions, (std::vector<std::string>{ "Invalid characters.\r\n\\ / : * ? \" < > |" }));
}

} // namespace
