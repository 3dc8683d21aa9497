#pragma once
// The controller's sense of time: the millisecond tick counter and sleeping. The module runs on the
// system's; tests give it one that moves the simulated platform's clock instead of waiting.

#include "platform/com/Types.h"

namespace module_orca {

class EngineClock {
public:
    virtual ~EngineClock() = default;
    virtual DWORD tick() = 0;
    virtual void sleep(DWORD milliseconds) = 0;
};

class SystemEngineClock final : public EngineClock {
public:
    DWORD tick() override;
    void sleep(DWORD milliseconds) override;
};

// Milliseconds from then to now on a counter that wraps: one less across the wrap, as the
// module's firmware counted it.
inline DWORD elapsedTicks(DWORD now, DWORD then)
{
    return now >= then ? now - then : now - then - 1;
}

} // namespace module_orca
