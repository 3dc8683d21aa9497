#pragma once
// Whether a trace's range ends inside the fibre: its last stretch falls as backscatter falls and
// is as smooth as no noise is. Other makers' files keep their levels from their weakest sample,
// so that such a trace's fibre reads 0 dB at the range end, where the analyses look for noise.

#include <cstdint>
#include <span>

namespace physics {

// Where the analyses take the backscatter at the end of a trace whose range ends inside the
// fibre to lie, dB: well above every detection floor, as a module's own trace would lie.
inline constexpr double kFibreEndLevel = 20.0;

// samples: levels, unitsPerDb of them a dB; samplingPeriod: s between samples.
bool EndsInsideFibre(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod);

// The units by which every sample of a trace whose range ends inside the fibre is raised for its
// last one to read kFibreEndLevel, as far as its strongest leaves room under 65535; 0 for any
// other trace and for one that already reads so.
int FibreEndRaise(std::span<const std::uint16_t> samples, double unitsPerDb, double samplingPeriod);

} // namespace physics
