// The engine's input record as the analysis fills it from the trace's data objects.

#include "LegacySolverTestSupport.h"

#include "analysis/LegacySolver/LegacyTraceReading.h"

namespace legacy_solver_test {
namespace {

using legacy_solver::CLegacyTraceReading;

AcquisitionRecipe Acquisition(EGainMode mode, double saturation, double usedPortionStart, double reflection = 0.0)
{
    AcquisitionRecipe a;
    a.gainMode = mode;
    a.saturationLevel = saturation;
    a.usedPortionStart = usedPortionStart;
    a.fresnelCorrection = 0.1 * (mode + 1);
    a.internalReflection = reflection;
    return a;
}

TEST(TraceReading, FillsTheRecordFromTheTrace)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.modelNumber = 42;
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    ASSERT_TRUE(reading.HasSamples());
    const auto& input = reading.Input();
    EXPECT_EQ(input.sampleCount, 8000);
    EXPECT_EQ(input.samples[2500], recipe.samples[2500]);
    EXPECT_FLOAT_EQ(input.pulseWidth, 100.0f);
    EXPECT_FLOAT_EQ(input.wavelength, 1550.0f);
    EXPECT_FLOAT_EQ(input.range, 25000.0f);
    EXPECT_FLOAT_EQ(input.acquisitionTime, 0.5f);
    EXPECT_FLOAT_EQ(input.samplingPeriod, 10e-9f);
    EXPECT_FLOAT_EQ(input.injectionLevel, 40.0f);
    EXPECT_FLOAT_EQ(input.reflectanceReference, -80.0f);
    EXPECT_FLOAT_EQ(input.backscatterCoefficient, -80.0f);
    EXPECT_FLOAT_EQ(input.groupIndex, 1.4677f);
    EXPECT_EQ(input.moduleModel, 42);
    EXPECT_NEAR(input.noiseFloor, 8.0f, 1e-4);
    // A sixteenth of a dB under the low gain's limit: a peak cut flat at the limit's code, or
    // rippling just under it, reads above it.
    EXPECT_FLOAT_EQ(input.peakSaturationLevel, 56.0f - 64.0f / 1024.0f);
    EXPECT_EQ(input.acquisitionPresent, 1u);
    EXPECT_EQ(input.narrowPulse, 0);
    EXPECT_EQ(input.launchReflectance, 0.0f);
}

// The original took the logarithm of whatever the product was.
TEST(TraceReading, ANoiseWithoutLevelGivesANoiseFloorOf0)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.acquisitions[0].stitchGain = 0.0;
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    EXPECT_EQ(reading.Input().noiseFloor, 0.0f);
}

// Its values stay 0 but the peaks' limit: with 0 every peak above 0 dB read clipped, so a trace of
// the normal gain alone clips at the normal gain's limit.
TEST(TraceReading, WithoutALowGainAcquisitionLeavesItsValues0ButClipsAtTheNormalGain)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.acquisitions = {Acquisition(NormalGain, 50.0, 0.0)};
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    const auto& input = reading.Input();
    EXPECT_FLOAT_EQ(input.peakSaturationLevel, 50.0f - 64.0f / 1024.0f);
    EXPECT_EQ(input.noiseFloor, 0.0f);
    EXPECT_EQ(input.correctionHigh, 0.0f);
    EXPECT_EQ(input.acquisitionPresent, 0u);
    EXPECT_NEAR(input.upperPeakLimit, 50.0f, 1e-4);
}

TEST(TraceReading, TakesTheLaterOfTwoAcquisitionsOfOneGainMode)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.acquisitions = {Acquisition(LowGain, 56.0, 0.0), Acquisition(NormalGain, 50.0, 0.0),
        Acquisition(NormalGain, 52.0, 0.0)};
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    EXPECT_NEAR(reading.Input().upperPeakLimit, 52.0f, 1e-4);
}

// Slots are read low, normal, high, whatever the order of the records: the last one stays.
TEST(TraceReading, TakesTheSwitchSampleAndReflectionOfTheHighestGainPresent)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.acquisitions = {Acquisition(HighGain, 30.0, 3.005e-6, 3.0), Acquisition(LowGain, 56.0, 1.005e-6, 1.0),
        Acquisition(NormalGain, 50.0, 2.005e-6, 2.0)};
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    const auto& input = reading.Input();
    EXPECT_EQ(input.switchSample, 300);
    EXPECT_FLOAT_EQ(input.internalReflection, 3.0f);
    EXPECT_NEAR(input.lowerPeakLimit, 30.0f, 1e-4);
    EXPECT_FLOAT_EQ(input.correctionLow, 0.3f);
    EXPECT_FLOAT_EQ(input.correctionHigh, 0.1f);

    recipe.acquisitions = {Acquisition(NormalGain, 50.0, 2.005e-6, 2.0), Acquisition(LowGain, 56.0, 1.005e-6, 1.0)};
    auto withoutHigh = makeTrace(recipe);
    EXPECT_EQ(CLegacyTraceReading(withoutHigh.get()).Input().switchSample, 200);
}

TEST(TraceReading, WithoutAcquisitionsHasNoSwitchSample)
{
    TraceRecipe recipe = fibreRecipe();
    recipe.acquisitions.clear();
    auto trace = makeTrace(recipe);
    CLegacyTraceReading reading(trace.get());
    EXPECT_EQ(reading.Input().switchSample, 0);
    EXPECT_EQ(reading.Input().acquisitionPresent, 0u);
}

} // namespace
} // namespace legacy_solver_test
