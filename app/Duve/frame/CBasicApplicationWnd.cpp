#include "app/Duve/frame/CBasicApplicationWnd.h"

#include "app/Duve/core/ProgramMessageBox.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/controls/DialogApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/shell/EventLog.h"
#include "platform/win/WinApi.h"

namespace {

constexpr int kEventClassApplication = 2;
constexpr int kStartEvent = 1;
constexpr int kStopEvent = 2;

} // namespace

BEGIN_MESSAGE_MAP(CBasicApplicationWnd, CBasicLockoutWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CBasicApplicationWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    const CString log = GetBinPath(m_hRegistryRoot) + "\\Events.Log";
    lt_InitLogEvent(GetLogId(), 0, 9600, 1, log.GetString());
    return CBasicLockoutWnd::PreCreateWindow(cs);
}

int CBasicApplicationWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (auto* app = AfxGetApp())
        app->m_pMainWnd = this;
    if (CBasicLockoutWnd::OnCreate(cs) == -1)
        return -1;
    lt_LogEvent(GetSlot(), kEventClassApplication, kStartEvent, GetApplicationName().GetString());
    if (HasShell() || DuveCommandLine::IsWithoutShell(ProgramCommandLine()))
        return 0;
    ProgramMessageBox(this, kNoShellText, "Error", MB_OK | MB_ICONERROR);
    return -1;
}

void CBasicApplicationWnd::OnDestroy()
{
    CBasicLockoutWnd::OnDestroy();
    lt_LogEvent(GetSlot(), kEventClassApplication, kStopEvent, GetApplicationName().GetString());
}

BOOL CBasicApplicationWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
