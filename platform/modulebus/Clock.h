#pragma once
// The simulated modules' sense of time. Cycles take the time the hardware would; tests run them on
// a ManualClock so that nothing waits for real.

#include <chrono>

namespace modulebus {

class Clock {
public:
    virtual ~Clock() = default;
    // Time since an arbitrary origin that never goes back.
    virtual std::chrono::nanoseconds now() const = 0;
};

} // namespace modulebus
