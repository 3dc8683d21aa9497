/*
 * Turns a wavelength, pulse and gain mode into calibration entries, applies them through
 * m_hardware and fills the records that describe an acquisition. SetWavelength prepares the
 * ground: it refuses a fibre that carries light, clears the live fibre state and refreshes the
 * offsets that SetGain and SetGainWithApdGain build on. FillAcquisitionData and PrepareTraceHeader
 * do not set the receiver; they compute their values from the calibration through
 * CReceiverChainModel, and the former also reads the acquisition window from m_fpga.
 */
#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/engine/CReceiverChainModel.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace module_orcad {

// The light check needs both power meter gains calibrated and is skipped otherwise. The pulser
// goes off first, so that the module's own light is not measured. A saturated reading is +infinity
// and fails the check, one without signal is -infinity and passes.
void CAcquisitionParameters::SetWavelength(double wavelength)
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    const CApd& apd = FindApd(m_calibration, laser.ApdPosition);
    const CApdGain& low = FindApdGain(apd, apd.PowerMeterApdGainLow);
    const CApdGain& high = FindApdGain(apd, apd.PowerMeterApdGainHigh);
    if (low.CalibrationStatus == 1 && high.CalibrationStatus == 1) {
        m_laser.PulserOff();
        if (m_hardware.ReadApdOpticalPower(apd.Position) > apd.LiveFiberThreshold)
            ThrowError(engine_error::kLiveFiber);
    }
    // The reset comes before the refresh because RefreshOffsets can set an APD gain with the
    // keep-at-target flag that the reset clears.
    m_hardware.ResetLiveFiberState();
    m_hardware.RefreshOffsets(apd, true);
}

// Returns the gain that was set, which can be lower than the mode's if light was found.
// PrepareLiveFiberCheck must come first, since AdjustDcOffset reads the flags it sets.
double CAcquisitionParameters::SetGain(double wavelength, double pulse, LONG gainMode, bool resetKeep)
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    const CRxGainMode& mode = FindGainMode(FindPulse(laser, pulse), gainMode);
    m_laser.PulserOff();
    m_hardware.PrepareLiveFiberCheck(wavelength, pulse, gainMode, resetKeep);
    return m_hardware.AdjustDcOffset(laser.ApdPosition, mode.ApdGain, mode.TzCode, mode.VampCode);
}

double CAcquisitionParameters::SetGainWithApdGain(double wavelength, double pulse, LONG gainMode, double apdGain,
    bool resetKeep)
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    const CRxGainMode& mode = FindGainMode(FindPulse(laser, pulse), gainMode);
    m_laser.PulserOff();
    m_hardware.PrepareLiveFiberCheck(wavelength, pulse, gainMode, resetKeep);
    // The preparation is still needed for the keep-at-target flag. Ending the check keeps
    // AdjustDcOffset from replacing or lowering the gain the caller chose.
    m_hardware.EndLiveFiberCheck();
    const CApdGain& entry = FindApdGain(FindApd(m_calibration, laser.ApdPosition), apdGain);
    return m_hardware.AdjustDcOffset(laser.ApdPosition, entry.Gain, mode.TzCode, mode.VampCode);
}

// An apdGain of 0 stands for the gain of the mode. The window values come from m_fpga as it is at
// the call, so the window must be programmed before.
void CAcquisitionParameters::FillAcquisitionData(double wavelength, double pulse, LONG gainMode, double apdGain,
    CAcquisitionData& r, bool highResolution, double groupIndex, double helixFactor)
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const CLaser& laser = *pulsor.Laser.get();
    const CPulse& found = FindPulse(laser, pulse);
    const CRxGainMode& mode = FindGainMode(found, gainMode);
    const double gain = apdGain == 0.0 ? mode.ApdGain : apdGain;
    const CFresnelCorrection* fresnel = FindFresnelCorrection(laser, mode.TzCode, mode.VampCode, true);
    const CApd& apd = FindApd(m_calibration, laser.ApdPosition);
    const CVamp& vamp = FindVamp(m_calibration, mode.VampCode);

    r.NominalPulseWidth = r.CalibratedPulseWidth = pulse;
    r.GainMode = gainMode;
    r.NominalWavelength = wavelength;
    r.BaseSumBits = m_calibration.Numeric.BaseSumBits;
    r.HighBandwidthFilter = mode.HighBandwidthFilter;
    r.LowBandwidthFilter = mode.LowBandwidthFilter;
    CReceiverChainModel chain(m_calibration, laser.ApdPosition, gain, mode.TzCode, mode.VampCode, wavelength);
    r.BaseClockPeriod = 1.0 / m_calibration.RxSection.HsAdcSamplingRate;
    r.Bandwidth = chain.GetBandwidth();
    // Gains are given as 5 * log10, so an APD gain of 10 is 5 dB. The analog gain is the rest of
    // the whole chain's gain for 1 W, and the two add up to it.
    r.TypicalApdGain = 5.0 * std::log10(std::abs(gain));
    r.TypicalAnalogGain = 5.0 * std::log10(std::abs(chain.LevelOfOpticalPower(1.0))) - r.TypicalApdGain;
    r.SaturationLevelLinear = chain.GetSaturationLevel();
    r.ExpectedInjectionLinear = chain.LevelOfOpticalPower(found.IncidentApdPower);
    if (apd.OscillationPatchEnable && apd.MaximumPowerBeforeOscillation != 0.0) {
        r.MaximumPowerBeforeOscillationLinear = chain.LevelOfOpticalPower(apd.MaximumPowerBeforeOscillation);
        // A limit above 999 is still converted and stored, but it switches the oscillation check
        // off, as a disabled patch or a limit of 0 does.
        if (apd.MaximumPowerBeforeOscillation > 999)
            m_oscillationCheck = false;
    } else {
        r.MaximumPowerBeforeOscillationLinear = 0.0;
        m_oscillationCheck = false;
    }
    r.PulseRiseTime = laser.PulseRiseTime;
    r.PulseFallTime = laser.PulseFallTime;
    r.ExactWavelength = laser.ExactWavelength;
    r.NormalizationExponent = found.NormalizationExponent;
    r.TimeToOutputConnector = vamp.Delay + pulsor.TimeToOutputConnector;
    r.FresnelCorrection = mode.FresnelCorrection + (fresnel ? fresnel->Value : 0.0);
    // Doubles the values copied from the mode above, so it must follow that copy.
    if (highResolution) {
        r.HighBandwidthFilter *= 2;
        r.LowBandwidthFilter *= 2;
    }
    const COptical& optical = m_calibration.Optical;
    // The two reflections add as powers, not in dB, and each is lowered by twice its path loss,
    // once for each direction. Two terms of -20 dB give 0.01 + 0.01 = 0.02, about -17 dB.
    r.InternalModuleReflection = 10.0 * std::log10(std::pow(10.0, (-14.0 - 2.0 * optical.TypicalOutputToApdLoss) * 0.1)
        + std::pow(10.0, (laser.TypicalLaserReflectance - 2.0 * optical.TypicalLaserToOutputLoss) * 0.1));
    r.SpeckleNoiseFor10nsPulse = laser.TypicalSpeckleNoise;
    r.PulseSamplingDelay = m_fpga.DEp() * r.BaseClockPeriod;
    r.NumberOfPhases = m_fpga.Phases();
    r.NumberOfAddedSamplesDecimation = m_fpga.AddedSamples();
    r.NumberOfAverages = static_cast<LONG>(m_fpga.Averages());
    const double speed = physics::metresPerSecond(groupIndex, helixFactor);
    // The longer of the laser's and the APD's fibre determines the time.
    r.TimeFromLaserToOutputConnector = std::max(laser.FiberLengthToOutputConnector, apd.FiberLengthToOutputConnector) / speed;
    r.TransitionLevelForRecoveryCheck = m_calibration.RxSection.TransitionLevelForRecoveryCheck;
    // Without a patch in the calibration, the one in the record is left as it was.
    if (const CAdcPatch* patch = m_calibration.AdcPatch.get())
        GetAdcPatch(r) = *patch;
}

// Uses gain mode 1 whatever mode is measured later. The backscatter value is stored first because
// the input power is computed from it.
void CAcquisitionParameters::PrepareTraceHeader(double wavelength, LONG fiberCode, double pulse, CTraceData& trace)
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    const CPulse& found = FindPulse(laser, pulse);
    const CRxGainMode& mode = FindGainMode(found, 1);
    CReceiverChainModel chain(m_calibration, laser.ApdPosition, mode.ApdGain, mode.TzCode, mode.VampCode, wavelength);
    trace.Head = 155;
    trace.RbsInternalModuleFiber = DuveSignalProcessing::GetNormalizedRbs(wavelength, fiberCode);
    trace.FiberCInjectionLevelCorrection = laser.FiberCInjectionLevelCorrection;
    // Scales the incident power by the distance in dB between the highest reflectance to display
    // and the backscatter of this pulse; the width counts relative to 1 ns, so 1 us adds 30 dB.
    const double input = found.IncidentApdPower
        * std::pow(10.0, (found.MaximumReflectanceLevelToDisplay - (10.0 * std::log10(pulse / 1e-9) + trace.RbsInternalModuleFiber)) * 0.1);
    trace.DisplayRange = 5.0 * std::log10(std::pow(2.0, found.NormalizationExponent - m_calibration.Numeric.BaseSumBits)
        * chain.LevelOfOpticalPower(input));
}

// The default is the highest gain mode, the same one in which PrepareLiveFiberCheck allows the
// gain to be lowered.
LONG CAcquisitionParameters::GetDefaultGainMode(double wavelength, double pulse) const
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    return FindHighestGainMode(FindPulse(laser, pulse)).GainMode;
}

// Incident level over noise level as 5 * log10: a ratio of 10000 gives 20 dB. The mode is searched
// for here so that a pulse without it yields 0.
double CAcquisitionParameters::GetSingleAcquisitionDynamicRange(LONG gainMode, double wavelength, double pulse,
    bool fullBandwidth) const
{
    const CLaser& laser = *FindPulsorByWavelength(m_calibration, wavelength).Laser.get();
    const CPulse& found = FindPulse(laser, pulse);
    const CRxGainMode* mode = nullptr;
    for (BYTE i = 0; i < found.RxGainModes.count() && !mode; ++i) {
        if (found.RxGainModes.at(i)->GainMode == gainMode)
            mode = found.RxGainModes.at(i);
    }
    if (!mode)
        return 0.0;
    // A bandwidth of 0 is what NoiseLevel receives for the full bandwidth; otherwise it gets the
    // mode's low filter.
    const double bandwidth = fullBandwidth ? 0.0 : mode->LowBandwidthFilter;
    return 5.0 * std::log10(m_geometry.IncidentLevel(wavelength, pulse, gainMode))
        - 5.0 * std::log10(m_geometry.NoiseLevel(wavelength, pulse, gainMode, bandwidth));
}

} // namespace module_orcad
