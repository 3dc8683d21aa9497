#pragma once
// Grid steps of the graph renderer: 1, 2, 5 or 10 times a power of ten for a range, and the
// same in level units of 1/1024 dB when the level scale is 1024.

namespace qvtp {

double NiceStep(double range);
double NiceStepScaled(double range, int levelScale);

} // namespace qvtp
