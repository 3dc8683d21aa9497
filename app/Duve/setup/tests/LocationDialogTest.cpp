// The "Location" dialog of the cable page, opened from the page's "..." button beside end A and
// driven inside its own loop: OK only for a text of the list, Add and Delete, the sorted list
// written back, a refused character, and Cancel leaving list and page alone.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::WindowText;

namespace {

bool enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

ModalStep tapOn(int id)
{
    return [id](HWND dialog) { duve::testing::tap(::GetDlgItem(dialog, id)); };
}

ModalStep type(std::u16string text)
{
    return [text](HWND) { duve::testing::typeText(text); };
}

class LocationDialog : public testing::Test {
protected:
    LocationDialog() : m_records(m_folder.folder()) { }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    void pickForA(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_LOCATION_A_PICK), std::move(steps));
    }

    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(LocationDialog, ANewTextCanBeTakenOnlyOnceAdded)
{
    m_records.location.Locations() = { "Zulu", "Alpha" };
    open();
    pickForA({ tapOn(IDC_LOCATION_TEXT), type(u"Mike"),
        [](HWND dialog) {
            EXPECT_FALSE(enabled(dialog, IDOK));
            EXPECT_TRUE(enabled(dialog, IDC_LOCATION_ADD));
            EXPECT_FALSE(enabled(dialog, IDC_LOCATION_DELETE));
        },
        tapOn(IDC_LOCATION_ADD),
        [](HWND dialog) {
            EXPECT_TRUE(enabled(dialog, IDOK));
            EXPECT_FALSE(enabled(dialog, IDC_LOCATION_ADD));
            EXPECT_TRUE(enabled(dialog, IDC_LOCATION_DELETE));
        },
        tapOn(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "Mike");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.location.Locations(), (std::vector<CString>{ "Alpha", "Mike", "Zulu" }));
    EXPECT_EQ(m_records.cables.GetCurrentCable().GetInfo().m_locationA, "Mike");
}

TEST_F(LocationDialog, DeletingTheLastLocationEmptiesTheTextAndForbidsOk)
{
    m_records.location.Locations() = { "Depot" };
    m_records.cables.GetCurrentCable().GetInfo().m_locationA = "Depot";
    open();
    pickForA({ [](HWND dialog) {
                  EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "Depot");
                  EXPECT_TRUE(enabled(dialog, IDOK));
              },
        tapOn(IDC_LOCATION_DELETE),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "");
            EXPECT_FALSE(enabled(dialog, IDOK));
            EXPECT_FALSE(enabled(dialog, IDC_LOCATION_DELETE));
            EXPECT_FALSE(enabled(dialog, IDC_LOCATION_ADD));
        },
        tapOn(IDCANCEL) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "Depot");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.location.Locations(), (std::vector<CString>{ "Depot" })) << "Cancel keeps the list";
}

TEST_F(LocationDialog, ChoosingAnEntryOfTheListTakesItsText)
{
    m_records.location.Locations() = { "North", "South" };
    open();
    pickForA({ [](HWND dialog) {
                  HWND list = ::GetDlgItem(dialog, IDC_LOCATION_LIST);
                  RECT row{};
                  ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
                  duve::testing::tap(list, POINT{ (row.left + row.right) / 2, (row.top + row.bottom) / 2 });
              },
        [](HWND dialog) {
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_LOCATION_TEXT)), "South");
            EXPECT_TRUE(enabled(dialog, IDOK));
        },
        tapOn(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_LOCATION_A)), "South");
}

TEST_F(LocationDialog, ATextAFileNameCannotHoldIsRefused)
{
    open();
    pickForA({ tapOn(IDC_LOCATION_TEXT), type(u"A:B"), tapOn(IDC_LOCATION_ADD),
        [](HWND dialog) { EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_LOCATION_LIST), LB_GETCOUNT, 0, 0), 0); },
        tapOn(IDCANCEL) });
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Invalid characters.\r\n\\ / : * ? \" < > |");
}

} // namespace
