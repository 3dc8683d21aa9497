// The engine's settings one by one and its acquisition options.

#include "modules/ModuleOrcaD/engine/CDuveModule.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

namespace module_orcad {

double CDuveModule::GetWavelength()
{
    auto lock = EnterLock();
    return m_context.Settings.Wavelength;
}

double CDuveModule::GetRange()
{
    auto lock = EnterLock();
    return m_context.Settings.Range;
}

double CDuveModule::GetPulse()
{
    auto lock = EnterLock();
    return m_context.Settings.Pulse;
}

LONG CDuveModule::GetFiberCode()
{
    auto lock = EnterLock();
    return m_context.Settings.FiberCode;
}

LONG CDuveModule::GetTime()
{
    auto lock = EnterLock();
    return m_context.Settings.Time;
}

LONG CDuveModule::GetRealTimeModeAcquisitionTime()
{
    auto lock = EnterLock();
    return m_context.Settings.RealTimeAcquisitionTime;
}

void CDuveModule::SetRealTimeModeAcquisitionTime(LONG seconds)
{
    auto lock = EnterLock();
    m_context.Settings.RealTimeAcquisitionTime = seconds;
}

LONG CDuveModule::GetNumberOfAverages()
{
    auto lock = EnterLock();
    return m_context.Settings.NumberOfAverages;
}

LONG CDuveModule::GetMode()
{
    auto lock = EnterLock();
    return m_context.Settings.Mode;
}

bool CDuveModule::GetHighResolution()
{
    auto lock = EnterLock();
    return m_context.Settings.HighResolution;
}

bool CDuveModule::GetAccurateReflectanceInRealTime()
{
    auto lock = EnterLock();
    return m_context.Settings.AccurateReflectanceInRealTime;
}

double CDuveModule::GetAcquisitionOffset()
{
    auto lock = EnterLock();
    return m_context.Settings.AcquisitionOffset;
}

LONG CDuveModule::GetGainModeOption()
{
    auto lock = EnterLock();
    return m_context.Settings.GainModeOption;
}

void CDuveModule::SetGainModeOption(LONG option)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.GainModeOption = option;
}

LONG CDuveModule::GetCustomGainMode()
{
    auto lock = EnterLock();
    return m_context.Settings.CustomGainMode;
}

void CDuveModule::SetCustomGainMode(LONG gainMode)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.CustomGainMode = gainMode;
}

LONG CDuveModule::GetRepetitionPeriodOption()
{
    auto lock = EnterLock();
    return m_context.Settings.RepetitionPeriodOption;
}

void CDuveModule::SetRepetitionPeriodOption(LONG option)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.RepetitionPeriodOption = option;
}

bool CDuveModule::GetNumericFilter()
{
    auto lock = EnterLock();
    return m_context.Settings.NumericFilter;
}

void CDuveModule::SetNumericFilter(bool on)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.NumericFilter = on;
}

double CDuveModule::GetConnectorLoss()
{
    auto lock = EnterLock();
    return m_context.Settings.ConnectorLoss;
}

void CDuveModule::SetConnectorLoss(double loss)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.ConnectorLoss = loss;
}

double CDuveModule::GetEndOfFiberDefinition()
{
    auto lock = EnterLock();
    return m_context.Settings.EndOfFiberDefinition;
}

void CDuveModule::SetEndOfFiberDefinition(double loss)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.EndOfFiberDefinition = loss;
}

bool CDuveModule::GetLaserDithering()
{
    auto lock = EnterLock();
    return m_context.Settings.LaserDithering;
}

void CDuveModule::SetLaserDithering(bool on)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.LaserDithering = on;
}

bool CDuveModule::GetTailingCorrection()
{
    auto lock = EnterLock();
    return m_context.Settings.TailingCorrection;
}

void CDuveModule::SetTailingCorrection(bool on)
{
    auto lock = EnterLock();
    CheckIdle();
    m_context.Settings.TailingCorrection = on;
}

double CDuveModule::GetCustomRepetitionPeriod()
{
    auto lock = EnterLock();
    return m_context.Settings.CustomRepetitionPeriod;
}

LONG CDuveModule::GetSamplingResolutionOption()
{
    auto lock = EnterLock();
    return m_context.Settings.SamplingResolutionOption;
}

LONG CDuveModule::GetCustomNumberOfPhases()
{
    auto lock = EnterLock();
    return m_context.Settings.CustomNumberOfPhases;
}

LONG CDuveModule::GetCustomNumberOfAddedSamples()
{
    auto lock = EnterLock();
    return m_context.Settings.CustomNumberOfAddedSamples;
}

double CDuveModule::GetOutputConnectorOffset(bool minimumFiberLength)
{
    auto lock = EnterLock();
    CheckAvailable();
    return minimumFiberLength ? -m_context.Calibration.Optical.InternalFiberMinimumLength : m_OutputConnectorOffset;
}

void CDuveModule::SetOutputConnectorOffset(bool minimumFiberLength, double metres)
{
    auto lock = EnterLock();
    CheckAvailable();
    m_OutputConnectorOffset = minimumFiberLength ? -m_context.Calibration.Optical.InternalFiberMinimumLength : metres;
}

void CDuveModule::SetSaveAllAcquisition(bool on)
{
    auto lock = EnterLock();
    CheckAvailable();
    m_SaveAllAcquisition = on;
    if (m_hardware)
        m_hardware->SetDebugFiles(on);
}

} // namespace module_orcad
