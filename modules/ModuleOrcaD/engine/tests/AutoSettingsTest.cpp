// Automatic settings over the simulated module on links of several lengths: the range proposed
// holds the fibre end, the pulse is one of the laser's, and the run ends with exactly one of its
// end events.

#include "EngineTestSupport.h"
#include "TestTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/CAutoSettingsSequence.h"
#include "platform/simulation/Link.h"

#include <algorithm>
#include <vector>

namespace module_orcad::engine_test {
namespace {


// Keeps the proposed values beside the recorded events, so a test can compare them after the run.
// The mutex guards them because the engine reports from its own thread.
class CompletionSink : public RecordingSink {
public:
    void AutoSettingsCompleted(double range, double pulse, LONG time) override
    {
        {
            // Stored before the base class records the event, so a test woken by that event
            // already finds the values. The inner scope gives the mutex back before the base
            // method runs.
            std::lock_guard lock(m_mutex);
            m_range = range;
            m_pulse = pulse;
            m_time = time;
        }
        RecordingSink::AutoSettingsCompleted(range, pulse, time);
    }
    double range()
    {
        std::lock_guard lock(m_mutex);
        return m_range;
    }
    double pulse()
    {
        std::lock_guard lock(m_mutex);
        return m_pulse;
    }

private:
    double m_range = 0.0;
    double m_pulse = 0.0;
    LONG m_time = 0;
};

// One link and the range expected for it; the stop tests pass 0.0 because they do not compare the
// range.
struct FibreCase {
    const char* name;
    double length; // m
    int powerLevel;
    double range; // m
    int fiberCode = 0;
};

class AutoSettings : public EngineTest, public ::testing::WithParamInterface<FibreCase> {
protected:
    // Brings the engine to idle on a link of one fibre section and its end. Every laser gets the
    // case's power level and fibre code, so the result does not depend on which laser the sequence
    // uses.
    void start(const FibreCase& c)
    {
        auto setup = modulebus::defaultNewerModuleSetup();
        setup.link.elements = {simulation::LinkElement::section(c.length), simulation::LinkElement::end()};
        for (auto& pulsor : setup.calibration.pulsors) {
            pulsor.laser->powerLevel = c.powerLevel;
            pulsor.laser->fiberCode = static_cast<std::uint8_t>(c.fiberCode);
        }
        configure(setup);
        m_engine->SetPowerManagement(false);
        const auto& a = m_setup.address;
        m_engine->Initialize(a.card, a.link, a.unit, a.slot, &m_completion);
        const auto events = m_completion.waitFor(1);
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.front().name, "InitDone");
        // Drops InitDone, so that the events of a run begin with AutoSettingsStarted.
        m_completion.clear();
        m_engine->SetTraceGeneratorFactory(TestTraceGenerator::factory(m_control));
    }

    // The run to its end and every event it sent; the module's state is read while the run
    // composes its traces, when it cannot have ended yet.
    std::vector<RecordedEvent> runToEnd()
    {
        // Set before the start, because the sequence thread calls it through the generator that
        // shares m_control.
        m_control->redraw = [this](CTraceData&) { m_statesWhileRunning.push_back(m_engine->GetModuleState()); };
        m_engine->StartAutoSettings();
        // An abort or an error ends the wait as well, so a run that goes wrong is reported by the
        // test's counts.
        EXPECT_TRUE(m_completion.waitForAnyOf({"AutoSettingsCompleted", "AutoSettingsAborted", "LiveFiberDetected", "Error"}));
        auto events = everyEventSoFar(m_completion);
        EXPECT_FALSE(m_statesWhileRunning.empty());
        for (const LONG state : m_statesWhileRunning)
            EXPECT_EQ(state, kStateAutoSettings);
        return events;
    }

    CompletionSink m_completion;
    std::shared_ptr<TestGeneratorControl> m_control = std::make_shared<TestGeneratorControl>();
    // Written by the sequence thread, read once it has been joined.
    std::vector<LONG> m_statesWhileRunning;
};

TEST_P(AutoSettings, ProposedRangeHoldsTheFibreWithALaserPulse)
{
    const FibreCase& c = GetParam();
    start(c);
    const auto events = runToEnd();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "AutoSettingsStarted");
    // On failure the event after the start is printed, which tells what came instead.
    ASSERT_EQ(countOf(events, "AutoSettingsCompleted"), 1u) << (events.size() > 1 ? events[1].name : "");
    EXPECT_EQ(countOf(events, "AutoSettingsAborted"), 0u);
    const std::vector<double> pulses = m_engine->GetPulses();
    // The comparison is exact: the proposed pulse must be an unchanged entry of GetPulses.
    EXPECT_NE(std::find(pulses.begin(), pulses.end(), m_completion.pulse()), pulses.end());
    // The least rounded range with a tenth of the end to spare.
    EXPECT_DOUBLE_EQ(m_completion.range(), c.range);
}

// A 12000 m link with a tenth added needs 13200 m, and the expected range is 15000 m; 30000 m
// needs 33000 m and gets 35000 m.
INSTANTIATE_TEST_SUITE_P(Links, AutoSettings,
    ::testing::Values(FibreCase{"SingleModeTwoKilometres", 2000.0, 2, 2500.0},
        FibreCase{"SingleModeTwelveKilometres", 12000.0, 2, 15000.0},
        FibreCase{"SingleModeThirtyKilometres", 30000.0, 2, 35000.0},
        FibreCase{"LowPowerTwoKilometres", 2000.0, 1, 2500.0}, FibreCase{"LowPowerTwelveKilometres", 12000.0, 1, 15000.0},
        FibreCase{"MultimodeOneKilometre", 1000.0, 2, 1250.0, 1}, FibreCase{"MultimodeFourKilometres", 4000.0, 2, 5000.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST_F cases have no parameter, so they pass their own FibreCase to start.
class AutoSettingsStop : public AutoSettings { };

TEST_F(AutoSettingsStop, StoppedAutoSettingsEndsWithOneAbortedEvent)
{
    start(FibreCase{"Stopped", 12000.0, 2, 0.0});
    m_engine->StartAutoSettings();
    // The state must be idle as soon as Stop returns, so Stop has to wait for the sequence to end;
    // true asks for the aborted event.
    m_engine->Stop(true);
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    const auto events = everyEventSoFar(m_completion);
    EXPECT_EQ(countOf(events, "AutoSettingsAborted"), 1u);
    EXPECT_EQ(countOf(events, "AutoSettingsCompleted"), 0u);
}

TEST_F(AutoSettingsStop, QuietStopEndsWithoutAnEvent)
{
    start(FibreCase{"Quiet", 12000.0, 2, 0.0});
    m_engine->StartAutoSettings();
    // With false the run ends silently, so neither end event may appear.
    m_engine->Stop(false);
    const auto events = everyEventSoFar(m_completion);
    EXPECT_EQ(countOf(events, "AutoSettingsAborted"), 0u);
    EXPECT_EQ(countOf(events, "AutoSettingsCompleted"), 0u);
}

} // namespace
} // namespace module_orcad::engine_test
