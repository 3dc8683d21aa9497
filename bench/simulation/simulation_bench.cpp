// Time to simulate a trace of the 25 km link with noise, per trace length.

#include "platform/simulation/Simulator.h"

#include <benchmark/benchmark.h>

namespace {

simulation::Link span25km()
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(4200),
                     LinkElement::splice(0.08),          LinkElement::section(4050),
                     LinkElement::splice(0.05),          LinkElement::section(4300),
                     LinkElement::connector(0.45, -45.0, -40.0), LinkElement::section(3950),
                     LinkElement::splice(0.12),          LinkElement::section(8500),
                     LinkElement::end(-14.0)};
    return link;
}

// The same 25 km seen by every trace length: the sampling period shrinks as the count grows.
simulation::Acquisition acquisitionOf(const benchmark::State& state)
{
    simulation::Acquisition acquisition;
    acquisition.sampleCount = static_cast<int>(state.range(0));
    acquisition.samplingPeriod = 2.5e-9 * (262144.0 / static_cast<double>(state.range(0)));
    acquisition.pulseWidth = 1e-6;
    return acquisition;
}

// A module acquiring again and again into the same trace.
void simulateIntoTrace(benchmark::State& state)
{
    const auto link = span25km();
    const auto acquisition = acquisitionOf(state);
    simulation::SimulatedTrace trace;
    for (auto _ : state) {
        simulation::simulate(link, acquisition, trace);
        benchmark::DoNotOptimize(trace.samples.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A new trace each time, its buffers included.
void simulateNewTrace(benchmark::State& state)
{
    const auto link = span25km();
    const auto acquisition = acquisitionOf(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(simulation::simulate(link, acquisition));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(simulateIntoTrace)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);
BENCHMARK(simulateNewTrace)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
