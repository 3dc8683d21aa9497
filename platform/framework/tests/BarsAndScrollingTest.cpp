// A dialog bar along the top of a frame, a dynamic splitter whose shared scroll bars scroll its
// panes, and the scroll bars of WS_VSCROLL windows with ScrollWindow.

#include "SampleIds.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDialogBar.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSplitterWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drains the message queue and returns once it is empty, since PeekMessageW, unlike GetMessageW,
// does not wait. Paint messages still pending for a new window are delivered here, so they cannot
// arrive later and overdraw what a test draws itself.
void pumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A frame that handles the bar's button and says the label's command is on.
class CBarFrame : public CFrameWnd {
public:
    int m_goes = 0;

protected:
    void OnGo() { ++m_goes; }
    DECLARE_MESSAGE_MAP()
};

// The entry does two jobs in the test: it routes the button's command to OnGo, and it is the
// handler that the bar's command update finds, which keeps the button enabled. IDC_BAR_LABEL has
// no entry.
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(IDC_BAR_BUTTON, OnGo)
END_MESSAGE_MAP()

TEST(DialogBar, TheBarSitsAlongTheTopAndItsButtonCommandsTheFrame)
{
    CWinApp app("BarTest");
    auto* frame = new CBarFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
    EXPECT_FALSE(CDialogBar().Create(frame, 9999u, WS_CHILD | CBRS_TOP, 0xE806)) << "no such template";
    CRect rect;
    bar.GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    EXPECT_EQ(rect.top, 0);
    EXPECT_GT(rect.Height(), 20) << "the template's height in pixels";
    CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size.cy, rect.Height());
    auto button = bar.GetDlgItem(IDC_BAR_BUTTON);
    ASSERT_NE(button, nullptr);
    // BM_CLICK makes the button notify its parent, which is the bar and not the frame. The count
    // of 1 shows that the command travels on from the bar to the frame, and only once.
    button->SendMessage(BM_CLICK);
    EXPECT_EQ(frame->m_goes, 1);
    // TRUE asks for controls without a command handler to be disabled. The button has a handler in
    // CBarFrame's map; the label has none and must stay enabled all the same.
    bar.OnUpdateCmdUI(frame, TRUE);
    EXPECT_TRUE(button->IsWindowEnabled()) << "the frame handles its command";
    EXPECT_TRUE(bar.GetDlgItem(IDC_BAR_LABEL)->IsWindowEnabled()) << "text is left alone";
    frame->DestroyWindow();
}

// A pane that records the scroll reports it gets.
class CScrollPane : public CWnd {
    DECLARE_DYNCREATE(CScrollPane)

public:
    // One log for all panes, since the splitter creates them itself and the tests hold no object
    // to ask. It lives on from test to test, so each test that reads it clears it first.
    static std::vector<std::string>& heard()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    BOOL Create(LPCTSTR className, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context) override
    {
        return CWnd::Create(className, name, style, rect, parent, id, context);
    }

protected:
    // Panes are made by the splitter from the run-time class and go with their windows.
    void PostNcDestroy() override { delete this; }
    // Notes the direction, the pane's control id, the scroll code and whether a scroll bar object
    // came along. A line-down from a shared bar in pane 59648 gives "v 59648 1 1"; a window's own
    // bar gives 0 at the end.
    void OnVScroll(UINT code, UINT, CWnd* bar)
    {
        heard().push_back("v " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(code) + " " +
                          std::to_string(bar != nullptr));
    }
    void OnHScroll(UINT code, UINT, CWnd*) { heard().push_back("h " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(code)); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CScrollPane, CWnd)

BEGIN_MESSAGE_MAP(CScrollPane, CWnd)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

// Clicks the lower (right) arrow of a scroll bar.
void clickLowerArrow(CWnd* bar)
{
    // The longer side tells the direction, and a point 3 pixels from the far end falls on the
    // arrow. A bar 17 wide and 200 high, for example, is clicked at (8, 197). The button-up ends
    // the press, so the bar does not go on repeating.
    CRect rect;
    bar->GetClientRect(&rect);
    bool horizontal = rect.Width() > rect.Height();
    auto at = horizontal ? MAKELPARAM(rect.right - 3, rect.bottom / 2) : MAKELPARAM(rect.right / 2, rect.bottom - 3);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar->SendMessage(WM_LBUTTONUP, 0, at);
}

TEST(DynamicSplitter, ItsSharedScrollBarsScrollThePanesAndItSplitsUpToItsMaximum)
{
    CScrollPane::heard().clear();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CSplitterWnd splitter;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CScrollPane);
    ASSERT_TRUE(splitter.Create(&host, 2, 2, CSize(30, 30), &context));
    splitter.MoveWindow(0, 0, 400, 300);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    auto* bar = splitter.GetScrollBar(SB_VERT, 0, 0);
    ASSERT_NE(bar, nullptr);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 100;
    info.nPage = 10;
    bar->SetScrollInfo(&info);
    clickLowerArrow(bar);
    ASSERT_FALSE(CScrollPane::heard().empty());
    // Only the first entry is compared, because a scroll bar sends more than the line-down:
    // SB_ENDSCROLL follows when the button goes up. 59648 is the id of the pane at row 0, column
    // 0.
    EXPECT_EQ(CScrollPane::heard().front(), "v 59648 1 1") << "SB_LINEDOWN to the pane, with the shared bar";

    ASSERT_TRUE(splitter.SplitRow(100));
    EXPECT_FALSE(splitter.SplitRow(50)) << "two rows at most";
    EXPECT_EQ(splitter.GetRowCount(), 2);
    ASSERT_NE(splitter.GetPane(1, 0), nullptr) << "a new pane of the same class";
    auto* lower = splitter.GetScrollBar(SB_VERT, 1, 0);
    ASSERT_NE(lower, nullptr);
    CScrollPane::heard().clear();
    lower->SetScrollInfo(&info);
    clickLowerArrow(lower);
    ASSERT_FALSE(CScrollPane::heard().empty());
    EXPECT_EQ(CScrollPane::heard().front(), "v " + std::to_string(splitter.IdFromRowCol(1, 0)) + " 1 1")
        << "the lower row's bar scrolls the lower pane";
    ASSERT_TRUE(splitter.SplitColumn(150));
    EXPECT_NE(splitter.GetPane(1, 1), nullptr);
    CScrollPane::heard().clear();
    splitter.GetScrollBar(SB_HORZ, 0, 1)->SetScrollInfo(&info);
    clickLowerArrow(splitter.GetScrollBar(SB_HORZ, 0, 1));
    // One click on the second column's bar is passed to the panes of both rows. Counting the
    // line-right entries, code 1, checks each pane without fixing which row hears first or minding
    // later end-of-scroll entries.
    EXPECT_EQ(std::count(CScrollPane::heard().begin(), CScrollPane::heard().end(), "h " + std::to_string(splitter.IdFromRowCol(0, 1)) + " 1"), 1);
    EXPECT_EQ(std::count(CScrollPane::heard().begin(), CScrollPane::heard().end(), "h " + std::to_string(splitter.IdFromRowCol(1, 1)) + " 1"), 1)
        << "both panes of the second column";
    splitter.DeleteRow(0);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_NE(splitter.GetPane(0, 1), nullptr) << "the lower panes moved up";
    host.DestroyWindow();
}

// A view in a dynamic splitter: its scroll calls reach the splitter's shared bars.
class CSharedBarView : public CView {
    DECLARE_DYNCREATE(CSharedBarView)

public:
    void OnDraw(CDC*) override { }
};

IMPLEMENT_DYNCREATE(CSharedBarView, CView)

TEST(DynamicSplitter, AViewsScrollCallsSetTheSplittersSharedBar)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CSplitterWnd splitter;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSharedBarView);
    ASSERT_TRUE(splitter.Create(&host, 2, 1, CSize(30, 30), &context));
    splitter.MoveWindow(0, 0, 400, 300);
    auto* view = splitter.GetPane(0, 0);
    ASSERT_NE(view, nullptr);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 80;
    info.nPage = 20;
    info.nPos = 30;
    // The view passes the call to the splitter's bar for its row. Maximum 80 is then read from the
    // bar itself and position 30 through the view, so setting and reading reach the same bar.
    EXPECT_TRUE(view->SetScrollInfo(SB_VERT, &info));
    SCROLLINFO shared;
    ASSERT_TRUE(splitter.GetScrollBar(SB_VERT, 0, 0)->GetScrollInfo(&shared));
    EXPECT_EQ(shared.nMax, 80);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 30);
    EXPECT_FALSE(view->GetStyle() & WS_VSCROLL) << "the view has no bar of its own";
    EXPECT_EQ(splitter.GetScrollBar(SB_HORZ, 0, 0), splitter.GetScrollBar(SB_HORZ, 0, 0));
    host.DestroyWindow();
}

TEST(WindowScrollBars, AWindowsBarsTakeRoomFromItsClientAreaAndReportWithoutAHandle)
{
    CScrollPane::heard().clear();
    // On the heap because PostNcDestroy deletes the object; the reference is dead after
    // DestroyWindow at the end.
    auto& pane = *new CScrollPane;
    ASSERT_TRUE(pane.CreateEx(0, nullptr, "pane", WS_OVERLAPPED | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 150, nullptr,
        nullptr));
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 50;
    info.nPage = 10;
    info.nPos = 5;
    pane.SetScrollInfo(SB_VERT, &info);
    CRect client;
    pane.GetClientRect(&client);
    // The window's 200 pixels lose just the bar's width: with a metric of 17 the client area is
    // 183 wide, and it is back to 200 once the bar is hidden.
    EXPECT_EQ(client.Width(), 200 - ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(pane.GetScrollPos(SB_VERT), 5);
    HWND bar = nullptr;
    // The window's scroll bar is a child window here. The loop ends on the last child in z-order,
    // which is the bar because the pane creates no child of its own.
    for (HWND child = ::GetTopWindow(pane.m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
        bar = child;
    ASSERT_NE(bar, nullptr);
    CRect barRect;
    ::GetWindowRect(bar, &barRect);
    pane.ScreenToClient(&barRect);
    EXPECT_EQ(barRect.left, client.right) << "beside the client area";
    clickLowerArrow(CWnd::FromHandle(bar));
    ASSERT_FALSE(CScrollPane::heard().empty());
    EXPECT_EQ(CScrollPane::heard().front(), "v 0 1 0") << "a window's bar reports with a null handle";
    pane.ShowScrollBar(SB_VERT, FALSE);
    pane.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 200);
    EXPECT_FALSE(::IsWindowVisible(bar));
    pane.DestroyWindow();
}

TEST(WindowScrollBars, ScrollWindowMovesThePixelsAndInvalidatesWhatItUncovers)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "scroll", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    pumpMessages();
    {
        CClientDC dc(&window);
        dc.FillSolidRect(CRect(0, 0, 100, 100), RGB(255, 255, 255));
        dc.FillSolidRect(CRect(0, 40, 100, 50), RGB(255, 0, 0));
    }
    ::ValidateRect(window.m_hWnd, nullptr);
    // The update region has just been emptied, so what is reported afterwards comes from the
    // scroll alone. Moving up by 20 takes the band from rows 40-49 to 20-29, row 45 now shows the
    // white of row 65, and rows 80 to 99 are uncovered.
    window.ScrollWindow(0, -20);
    CClientDC dc(&window);
    EXPECT_EQ(dc.GetPixel(50, 25), RGB(255, 0, 0)) << "the red band moved up";
    EXPECT_EQ(dc.GetPixel(50, 45), RGB(255, 255, 255));
    RECT update;
    ASSERT_TRUE(::GetUpdateRect(window.m_hWnd, &update, FALSE));
    EXPECT_EQ(update.top, 80) << "the strip uncovered at the bottom";
    EXPECT_EQ(update.bottom, 100);
    window.DestroyWindow();
}

} // namespace
