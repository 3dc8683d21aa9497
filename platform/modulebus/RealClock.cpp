#include "platform/modulebus/RealClock.h"

#include <stdexcept>

namespace modulebus {

RealClock::RealClock(double speed) : m_speed(speed)
{
    if (!(speed > 0.0) || speed > 1e6)
        throw std::invalid_argument("clock speed must be above 0 and at most 1000000");
}

std::chrono::nanoseconds RealClock::now() const
{
    const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - m_origin);
    return std::chrono::nanoseconds(static_cast<std::chrono::nanoseconds::rep>(elapsed.count() * m_speed));
}

} // namespace modulebus
