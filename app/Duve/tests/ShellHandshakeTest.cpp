// Duve's main frame and the shell stand-in in one process: discovery, the ready status, the slot
// echo, the lockout that closes the frame's dialogs (Cancel, then OK, then ended), the close that
// answers the shell; and a window that is not the registered shell cannot take the shell's place.

#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/shell/ShellStandIn.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the message loop until the condition holds, or a hang is the only reason it has not.
bool pumpUntil(const std::function<bool()>& condition)
{
    // A steady clock, so a change of the system time can neither shorten nor stretch the wait.
    const auto end = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        // Empties the queue before the condition is tested again. PeekMessageW returns at once
        // when nothing is waiting, where GetMessageW would block and the time limit would no
        // longer be checked.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// Handles what is queued now, without waiting for a result. The limit of 1000 messages ends the
// loop even if a handler keeps posting new ones.
void pumpQueued()
{
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Texts of the message boxes raised during a test, in order. Filled by recordBox and emptied in
// SetUp, since globals outlive each test.
std::vector<std::u16string> g_boxes;
// How many of them were the program's own box.
int g_programBoxes = 0;

// Stands in for the user: it notes the box and answers OK, so no box waits for a touch during the
// tests.
int recordBox(HWND box, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxes.emplace_back(text);
    // Looks up the window object already attached to the handle and adds 1 if it is the program's
    // own box class, otherwise 0.
    g_programBoxes += dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)) != nullptr;
    return IDOK;
}

// A dialog of the frame that refuses Cancel and OK, so that the lockout has to end it.
class StubbornDialog : public CDialog {
public:
    // The calls in the order they came, so a test can check the sequence as well as the count.
    std::vector<std::string> received;

protected:
    // Neither override calls the base class, which would end the dialog. It stays open after both
    // requests and leaves the lockout its last step.
    void OnOK() override { received.push_back("OK"); }
    void OnCancel() override { received.push_back("Cancel"); }
};

// Refuses each request to close and counts how often it was asked, which makes the retries
// visible.
class RefusingFrame : public CMainWinEnhancedToolBar {
public:
    int asked = 0;
    int CanClose() override
    {
        ++asked;
        return 0;
    }
};

class ShellHandshakeTest : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }

    void SetUp() override
    {
        SetMessageBoxHook(recordBox);
        g_boxes.clear();
        g_programBoxes = 0;
    }
    void TearDown() override
    {
        // A test may have closed the frame already. The window handle is kept apart from the
        // pointer so that this can be tested without touching the frame object.
        if (m_frame && IsWindow(m_frameWindow))
            m_frame->DestroyWindow();
        pumpQueued();
        m_shell.reset();
        // Removes the registered shell class, so the next test begins with no shell registered.
        registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
        SetMessageBoxHook(nullptr);
    }

    bool startShell()
    {
        m_shell = ShellStandIn::create();
        return m_shell != nullptr;
    }

    // The command line has to be set before LoadFrame, which reads it when deciding whether the
    // frame may start. A test can pass its own frame; otherwise the usual class is made. On
    // failure the pointer is cleared, so TearDown leaves it alone.
    bool createFrame(const char* commandLine, CMainWin* frame = nullptr)
    {
        ProgramCommandLine() = commandLine;
        m_frame = frame ? frame : new CMainWinEnhancedToolBar;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
            m_frame = nullptr;
            return false;
        }
        m_frameWindow = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
        return true;
    }

    std::unique_ptr<ShellStandIn> m_shell;
    CMainWin* m_frame = nullptr;
    HWND m_frameWindow = nullptr;
};

// Follows one full session. SLOT:3 must come back in the slot answer and in the leaving notice,
// and the 12 from the lower-case "/duve:12/" must arrive as the value of the ready status.
TEST_F(ShellHandshakeTest, DiscoveryReadyStatusSlotEchoAndClose)
{
    ASSERT_TRUE(startShell());
    ASSERT_TRUE(createFrame("SLOT:3 /duve:12/"));
    ASSERT_EQ(m_shell->applications().size(), 1u) << "the frame announced itself";
    EXPECT_EQ(m_shell->applications()[0], m_frameWindow);
    EXPECT_EQ(m_frame->GetShellWindow(), m_shell->window());

    // Posted by hand because the test's loop just dispatches messages and has no idle step of its
    // own. The ready status is sent in answer to it.
    m_frame->PostMessage(CMainWin::kFirstIdleMessage);
    ASSERT_TRUE(pumpUntil([&] { return !m_shell->statuses().empty(); }));
    EXPECT_EQ(m_shell->statuses()[0].text, "Initialization successful. Application ready.");
    EXPECT_EQ(m_shell->statuses()[0].value, 12) << "the command line is read upper-cased";

    m_shell->askSlot(m_frameWindow);
    ASSERT_TRUE(pumpUntil([&] { return !m_shell->slotAnswers().empty(); }));
    EXPECT_EQ(m_shell->slotAnswers()[0].slot, 3u);
    EXPECT_EQ(m_shell->slotAnswers()[0].value, 0);

    m_shell->close(m_frameWindow);
    ASSERT_TRUE(pumpUntil([&] { return !IsWindow(m_frameWindow); }));
    ASSERT_EQ(m_shell->leavingNotices().size(), 1u);
    EXPECT_EQ(m_shell->leavingNotices()[0].slot, 3u);
    EXPECT_EQ(m_shell->leavingNotices()[0].value, 1);
    ASSERT_EQ(m_shell->departed().size(), 1u);
    EXPECT_EQ(m_shell->departed()[0], m_frameWindow);
    // The window is gone, so the pointer is cleared and TearDown does not use it.
    m_frame = nullptr;
}

// NOSHELL lets the frame start alone. The later discovery completes within the call, so the result
// is checked without running the message loop.
TEST_F(ShellHandshakeTest, AShellStartedLaterFindsTheFrame)
{
    ASSERT_TRUE(createFrame("SLOT:1 NOSHELL"));
    EXPECT_FALSE(m_frame->HasShell());
    ASSERT_TRUE(startShell());
    m_shell->discoverApplications();
    ASSERT_EQ(m_shell->applications().size(), 1u);
    EXPECT_EQ(m_frame->GetShellWindow(), m_shell->window());
}

// Closing by request, as opposed to the close in the session test, must also send a single leaving
// notice with the frame's slot.
TEST_F(ShellHandshakeTest, TheRequestCloseMessageClosesTheFrame)
{
    ASSERT_TRUE(startShell());
    ASSERT_TRUE(createFrame("SLOT:4"));
    m_shell->requestClose(m_frameWindow);
    ASSERT_TRUE(pumpUntil([&] { return !IsWindow(m_frameWindow); }));
    ASSERT_EQ(m_shell->leavingNotices().size(), 1u);
    EXPECT_EQ(m_shell->leavingNotices()[0].slot, 4u);
    m_frame = nullptr;
}

// Shared with the timer callback, which is a plain function pointer and can capture nothing. They
// must be set before the timer starts.
CMainWin* g_lockedFrame = nullptr;
ShellStandIn* g_lockingShell = nullptr;
bool g_lockoutShown = false;

// Ends the lockout once the lockout dialog is up (its modal loop runs the timer).
void endLockoutWhenShown(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer fires every 20 ms, and ticks before the frame is locked do nothing. The first one
    // after that stops the timer and has the shell lift the lockout, so this happens once.
    if (g_lockedFrame && g_lockedFrame->IsLockedOut()) {
        KillTimer(nullptr, id);
        g_lockoutShown = true;
        g_lockingShell->lockout(g_lockedFrame->m_hWnd, false);
    }
}

// The dialog ignores Cancel and OK, so each stage of the lockout leaves a trace: two recorded
// calls, a hidden dialog, then a locked frame that the shell releases.
TEST_F(ShellHandshakeTest, LockoutCancelsThenConfirmsThenEndsTheFramesDialogThenHoldsTheFrame)
{
    ASSERT_TRUE(startShell());
    ASSERT_TRUE(createFrame("SLOT:1"));
    StubbornDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_LOCKOUT, m_frame));
    dialog.ShowWindow(SW_SHOW);

    g_lockedFrame = m_frame;
    g_lockingShell = m_shell.get();
    g_lockoutShown = false;
    // With no window given, the system picks the timer's id and passes it to the callback, which
    // needs it to stop the timer. The lambda captures nothing, so it converts to the required
    // function pointer.
    const auto timer = SetTimer(nullptr, 0, 20, [](HWND window, UINT message, UINT_PTR id, DWORD time) {
        endLockoutWhenShown(window, message, id, time);
    });
    // The lockout dialog, which the timer has the shell end.
    const win::ExpectedModalLoops answered;
    m_shell->lockout(m_frameWindow, true);
    // All the conditions are needed: the lockout dialog was up, both requests arrived, the dialog
    // is hidden and the frame is free again. Waiting for the release alone could succeed before
    // the lockout had begun.
    ASSERT_TRUE(pumpUntil([&] {
        return g_lockoutShown && dialog.received.size() >= 2 && !dialog.IsWindowVisible() && !m_frame->IsLockedOut();
    }));
    KillTimer(nullptr, timer);
    // Comparing the whole list also rules out a repeated request or the reverse order.
    EXPECT_EQ(dialog.received, (std::vector<std::string>{ "Cancel", "OK" }));
    EXPECT_FALSE(dialog.IsWindowVisible()) << "the third step ends the dialog";
    EXPECT_TRUE(g_lockoutShown) << "then the lockout dialog held the frame until the shell ended it";
    g_lockedFrame = nullptr;
    g_lockingShell = nullptr;
    dialog.DestroyWindow();
}

// The impostor carries the shell's window title but a different window class, so the title alone
// must not be enough to be accepted.
TEST_F(ShellHandshakeTest, AWindowThatIsNotTheRegisteredShellCannotBecomeTheShellNorCloseTheFrame)
{
    ASSERT_TRUE(createFrame("SLOT:1 NOSHELL"));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = u"ImpostorShell";
    RegisterClassW(&windowClass);
    HWND impostor = CreateWindowExW(0, u"ImpostorShell", shell::kShellWindowTitle, 0, 0, 0, 1, 1, nullptr, nullptr,
        nullptr, nullptr);
    ASSERT_TRUE(impostor);
    const auto& messages = shell::RegisteredMessages();
    // The impostor offers itself as the shell, with its handle as the message argument. The frame
    // must answer 0 and still have no shell.
    EXPECT_EQ(SendMessageW(m_frameWindow, messages.checkForApplication, 0, reinterpret_cast<LPARAM>(impostor)), 0);
    EXPECT_FALSE(m_frame->HasShell());
    // Tries both close messages, the close notification and the lockout in turn. The queue is run
    // afterwards so that a close posted by one of the handlers would take effect before the
    // checks.
    SendMessageW(m_frameWindow, messages.generalCommunicationNotify, shell::kNotifyClose, 0);
    SendMessageW(m_frameWindow, shell::kCloseRequestMessage, 0, 0);
    SendMessageW(m_frameWindow, shell::kCloseMessage, 0, 0);
    SendMessageW(m_frameWindow, shell::kLockoutMessage, 1, 0);
    pumpQueued();
    EXPECT_TRUE(IsWindow(m_frameWindow)) << "no close from a window that is not the shell";
    EXPECT_FALSE(m_frame->IsLockedOut());
    DestroyWindow(impostor);
}

// With neither a shell nor NOSHELL, LoadFrame must fail after exactly one box, shown through the
// program's own box class.
TEST_F(ShellHandshakeTest, WithoutShellAndWithoutNoShellTheFrameRefusesToStart)
{
    ASSERT_FALSE(createFrame("SLOT:1"));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], u"You must run this application from the Rera Shell.");
    EXPECT_EQ(g_programBoxes, 1) << "the program's own box";
}

TEST_F(ShellHandshakeTest, ARefusedCloseIsRetriedAFewTimesThenGivenUp)
{
    // Kept under its own type so that the count can be read; the fixture stores it as a CMainWin.
    auto* frame = new RefusingFrame;
    ASSERT_TRUE(createFrame("SLOT:1 NOSHELL", frame));
    frame->PostMessage(WM_CLOSE);
    pumpQueued();
    EXPECT_TRUE(IsWindow(m_frameWindow));
    // The first request plus the retries: with a limit of 3 the frame would be asked 4 times. The
    // window survives, yet the frame still reports that it is closing.
    EXPECT_EQ(frame->asked, 1 + CMainWin::kCloseRetries);
    EXPECT_TRUE(frame->IsClosing());
}

} // namespace
