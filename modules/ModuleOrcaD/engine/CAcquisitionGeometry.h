#pragma once
// From a range to an FPGA acquisition window (samples before and after the pulse, phases and
// added samples within the trace memory), and the receiver levels of a wavelength, pulse and
// gain mode: saturation, incident backscatter and noise.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/AcquisitionWindow.h"

namespace module_orcad {

class CAcquisitionGeometry {
public:
    explicit CAcquisitionGeometry(const CCalibration& calibration) : m_calibration(calibration) { }

    void ComputeWindow(double wavelength, double pulse, double rangeTime, double offsetTime, LONG mode,
        bool highResolution, AcquisitionWindow& window, LONG samplingOption, LONG customPhases,
        LONG customAddedSamples) const;
    // 0xC0047025 for fewer than 40 offset samples, 0xC0047026 for a window beyond the memory.
    void ComputeCounts(double pulse, double totalTime, double offsetTime, AcquisitionWindow& window) const;
    double SaturationLevel(double wavelength, double pulse, LONG gainMode) const;
    double IncidentLevel(double wavelength, double pulse, LONG gainMode) const;
    double NoiseLevel(double wavelength, double pulse, LONG gainMode, double bandwidth) const;
    // The power on the APD (W) that one acquisition of the gain mode shows at a normalised level
    // (DUVE dB), as the trace header's display range scales the chain's output.
    double ApdPowerOfLevelDb(double wavelength, double pulse, LONG gainMode, double levelDb) const;

private:
    const CCalibration& m_calibration;
};

} // namespace module_orcad
