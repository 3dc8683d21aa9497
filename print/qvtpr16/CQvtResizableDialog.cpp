/*
 * Sizes and centres a dialog from one screen width. The constructor turns that width into m_scale,
 * and OnInitDialog stretches the window by it; with "WIDTH:1280" the scale is 2.0 and the centring
 * area is 1280 x 960.
 */
#include "print/qvtpr16/CQvtResizableDialog.h"

#include "platform/win/CommandLine.h"
#include "platform/win/WinApi.h"

#include <cstdlib>
#include <cstring>

namespace qvtp {

int CQvtResizableDialog::ScreenWidth(const char* commandLine)
{
    if (const char* width = commandLine ? std::strstr(commandLine, "WIDTH:") : nullptr)
        return std::atoi(width + 6);
    RECT desktop {};
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    return desktop.right - desktop.left;
}

CQvtResizableDialog::CQvtResizableDialog(UINT templateId, CWnd* parent)
    : CResizeableDialog(templateId, parent), m_scale(ScreenWidth(GetCommandLineA()) * 0.0015625)
{
}

BOOL CQvtResizableDialog::OnInitDialog()
{
    // The base runs first, so the rectangle measured below is the one it leaves behind.
    CResizeableDialog::OnInitDialog();
    const int screenWidth = ScreenWidth(GetCommandLineA());
    const int screenHeight = screenWidth * 480 / 640;
    RECT own {};
    ::GetWindowRect(GetSafeHwnd(), &own);
    const int width = static_cast<int>((own.right - own.left) * m_scale);
    const int height = static_cast<int>((own.bottom - own.top) * m_scale);
    MoveWindow((screenWidth - width) / 2, (screenHeight - height) / 2, width, height, TRUE);
    return TRUE;
}

} // namespace qvtp
