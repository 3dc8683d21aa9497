#include "modules/ModuleOrca/EngineClock.h"

#include "platform/win/WinApi.h"

namespace module_orca {

DWORD SystemEngineClock::tick()
{
    return GetTickCount();
}

void SystemEngineClock::sleep(DWORD milliseconds)
{
    Sleep(milliseconds);
}

} // namespace module_orca
