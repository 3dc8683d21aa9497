/*
 * Converts between optical power, stage voltages, DAC codes and the summed FPGA level with one
 * small formula per stage. The forward methods all end in LevelOfSummingNode; the backward ones
 * divide by the same gains in reverse order. Offsets enter only while the ideal flag is off, and
 * the saturation and noise methods switch it on for their own sums and then restore it. The
 * calibration is held by reference and has to outlive the model.
 */
#include "modules/ModuleOrcaD/engine/CReceiverChainModel.h"

#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

CReceiverChainModel::CReceiverChainModel(const CCalibration& calibration, BYTE apdPosition, double apdGain,
    BYTE tzCode, BYTE vampCode, double wavelength)
    : m_calibration(calibration), m_apd(&FindApd(calibration, apdPosition)), m_apdGain(apdGain),
      m_tz(FindTz(calibration, tzCode, false)), m_vamp(&FindVamp(calibration, vampCode))
{
    // The wavelength is in metres: from 900 nm up the 1310 nm response applies, below that the 850
    // nm one. A stored 850 nm response of 0 becomes 0.2, because the backward conversions divide
    // by it.
    if (wavelength >= 9e-7)
        m_responsivity = m_apd->ResponseAt1310;
    else
        m_responsivity = m_apd->ResponseAt850 != 0.0 ? m_apd->ResponseAt850 : 0.2;
}

CReceiverChainModel::CReceiverChainModel(const CCalibration& calibration) : m_calibration(calibration) { }

double CReceiverChainModel::Gain() const
{
    // A power of two that widens converter codes to the summing width: with 16 sum bits and a
    // 12-bit converter it is 16, so code 100 becomes level 1600.
    return std::ldexp(1.0, int(m_calibration.Numeric.BaseSumBits) - int(m_calibration.RxSection.HsAdcResolution));
}

double CReceiverChainModel::LevelOfAdcCode(double code) const
{
    return Gain() * code;
}

double CReceiverChainModel::AdcCodeOfLevel(double level) const
{
    return level / Gain();
}

double CReceiverChainModel::SummingOfVamp(double vamp) const
{
    return m_calibration.RxSection.VampInv.Gain * vamp;
}

double CReceiverChainModel::LevelOfSummingNode(double volts)
{
    const CRxSection& rx = m_calibration.RxSection;
    const double offset = m_ideal ? 0.0 : rx.HsAdcC0;
    return LevelOfAdcCode((volts - offset) / rx.HsAdcC1);
}

double CReceiverChainModel::LevelOfTzOutput(double volts)
{
    const double vamp = m_vamp ? m_vamp->Gain * volts : 0.0;
    return LevelOfSummingNode(SummingOfVamp(vamp));
}

double CReceiverChainModel::LevelOfOpticalPower(double watts)
{
    const double apdCurrent = -(m_responsivity * watts * m_apdGain);
    const double tz = m_tz ? -apdCurrent * m_tz->FeedbackResistor : 0.0;
    return LevelOfTzOutput(tz);
}

double CReceiverChainModel::OpticalPowerOfLevel(double level)
{
    return OpticalPowerOfSummingNode(AdcCodeOfLevel(level) * m_calibration.RxSection.HsAdcC1);
}

double CReceiverChainModel::OpticalPowerOfSummingNode(double volts)
{
    const double vamp = volts / m_calibration.RxSection.VampInv.Gain;
    const double tz = vamp / m_vamp->Gain;
    const double apdCurrent = -tz / m_tz->FeedbackResistor;
    return -apdCurrent / (m_responsivity * m_apdGain);
}

double CReceiverChainModel::DitherCodeOfLevel(double level)
{
    const CRxSection& rx = m_calibration.RxSection;
    const double node = AdcCodeOfLevel(level) * rx.HsAdcC1;
    // The dither is amplified by 1 - Gain, the non-inverting gain of the inverting stage: with a
    // Gain of -4 the divisor is 5, so 1 V at the node takes 0.2 V of dither.
    return node / (1.0 - rx.VampInv.Gain) / rx.AdcDitherDacC1;
}

double CReceiverChainModel::DitherCodeOfSummingNode(double volts)
{
    const CRxSection& rx = m_calibration.RxSection;
    const double offset = m_ideal ? 0.0 : rx.AdcDitherDacC0;
    return (volts / (1.0 - rx.VampInv.Gain) - offset) / rx.AdcDitherDacC1;
}

double CReceiverChainModel::IdarkCodeOfCurrent(double amperes)
{
    const CRxSection& rx = m_calibration.RxSection;
    const double offset = m_ideal ? 0.0 : rx.IdarkDacC0;
    return (amperes - offset) / rx.IdarkDacC1;
}

double CReceiverChainModel::IdarkCodeOfSummingNode(double volts)
{
    const double vamp = volts / m_calibration.RxSection.VampInv.Gain;
    const double tz = vamp / m_vamp->Gain;
    return IdarkCodeOfCurrent(-tz / m_tz->FeedbackResistor);
}

double CReceiverChainModel::IdarkCodeOfLevel(double level)
{
    const CRxSection& rx = m_calibration.RxSection;
    const double node = AdcCodeOfLevel(level) * rx.HsAdcC1;
    const double tz = node / rx.VampInv.Gain / m_vamp->Gain;
    // Uses the slope of the DAC alone, since the result is a change of code and an offset would
    // cancel between two settings.
    return (-tz / m_tz->FeedbackResistor) / rx.IdarkDacC1;
}

double CReceiverChainModel::GetSaturationLevel()
{
    const CRxSection& rx = m_calibration.RxSection;
    const bool ideal = m_ideal;
    // Each stage's limit is carried to the FPGA level without offsets, and the smallest magnitude
    // wins: 30000, 24000 and 40000 give 24000. Stages that are null are left out.
    m_ideal = true;
    double lowest = std::abs(LevelOfSummingNode(rx.VampInv.Saturation));
    if (m_vamp)
        lowest = std::min(lowest, std::abs(LevelOfSummingNode(SummingOfVamp(m_vamp->Saturation))));
    if (m_tz) {
        lowest = std::min(lowest, std::abs(LevelOfTzOutput(m_tz->Saturation)));
        if (m_apd)
            lowest = std::min(lowest, std::abs(LevelOfTzOutput(m_apd->SaturationCurrent * m_tz->FeedbackResistor)));
    }
    m_ideal = ideal;
    return lowest;
}

double CReceiverChainModel::GetBandwidth() const
{
    double bandwidth = m_calibration.RxSection.VampInv.TypicalBandwidth;
    if (m_vamp)
        bandwidth = std::min(bandwidth, m_vamp->TypicalBandwidth);
    if (m_tz)
        bandwidth = std::min(bandwidth, m_tz->TypicalBandwidth);
    return bandwidth;
}

double CReceiverChainModel::NoiseLevel(double bandwidth)
{
    if (!m_tz)
        return 0.0;
    // A bandwidth of 0 or less, or one beyond the Tz's, becomes the Tz's own. Noise grows with the
    // square root, so a quarter of the bandwidth halves the level.
    const double b = bandwidth > 0.0 && bandwidth < m_tz->TypicalBandwidth ? bandwidth : m_tz->TypicalBandwidth;
    const bool ideal = m_ideal;
    m_ideal = true;
    const double level = std::abs(LevelOfTzOutput(m_tz->TypicalEquivalentNoiseDensity * std::sqrt(b)));
    m_ideal = ideal;
    return level;
}

} // namespace module_orcad
