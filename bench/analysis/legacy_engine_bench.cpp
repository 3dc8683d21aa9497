// Time the legacy detection engine takes to analyse a simulated trace of the 25 km span, per
// trace length. Its parameter record counts samples in 16 bits: 65535 is the most it takes, so
// 64k stands for 65535 samples and the 256k trace of the newer engine's benchmark has no
// counterpart here.

#include "analysis/EventSolver/engine/tests/LegacyEngineDriver.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr double kTraceLength = 30000.0;      // m: the span and some noise beyond its end
constexpr double kMetresPerSecond = 1.0214e8; // trace metres per second of sample time at ior 1.4677

DuveSignalProcessing::EngineInput Span25kmInput(int sampleCount)
{
    const double samplingPeriod = kTraceLength / (sampleCount * kMetresPerSecond);
    auto input = DuveSignalProcessing::testing::ShippedLinkInput("span-25km", 100e-9, samplingPeriod, sampleCount);
    input.modelNumber = DuveSignalProcessing::testing::kOlderFamilyModel;
    return input;
}

void Analyse(benchmark::State& state, const DuveSignalProcessing::EngineInput& input)
{
    int elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = DuveSignalProcessing::testing::PrepareLegacyRun(input);
        state.ResumeTiming();
        benchmark::DoNotOptimize(run->analysis.Run());
        elements = run->list.Count();
    }
    state.counters["elements"] = elements;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.samples.size()));
}

void AnalyseSpan25kmWithTheLegacyEngine(benchmark::State& state)
{
    Analyse(state, Span25kmInput(static_cast<int>(state.range(0))));
}

BENCHMARK(AnalyseSpan25kmWithTheLegacyEngine)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond);

// The same trace ending saturated over its last tenth, as a pulse too long for the range leaves
// it: the search for reflection peaks starts again from each sample of that stretch.
void AnalyseSpan25kmEndingSaturatedWithTheLegacyEngine(benchmark::State& state)
{
    const int sampleCount = static_cast<int>(state.range(0));
    auto input = Span25kmInput(sampleCount);
    std::fill(input.samples.begin() + sampleCount / 10 * 9, input.samples.end(), std::uint16_t(0xFFFF));
    Analyse(state, input);
}

BENCHMARK(AnalyseSpan25kmEndingSaturatedWithTheLegacyEngine)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
