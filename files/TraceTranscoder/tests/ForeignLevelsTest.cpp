#include "ConverterFixture.h"

#include "platform/physics/Units.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

class ForeignLevelsTest : public ConverterTest {
protected:
    ComPtr<ISinglePulseTrace> loadTrace(const std::vector<std::uint8_t>& file)
    {
        const auto path = scratch("foreign.sor");
        writeWholeFile(path, file);
        return loadTrace(path);
    }

    ComPtr<ISinglePulseTrace> loadTrace(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document = loadForeignFile(path);
        return document ? firstTrace(document.get()) : nullptr;
    }

    // What the engines read of every acquisition record agrees with the trace's own levels.
    static void expectRecordsCarry(ISinglePulseTrace* trace, double launch, double noise, double saturation)
    {
        auto records = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
        ASSERT_EQ(countOf(records), 3);
        for (LONG i = 0; i < 3; ++i) {
            auto record = itemOf(records, i);
            EXPECT_NEAR(get(record.get(), &IAcquisitionData::get_ExpectedInjection), launch, 1e-9) << i;
            EXPECT_NEAR(get(record.get(), &IAcquisitionData::get_SaturationLevel), saturation, 1e-9) << i;
            EXPECT_NEAR(get(record.get(), &IAcquisitionData::get_HighBandwidthFilteredRmsNoise), noise, 1e-9) << i;
            EXPECT_NEAR(get(record.get(), &IAcquisitionData::get_UnfilteredRmsNoise), noise, 1e-9) << i;
        }
    }
};

TEST_F(ForeignLevelsTest, TraceWithoutRecordedLevelsGetsThemFromItsSamples)
{
    struct Case {
        const char* what;
        std::uint16_t noiseFloorLevel;
        std::uint16_t noiseFloorScaleFactor;
        double noise;
        double tolerance;
    };
    const Case cases[] = {
        { "noise floor not measured", 65535, 1000, 30.0, 1.0 },
        { "noise floor of 0", 0, 1000, 30.0, 1.0 },
        { "this system's noise floor, agreeing with the samples", 20500, 1000, 29.5, 1e-9 },
        { "another maker's noise floor, read as this system's it lies in the backscatter", 2340, 100, 30.0, 1.0 },
    };
    const SyntheticTrace synthetic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFileValues values;
        values.noiseFloorLevel = c.noiseFloorLevel;
        values.noiseFloorScaleFactor = c.noiseFloorScaleFactor;
        auto trace = loadTrace(foreignSorFile(synthetic, values));
        ASSERT_TRUE(trace);
        const double launch = get(trace.get(), &ITrace::get_InjectionLevel);
        const double noise = get(trace.get(), &ITrace::get_RmsNoise);
        EXPECT_NEAR(launch, synthetic.backscatter, 0.05);
        EXPECT_DOUBLE_EQ(get(trace.get(), &ISinglePulseTrace::get_ExpectedInjection), launch);
        EXPECT_NEAR(noise, c.noise, c.tolerance);
        EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SaturationLevel), synthetic.endPeak + 0.5, 1e-9);
        EXPECT_DOUBLE_EQ(get(trace.get(), &ISinglePulseTrace::get_RangeStart), 0.0);
        // The file's sample spacing is held in single precision.
        EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_RangeEnd), (synthetic.samples - 1) * 5e-9, 1e-12);
        expectRecordsCarry(trace.get(), launch, noise, synthetic.endPeak + 0.5);
    }
}

TEST_F(ForeignLevelsTest, ClippedReflectionGivesTheSaturationLevel)
{
    SyntheticTrace synthetic;
    synthetic.endClipped = true;
    auto trace = loadTrace(foreignSorFile(synthetic, {}));
    ASSERT_TRUE(trace);
    EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SaturationLevel), synthetic.endPeak, 1e-9);
    expectRecordsCarry(trace.get(), get(trace.get(), &ITrace::get_InjectionLevel), get(trace.get(), &ITrace::get_RmsNoise),
        synthetic.endPeak);
}

TEST_F(ForeignLevelsTest, MissingFibreValuesAndRangeTakeTheDefaults)
{
    ForeignFileValues values;
    values.groupIndex = 0;
    values.backscatter = 0;
    values.acquisitionRange = 0;
    const SyntheticTrace synthetic;
    auto trace = loadTrace(foreignSorFile(synthetic, values));
    ASSERT_TRUE(trace);
    auto section = itemOf(get(trace.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
    EXPECT_DOUBLE_EQ(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior), 1.4677);
    EXPECT_DOUBLE_EQ(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs), -79.445);
    const double lastSample = (synthetic.samples - 1) * 5e-9 * physics::kSpeedOfLight / (2 * 1.4677);
    EXPECT_NEAR(get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Range), lastSample, 1e-3);
    auto events = get(trace.get(), &ITrace::get_EventTable);
    ASSERT_EQ(countOf(events), 3);
    EXPECT_TRUE(std::isfinite(get(itemOf(events, 2).get(), &IEvent::get_Position)));
}

TEST_F(ForeignLevelsTest, WithoutSamplesTheLevelsStayNotSet)
{
    ForeignFileValues values;
    values.withDataPoints = false;
    auto trace = loadTrace(foreignSorFile({}, values));
    ASSERT_TRUE(trace);
    EXPECT_TRUE(std::isnan(get(trace.get(), &ITrace::get_InjectionLevel)));
    EXPECT_TRUE(std::isnan(get(trace.get(), &ISinglePulseTrace::get_ExpectedInjection)));
    EXPECT_DOUBLE_EQ(get(trace.get(), &ISinglePulseTrace::get_SaturationLevel), 0.0);
}

// The shared reference files, read by other tools beside them. Their samples were read
// independently of the converter: the strongest and weakest levels are the dump's "min" and
// "max before offset"; the launch is the backscatter just after the front connector's peak.
TEST_F(ForeignLevelsTest, ReferenceFilesGetLevelsTheEnginesCanUse)
{
    struct Case {
        const char* file;
        double launch;
        double noiseAbove;
        double noiseBelow; // the file's own noise floor, where it states one
        double saturation;
    };
    const Case cases[] = {
        // 98 % of the noise lies below the file's noise floor, 23.4 dB down from its reference;
        // nothing clipped: the limit lies above the strongest sample, 63.611 - 6.566 dB.
        {"sor/sample1310_lowDR.sor", 52.84, 30.0, 63.611 - 23.4, 63.611 - 6.566 + 0.5},
        // The fibre end's reflection is flat at 0.561 dB from the reference (65.535) for less than
        // its pulse, under a spike at 0.535: nothing shows a limit, and the file's maker reads it
        // as an unsaturated -30.8 dB reflection (event code 1E9999), the height of that top.
        {"sor/M200_Sample_005_S13.sor", 54.54, 30.0, 48.0, 65.535 - 0.535 + 0.5},
    };
    for (const auto& c : cases) {
        const auto path = samplesDir() / c.file;
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the reference samples are not here: " << path;
        SCOPED_TRACE(c.file);
        auto trace = loadTrace(path);
        ASSERT_TRUE(trace);
        const double launch = get(trace.get(), &ITrace::get_InjectionLevel);
        const double noise = get(trace.get(), &ITrace::get_RmsNoise);
        EXPECT_NEAR(launch, c.launch, 0.3);
        EXPECT_DOUBLE_EQ(get(trace.get(), &ISinglePulseTrace::get_ExpectedInjection), launch);
        EXPECT_GT(noise, c.noiseAbove);
        EXPECT_LT(noise, c.noiseBelow);
        EXPECT_GT(launch - noise, 10.0);
        EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SaturationLevel), c.saturation, 1e-9);
        expectRecordsCarry(trace.get(), launch, noise, c.saturation);
    }
}

} // namespace
