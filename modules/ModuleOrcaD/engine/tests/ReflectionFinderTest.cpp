// The reflection and fibre-end finder on traces of simulated links and on drawn traces whose
// reflections sit where a rule turns.

#include "modules/ModuleOrcaD/engine/CReflectionFinder.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace module_orcad {
namespace {

constexpr double kReflectionPeriod = 10e-9;
constexpr double kReflectionWavelength = 1550e-9;
constexpr double kReflectionPulse = 100e-9;

// A high-gain record whose sample scale is 1, so that its linear values are the trace's.
CAcquisitionData& AddUnitRecord(CTraceData& trace, double injectionDb, double saturationDb, double noiseDb)
{
    CAcquisitionData& record = trace.AddAcquisitionData();
    record.GainMode = 2;
    record.NumberOfAverages = 1;
    record.BaseClockPeriod = kReflectionPeriod;
    record.NominalPulseWidth = kReflectionPulse;
    record.NominalWavelength = kReflectionWavelength;
    record.ExpectedInjectionLinear = std::pow(10.0, injectionDb / 5.0);
    record.SaturationLevelLinear = std::pow(10.0, saturationDb / 5.0);
    record.LowBandwidthFilteredRawDataRmsNoise = std::pow(10.0, noiseDb / 5.0);
    record.UnfilteredRawDataRmsNoise = record.LowBandwidthFilteredRawDataRmsNoise;
    return record;
}

void FillFromLink(CTraceData& trace, const simulation::SimulatedTrace& simulated)
{
    trace.Samples.assign(simulated.samples.begin(), simulated.samples.end());
    const simulation::Acquisition& acquisition = simulated.acquisition;
    CAcquisitionData& record = AddUnitRecord(trace, acquisition.injectionLevel, acquisition.saturationLevel, acquisition.rmsNoise);
    record.SummedSamples.assign(simulated.linear.begin(), simulated.linear.end());
    record.PulseRiseTime = acquisition.riseTime;
    record.PulseFallTime = acquisition.fallTime;
}

simulation::SimulatedTrace SimulateLink(simulation::Link link, int sampleCount)
{
    simulation::Acquisition acquisition;
    acquisition.sampleCount = sampleCount;
    acquisition.samplingPeriod = kReflectionPeriod;
    acquisition.pulseWidth = kReflectionPulse;
    return simulation::simulate(link, acquisition);
}

TEST(ReflectionFinderOnLinks, FindsTheConnectorsAndTheReflectiveEnd)
{
    simulation::Link link;
    using simulation::LinkElement;
    link.elements = {LinkElement::section(1500), LinkElement::connector(0.5, -40), LinkElement::section(1500),
                     LinkElement::end(-30)};
    const simulation::SimulatedTrace simulated = SimulateLink(link, 4096);
    CTraceData trace;
    FillFromLink(trace, simulated);
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();

    const auto& events = finder.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Index, 0);
    EXPECT_NEAR(events[0].Level, 40.0, 1e-9);
    int reflections = 0;
    for (const simulation::TrueEvent& truth : simulated.truth.events) {
        if (truth.peakIndex < 0)
            continue;
        ++reflections;
        ASSERT_LT(reflections, 3);
        // A reflection is as wide as the pulse: its highest sample lies anywhere on that top.
        EXPECT_NEAR(events[reflections].Index, truth.peakIndex, kReflectionPulse / kReflectionPeriod);
    }
    EXPECT_EQ(reflections, 2);
    EXPECT_NEAR(finder.GetLastReflectionPosition(), events[2].Index * kReflectionPeriod, 1e-15);

    double position = 0.0;
    double loss = 0.0;
    ASSERT_TRUE(finder.FindFiberEnd(position, loss));
    EXPECT_DOUBLE_EQ(position, events[2].Index * kReflectionPeriod);
    // The level after a reflection still holds some of the receiver's slow tail.
    EXPECT_NEAR(loss, simulated.truth.totalLoss, 0.6);
    // The backscatter sinks into the noise once the receiver has recovered from the end's reflection.
    EXPECT_GT(finder.GetFirstEndPosition(), position);
    const auto firstEnd = static_cast<size_t>(std::lround(finder.GetFirstEndPosition() / kReflectionPeriod));
    const double noise = std::pow(10.0, simulated.acquisition.rmsNoise / 5.0);
    EXPECT_LT(simulated.clean[firstEnd], 3.0 * noise);
    EXPECT_GT(simulated.clean[firstEnd - 20], noise);
}

TEST(ReflectionFinderOnLinks, NoReflectionLeavesTheStartAloneAndNoEnd)
{
    simulation::Link link;
    link.elements = {simulation::LinkElement::section(20000), simulation::LinkElement::end()};
    CTraceData trace;
    FillFromLink(trace, SimulateLink(link, 4096));
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();
    EXPECT_EQ(finder.Events().size(), 1u);
    double position = -1.0;
    double loss = -1.0;
    EXPECT_FALSE(finder.FindFiberEnd(position, loss));
    EXPECT_EQ(position, -1.0);
    // The backscatter never sinks into the noise: the end lies past the summed samples.
    EXPECT_NEAR(finder.GetEndPosition(), (static_cast<LONG>(0.0002 / kReflectionPeriod + 4096)) * kReflectionPeriod, 1e-12);
}

TEST(ReflectionFinderOnLinks, TraceWithoutRecordsYieldsNothing)
{
    CTraceData trace;
    trace.Samples.assign(100, 30000);
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();
    double position = 0.0;
    double loss = 0.0;
    EXPECT_FALSE(finder.FindFiberEnd(position, loss));
    EXPECT_EQ(finder.GetEndPosition(), 0.0);
    EXPECT_EQ(finder.GetEndPositionFromLaser(), 0.0);
}

// A drawn trace: backscatter falling 1/1024 dB a sample from 30 dB, noise at 10 dB.
class DrawnTrace : public ::testing::Test {
protected:
    void Draw(size_t count)
    {
        trace.Samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            trace.Samples[i] = static_cast<USHORT>(30720 - i);
        record = &AddUnitRecord(trace, 30.0, 70.0, 10.0);
        record->NumberOfAverages = 131000;
        record->NormalizationExponent = std::log2(131000.0);
    }
    void Peak(size_t index, double db)
    {
        for (size_t i = index; i < index + 3 && i < trace.Samples.size(); ++i)
            trace.Samples[i] = static_cast<USHORT>(db * 1024);
    }
    void Floor(size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i)
            trace.Samples[i] = 5120;
    }

    CTraceData trace;
    CAcquisitionData* record = nullptr;
};

struct EchoCase {
    const char* name;
    size_t candidate;
    LONG expectedEnd;
};

class ReflectionFinderEchoes : public DrawnTrace, public ::testing::WithParamInterface<EchoCase> { };

// The start and the reflection at 100 throw an echo at 200, strong through the start's reflection.
// A strong reflection within 3 samples of it counts as that echo, and the earlier reflection is the
// end; 4 samples away it is an end of the same score, and the later one wins.
TEST_P(ReflectionFinderEchoes, EchoWindowDecidesTheEnd)
{
    Draw(2000);
    record->InternalModuleReflection = 20.0;
    Peak(100, 55.0);
    Peak(GetParam().candidate, 55.0);
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();
    ASSERT_EQ(finder.Events().size(), 3u);
    ASSERT_GE(finder.Events()[1].Reflectance, -20.0);
    double position = 0.0;
    double loss = 0.0;
    ASSERT_TRUE(finder.FindFiberEnd(position, loss));
    EXPECT_NEAR(position, GetParam().expectedEnd * kReflectionPeriod, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Window, ReflectionFinderEchoes,
                         ::testing::Values(EchoCase{"ThreeSamplesOffIsAnEcho", 203, 100},
                                           EchoCase{"FourSamplesOffIsAnEnd", 204, 204}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawnTrace, ReflectionAfterTheEndClearsItAndTheEndIsFoundAgain)
{
    Draw(1000);
    Floor(300, 1000);
    record->InternalModuleReflection = -60.0;
    Peak(400, 40.0);
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();
    ASSERT_EQ(finder.Events().size(), 2u);
    EXPECT_EQ(finder.Events()[1].Index, 400);
    EXPECT_NEAR(finder.GetFirstEndPosition(), 300 * kReflectionPeriod, 1e-15);
    EXPECT_NEAR(finder.GetEndPosition(), 403 * kReflectionPeriod, 1e-15);
    record->TimeFromLaserToOutputConnector = 5e-9;
    EXPECT_NEAR(finder.GetEndPositionFromLaser(), 403 * kReflectionPeriod + 5e-9, 1e-15);
}

TEST_F(DrawnTrace, ReflectionAtTheTraceEndPutsTheEndTwoMicrosecondsAfterIt)
{
    Draw(1000);
    Floor(300, 1000);
    record->InternalModuleReflection = -60.0;
    Peak(998, 40.0);
    CReflectionFinder finder(trace, kReflectionWavelength, kReflectionPulse, 0);
    finder.Analyze();
    ASSERT_EQ(finder.Events().size(), 2u);
    EXPECT_NEAR(finder.GetEndPosition(), (998 + 200) * kReflectionPeriod, 1e-15);
}

} // namespace
} // namespace module_orcad
