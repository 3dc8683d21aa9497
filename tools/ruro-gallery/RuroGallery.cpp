// The Ruro gallery: one window with the library's controls, for a person to look at.
//
//   ruro-gallery                              shows the window until it is closed
//   ruro-gallery --screenshot out.png --exit  headless: shows once, writes the PNG and ends
//   --input "click:X,Y key:Tab ..."           replays clicks and keys first (see InputScript.h)

#include "tools/ruro-gallery/GalleryWindow.h"

#include "platform/win/Capture.h"
#include "platform/win/DemoOptions.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <string>

namespace {

void pumpUntilIdle()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || !options->m_rest.empty()) {
        std::fprintf(stderr, "usage: ruro-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
        return 2;
    }
    const std::string& screenshot = options->m_screenshot;
    GalleryWindow window;
    if (!window.create()) {
        std::fprintf(stderr, "ruro-gallery: cannot create the window\n");
        return 1;
    }
    window.UpdateWindow();
    pumpUntilIdle();
    options->m_input.replay(window.GetSafeHwnd());
    pumpUntilIdle();
    if (!screenshot.empty() && !captureWindowToPng(window.GetSafeHwnd(), screenshot)) {
        std::fprintf(stderr, "ruro-gallery: cannot write %s\n", screenshot.c_str());
        return 1;
    }
    if (options->m_exitAfterScreenshot) {
        window.DestroyWindow();
        return 0;
    }
    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
