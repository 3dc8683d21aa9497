#pragma once
// CModuleOrcaEvents: the instrument's sink of its module controller's _IModuleOrcaEvents. It
// relays each event to the instrument's handler while it is attached to an instrument and answers
// the module with S_OK in every case.
//
// The module delivers on its own thread while the instrument may be released on another: the
// pointer back to the instrument is read and cleared under the sink's lock, and a strong reference
// on the instrument is taken under it. The lock is not held across the handler, which takes the
// instrument's object lock (the attach holds that lock while it attaches the sink). Instead the
// handlers under way are counted, and detach waits for them: the instrument detaches the sink
// before it breaks the connection, so no handler runs on a dying instrument.

#include "instrument/InstrumentOrca/ModuleFaces.h"
#include "platform/com/ComObject.h"

#include <condition_variable>
#include <mutex>

namespace instrument_orca {

class CInstrumentOrca;

class CModuleOrcaEvents : public ObjectRoot, public ::_IModuleOrcaEvents {
public:
    using Interfaces = InterfaceList<::_IModuleOrcaEvents, Entry<IDispatch, ::_IModuleOrcaEvents>>;
    // The cookie while not connected.
    static constexpr DWORD kNoCookie = 0xFEFEFEFE;

    void attach(CInstrumentOrca* instrument);
    void detach();
    DWORD cookie() const { return m_dwEventCookie; }
    void setCookie(DWORD cookie) { m_dwEventCookie = cookie; }

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* dispids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) override;

private:
    void relay(CInstrumentOrca& instrument, DISPID dispid, const DISPPARAMS& params);
    // The instrument with a reference on it and the handler counted, or nothing once detached.
    CInstrumentOrca* enterRelay(ComPtr<IUnknown>& keepAlive);
    void leaveRelay();

    std::mutex m_mutex;
    std::condition_variable m_relaysDone;
    CInstrumentOrca* m_pInstrument = nullptr;
    int m_relaysUnderWay = 0;
    DWORD m_dwEventCookie = kNoCookie;
};

} // namespace instrument_orca
