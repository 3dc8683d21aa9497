// The "Cable ID" dialog of the cable page, opened from its "..." button and driven inside its
// own loop: cables chosen, added and deleted by identifier, and what the page shows afterwards.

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

// The caret to the end and every character before it erased.
ModalStep ClearText()
{
    // Thirty presses are more than the identifiers used here need, and Backspace in an empty edit
    // field changes nothing. An identifier longer than thirty characters would keep its beginning.
    return [](HWND) {
        duve::testing::pressKey(VK_END);
        for (int key = 0; key < 30; ++key)
            duve::testing::pressKey(VK_BACK);
    };
}

// The entry is an index into the list box, not into the cables: cables without an identifier are
// not listed, so the two can differ. The row's rectangle is asked for when the step runs, after
// earlier steps may have changed the list.
ModalStep tapEntry(int entry)
{
    return [entry](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_CABLE_ID_LIST);
        RECT row{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&row));
        duve::testing::tap(list, POINT{ (row.left + row.right) / 2, (row.top + row.bottom) / 2 });
    };
}

std::string edit(HWND dialog) { return WindowText(::GetDlgItem(dialog, IDC_CABLE_ID_TEXT)); }

int entries(HWND dialog) { return static_cast<int>(::SendMessageW(::GetDlgItem(dialog, IDC_CABLE_ID_LIST), LB_GETCOUNT, 0, 0)); }

class CableIdDialog : public testing::Test {
protected:
    CableIdDialog() : m_records(m_folder.folder()) { }
    // Cables in order, each an identifier and its location A; the last is current.
    void cables(std::vector<std::pair<const char*, const char*>> made)
    {
        // New caller records already hold one cable; it is removed so that the count and the
        // indexes are exactly those of the cables given.
        m_records.cables.RemoveCable(0);
        for (const auto& [identifier, location] : made) {
            CSerializableSetupCable cable;
            cable.GetInfo().m_cableId = identifier;
            cable.GetInfo().m_locationA = location;
            m_records.cables.AddCable(cable);
        }
    }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    // The dialog keeps control until it closes, so the steps are passed in beforehand and have to
    // end by closing it.
    void run(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_CABLE_ID_PICK), std::move(steps));
    }
    std::string shown(int id) { return WindowText(m_opened->pageControl(id)); }
    // The caller's cables once the setup dialog's OK has handed the working ones back.
    CSerializableMultipleSetupCable& list()
    {
        // Reading the list can close the setup dialog: while that is visible its OK is tapped
        // first, later calls find it gone and just return the cables. Checks with shown() must
        // therefore come before the first call after open().
        if (m_opened && m_opened->dialog().GetSafeHwnd() && ::IsWindowVisible(m_opened->dialog().GetSafeHwnd()))
            m_opened->tapDialogButton(IDOK);
        return m_records.cables;
    }

    // The sheet is declared last and so is destroyed first, while the records and the folder it
    // was opened with still exist.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(CableIdDialog, ChoosingAnotherIdentifierMakesItsCableCurrent)
{
    cables({ { "C1", "East" }, { "", "Nowhere" }, { "C2", "West" } });
    // No sheet is open yet, so list() gives plain access here; it moves the current cable from C2,
    // the last one added, back to C1.
    list().SetCurrentIndex(0);
    open();
    run({ [](HWND dialog) {
             EXPECT_EQ(entries(dialog), 2) << "cables without identifier are not listed";
             EXPECT_EQ(edit(dialog), "C1");
             EXPECT_TRUE(ControlEnabled(dialog, IDOK));
             // The text is still "C1", an identifier already in the list, so there is nothing to
             // add.
             EXPECT_FALSE(ControlEnabled(dialog, IDC_CABLE_ID_ADD));
         },
        tapEntry(1), [](HWND dialog) { EXPECT_EQ(edit(dialog), "C2"); }, TapControl(IDOK) });
    EXPECT_EQ(shown(IDC_CABLE_ID), "C2");
    EXPECT_EQ(shown(IDC_LOCATION_A), "West");
}

TEST_F(CableIdDialog, AddingToAnIdentifiedCableCopiesItUnderTheNewIdentifier)
{
    cables({ { "C1", "East" } });
    open();
    // The old identifier is erased first, otherwise the new text would be joined to "C1".
    run({ TapControl(IDC_CABLE_ID_TEXT), ClearText(), TypeText(u"  N7"), TapControl(IDC_CABLE_ID_ADD),
        [](HWND dialog) {
            EXPECT_EQ(entries(dialog), 2);
            EXPECT_EQ(edit(dialog), "N7") << "leading blanks removed";
            EXPECT_TRUE(ControlEnabled(dialog, IDOK));
        },
        TapControl(IDOK) });
    // "East" was entered for C1; finding it on the page under N7 shows that the new cable started
    // as a copy.
    EXPECT_EQ(shown(IDC_LOCATION_A), "East");
    ASSERT_EQ(list().GetCount(), 2);
    EXPECT_EQ(list().GetCable(0).GetInfo().m_cableId, "C1");
    EXPECT_EQ(list().GetCurrentCable().GetInfo().m_cableId, "N7");
}

TEST_F(CableIdDialog, AddingToACableWithoutIdentifierNamesIt)
{
    cables({ { "", "Here" } });
    open();
    // With an empty text and an empty list there is nothing to add, delete or confirm. Typing an
    // identifier and adding it is what makes OK usable.
    run({ [](HWND dialog) {
             EXPECT_FALSE(ControlEnabled(dialog, IDC_CABLE_ID_ADD));
             EXPECT_FALSE(ControlEnabled(dialog, IDC_CABLE_ID_DELETE));
             EXPECT_FALSE(ControlEnabled(dialog, IDOK));
         },
        TapControl(IDC_CABLE_ID_TEXT), TypeText(u"First"), TapControl(IDC_CABLE_ID_ADD), TapControl(IDOK) });
    EXPECT_EQ(shown(IDC_CABLE_ID), "First");
    // Still one cable: the unnamed one received the identifier, no second one was created beside
    // it.
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(list().GetCurrentCable().GetInfo().m_cableId, "First");
}

TEST_F(CableIdDialog, DeletingTheLastIdentifiedCableLeavesTheFirstUnnamedCurrent)
{
    cables({ { "", "Unnamed" }, { "C1", "East" } });
    open();
    // The answer has to be waiting before the steps run, because the question comes up while
    // Delete is being handled inside run().
    m_opened->answers = { IDYES };
    run({ TapControl(IDC_CABLE_ID_DELETE),
        [](HWND dialog) {
            EXPECT_EQ(entries(dialog), 0);
            EXPECT_EQ(edit(dialog), "");
        },
        TapControl(IDCANCEL) });
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Do you want to delete the following cable: C1?");
    EXPECT_EQ(shown(IDC_LOCATION_A), "Unnamed");
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(list().GetCurrentIndex(), 0);
}

TEST_F(CableIdDialog, DeletingTheOnlyCableLeavesADefaultOne)
{
    cables({ { "C1", "East" } });
    open();
    m_opened->answers = { IDYES };
    // The list may not become empty, so removing its single cable puts a default one, without
    // identifier or location, in its place.
    run({ TapControl(IDC_CABLE_ID_DELETE), TapControl(IDCANCEL) });
    EXPECT_EQ(shown(IDC_LOCATION_A), "");
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(list().GetCurrentCable().GetInfo().m_cableId, "");
}

TEST_F(CableIdDialog, AnsweringNoDeletesNothing)
{
    cables({ { "C1", "East" }, { "C2", "West" } });
    open();
    m_opened->answers = { IDNO };
    // The list still has two entries after the refusal, and OK then keeps C2, the cable that was
    // current all along.
    run({ TapControl(IDC_CABLE_ID_DELETE), [](HWND dialog) { EXPECT_EQ(entries(dialog), 2); }, TapControl(IDOK) });
    EXPECT_EQ(shown(IDC_CABLE_ID), "C2");
    EXPECT_EQ(list().GetCount(), 2);
}

TEST_F(CableIdDialog, OkOnANamedCableDropsTheUnnamedCurrentOne)
{
    cables({ { "C1", "East" }, { "", "Scratch" } });
    open();
    // "Scratch" is current but unlisted, so entry 0 is C1. Confirming C1 leaves one cable: the
    // unnamed one is dropped rather than kept without a way to choose it.
    run({ tapEntry(0), TapControl(IDOK) });
    EXPECT_EQ(shown(IDC_LOCATION_A), "East");
    ASSERT_EQ(list().GetCount(), 1);
    EXPECT_EQ(list().GetCurrentCable().GetInfo().m_cableId, "C1");
}

TEST_F(CableIdDialog, AnIdentifierAFileNameCannotHoldIsRefused)
{
    cables({ { "C1", "East" } });
    open();
    // The "|" makes Add ask its question and leave the list at one entry; Cancel then closes the
    // dialog with the record unchanged.
    run({ TapControl(IDC_CABLE_ID_TEXT), ClearText(), TypeText(u"x|y"), TapControl(IDC_CABLE_ID_ADD),
        [](HWND dialog) { EXPECT_EQ(entries(dialog), 1); }, TapControl(IDCANCEL) });
    EXPECT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(list().GetCount(), 1);
}

TEST_F(CableIdDialog, TextTypedOnThePageReachesTheCableBeforeTheDialog)
{
    cables({ { "C1", "" }, { "C2", "West" } });
    // C1 is made current so that the text typed on the page belongs to it and not to C2.
    list().SetCurrentIndex(0);
    open();
    m_opened->tapPageControl(IDC_LOCATION_A);
    duve::testing::typeText(u"Typed");
    duve::testing::pumpQueued();
    // The dialog switches to C2. The typed text must be stored in C1 before that, otherwise the
    // change of cable would replace it on the page and C1 would keep its empty location.
    run({ tapEntry(1), TapControl(IDOK) });
    EXPECT_EQ(list().GetCable(0).GetInfo().m_locationA, "Typed");
}

} // namespace
