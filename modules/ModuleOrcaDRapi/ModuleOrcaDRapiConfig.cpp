// The acquisition configuration, the laser and locator, and the acquisition options of the remote
// module: each member one row of the entry-point table.

#include "modules/ModuleOrcaDRapi/RapiMemberSupport.h"

namespace module_orcad {

using rapi::Op;
using rapi::WireType;
using rapi_member::flagBytes;
using rapi_member::f64Bytes;
using rapi_member::i32Bytes;

namespace {

rapi::Bytes settingsBytes(double wavelength, double range, double pulse)
{
    return rapi::encode(rapi::layouts::kSettings, {wavelength, range, pulse});
}

constexpr LONG kHighestMode = ContinuousAveraging;
constexpr LONG kHighestOption = 2;

} // namespace

// ---------------------------------------------------------------- IAcquisitionConfig to 6

HRESULT CModuleOrcaDRapi::get_Wavelengths(SAFEARRAY** pVal)
{
    return listGet(Op::Wavelengths, pVal);
}

HRESULT CModuleOrcaDRapi::get_Ranges(SAFEARRAY** pVal)
{
    return listGet(Op::Ranges, pVal);
}

HRESULT CModuleOrcaDRapi::get_Pulses(SAFEARRAY** pVal)
{
    return listGet(Op::Pulses, pVal);
}

HRESULT CModuleOrcaDRapi::ValidRanges(double wavelength, SAFEARRAY** pVal)
{
    return listGet(Op::ValidRanges, pVal, f64Bytes(wavelength));
}

HRESULT CModuleOrcaDRapi::ValidPulses(double wavelength, double range, SAFEARRAY** pVal)
{
    return listGet(Op::ValidPulses, pVal, rapi::encode(rapi::layouts::kWavelengthRange, {wavelength, range}));
}

HRESULT CModuleOrcaDRapi::get_AcquisitionWavelength(double* pVal)
{
    return straightGet(Op::WavelengthGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_Wavelength(double* pVal)
{
    return get_AcquisitionWavelength(pVal);
}

HRESULT CModuleOrcaDRapi::get_Range(double* pVal)
{
    return straightGet(Op::RangeGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_Pulse(double* pVal)
{
    return straightGet(Op::PulseGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_Time(LONG* pVal)
{
    return straightGet(Op::TimeGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_Time(LONG newVal)
{
    return put(Op::TimePut, i32Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_NumberOfAverages(LONG* pVal)
{
    return straightGet(Op::NumberOfAveragesGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_NumberOfAverages(LONG newVal)
{
    return put(Op::NumberOfAveragesPut, i32Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_ConnectorLoss(double* pVal)
{
    return straightGet(Op::ConnectorLossGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_ConnectorLoss(double newVal)
{
    return put(Op::ConnectorLossPut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_Mode(EAcquisitionMode* pVal)
{
    if (!pVal)
        return reportError(uuidof<IAcquisitionConfig>(), E_POINTER);
    return frame(uuidof<IAcquisitionConfig>(), [&] {
        const auto reply = invokeOrRaise(Op::ModeGet);
        if (reply.result != S_OK)
            return reply.result;
        const auto mode = rapi_member::firstInteger(rapi::layouts::kI32, reply.bytes);
        if (mode < 0 || mode > kHighestMode)
            ThrowError(E_FAIL);
        *pVal = static_cast<EAcquisitionMode>(mode);
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::put_Mode(EAcquisitionMode newVal)
{
    return rangedPut(Op::ModePut, newVal, kHighestMode);
}

HRESULT CModuleOrcaDRapi::Settings(double wavelength, double range, double pulse)
{
    return put(Op::Settings, settingsBytes(wavelength, range, pulse));
}

HRESULT CModuleOrcaDRapi::ModuleRangeLimits(double* minimum, double* maximum)
{
    return limitsGet(Op::ModuleRangeLimits, minimum, maximum);
}

HRESULT CModuleOrcaDRapi::RangeLimits(double wavelength, double pulse, double* minimum, double* maximum)
{
    return limitsGet(Op::RangeLimits, minimum, maximum, rapi::encode(rapi::layouts::kWavelengthPulse, {wavelength, pulse}));
}

HRESULT CModuleOrcaDRapi::get_HighResolution(VARIANT_BOOL* pVal)
{
    return flagGet(Op::HighResolutionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_HighResolution(VARIANT_BOOL newVal)
{
    return put(Op::HighResolutionPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_AcquisitionOffset(double* pVal)
{
    return straightGet(Op::AcquisitionOffsetGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_AcquisitionOffset(double newVal)
{
    return put(Op::AcquisitionOffsetPut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_EndOfFiberDefinition(double* pVal)
{
    return straightGet(Op::EndOfFiberDefinitionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_EndOfFiberDefinition(double newVal)
{
    return put(Op::EndOfFiberDefinitionPut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::Settings_2(double wavelength, double range, double pulse, EFiberCode)
{
    // The fibre code is not sent: the device takes it from the wavelength.
    return put(Op::Settings2, settingsBytes(wavelength, range, pulse));
}

HRESULT CModuleOrcaDRapi::get_AcquisitionFiberCode(EFiberCode* pVal)
{
    return valueGet(Op::ConfigFiberCode, pVal, rapi::Bytes {1});
}

HRESULT CModuleOrcaDRapi::get_FiberCode(EFiberCode* pVal)
{
    return get_AcquisitionFiberCode(pVal);
}

HRESULT CModuleOrcaDRapi::WavelengthsAndFiberCodes(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes)
{
    return fetchArrays(Op::WavelengthsAndFiberCodes, {wavelengths, fiberCodes});
}

HRESULT CModuleOrcaDRapi::get_RangesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal)
{
    return listGet(Op::RangesForFiberCode, pVal, i32Bytes(fiberCode));
}

HRESULT CModuleOrcaDRapi::get_PulsesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal)
{
    return listGet(Op::PulsesForFiberCode, pVal, i32Bytes(fiberCode));
}

HRESULT CModuleOrcaDRapi::ModuleRangeLimitsForFiberCode(EFiberCode fiberCode, double* minimum, double* maximum)
{
    return limitsGet(Op::ModuleRangeLimitsForFiberCode, minimum, maximum, i32Bytes(fiberCode));
}

HRESULT CModuleOrcaDRapi::get_SupportedFiberCodes(SAFEARRAY** pVal)
{
    return listGet(Op::SupportedFiberCodes, pVal);
}

HRESULT CModuleOrcaDRapi::RangeLimitsForWavelength(double wavelength, EFiberCode fiberCode, double* minimum,
    double* maximum)
{
    return limitsGet(Op::RangeLimitsForWavelength, minimum, maximum,
        rapi::encode(rapi::layouts::kWavelengthFiberCode, {wavelength, std::int64_t {fiberCode}}));
}

HRESULT CModuleOrcaDRapi::WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes,
    SAFEARRAY** outputPorts)
{
    return fetchArrays(Op::WavelengthsAndFiberCodesOutputPorts, {wavelengths, fiberCodes, outputPorts});
}

HRESULT CModuleOrcaDRapi::get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal)
{
    return gatedFlagGet(Op::AccurateReflectanceGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal)
{
    return gatedPut(Op::AccurateReflectancePut, flagBytes(newVal));
}

// No device serves a time limit of the real-time mode: it never stops.
HRESULT CModuleOrcaDRapi::get_RealTimeModeAcquisitionTime(LONG* pVal)
{
    return definedGet(uuidof<IAcquisitionConfig6>(), pVal, LONG {0});
}

HRESULT CModuleOrcaDRapi::put_RealTimeModeAcquisitionTime(LONG)
{
    return notImplemented(uuidof<IAcquisitionConfig6>());
}

// ---------------------------------------------------------------- ILaser, ILaser2, IVfl

HRESULT CModuleOrcaDRapi::get_LaserEnable(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return reportError(uuidof<ILaser>(), E_POINTER);
    return frame(uuidof<ILaser>(), [&] {
        const auto reply = invokeOrRaise(Op::LaserEnableGet);
        *pVal = toVariantBool(!reply.bytes.empty()
            && rapi_member::firstInteger(rapi::layouts::kI32, reply.bytes) == rapi::engine_state::kSource);
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::put_LaserEnable(VARIANT_BOOL newVal)
{
    return command(newVal ? Op::LaserStart : Op::LaserStop);
}

HRESULT CModuleOrcaDRapi::get_LaserModulation(VARIANT_BOOL* pVal)
{
    return flagGet(Op::LaserModulationGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserModulation(VARIANT_BOOL newVal)
{
    return put(Op::LaserModulationPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_LaserModulationValue(double* pVal)
{
    return straightGet(Op::LaserModulationValueGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserModulationValue(double newVal)
{
    return put(Op::LaserModulationValuePut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_LaserWavelength(double* pVal)
{
    return straightGet(Op::LaserWavelengthGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserWavelength(double newVal)
{
    return put(Op::LaserWavelengthPut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_LaserBlinkModulation(VARIANT_BOOL* pVal)
{
    return flagGet(Op::BlinkModulationGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserBlinkModulation(VARIANT_BOOL newVal)
{
    return put(Op::BlinkModulationPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_LaserBlinkModulationValue(double* pVal)
{
    return straightGet(Op::BlinkModulationValueGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserBlinkModulationValue(double newVal)
{
    return put(Op::BlinkModulationValuePut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_VflEnable(VARIANT_BOOL* pVal)
{
    return flagGet(Op::VflEnableGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_VflEnable(VARIANT_BOOL newVal)
{
    return command(newVal ? Op::VflStart : Op::VflStop);
}

HRESULT CModuleOrcaDRapi::get_VflModulation(VARIANT_BOOL* pVal)
{
    return flagGet(Op::VflModulationGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_VflModulation(VARIANT_BOOL newVal)
{
    return put(Op::VflModulationPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_VflModulationValue(double* pVal)
{
    return straightGet(Op::VflModulationValueGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_VflModulationValue(double newVal)
{
    return put(Op::VflModulationValuePut, f64Bytes(newVal));
}

// ---------------------------------------------------------------- IDuveAcquisitionOptions to 4

HRESULT CModuleOrcaDRapi::get_GainModeOption(EGainModeOption* pVal)
{
    return valueGet(Op::GainModeOptionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_GainModeOption(EGainModeOption newVal)
{
    return rangedPut(Op::GainModeOptionPut, newVal, kHighestOption);
}

HRESULT CModuleOrcaDRapi::get_CustomGainMode(EGainMode* pVal)
{
    return valueGet(Op::CustomGainModeGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_CustomGainMode(EGainMode newVal)
{
    return rangedPut(Op::CustomGainModePut, newVal, kHighestOption);
}

HRESULT CModuleOrcaDRapi::get_RepetitionPeriodOption(ERepetitionPeriodOption* pVal)
{
    return valueGet(Op::RepetitionPeriodOptionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_RepetitionPeriodOption(ERepetitionPeriodOption newVal)
{
    return rangedPut(Op::RepetitionPeriodOptionPut, newVal, kHighestOption);
}

HRESULT CModuleOrcaDRapi::get_CustomRepetitionPeriod(double* pVal)
{
    return straightGet(Op::CustomRepetitionPeriodGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_CustomRepetitionPeriod(double newVal)
{
    return put(Op::CustomRepetitionPeriodPut, f64Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_NumericFilter(VARIANT_BOOL* pVal)
{
    return flagGet(Op::NumericFilterGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_NumericFilter(VARIANT_BOOL newVal)
{
    return put(Op::NumericFilterPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::GetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double* pVal)
{
    return straightGet(Op::GetOutputConnectorOffset, pVal, flagBytes(minimumFiberLength));
}

HRESULT CModuleOrcaDRapi::SetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double newVal)
{
    return put(Op::SetOutputConnectorOffset,
        rapi::encode(rapi::layouts::kOutputConnectorOffset, {std::int64_t {minimumFiberLength}, newVal}));
}

HRESULT CModuleOrcaDRapi::get_LaserDithering(VARIANT_BOOL* pVal)
{
    return flagGet(Op::LaserDitheringGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_LaserDithering(VARIANT_BOOL newVal)
{
    return put(Op::LaserDitheringPut, flagBytes(newVal));
}

HRESULT CModuleOrcaDRapi::get_SamplingResolutionOption(ESamplingResolutionOption* pVal)
{
    return valueGet(Op::SamplingResolutionOptionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_SamplingResolutionOption(ESamplingResolutionOption newVal)
{
    return put(Op::SamplingResolutionOptionPut, i32Bytes(newVal));
}

HRESULT CModuleOrcaDRapi::SetCustomNumberOfPhases(LONG phases, LONG addedSamples)
{
    return put(Op::SetCustomNumberOfPhases,
        rapi::encode(rapi::layouts::kCustomPhases, {std::int64_t {phases}, std::int64_t {addedSamples}}));
}

HRESULT CModuleOrcaDRapi::get_CustomNumberOfPhases(LONG* pVal)
{
    return straightGet(Op::CustomNumberOfPhasesGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_CustomNumberOfAddedSamples(LONG* pVal)
{
    return straightGet(Op::CustomNumberOfAddedSamplesGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_TailingCorrection(VARIANT_BOOL* pVal)
{
    return gatedFlagGet(Op::TailingCorrectionGet, pVal);
}

HRESULT CModuleOrcaDRapi::put_TailingCorrection(VARIANT_BOOL newVal)
{
    return gatedPut(Op::TailingCorrectionPut, flagBytes(newVal));
}

} // namespace module_orcad
