#include "tools/controls-gallery/GalleryApp.h"
#include "tools/controls-gallery/GalleryResource.h"

#include "platform/win/DemoOptions.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

bool CGalleryApp::readArguments()
{
    std::string error;
    auto options = DemoOptions::parse(std::vector<std::string>(m_arguments.begin(), m_arguments.end()), error);
    if (!options || options->m_help || !options->m_rest.empty()) {
        m_failed = printUsage(options, options ? "" : "controls-gallery: " + error,
                       "usage: controls-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]")
            != 0;
        return false;
    }
    m_screenshot = options->m_screenshot.c_str();
    m_exitAfterScreenshot = options->m_exitAfterScreenshot;
    m_input = std::move(options->m_input);
    return true;
}

BOOL CGalleryApp::InitInstance()
{
    if (!readArguments())
        return FALSE;
    if (!m_gallery.Create(IDD_GALLERY)) {
        m_failed = true;
        return FALSE;
    }
    m_pMainWnd = &m_gallery;
    m_gallery.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    return TRUE;
}

int CGalleryApp::ExitInstance()
{
    int code = CWinApp::ExitInstance();
    return m_failed ? 1 : code;
}
