// Windows of another process, as the shell and its module programs meet: found by class and
// title and among all top-level windows, sent to (values, copied data, and a send back from the
// other side while this one waits), posted to, and gone with their process.

#include "platform/testing/ChildProgram.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/ProcessWindows.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// SetUp fills this in before it creates the asker window, because askerProc compares every message
// with it, including those that arrive during creation.
UINT g_ask = 0;
// The value of each ask the asker window received, in order of arrival. It outlives a single test,
// so SetUp clears it, and a test clears it again between steps to compare one step at a time.
std::vector<WPARAM> g_asked;

LRESULT askerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_ask) {
        g_asked.push_back(wParam);
        // The reply differs from the value asked, so it can be recognised in what the peer sends
        // back: an ask of 20 is answered with 60.
        return static_cast<LRESULT>(3 * wParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL collect(HWND window, LPARAM windows)
{
    // The LPARAM carries the address of the caller's vector. EnumWindows makes all its callbacks
    // before it returns, so a local vector lives long enough.
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    // FALSE would end the enumeration after this window.
    return TRUE;
}

class OtherProcessWindows : public testing::Test {
protected:
    // Leaves the peer running with its window known. A failed ASSERT here skips the test body, but
    // TearDown still runs, so it has to cope with a null m_window.
    void SetUp() override
    {
        g_ask = RegisterWindowMessageW(u"duve_peer_ask");
        g_asked.clear();
        // The static makes the registration happen once for all tests of the fixture; a class name
        // that is still registered cannot be registered again.
        static const bool registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &askerProc;
            windowClass.lpszClassName = u"DuveAskerWindow";
            return RegisterClassW(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        m_asker = CreateWindowExW(0, u"DuveAskerWindow", u"Asker", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_TRUE(m_asker);
        ASSERT_TRUE(m_peer.started());
        // The peer's first line holds three fields: the word "ready", its window handle as a
        // number and the number it got for the ask message. Any other line, such as "(no answer)",
        // fails the comparison of the word.
        std::istringstream ready(m_peer.nextLine());
        std::string word;
        ULONG_PTR window = 0;
        ready >> word >> window >> m_peerAsk;
        ASSERT_EQ(word, "ready");
        m_window = reinterpret_cast<HWND>(window);
    }

    void TearDown() override
    {
        // Closing its window ends the peer, so this comes before finish(). The test that has
        // already closed the window skips the post, and finish() then runs a second time.
        if (IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_peer.finish();
        DestroyWindow(m_asker);
    }

    // Handles what reaches this thread until a posted ask arrives, or gives up on a hang.
    void pumpUntilAsked()
    {
        const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        MSG message{};
        // The queue is polled because a blocking GetMessageW could wait past the deadline when
        // nothing arrives. A list that is not empty ends the loop at once, so callers clear
        // g_asked first.
        while (g_asked.empty() && std::chrono::steady_clock::now() < giveUp) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // gtest builds a new fixture object for each test, so each test has its own peer process and
    // nothing done to one peer reaches the next test.
    duve::testing::ChildProgram m_peer{"win-window-peer", {}};
    HWND m_asker = nullptr;
    HWND m_window = nullptr;
    UINT m_peerAsk = 0;
};

TEST_F(OtherProcessWindows, AreFoundByClassAndTitleAndListedWithTheTopLevelWindows)
{
    EXPECT_EQ(m_peerAsk, g_ask) << "one number per registered name in every process";
    EXPECT_NE(m_window, m_asker);
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_EQ(FindWindowW(u"DuvePeerWindow", u"Peer"), m_window);
    EXPECT_EQ(FindWindowW(u"duvepeerwindow", nullptr), m_window) << "class names compare without case";
    EXPECT_EQ(FindWindowW(u"DuvePeerWindow", u"Other"), nullptr);
    std::vector<HWND> windows;
    EnumWindows(&collect, reinterpret_cast<LPARAM>(&windows));
    EXPECT_NE(std::find(windows.begin(), windows.end(), m_window), windows.end());
    EXPECT_NE(std::find(windows.begin(), windows.end(), m_asker), windows.end());
}

TEST_F(OtherProcessWindows, SendsCarryValuesAndCopiedDataBothWaysAndPostsArrive)
{
    // The peer answers twice the value plus one: 5 gives 11. The last pair gives 0xFFFFFFFF, which
    // would come back as -1 if the answer were narrowed to a signed 32-bit number on the way.
    const struct {
        WPARAM value;
        LRESULT expected;
    } asks[] = {{0, 1}, {5, 11}, {0x7FFFFFFF, 0xFFFFFFFF}};
    for (const auto& ask : asks)
        EXPECT_EQ(SendMessageW(m_window, g_ask, ask.value, 0), ask.expected) << ask.value;
    char bytes[] = "abc";
    // The size of 3 leaves out the terminating zero.
    COPYDATASTRUCT data{100, 3, bytes};
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(m_window, WM_COPYDATA, reinterpret_cast<WPARAM>(m_asker),
        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, duve::testing::kHangLimitMs, &answer));
    // The answer is the number sent along plus the sum of the copied bytes, 100 + 97 + 98 + 99 =
    // 394, so a lost number or a changed byte would show.
    EXPECT_EQ(answer, 100u + 'a' + 'b' + 'c');
    // The peer asks this window while this thread waits for its answer.
    EXPECT_EQ(SendMessageW(m_window, RegisterWindowMessageW(u"DUVE_PEER_CALLBACK"), 0,
                  reinterpret_cast<LPARAM>(m_asker)),
        60 + 1000);
    // The nested ask carried 20, askerProc answered 60, and the peer added 1000 to that before it
    // answered the outer send.
    EXPECT_EQ(g_asked, std::vector<WPARAM>{20});
    // Without this the 20 would still be in the list and pumpUntilAsked would return before the
    // posted ask arrived.
    g_asked.clear();
    ASSERT_TRUE(PostMessageW(m_window, RegisterWindowMessageW(u"DUVE_PEER_POSTBACK"), 0,
        reinterpret_cast<LPARAM>(m_asker)));
    pumpUntilAsked();
    EXPECT_EQ(g_asked, std::vector<WPARAM>{7});
}

TEST_F(OtherProcessWindows, MessagesWhoseValuesPointIntoTheSendersMemoryDoNotPass)
{
    const char16_t title[] = u"Elsewhere";
    // In these messages lParam is an address that means something only in the sending process. The
    // send is expected to answer 0 and the post to fail.
    for (UINT message : {UINT(WM_SETTEXT), UINT(WM_GETTEXT), UINT(WM_NOTIFY)}) {
        EXPECT_EQ(SendMessageW(m_window, message, 10, reinterpret_cast<LPARAM>(title)), 0) << message;
        EXPECT_FALSE(PostMessageW(m_window, message, 10, reinterpret_cast<LPARAM>(title))) << message;
    }
    EXPECT_EQ(SendMessageW(m_window, g_ask, 5, 0), 11) << "the other process is unharmed";
    EXPECT_EQ(FindWindowW(u"DuvePeerWindow", u"Peer"), m_window) << "and keeps its title";
}

// The peer's windows as a tool outside it sees them; empty when it does not answer.
std::vector<win::processes::OtherWindowFacts> peerWindows(HWND peer)
{
    // The loop variable is not const, so that the matching process's window list can be moved out.
    // The whole list is returned, not just the window that matched.
    for (auto& process : win::processes::otherProcessWindows()) {
        for (const auto& window : process.windows) {
            if (window.handle == peer)
                return std::move(process.windows);
        }
    }
    return {};
}

// Gives the first match in listing order, or null. The pointer refers into the vector passed in,
// so it is valid only until that vector is changed or destroyed.
const win::processes::OtherWindowFacts* withText(const std::vector<win::processes::OtherWindowFacts>& windows,
    std::u16string_view text)
{
    for (const auto& window : windows) {
        if (window.text == text)
            return &window;
    }
    return nullptr;
}

TEST_F(OtherProcessWindows, TreesAreDescribedWithPlacesStylesAndModalLoops)
{
    const auto windows = peerWindows(m_window);
    ASSERT_EQ(windows.size(), 3u);
    const auto* go = withText(windows, u"Go");
    const auto* hidden = withText(windows, u"Hidden");
    ASSERT_TRUE(go && hidden);
    EXPECT_EQ(windows[0].handle, m_window) << "the top-level window before its children";
    EXPECT_EQ(windows[0].parent, nullptr);
    EXPECT_EQ(windows[0].className, u"DuvePeerWindow");
    EXPECT_TRUE(windows[0].visible);
    EXPECT_EQ(go->parent, m_window);
    EXPECT_EQ(go->className, u"DuvePeerChild");
    EXPECT_EQ(go->id, 7);
    EXPECT_TRUE(go->style & WS_CHILD);
    EXPECT_TRUE(go->visible);
    const RECT& peer = windows[0].screenRect;
    EXPECT_EQ(peer.right - peer.left, 200);
    EXPECT_EQ(peer.bottom - peer.top, 150);
    // Both rectangles are in screen coordinates, so the child's place within its parent shows as
    // the difference of their corners: 10 across and 20 down.
    EXPECT_EQ(go->screenRect.left - peer.left, 10) << "on the screen where its parent lies";
    EXPECT_EQ(go->screenRect.top - peer.top, 20);
    EXPECT_EQ(go->screenRect.right - go->screenRect.left, 40);
    EXPECT_EQ(go->screenRect.bottom - go->screenRect.top, 30);
    EXPECT_FALSE(hidden->visible);
    EXPECT_FALSE(windows[0].modal);

    // Posted, not sent: a send would return only when the peer's handler does, and this thread has
    // to look at the question while it is open.
    ASSERT_TRUE(PostMessageW(m_window, RegisterWindowMessageW(u"DUVE_PEER_MODAL"), 0, 0));
    std::vector<win::processes::OtherWindowFacts> asking;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const win::processes::OtherWindowFacts* question = nullptr;
    // A question that is listed but not yet marked modal counts as not found, so the loop goes on
    // until its modal loop is running. Each round replaces the vector, so the pointer is looked up
    // again every time.
    while (!question && std::chrono::steady_clock::now() < giveUp) {
        asking = peerWindows(m_window);
        question = withText(asking, u"Question");
        if (question && !question->modal)
            question = nullptr;
    }
    ASSERT_TRUE(question) << "the question's modal loop is told";
    EXPECT_EQ(asking[0].handle, question->handle) << "the question above its owner";
    EXPECT_EQ(question->owner, m_window);
    EXPECT_EQ(question->parent, nullptr);
    // Its frame is the platform's: the whole window lies where it was placed, as X shows it.
    const RECT& placed = question->screenRect;
    EXPECT_EQ(std::vector<LONG>({placed.left, placed.top, placed.right, placed.bottom}), std::vector<LONG>({50, 50, 150, 110}));
    // The owner is disabled while its modal question is open.
    EXPECT_TRUE(withText(asking, u"Peer")->style & WS_DISABLED);
    ASSERT_TRUE(PostMessageW(question->handle, WM_CLOSE, 0, 0));
    EXPECT_EQ(SendMessageW(m_window, g_ask, 5, 0), 11) << "answers again once the question is closed";
}

TEST_F(OtherProcessWindows, AWindowIsGoneWithItsProcess)
{
    ASSERT_TRUE(PostMessageW(m_window, WM_CLOSE, 0, 0));
    // Reading to the end of the output waits for the peer to act on the posted close, so the
    // checks below do not race with it.
    EXPECT_EQ(m_peer.nextLine(), "(no answer)") << "its output ends with it";
    m_peer.finish();
    EXPECT_FALSE(IsWindow(m_window));
    // A send to a window that is gone answers 0 and does not wait.
    EXPECT_EQ(SendMessageW(m_window, g_ask, 5, 0), 0);
    DWORD_PTR answer = 0;
    EXPECT_FALSE(SendMessageTimeoutW(m_window, g_ask, 5, 0, SMTO_ABORTIFHUNG, 1000, &answer));
    EXPECT_FALSE(PostMessageW(m_window, g_ask, 5, 0));
    EXPECT_EQ(FindWindowW(u"DuvePeerWindow", u"Peer"), nullptr);
}

} // namespace
