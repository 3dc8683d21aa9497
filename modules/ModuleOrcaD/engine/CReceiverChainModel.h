#pragma once
// The receiver chain of one APD, APD gain, Tz and amplifier code, stage by stage from optical
// power on the APD to the level the FPGA sums: APD current, dark-current DAC, transimpedance
// output, amplifier output, dither DAC, summing node, converter code and FPGA level. Each stage
// can be given and the others derived forwards and backwards. With the ideal flag (the default)
// the offset terms and the dark current are left out.

#include "modules/ModuleOrcaD/CCalibration.h"

namespace module_orcad {

class CReceiverChainModel {
public:
    // The APD by position (optional: 0 uses no APD), the Tz and amplifier by code.
    CReceiverChainModel(const CCalibration& calibration, BYTE apdPosition, double apdGain, BYTE tzCode, BYTE vampCode,
        double wavelength);
    // A chain of the calibration alone, for the dither and summing-node conversions.
    explicit CReceiverChainModel(const CCalibration& calibration);

    void SetIdeal(bool ideal) { m_ideal = ideal; }

    // Forwards from a stage to the FPGA level.
    double LevelOfOpticalPower(double watts);
    double LevelOfTzOutput(double volts);
    double LevelOfSummingNode(double volts);
    // Backwards from the FPGA level, and from the summing node (the inverting amplifier's output).
    double OpticalPowerOfLevel(double level);
    double OpticalPowerOfSummingNode(double volts);
    double DitherCodeOfLevel(double level);
    // The dither code that puts the summing node at a voltage (the other inputs at rest).
    double DitherCodeOfSummingNode(double volts);
    double IdarkCodeOfSummingNode(double volts);
    double IdarkCodeOfCurrent(double amperes);
    // The Idark code change that moves the FPGA level by a step.
    double IdarkCodeOfLevel(double level);

    double GetSaturationLevel();
    double GetBandwidth() const;
    double NoiseLevel(double bandwidth);

private:
    double Gain() const;
    double LevelOfAdcCode(double code) const;
    double AdcCodeOfLevel(double level) const;
    double SummingOfVamp(double vamp) const;

    const CCalibration& m_calibration;
    const CApd* m_apd = nullptr;
    double m_apdGain = 1.0;
    const CTz* m_tz = nullptr;
    const CVamp* m_vamp = nullptr;
    double m_responsivity = 0.0;
    bool m_ideal = true;
};

} // namespace module_orcad
