#pragma once
// Whether a trace's range ends inside the fibre: its last stretch falls as backscatter falls and
// is as smooth as no noise is. Other makers' files keep their levels from their weakest sample,
// so that such a trace's fibre reads 0 dB at the range end, where the analyses look for noise.

#include <cstdint>
#include <span>

namespace physics {

// samples: levels, unitsPerDb of them a dB; samplingPeriod: s between samples.
bool EndsInsideFibre(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod);

} // namespace physics
