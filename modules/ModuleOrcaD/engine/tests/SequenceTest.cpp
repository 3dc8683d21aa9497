// The measurement sequences over the simulated module: how each acquisition mode ends, that a
// stop gives exactly one end, that a restart follows a changed setting, and that a clone repeats
// its model.

#include "EngineTestSupport.h"
#include "TestTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>

namespace module_orcad::engine_test {
namespace {


// Runs whole acquisitions on the engine and judges them by the events they post and by the trace
// they leave. SetUp brings the engine to idle, clears the event sink and installs a test trace
// generator whose control block the test shares. A run goes on after its start call returns, so a
// test waits for the idle state or for a named event before it counts events. The engine's trace
// is then read between Lock and Unlock.
class Sequences : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(initializeToIdle());
        m_sink.clear();
        // The factory must be in place before a start, which otherwise fails with E_POINTER. It
        // captures m_control, so counters raised inside the engine's generator can be read here.
        m_engine->SetTraceGeneratorFactory(TestTraceGenerator::factory(m_control));
        const double wavelength = m_engine->GetWavelengths().front();
        const std::vector<double> pulses = m_engine->ValidPulses(wavelength, 5000.0);
        // An ASSERT, because front() on an empty list is undefined: a calibration without a pulse
        // for this range ends the setup here.
        ASSERT_FALSE(pulses.empty());
        m_engine->Settings(wavelength, 5000.0, pulses.front());
    }

    // Waits (for real) until an event of that name has come.
    bool arrives(std::string_view name) { return m_sink.waitForAnyOf({name}); }

    std::vector<RecordedEvent> settledEvents() { return everyEventSoFar(m_sink); }

    std::shared_ptr<TestGeneratorControl> m_control = std::make_shared<TestGeneratorControl>();
};

TEST_F(Sequences, AveragingEndsAfterItsOneSubAcquisitionWithOneOfEachEvent)
{
    m_engine->SetMode(2);
    m_engine->SetNumberOfAverages(64);
    m_engine->StartAcquisition();
    ASSERT_TRUE(becomesIdle());
    ASSERT_TRUE(arrives("AcquisitionCompleted"));
    const auto events = settledEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "AcquisitionStarted");
    EXPECT_EQ(countOf(events, "AcquisitionIsReady"), 1u);
    EXPECT_EQ(countOf(events, "AcquisitionCompleted"), 1u);
    EXPECT_EQ(countOf(events, "Error"), 0u);
    // GetTraceData gives a reference, so the lock is held for as long as the trace is read. Both
    // checks are EXPECTs, which let a failing test still reach Unlock.
    m_engine->Lock();
    const CTraceData& trace = m_engine->GetTraceData();
    EXPECT_EQ(trace.AcquisitionDataCount(), 1u);
    EXPECT_FALSE(trace.Samples.empty());
    m_engine->Unlock();
}

TEST_F(Sequences, TimeModeRunsItsTimeAndReportsItAsTheDuration)
{
    m_engine->SetMode(0);
    m_engine->SetTime(3);
    m_engine->StartAcquisition();
    ASSERT_TRUE(becomesIdle());
    ASSERT_TRUE(arrives("AcquisitionCompleted"));
    const auto events = settledEvents();
    EXPECT_EQ(countOf(events, "AcquisitionCompleted"), 1u);
    // Unlike the averaging mode with its single ready event, a timed run reports several
    // sub-acquisitions before its one completion.
    EXPECT_GE(countOf(events, "AcquisitionIsReady"), 2u);
    EXPECT_EQ(countOf(events, "Error"), 0u);
    EXPECT_EQ(m_engine->GetTimeElapsed(), 3);
    m_engine->Lock();
    // Low, normal and high gain were all visited within the time.
    EXPECT_GE(m_engine->GetTraceData().AcquisitionDataCount(), 2u);
    m_engine->Unlock();
}

struct StopCase {
    const char* name;
    LONG mode;
    bool notify;
    // The expected number of AcquisitionCompleted events; zero also tells the test not to wait for
    // one.
    size_t completed;
};

class StoppedSequences : public Sequences, public ::testing::WithParamInterface<StopCase> { };

TEST_P(StoppedSequences, StopEndsTheRunWithAtMostOneCompletion)
{
    const StopCase& c = GetParam();
    m_engine->SetMode(c.mode);
    m_engine->StartAcquisition();
    // Stopping after the first ready event makes sure that the run has already delivered data and
    // is not merely starting.
    ASSERT_TRUE(arrives("AcquisitionIsReady"));
    EXPECT_EQ(m_engine->GetModuleState(), kStateAcquiring);
    m_engine->Stop(c.notify);
    // No wait here: Stop must have brought the module to idle by the time it returns.
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    // A quiet stop posts no completion, so waiting for one could only fail; the count below proves
    // its absence instead.
    if (c.completed) {
        EXPECT_TRUE(arrives("AcquisitionCompleted"));
    }
    const auto events = settledEvents();
    EXPECT_EQ(countOf(events, "AcquisitionCompleted"), c.completed);
    EXPECT_EQ(countOf(events, "Error"), 0u);
    // A second stop finds nothing to stop.
    m_engine->Stop(true);
    // The second stop asks for a notification, yet a notified case stays at 1 and a quiet one at
    // 0.
    EXPECT_EQ(countOf(settledEvents(), "AcquisitionCompleted"), c.completed);
}

// ContinuousAveraging, and RealTime without a duration, run until they are stopped.
INSTANTIATE_TEST_SUITE_P(Modes, StoppedSequences,
    ::testing::Values(StopCase{"ContinuousAveragingNotified", 3, true, 1}, StopCase{"ContinuousAveragingQuiet", 3, false, 0},
        StopCase{"RealTimeNotified", 1, true, 1}, StopCase{"RealTimeQuiet", 1, false, 0},
        StopCase{"TimeNotified", 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, ChangingTheModeRestartsARunningAcquisitionQuietly)
{
    m_engine->SetMode(3);
    m_engine->StartAcquisition();
    ASSERT_TRUE(arrives("AcquisitionIsReady"));
    m_engine->SetMode(1);
    // The restart happens inside SetMode: on its return the module is acquiring again and the new
    // mode is in force.
    EXPECT_EQ(m_engine->GetModuleState(), kStateAcquiring);
    EXPECT_EQ(m_engine->GetMode(), 1);
    m_engine->Stop(true);
    ASSERT_TRUE(arrives("AcquisitionCompleted"));
    const auto events = settledEvents();
    // The restart posts a start of its own but no end for the first run.
    EXPECT_EQ(countOf(events, "AcquisitionStarted"), 2u);
    // The one completion belongs to the notified stop of the second run.
    EXPECT_EQ(countOf(events, "AcquisitionCompleted"), 1u);
}

TEST_F(Sequences, StartWhileAcquiringIsBusy)
{
    m_engine->SetMode(3);
    m_engine->StartAcquisition();
    EXPECT_EQ(codeOf([&] { m_engine->StartAcquisition(); }), engine_error::kBusy);
    // The first connector check is refused by the same rule as a second acquisition, since both
    // need the module.
    EXPECT_EQ(codeOf([&] { m_engine->StartFirstConnectorCheck(); }), engine_error::kBusy);
    // Mode 3 does not end by itself, so the test has to stop the run before the fixture is torn
    // down.
    m_engine->Stop(false);
}

TEST_F(Sequences, WithoutATraceGeneratorNothingStarts)
{
    m_engine->SetTraceGeneratorFactory({});
    EXPECT_EQ(codeOf([&] { m_engine->StartAcquisition(); }), E_POINTER);
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
}

TEST_F(Sequences, CloneRepeatsTheAveragesOfItsModel)
{
    m_engine->SetMode(0);
    m_engine->SetTime(2);
    m_engine->StartAcquisition();
    ASSERT_TRUE(becomesIdle());
    // The model run's end comes from the notification thread, maybe after the module is idle.
    ASSERT_TRUE(arrives("AcquisitionCompleted"));
    // The model is a copy taken under the lock. The clone run rewrites the engine's own trace,
    // which could then no longer serve as the reference for the comparison below.
    CTraceData model;
    m_engine->Lock();
    const CTraceData& first = m_engine->GetTraceData();
    model.Samples = first.Samples;
    model.SamplingPeriod = first.SamplingPeriod;
    model.Duration = first.Duration;
    for (size_t i = 0; i < first.AcquisitionDataCount(); ++i)
        CopyFrom(model.AddAcquisitionData(), first.AcquisitionData(i), true);
    m_engine->Unlock();
    ASSERT_GE(model.AcquisitionDataCount(), 1u);
    // This must come after the model run's completion has arrived. Otherwise that event could land
    // after the clearing, satisfy the next wait too early and raise the count to 2.
    m_sink.clear();

    m_engine->StartCloneAcquisition(&model);
    ASSERT_TRUE(becomesIdle());
    ASSERT_TRUE(arrives("AcquisitionCompleted"));
    const auto events = settledEvents();
    EXPECT_EQ(countOf(events, "AcquisitionCompleted"), 1u);
    EXPECT_EQ(countOf(events, "Error"), 0u);
    // Shows that the trace went through ComposeCloneTrace and not just the ordinary composition.
    EXPECT_GE(m_control->cloneCompositions.load(), 1);
    m_engine->Lock();
    const CTraceData& clone = m_engine->GetTraceData();
    ASSERT_EQ(clone.AcquisitionDataCount(), model.AcquisitionDataCount());
    // Records are compared by index, so the clone must visit the gain modes in its model's order.
    // Its averages may exceed the model's but must not fall short of them.
    for (size_t i = 0; i < model.AcquisitionDataCount(); ++i) {
        EXPECT_EQ(clone.AcquisitionData(i).GainMode, model.AcquisitionData(i).GainMode);
        EXPECT_GE(clone.AcquisitionData(i).NumberOfAverages, model.AcquisitionData(i).NumberOfAverages);
    }
    m_engine->Unlock();
}

TEST_F(Sequences, CloneOfATraceWithoutRecordsIsRefused)
{
    CTraceData empty;
    // A model without records and a null model get the same code, thrown by the start call itself.
    EXPECT_EQ(codeOf([&] { m_engine->StartCloneAcquisition(&empty); }), E_INVALIDARG);
    EXPECT_EQ(codeOf([&] { m_engine->StartCloneAcquisition(nullptr); }), E_INVALIDARG);
}

} // namespace
} // namespace module_orcad::engine_test
