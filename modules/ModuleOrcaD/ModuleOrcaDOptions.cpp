// The acquisition options, the calibration and pulse-width-modulation members, and the laser and
// locator members with their faces.

#include "modules/ModuleOrcaD/CModuleOrcaD.h"

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <cmath>

namespace module_orcad {

namespace {

void checkOption(LONG value)
{
    if (value < 0 || value > 2)
        ThrowError(E_INVALIDARG);
}

// Positions travel as 16-bit numbers and are bytes in the calibration: one past a byte names
// nothing, not the entry it would wrap to.
BYTE positionOf(SHORT position, HRESULT notFound)
{
    if (position < 0 || position > 0xFF)
        ThrowError(notFound, static_cast<int>(position));
    return static_cast<BYTE>(position);
}

BYTE apdPositionOf(SHORT position)
{
    return positionOf(position, engine_error::kApdNotFound);
}

BYTE pulsorPositionOf(SHORT position)
{
    return positionOf(position, engine_error::kPulsorNotFound);
}

void checkFrequency(double value)
{
    if (!std::isfinite(value))
        ThrowError(E_INVALIDARG);
}

} // namespace

// ---------------------------------------------------------------- IDuveAcquisitionOptions to 4

HRESULT CModuleOrcaD::get_GainModeOption(EGainModeOption* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(),
        [&] { *pVal = static_cast<EGainModeOption>(m_engine->GetGainModeOption()); });
}

HRESULT CModuleOrcaD::put_GainModeOption(EGainModeOption newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] {
        checkOption(newVal);
        m_engine->SetGainModeOption(newVal);
    });
}

HRESULT CModuleOrcaD::get_CustomGainMode(EGainMode* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(),
        [&] { *pVal = static_cast<EGainMode>(m_engine->GetCustomGainMode()); });
}

HRESULT CModuleOrcaD::put_CustomGainMode(EGainMode newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] {
        checkOption(newVal);
        m_engine->SetCustomGainMode(newVal);
    });
}

HRESULT CModuleOrcaD::get_RepetitionPeriodOption(ERepetitionPeriodOption* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(),
        [&] { *pVal = static_cast<ERepetitionPeriodOption>(m_engine->GetRepetitionPeriodOption()); });
}

HRESULT CModuleOrcaD::put_RepetitionPeriodOption(ERepetitionPeriodOption newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] {
        checkOption(newVal);
        m_engine->SetRepetitionPeriodOption(newVal);
    });
}

HRESULT CModuleOrcaD::get_CustomRepetitionPeriod(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] { *pVal = m_engine->GetCustomRepetitionPeriod(); });
}

HRESULT CModuleOrcaD::put_CustomRepetitionPeriod(double newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] { m_engine->SetCustomRepetitionPeriod(newVal); });
}

HRESULT CModuleOrcaD::get_NumericFilter(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] { *pVal = toVariantBool(m_engine->GetNumericFilter()); });
}

HRESULT CModuleOrcaD::put_NumericFilter(VARIANT_BOOL newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(), [&] { m_engine->SetNumericFilter(newVal != 0); });
}

HRESULT CModuleOrcaD::GetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions>(),
        [&] { *pVal = m_engine->GetOutputConnectorOffset(minimumFiberLength != 0); });
}

HRESULT CModuleOrcaD::SetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions>(),
        [&] { m_engine->SetOutputConnectorOffset(minimumFiberLength != 0, newVal); });
}

HRESULT CModuleOrcaD::get_LaserDithering(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions2>(), [&] { *pVal = toVariantBool(m_engine->GetLaserDithering()); });
}

HRESULT CModuleOrcaD::put_LaserDithering(VARIANT_BOOL newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions2>(), [&] { m_engine->SetLaserDithering(newVal != 0); });
}

HRESULT CModuleOrcaD::get_SamplingResolutionOption(ESamplingResolutionOption* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions3>(),
        [&] { *pVal = static_cast<ESamplingResolutionOption>(m_engine->GetSamplingResolutionOption()); });
}

HRESULT CModuleOrcaD::put_SamplingResolutionOption(ESamplingResolutionOption newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions3>(), [&] { m_engine->SetSamplingResolutionOption(newVal); });
}

HRESULT CModuleOrcaD::SetCustomNumberOfPhases(LONG phases, LONG addedSamples)
{
    return frame(uuidof<IDuveAcquisitionOptions3>(), [&] { m_engine->SetCustomNumberOfPhases(phases, addedSamples); });
}

HRESULT CModuleOrcaD::get_CustomNumberOfPhases(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions3>(), [&] { *pVal = m_engine->GetCustomNumberOfPhases(); });
}

HRESULT CModuleOrcaD::get_CustomNumberOfAddedSamples(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions3>(), [&] { *pVal = m_engine->GetCustomNumberOfAddedSamples(); });
}

HRESULT CModuleOrcaD::get_TailingCorrection(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IDuveAcquisitionOptions4>(), [&] { *pVal = toVariantBool(m_engine->GetTailingCorrection()); });
}

HRESULT CModuleOrcaD::put_TailingCorrection(VARIANT_BOOL newVal)
{
    return frame(uuidof<IDuveAcquisitionOptions4>(), [&] { m_engine->SetTailingCorrection(newVal != 0); });
}

// ---------------------------------------------------------------- calibration and PWM

HRESULT CModuleOrcaD::SetVApd(SHORT apdPosition, double tension)
{
    return frame(uuidof<IApdCalibration>(), [&] { m_engine->SetVApd(apdPositionOf(apdPosition), tension); });
}

HRESULT CModuleOrcaD::ReadApdTemperature(SHORT apdPosition, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IApdCalibration>(), [&] { *pVal = m_engine->ReadApdTemperature(apdPositionOf(apdPosition)); });
}

HRESULT CModuleOrcaD::ConvertApdPowerToFpgaLsb(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode,
    double apdPower, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IApdCalibration>(), [&] {
        *pVal = m_engine->ConvertApdPowerToFpgaLsb(apdPositionOf(apdPosition), gain, tzCode, vampCode, apdPower);
    });
}

HRESULT CModuleOrcaD::AdjustAmplificationChainOffset(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode)
{
    return frame(uuidof<IApdCalibration>(),
        [&] { m_engine->AdjustAmplificationChainOffset(apdPositionOf(apdPosition), gain, tzCode, vampCode); });
}

HRESULT CModuleOrcaD::ConvertVampInvToApdPower(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode,
    double vampInv, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IApdCalibration>(), [&] {
        *pVal = m_engine->ConvertVampInvToApdPower(apdPositionOf(apdPosition), gain, tzCode, vampCode, vampInv);
    });
}

HRESULT CModuleOrcaD::SetApdTemperature(SHORT apdPosition, double temperature)
{
    return frame(uuidof<IApdCalibration2>(),
        [&] { m_engine->SetApdTemperature(apdPositionOf(apdPosition), temperature); });
}

HRESULT CModuleOrcaD::ConvertDbDuveToApdPower(double value, double wavelength, double pulseWidth, double* pVal)
{
    return ConvertDbDuveToApdPower2(value, wavelength, pulseWidth, NormalGain, pVal);
}

HRESULT CModuleOrcaD::ConvertDbDuveToApdPower2(double value, double wavelength, double pulseWidth, EGainMode gainMode,
    double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IInjectionLevelCalibration>(),
        [&] { *pVal = m_engine->ConvertDbDuveToApdPower(value, wavelength, pulseWidth, gainMode); });
}

HRESULT CModuleOrcaD::get_VlasMax(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IPulseWidthModulation>(), [&] { *pVal = m_engine->GetVlasMax(); });
}

HRESULT CModuleOrcaD::GetExpectedIop(SHORT pulsorPosition, double pulseWidth, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaserCurrentCalibration>(),
        [&] { *pVal = m_engine->GetExpectedIop(pulsorPositionOf(pulsorPosition), pulseWidth); });
}

HRESULT CModuleOrcaD::GetExpectedVlas(SHORT pulsorPosition, double pulseWidth, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaserCurrentCalibration>(),
        [&] { *pVal = m_engine->GetExpectedVlas(pulsorPositionOf(pulsorPosition), pulseWidth); });
}

HRESULT CModuleOrcaD::StartPWM(double wavelength, double pulseWidth, double laserDutyCycle, double modulation,
    double modulationDutyCycle)
{
    return frame(uuidof<IPulseWidthModulation>(),
        [&] { m_engine->StartPWM(wavelength, pulseWidth, laserDutyCycle, modulation, modulationDutyCycle); });
}

HRESULT CModuleOrcaD::StopPWM()
{
    return frame(uuidof<IPulseWidthModulation>(), [&] { m_engine->StopPWM(); });
}

HRESULT CModuleOrcaD::get_VflCalibrationEnable(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IVflCalibration>(), [&] { *pVal = toVariantBool(m_engine->GetVflState()); });
}

HRESULT CModuleOrcaD::put_VflCalibrationEnable(VARIANT_BOOL newVal)
{
    return frame(uuidof<IVflCalibration>(), [&] {
        if (newVal)
            m_engine->StartVfl(false);
        else
            m_engine->StopVfl();
    });
}

// ---------------------------------------------------------------- ILaser, ILaser2

HRESULT CModuleOrcaD::get_LaserEnable(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser>(), [&] { *pVal = toVariantBool(m_engine->GetModuleState() == kStateSource); });
}

HRESULT CModuleOrcaD::put_LaserEnable(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILaser>(), [&] {
        if (newVal)
            m_engine->StartSourceMode();
        else
            m_engine->StopSourceMode();
    });
}

HRESULT CModuleOrcaD::get_LaserModulation(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser>(), [&] { *pVal = toVariantBool(m_engine->GetSettings().SourceModulation); });
}

HRESULT CModuleOrcaD::put_LaserModulation(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILaser>(), [&] {
        m_engine->SetLaserModulation(newVal != 0, m_engine->GetSettings().SourceModulationFrequency);
    });
}

HRESULT CModuleOrcaD::get_LaserModulationValue(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser>(), [&] { *pVal = m_engine->GetSettings().SourceModulationFrequency; });
}

HRESULT CModuleOrcaD::put_LaserModulationValue(double newVal)
{
    return frame(uuidof<ILaser>(), [&] {
        checkFrequency(newVal);
        m_engine->SetLaserModulation(m_engine->GetSettings().SourceModulation, newVal);
    });
}

HRESULT CModuleOrcaD::get_LaserWavelength(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser>(), [&] { *pVal = m_engine->GetSettings().SourceWavelength; });
}

HRESULT CModuleOrcaD::put_LaserWavelength(double newVal)
{
    return frame(uuidof<ILaser>(), [&] { m_engine->SetLaserWavelength(newVal); });
}

HRESULT CModuleOrcaD::get_LaserBlinkModulation(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser2>(), [&] { *pVal = toVariantBool(m_engine->GetSettings().SourceBlink); });
}

HRESULT CModuleOrcaD::put_LaserBlinkModulation(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILaser2>(), [&] {
        m_engine->SetLaserBlinkModulation(newVal != 0, m_engine->GetSettings().SourceBlinkFrequency);
    });
}

HRESULT CModuleOrcaD::get_LaserBlinkModulationValue(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILaser2>(), [&] { *pVal = m_engine->GetSettings().SourceBlinkFrequency; });
}

HRESULT CModuleOrcaD::put_LaserBlinkModulationValue(double newVal)
{
    return frame(uuidof<ILaser2>(),
        [&] { m_engine->SetLaserBlinkModulation(m_engine->GetSettings().SourceBlink, newVal); });
}

// ---------------------------------------------------------------- IVfl

HRESULT CModuleOrcaD::get_VflEnable(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IVfl>(), [&] { *pVal = toVariantBool(m_engine->GetVflState()); });
}

HRESULT CModuleOrcaD::put_VflEnable(VARIANT_BOOL newVal)
{
    return frame(uuidof<IVfl>(), [&] {
        if (newVal)
            m_engine->StartVfl(true);
        else
            m_engine->StopVfl();
    });
}

HRESULT CModuleOrcaD::get_VflModulation(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IVfl>(), [&] { *pVal = toVariantBool(m_engine->GetSettings().VflModulation); });
}

HRESULT CModuleOrcaD::put_VflModulation(VARIANT_BOOL newVal)
{
    return frame(uuidof<IVfl>(),
        [&] { m_engine->SetVflModulation(newVal != 0, m_engine->GetSettings().VflModulationFrequency); });
}

HRESULT CModuleOrcaD::get_VflModulationValue(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IVfl>(), [&] { *pVal = m_engine->GetSettings().VflModulationFrequency; });
}

HRESULT CModuleOrcaD::put_VflModulationValue(double newVal)
{
    return frame(uuidof<IVfl>(), [&] {
        checkFrequency(newVal);
        m_engine->SetVflModulation(m_engine->GetSettings().VflModulation, newVal);
    });
}

// ---------------------------------------------------------------- the locator calibration face: the object's members

HRESULT VflCalibrationFace::get_Enable(VARIANT_BOOL* pVal) { return m_owner.get_VflCalibrationEnable(pVal); }
HRESULT VflCalibrationFace::put_Enable(VARIANT_BOOL newVal) { return m_owner.put_VflCalibrationEnable(newVal); }

} // namespace module_orcad
