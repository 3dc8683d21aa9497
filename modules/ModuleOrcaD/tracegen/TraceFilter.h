#pragma once
// The receiver's low-pass filter as the trace generator runs it: the coefficient table and the
// recursive filter are the analysis engine's, shared so that both read a record alike.

#include "platform/physics/LowPassFilter.h"

#include <optional>
#include <vector>

namespace module_orcad {

using DuveSignalProcessing::LowPassCoefficients;

// None when the sampling rate is not usable or the bandwidth reaches it.
std::optional<LowPassCoefficients> SelectCoefficients(double bandwidth, double samplingRate);
// out = the filtered input times the set's gain and the scale; out is sized by the caller.
void FilterInto(const LowPassCoefficients& c, double scale, const std::vector<float>& in, std::vector<float>& out);
void ScaleInto(double scale, const std::vector<float>& in, std::vector<float>& out);

} // namespace module_orcad
