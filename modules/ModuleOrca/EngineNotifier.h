#pragma once
// How the controller's worker reports to the module class: window messages to its hidden window.
// Activity ticks (3210) are throttled to one per 200 ms unless their wParam is 100.

#include "modules/ModuleOrca/EngineClock.h"
#include "platform/win/WinTypes.h"

#include <atomic>
#include <mutex>

namespace module_orca {

class CEngineNotifier {
public:
    explicit CEngineNotifier(EngineClock& clock) : m_clock(clock) { }

    void setWindow(HWND window) { m_window = window; }
    HWND window() const { return m_window; }

    void Post(unsigned message, WPARAM wParam, LPARAM lParam);
    LRESULT Send(unsigned message, WPARAM wParam, LPARAM lParam);

private:
    EngineClock& m_clock;
    std::atomic<HWND> m_window{nullptr};
    std::mutex m_throttleMutex;
    DWORD m_lastThrottled = 0;
};

} // namespace module_orca
