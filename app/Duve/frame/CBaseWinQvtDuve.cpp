#include "app/Duve/frame/CBaseWinQvtDuve.h"

#include "app/Duve/frame/CCustomStatusBarDuve.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/frame/DuveResource.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CStatusBar.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr UINT kStatusBarId = 59442;
constexpr UINT kButtonBarId = 59443;
constexpr UINT kButtonBarTemplate = 917;
constexpr int kButtonBarWidth = 120;
constexpr int kRealTimeButton = 2;
constexpr int kStartButton = 10;

// Keyboard command -> side button index.
struct KeyboardCommand {
    UINT command;
    int button;
};
constexpr KeyboardCommand kKeyboardCommands[] = {
    { 1001, 0 }, { 1002, 1 }, { 1006, 2 }, { 1007, 3 }, { 1000, 4 }, { 1008, 5 },
    { 1009, 6 }, { 1010, 7 }, { 1004, 8 }, { 1005, 9 }, { 1011, 10 },
};

} // namespace

BEGIN_MESSAGE_MAP(CBaseWinQvtDuve, CBasicApplicationWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_MOVE()
    ON_COMMAND_RANGE(CXQvtButtonBar::kFirstCommand, CXQvtButtonBar::kFirstCommand + 10, OnSideButton)
    ON_UPDATE_COMMAND_UI_RANGE(CXQvtButtonBar::kFirstCommand, CXQvtButtonBar::kFirstCommand + 10, OnUpdateSideButton)
    ON_COMMAND_RANGE(1000, 1011, OnKeyboardCommand)
    ON_MESSAGE(shell::kBatteryMessage, OnBattery)
END_MESSAGE_MAP()

CBaseWinQvtDuve::CBaseWinQvtDuve()
{
    SetProductName("Qvt");
    m_bLoadKeyboard = TRUE;
}

CSize CBaseWinQvtDuve::FrameSize(int widthOption)
{
    if (widthOption == 0)
        return CSize(800, 600);
    return CSize(widthOption, static_cast<int>(widthOption * 0.75));
}

BOOL CBaseWinQvtDuve::PreCreateWindow(CREATESTRUCTW& cs)
{
    const auto size = FrameSize(DuveCommandLine::Width(ProgramCommandLine()));
    cs.x = 0;
    cs.y = 0;
    cs.cx = size.cx;
    cs.cy = size.cy;
    cs.style = 0xCF0000;
    cs.hMenu = nullptr;
    return CBasicApplicationWnd::PreCreateWindow(cs);
}

int CBaseWinQvtDuve::OnCreate(LPCREATESTRUCT cs)
{
    CString face;
    face.LoadString(IDS_FRAME_FONT_FACE);
    CString size;
    size.LoadString(IDS_FRAME_FONT_SIZE);
    m_font.CreatePointFont(std::atoi(size.GetString()) * 10, face.GetString());
    if (CBasicApplicationWnd::OnCreate(cs) == -1)
        return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    RecalcLayout();
    return 0;
}

void CBaseWinQvtDuve::OnDestroy()
{
    CBasicApplicationWnd::OnDestroy();
    if (m_pButtonBar && m_pButtonBar->m_hWnd)
        m_pButtonBar->DestroyWindow();
}

CWnd* CBaseWinQvtDuve::GetButton(int index)
{
    return m_pButtonBar ? m_pButtonBar->GetButton(index) : nullptr;
}

BOOL CBaseWinQvtDuve::CreateStatusBar()
{
    auto* bar = new CCustomStatusBarDuve;
    m_pStatusBar = bar;
    return bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId);
}

CCustomStatusBarDuve* CBaseWinQvtDuve::GetDuveStatusBar() const
{
    auto* bar = dynamic_cast<CCustomStatusBarDuve*>(m_pStatusBar);
    return bar && bar->m_hWnd ? bar : nullptr;
}

BOOL CBaseWinQvtDuve::CreateButtonBar()
{
    m_pButtonBar = new CXQvtButtonBar;
    std::string side = GetButtonBarSide(m_hRegistryRoot).GetString();
    std::transform(side.begin(), side.end(), side.begin(), [](unsigned char c) { return std::toupper(c); });
    const UINT style = side == "LEFT" ? 0x1400 : 0x4100;
    m_pButtonBar->SetFont(&m_font, FALSE);
    if (!m_pButtonBar->Create(this, kButtonBarTemplate, WS_CHILD | WS_VISIBLE | style, kButtonBarId))
        return FALSE;
    m_pButtonBar->SetWidth(kButtonBarWidth);
    return TRUE;
}

void CBaseWinQvtDuve::InitButtonBar()
{
    CString exitText;
    exitText.LoadString(IDS_EXIT);
    SetButtonText(9, exitText, 0, false, 34);
    SetButtonText(9, exitText, 1, false, 34);
}

int CBaseWinQvtDuve::MessageBox(LPCTSTR text, LPCTSTR caption, UINT style, UINT extra)
{
    return ProgramMessageBox(this, text, caption, style, extra);
}

void CBaseWinQvtDuve::SetButtonText(int index, const CString& text, int state, bool twoLines, UINT format)
{
    if (m_pButtonBar)
        m_pButtonBar->SetButtonText(index, text, state, twoLines, format);
}

void CBaseWinQvtDuve::SetButtonMode(int index, int mode)
{
    if (m_pButtonBar)
        m_pButtonBar->SetButtonMode(index, mode);
}

void CBaseWinQvtDuve::EnableButton(int index, BOOL enable)
{
    if (m_pButtonBar)
        m_pButtonBar->EnableButton(index, enable);
}

void CBaseWinQvtDuve::ShowButton(int index, BOOL show)
{
    if (m_pButtonBar)
        m_pButtonBar->ShowButton(index, show);
}

void CBaseWinQvtDuve::SetStatusText(const CString& text)
{
    if (auto* bar = GetDuveStatusBar())
        bar->SetStatusText(text);
}

CString CBaseWinQvtDuve::GetStatusText() const
{
    auto* bar = GetDuveStatusBar();
    return bar ? bar->GetStatusText() : CString();
}

void CBaseWinQvtDuve::SetLockoutMode(long mode)
{
    if (auto* bar = GetDuveStatusBar())
        bar->SetLockoutMode(mode);
}

void CBaseWinQvtDuve::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = 800;
    info->ptMinTrackSize.y = 600;
    Default();
}

void CBaseWinQvtDuve::OnSysCommand(UINT id, LPARAM lParam)
{
    const UINT command = id & 0xFFF0;
    if (command == 0xF100 || command == 0xF090 || command == 0xF130 || command == 0xF140)
        return;
    const bool wideDesktop = GetSystemMetrics(SM_CXSCREEN) > 800;
    if ((command == 0xF000 || command == 0xF010 || id == 0xF122) && !wideDesktop)
        return;
    CBasicApplicationWnd::OnSysCommand(id, lParam);
}

void CBaseWinQvtDuve::OnSideButton(UINT id)
{
    RunSideButton(static_cast<int>(id - CXQvtButtonBar::kFirstCommand));
}

void CBaseWinQvtDuve::RunSideButton(int index)
{
    if (m_bSideCommandRuns) {
        // The tap turned a toggle to its other face: it goes back, the waiting command keeps its own.
        if (m_pButtonBar && m_pButtonBar->GetButtonMode(index) != CXQvtButtonBar::kMomentaryMode)
            m_pButtonBar->SetState(index, m_pButtonBar->GetState(index) ? 0 : 1);
        return;
    }
    m_bSideCommandRuns = true;
    runSideCommand(index);
    m_bSideCommandRuns = false;
}

void CBaseWinQvtDuve::runSideCommand(int index)
{
    // A press leaves a toggle on its other face: Real Time and Start keep it as their run's state,
    // the others come back up before their command runs.
    if (m_pButtonBar && index != kRealTimeButton && index != kStartButton)
        m_pButtonBar->SetState(index, 0);
    switch (index) {
    case 0: OnSideButton1(); break;
    case 1: OnSideButton2(); break;
    case 2: OnSideButton3(); break;
    case 3: OnSideButton4(); break;
    case 4: OnSideButton5(); break;
    case 5: OnSideButton6(); break;
    case 6: OnSideButton7(); break;
    case 7: OnSideButton8(); break;
    case 8: OnSideButton9(); break;
    case 9: OnSideButton10(); break;
    case 10: OnSideButton11(); break;
    default: break;
    }
}

void CBaseWinQvtDuve::OnUpdateSideButton(CCmdUI* ui)
{
    auto* button = GetButton(static_cast<int>(ui->m_nID - CXQvtButtonBar::kFirstCommand));
    ui->Enable(button && button->IsWindowEnabled());
}

void CBaseWinQvtDuve::OnKeyboardCommand(UINT id)
{
    for (const auto& command : kKeyboardCommands) {
        if (command.command != id)
            continue;
        auto* button = GetButton(command.button);
        if (!button || !button->IsWindowEnabled() || !button->IsWindowVisible())
            return;
        AnimateOrToggleButton(command.button);
        RunSideButton(command.button);
        return;
    }
}

void CBaseWinQvtDuve::AnimateOrToggleButton(int index)
{
    if (!m_pButtonBar)
        return;
    if (m_pButtonBar->GetButtonMode(index) != CXQvtButtonBar::kMomentaryMode) {
        m_pButtonBar->SetState(index, m_pButtonBar->IsPressed(index) ? 0 : 1);
        return;
    }
    if (CButtonGraph2s* button = m_pButtonBar->GetButton(index))
        AnimateButtonPress(button);
}

LRESULT CBaseWinQvtDuve::OnBattery(WPARAM plug, LPARAM percent)
{
    auto* bar = GetDuveStatusBar();
    if (!bar)
        return 0;
    m_bPlugShown = plug == 1;
    m_nBatteryPercent = static_cast<int>(percent);
    bar->SetBatteryVisible(true);
    bar->SetBatteryPlugged(m_bPlugShown);
    bar->SetBatteryValue(m_nBatteryPercent);
    bar->Refresh();
    return 1;
}
