// control-gallery: a window hosting the controls in their usual states.
//   control-gallery                               on a display (X11, or Xvfb)
//   control-gallery --screenshot out.png --exit   headless: writes the PNG and ends
//   --input "click:X,Y key:Tab ..."               replays clicks and keys first (see InputScript.h)

#include "tools/control-gallery/GalleryWindow.h"

#include "platform/win/DemoOptions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_help || !options->m_rest.empty())
        return printUsage(options, problem, "usage: control-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]");
    std::error_code error;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (!GalleryWindow::RegisterControls(folder))
        return 1;
    GalleryWindow window(std::move(*options));
    if (!window.Build()) {
        std::fprintf(stderr, "control-gallery: cannot create the window\n");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
