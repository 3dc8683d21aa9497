// Events: a manual-reset event releases every thread that was waiting when it was set, even when
// it is reset at once; auto-reset events release one waiter per set.

#include "platform/win/SyncHandles.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Long enough that only a hang reaches it.
constexpr DWORD kHangLimit = 120000;

// Whether the number of threads sleeping on the object comes to satisfy `wanted`, looked at until
// a hang would be the only reason it has not.
bool waitersBecome(HANDLE handle, const std::function<bool(std::size_t)>& wanted)
{
    const auto object = win::kernelObject(handle);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangLimit);
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(KernelObject::mutex());
            if (wanted(object->waiterCount()))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool waitersArrive(HANDLE handle, std::size_t count)
{
    return waitersBecome(handle, [count](std::size_t waiting) { return waiting >= count; });
}

// Threads that wait on one event, each with its own result; once made, every one of them waits.
class EventWaiters {
public:
    EventWaiters(HANDLE event, int count)
    {
        m_results.assign(std::size_t(count), WAIT_FAILED);
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this, event, i] { m_results[std::size_t(i)] = WaitForSingleObject(event, kHangLimit); });
        }
        m_waiting = waitersArrive(event, std::size_t(count));
    }
    ~EventWaiters() { results(); }

    bool waiting() const { return m_waiting; }
    std::vector<DWORD> results()
    {
        for (auto& thread : m_threads)
            thread.join();
        m_threads.clear();
        return m_results;
    }

private:
    std::vector<DWORD> m_results;
    std::vector<std::thread> m_threads;
    bool m_waiting = false;
};

TEST(ManualResetEvent, ASetFollowedAtOnceByAResetReleasesEveryThreadWaitingAtTheSet)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EventWaiters waiters(event, 3);
    ASSERT_TRUE(waiters.waiting());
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
    std::thread waiter([&] {
        const HANDLE both[] = {other, event};
        result = WaitForMultipleObjects(2, both, FALSE, kHangLimit);
    });
    EXPECT_TRUE(waitersArrive(event, 1));
    SetEvent(event);
    ResetEvent(event);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0 + 1);
    CloseHandle(event);
    CloseHandle(other);
}

// Each set is taken by one waiter: after the first set one thread returns and the event is reset;
// the second set releases the other. Had the first set released both, the second would be left
// signalled.
TEST(AutoResetEvent, OneSetReleasesOneWaiter)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    {
        EventWaiters waiters(event, 2);
        ASSERT_TRUE(waiters.waiting());
        ASSERT_TRUE(SetEvent(event));
        EXPECT_TRUE(waitersBecome(event, [](std::size_t waiting) { return waiting <= 1; }));
        ASSERT_TRUE(SetEvent(event));
        for (DWORD result : waiters.results())
            EXPECT_EQ(result, WAIT_OBJECT_0);
    }
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "each set was taken by the waiter it released";
    CloseHandle(event);
}

} // namespace
