/*
 * Runs a signal through two first-order low-passes in series, a fast one for the rise and a slow
 * one for the tail, and blends their outputs.
 */
#include "platform/simulation/ReceiverFilter.h"

#include <cmath>

namespace simulation {

namespace {

double stepFor(double timeConstant, double samplingPeriod)
{
    // A time constant of 0 gives a step of 1: the output follows its input at once.
    return timeConstant > 0.0 ? -std::expm1(-samplingPeriod / timeConstant) : 1.0;
}

} // namespace

ReceiverFilter::ReceiverFilter(const Acquisition& a)
    : m_riseStep(stepFor(a.riseTime, a.samplingPeriod))
    , m_tailStep(stepFor(a.fallTime, a.samplingPeriod))
    , m_tailFraction(a.fallTime > 0.0 ? a.tailFraction : 0.0)
{
    // After eight time constants e^-8, about 0.03 %, is left.
    const double settling = 8.0 * a.riseTime + (m_tailFraction > 0.0 ? 8.0 * a.fallTime : 0.0);
    m_settlingSamples = static_cast<int>(std::ceil(settling / a.samplingPeriod));
}

void ReceiverFilter::apply(std::span<double> signal) const
{
    if (signal.empty())
        return;
    double rise = signal[0];
    double tail = signal[0];
    for (auto& value : signal) {
        rise += m_riseStep * (value - rise);
        tail += m_tailStep * (rise - tail);
        // The weights add up to 1, which keeps a steady level unchanged.
        value = (1.0 - m_tailFraction) * rise + m_tailFraction * tail;
    }
}

} // namespace simulation
