// The frame's registration with the shell's application registry ("/RUNAPPID:"), and the two
// questions the shell asks through it: the lockout mode and whether the session may end.

#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/ComError.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/framework/CWinApp.h"
#include "platform/server/ComApi.h"
#include "platform/shell/LaunchTicketDispids.h"

// Ties the frame to the shell's application registry when the command line carries a non-zero
// application id; without one nothing is registered. Registration drops any earlier connection,
// announces the main window, then listens for two events, one handing the lockout mode to the
// frame and the other answering the end-of-session question. The registry and its connection
// become members only once the connection is confirmed, and a ComError on the way is shown and
// followed by a posted close.
void CMainWin::RegisterWithShellRegistry()
{
    const long appId = DuveCommandLine::RunAppId(ProgramCommandLine());
    if (appId == 0)
        return;
    try {
        ReleaseShellRegistry();
        ComPtr<IShellAppRegistry> registry;
        throwIfFailed(CoCreateInstance(CLSID_ShellAppRegistry, nullptr, CLSCTX_ALL, IShellAppRegistry::iid,
            registry.putVoid()));
        const CWnd* main = AfxGetMainWnd();
        const auto window = reinterpret_cast<ULONG_PTR>(main ? main->m_hWnd : nullptr);
        // Windows keeps window handles within 32 significant bits, so narrowing to LONG loses
        // nothing; without a main window the registry gets 0.
        throwIfFailed(registry->RegisterApplication(appId, static_cast<LONG>(window)), registry.get());
        auto sink = DispatchSink<_ILaunchTicketEvents>::create();
        sink->on(dispid::_ILaunchTicketEvents::LockoutMode,
            [this](const EventArgs& args) { OnShellLockoutMode(args.toLong(0)); });
        sink->on(dispid::_ILaunchTicketEvents::QueryEndSession,
            [](const EventArgs& args) { OnQueryEndSession(args[0]); });
        auto connection = std::make_unique<EventConnection>(registry.get(), _ILaunchTicketEvents::iid,
            static_cast<IDispatch*>(sink.get()));
        if (!connection->IsConnected())
            throw ComError(CONNECT_E_NOCONNECTION);
        m_spShellRegistry = registry;
        m_pShellRegistryEvents = std::move(connection);
    } catch (const ComError& error) {
        ShowComError(error);
        PostMessage(WM_CLOSE);
    }
}

void CMainWin::ReleaseShellRegistry()
{
    // The connection goes first, while the registry it was made on is still held.
    m_pShellRegistryEvents.reset();
    m_spShellRegistry = nullptr;
}

void CMainWin::OnShellLockoutMode(long mode)
{
    m_nShellLockoutMode = mode;
    SetLockoutMode(mode);
}

// Duve agrees that the session may end; it does not close on the question.
void CMainWin::OnQueryEndSession(const VARIANT& answerObject)
{
    // Only an object passed by value is accepted: a null pointer or another variant type is
    // refused with E_POINTER, as is an object lacking the answer interface.
    if (answerObject.vt != VT_DISPATCH || !answerObject.pdispVal)
        throw ComError(E_POINTER);
    ComPtr<IScaleShifter> answer;
    const HRESULT asked = answerObject.pdispVal->QueryInterface(IScaleShifter::iid, answer.putVoid());
    if (asked == E_NOINTERFACE)
        throw ComError(E_POINTER);
    throwIfFailed(asked);
    throwIfFailed(answer->SetAnswer(VARIANT_TRUE), answer.get());
}
