#include "platform/framework/DemoRun.h"

#include "platform/framework/CWinApp.h"
#include "platform/win/Capture.h"
#include "platform/win/WinApi.h"

#include <cstdio>

int runDemoWindow(HWND window, const DemoOptions& options, const char* program)
{
    ::ShowWindow(window, SW_SHOW);
    ::UpdateWindow(window);
    AfxPumpQueuedMessages();
    for (size_t next = 0; next < options.m_input.size();) {
        if (const std::string* shot = options.m_input.shotAt(next++)) {
            HWND active = ::GetActiveWindow();
            if (!captureWindowToPng(active ? active : window, *shot)) {
                std::fprintf(stderr, "%s: cannot write %s\n", program, shot->c_str());
                return 1;
            }
            continue;
        }
        next = options.m_input.replay(window, next - 1);
        AfxPumpQueuedMessages();
    }
    if (!options.m_screenshot.empty() && !captureWindowToPng(window, options.m_screenshot)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, options.m_screenshot.c_str());
        return 1;
    }
    MSG msg{};
    while (!options.m_exitAfterScreenshot && ::IsWindow(window) && ::IsWindowVisible(window)
        && ::GetMessageW(&msg, nullptr, 0, 0) > 0)
        AfxDispatchMessage(&msg);
    return 0;
}
