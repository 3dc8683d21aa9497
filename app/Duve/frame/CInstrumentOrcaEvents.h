#pragma once
// The sink of the instrument's events: each event becomes a call on one receiver, the process
// whose steps were built last or the main window. Events the program does not use, and any event
// while no receiver is set, are answered with success and change nothing.

#include "app/Duve/core/CEventSinkTarget.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"

class CAcquisitionEventReceiver;

class CInstrumentOrcaEvents : public ObjectRoot, public instrument_orca::_IInstrumentOrcaEvents, public CEventSinkTarget {
public:
    using Interfaces = InterfaceList<instrument_orca::_IInstrumentOrcaEvents,
        Entry<IDispatch, instrument_orca::_IInstrumentOrcaEvents>>;

    static ComPtr<CInstrumentOrcaEvents> create() { return ComObject<CInstrumentOrcaEvents>::make(); }

    // The advise cookie; this marker while not advised.
    static constexpr DWORD kNotAdvised = 0xFEFEFEFE;
    DWORD m_dwCookie = kNotAdvised;
    CAcquisitionEventReceiver* m_pReceiver = nullptr;

    void SetTarget(CAcquisitionEventReceiver* target) override { m_pReceiver = target; }
    CAcquisitionEventReceiver* GetTarget() const override { return m_pReceiver; }

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* dispids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
        UINT*) override;

private:
    void dispatch(DISPID dispid, const DISPPARAMS& params);
};
