// Windows hooks: chains called newest first, passing on with CallNextHookEx, stopping input and
// window changes, unhooking from inside a hook, and each thread's hooks called on that thread only.

#include "MessageLog.h"

#include "platform/win/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the hooks of a test saw, in calling order.
thread_local std::string t_seen;
// A key a hook of the test keeps from the window.
thread_local WPARAM t_swallowedKey = 0;
// The hook that selfRemovingKeyHook takes out. A test sets it before pressing a key, either to
// that hook's own handle or to another's in the chain.
thread_local HHOOK t_toUnhook = nullptr;

// A hook procedure gets no data of its own, so the letter is a template argument: each letter
// makes a separate function, and t_seen spells out the order in which they were called.
template <char Name>
LRESULT recordingKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Bit 31 of a keyboard hook's lParam is set when the key goes up. Skipping releases gives one
    // letter for each press.
    if (!(lParam & (1 << 31)))
        t_seen += Name;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keeps both the press and the release of the chosen key, since it does not look at bit 31.
// Returning without CallNextHookEx is what hides the key from the older hooks.
LRESULT swallowingKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == t_swallowedKey)
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Unhooks first and passes on afterwards, so the chain has to find its next hook although an
// entry, perhaps the running one, has just gone.
LRESULT selfRemovingKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & (1 << 31))) {
        t_seen += 'S';
        UnhookWindowsHookEx(t_toUnhook);
    }
    // The null handle is fine: the next hook follows from the one now running, not from this
    // argument.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class Hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The thread's variables outlive a test, so whatever the last one left has to go.
        t_seen.clear();
        t_swallowedKey = 0;
        MessageLog::instance().clear();
        m_window = createLogged(nullptr, WS_OVERLAPPEDWINDOW, 10, 10, 160, 100);
        ASSERT_TRUE(m_window);
        // Keyboard input goes to the focus window, so without these two calls the pressed keys
        // would not reach the window whose log is read.
        SetActiveWindow(m_window);
        SetFocus(m_window);
    }
    void TearDown() override
    {
        // Hooks go before the window, as a CBT hook still in place could refuse its destruction. A
        // handle that a test has already unhooked is simply refused here.
        for (auto hook : m_hooks)
            UnhookWindowsHookEx(hook);
        DestroyWindow(m_window);
        drainMessages();
    }

    // Installs a hook and notes it for TearDown. Later calls go in front of earlier ones in the
    // chain. A failure is reported but does not stop the test, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    HHOOK hook(int kind, HOOKPROC proc, DWORD thread = GetCurrentThreadId())
    {
        auto handle = SetWindowsHookExW(kind, proc, nullptr, thread);
        EXPECT_TRUE(handle);
        m_hooks.push_back(handle);
        return handle;
    }

    // A key pressed and released through SendInput, then handled as the loop would.
    void press(WORD key)
    {
        INPUT inputs[2];
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = inputs[1].ki.wVk = key;
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
        // Keyboard hooks are called as the loop takes the key messages, not when SendInput queues
        // them, so their effects can be seen only after this.
        drainMessages();
    }

    // The keys whose press reached the test's window, in order of arrival. Releases and other
    // windows' messages are left out.
    std::vector<WPARAM> keysDown() const
    {
        std::vector<WPARAM> keys;
        for (const auto& entry : MessageLog::instance().entries()) {
            if (entry.m_hwnd == m_window && entry.m_message == WM_KEYDOWN)
                keys.push_back(entry.m_wParam);
        }
        return keys;
    }

    HWND m_window = nullptr;
    std::vector<HHOOK> m_hooks;
};

TEST_F(Hooks, TheLastInstalledHookIsCalledFirstAndEachPassesOnToTheNext)
{
    hook(WH_KEYBOARD, &recordingKeyHook<'A'>);
    hook(WH_KEYBOARD, &recordingKeyHook<'B'>);
    hook(WH_KEYBOARD, &recordingKeyHook<'C'>);
    press('X');
    // One letter for each hook, newest first. The release of X runs through the chain as well but
    // adds nothing.
    EXPECT_EQ(t_seen, "CBA");
    EXPECT_EQ(keysDown(), std::vector<WPARAM>{'X'});
}

// One key for the hook to keep, 0 for none, and the presses that should still reach the window.
struct SwallowCase {
    WORD m_swallowed;
    std::vector<WPARAM> m_reaching;
    const char* m_why;
};

class KeyboardSwallowing : public Hooks, public ::testing::WithParamInterface<SwallowCase> { };

TEST_P(KeyboardSwallowing, AHookAnsweringNonzeroKeepsTheKeyFromTheWindowAndTheOlderHooks)
{
    const auto& param = GetParam();
    hook(WH_KEYBOARD, &recordingKeyHook<'A'>);
    // Installed second, so it runs before the recording hook and decides whether that one sees the
    // key at all.
    hook(WH_KEYBOARD, &swallowingKeyHook);
    t_swallowedKey = param.m_swallowed;
    press('Q');
    press(VK_ESCAPE);
    press(VK_RETURN);
    EXPECT_EQ(keysDown(), param.m_reaching) << param.m_why;
    // Each press let through adds one 'A'. With Escape kept, Q and Return get through, so t_seen
    // is "AA" and two keys are expected.
    EXPECT_EQ(t_seen.size(), param.m_reaching.size()) << "the hook below the one that keeps a key never sees it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardSwallowing,
    ::testing::Values(SwallowCase{0, {'Q', VK_ESCAPE, VK_RETURN}, "a hook keeping nothing"},
                      SwallowCase{VK_ESCAPE, {'Q', VK_RETURN}, "Escape kept by the hook, as a pop-up's hook does"},
                      SwallowCase{VK_RETURN, {'Q', VK_ESCAPE}, "Return kept"}));

TEST_F(Hooks, AMouseHookAnsweringNonzeroKeepsTheClickFromTheWindow)
{
    // A lambda can serve as a hook procedure only if it captures nothing, so what it shares with
    // the test has to be static. It is emptied because a static outlives a run.
    static thread_local std::vector<UINT> seen;
    seen.clear();
    hook(WH_MOUSE, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // Moves that come with the click are left out, so that the list holds only the button
        // messages.
        if (wParam != WM_MOUSEMOVE)
            seen.push_back(static_cast<UINT>(wParam));
        EXPECT_TRUE(mouse->hwnd);
        // Only the press is kept. The release is passed on, which is why the window logs
        // WM_LBUTTONUP without a WM_LBUTTONDOWN.
        if (wParam == WM_LBUTTONDOWN)
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    // The fixture creates the window hidden, and a click is meant for a window that shows. The log
    // is cleared afterwards to drop what showing it caused.
    ShowWindow(m_window, SW_SHOW);
    drainMessages();
    MessageLog::instance().clear();
    InputScript::click(m_window, {30, 30});
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(m_window, {WM_LBUTTONDOWN, WM_LBUTTONUP}), std::vector<UINT>{WM_LBUTTONUP});
    EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// A box's button found as a user finds it, by the word on it ("&No" reads "No"), whatever its id.
TEST_F(Hooks, AScriptTapsTheControlThatReadsTheWordItNames)
{
    HWND yes = createLogged(m_window, WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, 1001);
    HWND no = createLogged(m_window, WS_CHILD | WS_VISIBLE, 80, 10, 60, 30, 1002);
    SetWindowTextW(yes, u"Yes");
    SetWindowTextW(no, u"&No");
    ShowWindow(m_window, SW_SHOW);
    SetActiveWindow(m_window);
    drainMessages();
    std::string error;
    // Two steps: the first names a control that exists, the second a word that neither button
    // carries. The same replay thus covers a hit and a miss.
    auto script = InputScript::parse("button:No button:Maybe", error);
    ASSERT_TRUE(script) << error;
    MessageLog::instance().clear();
    script->replay(m_window);
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(no, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(MessageLog::instance().of(yes, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_TRUE(MessageLog::instance().of(m_window, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "a word no control reads taps nothing";
}

TEST_F(Hooks, AHookMayUnhookItselfWhileItRunsAndTheChainGoesOn)
{
    hook(WH_KEYBOARD, &recordingKeyHook<'A'>);
    // The handle is known only once the hook is installed, and t_toUnhook has to hold it before
    // the first press.
    t_toUnhook = hook(WH_KEYBOARD, &selfRemovingKeyHook);
    press('X');
    press('Y');
    // X calls the self-removing hook, which adds S, and then the older one, which adds A. Y finds
    // only the older one and adds the second A.
    EXPECT_EQ(t_seen, "SAA");
    EXPECT_EQ(keysDown(), (std::vector<WPARAM>{'X', 'Y'}));
}

TEST_F(Hooks, AHookUnhookingAnOlderOneWhileItRunsSkipsIt)
{
    // The older hook is the one to be removed this time. The newer runs first and takes it out
    // before passing on, so no 'A' follows the S.
    t_toUnhook = hook(WH_KEYBOARD, &recordingKeyHook<'A'>);
    hook(WH_KEYBOARD, &selfRemovingKeyHook);
    press('X');
    EXPECT_EQ(t_seen, "S");
}

TEST_F(Hooks, AGetMessageHookMayChangeTheMessageTheLoopTakes)
{
    hook(WH_GETMESSAGE, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        // lParam points to the very message the loop is about to receive, so a change here is what
        // gets dispatched. PM_REMOVE limits it to messages really taken, not just looked at.
        if (wParam == PM_REMOVE && msg->message == WM_CHAR && msg->wParam == 'a')
            msg->wParam = 'b';
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    // Pressed without Shift, the A key gives the character 'a', which is what the hook looks for.
    press('A');
    std::u16string typed;
    for (const auto& entry : MessageLog::instance().entries()) {
        if (entry.m_hwnd == m_window && entry.m_message == WM_CHAR)
            typed += static_cast<char16_t>(entry.m_wParam);
    }
    EXPECT_EQ(typed, u"b");
}

// The loop's idle moment: called only once every posted message has been handled, and a message
// posted from it is taken by the same GetMessage instead of the thread sleeping.
TEST_F(Hooks, TheIdleHookRunsOnceTheQueueIsEmptyAndWhatItPostsIsTakenAtOnce)
{
    static constexpr UINT kQueued = WM_APP + 1;
    static constexpr UINT kFromIdle = WM_APP + 2;
    // One entry for each call of the idle hook: how many of the queued messages the window had
    // handled by then.
    static thread_local std::vector<std::size_t> handledAtIdle;
    static thread_local HWND target = nullptr;
    handledAtIdle.clear();
    target = m_window;
    // Messages left from creating the window are handled first, so that only the three posted
    // below stand between the loop and its idle moment.
    drainMessages();
    MessageLog::instance().clear();
    hook(WH_FOREGROUNDIDLE, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto entries = MessageLog::instance().entries();
        handledAtIdle.push_back(static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
            [](const auto& entry) { return entry.m_message == kQueued; })));
        // Only the first idle moment posts. Without this message GetMessageW would have nothing to
        // return and the loop below would sleep for good.
        if (handledAtIdle.size() == 1)
            PostMessageW(target, kFromIdle, 0, 0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    for (int i = 0; i < 3; ++i)
        PostMessageW(m_window, kQueued, 0, 0);
    MSG msg{};
    // The first three calls take the posted messages. The fourth finds the queue empty, runs the
    // hook with a count of 3 and returns the message posted from there, which ends the loop before
    // a second idle moment.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
        if (msg.message == kFromIdle)
            break;
    }
    EXPECT_EQ(msg.message, kFromIdle);
    EXPECT_EQ(handledAtIdle, std::vector<std::size_t>{3}) << "one idle moment, after the three queued";
}

TEST_F(Hooks, CallWindowProcHooksSeeASentMessageBeforeAndItsResultAfter)
{
    static thread_local std::vector<std::string> seen;
    seen.clear();
    hook(WH_CALLWNDPROC, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Other messages may be sent while the hook is in place, so both hooks note only this one.
        if (sent->message == WM_USER + 5)
            seen.push_back("before " + std::to_string(sent->wParam) + " by this thread " + std::to_string(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    hook(WH_CALLWNDPROCRET, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (sent->message == WM_USER + 5)
            seen.push_back("after " + std::to_string(sent->lResult));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    SendMessageW(m_window, WM_USER + 5, 7, 0);
    // The hook's wParam is nonzero when the current thread sent the message, hence the 1. The 7 is
    // the message's own wParam and the 0 is what the window procedure answered.
    EXPECT_EQ(seen, (std::vector<std::string>{"before 7 by this thread 1", "after 0"}));
}

struct CbtCase {
    int m_code;
    const char* m_what;
};

// Runs the same test for each action that a CBT hook can veto. The hook is a static function
// without data of its own, so the code to refuse and the codes seen are static members, one set
// for each thread.
class CbtRefusal : public Hooks, public ::testing::WithParamInterface<CbtCase> {
protected:
    // Starts at -1, which is none of the codes tried here. The test sets it before installing the
    // hook.
    static inline thread_local int t_refused = -1;
    static inline thread_local std::vector<int> t_codes;
    static LRESULT refusing(int code, WPARAM wParam, LPARAM lParam)
    {
        t_codes.push_back(code);
        if (code == t_refused)
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_P(CbtRefusal, ACbtHookAnsweringNonzeroStopsWhatWasAboutToHappen)
{
    const auto& param = GetParam();
    // Made before the hook is installed, so the case that refuses creation does not refuse this
    // window too.
    auto other = createLogged(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
    ASSERT_TRUE(other);
    t_codes.clear();
    t_refused = param.m_code;
    hook(WH_CBT, &CbtRefusal::refusing);
    switch (param.m_code) {
    case HCBT_CREATEWND:
        EXPECT_FALSE(createLogged(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50)) << param.m_what;
        break;
    case HCBT_DESTROYWND:
        EXPECT_FALSE(DestroyWindow(other)) << param.m_what;
        EXPECT_TRUE(IsWindow(other));
        break;
    case HCBT_ACTIVATE:
        // The fixture's window is active from SetUp, so a refusal shows as no change. The focus
        // case works the same way.
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), m_window) << param.m_what;
        break;
    case HCBT_SETFOCUS:
        SetFocus(other);
        EXPECT_EQ(GetFocus(), m_window) << param.m_what;
        break;
    default:
        FAIL();
    }
    // Shows that the hook was asked about this very action, so the outcome above cannot come from
    // a call that failed for another reason.
    EXPECT_NE(std::find(t_codes.begin(), t_codes.end(), param.m_code), t_codes.end());
    // Has to happen before the window is destroyed: in the HCBT_DESTROYWND case the hook would
    // refuse again and leave the window behind. Taking the handle off the list spares TearDown a
    // second unhook.
    UnhookWindowsHookEx(m_hooks.back());
    m_hooks.pop_back();
    DestroyWindow(other);
}

INSTANTIATE_TEST_SUITE_P(Cases, CbtRefusal,
                         ::testing::Values(CbtCase{HCBT_CREATEWND, "the window is not created"},
                                           CbtCase{HCBT_DESTROYWND, "the window stays"},
                                           CbtCase{HCBT_ACTIVATE, "the activation stays"},
                                           CbtCase{HCBT_SETFOCUS, "the focus stays"}));

TEST_F(Hooks, TheCreationHookSeesTheNewWindowAndItsCreationParameters)
{
    static thread_local std::u16string className;
    static thread_local HWND created = nullptr;
    hook(WH_CBT, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (code == HCBT_CREATEWND) {
            created = reinterpret_cast<HWND>(wParam);
            // The creation data is only there during the call, so the class name is copied into a
            // string.
            className = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    auto window = createLogged(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
    // The hook runs inside the creating call, so it knows the handle before the caller does. Both
    // must be the same window.
    EXPECT_EQ(created, window);
    EXPECT_EQ(className, MessageLog::className());
    DestroyWindow(window);
}

TEST_F(Hooks, AThreadsHooksAreCalledOnThatThreadOnly)
{
    // Atomic because the hook writes these on the worker's thread while the test's thread reads
    // them. They are static so that the hook can reach them without a capture.
    static std::atomic<DWORD> calledOn{0};
    static std::atomic<int> calls{0};
    calls = 0;
    auto recordThread = [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        calledOn = GetCurrentThreadId();
        ++calls;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    };
    // Stays 0 until the worker has started. The test waits for it, since the hook cannot be
    // installed for a thread whose id is not yet known.
    std::atomic<DWORD> workerId{0};
    HHOOK workerHook = nullptr;
    std::atomic<bool> hooked{false};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        workerId = GetCurrentThreadId();
        // The worker needs a window of its own with the focus, so that the keys it types go to its
        // own queue.
        auto window = createLogged(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
        SetActiveWindow(window);
        SetFocus(window);
        // No key may be typed before the hook is in place, or its calls would be missed and the
        // count would come out short.
        while (!hooked)
            std::this_thread::yield();
        keybd_event('K', 0, 0, 0);
        keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
        drainMessages();
        DestroyWindow(window);
        done = true;
    });
    while (!workerId)
        std::this_thread::yield();
    // Installed here for the other thread: called there, never here.
    workerHook = SetWindowsHookExW(WH_KEYBOARD, recordThread, nullptr, workerId);
    ASSERT_TRUE(workerHook);
    hooked = true;
    worker.join();
    // Typed on the test's thread while the worker's hook is still installed. If hooks were shared
    // between threads, the count would be 4 instead of 2 and the last caller would be this thread.
    press('M');
    UnhookWindowsHookEx(workerHook);
    EXPECT_EQ(calls.load(), 2) << "the down and the up of the worker's key";
    EXPECT_EQ(calledOn.load(), workerId.load());
    EXPECT_TRUE(done);
}

TEST(HookInstallation, WrongKindsProceduresAndHandlesAreRefusedWithTheirErrors)
{
    auto proc = [](int, WPARAM, LPARAM) -> LRESULT { return 0; };
    EXPECT_FALSE(SetWindowsHookExW(99, proc, nullptr, GetCurrentThreadId()));
    // The error is read right after each failed call, before another call can replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_FILTER));
    EXPECT_FALSE(SetWindowsHookExW(WH_KEYBOARD, nullptr, nullptr, GetCurrentThreadId()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FILTER_PROC));
    // Installed through the A variant, and removed by the same UnhookWindowsHookEx as the hooks
    // installed through the W one.
    auto hook = SetWindowsHookExA(WH_KEYBOARD, proc, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook)) << "a hook is removed once";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
    EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0) << "outside any chain there is nothing to call";
}

} // namespace
