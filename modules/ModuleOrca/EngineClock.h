#pragma once
// The controller's sense of time: the millisecond tick counter and sleeping. The module runs on
// real time, as fast as the platform's clock runs (real time unless its configuration speeds it);
// tests give it one that moves the simulated platform's manual clock instead of waiting.

#include "platform/com/Types.h"
#include "platform/modulebus/RealClock.h"

#include <memory>

namespace module_orca {

class EngineClock {
public:
    virtual ~EngineClock() = default;
    virtual DWORD tick() = 0;
    virtual void sleep(DWORD milliseconds) = 0;
};

class SystemEngineClock final : public EngineClock {
public:
    SystemEngineClock();
    DWORD tick() override;
    void sleep(DWORD milliseconds) override;

private:
    std::shared_ptr<modulebus::RealClock> m_clock;
    DWORD m_origin; // the system's count when the clock started, which its own count goes on from
};

// Milliseconds from then to now on a counter that wraps: one less across the wrap, as the
// module's firmware counted it.
inline DWORD elapsedTicks(DWORD now, DWORD then)
{
    return now >= then ? now - then : now - then - 1;
}

} // namespace module_orca
