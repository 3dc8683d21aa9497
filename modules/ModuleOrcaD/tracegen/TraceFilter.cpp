/*
 * Thin adapters between the generator's float vectors and the engine's low-pass filter:
 * coefficients are chosen first, then passed to the recursive filter, while plain scaling needs
 * none.
 */
#include "modules/ModuleOrcaD/tracegen/TraceFilter.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

std::optional<LowPassCoefficients> SelectCoefficients(double bandwidth, double samplingRate)
{
    // NaN, infinite, zero and negative rates all end here, before the table lookup.
    if (!std::isfinite(samplingRate) || !(samplingRate > 0.0))
        return std::nullopt;
    return DuveSignalProcessing::SelectLowPassCoefficients(bandwidth, samplingRate);
}

void FilterInto(const LowPassCoefficients& c, double scale, const std::vector<float>& in, std::vector<float>& out)
{
    // The shorter vector sets the count, so extra elements of out keep their old values.
    const auto count = static_cast<int>(std::min(in.size(), out.size()));
    DuveSignalProcessing::ApplyIirFilter(c, static_cast<float>(c.gain * scale), in.data(), out.data(), count);
}

void ScaleInto(double scale, const std::vector<float>& in, std::vector<float>& out)
{
    const size_t count = std::min(in.size(), out.size());
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(in[i] * scale);
}

} // namespace module_orcad
