// The engine trace record: validation before a run, acquisition look-ups, sample scale.

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "analysis/EventSolver/engine/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

namespace DuveSignalProcessing::testing {
namespace {

// Every ordered comparison with NaN is false, so a plain "not positive" test would let it through;
// the validation has to look for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One way to spoil a sound record and the code validation must then return, 0 meaning that nothing
// is wrong.
struct ValidationCase {
    const char* what;
    std::function<void(CTraceRecord&)> spoil;
    std::int32_t code;
};

// Returns a reference, so the cases below change the record itself. The record must already hold
// an acquisition.
CAcquisitionRecord& First(CTraceRecord& r) { return r.Acquisition(0); }

// The first case spoils nothing and must give 0, which shows that the codes of the others come
// from the value they spoil. Some codes serve two fields, one of the trace and one of the
// acquisition, so a code alone does not tell which was bad.
const ValidationCase kValidation[] = {
    {"a sound record", [](CTraceRecord&) {}, 0},
    {"expected injection NaN", [](CTraceRecord& r) { r.m_ExpectedInjection = kNaN; }, kInvalidExpectedInjection},
    {"injection level infinite", [](CTraceRecord& r) { r.m_InjectionLevel = kInf; }, kInvalidInjectionLevel},
    {"RMS noise NaN", [](CTraceRecord& r) { r.m_RmsNoise = kNaN; }, kInvalidRmsNoise},
    {"display range 0", [](CTraceRecord& r) { r.m_DisplayRange = 0.0; }, kInvalidDisplayRange},
    {"range start NaN", [](CTraceRecord& r) { r.m_RangeStart = kNaN; }, kInvalidRangeStart},
    {"range end NaN", [](CTraceRecord& r) { r.m_RangeEnd = kNaN; }, kInvalidRangeEnd},
    {"sampling period 0", [](CTraceRecord& r) { r.m_SamplingPeriod = 0.0; }, kInvalidDeltaT},
    {"saturation level NaN", [](CTraceRecord& r) { r.m_SaturationLevel = kNaN; }, kInvalidSaturationLevel},
    {"trace values before acquisitions",
     [](CTraceRecord& r) {
         // Two bad values at once: the trace's noise must be reported, not the acquisition's pulse
         // width.
         r.m_RmsNoise = kNaN;
         First(r).NominalPulseWidth = 0.0;
     },
     kInvalidRmsNoise},
    {"acquisition base clock NaN", [](CTraceRecord& r) { First(r).BaseClockPeriod = kNaN; }, kInvalidBaseClockPeriod},
    {"pulse width 0", [](CTraceRecord& r) { First(r).NominalPulseWidth = 0.0; }, kInvalidPulseWidth},
    {"negative rise time", [](CTraceRecord& r) { First(r).PulseRiseTime = -1e-9; }, kInvalidPulseRiseTime},
    {"bandwidth 0", [](CTraceRecord& r) { First(r).Bandwidth = 0.0; }, kInvalidBandwidth},
    {"wavelength 0", [](CTraceRecord& r) { First(r).NominalWavelength = 0.0; }, kInvalidWavelength},
    {"no averages", [](CTraceRecord& r) { First(r).NumberOfAverages = 0; }, kInvalidNumberOfAverages},
    {"high-band raw noise 0 shares the trace noise code",
     [](CTraceRecord& r) { First(r).HighBandwidthFilteredRawDataRmsNoise = 0.0; }, kInvalidRmsNoise},
    {"Fresnel correction NaN", [](CTraceRecord& r) { First(r).FresnelCorrection = kNaN; }, kInvalidFresnelCorrection},
    {"linear saturation 0", [](CTraceRecord& r) { First(r).SaturationLevelLinear = 0.0; }, kInvalidSaturationLevel},
    {"no phases", [](CTraceRecord& r) { First(r).NumberOfPhases = 0; }, kInvalidNumberOfPhases},
    {"no decimation", [](CTraceRecord& r) { First(r).NumberOfAddedSamplesDecimation = 0; }, kInvalidDecimation},
    {"low-band filter 0", [](CTraceRecord& r) { First(r).LowBandwidthFilter = 0.0; }, kInvalidLowBandwidthFilter},
    {"linear expected injection 0 shares the injection code",
     [](CTraceRecord& r) { First(r).ExpectedInjectionLinear = 0.0; }, kInvalidExpectedInjection},
    {"negative speckle noise", [](CTraceRecord& r) { First(r).SpeckleNoiseFor10nsPulse = -0.1; }, kInvalidSpeckleNoise},
};

class TraceRecordValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(TraceRecordValidation, ReportsTheFirstBadValue)
{
    // Each case gets a fresh record, so no spoiled value carries over to the next.
    CTraceRecord record;
    FillRecord(record, 200, [](int) { return 20.0; });
    GetParam().spoil(record);
    EXPECT_EQ(ValidateTraceRecord(record), GetParam().code) << GetParam().what;
}

// Without a name generator the cases are numbered from 0, so "trace values before acquisitions"
// runs as case 9. The text in the failure message identifies it.
INSTANTIATE_TEST_SUITE_P(Values, TraceRecordValidation, ::testing::ValuesIn(kValidation));

TEST(TraceRecord, WithoutAcquisitionsOnlyTheTraceValuesAreChecked)
{
    CTraceRecord record;
    FillRecord(record, 200, [](int) { return 20.0; });
    // An empty acquisition list is no error in itself: the result stays 0.
    record.ClearAcquisitions();
    EXPECT_EQ(ValidateTraceRecord(record), 0);
}

TEST(TraceRecord, LastSamplePicksTheAcquisitionUsedLast)
{
    CTraceRecord record;
    FillRecord(record, 1000, [](int) { return 20.0; });
    CAcquisitionRecord& later = record.AddAcquisition();
    // Copied before the gain mode and start are set, so that the copy cannot overwrite them.
    later.CopyFrom(record.Acquisition(0), false);
    later.m_GainMode = 2;
    // A time, not an index: 500 sampling periods put the start at sample 500. Index 999 lies after
    // it, 0 and 100 before it.
    later.UsedPortionStart = 500 * kT;
    // Addresses are compared, because the two records are largely copies and equal values would
    // not show which one was picked.
    EXPECT_EQ(record.FindAcquisitionForIndex(999), &later);
    EXPECT_EQ(record.FindAcquisitionForIndex(0), &record.Acquisition(0));
    EXPECT_EQ(record.FindAcquisitionForIndex(100), &record.Acquisition(0));
    EXPECT_EQ(record.FindHighestGainAcquisition(), &later);
}

TEST(TraceRecord, SamplesOfAnotherScaleAreBroughtTo1024PerDb)
{
    struct ScaleCase {
        double scale;
        std::uint16_t stored;
        std::uint16_t expected;
    };
    // The expected code is stored / scale * 1024: 40960 / 2048 is 20 dB, which is 20480. At 512
    // per dB, 40000 would become 80000, more than 16 bits hold, so it stops at 65535 instead of
    // wrapping round. A scale of 0 cannot be divided by and leaves the code as it was.
    const ScaleCase cases[] = {
        {2048.0, 40960, 20480}, // 20 dB stored at 2048 per dB
        {512.0, 10240, 20480},
        {1024.0, 20480, 20480},
        {512.0, 40000, 65535},  // beyond the range: held at the top
        {0.0, 20480, 20480},    // no usable scale: taken as 1024
    };
    for (const auto& c : cases) {
        CTraceRecord record;
        record.GetSamples(1)[0] = c.stored;
        record.m_ScaleFactor = c.scale;
        record.NormaliseScale();
        EXPECT_EQ(record.Sample(0), c.expected) << "scale " << c.scale;
        // The scale must change along with the samples, or later readers would convert them a
        // second time.
        EXPECT_EQ(record.m_ScaleFactor, 1024.0);
    }
}

TEST(TraceRecord, NormalisesEachSampleOfARepeatingTraceByItsOwnCode)
{
    // A long trace repeats its codes: each sample reads as its code does, wherever it stands.
    const std::uint16_t stored[] = {10240, 40000, 10240, 0, 40000, 10241, 10240};
    // Each code doubles, from 512 to 1024 per dB. The neighbours 10240 and 10241 must stay apart
    // as 20480 and 20482, and a repeated 10240 must give 20480 each time, never 40960 from being
    // converted twice.
    const std::uint16_t expected[] = {20480, 65535, 20480, 0, 65535, 20482, 20480};
    CTraceRecord record;
    // A reference to the record's own buffer, so the copy below fills the record.
    auto& samples = record.GetSamples(static_cast<int>(std::size(stored)));
    std::copy(std::begin(stored), std::end(stored), samples.begin());
    record.m_ScaleFactor = 512.0;
    record.NormaliseScale();
    for (std::size_t i = 0; i < std::size(stored); ++i)
        EXPECT_EQ(record.Sample(static_cast<int>(i)), expected[i]) << "sample " << i;
}

TEST(AcquisitionRecord, DerivedLevelsFollowTheNormalisation)
{
    CAcquisitionRecord a;
    a.NumberOfAverages = 4;
    a.BaseSumBits = 2;
    a.NormalizationExponent = 4;
    a.SaturationLevelLinear = 1e6;
    a.ExpectedInjectionLinear = 1e4;
    EXPECT_DOUBLE_EQ(a.GetGainFactor(), 1.0);
    // The level is 5·log10 of four times the linear value, so a tenfold value adds 5 dB: 4e6 gives
    // about 33.01 dB, and 4e4 below about 23.01 dB.
    EXPECT_NEAR(a.GetSaturationLevelDb(), 5.0 * std::log10(4e6), 1e-12);
    EXPECT_NEAR(a.GetExpectedInjectionDb(), 5.0 * std::log10(4e4), 1e-12);
}

TEST(AcquisitionRecord, CopyCarriesBuffersOnlyWhenAsked)
{
    CAcquisitionRecord source;
    source.m_SummedSamples = {1.0f, 2.0f};
    source.GetAdcPatch().AdcModel = "ADC";
    source.AddRecoveryTime().PeakToRbs = 12.0;
    CAcquisitionRecord target;
    // A value unlike the source's, so that a buffer left alone can be told from one copied.
    target.m_SummedSamples = {9.0f};
    target.CopyFrom(source, false);
    // Without the flag the samples stay, yet the ADC patch and the recovery times are copied all
    // the same.
    EXPECT_EQ(target.m_SummedSamples, std::vector<float>{9.0f});
    // ASSERT, because the next line dereferences the patch.
    ASSERT_TRUE(target.m_AdcPatch);
    EXPECT_EQ(target.m_AdcPatch->AdcModel, "ADC");
    ASSERT_EQ(target.m_RecoveryTimes.size(), 1u);
    target.CopyFrom(source, true);
    EXPECT_EQ(target.m_SummedSamples, source.m_SummedSamples);
    // A source without a patch must clear the target's, or the target would keep the one from the
    // earlier copy.
    source.m_AdcPatch.reset();
    target.CopyFrom(source, true);
    EXPECT_FALSE(target.m_AdcPatch);
}

} // namespace
} // namespace DuveSignalProcessing::testing
