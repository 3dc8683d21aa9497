#include "platform/simulation/FibreDefaults.h"

#include "platform/physics/DuveDefaults.h"

#include <algorithm>

namespace simulation {

namespace {

constexpr int kSingleMode = 0;
// The ends of the single-mode tables; outside them the nearest end's values hold.
constexpr double kShortestWavelength = 1.25e-6;
constexpr double kLongestWavelength = 1.65e-6;

} // namespace

FibreValues singleModeDefaults(double wavelength)
{
    namespace dsp = DuveSignalProcessing;
    const double w = std::clamp(wavelength, kShortestWavelength, kLongestWavelength);
    return {dsp::GetDefaultIor(w, kSingleMode), dsp::GetNormalizedRbs(w, kSingleMode),
            dsp::GetDefaultFiberAttenuation(w, kSingleMode) * 1000.0};
}

} // namespace simulation
