#pragma once
// What one acquisition needs from the settings and the calibration: the hardware prepared for a
// wavelength, gain mode and pulse, the acquisition record of a gain mode filled from the
// calibration and the receiver chain, the result trace's header values, the default gain mode
// and the dynamic range of one acquisition.

#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionHardware.h"
#include "modules/ModuleOrcaD/engine/CLaserControl.h"
#include "modules/ModuleOrcaD/engine/CTraceData.h"

namespace module_orcad {

class CAcquisitionParameters {
public:
    CAcquisitionParameters(const CCalibration& calibration, CLaserControl& laser, CAcquisitionHardware& hardware,
        const CFpgaAcquisition& fpga)
        : m_calibration(calibration), m_laser(laser), m_hardware(hardware), m_fpga(fpga), m_geometry(calibration) { }

    // Raises the live-fibre error when the APD reads more than its threshold.
    void SetWavelength(double wavelength);
    double SetGain(double wavelength, double pulse, LONG gainMode, bool resetKeep);
    double SetGainWithApdGain(double wavelength, double pulse, LONG gainMode, double apdGain, bool resetKeep);
    void SetPulse(double wavelength, double pulse) { m_laser.SetPulse(wavelength, pulse); }
    void FillAcquisitionData(double wavelength, double pulse, LONG gainMode, double apdGain, CAcquisitionData& record,
        bool highResolution, double groupIndex, double helixFactor);
    void PrepareTraceHeader(double wavelength, LONG fiberCode, double pulse, CTraceData& trace);
    LONG GetDefaultGainMode(double wavelength, double pulse) const;
    double GetSingleAcquisitionDynamicRange(LONG gainMode, double wavelength, double pulse, bool fullBandwidth) const;
    bool OscillationCheck() const { return m_oscillationCheck; }

private:
    const CCalibration& m_calibration;
    CLaserControl& m_laser;
    CAcquisitionHardware& m_hardware;
    const CFpgaAcquisition& m_fpga;
    CAcquisitionGeometry m_geometry;
    bool m_oscillationCheck = true;
};

} // namespace module_orcad
