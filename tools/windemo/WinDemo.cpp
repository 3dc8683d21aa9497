// windemo: a window that draws a trace graph and follows the mouse and keyboard.
//   windemo                               on a display (X11, or Xvfb)
//   windemo --screenshot out.png --exit   headless: draws once, writes the PNG and ends
//   --input "click:X,Y key:Right ..."     replays clicks and keys first (see InputScript.h)

#include "tools/windemo/DemoWindow.h"

#include "platform/win/DemoOptions.h"

#include <cstdio>
#include <utility>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), error);
    if (!options || options->m_help || !options->m_rest.empty())
        return printUsage(options, options ? "" : "windemo: " + error,
            "usage: windemo [--screenshot FILE.png] [--exit] [--input SCRIPT]\n"
            "Shows the window layer's demonstration window: a text to select with the arrow keys.");
    auto* window = DemoWindow::create(options->m_screenshot, options->m_exitAfterScreenshot, std::move(options->m_input));
    if (!window) {
        std::fprintf(stderr, "windemo: cannot create the window\n");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
