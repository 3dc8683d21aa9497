/*
 * Converts a pulse and its timing into the sample counts of an acquisition window, and answers
 * level questions about the receiver chain. ComputeWindow settles phases and added samples first,
 * because ComputeCounts derives the counts from them. The level methods share select, which builds
 * a fresh chain model per call.
 */
#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"

#include "modules/ModuleOrcaD/engine/CReceiverChainModel.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

namespace {

// The pulse and mode refer into the calibration, which must outlive the selection; the chain is
// its own object.
struct GainSelection {
    const CPulse& pulse;
    const CRxGainMode& mode;
    CReceiverChainModel chain;
};

GainSelection select(const CCalibration& calibration, double wavelength, double width, LONG gainMode)
{
    const CLaser& laser = *FindPulsorByWavelength(calibration, wavelength).Laser.get();
    const CPulse& pulse = FindPulse(laser, width);
    const CRxGainMode& mode = FindGainMode(pulse, gainMode);
    return {pulse, mode, CReceiverChainModel(calibration, laser.ApdPosition, mode.ApdGain, mode.TzCode, mode.VampCode, wavelength)};
}

} // namespace

void CAcquisitionGeometry::ComputeWindow(double wavelength, double pulse, double rangeTime, double offsetTime, LONG mode,
    bool highResolution, AcquisitionWindow& window, LONG samplingOption, LONG customPhases, LONG customAddedSamples) const
{
    const CPulsor& pulsor = FindPulsorByWavelength(m_calibration, wavelength);
    const double total = GetMaxVampDelay(m_calibration) + pulsor.TimeToOutputConnector + rangeTime;
    // Option 1 takes the caller's phases and added samples, narrowed to BYTE; otherwise the
    // resolution is chosen from the pulse and total time.
    if (samplingOption == 1) {
        window.Phases = static_cast<BYTE>(customPhases);
        window.AddedSamples = static_cast<BYTE>(customAddedSamples);
    } else {
        SelectSamplingResolution(m_calibration, pulse, *pulsor.Laser.get(), total, mode == 1, highResolution, window);
    }
    ComputeCounts(pulse, total, offsetTime, window);
}

void CAcquisitionGeometry::ComputeCounts(double pulse, double totalTime, double offsetTime, AcquisitionWindow& w) const
{
    const CRxSection& rx = m_calibration.RxSection;
    const double rate = rx.HsAdcSamplingRate;
    const ULONG p = w.Phases;
    // Prevents a division by zero below. EP and EPP are built as multiples of n, so their sample
    // counts divide exactly.
    const ULONG n = std::max<ULONG>(w.AddedSamples, 1);
    const ULONG memory = 1u << m_calibration.Numeric.MemoryDepth;
    ULONG r = static_cast<USHORT>(rx.MinimumEPP);
    // Pulses over 1.5 us raise r until n * r spans about ten pulse widths.
    if (pulse > 1.5e-6 && n * r < rate * pulse * 10)
        r = static_cast<ULONG>(rate * pulse * 10 / n + 0.5);
    // Rounded up to cover the whole time: at 100 MHz, 100.01 us and n=4, 10001 samples become
    // 10004; with 8 phases that makes 20008 trace samples.
    w.EP = n * static_cast<ULONG>(std::ceil(rate * totalTime / n));
    const ULONG traceSamples = w.EP * p / n;
    const double o = rate * pulse * 2.5;
    // At least about 2.5 pulse widths: 1.1 us at 100 MHz gives o=275, so with n=4 and r=32 epp
    // becomes 4 * 69 = 276.
    ULONG epp = n * r >= o ? n * r : n * static_cast<ULONG>(o / n + 0.5);
    // EPP is 16 bits wide. 40 * n is tried if it still exceeds o, else the largest multiple of n
    // that fits, 65532 for n=4.
    if (epp > 0xFFFF) {
        if (epp > 40 * n && 40 * n > o)
            epp = 40 * n;
        if (epp > 0xFFFF)
            epp = n * (0xFFFF / n);
    }
    w.EPP = static_cast<USHORT>(epp);
    const ULONG offsetSamples = epp * p / n;
    // EP and EPP are already written when either check throws.
    if (offsetSamples < 40)
        ThrowError(engine_error::kTooFewOffsetSamples, static_cast<int>(offsetSamples));
    if (offsetSamples + traceSamples > memory)
        ThrowError(engine_error::kTraceMemoryTooSmall, static_cast<int>(offsetSamples), static_cast<int>(traceSamples),
            static_cast<int>(memory));
    // Rounded down to a multiple of n; a negative offset becomes 0.
    const double dep = std::floor(rate * offsetTime / n) * n;
    w.dEP = static_cast<USHORT>(std::clamp(dep, 0.0, 65535.0));
    w.dPAQ = static_cast<USHORT>(rx.dPAQ);
    w.dEPP = static_cast<USHORT>(rx.dEPP);
    w.EPPd = static_cast<USHORT>(rx.EPPd);
}

double CAcquisitionGeometry::SaturationLevel(double wavelength, double pulse, LONG gainMode) const
{
    return select(m_calibration, wavelength, pulse, gainMode).chain.GetSaturationLevel();
}

double CAcquisitionGeometry::IncidentLevel(double wavelength, double pulse, LONG gainMode) const
{
    auto selection = select(m_calibration, wavelength, pulse, gainMode);
    return selection.chain.LevelOfOpticalPower(selection.pulse.IncidentApdPower);
}

double CAcquisitionGeometry::NoiseLevel(double wavelength, double pulse, LONG gainMode, double bandwidth) const
{
    return select(m_calibration, wavelength, pulse, gainMode).chain.NoiseLevel(bandwidth);
}

double CAcquisitionGeometry::ApdPowerOfLevelDb(double wavelength, double pulse, LONG gainMode, double levelDb) const
{
    auto selection = select(m_calibration, wavelength, pulse, gainMode);
    // Undoes the normalisation: an exponent 2 above BaseSumBits gives scale 4, so 10 dB, a factor
    // of 100, becomes 25.
    const double scale = std::pow(2.0, selection.pulse.NormalizationExponent - m_calibration.Numeric.BaseSumBits);
    return selection.chain.OpticalPowerOfLevel(std::pow(10.0, levelDb / 5.0) / scale);
}

} // namespace module_orcad
