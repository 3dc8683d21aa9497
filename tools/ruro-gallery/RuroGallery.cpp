// The Ruro gallery: one window with the library's controls, for a person to look at.
//
//   ruro-gallery                              shows the window until it is closed
//   ruro-gallery --screenshot out.png --exit  headless: shows once, writes the PNG and ends
//   --input "click:X,Y key:Tab ..."           replays clicks and keys first (see InputScript.h)

#include "tools/ruro-gallery/GalleryWindow.h"

#include "platform/framework/DemoRun.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_help || !options->m_rest.empty())
        return printUsage(options, problem, "usage: ruro-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]");
    GalleryWindow window;
    if (!window.create()) {
        std::fprintf(stderr, "ruro-gallery: cannot create the window\n");
        return 1;
    }
    const int status = runDemoWindow(window.GetSafeHwnd(), *options, "ruro-gallery");
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return status;
}
