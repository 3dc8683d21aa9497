// Context help (help mode, WM_HELPHITTEST, WinHelp with the application's help file) and the wait
// cursor on the framework's windows.

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/QtWindowAccess.h"

#include <QCursor>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The list outlives each test, so SetUp has to empty it before a test counts requests.
std::vector<ShellRequest>& helpRequests()
{
    static std::vector<ShellRequest> requests;
    return requests;
}

bool recordHelp(const ShellRequest& request)
{
    helpRequests().push_back(request);
    return true;
}

// A pane that knows its help topic, and one that shows its own pop-up and leaves help mode.
class CTopicPane : public CWnd {
public:
    // A nonzero value is the topic returned to the hit test; zero makes the pane show its own
    // pop-up instead.
    LRESULT m_context = 0;

protected:
    LRESULT OnHelpHitTest(WPARAM, LPARAM)
    {
        if (m_context)
            return m_context;
        AfxGetApp()->WinHelp(0x20999, HELP_CONTEXTPOPUP);
        // The pane ends help mode itself and returns 0, so the click adds no second request for
        // the frame's topic.
        AfxGetApp()->m_bHelpMode = FALSE;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopicPane, CWnd)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

class ContextHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        helpRequests().clear();
        // The earlier hook is kept so that TearDown can put it back for later tests.
        m_previous = SetShellOpenHook(&recordHelp);
        m_app.m_strHelpFilePath = "/opt/duve/help/duve.html";
        // A frame window deletes its own object once its window is destroyed, so TearDown calls
        // DestroyWindow and never delete.
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310)));
        m_app.m_pMainWnd = m_frame;
        m_topic.m_context = 0x20123;
        m_topic.Create(nullptr, "topic", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), m_frame, 1);
        m_popup.Create(nullptr, "popup", WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 60), m_frame, 2);
        m_plain.Create(nullptr, "plain", WS_CHILD | WS_VISIBLE, CRect(10, 150, 110, 200), m_frame, 3);
        // The topic for a click on a window that offers none of its own, such as m_plain.
        m_frame->SetWindowContextHelpId(0x20500);
        AfxPumpQueuedMessages();
    }
    void TearDown() override
    {
        SetShellOpenHook(m_previous);
        m_frame->DestroyWindow();
        AfxPumpQueuedMessages();
    }
    // A click while in help mode: the frame has the capture, so the click is its.
    void clickAt(const CWnd& target)
    {
        CRect rect;
        ::GetWindowRect(target.m_hWnd, &rect);
        // The point goes from screen to the frame's client coordinates, since the frame receives
        // the click. For m_topic, placed at (10, 10), it comes out as (15, 15).
        POINT point{rect.left + 5, rect.top + 5};
        ::ScreenToClient(m_frame->m_hWnd, &point);
        ::PostMessageW(::GetCapture(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        AfxPumpQueuedMessages();
    }

    // Declared ahead of the windows, so the application object is built before them and destroyed
    // after them.
    CWinApp m_app{"HelpTest"};
    CFrameWnd* m_frame = nullptr;
    CTopicPane m_topic;
    CTopicPane m_popup;
    CWnd m_plain;
    ShellOpenHook m_previous = nullptr;
};

TEST_F(ContextHelp, AClickInHelpModeShowsTheTopicOfTheWindowUnderIt)
{
    // The command returns with help mode still on; the click is posted and pumped afterwards.
    m_app.OnCmdMsg(ID_CONTEXT_HELP, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(m_app.m_bHelpMode);
    EXPECT_EQ(::GetCapture(), m_frame->m_hWnd);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HELP));
    clickAt(m_topic);
    EXPECT_FALSE(m_app.m_bHelpMode);
    EXPECT_EQ(::GetCapture(), nullptr);
    ASSERT_EQ(helpRequests().size(), 1u);
    EXPECT_EQ(helpRequests()[0].m_file, u"/opt/duve/help/duve.html");
    EXPECT_EQ(helpRequests()[0].m_helpCommand, HELP_CONTEXT);
    // The value set as m_context in SetUp comes back through the hit test as the help topic.
    EXPECT_EQ(helpRequests()[0].m_helpData, 0x20123u);
}

TEST_F(ContextHelp, AWindowMayShowItsOwnPopupAndOthersFallBackToTheFrame)
{
    m_frame->OnContextHelp();
    clickAt(m_popup);
    ASSERT_EQ(helpRequests().size(), 1u) << "the pane's own pop-up, nothing more";
    EXPECT_EQ(helpRequests()[0].m_helpCommand, HELP_CONTEXTPOPUP);
    EXPECT_EQ(helpRequests()[0].m_helpData, 0x20999u);
    // The previous click ended help mode, so it has to be entered again for each further click.
    m_frame->OnContextHelp();
    clickAt(m_plain);
    ASSERT_EQ(helpRequests().size(), 2u);
    EXPECT_EQ(helpRequests()[1].m_helpData, 0x20500u) << "the frame's help id";
    m_frame->OnContextHelp();
    ::PostMessageW(m_frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    AfxPumpQueuedMessages();
    EXPECT_FALSE(m_app.m_bHelpMode) << "Esc leaves help mode";
    // The count still stands at 2, so leaving with Esc asked for no help.
    EXPECT_EQ(helpRequests().size(), 2u);
}

TEST_F(ContextHelp, TheWaitCursorShowsOnTheWindowAndStaysWhileThePointerMoves)
{
    // The shape is read from the Qt window, which shows what is really displayed rather than what
    // the framework believes is set.
    auto* qt = qtWindowOf(m_frame->m_hWnd);
    ASSERT_NE(qt, nullptr);
    {
        CWaitCursor wait;
        EXPECT_TRUE(m_app.IsWaitCursor());
        EXPECT_EQ(qt->cursor().shape(), Qt::WaitCursor);
        ::SendMessageW(m_plain.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_plain.m_hWnd),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(qt->cursor().shape(), Qt::WaitCursor) << "the window's arrow does not replace it";
    }
    EXPECT_FALSE(m_app.IsWaitCursor());
    // Leaving the scope restores the arrow at once, before another WM_SETCURSOR arrives.
    EXPECT_EQ(qt->cursor().shape(), Qt::ArrowCursor);
    ::SendMessageW(m_plain.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_plain.m_hWnd),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(qt->cursor().shape(), Qt::ArrowCursor) << "the class's arrow";
}

} // namespace
