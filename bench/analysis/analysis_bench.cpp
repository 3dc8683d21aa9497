// Time to analyse a simulated trace of the 25 km span, per trace length.

#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kTraceLength = 30000.0;     // m: the span and some noise beyond its end
constexpr double kMetresPerSecond = 1.0214e8; // trace metres per second of sample time at ior 1.4677

DuveSignalProcessing::EngineInput Span25kmInput(int sampleCount)
{
    const double samplingPeriod = kTraceLength / (sampleCount * kMetresPerSecond);
    return DuveSignalProcessing::testing::ShippedLinkInput("span-25km", 100e-9, samplingPeriod, sampleCount);
}

void AnalyseSpan25km(benchmark::State& state)
{
    const auto input = Span25kmInput(static_cast<int>(state.range(0)));
    std::size_t events = 0;
    for (auto _ : state) {
        const auto result = DuveSignalProcessing::AnalyseTrace(input);
        events = result.events.size();
        benchmark::DoNotOptimize(result.events.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(AnalyseSpan25km)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
