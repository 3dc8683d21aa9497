#pragma once
// m_oAppStub: the platform manager's application stub (LaunchTicket's ShellAppRegistry). The
// monitor registers its window under the identifier the manager gave it and always agrees to
// end the session when asked; it does not close itself for that.

#include "platform/shell/LaunchTicket.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchSink.h"

class PlatformManagerLink {
public:
    PlatformManagerLink() = default;
    ~PlatformManagerLink() { disconnect(); }
    PlatformManagerLink(const PlatformManagerLink&) = delete;
    PlatformManagerLink& operator=(const PlatformManagerLink&) = delete;

    // Creates the stub, connects to its events, then registers. S_FALSE, with nothing held, when
    // no platform manager's stub is installed; otherwise the first failure.
    HRESULT connect(LONG appId, LONG window);
    // Disconnects the events and releases the stub.
    void disconnect();

    // How many end-of-session questions were answered.
    int answered() const { return m_answered; }

private:
    ComPtr<IShellAppRegistry> m_oAppStub;
    ComPtr<DispatchSink<_ILaunchTicketEvents>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    int m_answered = 0;
};
