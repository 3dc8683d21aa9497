/*
 * Fills the wavelength lists of the box model and looks up identification records by wavelength.
 */
#include "analysis/EventSolver/engine/ReceiveFibersBox.h"

namespace ReceiveFibersBox {

namespace {

constexpr double kWavelengthTolerance = 5e-10; // m
}

// The three lists run in parallel: the same index in each describes one wavelength, so they must
// grow together.
void CPortIdentificationParameters::AddWavelengthInfo(double wavelength, double ior, double rbs)
{
    Wavelengths.push_back(wavelength);
    Iors.push_back(ior);
    Rbss.push_back(rbs);
}

const CIdentificationParameters* CIdentificationParametersList::FindByWavelength(double wavelength) const
{
    for (const auto& record : Records) {
        if (record.Wavelength - kWavelengthTolerance < wavelength && wavelength < record.Wavelength + kWavelengthTolerance)
            return &record;
    }
    return nullptr;
}

} // namespace ReceiveFibersBox
