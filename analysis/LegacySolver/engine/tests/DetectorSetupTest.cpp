// The detection parameters construction derives from the pulse, the sampling, the model and the
// range.

#include "EngineTestTrace.h"

#include "analysis/LegacySolver/engine/Detector.h"

#include <gtest/gtest.h>

#include <ostream>

namespace legacy_solver {
namespace {

using testing::LineSamples;
using testing::TypicalTrace;

// Builds a detector from a synthetic trace whose record carries one case's pulse, period, range
// and model, and reads the derived values back without running a scan. The cases sit around the
// edges of the rules: rounding, the lower limits on the pulse's samples, the model ranges and the
// floor table. The last two tests look at the record as well, since construction writes corrected
// levels into it.
struct SetupCase {
    const char* name;
    int model;
    float pulse;  // ns
    float period; // s
    float range;  // m
    int switchSample;
    std::uint8_t narrow;
    int pulseSamples;
    int pulseSamplesWide;
    double spliceStep;
    int floorLevel; // 0: not a table floor
};

void PrintTo(const SetupCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetectorSetup : public ::testing::TestWithParam<SetupCase> { };

TEST_P(DetectorSetup, DerivesItsParameters)
{
    const SetupCase& c = GetParam();
    auto trace = TypicalTrace(LineSamples(4000, 30000.0, 0.2), c.model);
    // The fields are set before the detector is built, since it derives its parameters in
    // construction.
    trace.record.pulseWidth = c.pulse;
    trace.record.samplingPeriod = c.period;
    trace.record.range = c.range;
    trace.record.switchSample = static_cast<std::uint16_t>(c.switchSample);
    trace.record.narrowPulse = c.narrow;
    const ft_CL_DETECTOR detector(trace.Input());
    EXPECT_EQ(detector.PulseSamples(), c.pulseSamples);
    EXPECT_EQ(detector.PulseSamplesWide(), c.pulseSamplesWide);
    EXPECT_NEAR(detector.SpliceStep(), c.spliceStep, 1e-6);
    if (c.floorLevel != 0) {
        EXPECT_EQ(detector.FloorLevel(), c.floorLevel);
    }
}

// Pulse samples are the pulse over the period, with a lower limit: at 1 ns, 0.5 % of 10 µs is 50
// samples, so a 30 ns pulse gives 50; the narrow minimum of 25 lies under the pulse, which keeps
// its 30. At 10 ns the same 50 ns are only 5 samples, and the expected 8 shows a second limit,
// counted in samples.
INSTANTIATE_TEST_SUITE_P(Cases, DetectorSetup,
    ::testing::Values(
        // 27.5 samples round to 28; the wide pulse of 275 ns with a switch sample is 0.75 µs.
        SetupCase{"Wide275nsPulseWithSwitchSample", 60, 275.0f, 10e-9f, 20000.0f, 100, 0, 28, 75, 0.02, 0},
        SetupCase{"NoWidePulseWithoutSwitchSample", 60, 275.0f, 10e-9f, 20000.0f, 0, 0, 28, 28, 0.02, 0},
        SetupCase{"ShortPulseTakesEightSamples", 100, 10.0f, 10e-9f, 8000.0f, 0, 0, 8, 8, 0.04, 0},
        SetupCase{"MinimumOfHalfAPercentOf10Microseconds", 100, 30.0f, 1e-9f, 40000.0f, 0, 0, 50, 50, 0.03, 0},
        SetupCase{"NarrowPulseHalvesTheMinimum", 100, 30.0f, 1e-9f, 40000.0f, 0, 1, 30, 30, 0.03, 0},
        SetupCase{"LongPulseAtLongRange", 100, 1000.0f, 50e-9f, 20000.0f, 0, 0, 20, 20, 0.02, 0},
        SetupCase{"Models24To30At100To2500ns", 25, 1000.0f, 50e-9f, 2500.0f, 0, 0, 20, 20, 0.015, 0},
        SetupCase{"The10MicrosecondPulse", 100, 10000.0f, 500e-9f, 140000.0f, 0, 0, 20, 20, 0.027, 0},
        SetupCase{"Model20FloorFromTheTable", 20, 1000.0f, 50e-9f, 20000.0f, 0, 0, 20, 20, 0.02, 9216 - 3584},
        SetupCase{"Models13To16HighRows", 14, 2500.0f, 100e-9f, 80000.0f, 0, 0, 25, 25, 0.02, 16384 - 6042},
        SetupCase{"OldestModelsNarrowLowerThePulseCode", 5, 1000.0f, 50e-9f, 2500.0f, 0, 1, 20, 20, 0.04, 8192 - 2867},
        SetupCase{"TableFloorIsAtLeast2560", 5, 10000.0f, 500e-9f, 2500.0f, 0, 0, 20, 20, 0.047, 2560}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectorLevels, NoiseFloorAboveTheLaunchIsLoweredTo12dBBelowIt)
{
    auto trace = TypicalTrace(LineSamples(4000, 30000.0, 0.2), 50);
    // 45 dB lies above the launch; the expected 28 is 12 dB below a launch of 40, and the floor
    // level stands 5 dB higher, at 33 · 1024 = 33792.
    trace.record.noiseFloor = 45.0f;
    const ft_CL_DETECTOR detector(trace.Input());
    EXPECT_FLOAT_EQ(trace.record.noiseFloor, 28.0f);
    EXPECT_EQ(detector.FloorLevel(), (28 + 5) * 1024);
}

TEST(DetectorLevels, AReflectanceReferenceOf0TakesTheBackscatterLevel)
{
    auto trace = TypicalTrace(LineSamples(4000, 30000.0, 0.2));
    trace.record.reflectanceReference = 0.0f;
    const ft_CL_DETECTOR detector(trace.Input());
    // The 0 is replaced in the record itself, here by −60 dB.
    EXPECT_NEAR(trace.record.reflectanceReference, 20.0 - 80.0, 1e-4);
}

} // namespace
} // namespace legacy_solver
