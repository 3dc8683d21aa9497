// The first-connector check over the simulated module: its verdict on single-mode fibre at the
// boundaries of the connector loss and the reflectance, on multimode fibre, when stopped, and
// when its verdict cannot be given.

#include "EngineTestSupport.h"
#include "TestTraceGenerator.h"

#include "platform/physics/DuveDefaults.h"
#include "modules/ModuleOrcaD/engine/CDuveFirstConnectorCheck.h"
#include "platform/testing/FallsAsleep.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace module_orcad::engine_test {
namespace {

using namespace std::chrono_literals;

class ConnectorCheck : public EngineTest {
protected:
    void start(LONG laserFiberCode)
    {
        auto setup = modulebus::defaultNewerModuleSetup();
        for (auto& pulsor : setup.calibration.pulsors)
            pulsor.laser->fiberCode = static_cast<std::uint8_t>(laserFiberCode);
        configure(setup);
        ASSERT_TRUE(initializeToIdle());
        m_sink.clear();
        m_engine->SetTraceGeneratorFactory(TestTraceGenerator::factory(m_control));
    }

    // Redraws the reflectance trace (the one of eight phases) so that its connector reflects `dB`.
    void drawReflectance(double dB)
    {
        const LONG code = m_engine->GetSettings().LaserFiberCode;
        m_control->redraw = [dB, code](CTraceData& trace) {
            const CAcquisitionData& record = trace.AcquisitionData(0);
            if (record.NumberOfPhases != 8)
                return;
            const double pulse = record.NominalPulseWidth;
            const double backscatter = 10.0 * std::log10(pulse / 1e-9)
                + DuveSignalProcessing::GetNormalizedRbs(record.NominalWavelength, code);
            const double peak = ((dB - backscatter + record.FresnelCorrection) / 2.0 + trace.ExpectedInjection) * 1024.0;
            std::fill(trace.Samples.begin(), trace.Samples.end(), USHORT(0));
            trace.Samples.at(1) = static_cast<USHORT>(std::lround(peak));
        };
    }

    std::vector<RecordedEvent> runToEnd()
    {
        m_engine->StartFirstConnectorCheck();
        EXPECT_TRUE(m_sink.waitForAnyOf({"FirstConnectorCheckPass", "FirstConnectorCheckFailed", "LiveFiberDetected", "Error"}));
        return everyEventSoFar(m_sink);
    }

    std::shared_ptr<TestGeneratorControl> m_control = std::make_shared<TestGeneratorControl>();
};

struct VerdictCase {
    const char* name;
    double crossingBelowInjection; // dB under the expected injection; the connector loss is 2.5 dB
    bool crossingFound;
    double reflectance;            // dB
    const char* verdict;
};

class SingleModeVerdicts : public ConnectorCheck, public ::testing::WithParamInterface<VerdictCase> { };

TEST_P(SingleModeVerdicts, CheckPassesOnlyWithinLossAndReflectance)
{
    const VerdictCase& c = GetParam();
    start(0);
    m_control->crossingBelowInjection = c.crossingBelowInjection;
    m_control->crossingFound = c.crossingFound;
    drawReflectance(c.reflectance);
    const auto events = runToEnd();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().name, "FirstConnectorCheckStarted");
    EXPECT_EQ(events.back().name, c.verdict);
    EXPECT_EQ(events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SingleModeVerdicts,
    ::testing::Values(VerdictCase{"LossAtTheSettingPasses", 2.5, true, -40.0, "FirstConnectorCheckPass"},
        VerdictCase{"LossJustBeyondFails", 2.51, true, -40.0, "FirstConnectorCheckFailed"},
        VerdictCase{"ThreeDecibelsBelowFails", 3.0, true, -40.0, "FirstConnectorCheckFailed"},
        VerdictCase{"CrossingNotFoundFails", 0.0, false, -40.0, "FirstConnectorCheckFailed"},
        VerdictCase{"ReflectanceJustBelowTheLimitPasses", 1.0, true, -25.02, "FirstConnectorCheckPass"},
        VerdictCase{"ReflectanceJustAboveTheLimitFails", 1.0, true, -24.98, "FirstConnectorCheckFailed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectorCheck, MultimodePassesWhateverItMeasures)
{
    start(1);
    m_control->crossingBelowInjection = 20.0;
    m_control->crossingFound = false;
    drawReflectance(-5.0);
    const auto events = runToEnd();
    EXPECT_EQ(countOf(events, "FirstConnectorCheckPass"), 1u);
    EXPECT_EQ(countOf(events, "FirstConnectorCheckFailed"), 0u);
}

struct CheckStopCase {
    const char* name;
    LONG fiberCode;
    bool notify;
    size_t failed;
};

class StoppedChecks : public ConnectorCheck, public ::testing::WithParamInterface<CheckStopCase> { };

// A stopped check has not checked the connector: it never passes, on either kind of fibre.
TEST_P(StoppedChecks, StoppedCheckNeverPasses)
{
    const CheckStopCase& c = GetParam();
    start(c.fiberCode);
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    m_control->onCrossing = [&entered, released] {
        entered.set_value();
        released.wait();
    };
    m_engine->StartFirstConnectorCheck();
    entered.get_future().wait();
    std::promise<pid_t> stopping;
    std::thread stopper([&] {
        stopping.set_value(duve::testing::threadId());
        m_engine->Stop(c.notify);
    });
    // Stop sets the abort flag, then sleeps until the check ends: only then is the check let go.
    const bool waiting = duve::testing::fallsAsleep(stopping.get_future().get());
    release.set_value();
    stopper.join();
    ASSERT_TRUE(waiting) << "the stop never waited for the check";
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    if (c.failed) {
        EXPECT_TRUE(m_sink.waitForAnyOf({"FirstConnectorCheckFailed"}));
    }
    const auto events = everyEventSoFar(m_sink);
    EXPECT_EQ(countOf(events, "FirstConnectorCheckPass"), 0u);
    EXPECT_EQ(countOf(events, "FirstConnectorCheckFailed"), c.failed);
}

INSTANTIATE_TEST_SUITE_P(Fibres, StoppedChecks,
    ::testing::Values(CheckStopCase{"MultimodeNotified", 1, true, 1}, CheckStopCase{"SingleModeNotified", 0, true, 1},
        CheckStopCase{"MultimodeQuiet", 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectorCheck, UnknownFiberCodeReportsAnErrorAndLeavesTheEngineFree)
{
    // A laser fibre code the verdict does not know, as a damaged calibration would give.
    start(7);
    ASSERT_EQ(m_engine->GetSettings().LaserFiberCode, 7);
    m_engine->StartFirstConnectorCheck();
    ASSERT_TRUE(m_sink.waitForAnyOf({"Error"}));
    // Another thread takes the engine lock: the check did not leave it held. (The limit only ends
    // the hang a held lock would be.)
    auto other = std::async(std::launch::async, [&] { return m_engine->GetModuleState(); });
    ASSERT_EQ(other.wait_for(120s), std::future_status::ready);
    EXPECT_EQ(other.get(), kStateIdle);
    const auto events = everyEventSoFar(m_sink);
    EXPECT_EQ(countOf(events, "FirstConnectorCheckPass"), 0u);
    EXPECT_EQ(countOf(events, "FirstConnectorCheckFailed"), 0u);
    ASSERT_EQ(countOf(events, "Error"), 1u);
    const auto error = std::find_if(events.begin(), events.end(), [](const RecordedEvent& e) { return e.name == "Error"; });
    EXPECT_EQ(error->number, E_INVALIDARG);
    EXPECT_EQ(error->additionalInfo, "ModuleOrcaD: FirstConnectorCheck");
}

} // namespace
} // namespace module_orcad::engine_test
