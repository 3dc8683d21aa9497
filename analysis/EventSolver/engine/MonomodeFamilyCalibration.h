#pragma once
// The calibration table of the single-mode module families.

#include "analysis/EventSolver/engine/OTDRFamilyCalibration.h"

namespace DuveLegacyAnalysis {

class CMonomodeFamilyCalibration : public COTDRFamilyCalibration {
public:
    void GetWindowAndThreshold(int P, int acquisitionClass, int k, int wavelength, int& window,
        double& threshold) const override;

protected:
    std::span<const CalibrationFactorRow> FactorRows() const override;
};

} // namespace DuveLegacyAnalysis
