/*
 * Reads and advances one shared manual clock; the millisecond count wraps at 32 bits, after about
 * 49.7 days.
 */
#include "modules/ModuleOrca/testing/ManualEngineClock.h"

#include <chrono>
#include <thread>

namespace module_orca::testing {

DWORD ManualEngineClock::tick()
{
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now()).count());
}

void ManualEngineClock::sleep(DWORD milliseconds)
{
    m_clock->advance(std::chrono::milliseconds(milliseconds));
    // Lets other threads run between simulated sleeps.
    std::this_thread::yield();
}

} // namespace module_orca::testing
