// The data assembler's work per round: accumulation, noise, the join of the gain kinds, the
// filter and the 16-bit conversion run once over the whole trace every round.

#include "modules/ModuleOrca/EngineTypes.h"
#include "modules/ModuleOrca/TraceAssembler.h"
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/DefaultCalibration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace module_orca;

// Times one averaging round of the trace assembler on synthetic counts. The setup encodes and
// decodes a default calibration and prepares trace and noise counts for each gain kind, so the
// timed loop does little beyond filling in a round and processing it. One assembler serves all
// rounds of a run, and the progress of each round names the gain kind whose data the next one
// gets.
constexpr int kPulse = 5; // 1 us
constexpr std::uint32_t kShots = 2048;

// Summed counts of a 0.35 dB/km fibre starting above the normal gain's saturation.
std::vector<std::uint32_t> roundData(const CalibrationRecord& c, int kind, std::size_t points, unsigned seed)
{
    // Counts per unit of power relative to the normal gain: 5 dB more gain is a factor of 10, and
    // each sum bit above the base halves the result.
    const double perPower = std::pow(10.0, 0.2 * (c.gainOfKind(kPulse, 0, kind) - c.gainOfKind(kPulse, 0, kNormalGain)))
        / std::ldexp(1.0, int(c.setting(kPulse, 0).sumBits) - int(c.baseSumBits));
    const double saturation = 1.05 * c.saturationCounts[c.gainByte(kPulse, 0, kind).value_or(0) & 0x0F];
    std::mt19937 random{seed};
    std::normal_distribution<double> gauss(0.0, 8.0 * std::sqrt(double(kShots)));
    std::vector<std::uint32_t> out(points);
    for (std::size_t i = 0; i < points; ++i) {
        // A length of 1024 selects noise only, so no benchmarked trace length may equal it: -100
        // dB adds next to nothing to the offset of 600. Otherwise points lie 5 m apart, and point
        // 16383 is 28.7 dB down, at 11.3 dB.
        const double level = points == 1024 ? -100.0 : 40.0 - 0.35 * double(i) * 5.0 / 1000.0;
        const double mean = 600.0 + std::min(std::pow(10.0, 0.2 * level) * perPower, saturation);
        // Noise can push a small sum below zero, and converting a negative double to unsigned is
        // undefined.
        out[i] = static_cast<std::uint32_t>(std::max(0.0, std::round(kShots * mean + gauss(random))));
    }
    return out;
}

void BM_AveragingRound(benchmark::State& state)
{
    const auto points = static_cast<std::size_t>(state.range(0));
    const auto image = modulebus::encodeCalibration(
        modulebus::defaultCalibration(142, {1310, 1550, 0, 0}), modulebus::CalibrationLayout::B);
    const auto calibration = CalibrationRecord::decode(image, 4770).value();
    std::array<std::vector<std::uint32_t>, 3> data;
    std::array<std::vector<std::uint32_t>, 3> noise;
    for (int kind : {kLowGain, kNormalGain, kHighGain}) {
        const auto k = std::size_t(kind == kLowGain ? 0 : kind == kNormalGain ? 1 : 2);
        data[k] = roundData(calibration, kind, points, unsigned(kind));
        noise[k] = roundData(calibration, kind, 1024, unsigned(kind + 10));
    }
    CTraceAssembler assembler;
    assembler.SetCalibration(&calibration);
    AcquisitionProgress progress;
    int kind = assembler.StartGainKind(kPulse, 0, true);
    bool first = true;
    for (auto _ : state) {
        // This mapping must match the one in the setup, or one gain's counts would be processed as
        // another's.
        const auto k = std::size_t(kind == kLowGain ? 0 : kind == kNormalGain ? 1 : 2);
        AssemblyRound round;
        round.data = data[k];
        round.noise = noise[k];
        round.gainKind = kind;
        round.pulseWidth = 1e-6;
        round.samplingPeriod = 50e-9;
        round.firstRound = first;
        round.pulse = kPulse;
        round.shots = kShots;
        assembler.ProcessRound(round, progress);
        kind = progress.nextGainKind;
        first = false;
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points));
}

BENCHMARK(BM_AveragingRound)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
