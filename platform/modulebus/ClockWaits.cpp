/*
 * Makes threads sleep and wait by a Clock, whether it runs by itself or is moved by hand. One
 * mutex and one condition variable serve all ClockEvents: setting an event, or sleeping on a
 * ManualClock, wakes every waiter, and each looks again at its own events and the clock. Waits are
 * also cut into short polls, so a clock moved without a signal is still noticed.
 */
#include "platform/modulebus/ClockWaits.h"

#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/RealClock.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace modulebus {

namespace {

// One signal for all events: waits are rare and short-lived, and a waiter checks its own events.
std::mutex& waitMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& waitSignal()
{
    static std::condition_variable signal;
    return signal;
}

// How long to wait for real before looking at the clock again.
std::chrono::nanoseconds pollInterval(const Clock& clock, std::chrono::nanoseconds remaining)
{
    constexpr auto kManualPoll = std::chrono::milliseconds(1);
    constexpr auto kLongestPoll = std::chrono::milliseconds(20);
    // With 50 ms left at speed 10 the real wait is 5 ms; 2 s left would give 200 ms and is cut to
    // 20 ms.
    if (const auto* real = dynamic_cast<const RealClock*>(&clock)) {
        const auto scaled = std::chrono::nanoseconds(static_cast<std::int64_t>(remaining.count() / real->speed()));
        return std::clamp<std::chrono::nanoseconds>(scaled, std::chrono::microseconds(100), kLongestPoll);
    }
    return kManualPoll;
}

} // namespace

void sleepOn(Clock& clock, std::chrono::nanoseconds duration)
{
    if (duration.count() <= 0)
        return;
    if (auto* manual = dynamic_cast<ManualClock*>(&clock)) {
        manual->advance(duration);
        waitSignal().notify_all();
        return;
    }
    const auto deadline = clock.now() + duration;
    while (clock.now() < deadline)
        std::this_thread::sleep_for(pollInterval(clock, deadline - clock.now()));
}

std::uint32_t tickCount(const Clock& clock)
{
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count());
}

void ClockEvent::set()
{
    {
        // Changing the flag under the mutex keeps a waiter from missing the signal between its
        // check and its wait.
        std::lock_guard lock(waitMutex());
        m_set = true;
    }
    waitSignal().notify_all();
}

void ClockEvent::reset()
{
    std::lock_guard lock(waitMutex());
    m_set = false;
}

std::optional<int> ClockEvent::waitAny(Clock& clock, std::initializer_list<ClockEvent*> events,
    std::optional<std::chrono::nanoseconds> timeout)
{
    const auto deadline = timeout ? clock.now() + *timeout : std::chrono::nanoseconds::max();
    std::unique_lock lock(waitMutex());
    for (;;) {
        int index = 0;
        // Events come before the deadline check, so a zero timeout still reports one already set.
        // The earliest in the list wins, and other set events stay set.
        for (ClockEvent* event : events) {
            if (event->m_set) {
                if (event->m_automatic)
                    event->m_set = false;
                return index;
            }
            ++index;
        }
        const auto now = clock.now();
        if (now >= deadline)
            return std::nullopt;
        const auto remaining = timeout ? deadline - now : std::chrono::milliseconds(20);
        waitSignal().wait_for(lock, pollInterval(clock, remaining));
    }
}

} // namespace modulebus
