/*
 * Simulates a trace of the given link, rescales its samples and encodes them as SOR bytes, with
 * header values taken from the acquisition and the link's first section. The trace is returned
 * beside the bytes, so a test can hold a tool's reading of the file against the simulator's truth.
 */
#include "SimulatedSorFile.h"

#include "files/TraceTranscoder/tests/ForeignSorFile.h"

#include <algorithm>
#include <cmath>

namespace tool_test {

SimulatedSor simulatedSorFile(const simulation::Link& link, simulation::Acquisition acquisition)
{
    acquisition.wavelength = 1310e-9;
    SimulatedSor sor { {}, simulation::simulate(link, acquisition) };
    const auto& trace = sor.trace;
    // The file's levels are in 1/1000 dB, the simulator's in 1/1024.
    std::vector<std::uint16_t> levels(trace.samples.size());
    // A sample of 1024 becomes 1000; the factor is below 1, so the rounded value still fits 16
    // bits.
    std::transform(trace.samples.begin(), trace.samples.end(), levels.begin(),
        [](std::uint16_t s) { return static_cast<std::uint16_t>(std::lround(s * 1000.0 / 1024.0)); });
    // Without an End event the last sample stands as the end.
    int end = static_cast<int>(levels.size()) - 1;
    for (const auto& event : trace.truth.events) {
        if (event.kind == simulation::EventKind::End)
            end = static_cast<int>(std::lround(event.index));
    }
    const auto& first = trace.truth.sections.front();
    transcoder_test::ForeignFileValues values;
    values.groupIndex = static_cast<std::uint32_t>(std::lround(first.groupIndex * 1e5));
    values.backscatter = static_cast<std::uint16_t>(std::lround(-first.backscatter * 10.0));
    // A sampling period of 1 ns is stored as 50000.
    values.dataSpacing = static_cast<std::uint32_t>(std::lround(acquisition.samplingPeriod / 2e-14));
    values.pulseNs = static_cast<std::uint16_t>(std::lround(acquisition.pulseWidth * 1e9));
    // What a technician sets for a link of connectors and fusion splices.
    values.lossThreshold = 20;
    values.reflectanceThreshold = 65000;
    sor.bytes = transcoder_test::foreignSorFile(levels, end, values);
    return sor;
}

} // namespace tool_test
