#pragma once
// The calibration table of the multimode module families.

#include "analysis/EventSolver/engine/OTDRFamilyCalibration.h"

namespace DuveLegacyAnalysis {

class CMultimodeFamilyCalibration : public COTDRFamilyCalibration {
public:
    void GetWindowAndThreshold(int P, int acquisitionClass, int k, int wavelength, int& window,
        double& threshold) const override;

protected:
    int MinimumAfterWindow() const override { return 1; }
    std::span<const CalibrationFactorRow> FactorRows() const override;
};

} // namespace DuveLegacyAnalysis
