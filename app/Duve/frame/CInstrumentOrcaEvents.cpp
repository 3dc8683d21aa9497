#include "app/Duve/frame/CInstrumentOrcaEvents.h"

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "platform/dispatch/EventArgs.h"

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
    for (UINT i = 0; dispids && i < count; ++i)
        dispids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CInstrumentOrcaEvents::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO*, UINT*)
{
    if (result)
        VariantInit(result);
    if (m_pReceiver && params)
        dispatch(dispid, *params);
    return S_OK;
}

void CInstrumentOrcaEvents::dispatch(DISPID dispid, const DISPPARAMS& params)
{
    const EventArgs args(params);
    auto& receiver = *m_pReceiver;
    switch (dispid) {
    case 1: {
        auto additional = args.toBstr(0);
        auto source = args.toBstr(1);
        auto description = args.toBstr(3);
        auto helpFile = args.toBstr(4);
        auto interfaceName = args.toBstr(6);
        receiver.OnError(additional.get(), source.get(), args.toLong(2), description.get(), helpFile.get(),
            args.toLong(5), interfaceName.get());
        return;
    }
    case 2:
        receiver.OnInitDone(0, 0);
        return;
    case 3:
        receiver.OnFirstConnectorCheckFailed(0, 0);
        return;
    case 4:
        receiver.OnFirstConnectorCheckPass(0, 0);
        return;
    case 5:
        receiver.OnAcquisitionStarted(0, 0);
        return;
    case 6:
        receiver.OnAcquisitionIsReady(0, 0);
        return;
    case 7:
        receiver.OnAcquisitionCompleted(0, 0);
        return;
    case 10:
        receiver.OnAutoSettingsWorkingAt(args.toDouble(0), args.toDouble(1));
        return;
    case 11:
        receiver.OnAutoSettingsCompleted(args.toDouble(0), args.toDouble(1), static_cast<double>(args.toLong(2)));
        return;
    case 12:
        receiver.OnAutoSettingsAborted(0, 0);
        return;
    case 13:
        receiver.OnLiveFiberDetected(0, 0);
        return;
    case 17:
        receiver.OnLaserEnableChanged(args.toLong(0) != 0);
        return;
    case 18:
        receiver.OnLaserModulationChanged(args.toLong(0) != 0);
        return;
    case 20:
        receiver.OnVflEnableChanged(args.toLong(0) != 0);
        return;
    case 21:
        receiver.OnVflModulationChanged(args.toLong(0) != 0);
        return;
    default:
        return;
    }
}
