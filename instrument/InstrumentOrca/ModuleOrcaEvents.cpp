#include "instrument/InstrumentOrca/ModuleOrcaEvents.h"

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include <initializer_list>

namespace instrument_orca {

namespace {

// The declared arguments of an event, in declaration order; DISPPARAMS holds them last first.
bool hasArguments(const DISPPARAMS& params, std::initializer_list<VARTYPE> declared)
{
    if (params.cArgs != declared.size() || (declared.size() != 0 && !params.rgvarg))
        return false;
    UINT slot = params.cArgs;
    for (VARTYPE vt : declared) {
        if (params.rgvarg[--slot].vt != vt)
            return false;
    }
    return true;
}

const VARIANT& argument(const DISPPARAMS& params, UINT index)
{
    return params.rgvarg[params.cArgs - 1 - index];
}

} // namespace

void CModuleOrcaEvents::attach(CInstrumentOrca* instrument)
{
    std::lock_guard lock(m_mutex);
    m_pInstrument = instrument;
}

void CModuleOrcaEvents::detach()
{
    std::unique_lock lock(m_mutex);
    m_pInstrument = nullptr;
    m_relaysDone.wait(lock, [this] { return m_relaysUnderWay == 0; });
}

CInstrumentOrca* CModuleOrcaEvents::enterRelay(ComPtr<IUnknown>& keepAlive)
{
    std::lock_guard lock(m_mutex);
    if (!m_pInstrument)
        return nullptr;
    // An instrument whose last reference just went is not brought back: its finalRelease is about
    // to detach this sink.
    keepAlive = m_pInstrument->referenceIfAlive();
    if (!keepAlive)
        return nullptr;
    ++m_relaysUnderWay;
    return m_pInstrument;
}

void CModuleOrcaEvents::leaveRelay()
{
    std::lock_guard lock(m_mutex);
    if (--m_relaysUnderWay == 0)
        m_relaysDone.notify_all();
}

HRESULT CModuleOrcaEvents::GetTypeInfoCount(UINT*)
{
    return E_NOTIMPL;
}

HRESULT CModuleOrcaEvents::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT CModuleOrcaEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CModuleOrcaEvents::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO*, UINT*)
{
    if (result)
        VariantInit(result);
    if (!params)
        return S_OK;
    // The count ends before the reference is dropped: a drop that is the last one detaches the sink.
    ComPtr<IUnknown> keepAlive;
    CInstrumentOrca* instrument = enterRelay(keepAlive);
    if (!instrument)
        return S_OK;
    try {
        relay(*instrument, dispid, *params);
    } catch (...) {
        leaveRelay();
        throw;
    }
    leaveRelay();
    return S_OK;
}

void CModuleOrcaEvents::relay(CInstrumentOrca& instrument, DISPID dispid, const DISPPARAMS& params)
{
    auto bare = [&](void (CInstrumentOrca::*handler)()) {
        if (hasArguments(params, {}))
            (instrument.*handler)();
    };
    switch (dispid) {
    case 1:
        if (hasArguments(params, {VT_BSTR, VT_BSTR, VT_I4, VT_BSTR, VT_BSTR, VT_I4, VT_BSTR})) {
            instrument.OnModuleError(argument(params, 0).bstrVal, argument(params, 1).bstrVal,
                argument(params, 2).lVal, argument(params, 3).bstrVal, argument(params, 4).bstrVal,
                argument(params, 5).lVal, argument(params, 6).bstrVal);
        }
        return;
    case 2: return bare(&CInstrumentOrca::OnInitDone);
    case 3: return bare(&CInstrumentOrca::OnFirstConnectorCheckFailed);
    case 4: return bare(&CInstrumentOrca::OnFirstConnectorCheckPass);
    case 6: return bare(&CInstrumentOrca::OnAcquisitionIsReady);
    case 7: return bare(&CInstrumentOrca::OnAcquisitionCompleted);
    case 8: return bare(&CInstrumentOrca::OnLaserCoolingStarted);
    case 9: return bare(&CInstrumentOrca::OnLaserCoolingCompleted);
    case 10:
        if (hasArguments(params, {VT_R8, VT_R8}))
            instrument.OnAutoSettingsWorkingAt(argument(params, 0).dblVal, argument(params, 1).dblVal);
        return;
    case 11:
        if (hasArguments(params, {VT_R8, VT_R8, VT_I4})) {
            instrument.OnAutoSettingsCompleted(argument(params, 0).dblVal, argument(params, 1).dblVal,
                argument(params, 2).lVal);
        }
        return;
    case 12: return bare(&CInstrumentOrca::OnAutoSettingsAborted);
    case 13: return bare(&CInstrumentOrca::OnLiveFiberDetected);
    default:
        // The started events are the instrument's own (its start members fire them); others are unknown.
        return;
    }
}

} // namespace instrument_orca
