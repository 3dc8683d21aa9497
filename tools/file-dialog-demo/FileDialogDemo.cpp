// file-dialog-demo FOLDER: the open dialog on FOLDER; the file picked is printed on the standard
// output (exit 0), nothing when the dialog is cancelled (exit 1). --save asks with the save
// dialog instead. file-dialog-demo --views: the list and tree views. Both take the demos' options
// (--screenshot FILE --exit, --input SCRIPT): the dialog's screenshot is taken once it is up
// and the input has been given, and --exit then cancels it.

#include "platform/com/Bstr.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/win/Capture.h"
#include "platform/win/DemoOptions.h"
#include "tools/file-dialog-demo/ViewsWindow.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT kScreenshot = WM_APP + 1;
constexpr char kUsage[] = "usage: file-dialog-demo [--save] FOLDER | --views  [--screenshot FILE.png] [--exit] "
                          "[--input SCRIPT]";

DemoOptions* g_options = nullptr;
bool g_replayed = false;
bool g_screenshotFailed = false;

// The hook: the demos' input, then the screenshot, given once the dialog is up.
UINT_PTR hook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    auto dialog = GetParent(child);
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        PostMessageW(child, kScreenshot, 0, 0);
        return 0;
    }
    if (message != kScreenshot)
        return 0;
    if (!g_replayed) {
        g_replayed = true;
        g_options->m_input.replay(dialog);
        PostMessageW(child, kScreenshot, 0, 0);
        return TRUE;
    }
    if (g_options->m_screenshot.empty())
        return TRUE;
    if (!captureWindowToPng(dialog, g_options->m_screenshot)) {
        std::fprintf(stderr, "file-dialog-demo: cannot write %s\n", g_options->m_screenshot.c_str());
        g_screenshotFailed = true;
    }
    if (g_options->m_exitAfterScreenshot || g_screenshotFailed)
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

int runViews(DemoOptions& options)
{
    if (!createViewsWindow(options.m_screenshot, options.m_exitAfterScreenshot, std::move(options.m_input))) {
        std::fprintf(stderr, "file-dialog-demo: cannot create the window\n");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), error);
    bool save = false;
    bool views = false;
    std::string folder;
    if (options && !options->m_help) {
        for (const auto& argument : options->m_rest) {
            if (argument == "--save")
                save = true;
            else if (argument == "--views")
                views = true;
            else if (folder.empty() && !argument.empty() && argument[0] != '-')
                folder = argument;
            else
                error = "unknown argument " + argument;
        }
        if (error.empty() && views == !folder.empty())
            error = "a FOLDER or --views";
    }
    if (!options || options->m_help || !error.empty())
        return printUsage(options, "file-dialog-demo: " + error, kUsage);
    if (views)
        return runViews(*options);
    g_options = &*options;
    auto initial = utf8ToUtf16(folder);
    char16_t file[4096] = {};
    OPENFILENAMEW ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 4096;
    ofn.lpstrInitialDir = initial.c_str();
    ofn.lpstrFilter = u"All files (*.*)\0*.*\0Traces (*.sor;*.trc)\0*.sor;*.trc\0";
    ofn.nFilterIndex = 1;
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    ofn.lpfnHook = &hook;
    auto picked = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (g_screenshotFailed)
        return 1;
    if (!picked) {
        if (auto failure = CommDlgExtendedError()) {
            std::fprintf(stderr, "file-dialog-demo: the dialog failed (error %#lx)\n", static_cast<unsigned long>(failure));
            return 1;
        }
        return options->m_exitAfterScreenshot ? 0 : 1;
    }
    std::printf("%s\n", utf16ToUtf8(file).c_str());
    return 0;
}
