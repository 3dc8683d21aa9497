/*
 * Runs timers through message loops on the test's own thread and checks who gets WM_TIMER and when
 * it stops. Most tests set a timer and pump with runUntilTimers, which dispatches what it reads,
 * so window procedures and timer procs run inside that loop. GetMessageW blocks there, so the
 * timer must be set before the call. The tests that count proc calls share g_procCalls and reset
 * it first.
 */
#include "MessageLog.h"

#include <gtest/gtest.h>

namespace {

int g_procCalls = 0;

void countingProc(HWND, UINT message, UINT_PTR, DWORD)
{
    if (message == WM_TIMER)
        ++g_procCalls;
}

// Ends the loop after a number of WM_TIMER messages of a given timer.
struct TimerCounter {
    HWND m_hwnd;
    UINT_PTR m_id;
    int m_wanted;
};

int runUntilTimers(const TimerCounter& counter)
{
    int seen = 0;
    MSG msg;
    while (seen < counter.m_wanted && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Timer ids are unique per window only, so both handle and id must match. Other messages
        // are still dispatched, just not counted.
        if (msg.message == WM_TIMER && msg.hwnd == counter.m_hwnd && msg.wParam == counter.m_id)
            ++seen;
        DispatchMessageW(&msg);
    }
    return seen;
}

TEST(Timers, AWindowTimerPostsWmTimerUntilKilled)
{
    auto hwnd = createLogged(nullptr, 0, 0, 0, 10, 10);
    EXPECT_NE(SetTimer(hwnd, 17, 10, nullptr), 0u);
    EXPECT_EQ(runUntilTimers({hwnd, 17, 3}), 3);
    EXPECT_TRUE(KillTimer(hwnd, 17));
    EXPECT_FALSE(KillTimer(hwnd, 17));
    MSG msg;
    // A tick that was posted before the kill and left in the queue would show up here.
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(hwnd);
}

TEST(Timers, AThreadTimerCallsItsProcThroughDispatch)
{
    g_procCalls = 0;
    // Without a window the id passed in is ignored; the returned one identifies the timer.
    auto id = SetTimer(nullptr, 0, 10, &countingProc);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(runUntilTimers({nullptr, id, 2}), 2);
    EXPECT_EQ(g_procCalls, 2);
    KillTimer(nullptr, id);
}

TEST(Timers, APostedTimerMessageWithAnUnknownProcIsNotCalled)
{
    g_procCalls = 0;
    MSG forged;
    forged.message = WM_TIMER;
    forged.wParam = 99;
    // The pointer is a real function, but no SetTimer call registered it under id 99, so dispatch
    // must not call it.
    forged.lParam = reinterpret_cast<LPARAM>(&countingProc);
    DispatchMessageW(&forged);
    EXPECT_EQ(g_procCalls, 0);
}

// A modal loop inside a handler: the outer loop is stuck in DispatchMessage, and the timers of
// the thread keep coming through the nested GetMessage.
LRESULT modalOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        SetTimer(hwnd, 5, 10, nullptr);
        // Ticks of timer 6 also pass through this loop, uncounted. The result, 3, becomes the
        // answer of SendMessageW.
        auto nested = runUntilTimers({hwnd, 5, 3});
        KillTimer(hwnd, 5);
        return nested;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(Timers, AModalLoopKeepsTimersRunning)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &modalOnCommand;
    wc.lpszClassName = u"DuveTestModal";
    RegisterClassExW(&wc);
    auto hwnd = CreateWindowExW(0, u"DuveTestModal", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    auto outer = SetTimer(hwnd, 6, 10, nullptr);
    ASSERT_NE(outer, 0u);
    EXPECT_EQ(SendMessageW(hwnd, WM_COMMAND, 0, 0), 3);
    EXPECT_EQ(runUntilTimers({hwnd, 6, 1}), 1) << "the outer timer was not lost meanwhile";
    DestroyWindow(hwnd);
}

TEST(Timers, DestroyingAWindowKillsItsTimers)
{
    auto hwnd = createLogged(nullptr, 0, 0, 0, 10, 10);
    SetTimer(hwnd, 1, 10, nullptr);
    DestroyWindow(hwnd);
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

} // namespace
