#pragma once
// The fibre-link simulator: what a module would acquire on a link.
//
// Each sample holds the sections' lines averaged over the pulse that ends there, so an event
// spreads over one pulse width; a reflection is a pulse of that width. The receiver's response
// shapes both. A reflection's highest noise-free sample P is placed where the analysis reads its
// reflectance: P / line(peak) - 10^(-a·dz/5) = reflectionPeakRatio(), with line the backscatter of
// the fibre before the event extended to the peak, a the first section's attenuation (dB/m) and
// dz the distance from the event to the peak. Linear Gaussian noise is added last and the
// receiver clips at the saturation level.

#include "platform/simulation/Acquisition.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/SimulatedTrace.h"

namespace simulation {

// Throws std::invalid_argument, naming what is wrong, for a bad link or acquisition.
SimulatedTrace simulate(const Link& link, const Acquisition& acquisition);
// The same into a trace whose buffers are reused: repeated acquisitions allocate nothing new.
// A bad link or acquisition leaves the trace as it was.
void simulate(const Link& link, const Acquisition& acquisition, SimulatedTrace& trace);

// The trace's stored sample of a linear power: 1/1024 dB of 5·log10, within 0..65535.
std::uint16_t sampleOfPower(double power);

} // namespace simulation
