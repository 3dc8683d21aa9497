#pragma once
// Single-mode fibre values by wavelength, for link sections that leave them out: the same defaults
// the analysis assumes for a fibre the user has not characterised.

namespace simulation {

struct FibreValues {
    double groupIndex = 0.0;
    double backscatter = 0.0; // dB for a 1 ns pulse
    double attenuation = 0.0; // dB/km
};

// Linear interpolation between the table's wavelengths; the nearest end value outside them.
FibreValues singleModeDefaults(double wavelength);

} // namespace simulation
