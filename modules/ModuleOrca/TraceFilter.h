#pragma once
// The event-preserving low-pass filter of the assembled trace: a windowed-sinc FIR as long as the
// pulse (6 to 40 taps), whose output gives way to the raw values across a steep rise so that
// reflective edges stay sharp.

#include <span>

namespace module_orca {

// Taps for a pulse of `pulseWidth` seconds sampled every `samplingPeriod` seconds: even, 6 to 40.
int filterTaps(double pulseWidth, double samplingPeriod);

// Filters the padded buffer in place. factor widens the pass band (2 for pulses of 50 ns and
// more); noise is the linear noise level, 0 to filter without keeping edges.
void filterTrace(std::span<float> buffer, double pulseWidth, double samplingPeriod, double factor, double noise);

} // namespace module_orca
