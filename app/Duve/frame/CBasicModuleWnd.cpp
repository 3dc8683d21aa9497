/*
 * Ties the frame to its slot, which comes from the command line. The constructor may open the
 * platform object and the destructor closes it, both under the condition in OpensPlatform. Between
 * them, window creation registers the frame's handle for its slot and destruction removes it. The
 * shell's messages are answered with 1 after the frame has come forward or an event has been
 * logged.
 */
#include "app/Duve/frame/CBasicModuleWnd.h"

#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "platform/shell/EventLog.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/win/WinApi.h"

namespace {

constexpr int kEventClassShellCode = 9992;
constexpr int kEventClassShellText = 9998;

} // namespace

BEGIN_MESSAGE_MAP(CBasicModuleWnd, CBasicFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(1376, OnShellNothing)
    ON_MESSAGE(shell::kActivateMessage, OnShellActivate)
    ON_MESSAGE(1378, OnShellNothing)
    ON_MESSAGE(shell::kLogCodeMessage, OnShellLogCode)
    ON_MESSAGE(shell::kLogTextMessage, OnShellLogText)
END_MESSAGE_MAP()

int CBasicModuleWnd::GetSlot()
{
    return DuveCommandLine::Slot(ProgramCommandLine());
}

CBasicModuleWnd::CBasicModuleWnd()
{
    if (!OpensPlatform())
        return;
    const bool opened = m_platform.Open() == S_OK;
    // With "SCANHARD" the scan runs even when opening failed.
    if (opened || DuveCommandLine::IsScanHard(ProgramCommandLine()))
        m_platform.ScanHardware();
}

CBasicModuleWnd::~CBasicModuleWnd()
{
    if (OpensPlatform())
        m_platform.Close();
}

bool CBasicModuleWnd::OpensPlatform()
{
    // Both are needed: a program started without the shell but with no slot leaves the platform
    // alone.
    return DuveCommandLine::IsWithoutShell(ProgramCommandLine()) && GetSlot() != -1;
}

int CBasicModuleWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CBasicFrameWnd::OnCreate(cs) == -1)
        return -1;
    // Slot 26 is registered, while 27 and -1 are not. OnDestroy makes the same test, so the two
    // calls stay paired.
    if (IsModuleSlot(GetSlot()))
        m_platform.RegisterModuleWindow(GetSlot(), m_hWnd);
    return 0;
}

void CBasicModuleWnd::OnDestroy()
{
    CBasicFrameWnd::OnDestroy();
    if (IsModuleSlot(GetSlot()))
        m_platform.UnregisterModuleWindow(GetSlot());
}

LRESULT CBasicModuleWnd::OnShellActivate(WPARAM, LPARAM)
{
    SetActiveWindow();
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    // The derived frame's hook runs last, when the window has already been shown and activated.
    OnActivateFromShell();
    return 1;
}

LRESULT CBasicModuleWnd::OnShellLogCode(WPARAM code, LPARAM)
{
    lt_LogEvent(GetSlot(), kEventClassShellCode, static_cast<int>(code), "");
    return 1;
}

LRESULT CBasicModuleWnd::OnShellLogText(WPARAM code, LPARAM text)
{
    lt_LogEvent(GetSlot(), kEventClassShellText, static_cast<int>(code), text ? reinterpret_cast<const char*>(text) : "");
    return 1;
}
