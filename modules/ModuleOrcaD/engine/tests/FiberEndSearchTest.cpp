// The fibre-end search on records of simulated links: a link that ends inside the record, one that
// runs past it, and the choice of gain records in a trace.

#include "modules/ModuleOrcaD/engine/FiberEndSearch.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace module_orcad {
namespace {

constexpr double kSearchPeriod = 10e-9;
constexpr double kSearchDrop = 3.0;
constexpr double kSearchRise = 1.0;

struct SearchedLink {
    simulation::SimulatedTrace simulated;
    CAcquisitionData record;
};

// A record whose summed samples are the link's linear trace (sample scale 1).
SearchedLink SearchedRecord(double sectionLength, LONG gainMode)
{
    simulation::Link link;
    link.elements = {simulation::LinkElement::section(sectionLength), simulation::LinkElement::end()};
    simulation::Acquisition acquisition;
    acquisition.samplingPeriod = kSearchPeriod;
    acquisition.sampleCount = 16384;
    SearchedLink searched{simulation::simulate(link, acquisition), {}};
    CAcquisitionData& record = searched.record;
    record.GainMode = gainMode;
    record.NumberOfAverages = 1;
    record.BaseClockPeriod = kSearchPeriod;
    record.NominalPulseWidth = acquisition.pulseWidth;
    record.NominalWavelength = acquisition.wavelength;
    record.Bandwidth = record.LowBandwidthFilter = 1e8;
    record.ExpectedInjectionLinear = std::pow(10.0, acquisition.injectionLevel / 5.0);
    record.SaturationLevelLinear = std::pow(10.0, acquisition.saturationLevel / 5.0);
    record.LowBandwidthFilteredRawDataRmsNoise = std::pow(10.0, acquisition.rmsNoise / 5.0);
    record.SummedSamples.assign(searched.simulated.linear.begin(), searched.simulated.linear.end());
    return searched;
}

TEST(FiberEndSearch, FindsTheEndOfALinkInsideTheRecord)
{
    const SearchedLink link = SearchedRecord(10000.0, 2);
    FiberEndResult result;
    ASSERT_TRUE(SearchFiberEnd(0.0, kSearchDrop, kSearchRise, link.record, 0, result));
    const double truth = link.simulated.truth.events.back().index * kSearchPeriod;
    EXPECT_NEAR(result.EndPosition, truth, 5 * kSearchPeriod);
    // The backscatter falls into the noise at once: far more than the drop threshold.
    EXPECT_TRUE(result.StrongDrop);
    EXPECT_FALSE(result.Saturated);
    EXPECT_NEAR(result.InjectionMargin, link.simulated.truth.totalLoss, 0.3);
    EXPECT_EQ(result.LevelMargin, result.InjectionMargin);
}

TEST(FiberEndSearch, LinkRunningPastTheRecordHasNoEnd)
{
    const SearchedLink link = SearchedRecord(30000.0, 2);
    FiberEndResult result;
    EXPECT_FALSE(SearchFiberEnd(0.0, kSearchDrop, kSearchRise, link.record, 0, result));
    // The margin is the loss up to the last reference, at the record's end; the end itself is
    // moved back from there over the stretch that stays below the expected slope.
    const double recordEnd = (link.record.SummedSamples.size() - 1) * kSearchPeriod;
    const double lossPerSecond = link.simulated.truth.sections.front().attenuation / 1000.0 * link.simulated.metresPerSample / kSearchPeriod;
    EXPECT_NEAR(result.InjectionMargin, lossPerSecond * recordEnd, 0.3);
    EXPECT_EQ(result.LevelMargin, result.InjectionMargin);
    EXPECT_GT(result.EndPosition, 0.0);
    EXPECT_LT(result.EndPosition, recordEnd);
    EXPECT_FALSE(result.Saturated);
}

TEST(FiberEndSearch, TraceSearchTakesTheRecordsItHas)
{
    CTraceData trace;
    double position = -1.0;
    double margin = -1.0;
    bool saturated = true;
    EXPECT_FALSE(SearchFiberEndInTrace(trace, kSearchDrop, kSearchRise, 0, position, margin, saturated));
    EXPECT_EQ(position, -1.0);

    const SearchedLink link = SearchedRecord(10000.0, 0);
    CopyFrom(trace.AddAcquisitionData(), link.record, true);
    FiberEndResult alone;
    ASSERT_TRUE(SearchFiberEnd(link.record.RangeStart, kSearchDrop, kSearchRise, link.record, 0, alone));
    ASSERT_TRUE(SearchFiberEndInTrace(trace, kSearchDrop, kSearchRise, 0, position, margin, saturated));
    EXPECT_EQ(position, alone.EndPosition);
    EXPECT_EQ(margin, alone.InjectionMargin);
    EXPECT_FALSE(saturated);
}

TEST(RecordPositions, LevelCodesAndIndexes)
{
    EXPECT_EQ(RatioToTraceLevelCode(1.0), 0);
    EXPECT_EQ(RatioToTraceLevelCode(std::nan("")), 0);
    EXPECT_EQ(RatioToTraceLevelCode(10.0), 5120);
    EXPECT_EQ(RatioToTraceLevelCode(1e300), 65535);
    CAcquisitionData record;
    record.BaseClockPeriod = 8e-9;
    record.NumberOfAddedSamplesDecimation = 2;
    record.NumberOfPhases = 4;
    record.TimeToOutputConnector = 1e-7;
    EXPECT_DOUBLE_EQ(IndexToPosition(record, 10), 4e-8 - 1e-7);
    EXPECT_EQ(PositionToIndex(record, IndexToPosition(record, 10)), 10);
    record.RangeStart = 2e-8;
    EXPECT_EQ(OriginPositionToIndex(record, 6e-8), 10);
}

} // namespace
} // namespace module_orcad
