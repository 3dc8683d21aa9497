#pragma once
// What a client holds of an object another process publishes: IDispatch calls go to it by
// dispatch id with their arguments by value; its connection points bring its events back to the
// client's sinks through the client's poster (on the client's own thread when the poster puts
// them there). It also answers the platform's instrument state (IInstrument) and the platform
// descriptor interfaces, whose values the publisher gave. No other interface crosses: the
// object's dual interfaces are reached through IDispatch.

#include "platform/com/ComObject.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/remote/PlatformDescription.h"
#include "platform/remote/PlatformSetupTypes.h"
#include "platform/remote/RemoteChannel.h"
#include "platform/remote/WireFormat.h"

#include <functional>
#include <mutex>

namespace remote {

// Runs one delivery where the client wants its events; empty: on the connection's own thread.
using EventPoster = std::function<void(std::function<void()>)>;

class DispatchProxy : public ObjectRoot,
                      public IDispatch,
                      public IConnectionPointContainer,
                      public IInstrument,
                      public IPlatformSetupObject,
                      public IPlatformSetupObject2 {
public:
    using Interfaces = InterfaceList<IDispatch, IConnectionPointContainer, IInstrument, IPlatformSetupObject,
        IPlatformSetupObject2>;
    static constexpr bool kKeepsServerLoaded = false;

    // Greets the object published as runningName on an open channel.
    HRESULT connect(std::u16string runningName, Channel channel, EventPoster poster);

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) override;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    HRESULT get_InstrumentState(EInstrumentState* pVal) override;
    HRESULT get_InstrumentStateDescription(BSTR* pVal) override;
    HRESULT RestoreDefaultConfig() override;

    HRESULT get_RunningName(BSTR* pVal) override;
    HRESULT get_Description(BSTR* pVal) override;
    HRESULT get_ModelNumber(LONG* pVal) override;
    HRESULT get_Identifier(LONG* pVal) override;

private:
    // One request and its answer; RPC_E_DISCONNECTED when the publisher is gone.
    HRESULT call(const WireWriter& request, std::vector<std::uint8_t>& answer);
    HRESULT describe();

    std::u16string m_runningName;
    std::mutex m_callMutex;
    Channel m_channel;
    EventPoster m_poster;
    bool m_described = false;
    PlatformDescription m_description;
};

} // namespace remote
