#pragma once

#include "platform/modulebus/Clock.h"

namespace modulebus {

// The steady clock, optionally running faster than real time (speed 10: a 2 s cycle takes 0.2 s).
class RealClock final : public Clock {
public:
    explicit RealClock(double speed = 1.0);

    std::chrono::nanoseconds now() const override;
    double speed() const { return m_speed; }

private:
    std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
    double m_speed = 1.0;
};

} // namespace modulebus
