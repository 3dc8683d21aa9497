/*
 * Posts and sends the controller's notifications to one window, dropping them while none is set.
 */
#include "modules/ModuleOrca/EngineNotifier.h"

#include "modules/ModuleOrca/EngineTypes.h"
#include "platform/win/WinApi.h"

namespace module_orca {

void CEngineNotifier::Post(unsigned message, WPARAM wParam, LPARAM lParam)
{
    // The atomic handle is read once, so the null test and the call use the same value.
    const HWND target = m_window;
    if (!target)
        return;
    if (message == notification::kActivityTick && wParam != 100) {
        std::lock_guard lock(m_throttleMutex);
        const DWORD now = m_clock.tick();
        if (elapsedTicks(now, m_lastThrottled) < 200)
            return;
        // A dropped tick leaves this time alone, so a steady stream still gets through.
        m_lastThrottled = now;
    }
    PostMessageW(target, message, wParam, lParam);
}

LRESULT CEngineNotifier::Send(unsigned message, WPARAM wParam, LPARAM lParam)
{
    const HWND target = m_window;
    return target ? SendMessageW(target, message, wParam, lParam) : 0;
}

} // namespace module_orca
