#pragma once
// Sleeping and waiting measured on a module clock, for the controllers that drive the simulated
// modules. A ManualClock moves forward by what its sleepers sleep, so that a test waits for
// nothing real; a timed wait on it lasts until the clock has passed its deadline (moved by a
// sleeper or by the test) or an event is set. A RealClock sleeps and waits for real, at its speed.

#include "platform/modulebus/Clock.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <optional>

namespace modulebus {

void sleepOn(Clock& clock, std::chrono::nanoseconds duration);
inline void sleepMilliseconds(Clock& clock, std::uint64_t milliseconds)
{
    sleepOn(clock, std::chrono::milliseconds(milliseconds));
}
// Milliseconds since the clock's origin, wrapping at 2^32 as a tick counter does.
std::uint32_t tickCount(const Clock& clock);

// An event as the system's: manual-reset events stay set until reset, auto-reset events let one
// waiter through and clear.
class ClockEvent {
public:
    enum class Reset { Manual, Automatic };

    explicit ClockEvent(Reset reset, bool initiallySet = false) : m_automatic(reset == Reset::Automatic), m_set(initiallySet) { }
    ClockEvent(const ClockEvent&) = delete;
    ClockEvent& operator=(const ClockEvent&) = delete;

    void set();
    void reset();
    bool isSet() const { return m_set.load(); }

    // The index of the first set event (an automatic one is cleared), or nothing when the timeout
    // passed on the clock first; no timeout waits without limit.
    static std::optional<int> waitAny(Clock& clock, std::initializer_list<ClockEvent*> events,
        std::optional<std::chrono::nanoseconds> timeout);
    bool wait(Clock& clock, std::optional<std::chrono::nanoseconds> timeout)
    {
        return waitAny(clock, {this}, timeout).has_value();
    }

private:
    bool m_automatic;
    std::atomic<bool> m_set;
};

} // namespace modulebus
