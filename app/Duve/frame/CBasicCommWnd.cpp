#include "app/Duve/frame/CBasicCommWnd.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/win/WinApi.h"

namespace {

// The registered messages' numbers, for the message map.
UINT g_checkForShell = 0;
UINT g_checkForApplication = 0;
UINT g_generalCommunicationNotify = 0;

constexpr UINT kDiscoveryTimeout = 5000;

struct Discovery {
    HWND frame = nullptr;
    HWND shell = nullptr;
};

// Asks a window whether it is the shell. Only the registered shell answering with its own window
// counts: another window's answer would let any program become the shell.
BOOL askShell(HWND candidate, LPARAM context)
{
    auto& discovery = *reinterpret_cast<Discovery*>(context);
    DWORD_PTR answer = 0;
    const auto sent = SendMessageTimeoutW(candidate, g_checkForShell, 0, reinterpret_cast<LPARAM>(discovery.frame),
        SMTO_ABORTIFHUNG, kDiscoveryTimeout, &answer);
    if (sent && answer && reinterpret_cast<HWND>(answer) == candidate && shell::IsRegisteredShellWindow(candidate))
        discovery.shell = candidate;
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(CBasicCommWnd, CBasicConfigWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(g_checkForShell, OnCheckForShellMessage)
    ON_REGISTERED_MESSAGE(g_checkForApplication, OnCheckForApplicationMessage)
    ON_REGISTERED_MESSAGE(g_generalCommunicationNotify, OnGeneralCommunicationNotifyMessage)
    ON_MESSAGE(shell::kSlotQueryMessage, OnSlotQuery)
    ON_MESSAGE(shell::kCloseMessage, OnShellClose)
    ON_MESSAGE(shell::kFrameReadyMessage, OnFrameReadyMessage)
    ON_MESSAGE(shell::kCloseRequestMessage, OnCloseRequestMessage)
END_MESSAGE_MAP()

BOOL CBasicCommWnd::RegisterShellMessages()
{
    const auto& messages = shell::RegisteredMessages();
    g_checkForShell = messages.checkForShell;
    g_checkForApplication = messages.checkForApplication;
    g_generalCommunicationNotify = messages.generalCommunicationNotify;
    return g_checkForShell && g_checkForApplication && g_generalCommunicationNotify;
}

int CBasicCommWnd::OnCreate(LPCREATESTRUCT cs)
{
    RegisterShellMessages();
    if (CBasicConfigWnd::OnCreate(cs) == -1)
        return -1;
    PostMessage(shell::kFrameReadyMessage, 0, 0);
    FindShellWindow();
    return 0;
}

void CBasicCommWnd::OnDestroy()
{
    CBasicConfigWnd::OnDestroy();
    SendToShell(g_generalCommunicationNotify, shell::kNotifyLeaving, reinterpret_cast<LPARAM>(m_hWnd));
}

void CBasicCommWnd::FindShellWindow()
{
    m_hShellWnd = nullptr;
    registry::createKey(HKEY_CURRENT_USER, shell::kShellKey);
    if (auto className = registry::readString(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue)) {
        const auto wideClass = utf8ToUtf16(*className);
        HWND found = FindWindowW(wideClass.c_str(), shell::kShellWindowTitle);
        if (found && IsWindow(found)) {
            m_hShellWnd = found;
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(found, g_checkForShell, 0, reinterpret_cast<LPARAM>(m_hWnd), SMTO_ABORTIFHUNG,
                kDiscoveryTimeout, &answer);
        }
    }
    if (m_hShellWnd)
        return;
    Discovery discovery{ m_hWnd, nullptr };
    EnumWindows(&askShell, reinterpret_cast<LPARAM>(&discovery));
    m_hShellWnd = discovery.shell;
}

bool CBasicCommWnd::IsShellTrusted() const
{
    return m_hShellWnd && m_hShellWnd != m_hWnd && shell::IsRegisteredShellWindow(m_hShellWnd);
}

LRESULT CBasicCommWnd::SendToShell(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hShellWnd || m_hShellWnd == m_hWnd)
        return 0;
    return ::SendMessageW(m_hShellWnd, message, wParam, lParam);
}

void CBasicCommWnd::PostToShell(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hShellWnd && m_hShellWnd != m_hWnd)
        ::PostMessageW(m_hShellWnd, message, wParam, lParam);
}

LRESULT CBasicCommWnd::SendStatusToShell(int value, std::string_view text)
{
    if (!m_bReportStatus || !m_hShellWnd || m_hShellWnd == m_hWnd)
        return 0;
    auto record = shell::BuildStatusRecord(shell::FitStatusText(text), value);
    COPYDATASTRUCT data{ shell::kStatusDataCode, static_cast<DWORD>(record.size()), record.data() };
    return SendToShell(WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
}

LRESULT CBasicCommWnd::OnFrameReady(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CBasicCommWnd::OnCheckForApplication(WPARAM, LPARAM lParam)
{
    auto asker = reinterpret_cast<HWND>(lParam);
    if (IsShell() || !shell::IsRegisteredShellWindow(asker))
        return 0;
    m_hShellWnd = asker;
    return reinterpret_cast<LRESULT>(m_hWnd);
}

LRESULT CBasicCommWnd::OnCheckForShell(WPARAM, LPARAM)
{
    return IsShell() ? reinterpret_cast<LRESULT>(m_hWnd) : 0;
}

LRESULT CBasicCommWnd::OnGeneralCommunicationNotify(WPARAM wParam, LPARAM)
{
    if (wParam == shell::kNotifyClose && IsShellTrusted())
        CloseApplication();
    return 1;
}

LRESULT CBasicCommWnd::OnCloseRequest(WPARAM, LPARAM)
{
    if (IsShellTrusted())
        PostMessage(WM_CLOSE);
    return 0;
}

LRESULT CBasicCommWnd::OnSlotQuery(WPARAM, LPARAM)
{
    PostToShell(shell::kSlotQueryMessage, static_cast<WPARAM>(GetSlot()), 0);
    return 1;
}

LRESULT CBasicCommWnd::OnShellClose(WPARAM, LPARAM)
{
    if (IsShellTrusted())
        PostMessage(WM_CLOSE);
    return 1;
}
