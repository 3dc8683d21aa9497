#pragma once

#include "platform/modulebus/Clock.h"

#include <atomic>

namespace modulebus {

// Time that moves only when told to; safe to advance from one thread while others read it.
class ManualClock final : public Clock {
public:
    std::chrono::nanoseconds now() const override { return std::chrono::nanoseconds(m_now.load()); }
    void advance(std::chrono::nanoseconds step);

private:
    std::atomic<std::chrono::nanoseconds::rep> m_now{0};
};

} // namespace modulebus
