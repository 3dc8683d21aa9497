#include "instrument/InstrumentOrca/InstrumentFaces.h"

#include "instrument/InstrumentOrca/InstrumentOrca.h"

namespace instrument_orca {

// ---------------------------------------------------------------- configuration

HRESULT ConfigFace::get_Wavelengths(SAFEARRAY** pVal) { return m_owner.get_Wavelengths(pVal); }
HRESULT ConfigFace::get_Ranges(SAFEARRAY** pVal) { return m_owner.get_Ranges(pVal); }
HRESULT ConfigFace::get_Pulses(SAFEARRAY** pVal) { return m_owner.get_Pulses(pVal); }
HRESULT ConfigFace::ValidRanges(double Wavelength, SAFEARRAY** pVal) { return m_owner.ValidRanges(Wavelength, pVal); }
HRESULT ConfigFace::ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal)
{
    return m_owner.ValidPulses(Wavelength, Range, pVal);
}
HRESULT ConfigFace::get_Wavelength(double* pVal) { return m_owner.GetAcquisitionWavelength(pVal); }
HRESULT ConfigFace::get_Range(double* pVal) { return m_owner.get_Range(pVal); }
HRESULT ConfigFace::get_Pulse(double* pVal) { return m_owner.get_Pulse(pVal); }
HRESULT ConfigFace::get_Time(LONG* pVal) { return m_owner.getTime(pVal); }
HRESULT ConfigFace::put_Time(LONG newVal) { return m_owner.putTime(newVal); }
HRESULT ConfigFace::get_NumberOfAverages(LONG* pVal) { return m_owner.get_NumberOfAverages(pVal); }
HRESULT ConfigFace::put_NumberOfAverages(LONG newVal) { return m_owner.put_NumberOfAverages(newVal); }
HRESULT ConfigFace::get_ConnectorLoss(double* pVal) { return m_owner.get_ConnectorLoss(pVal); }
HRESULT ConfigFace::put_ConnectorLoss(double newVal) { return m_owner.put_ConnectorLoss(newVal); }
HRESULT ConfigFace::get_Mode(EAcquisitionMode* pVal) { return m_owner.get_Mode(pVal); }
HRESULT ConfigFace::put_Mode(EAcquisitionMode newVal) { return m_owner.put_Mode(newVal); }
HRESULT ConfigFace::Settings(double Wavelength, double Range, double Pulse)
{
    return m_owner.settings(Wavelength, Range, Pulse);
}
HRESULT ConfigFace::ModuleRangeLimits(double* Mininum, double* Maximum)
{
    return m_owner.ModuleRangeLimits(Mininum, Maximum);
}
HRESULT ConfigFace::RangeLimits(double Wavelength, double Pulse, double* Mininum, double* Maximum)
{
    return m_owner.RangeLimits(Wavelength, Pulse, Mininum, Maximum);
}
HRESULT ConfigFace::get_HighResolution(VARIANT_BOOL* pVal) { return m_owner.get_HighResolution(pVal); }
HRESULT ConfigFace::put_HighResolution(VARIANT_BOOL newVal) { return m_owner.put_HighResolution(newVal); }
HRESULT ConfigFace::get_AcquisitionOffset(double* pVal) { return m_owner.get_AcquisitionOffset(pVal); }
HRESULT ConfigFace::put_AcquisitionOffset(double newVal) { return m_owner.put_AcquisitionOffset(newVal); }
HRESULT ConfigFace::get_EndOfFiberDefinition(double* pVal) { return m_owner.get_EndOfFiberDefinition(pVal); }
HRESULT ConfigFace::put_EndOfFiberDefinition(double newVal) { return m_owner.put_EndOfFiberDefinition(newVal); }
HRESULT ConfigFace::Settings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode)
{
    return m_owner.settings2(Wavelength, Range, Pulse, FiberCode);
}
HRESULT ConfigFace::get_FiberCode(EFiberCode* pVal) { return m_owner.GetAcquisitionFiberCode(pVal); }
HRESULT ConfigFace::WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes)
{
    return m_owner.WavelengthsAndFiberCodes(Wavelengths, FiberCodes);
}
HRESULT ConfigFace::get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    return m_owner.get_RangesForFiberCode(FiberCode, pVal);
}
HRESULT ConfigFace::get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    return m_owner.get_PulsesForFiberCode(FiberCode, pVal);
}
HRESULT ConfigFace::ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Minimum, double* Maximum)
{
    return m_owner.ModuleRangeLimitsForFiberCode(FiberCode, Minimum, Maximum);
}
HRESULT ConfigFace::get_SupportedFiberCodes(SAFEARRAY** FiberCodes) { return m_owner.get_SupportedFiberCodes(FiberCodes); }
HRESULT ConfigFace::RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum, double* Maximum)
{
    return m_owner.RangeLimitsForWavelength(Wavelength, FiberCode, Minimum, Maximum);
}
HRESULT ConfigFace::WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes,
    SAFEARRAY** OutputPorts)
{
    return m_owner.wavelengthsAndFiberCodesOutputPorts(Wavelengths, FiberCodes, OutputPorts);
}
HRESULT ConfigFace::get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal)
{
    return m_owner.getAccurateReflectanceInRealTime(pVal);
}
HRESULT ConfigFace::put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal)
{
    return m_owner.putAccurateReflectanceInRealTime(newVal);
}

// ---------------------------------------------------------------- conditional rows

HRESULT ConditionalFaces::QueryInterface(REFIID riid, void** ppv)
{
    return m_owner.queryConditionalFace(riid, ppv);
}

} // namespace instrument_orca
