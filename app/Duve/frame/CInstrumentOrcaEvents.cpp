/*
 * Takes the instrument's events as IDispatch calls and hands them to the receiver on the owner
 * thread. Invoke has callOf turn the event and its arguments into a function object. On the owner
 * thread that runs at once; from another thread it is queued under a lock and a message is posted
 * to the delivery window. DeliverQueuedEvents then runs the queued calls in order of arrival. The
 * receiver is looked up when a call runs, not when the event arrives, and without one the event is
 * dropped.
 */
#include "app/Duve/frame/CInstrumentOrcaEvents.h"

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/win/WinApi.h"

#include <array>
#include <memory>

namespace events = instrument_orca::dispid::_IInstrumentOrcaEvents;

HRESULT CInstrumentOrcaEvents::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CInstrumentOrcaEvents::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT CInstrumentOrcaEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* dispids)
{
    // No name is known here, so a caller has to use the dispatch identifiers directly.
    for (UINT i = 0; dispids && i < count; ++i)
        dispids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CInstrumentOrcaEvents::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO*, UINT*)
{
    if (result)
        VariantInit(result);
    // Missing parameters and unknown events are answered with S_OK, so the source sees no error
    // for an event that is ignored.
    if (!params)
        return S_OK;
    // The arguments are copied now, because they belong to the caller and may be gone when a
    // queued call runs.
    auto call = callOf(dispid, *params);
    if (!call)
        return S_OK;
    // An event raised on the owner thread does not wait for those still queued from other threads.
    if (std::this_thread::get_id() == m_owner) {
        if (m_pReceiver)
            call(*m_pReceiver);
        return S_OK;
    }
    {
        std::lock_guard guard(m_queueLock);
        m_queue.push_back(std::move(call));
    }
    // Without a window the call stays queued until DeliverQueuedEvents is next run.
    if (m_hDeliveryWindow)
        PostMessageW(m_hDeliveryWindow, kDeliverMessage, 0, 0);
    return S_OK;
}

void CInstrumentOrcaEvents::DeliverQueuedEvents()
{
    // One run empties the queue. If three events posted three messages, the first can deliver all
    // three and the other two find nothing.
    for (;;) {
        std::function<void(CAcquisitionEventReceiver&)> call;
        {
            // The lock covers just the removal. The receiver is called without it, so other
            // threads can go on queuing events while it works.
            std::lock_guard guard(m_queueLock);
            if (m_queue.empty())
                return;
            call = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // The receiver of the moment: a process may have taken the events since.
        if (m_pReceiver)
            call(*m_pReceiver);
    }
}

std::function<void(CAcquisitionEventReceiver&)> CInstrumentOrcaEvents::callOf(DISPID dispid, const DISPPARAMS& params)
{
    const EventArgs args(params);
    switch (dispid) {
    case events::Error: {
        // The lambda must be copyable to fit std::function, and the shared pointer lets copies
        // share one set of strings. Arguments 2 and 5 are numbers, so the indexes shift: t[2] is
        // argument 3 and t[4] is argument 6.
        auto texts = std::make_shared<std::array<Bstr, 5>>(
            std::array<Bstr, 5>{ args.toBstr(0), args.toBstr(1), args.toBstr(3), args.toBstr(4), args.toBstr(6) });
        const long number = args.toLong(2);
        const long helpContext = args.toLong(5);
        return [texts, number, helpContext](CAcquisitionEventReceiver& r) {
            auto& t = *texts;
            r.OnError(t[0].get(), t[1].get(), number, t[2].get(), t[3].get(), helpContext, t[4].get());
        };
    }
    case events::InitDone:
        // No arguments are read for this event or the similar ones below; the receiver gets two
        // zeros.
        return [](CAcquisitionEventReceiver& r) { r.OnInitDone(0, 0); };
    case events::FirstConnectorCheckFailed:
        return [](CAcquisitionEventReceiver& r) { r.OnFirstConnectorCheckFailed(0, 0); };
    case events::FirstConnectorCheckPass:
        return [](CAcquisitionEventReceiver& r) { r.OnFirstConnectorCheckPass(0, 0); };
    case events::AcquisitionStarted:
        return [](CAcquisitionEventReceiver& r) { r.OnAcquisitionStarted(0, 0); };
    case events::AcquisitionIsReady:
        return [](CAcquisitionEventReceiver& r) { r.OnAcquisitionIsReady(0, 0); };
    case events::AcquisitionCompleted:
        return [](CAcquisitionEventReceiver& r) { r.OnAcquisitionCompleted(0, 0); };
    case events::AutoSettingsWorkingAt: {
        const double range = args.toDouble(0);
        const double pulse = args.toDouble(1);
        return [range, pulse](CAcquisitionEventReceiver& r) { r.OnAutoSettingsWorkingAt(range, pulse); };
    }
    case events::AutoSettingsCompleted: {
        const double range = args.toDouble(0);
        const double pulse = args.toDouble(1);
        // The time is read as a whole number and widened to the double the receiver takes.
        const double time = static_cast<double>(args.toLong(2));
        return [range, pulse, time](CAcquisitionEventReceiver& r) { r.OnAutoSettingsCompleted(range, pulse, time); };
    }
    case events::AutoSettingsAborted:
        return [](CAcquisitionEventReceiver& r) { r.OnAutoSettingsAborted(0, 0); };
    case events::LiveFiberDetected:
        return [](CAcquisitionEventReceiver& r) { r.OnLiveFiberDetected(0, 0); };
    case events::LaserEnableChanged: {
        // Any non-zero value counts as on, so both 1 and VARIANT_TRUE, which is -1, give true.
        const bool value = args.toLong(0) != 0;
        return [value](CAcquisitionEventReceiver& r) { r.OnLaserEnableChanged(value); };
    }
    case events::LaserModulationChanged: {
        const bool value = args.toLong(0) != 0;
        return [value](CAcquisitionEventReceiver& r) { r.OnLaserModulationChanged(value); };
    }
    case events::VflEnableChanged: {
        const bool value = args.toLong(0) != 0;
        return [value](CAcquisitionEventReceiver& r) { r.OnVflEnableChanged(value); };
    }
    case events::VflModulationChanged: {
        const bool value = args.toLong(0) != 0;
        return [value](CAcquisitionEventReceiver& r) { r.OnVflModulationChanged(value); };
    }
    default:
        // An empty function tests false, which is how Invoke recognizes an event it does not
        // handle.
        return {};
    }
}
