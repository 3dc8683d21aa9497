#include "tools/controls-gallery/GalleryApp.h"
#include "tools/controls-gallery/GalleryResource.h"

#include <cstdio>
#include <string>
#include <utility>

bool CGalleryApp::readArguments()
{
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        if (argument == "--screenshot" && i + 1 < m_arguments.size()) {
            m_screenshot = m_arguments[++i];
        } else if (argument == "--exit") {
            m_exitAfterScreenshot = true;
        } else if (argument == "--input" && i + 1 < m_arguments.size()) {
            std::string error;
            auto input = InputScript::parse(m_arguments[++i].GetString(), error);
            if (!input) {
                std::fprintf(stderr, "controls-gallery: the input item \"%s\" does not read\n", error.c_str());
                return false;
            }
            m_input = std::move(*input);
        } else {
            std::fprintf(stderr, "usage: controls-gallery [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
            return false;
        }
    }
    return true;
}

BOOL CGalleryApp::InitInstance()
{
    if (!readArguments() || !m_gallery.Create(IDD_GALLERY)) {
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
