// Duve's tabbed sheet and the button scroll strip, used as a user uses them: taps on tabs,
// arrows and buttons, and the wheel.

#include "app/Duve/results/CButtonScrollBar.h"
#include "app/Duve/results/CXCustomPage.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/results/tests/RecordingParent.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/InputApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using results_test::RecordingParent;
using results_test::Sent;
namespace input = duve::testing;

// A page whose two flags answer the sheet's questions: mayLeave decides whether it can be left,
// mayEnter whether it can be shown. Both allow it unless a test says otherwise.
class TestPage : public CXCustomPage {
public:
    TestPage() : CXCustomPage(IDD_EVENT_PAGE, nullptr) { }
    BOOL OnKillActive() override { return mayLeave; }
    BOOL OnSetActive() override { return mayEnter; }
    BOOL mayLeave = TRUE;
    BOOL mayEnter = TRUE;
};

// Builds a sheet of three pages inside a parent that records page changes. Each test starts on
// page 0 with an empty record.
class Sheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(600, 400));
        ASSERT_TRUE(m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 350), &m_parent));
        m_sheet.GetTabCtrl().SetItemSize(100, 30);
        for (size_t i = 0; i < m_pages.size(); ++i) {
            // The page's window is created as the sheet's child before the page is added as a tab.
            ASSERT_TRUE(m_pages[i].Create(IDD_EVENT_PAGE, &m_sheet));
            m_sheet.AddPage(&m_pages[i], CString("Page ") + CString(std::to_string(i).c_str()));
        }
        m_sheet.SetActivePage(0);
        // Drops whatever the setup reported, so a test sees the changes it causes itself.
        m_parent.sent.clear();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Taps the middle of the tab and handles the queued messages, so the page change is complete
    // on return.
    void TapTab(int index)
    {
        CRect item;
        m_sheet.GetTabCtrl().GetItemRect(index, &item);
        input::tap(m_sheet.GetTabCtrl().GetSafeHwnd(), item.CenterPoint());
        input::pumpQueued();
    }
    // Gives the index of the visible page, or -1 if none is. A second visible page fails the test,
    // though the loop goes on and returns the last one found.
    int Shown() const
    {
        int shown = -1;
        for (size_t i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i].IsWindowVisible()) {
                EXPECT_EQ(shown, -1) << "one page at a time";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    RecordingParent m_parent{{DUVE_WM_PAGE_CHANGED}};
    CXCustomSheet m_sheet;
    std::array<TestPage, 3> m_pages;
};

TEST_F(Sheet, ATapOnATabShowsItsPageAndTellsTheOwner)
{
    EXPECT_EQ(Shown(), 0);
    TapTab(2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    EXPECT_EQ(Shown(), 2);
    // The pages left behind are disabled as well as hidden, and the one shown is enabled.
    EXPECT_TRUE(m_pages[2].IsWindowEnabled());
    EXPECT_FALSE(m_pages[0].IsWindowEnabled());
    // Exactly one message is expected, with the new page's index in wParam.
    EXPECT_EQ(m_parent.sent, (std::vector<Sent>{{DUVE_WM_PAGE_CHANGED, 2, 0}}));
}

TEST_F(Sheet, ATapOnADisabledTabDoesNothing)
{
    m_sheet.EnablePage(1, FALSE);
    TapTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(m_parent.sent.empty());
}

TEST_F(Sheet, APageThatRefusesToBeLeftKeepsTheUserOnIt)
{
    // Tries the two refusals in turn. First page 0 will not be left; then it gives way but page 2
    // will not be entered. In both cases page 0 stays active and the owner hears nothing.
    m_pages[0].mayLeave = FALSE;
    TapTab(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(Shown(), 0);
    m_pages[0].mayLeave = TRUE;
    m_pages[2].mayEnter = FALSE;
    TapTab(2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_TRUE(m_parent.sent.empty());
}

TEST_F(Sheet, SelectingADisabledPageSkipsToTheNextEnabledOne)
{
    m_sheet.EnablePage(1, FALSE);
    // Page 1 is disabled, so the call moves on to page 2 instead of failing or staying on page 0.
    m_sheet.SetActivePage(1);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 2);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(Sheet, RemovingTheCurrentLastPageSelectsTheOneBefore)
{
    TapTab(2);
    m_sheet.RemovePage(2);
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(m_pages[2].IsWindowVisible());
    EXPECT_TRUE(m_pages[1].IsWindowVisible());
}

// Ctrl+Tab (and Ctrl+Shift+Tab) pressed on the keyboard, the keys down and up with no pause.
void PressControlTab(bool shift)
{
    // The events are collected first and sent in one SendInput call, so that no other input can
    // come between them. Keys are released in the reverse order of pressing, which keeps Ctrl down
    // for the whole Tab stroke.
    std::vector<INPUT> keys;
    auto key = [&keys](int vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(vk);
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    key(VK_CONTROL, false);
    if (shift)
        key(VK_SHIFT, false);
    key(VK_TAB, false);
    key(VK_TAB, true);
    if (shift)
        key(VK_SHIFT, true);
    key(VK_CONTROL, true);
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// Handles what is queued through the windows' pre-translation, as the program's loop does.
void PumpTranslated()
{
    AfxPumpQueuedMessages();
}

TEST_F(Sheet, ControlTabCyclesThePagesBothWays)
{
    // The focus sits on a control inside the page, so the key has to be caught in pre-translation
    // before that control gets it.
    m_pages[0].GetDlgItem(IDC_EVENT_ANALYZE)->SetFocus();
    // The steps follow on from each other and wrap at both ends: from page 0 forward to 1, 2 and 0
    // again, then back from 0 to 2.
    const struct {
        bool shift;
        int active;
    } steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}};
    for (const auto& step : steps) {
        PressControlTab(step.shift);
        PumpTranslated();
        EXPECT_EQ(m_sheet.GetActiveIndex(), step.active) << (step.shift ? "back" : "forward");
    }
}

TEST_F(Sheet, PagesFillTheAreaBelowTheTabRow)
{
    CRect page, tab;
    m_pages[0].GetWindowRect(&page);
    m_sheet.GetTabCtrl().GetWindowRect(&tab);
    // The page keeps a margin of 2 pixels at the left, right and bottom, and starts below the 30
    // pixel high tabs.
    EXPECT_EQ(page.left, tab.left + 2);
    EXPECT_EQ(page.right, tab.right - 2);
    EXPECT_EQ(page.bottom, tab.bottom - 2);
    EXPECT_GT(page.top, tab.top + 30);
}

// Holds a strip of ten buttons, 36 pixels high, of which five fit between the arrows. The scroll
// positions in the tests are multiples of that height.
class Strip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(300, 400));
        m_strip.m_nItemHeight = 36;
        // About 200 pixels between the arrows: five whole buttons.
        ASSERT_TRUE(m_strip.Create(CRect(0, 0, 100, 260), &m_parent, 77));
        for (int i = 0; i < 10; ++i)
            m_strip.AddButton(("Page " + std::to_string(i)).c_str(), nullptr);
        input::pumpQueued();
        m_parent.sent.clear();
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    void Tap(CWnd& button)
    {
        input::tap(button.GetSafeHwnd());
        input::pumpQueued();
    }

    RecordingParent m_parent{{WM_COMMAND}};
    CButtonScrollBar m_strip;
};

TEST_F(Strip, TheDownArrowScrollsUntilTheLastButtonShows)
{
    CRect scroll;
    m_strip.GetScrollWnd().GetClientRect(&scroll);
    // The rest of the test rests on this count: with five of ten buttons showing, five steps reach
    // the end at 5 * 36 = 180.
    ASSERT_EQ(scroll.Height() / 36, 5);
    EXPECT_FALSE(m_strip.GetUpArrow().IsWindowEnabled());
    EXPECT_TRUE(m_strip.GetDownArrow().IsWindowEnabled());
    for (int i = 0; i < 5; ++i)
        Tap(m_strip.GetDownArrow());
    EXPECT_EQ(m_strip.GetScrollPos(), 5 * 36);
    EXPECT_FALSE(m_strip.GetDownArrow().IsWindowEnabled());
    EXPECT_TRUE(m_strip.GetUpArrow().IsWindowEnabled());
    // Calls the method directly, because a tap on the disabled arrow would not reach the scrolling
    // code and could not show that it stops at the end.
    m_strip.ScrollDown();
    EXPECT_EQ(m_strip.GetScrollPos(), 5 * 36) << "a sixth step does nothing";
}

TEST_F(Strip, TheWheelScrollsOneButtonANotch)
{
    // The strip takes the focus first, since Windows can direct the wheel to the focused window
    // rather than the one under the pointer.
    m_strip.SetFocus();
    input::wheel(m_strip.GetScrollWnd().GetSafeHwnd(), {50, 50}, true);
    input::pumpQueued();
    EXPECT_EQ(m_strip.GetScrollPos(), 36);
    input::wheel(m_strip.GetScrollWnd().GetSafeHwnd(), {50, 50}, false);
    input::pumpQueued();
    EXPECT_EQ(m_strip.GetScrollPos(), 0);
}

TEST_F(Strip, ATapOnAButtonReachesTheParentAsItsCommand)
{
    Tap(*m_strip.m_items[3].m_pButton);
    ASSERT_EQ(m_parent.sent.size(), 1u);
    // The command id is 50010 plus the button's index, here 3, and lParam carries the strip's
    // handle, not the button's.
    EXPECT_EQ(m_parent.sent[0], (Sent{WM_COMMAND, 50013, reinterpret_cast<LPARAM>(m_strip.GetSafeHwnd())}));
    EXPECT_EQ(m_strip.m_items[3].m_pButton->GetCheck(), BST_UNCHECKED) << "the owner sets the check";
}

TEST_F(Strip, EnlargingAScrolledStripScrollsBackOneButtonPerResize)
{
    for (int i = 0; i < 5; ++i)
        m_strip.ScrollDown();
    // Starting from 180, the extra 46 pixels make room for one more 36 pixel button with 10 to
    // spare. The strip moves back by one step to 144, so that no empty place is left at the end.
    m_strip.MoveWindow(0, 0, 100, 260 + 36 + 10);
    EXPECT_EQ(m_strip.GetScrollPos(), 4 * 36);
}

TEST_F(Strip, RemovingTheLastButtonsRenumbersNothingElse)
{
    // Removing from the end keeps the lower indexes valid, so the button at index 7 still has the
    // id 50010 + 7.
    m_strip.RemoveButton(9);
    m_strip.RemoveButton(8);
    EXPECT_EQ(m_strip.m_items.size(), 8u);
    EXPECT_EQ(m_strip.m_items[7].m_pButton->GetDlgCtrlID(), 50017);
    m_strip.RemoveAll();
    EXPECT_TRUE(m_strip.m_items.empty());
    // With no buttons there is nothing to scroll to, so the down arrow has to go back to disabled.
    EXPECT_FALSE(m_strip.GetDownArrow().IsWindowEnabled());
}

} // namespace
