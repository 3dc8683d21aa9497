// The "Location" dialog of the cable page, opened from the page's "..." button beside end A and
// driven inside its own loop: OK only for a text of the list, Add and Delete, the sorted list
// written back, a refused character, and Cancel leaving list and page alone.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::WindowText;
using setup_testing::ControlEnabled;
using setup_testing::TapControl;
using setup_testing::TypeText;

namespace {

// Each test puts its locations into the records, calls open() to build the sheet on them and show
// the cable page, and hands pickForA() the steps to play inside the dialog. Results are read at
// two stages: the page's end A field as soon as the dialog has closed, and the records after the
// sheet's own OK. Whatever a test wants the sheet to start from must therefore be set before
// open().
class LocationDialog : public testing::Test {
protected:
    LocationDialog() : m_records(m_folder.folder()) { }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    // The step list has to end with a tap on OK or Cancel, which ends the dialog's loop.
    void pickForA(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_LOCATION_A_PICK), std::move(steps));
    }

    // The order matters: the records are built with the folder, and the sheet, declared last, is
    // destroyed before the two it was built on.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(LocationDialog, ANewTextCanBeTakenOnlyOnceAdded)
{
    // Out of order on purpose: with "Mike" added, the list must come back as Alpha, Mike, Zulu.
    m_records.location.Locations() = { "Zulu", "Alpha" };
    open();
    pickForA({ TapControl(IDC_LOCATION_TEXT), TypeText(u"Mike"),
        [](HWND dialog) {
            // "Mike" is not in the list yet, so it can be added but neither taken nor deleted;
            // after Add the three buttons are the other way round.
            EXPECT_FALSE(ControlEnabled(dialog, IDOK));
            EXPECT_TRUE(ControlEnabled(dialog, IDC_LOCATION_ADD));
            EXPECT_FALSE(ControlEnabled(dialog, IDC_LOCATION_DELETE));
        },
        TapControl(IDC_LOCATION_ADD),
        [](HWND dialog) {
            EXPECT_TRUE(ControlEnabled(dialog, IDOK));
            EXPECT_FALSE(ControlEnabled(dialog, IDC_LOCATION_ADD));
            EXPECT_TRUE(ControlEnabled(dialog, IDC_LOCATION_DELETE));
        },
        TapControl(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "Mike");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.location.Locations(), (std::vector<CString>{ "Alpha", "Mike", "Zulu" }));
    EXPECT_EQ(m_records.cables.GetCurrentCable().GetInfo().m_locationA, "Mike");
}

TEST_F(LocationDialog, DeletingTheLastLocationEmptiesTheTextAndForbidsOk)
{
    m_records.location.Locations() = { "Depot" };
    // The end's text is preset to the one entry of the list, so the dialog opens with OK already
    // enabled.
    m_records.cables.GetCurrentCable().GetInfo().m_locationA = "Depot";
    open();
    pickForA({ [](HWND dialog) {
                  EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "Depot");
                  EXPECT_TRUE(ControlEnabled(dialog, IDOK));
              },
        TapControl(IDC_LOCATION_DELETE),
        [](HWND dialog) {
            // With text and list both empty there is nothing to take, delete or add, which leaves
            // Cancel as the way out.
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "");
            EXPECT_FALSE(ControlEnabled(dialog, IDOK));
            EXPECT_FALSE(ControlEnabled(dialog, IDC_LOCATION_DELETE));
            EXPECT_FALSE(ControlEnabled(dialog, IDC_LOCATION_ADD));
        },
        TapControl(IDCANCEL) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "Depot");
    // The sheet is closed with OK, so that "Depot" still being in the list is owed to the dialog's
    // Cancel alone.
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.location.Locations(), (std::vector<CString>{ "Depot" })) << "Cancel keeps the list";
}

TEST_F(LocationDialog, ChoosingAnEntryOfTheListTakesItsText)
{
    m_records.location.Locations() = { "North", "South" };
    open();
    pickForA({ [](HWND dialog) {
                  HWND list = ::GetDlgItem(dialog, IDC_LOCATION_LIST);
                  // Item numbers start at 0, so 1 is "South". The rectangle is in the list's own
                  // client coordinates, as is the point tapped in its middle.
                  RECT row{};
                  ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
                  duve::testing::tap(list, POINT{ (row.left + row.right) / 2, (row.top + row.bottom) / 2 });
              },
        [](HWND dialog) {
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "South");
            EXPECT_TRUE(ControlEnabled(dialog, IDOK));
        },
        TapControl(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "South");
}

TEST_F(LocationDialog, ATextAFileNameCannotHoldIsRefused)
{
    open();
    // The colon makes "A:B" unfit, and the list, which had no entry, must still count 0 after Add.
    pickForA({ TapControl(IDC_LOCATION_TEXT), TypeText(u"A:B"), TapControl(IDC_LOCATION_ADD),
        [](HWND dialog) { EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_LOCATION_LIST), LB_GETCOUNT, 0, 0), 0); },
        TapControl(IDCANCEL) });
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Invalid characters.\r\n\\ / : * ? \" < > |");
}

} // namespace
