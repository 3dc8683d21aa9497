#pragma once
// The sink of the instrument's events: each event becomes a call on one receiver, the process
// whose steps were built last or the main window. Events the program does not use, and any event
// while no receiver is set, are answered with success and change nothing. The instrument fires
// from its own threads on this platform: an event from another thread than the sink's is queued
// and delivered on the sink's thread when its window takes the delivery message, so that the
// receivers run on the user-interface thread as in the frame's apartment.

#include "app/Duve/core/CEventSinkTarget.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/win/WinTypes.h"

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

    // The message that asks the window to deliver the queued events (DeliverQueuedEvents).
    static constexpr UINT kDeliverMessage = 0x6F0;
    void SetDeliveryWindow(HWND window) { m_hDeliveryWindow = window; }
    void DeliverQueuedEvents();

    void SetTarget(CAcquisitionEventReceiver* target) override { m_pReceiver = target; }
    CAcquisitionEventReceiver* GetTarget() const override { return m_pReceiver; }

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* dispids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
        UINT*) override;

private:
    // The receiver call of an event, with its arguments copied.
    std::function<void(CAcquisitionEventReceiver&)> callOf(DISPID dispid, const DISPPARAMS& params);

    std::thread::id m_owner = std::this_thread::get_id();
    HWND m_hDeliveryWindow = nullptr;
    std::mutex m_queueLock;
    std::deque<std::function<void(CAcquisitionEventReceiver&)>> m_queue;
};
