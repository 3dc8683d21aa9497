#pragma once
// Traces for the engine's tests: samples in 1/1024 dB and the record an older module's trace
// would give the engine.

#include "analysis/LegacySolver/engine/TraceInput.h"

#include <cstdint>
#include <vector>

namespace legacy_solver::testing {

struct TestTrace {
    std::vector<std::uint16_t> samples;
    ft_TRACE_INPUT record;

    // The record, pointing at the samples as they are now.
    ft_TRACE_INPUT& Input()
    {
        record.samples = samples.data();
        record.sampleCount = static_cast<std::uint16_t>(samples.size());
        return record;
    }
};

// A 1550 nm trace of a module of the given model, 100 ns pulse at 10 ns sampling, 40 dB launch.
inline TestTrace TypicalTrace(std::vector<std::uint16_t> samples, int model = 100)
{
    TestTrace trace;
    trace.samples = std::move(samples);
    ft_TRACE_INPUT& r = trace.record;
    r.pulseWidth = 100.0f;
    r.range = 25000.0f;
    r.wavelength = 1550.0f;
    r.injectionLevel = 40.0f;
    r.samplingPeriod = 10e-9f;
    r.backscatterCoefficient = -80.0f;
    r.moduleModel = static_cast<std::int16_t>(model);
    r.peakSaturationLevel = 56.0f;
    r.noiseFloor = 8.0f;
    return trace;
}

// Samples of a straight line: level at sample 0 and fall per sample, both in 1/1024 dB.
inline std::vector<std::uint16_t> LineSamples(int count, double start, double fallPerSample)
{
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(start - fallPerSample * i);
    return samples;
}

} // namespace legacy_solver::testing
