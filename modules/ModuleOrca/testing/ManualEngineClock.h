#pragma once
// The older family's controller clock over the simulated platform's manual clock, for the tests:
// the tick counter is the manual clock, and a sleep moves it on at once.

#include "modules/ModuleOrca/EngineClock.h"
#include "platform/modulebus/ManualClock.h"

#include <memory>

namespace module_orca::testing {

class ManualEngineClock final : public EngineClock {
public:
    explicit ManualEngineClock(std::shared_ptr<modulebus::ManualClock> clock) : m_clock(std::move(clock)) { }
    DWORD tick() override;
    void sleep(DWORD milliseconds) override;

private:
    std::shared_ptr<modulebus::ManualClock> m_clock;
};

} // namespace module_orca::testing
