#pragma once
// The receiver's impulse response: a first-order rise (and fall) plus a small, slow tail, with a
// gain of 1 for a steady signal.

#include "platform/simulation/Acquisition.h"

#include <span>

namespace simulation {

class ReceiverFilter {
public:
    explicit ReceiverFilter(const Acquisition& acquisition);

    // Filters in place, starting settled on the first value.
    void apply(std::span<double> signal) const;
    // Samples after which a step has settled to within a few parts in ten thousand.
    int settlingSamples() const { return m_settlingSamples; }

private:
    double m_riseStep = 1.0;
    double m_tailStep = 1.0;
    double m_tailFraction = 0.0;
    int m_settlingSamples = 0;
};

} // namespace simulation
