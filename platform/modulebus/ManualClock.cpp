#include "platform/modulebus/ManualClock.h"

#include <stdexcept>

namespace modulebus {

void ManualClock::advance(std::chrono::nanoseconds step)
{
    if (step.count() < 0)
        throw std::invalid_argument("a clock does not go back");
    m_now += step.count();
}

} // namespace modulebus
