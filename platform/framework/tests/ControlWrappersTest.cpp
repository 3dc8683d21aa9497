// The control wrappers the programs use, each through the calls they make, and the picture and
// menu wrappers.

#include "SampleIds.h"

#include "platform/framework/CAnimateCtrl.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CImageList.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CProgressCtrl.h"
#include "platform/framework/CSliderCtrl.h"
#include "platform/framework/CSpinButtonCtrl.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CTabCtrl.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// Gives each wrapper test a fresh visible parent, since child controls need one. The controls are
// locals of the test body, so they are gone before TearDown destroys the parent.
class Wrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
};

TEST_F(Wrappers, AListControlTakesColumnsItemsTextDataAndSelection)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, 10));
    EXPECT_EQ(list.InsertColumn(0, "Event", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Distance (km)", LVCFMT_RIGHT, 100), 1);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const char* events[] = {"Launch", "Splice", "Connector", "End"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.InsertItem(i, events[i]), i);
        // std::to_string writes six decimals, so 2.5 becomes "2.500000" and its first four
        // characters "2.50", the text expected for item 1 further down.
        list.SetItemText(i, 1, std::to_string(i * 2.5).substr(0, 4).c_str());
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(2, 0), "Connector");
    EXPECT_EQ(list.GetItemText(1, 1), "2.50");
    EXPECT_EQ(list.GetItemData(3), 103u);
    // The last argument is the mask of the state bits to change, so only the selection is touched.
    // The list lacks LVS_SINGLESEL, so the second selection adds to the first.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    std::vector<int> selected;
    for (POSITION position = list.GetFirstSelectedItemPosition(); position;)
        selected.push_back(list.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
    // Later items move up by one: "Splice" was item 1 and is now item 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), "Splice");
    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_EQ(list.HitTest(CPoint(row.left + 2, row.top + 2)), 0);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(Wrappers, TheSimpleControlsKeepTheirTextChecksAndSelections)
{
    CButton check;
    ASSERT_TRUE(check.Create("Averaging", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &m_parent, 1));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER, CRect(0, 30, 100, 52), &m_parent, 2));
    edit.SetWindowText("1550 nm");
    // Selects characters 0 to 3, "1550". ReplaceSel puts "1625" in their place and leaves the
    // caret behind it with nothing selected, so GetSel answers 4 and 4.
    edit.SetSel(0, 4);
    edit.ReplaceSel("1625");
    EXPECT_EQ(edit.GetWindowText(), "1625 nm");
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 4);
    CListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 60, 100, 120), &m_parent, 3));
    box.AddString("Fibre A");
    box.AddString("Fibre B");
    box.SetItemData(1, 42);
    box.SetCurSel(1);
    CString text;
    box.GetText(box.GetCurSel(), text);
    EXPECT_EQ(text, "Fibre B");
    EXPECT_EQ(box.GetItemData(1), 42u);
    EXPECT_EQ(box.FindStringExact(-1, "Fibre A"), 0);
    CComboBox combo;
    // A combo box's height includes its drop-down list, hence 70 pixels for a one-line control.
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 130, 100, 200), &m_parent, 4));
    combo.AddString("1310");
    combo.AddString("1550");
    combo.SelectString(-1, "1550");
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, "1550");
    CStatic label;
    ASSERT_TRUE(label.Create("Ready", WS_CHILD | SS_ICON, CRect(0, 210, 32, 242), &m_parent));
    // Predefined icons are shared by the system, so the test does not destroy this one.
    auto icon = ::LoadIconW(nullptr, IDI_INFORMATION);
    label.SetIcon(icon);
    EXPECT_EQ(label.GetIcon(), icon);
}

TEST_F(Wrappers, TreesTabsSlidersSpinsAndProgressBarsTakeTheirValues)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASLINES, CRect(0, 0, 150, 150), &m_parent, 1));
    auto root = tree.InsertItem("Link");
    auto child = tree.InsertItem("Section 1", root);
    tree.SetItemData(child, 7);
    EXPECT_EQ(tree.GetChildItem(root), child);
    EXPECT_EQ(tree.GetParentItem(child), root);
    EXPECT_EQ(tree.GetItemText(child), "Section 1");
    EXPECT_EQ(tree.GetItemData(child), 7u);
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    EXPECT_EQ(tree.GetCount(), 2u);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD, CRect(160, 0, 390, 100), &m_parent, 2));
    tabs.InsertItem(0, "Setup");
    tabs.InsertItem(1, "Events");
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD, CRect(160, 110, 390, 140), &m_parent, 3));
    slider.SetRange(0, 50);
    slider.SetPos(70);
    EXPECT_EQ(slider.GetPos(), 50) << "kept within the range";

    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(160, 150, 240, 172), &m_parent, 4));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 0, 0), &m_parent, 5));
    // UDS_SETBUDDYINT makes the spin control write its position into the buddy's text, so the
    // buddy has to be set before SetPos32 for "12" to appear there.
    spin.SetBuddy(&buddy);
    spin.SetRange32(0, 20);
    spin.SetPos32(12);
    EXPECT_EQ(buddy.GetWindowText(), "12");
    CRect arrows;
    spin.GetWindowRect(&arrows);
    EXPECT_EQ(arrows.Width(), ::GetSystemMetrics(SM_CXVSCROLL)) << "made 0 x 0, it takes its usual size";

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(160, 180, 390, 200), &m_parent, 6));
    progress.SetRange32(0, 200);
    progress.SetStep(25);
    // A progress bar starts at 0: one step of 25 and an offset of 5 make 30.
    progress.StepIt();
    progress.OffsetPos(5);
    EXPECT_EQ(progress.GetPos(), 30);
}

TEST_F(Wrappers, BitmapsImageListsAndPalettesComeFromTheirWrappers)
{
    CBitmap stripes;
    ASSERT_TRUE(stripes.LoadBitmap(IDB_STRIPES));
    BITMAP info{};
    stripes.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 4);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(999));

    CImageList images;
    // The strip is 4 pixels wide and is cut into images 2 wide, which gives images 0 and 1. The
    // icon added next gets index 2.
    ASSERT_TRUE(images.Create(IDB_STRIPES, 2, 0, RGB(255, 255, 255)));
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(images.Add(::LoadIconW(nullptr, IDI_WARNING)), 2);

    // LOGPALETTE ends in an array declared with one entry, and further entries run on past the
    // struct, so it is built in a byte buffer with room for them.
    std::vector<std::byte> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 2;
    log->palPalEntry[0] = {255, 0, 0, 0};
    log->palPalEntry[1] = {0, 0, 255, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    EXPECT_EQ(palette.GetEntryCount(), 2);
    // The nearest entry is blue at index 1: (0, 0, 200) differs from (0, 0, 255) by 55 in one
    // channel, but from red in two.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 0, 200)), 1u);
    CClientDC dc(&m_parent);
    CPalette* old = dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc.RealizePalette(), 2u);
    // The old palette goes back before palette is destroyed, because one that is still selected
    // should not be deleted.
    dc.SelectPalette(old, FALSE);
}

TEST_F(Wrappers, TheSystemMenuOfAWindowDisablesClose)
{
    CMenu* system = m_parent.GetSystemMenu(FALSE);
    ASSERT_NE(system, nullptr);
    // EnableMenuItem answers the state before the change, so MF_ENABLED shows that Close was
    // available until now. GetSystemMenu(FALSE) gives the window its own copy to change, not the
    // shared default.
    EXPECT_EQ(system->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(system->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    m_parent.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_TRUE(::IsWindow(m_parent.m_hWnd)) << "Close is disabled";
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    menu.AppendMenu(MF_STRING, 100, "&Acquire");
    ASSERT_TRUE(m_parent.SetMenu(&menu));
    EXPECT_EQ(m_parent.GetMenu()->GetMenuItemID(0), 100u);
    // A window destroys the menu it carries when it is destroyed itself. Taking the menu off first
    // leaves it to the test, which then destroys it once.
    m_parent.SetMenu(nullptr);
    EXPECT_TRUE(menu.DestroyMenu());
}

// The parent hears ACN_START and ACN_STOP.
class CAnimationParent : public CWnd {
public:
    std::vector<UINT> m_heard;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Commands from controls carry a window handle in lParam; menu and accelerator commands
        // have 0 there and are not noted. The notification code is in the high word of wParam.
        if (lParam)
            m_heard.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST(AnimationControl, AClipPlaysItsFramesOnceAndTellsTheParent)
{
    CAnimationParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CAnimateCtrl clip;
    ASSERT_TRUE(clip.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(0, 0, 20, 20), &parent, 9));
    // -1 as the last frame means up to the end, and the final 1 means play once.
    EXPECT_FALSE(clip.Play(0, static_cast<UINT>(-1), 1)) << "nothing open";
    EXPECT_FALSE(clip.Open("/no/such/clip.gif"));
    ASSERT_TRUE(clip.Open(IDR_BEACON));
    ASSERT_TRUE(clip.Play(0, static_cast<UINT>(-1), 1));
    EXPECT_TRUE(clip.IsPlaying());
    // With this limit a clip that does not stop fails the check after the loop and does not hang
    // the run.
    auto until = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (clip.IsPlaying() && std::chrono::steady_clock::now() < until) {
        MSG msg;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        // The wait above ends on a message or after 50 ms. Queued messages are dispatched before
        // each new check because timer messages reach a window only that way.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    EXPECT_FALSE(clip.IsPlaying()) << "three frames of 50 ms, once";
    // The refused Play and the failed Open left no entry: there is exactly one start and one stop,
    // from the one run that played.
    EXPECT_EQ(parent.m_heard, (std::vector<UINT>{ACN_START, ACN_STOP}));
    auto file = duve::testing::inSource("platform/controls/tests/beacon.gif").string();
    EXPECT_TRUE(clip.Open(file.c_str())) << "a clip file";
    parent.DestroyWindow();
}

} // namespace
