#pragma once
// Turns a simulated trace into the engine's input, as an analysis of the real trace would be
// given it: the sections' characteristics from the ground truth, the acquisition's values.

#include "analysis/EventSolver/engine/EngineInput.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace DuveSignalProcessing::testing {

inline constexpr double kRecoveredTail = 0.0023; // linear share of the backscatter: 0.005 dB

inline EngineInput SimulatedInput(const simulation::SimulatedTrace& trace, const simulation::Link& link)
{
    const auto& acquisition = trace.acquisition;
    EngineInput input;
    input.samples = trace.samples;
    input.samplingPeriod = acquisition.samplingPeriod;
    input.rangeStart = acquisition.rangeStart;
    input.pulseWidth = acquisition.pulseWidth;
    input.wavelength = acquisition.wavelength;
    // The trace's injection level is its first section's level at its start, after the launch connector.
    input.injectionLevel = acquisition.injectionLevel - simulation::launchLoss(trace.truth);
    input.expectedInjection = acquisition.injectionLevel;
    input.rmsNoise = std::isfinite(acquisition.rmsNoise) ? acquisition.rmsNoise : 0.0;
    input.saturationLevel = acquisition.saturationLevel;
    input.riseTime = acquisition.riseTime;
    input.fallTime = acquisition.riseTime;
    input.fresnelCorrection = 0.0;
    // The receiver's slow tail, a share of the peak decaying with the fall time, has recovered
    // once it lifts the backscatter by less than a few thousandths of a dB.
    for (double peakToRbs = 5.0; peakToRbs <= 40.0; peakToRbs += 5.0) {
        const double tail = acquisition.tailFraction * std::pow(10.0, peakToRbs / 5.0);
        const double time = acquisition.fallTime * std::log(std::max(tail / kRecoveredTail, 1.0));
        input.recoveryTimes.push_back({peakToRbs, time});
    }
    for (const auto& section : trace.truth.sections) {
        CPhysicalFiberSectionCharacteristics c;
        c.StartPosition = section.startIndex * trace.metresPerSample;
        c.Ior = section.groupIndex;
        c.HelixFactor = link.helixFactor;
        c.Rbs = section.backscatter;
        c.FiberCode = 0;
        c.TypicalFiberAttenuation = section.fibreAttenuation / 1000.0;
        input.sections.push_back(c);
    }
    return input;
}

// A shipped link and the trace simulated on it.
struct ShippedLinkTrace {
    simulation::Link link;
    simulation::SimulatedTrace trace;
};

inline ShippedLinkTrace SimulateShippedLink(std::string_view name, double pulseWidth, double samplingPeriod,
                                            int sampleCount)
{
    ShippedLinkTrace simulated{simulation::shippedLink(name), {}};
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = pulseWidth;         // s
    acquisition.samplingPeriod = samplingPeriod; // s
    acquisition.sampleCount = sampleCount;
    simulated.trace = simulation::simulate(simulated.link, acquisition);
    return simulated;
}

inline EngineInput ShippedLinkInput(std::string_view name, double pulseWidth, double samplingPeriod, int sampleCount)
{
    const auto simulated = SimulateShippedLink(name, pulseWidth, samplingPeriod, sampleCount);
    return SimulatedInput(simulated.trace, simulated.link);
}

} // namespace DuveSignalProcessing::testing
