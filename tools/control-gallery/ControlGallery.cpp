// control-gallery: a window hosting the controls in their usual states.
//   control-gallery                               on a display (X11, or Xvfb)
//   control-gallery --screenshot out.png --exit   headless: writes the PNG and ends
//   --input "click:X,Y key:Tab ..."               replays clicks and keys first (see InputScript.h)

#include "tools/control-gallery/GalleryWindow.h"

#include "platform/win/DemoOptions.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The control libraries the gallery shows, next to the program.
constexpr const char* kLibraries[] = {"libRera3DCtrl.so", "libReraBattery.so", "libReraGlider.so",
    "libReraQvtStatusBar.so", "libX3DExtras.so", "libXBoardCtrl.so", "libXMoreCtrl.so", "libOuterControls.so",
    "libReraTabCtrl.so", "libXStepList.so", "libReraButtonList.so", "libXFrameClamp.so", "libXHostBox.so",
    "libXWatchKit.so", "libXMagnifier.so", "libXYqNavBar.so",
    "libReraLaunchPad.so", "libXEdgeMenu.so", "libXInfoStrip.so", "libXRotary.so",
    "libXPathField.so", "libXSpinClock.so",
    "libXTrimmer.so", "libBranchPicker.so",
    "libScriptingRuntime.so", "libXDocList.so"};

bool registerLibrary(const std::filesystem::path& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "control-gallery: %s\n", ::dlerror());
        return false;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
    HRESULT hr = entry ? entry() : E_FAIL;
    if (FAILED(hr))
        std::fprintf(stderr, "control-gallery: %s does not register (0x%08X)\n", path.c_str(), static_cast<unsigned>(hr));
    return SUCCEEDED(hr);
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || !options->m_rest.empty()) {
        std::fprintf(stderr, "usage: control-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
        return 2;
    }
    std::error_code error;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const char* library : kLibraries) {
        if (!registerLibrary(folder / library))
            return 1;
    }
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
