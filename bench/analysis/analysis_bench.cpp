// Time to analyse a simulated trace of the 25 km span, per trace length.

#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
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

template <typename Analyse>
void Run(benchmark::State& state, Analyse analyse)
{
    const auto input = Span25kmInput(static_cast<int>(state.range(0)));
    std::size_t events = 0;
    for (auto _ : state) {
        const auto result = analyse(input);
        events = result.events.size();
        benchmark::DoNotOptimize(result.events.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One engine for every trace, as the event analysis server keeps one: its arrays stay in place.
void AnalyseSpan25km(benchmark::State& state)
{
    DuveSignalProcessing::CSignalProcessing engine;
    Run(state, [&engine](const auto& input) { return DuveSignalProcessing::AnalyseTrace(input, engine); });
}

// A new engine for every trace: the first analysis of a session, its arrays allocated afresh.
void AnalyseSpan25kmNewEngine(benchmark::State& state)
{
    Run(state, [](const auto& input) { return DuveSignalProcessing::AnalyseTrace(input); });
}

BENCHMARK(AnalyseSpan25km)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseSpan25kmNewEngine)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
