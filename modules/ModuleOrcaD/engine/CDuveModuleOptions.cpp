// The engine's settings one by one and its acquisition options.

#include "modules/ModuleOrcaD/engine/CDuveModule.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

namespace module_orcad {

// The plain getters pass ReadSetting a pointer to the member they want, so the way a setting is
// read is decided in that one helper; a new getter should do the same rather than touch
// m_context.Settings itself.
double CDuveModule::GetWavelength() { return ReadSetting(&CAcquisitionSettings::Wavelength); }

double CDuveModule::GetRange() { return ReadSetting(&CAcquisitionSettings::Range); }

double CDuveModule::GetPulse() { return ReadSetting(&CAcquisitionSettings::Pulse); }

LONG CDuveModule::GetFiberCode() { return ReadSetting(&CAcquisitionSettings::FiberCode); }

LONG CDuveModule::GetTime() { return ReadSetting(&CAcquisitionSettings::Time); }

LONG CDuveModule::GetRealTimeModeAcquisitionTime() { return ReadSetting(&CAcquisitionSettings::RealTimeAcquisitionTime); }

// Stores the value directly under the lock, with neither CheckAvailable nor WriteIdleSetting in
// front, so it is accepted whatever state the module is in and does not restart a running
// sequence.
void CDuveModule::SetRealTimeModeAcquisitionTime(LONG seconds)
{
    auto lock = EnterLock();
    m_context.Settings.RealTimeAcquisitionTime = seconds;
}

LONG CDuveModule::GetNumberOfAverages() { return ReadSetting(&CAcquisitionSettings::NumberOfAverages); }

LONG CDuveModule::GetMode() { return ReadSetting(&CAcquisitionSettings::Mode); }

bool CDuveModule::GetHighResolution() { return ReadSetting(&CAcquisitionSettings::HighResolution); }

bool CDuveModule::GetAccurateReflectanceInRealTime() { return ReadSetting(&CAcquisitionSettings::AccurateReflectanceInRealTime); }

double CDuveModule::GetAcquisitionOffset() { return ReadSetting(&CAcquisitionSettings::AcquisitionOffset); }

LONG CDuveModule::GetGainModeOption() { return ReadSetting(&CAcquisitionSettings::GainModeOption); }

// Setters of this form give WriteIdleSetting the member and the new value. They do not go through
// StoreOrRestart, unlike SetMode and SetHighResolution, which can restart a running acquisition.
void CDuveModule::SetGainModeOption(LONG option) { WriteIdleSetting(&CAcquisitionSettings::GainModeOption, option); }

LONG CDuveModule::GetCustomGainMode() { return ReadSetting(&CAcquisitionSettings::CustomGainMode); }

void CDuveModule::SetCustomGainMode(LONG gainMode) { WriteIdleSetting(&CAcquisitionSettings::CustomGainMode, gainMode); }

LONG CDuveModule::GetRepetitionPeriodOption() { return ReadSetting(&CAcquisitionSettings::RepetitionPeriodOption); }

void CDuveModule::SetRepetitionPeriodOption(LONG option) { WriteIdleSetting(&CAcquisitionSettings::RepetitionPeriodOption, option); }

bool CDuveModule::GetNumericFilter() { return ReadSetting(&CAcquisitionSettings::NumericFilter); }

void CDuveModule::SetNumericFilter(bool on) { WriteIdleSetting(&CAcquisitionSettings::NumericFilter, on); }

double CDuveModule::GetConnectorLoss() { return ReadSetting(&CAcquisitionSettings::ConnectorLoss); }

void CDuveModule::SetConnectorLoss(double loss) { WriteIdleSetting(&CAcquisitionSettings::ConnectorLoss, loss); }

double CDuveModule::GetEndOfFiberDefinition() { return ReadSetting(&CAcquisitionSettings::EndOfFiberDefinition); }

void CDuveModule::SetEndOfFiberDefinition(double loss) { WriteIdleSetting(&CAcquisitionSettings::EndOfFiberDefinition, loss); }

bool CDuveModule::GetLaserDithering() { return ReadSetting(&CAcquisitionSettings::LaserDithering); }

void CDuveModule::SetLaserDithering(bool on) { WriteIdleSetting(&CAcquisitionSettings::LaserDithering, on); }

bool CDuveModule::GetTailingCorrection() { return ReadSetting(&CAcquisitionSettings::TailingCorrection); }

void CDuveModule::SetTailingCorrection(bool on) { WriteIdleSetting(&CAcquisitionSettings::TailingCorrection, on); }

double CDuveModule::GetCustomRepetitionPeriod() { return ReadSetting(&CAcquisitionSettings::CustomRepetitionPeriod); }

LONG CDuveModule::GetSamplingResolutionOption() { return ReadSetting(&CAcquisitionSettings::SamplingResolutionOption); }

LONG CDuveModule::GetCustomNumberOfPhases() { return ReadSetting(&CAcquisitionSettings::CustomNumberOfPhases); }

LONG CDuveModule::GetCustomNumberOfAddedSamples() { return ReadSetting(&CAcquisitionSettings::CustomNumberOfAddedSamples); }

// With the flag set, the answer comes from the calibration and the stored offset is ignored: a
// minimum length of 20 gives -20. Without it, the pending offset is returned, which is 0 again
// once StartStandardSequence has used it.
double CDuveModule::GetOutputConnectorOffset(bool minimumFiberLength)
{
    auto lock = EnterLock();
    CheckAvailable();
    return minimumFiberLength ? -m_context.Calibration.Optical.InternalFiberMinimumLength : m_OutputConnectorOffset;
}

// The offset is kept in metres and serves one start: StartStandardSequence converts it to time and
// clears it. With the flag set, the metres argument is ignored and the negated calibration length
// is stored instead.
void CDuveModule::SetOutputConnectorOffset(bool minimumFiberLength, double metres)
{
    auto lock = EnterLock();
    CheckAvailable();
    m_OutputConnectorOffset = minimumFiberLength ? -m_context.Calibration.Optical.InternalFiberMinimumLength : metres;
}

// The sequences are given this flag when they are constructed, so it has to be set before a start
// to be passed to that run.
void CDuveModule::SetSaveAllAcquisition(bool on)
{
    auto lock = EnterLock();
    CheckAvailable();
    m_SaveAllAcquisition = on;
    // The hardware object may not exist yet; the flag is then just remembered for the sequences
    // built later.
    if (m_hardware)
        m_hardware->SetDebugFiles(on);
}

} // namespace module_orcad
