// windemo: a window that draws a trace graph and follows the mouse and keyboard.
//   windemo                               on a display (X11, or Xvfb)
//   windemo --screenshot out.png --exit   headless: draws once, writes the PNG and ends
//   --input "click:X,Y key:Right ..."     replays clicks and keys first (see InputScript.h)

#include "tools/windemo/DemoWindow.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <string>

int main(int argc, char** argv)
{
    std::string screenshot;
    bool exitAfter = false;
    std::string inputText;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--exit") == 0) {
            exitAfter = true;
        } else if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc) {
            inputText = argv[++i];
        } else {
            std::fprintf(stderr, "usage: windemo [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
            return 2;
        }
    }
    std::string error;
    auto input = InputScript::parse(inputText, error);
    if (!input) {
        std::fprintf(stderr, "windemo: the input item \"%s\" does not read\n", error.c_str());
        return 2;
    }
    auto* window = DemoWindow::create(screenshot, exitAfter, std::move(*input));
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
