// The custom sheet: pages shown one at a time below the tabs, switches asked of both pages and
// reported to the parent, disabled tabs skipped in the direction asked, Ctrl+Tab stepping and
// wrapping, removal, titles widened with spaces.

#include "ruro/Ruro/CCustomSheet.h"
#include "ruro/Ruro/tests/OwnerDrawnSupport.h"

#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "platform/win/InputApi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

namespace {

using ruro::ownerdrawn::drainQueue;
using ruro::ownerdrawn::RecordingHost;
using ruro::ownerdrawn::Sent;

// An empty child dialog, in the plain in-memory layout.
struct alignas(4) ChildPageTemplate {
    // CreateIndirect reads one block of memory: the DLGTEMPLATE and, right behind it, the three
    // words. Zeros there mean no menu, the standard dialog class and no title. Keep this order and
    // put nothing between them.
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;

    ChildPageTemplate()
    {
        dialog.style = WS_CHILD | DS_CONTROL;
        dialog.cx = 100;
        dialog.cy = 60;
    }
};

// A page whose answer to being left is set by the test; FALSE refuses the switch.
class TestPage : public CCustomPage {
public:
    BOOL OnKillActive() override { return m_bMayLeave; }
    BOOL m_bMayLeave = TRUE;
};

// The sheet is a child of the recording host, so its page reports arrive there. TearDown destroys
// the windows while the sheet and page objects still exist.
class CustomSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.create(500, 400));
        ASSERT_TRUE(m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), &m_host));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // Each page gets its window, as a child of the sheet, before it is added. The host's log is
    // cleared last, so a test sees only what its own steps caused. The count may not exceed the
    // four pages in m_pages.
    void addPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(m_pages[static_cast<std::size_t>(i)].CreateIndirect(&m_template.dialog, &m_sheet));
            m_sheet.AddPage(&m_pages[static_cast<std::size_t>(i)], CString(("Page " + std::to_string(i)).c_str()));
        }
        m_host.sent.clear();
    }
    // IsWindowVisible also looks at the ancestors, so a page counts as shown only while the sheet
    // and the host are visible too.
    std::vector<bool> shown(int count)
    {
        std::vector<bool> visible;
        for (int i = 0; i < count; ++i)
            visible.push_back(m_pages[static_cast<std::size_t>(i)].IsWindowVisible() != FALSE);
        return visible;
    }
    // Real key events are used, so that the keyboard state holds Ctrl and Shift when Tab is
    // handled. The tab control needs the focus first, as keys go to the focused window. The
    // modifiers go down before Tab and up after it, and the queue is drained so that the switch is
    // done on return.
    void pressCtrlTab(bool shift)
    {
        m_sheet.GetTabControl()->SetFocus();
        ::keybd_event(VK_CONTROL, 0, 0, 0);
        if (shift)
            ::keybd_event(VK_SHIFT, 0, 0, 0);
        ::keybd_event(VK_TAB, 0, 0, 0);
        ::keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
        if (shift)
            ::keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
        drainQueue();
    }

    RecordingHost m_host{{RURO_WM_PAGE_SELECTED}};
    CCustomSheet m_sheet;
    ChildPageTemplate m_template;
    std::array<TestPage, 4> m_pages;
};

TEST_F(CustomSheet, OnlyTheCurrentPageShowsAndPagesLieBelowTheTabs)
{
    addPages(3);
    m_sheet.GetTabControl()->ShowWindow(SW_SHOW);
    EXPECT_EQ(shown(3), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(m_pages[1].IsWindowEnabled());
    CRect page;
    m_pages[0].GetWindowRect(&page);
    m_sheet.ScreenToClient(&page);
    CRect tab;
    m_sheet.GetTabControl()->GetItemRect(0, &tab);
    EXPECT_EQ(page.left, 2);
    // The page starts one pixel below the tabs, which are themselves 2 pixels down: tabs 33 pixels
    // high would put it at 36.
    EXPECT_EQ(page.top, 2 + tab.Height() + 1);
}

TEST_F(CustomSheet, SwitchingShowsTheNewPageAndTellsTheParent)
{
    addPages(3);
    m_sheet.SetActivePage(2);
    EXPECT_EQ(m_sheet.GetActivePage(), 2);
    EXPECT_EQ(shown(3), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(m_pages[2].IsWindowEnabled());
    // One report is expected, with the new page's index in wParam. The focus ends on the tab
    // control, not in the page.
    EXPECT_EQ(m_host.sent, (std::vector<Sent>{{RURO_WM_PAGE_SELECTED, 2, 0}}));
    EXPECT_EQ(::GetFocus(), m_sheet.GetTabControl()->m_hWnd);
}

TEST_F(CustomSheet, APageThatRefusesToLeaveKeepsTheSelection)
{
    addPages(2);
    m_pages[0].m_bMayLeave = FALSE;
    // The current page is asked before anything changes, so a refusal leaves both the selection
    // and the host's log as they were.
    m_sheet.SetActivePage(1);
    EXPECT_EQ(m_sheet.GetActivePage(), 0);
    EXPECT_TRUE(m_host.sent.empty());
}

struct DisabledCase {
    const char* name;
    int from;
    std::vector<int> disabled;
    int asked;
    int selected;
};

class DisabledTabs : public CustomSheet, public ::testing::WithParamInterface<DisabledCase> { };

TEST_P(DisabledTabs, AreSkippedTowardsHigherPagesThenLower)
{
    addPages(4);
    // The starting page is selected while every tab is still enabled, so that it can be one that
    // is disabled afterwards.
    m_sheet.SetActivePage(GetParam().from);
    for (int index : GetParam().disabled)
        m_sheet.EnablePage(index, FALSE);
    m_sheet.SetActivePage(GetParam().asked);
    EXPECT_EQ(m_sheet.GetActivePage(), GetParam().selected);
}

// From page 0, asking for disabled page 1 moves up to 2. From page 1, asking for disabled page 3
// finds nothing higher, so 1 stays. In the last case the starting page 2 is disabled as well and
// cannot be kept, so the search goes down from there to 1.
INSTANTIATE_TEST_SUITE_P(Table, DisabledTabs,
    ::testing::Values(DisabledCase{"NearestHigherIsTaken", 0, {1}, 1, 2},
        DisabledCase{"NoneHigherKeepsThePrevious", 1, {3}, 3, 1},
        DisabledCase{"APreviousDisabledFallsToTheNearestBelow", 2, {2, 3}, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomSheet, ADisabledTabCannotBeClickedAndArrowsSkipIt)
{
    addPages(3);
    m_sheet.EnablePage(1, FALSE);
    auto* tab = m_sheet.GetTabControl();
    CRect second;
    tab->GetItemRect(1, &second);
    // The click is sent straight to the middle of the disabled tab, so it has been handled when
    // the selection is checked.
    tab->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    EXPECT_EQ(m_sheet.GetActivePage(), 0);

    // Right goes from 0 to 2 over the disabled 1, a second Right has nowhere to go, and Left
    // returns over 1 to 0.
    tab->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(m_sheet.GetActivePage(), 2);
    tab->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(m_sheet.GetActivePage(), 2) << "no enabled tab to the right";
    tab->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(m_sheet.GetActivePage(), 0);
}

TEST_F(CustomSheet, CtrlTabStepsAndWrapsAtBothEnds)
{
    addPages(3);
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        pressCtrlTab(false);
        visited.push_back(m_sheet.GetActivePage());
    }
    pressCtrlTab(true);
    visited.push_back(m_sheet.GetActivePage());
    // Starting on page 0, three steps forward give 1, 2 and, by wrapping, 0; the step back with
    // Shift wraps from 0 to 2.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 2}));
}

TEST_F(CustomSheet, CtrlTabPastTheLastPageGivesTheFocusAway)
{
    addPages(2);
    CWnd outside;
    ASSERT_TRUE(outside.CreateEx(0, nullptr, "outside", WS_CHILD | WS_VISIBLE, CRect(420, 0, 480, 40), &m_host, 5));
    // With a window to pass the focus to, stepping beyond either end no longer wraps: the page
    // stays and that window gets the focus. pressCtrlTab first takes the focus back to the tabs,
    // so the second half does not rest on the first.
    m_sheet.SetPassFocusWindow(&outside);
    m_sheet.SetActivePage(1);
    pressCtrlTab(false);
    EXPECT_EQ(m_sheet.GetActivePage(), 1);
    EXPECT_EQ(::GetFocus(), outside.m_hWnd);
    m_sheet.SetActivePage(0);
    pressCtrlTab(true);
    EXPECT_EQ(m_sheet.GetActivePage(), 0);
    EXPECT_EQ(::GetFocus(), outside.m_hWnd);
}

TEST_F(CustomSheet, RemovingTheSelectedLastTabSelectsTheOneBefore)
{
    addPages(3);
    m_sheet.SetActivePage(2);
    m_sheet.RemovePage(2);
    EXPECT_EQ(m_sheet.GetActivePage(), 1);
    EXPECT_EQ(m_sheet.GetPageCount(), 2);
    // The pages move down after a removal, so removing index 0 twice empties a sheet of two.
    // Asking an empty sheet for a page gives null.
    m_sheet.RemovePage(0);
    m_sheet.RemovePage(0);
    EXPECT_EQ(m_sheet.GetPageCount(), 0);
    EXPECT_EQ(m_sheet.GetPage(0), nullptr);
}

TEST_F(CustomSheet, InsertingPastTheEndAppends)
{
    addPages(2);
    ASSERT_TRUE(m_pages[2].CreateIndirect(&m_template.dialog, &m_sheet));
    // Index 7 in a sheet of two pages becomes 2, and the page itself is told that index.
    m_sheet.InsertPage(7, &m_pages[2], "late");
    EXPECT_EQ(m_sheet.GetPage(2), &m_pages[2]);
    CString title;
    m_sheet.GetPageTitleText(2, &title, FALSE);
    EXPECT_EQ(title, CString("late"));
    EXPECT_EQ(m_pages[2].GetPageIndex(), 2);
}

TEST_F(CustomSheet, TitlesAreWidenedWithSpacesOnlyWhenNarrower)
{
    CString wide("A rather long title");
    m_sheet.SetTitleTextToMinLength(wide, 10);
    EXPECT_EQ(wide, CString("A rather long title"));
    CString narrow("ab");
    m_sheet.SetTitleTextToMinLength(narrow, 200);
    EXPECT_GT(narrow.GetLength(), 4);
    EXPECT_EQ(narrow.Trim(), CString("ab"));
    EXPECT_EQ(narrow.GetLength() % 2, 0) << "as many spaces on each side";
}

TEST_F(CustomSheet, TitleLinesKeepTheirOwnColoursAndVisibility)
{
    addPages(1);
    m_sheet.SetPageTitleText(0, "second", TRUE);
    // The last argument picks the title line, FALSE for the first and TRUE for the second. Both
    // lines get different values, so a setter that touched the wrong line would show.
    m_sheet.SetPageTitleForgroundColor(0, RGB(255, 0, 0), FALSE);
    m_sheet.SetPageTitleForgroundColor(0, RGB(0, 0, 255), TRUE);
    m_sheet.SetPageTitleTextVisible(0, FALSE, FALSE);
    EXPECT_EQ(m_sheet.GetPageTitleForgroundColor(0, FALSE), RGB(255, 0, 0));
    EXPECT_EQ(m_sheet.GetPageTitleForgroundColor(0, TRUE), RGB(0, 0, 255));
    EXPECT_FALSE(m_sheet.GetPageTitleTextVisible(0, FALSE));
    EXPECT_TRUE(m_sheet.GetPageTitleTextVisible(0, TRUE));
}

} // namespace

namespace {

TEST_F(CustomSheet, TabsAreTwoAndAHalfLinesHighForAFontAskedByCharacterHeight)
{
    addPages(1);
    CFont font;
    // A negative height asks for the height of the characters without the internal leading; a
    // positive one would mean the whole cell. ResizeTabs follows SetFont so that the tabs are
    // measured with this font.
    font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    m_sheet.GetTabControl()->SetFont(&font);
    m_sheet.ResizeTabs();
    CRect tab;
    ASSERT_TRUE(m_sheet.GetTabControl()->GetItemRect(0, &tab));
    EXPECT_EQ(tab.Height(), 33);
}

} // namespace
