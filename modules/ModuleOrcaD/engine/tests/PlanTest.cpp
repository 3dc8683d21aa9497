// The acquisition plan's step cycles by laser, calibration family, the pulse's gain modes and
// the options; its replace requests; and the repetition-rate probe's pulse choice and trace
// analysis on drawn traces.

#include "EngineTestSupport.h"
#include "TestTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionPlan.h"
#include "modules/ModuleOrcaD/engine/CRepRateOptimizer.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"

#include <algorithm>

namespace module_orcad::engine_test {
namespace {

constexpr double kPulse = 1e-6;

class PlanFixture : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(initializeToIdle());
        m_context = std::make_unique<CModuleContext>(m_clock);
        // The calibration is not copyable: it travels through its byte form.
        CByteStream stream;
        WriteCalibrationTree(stream, CEepromVersionTable(), m_engine->GetCalibration());
        stream.SetPosition(0);
        CEepromVersionTable versions;
        ReadCalibrationTree(stream, versions, m_context->Calibration);
        m_context->Settings = m_engine->GetSettings();
        m_context->Settings.Wavelength = m_engine->GetWavelengths().front();
        m_context->Settings.Pulse = kPulse;
        m_context->Settings.RangeTime = 5e-5;
        m_context->Settings.LaserFiberCode = 0;
    }

    CLaser& laser() { return *FindPulsorByWavelength(m_context->Calibration, m_context->Settings.Wavelength).Laser.get(); }

    // Keeps only the gain modes listed for the plan's pulse.
    void keepGainModes(std::initializer_list<LONG> modes)
    {
        CPulse& pulse = FindPulse(laser(), kPulse);
        std::vector<CRxGainMode> kept;
        for (BYTE i = 0; i < pulse.RxGainModes.count(); ++i) {
            if (std::find(modes.begin(), modes.end(), pulse.RxGainModes.at(i)->GainMode) != modes.end())
                kept.push_back(*pulse.RxGainModes.at(i));
        }
        pulse.RxGainModes.clear();
        for (const CRxGainMode& mode : kept)
            pulse.RxGainModes.append() = mode;
    }

    std::unique_ptr<CAcquisitionPlan> plan()
    {
        return std::make_unique<CAcquisitionPlan>(m_engine->GetRegisters().Bus(), *m_context, m_engine->Laser(),
            m_engine->Hardware(), m_context->Settings.Wavelength, kPulse, TestTraceGenerator::factory(m_control));
    }

    AcquisitionWindow window()
    {
        AcquisitionWindow w;
        w.EP = 2000;
        w.EPP = 100;
        return w;
    }

    std::unique_ptr<CModuleContext> m_context;
    std::shared_ptr<TestGeneratorControl> m_control = std::make_shared<TestGeneratorControl>();
};

struct TemplateCase {
    const char* name;
    std::vector<LONG> gainModes;
    LONG powerLevel;
    LONG family;
    LONG fiberCode;
    bool highResolution;
    LONG gainModeOption;
    int steps;
    double firstShare;
    LONG firstGain;
    double lastShare;
    LONG lastGain;
};

class PlanTemplates : public PlanFixture, public ::testing::WithParamInterface<TemplateCase> { };

TEST_P(PlanTemplates, StandardPlanCyclesThroughItsTemplate)
{
    const TemplateCase& c = GetParam();
    if (c.gainModes.size() == 1)
        keepGainModes({c.gainModes[0]});
    else if (c.gainModes.size() == 2)
        keepGainModes({c.gainModes[0], c.gainModes[1]});
    laser().PowerLevel = c.powerLevel;
    m_context->Calibration.DuveFamily = c.family;
    m_context->Settings.LaserFiberCode = c.fiberCode;
    m_context->Settings.HighResolution = c.highResolution;
    m_context->Settings.GainModeOption = c.gainModeOption;
    m_context->Settings.CustomGainMode = 2;
    auto p = plan();
    AcquisitionWindow w = window();
    p->Build(w, kPlanStandard, 30.0);
    ASSERT_EQ(p->StepCount(), c.steps);
    EXPECT_DOUBLE_EQ(p->Step(0).Share, c.firstShare);
    EXPECT_EQ(p->Step(0).GainMode, c.firstGain);
    EXPECT_DOUBLE_EQ(p->Step(c.steps - 1).Share, c.lastShare);
    EXPECT_EQ(p->Step(c.steps - 1).GainMode, c.lastGain);
    for (int i = 0; i < c.steps; ++i)
        EXPECT_LE(p->Step(i).Share, 8.0);
}

INSTANTIATE_TEST_SUITE_P(Templates, PlanTemplates,
    ::testing::Values(
        TemplateCase{"RegularNormalAndHigh", {1, 2}, 2, 0, 0, false, 0, 15, 0.5, 1, 4.0, 2},
        TemplateCase{"RegularAllThreeGains", {0, 1, 2}, 2, 0, 0, false, 0, 18, 0.5, 0, 4.0, 2},
        TemplateCase{"RegularHighResolutionTriplesUpToEight", {1, 2}, 2, 0, 0, true, 0, 15, 1.5, 1, 8.0, 2},
        TemplateCase{"RegularNormalAndLow", {0, 1}, 2, 0, 0, false, 0, 14, 0.5, 1, 4.0, 1},
        TemplateCase{"RegularNormalOnly", {1}, 2, 0, 0, false, 0, 13, 0.5, 1, 4.0, 1},
        TemplateCase{"LowGainOnly", {0}, 2, 0, 0, false, 0, 13, 1.0, 0, 2.0, 0},
        TemplateCase{"UltraLowPowerAllThreeGains", {0, 1, 2}, 1, 0, 0, false, 0, 17, 1.0, 0, 4.0, 2},
        TemplateCase{"FamilyENormalOnly", {1}, 2, 1, 0, false, 0, 12, 1.0, 1, 4.0, 1},
        TemplateCase{"CustomGainWhateverThePulseOffers", {0, 1, 2}, 2, 0, 0, false, 2, 11, 4.0, 2, 4.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFixture, PulseWithoutLowOrNormalGainHasNoPlan)
{
    keepGainModes({2});
    auto p = plan();
    AcquisitionWindow w = window();
    EXPECT_EQ(codeOf([&] { p->Build(w, kPlanStandard, 30.0); }), E_INVALIDARG);
    EXPECT_EQ(codeOf([&] { p->Build(w, 4, 30.0); }), E_INVALIDARG);
}

TEST_F(PlanFixture, WithoutLowGainTheReanalysisOpensTheCycle)
{
    keepGainModes({1, 2});
    auto p = plan();
    AcquisitionWindow w = window();
    p->Build(w, kPlanStandard, 30.0);
    // The low-gain steps are left out, so the normal-gain step with the re-analysis comes first.
    for (int i = 0; i < p->StepCount(); ++i)
        EXPECT_EQ(p->Step(i).Reanalysis, i == 0) << i;
}

struct ReplaceCase {
    const char* name;
    LONG gainMode;
    int cursor;
    bool granted;
};

class ReplaceRequests : public PlanFixture, public ::testing::WithParamInterface<ReplaceCase> { };

TEST_P(ReplaceRequests, ReplaceRequestIsGrantedOnlyEarlyInTheCycle)
{
    const ReplaceCase& c = GetParam();
    m_context->Settings.RepetitionPeriodOption = 1; // no re-analysis while stepping
    auto p = plan();
    AcquisitionWindow w = window();
    p->Build(w, kPlanStandard, 30.0);
    CTraceData trace;
    CAcquisitionData& disturbed = trace.AddAcquisitionData();
    disturbed.ExcludedOffsetZoneStart = 3;
    disturbed.ExcludedOffsetZoneEnd = 9;
    EXPECT_TRUE(p->CheckExcludedOffsetZones(trace));
    for (int i = 0; i < c.cursor; ++i) {
        LONG gain = 1;
        p->NextStep(w, gain, trace, 100.0, false, true);
    }
    EXPECT_EQ(p->TakeReplaceRequest(c.gainMode), c.granted);
    // A granted request is taken once.
    EXPECT_FALSE(p->TakeReplaceRequest(c.gainMode));
}

INSTANTIATE_TEST_SUITE_P(Limits, ReplaceRequests,
    ::testing::Values(ReplaceCase{"LowAtNine", 0, 9, true}, ReplaceCase{"LowAtTen", 0, 10, false},
        ReplaceCase{"NormalAtSix", 1, 6, true}, ReplaceCase{"NormalAtSeven", 1, 7, false},
        ReplaceCase{"HighAtSeven", 2, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFixture, CloneOfManyAveragesIsSplitIntoBlocks)
{
    m_engine->SetTraceGeneratorFactory(TestTraceGenerator::factory(m_control));
    CTraceData model;
    CAcquisitionData& record = model.AddAcquisitionData();
    record.GainMode = 1;
    record.NumberOfAverages = 300000;
    record.NumberOfPhases = 1;
    record.NumberOfAddedSamplesDecimation = 1;
    record.BaseClockPeriod = 25e-9;
    record.RangeEnd = 5e-5;
    record.RepetitionPeriod = 1e-4;
    auto p = plan();
    AcquisitionWindow w = window();
    p->BuildFromTrace(w, kPlanStandard, 30.0, model);
    ASSERT_EQ(p->StepCount(), 3);
    EXPECT_EQ(p->Step(0).Averages, 131071u);
    EXPECT_EQ(p->Step(1).Averages, 131071u);
    EXPECT_EQ(p->Step(2).Averages, 300000u - 2 * 131071u);
}

// ---- The repetition-rate probe ----------------------------------------------------------------

struct ProbePulseCase {
    const char* name;
    double reference;
    LONG family;
    double pulse;
};

class ProbePulses : public PlanFixture, public ::testing::WithParamInterface<ProbePulseCase> { };

TEST_P(ProbePulses, ProbePulseIsTheLongestBelowItsLimit)
{
    const ProbePulseCase& c = GetParam();
    m_context->Calibration.DuveFamily = c.family;
    CRepRateOptimizer optimizer(m_engine->GetRegisters().Bus(), *m_context, m_engine->Laser(), m_engine->Hardware(),
        TestTraceGenerator::factory(m_control));
    EXPECT_DOUBLE_EQ(optimizer.ChooseProbePulse(c.reference), c.pulse);
}

// The simulated laser has pulses of 10 ns, 100 ns, 1 us and 10 us.
INSTANTIATE_TEST_SUITE_P(References, ProbePulses,
    ::testing::Values(ProbePulseCase{"ShortReferenceBelowFiveMicroseconds", 1e-7, 0, 1e-6},
        ProbePulseCase{"LongReferenceBelowFifteenMicroseconds", 1e-6, 0, 1e-5},
        ProbePulseCase{"FamilyEBelowFiveMicroseconds", 1e-6, 1, 1e-6},
        ProbePulseCase{"FamilyEWithLongReference", 6e-6, 1, 1e-5}),
    [](const auto& info) { return std::string(info.param.name); });

// A trace of noise (codes around `noise` dB) that stands out at one index.
void DrawProbe(CTraceData& trace, size_t count, double noiseDb, size_t standsOut, double standsOutDb)
{
    trace.RmsNoise = noiseDb;
    trace.ExpectedInjection = 40.0;
    trace.SaturationLevel = 45.0;
    trace.SamplingPeriod = 1e-7;
    trace.Samples.assign(count, static_cast<USHORT>(noiseDb * 1024));
    trace.Samples[standsOut] = static_cast<USHORT>(standsOutDb * 1024);
    CAcquisitionData& record = trace.AddAcquisitionData();
    record.SummedSamples.resize(count);
    for (size_t i = 0; i < count; ++i)
        record.SummedSamples[i] = float((i % 7) * 0.1);
}

struct AnalysisCase {
    const char* name;
    size_t standsOut;
    double standsOutDb; // above the noise
    double endA;        // seconds
    double endB;
};

class ProbeAnalysis : public PlanFixture, public ::testing::WithParamInterface<AnalysisCase> { };

TEST_P(ProbeAnalysis, WalkBackStopsAtTheFirstSampleThatStandsOut)
{
    const AnalysisCase& c = GetParam();
    CTraceData trace;
    DrawProbe(trace, 1000, 10.0, c.standsOut, 10.0 + c.standsOutDb);
    CRepRateOptimizer optimizer(m_engine->GetRegisters().Bus(), *m_context, m_engine->Laser(), m_engine->Hardware(),
        TestTraceGenerator::factory(m_control));
    optimizer.AnalyseProbeTrace(trace, 1e-6, 1e-3);
    EXPECT_NEAR(optimizer.EndCandidateA(), c.endA, 1e-12);
    EXPECT_NEAR(optimizer.EndCandidateB(), c.endB, 1e-12);
    EXPECT_NEAR(optimizer.LevelThreshold(), optimizer.MeasuredDynamicRange() - 8.6, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Traces, ProbeAnalysis,
    ::testing::Values(
        // 8 dB above the noise: above noise + 7 dB, the walk stops there.
        AnalysisCase{"StrongSampleEndsTheWalk", 600, 8.0, 602e-7, 602e-7},
        // Among the last ten samples the statistics are too few: the walk stops at once.
        AnalysisCase{"SampleAmongTheLastTen", 995, 4.0, 997e-7, 997e-7},
        // Before the minimum period both candidates are raised to it.
        AnalysisCase{"EndBeforeTheMinimumPeriod", 5, 8.0, 1e-6, 1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanFixture, TraceUnderTheNoiseAtOnceKeepsTheSaturationLevel)
{
    CTraceData trace;
    DrawProbe(trace, 2000, 10.0, 0, 10.0);
    CRepRateOptimizer optimizer(m_engine->GetRegisters().Bus(), *m_context, m_engine->Laser(), m_engine->Hardware(),
        TestTraceGenerator::factory(m_control));
    CAcquisitionData& record = trace.AcquisitionData(0);
    record.NominalWavelength = 1310e-9;
    record.BaseClockPeriod = 1e-7;
    EXPECT_DOUBLE_EQ(optimizer.FindLossEventLevel(1e-4, trace, record), trace.ExpectedInjection - trace.SaturationLevel);
}

} // namespace
} // namespace module_orcad::engine_test

namespace module_orcad::engine_test {
namespace {

struct OffsetCase {
    const char* name;
    double offsetTime; // s of round-trip time, set through its metres
    double end;        // s: one sample past the walk's last index
};

class RangeEndOffsets : public PlanFixture, public ::testing::WithParamInterface<OffsetCase> { };

// The settings keep the acquisition offset in metres; the walk's last index needs it as a time.
TEST_P(RangeEndOffsets, OffsetMovesTheLastIndexByItsRoundTripTime)
{
    const OffsetCase& c = GetParam();
    SetOffset(m_context->Settings, c.offsetTime * DistancePerSecond());
    CTraceData trace;
    DrawProbe(trace, 2000, 10.0, 0, 10.0);
    CAcquisitionData& record = trace.AcquisitionData(0);
    record.NominalWavelength = 1310e-9;
    record.BaseClockPeriod = 1e-7;
    CRepRateOptimizer optimizer(m_engine->GetRegisters().Bus(), *m_context, m_engine->Laser(), m_engine->Hardware(),
        TestTraceGenerator::factory(m_control));
    // Nothing stands out of the noise: the search back from the end stops at the last index.
    EXPECT_NEAR(optimizer.FindEndByLevelDrop(1.05e-5, trace, record), c.end, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Offsets, RangeEndOffsets,
    ::testing::Values(OffsetCase{"NoOffset", 0.0, 107e-7}, OffsetCase{"TenMicroseconds", 1e-5, 207e-7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace module_orcad::engine_test
