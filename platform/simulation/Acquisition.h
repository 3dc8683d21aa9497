#pragma once
// What the simulated module does when it measures a link. Levels are on the trace's axis,
// 5·log10 of a linear power, in dB.

#include <cstdint>
#include <string>

namespace simulation {

struct Acquisition {
    double wavelength = 1550e-9;   // m
    double pulseWidth = 100e-9;    // s
    double samplingPeriod = 10e-9; // s
    int sampleCount = 16384;
    double rangeStart = 0.0;       // s: time of the first sample from the module connector
    double injectionLevel = 40.0;  // dB: backscatter level of the first section at the connector
    // dB: 5·log10 of the rms of the linear noise, the value the trace records as RmsNoise.
    // Minus infinity: no noise.
    double rmsNoise = 8.0;
    double saturationLevel = 56.0; // dB: the receiver clips here
    double riseTime = 5e-9;        // s: time constant of the receiver's rise (and fall)
    double fallTime = 300e-9;      // s: time constant of the receiver's slow tail
    double tailFraction = 0.002;   // share of the receiver's response in that tail
    // dB by which the receiver shows reflections weaker than they are (0 or less): what the
    // module's calibrated Fresnel correction makes good when the trace is analysed.
    double fresnelCorrection = 0.0;
    std::uint64_t seed = 1;
};

// What is wrong with the acquisition, or empty.
std::string acquisitionFault(const Acquisition& acquisition);

} // namespace simulation
