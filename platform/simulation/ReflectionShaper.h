#pragma once

#include "platform/simulation/Acquisition.h"
#include "platform/simulation/LinkLayout.h"
#include "platform/simulation/ReceiverFilter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace simulation {

// Draws reflections and ghosts into a trace: a pulse-wide rectangle through the receiver's
// response, scaled so that the analysis reads back the pulse's ratio at its peak.
class ReflectionShaper {
public:
    ReflectionShaper(const LinkLayout& layout, const Acquisition& a, const ReceiverFilter& filter);

    // Adds the pulse to the trace; returns the index of its peak sample.
    std::int64_t add(const ReflectionPulse& pulse, std::span<double> trace);

private:
    void shapeFrom(std::int64_t firstIndex, double start);
    double amplitudeFor(const ReflectionPulse& pulse, std::size_t peak, std::span<const double> trace) const;
    std::size_t highestSum(double amplitude, std::size_t peak, std::span<const double> trace) const;
    double baseAt(std::size_t j, std::span<const double> trace) const;

    const Acquisition& m_acquisition;
    const ReceiverFilter& m_filter;
    double m_traceMetresPerSecond = 0.0;
    double m_firstAttenuation = 0.0;
    std::size_t m_peakLength = 0;
    std::vector<double> m_shape;
    std::int64_t m_firstIndex = 0;
};

} // namespace simulation
