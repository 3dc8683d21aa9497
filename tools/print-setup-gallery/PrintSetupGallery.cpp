// The print setup gallery: the legacy print library's setup page for one instrument over default
// options, in a window of its own, for a person to look at. print-setup-gallery14 shows build 14's
// page, with the linearity switch and items a host may offer.
//
//   print-setup-gallery [DUVE|OSA|MultiTest|WLM] [LANGUAGE]              shows the page until it closes
//   print-setup-gallery [INSTRUMENT] --screenshot out.png --exit         headless: writes the PNG and ends
//   --input "control:1024 ..."                                           replays clicks and keys first
// LANGUAGE, a Windows language identifier (1036 French), loads the library's language library.

#include "print/qvtpr16/CPrintSetupPage.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "platform/com/TemporaryFolder.h"
#include "platform/framework/DemoRun.h"
#include "platform/win/WinApi.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

LRESULT hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        ::DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int instrumentNamed(const std::string& name)
{
    if (name.empty() || name == "DUVE")
        return qvtp::InstrumentDuve;
    if (name == "OSA")
        return qvtp::InstrumentOsa;
    if (name == "MultiTest")
        return qvtp::InstrumentMultiTest;
    if (name == "WLM")
        return qvtp::InstrumentWlm;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    std::string name;
    LCID language = 0;
    for (const auto& argument : options ? options->m_rest : std::vector<std::string>()) {
        if (!argument.empty() && std::isdigit(static_cast<unsigned char>(argument[0])))
            language = LCID(std::strtoul(argument.c_str(), nullptr, 10));
        else
            name = argument;
    }
    // Both builds' galleries run this, each under its own name.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "print-setup-gallery";
    const int instrument = options && !options->m_help && options->m_rest.size() <= 2 ? instrumentNamed(name) : 0;
    if (!instrument)
        return printUsage(options, problem,
            "usage: " + program + " [DUVE|OSA|MultiTest|WLM] [LANGUAGE] [--screenshot FILE.png] [--exit] [--input SCRIPT]");
    if (language && !qvtp::LoadLanguageLibrary("QvtPrint", language))
        std::fprintf(stderr, "%s: no language library for %u, the page is in English\n", program.c_str(), unsigned(language));
    // What the page saves goes to a folder of the gallery's own, gone when it ends.
    std::optional<TemporaryFolder> scratch;
    try {
        scratch.emplace("print-setup-gallery");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
        return 1;
    }
    const std::filesystem::path& folder = scratch->path();
    qvtp::CPrintData data;
#if QVTP_BUILD == 14
    data.SetPath(CString((folder.string() + "/").c_str()));
#else
    data.SetPath(CString((folder.string() + "/").c_str()), "PRNOTDR.CFG");
#endif
    data.InitWithDefault();
    data.Duve().m_strPrinterName = "PDF";
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.lpszClassName = u"PrintSetupGallery";
    ::RegisterClassW(&windowClass);
    const HWND host = ::CreateWindowExW(0, u"PrintSetupGallery", u"Print Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 440,
        nullptr, nullptr, nullptr, nullptr);
    int status = 0;
    {
#if QVTP_BUILD == 14
        qvtp::CPrintSetupPage page(instrument, &data);
        page.ShowOptionForLinear();
#else
        qvtp::CPrintSetupPage page(instrument, &data, 640);
#endif
        page.SetWizMode(1);
        if (!page.Create(CWnd::FromHandle(host))) {
            std::fprintf(stderr, "%s: cannot create the page\n", program.c_str());
            status = 1;
        } else {
            page.ShowWindow(SW_SHOW);
            status = runDemoWindow(host, *options, program.c_str());
            page.SetSaveState(0);
        }
    }
    if (::IsWindow(host))
        ::DestroyWindow(host);
    qvtp::FreeLanguageLibrary();
    return status;
}
