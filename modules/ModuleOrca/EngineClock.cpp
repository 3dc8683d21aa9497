#include "modules/ModuleOrca/EngineClock.h"

#include "platform/modulebus/ClockWaits.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <chrono>

namespace module_orca {

SystemEngineClock::SystemEngineClock()
    : m_clock(std::make_shared<modulebus::RealClock>(modulebus::SimulatedPlatform::instance().clockSpeed())),
      m_origin(GetTickCount())
{
}

DWORD SystemEngineClock::tick()
{
    return m_origin + modulebus::tickCount(*m_clock);
}

// A poll's millisecond stays one of real time on a faster clock: polling faster would only spend
// the processor.
void SystemEngineClock::sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        Sleep(0);
        return;
    }
    const std::chrono::duration<double, std::milli> realMillisecond(m_clock->speed());
    modulebus::sleepOn(*m_clock, std::max(std::chrono::nanoseconds(std::chrono::milliseconds(milliseconds)),
        std::chrono::duration_cast<std::chrono::nanoseconds>(realMillisecond)));
}

} // namespace module_orca
