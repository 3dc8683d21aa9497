#pragma once
// Small helpers shared by the simulator's tests: quiet acquisitions, line fits on trace levels,
// and the analysis's reading of a reflection, written out independently of the simulator.

#include "platform/physics/Units.h"
#include "platform/simulation/Simulator.h"

#include <cmath>
#include <limits>
#include <vector>

namespace simulation::support {

inline Acquisition quietAcquisition()
{
    Acquisition a;
    a.rmsNoise = -std::numeric_limits<double>::infinity();
    a.saturationLevel = 64.0;
    return a;
}

struct Line {
    double slope = 0.0;  // dB per sample
    double origin = 0.0; // dB at index 0
    double at(double index) const { return origin + slope * index; }
};

// Least-squares line of 5·log10 of the powers over [first, last].
inline Line fitLevels(const std::vector<double>& power, int first, int last)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = last - first + 1;
    for (int i = first; i <= last; ++i) {
        const double y = 5.0 * std::log10(power[static_cast<std::size_t>(i)]);
        sx += i;
        sy += y;
        sxx += double(i) * i;
        sxy += i * y;
    }
    Line line;
    line.slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    line.origin = (sy - line.slope * sx) / n;
    return line;
}

// The analysis's reflectance of a peak H dB above the extrapolated backscatter, dz metres after the event.
inline double analysisReflectance(double heightDb, double backscatterDb, double groupIndex, double attenuationDbPerM,
                                  double pulseNs, double dz)
{
    const double v = physics::kSpeedOfLight * 1e-9 / (2.0 * groupIndex);
    const double a = attenuationDbPerM * 0.2304147465437788;
    return 10.0 * std::log10(std::pow(10.0, backscatterDb / 10.0) / v) +
           10.0 * std::log10((1.0 - std::pow(2.7182818284, -2.0 * a * v * pulseNs)) / (2.0 * a)) +
           10.0 * std::log10(std::pow(10.0, heightDb / 5.0) - std::pow(10.0, -attenuationDbPerM * dz / 5.0));
}

} // namespace simulation::support
