// The DUVE acquisition options of the newer module family, relayed to the module.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"

namespace instrument_orca {

namespace {

bool outsideEnumeration(LONG value)
{
    return value < 0 || value > 2;
}

} // namespace

HRESULT CInstrumentOrca::get_GainModeOption(EGainModeOption* pVal)
{
    return readStored(IDuveAcquisitionOptions::iid, m_GainModeOption, pVal);
}

HRESULT CInstrumentOrca::put_GainModeOption(EGainModeOption newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents& events) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        if (outsideEnumeration(newVal))
            raiseError(E_INVALIDARG);
        throwIfFailed(options->put_GainModeOption(newVal), options.get());
        if (newVal == m_GainModeOption)
            return;
        m_GainModeOption = newVal;
        events.push_back([this, newVal] { Fire_GainModeOptionChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_CustomGainMode(EGainMode* pVal)
{
    return readStored(IDuveAcquisitionOptions::iid, m_CustomGainMode, pVal);
}

HRESULT CInstrumentOrca::put_CustomGainMode(EGainMode newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents& events) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        if (outsideEnumeration(newVal))
            raiseError(E_INVALIDARG);
        throwIfFailed(options->put_CustomGainMode(newVal), options.get());
        if (newVal == m_CustomGainMode)
            return;
        m_CustomGainMode = newVal;
        events.push_back([this, newVal] { Fire_CustomGainModeChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_RepetitionPeriodOption(ERepetitionPeriodOption* pVal)
{
    return readStored(IDuveAcquisitionOptions::iid, m_RepetitionPeriodOption, pVal);
}

HRESULT CInstrumentOrca::put_RepetitionPeriodOption(ERepetitionPeriodOption newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents& events) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        if (outsideEnumeration(newVal))
            raiseError(E_INVALIDARG);
        throwIfFailed(options->put_RepetitionPeriodOption(newVal), options.get());
        if (newVal == m_RepetitionPeriodOption)
            return;
        m_RepetitionPeriodOption = newVal;
        events.push_back([this, newVal] { Fire_RepetitionPeriodOptionChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_CustomRepetitionPeriod(double* pVal)
{
    return readStored(IDuveAcquisitionOptions::iid, m_CustomRepetitionPeriod, pVal);
}

HRESULT CInstrumentOrca::put_CustomRepetitionPeriod(double newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents& events) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        throwIfFailed(options->put_CustomRepetitionPeriod(newVal), options.get());
        if (!(m_CustomRepetitionPeriod < newVal || m_CustomRepetitionPeriod > newVal))
            return;
        m_CustomRepetitionPeriod = newVal;
        events.push_back([this, newVal] { Fire_CustomRepetitionPeriodChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_NumericFilter(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IDuveAcquisitionOptions::iid, m_NumericFilter, pVal);
}

HRESULT CInstrumentOrca::put_NumericFilter(VARIANT_BOOL newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents& events) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        throwIfFailed(options->put_NumericFilter(newVal), options.get());
        if ((newVal != 0) == m_NumericFilter)
            return;
        m_NumericFilter = newVal != 0;
        events.push_back([this, newVal] { Fire_NumericFilterFlagChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::get_LaserDithering(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IDuveAcquisitionOptions2::iid, m_LaserDithering, pVal);
}

HRESULT CInstrumentOrca::put_LaserDithering(VARIANT_BOOL newVal)
{
    return lockedFrame(IDuveAcquisitionOptions2::iid, [&](DeferredEvents& events) {
        auto options2 = requireNewerInterface<module_level::IDuveAcquisitionOptions2>();
        throwIfFailed(options2->put_LaserDithering(newVal), options2.get());
        if ((newVal != 0) == m_LaserDithering)
            return;
        m_LaserDithering = newVal != 0;
        events.push_back([this, newVal] { Fire_LaserDitheringFlagChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::GetOutputConnectorOffset(VARIANT_BOOL MinimumFiberLength, double* pVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = 0.0;
        if (auto options = moduleInterface<module_level::IDuveAcquisitionOptions>())
            throwIfFailed(options->GetOutputConnectorOffset(MinimumFiberLength, pVal), options.get());
    });
}

HRESULT CInstrumentOrca::SetOutputConnectorOffset(VARIANT_BOOL MinimumFiberLength, double newVal)
{
    return lockedFrame(IDuveAcquisitionOptions::iid, [&](DeferredEvents&) {
        auto options = requireNewerInterface<module_level::IDuveAcquisitionOptions>();
        throwIfFailed(options->SetOutputConnectorOffset(MinimumFiberLength, newVal), options.get());
    });
}

} // namespace instrument_orca
