#pragma once
// The shell's application registry as a program meets it: RegisterApplication tells the running
// shell which main window the application identifier of "/RUNAPPID:" belongs to; the shell's
// questions then arrive on a message window of the object's own, on the registering thread, and
// leave as the events of _ILaunchTicketEvents.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/shell/LaunchTicket.h"
#include "platform/win/WinTypes.h"

// The shell refused the registration, or no shell runs to take it.
inline constexpr HRESULT LAUNCHTICKET_E_NOSHELL = hresultOf(0x80040301);
inline constexpr HRESULT LAUNCHTICKET_E_REFUSED = hresultOf(0x80040302);

class CShellAppRegistry : public ObjectRoot,
                          public DispatchImpl<IShellAppRegistry>,
                          public ConnectionPointContainerImpl<_ILaunchTicketEvents>,
                          public SupportsErrorInfo<IShellAppRegistry>,
                          public ReportsErrors<CShellAppRegistry> {
public:
    using Interfaces = InterfaceList<IShellAppRegistry, Entry<IDispatch, IShellAppRegistry>, IConnectionPointContainer,
        ISupportErrorInfo>;

    static ServerModule& serverModule();
    static const ErrorSource& errorSource();

    void finalRelease();

    // A second registration replaces the first (same message window).
    HRESULT RegisterApplication(LONG AppId, LONG WindowHandle) override;

private:
    static LRESULT ticketProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT askEndSession();
    void ensureTicketWindow();

    HWND m_ticket = nullptr;
};
