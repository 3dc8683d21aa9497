// Events: a manual-reset event releases every thread that was waiting when it was set, even when
// it is reset at once; auto-reset events release one waiter per set.

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Threads that wait on one event, each with its own result.
class EventWaiters {
public:
    EventWaiters(HANDLE event, int count, DWORD milliseconds)
    {
        m_results.assign(std::size_t(count), WAIT_FAILED);
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, event, i, milliseconds] {
                ++m_started;
                m_results[std::size_t(i)] = WaitForSingleObject(event, milliseconds);
            });
        }
        while (m_started < count)
            std::this_thread::yield();
        // A started thread is in its wait soon after; the set must find it there.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    std::vector<DWORD> results()
    {
        for (auto& thread : m_threads)
            thread.join();
        m_threads.clear();
        return m_results;
    }

private:
    std::atomic<int> m_started{0};
    std::vector<DWORD> m_results;
    std::vector<std::thread> m_threads;
};

TEST(ManualResetEvent, ASetFollowedAtOnceByAResetReleasesEveryThreadWaitingAtTheSet)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EventWaiters waiters(event, 3, 5000);
    ASSERT_TRUE(SetEvent(event));
    ASSERT_TRUE(ResetEvent(event));
    for (DWORD result : waiters.results())
        EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "the event itself stays reset";
    CloseHandle(event);
}

TEST(ManualResetEvent, AWaitThatBeginsAfterTheResetIsNotReleasedByTheEarlierSet)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(SetEvent(event));
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 50), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(ManualResetEvent, AWaitForAnyReportsTheEventThatWasSetMeanwhile)
{
    HANDLE other = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD result = WAIT_FAILED;
    std::atomic<bool> started{false};
    std::thread waiter([&] {
        const HANDLE both[] = {other, event};
        started = true;
        result = WaitForMultipleObjects(2, both, FALSE, 5000);
    });
    while (!started)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetEvent(event);
    ResetEvent(event);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0 + 1);
    CloseHandle(event);
    CloseHandle(other);
}

TEST(AutoResetEvent, OneSetReleasesOneWaiter)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    EventWaiters waiters(event, 2, 500);
    ASSERT_TRUE(SetEvent(event));
    int released = 0;
    for (DWORD result : waiters.results())
        released += result == WAIT_OBJECT_0;
    EXPECT_EQ(released, 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "taken by the waiter it released";
    CloseHandle(event);
}

} // namespace
