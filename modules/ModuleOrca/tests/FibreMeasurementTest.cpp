#include "ModuleOrcaTestSupport.h"

#include "platform/simulation/ShippedLinks.h"
#include "platform/testing/CaseName.h"

#include <atomic>
#include <thread>

namespace module_orca::testing {
namespace {

using FibreMeasurement = ModuleTest;

struct FibreEndCase {
    const char* link;
    double range; // m
    double pulse; // s
};

void PrintTo(const FibreEndCase& c, std::ostream* out)
{
    *out << c.link;
}

class AutomaticSettings : public ModuleTest, public ::testing::WithParamInterface<FibreEndCase> { };

TEST_P(AutomaticSettings, FindTheFibreEndAndProposeARangeBeyondIt)
{
    auto setup = modulebus::defaultModuleSetup();
    setup.link = simulation::shippedLink(GetParam().link);
    configure(setup);
    bringUp();
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
    const auto working = m_events->waitFor(event::AutoSettingsWorkingAt);
    ASSERT_EQ(working.dispid, event::AutoSettingsWorkingAt);
    EXPECT_EQ(working.numbers[0], 80000.0) << "the longest valid range of at most 80 km";
    EXPECT_NEAR(working.numbers[1], 10000e-9, 1e-15) << "the widest valid pulse of at most 10 us";
    const auto completed = m_events->waitFor(event::AutoSettingsCompleted);
    ASSERT_EQ(completed.dispid, event::AutoSettingsCompleted);
    EXPECT_EQ(completed.numbers[0], GetParam().range);
    EXPECT_NEAR(completed.numbers[1], GetParam().pulse, 1e-15);
    EXPECT_EQ(completed.numbers[2], 15.0) << "the acquisition time";
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

// 25 km: the first range of at least 25 km is 40 km, whose default pulse is 500 ns. 80 km: the far
// end lies deep in the noise of the short measurement, so the slope search settles some kilometres
// before it, under 75 km: the 80 km range is proposed, with its default pulse of 1 us.
INSTANTIATE_TEST_SUITE_P(Links, AutomaticSettings,
    ::testing::Values(FibreEndCase{"span-25km", 40000.0, 500e-9}, FibreEndCase{"span-80km", 80000.0, 1000e-9}),
    [](const auto& info) { return duve::testing::caseName(info.param.link); });

// A Stop that races the search's result ends the search with exactly one of AutoSettingsAborted
// (the stop was taken first: the result is dropped) and AutoSettingsCompleted (the result was
// handled first: the stop finds nothing running); either way it returns S_OK and the event says which.
void expectTheSearchEndedOnceBy(EventRecorder& events, DISPID end)
{
    const std::size_t aborted = events.count(event::AutoSettingsAborted);
    const std::size_t completed = events.count(event::AutoSettingsCompleted);
    EXPECT_EQ(aborted + completed, 1u) << aborted << " aborted, " << completed << " completed";
    if (end != 0) {
        EXPECT_EQ(events.count(end), 1u) << "event " << end;
    }
}

// Stopped by a client of the apartment while it delivers the progress: the result the worker posts
// after the progress cannot have been handled yet, however the threads run.
TEST_F(FibreMeasurement, StoppingAutomaticSettingsAbortsThem)
{
    bringUp();
    std::atomic<HRESULT> stopped {E_FAIL};
    m_events->onEvent(event::AutoSettingsWorkingAt, [&] { stopped = as<IAcquisitionControl>()->Stop(); });
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
    ASSERT_TRUE(m_events->waitForCount(event::AutoSettingsAborted, 1));
    deliverPendingEvents();
    EXPECT_EQ(stopped.load(), S_OK) << std::hex << stopped.load();
    expectTheSearchEndedOnceBy(*m_events, event::AutoSettingsAborted);
}

TEST_F(FibreMeasurement, AStopRacingTheAutomaticSettingsResultEndsThemOnce)
{
    struct Race {
        const char* order;
        bool afterTheResult; // the client waits for the result before it stops
        DISPID end;          // 0: whichever came first
    };
    const Race races[] = {
        {"stopped once the progress is reported, racing the result", false, 0},
        {"stopped after the result was delivered", true, event::AutoSettingsCompleted},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.order);
        configure(modulebus::defaultModuleSetup());
        bringUp();
        ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
        const DISPID awaited = race.afterTheResult ? event::AutoSettingsCompleted : event::AutoSettingsWorkingAt;
        ASSERT_EQ(m_events->waitFor(awaited).dispid, awaited);
        const HRESULT stopped = as<IAcquisitionControl>()->Stop();
        deliverPendingEvents();
        EXPECT_EQ(stopped, S_OK) << std::hex << stopped;
        expectTheSearchEndedOnceBy(*m_events, race.end);
        LONG state = 0;
        m_module->GetModuleState(&state);
        EXPECT_EQ(state, Ready);
        m_module = nullptr;
    }
}

// A time limit that switches averaging on or off makes the search start its pass over, before the
// pass waits for data; a stop must still end it while a client keeps switching.
TEST_F(FibreMeasurement, StoppingAutomaticSettingsWhileTheTimeLimitKeepsChangingAbortsThem)
{
    bringUp();
    ASSERT_EQ(as<IAcquisitionConfig>()->put_Mode(Time), S_OK);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        auto config = as<IAcquisitionConfig>();
        for (int i = 0; !done; ++i)
            config->put_Time(i % 2 ? 1 : 6);
    });
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
    m_events->waitFor(event::AutoSettingsWorkingAt);
    const HRESULT stopped = as<IAcquisitionControl>()->Stop();
    done = true;
    changer.join();
    EXPECT_EQ(stopped, S_OK) << std::hex << stopped;
    EXPECT_TRUE(m_events->waitForCount(event::AutoSettingsAborted, 1));
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

TEST_F(FibreMeasurement, AutomaticSettingsWithLightInTheFibreReportALiveFibre)
{
    bringUp();
    auto faults = simulated().faults();
    faults.lightInFibre = true;
    simulated().setFaults(faults);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::LiveFiberDetected).dispid, event::LiveFiberDetected);
    deliverPendingEvents();
    EXPECT_EQ(m_events->count(event::AutoSettingsWorkingAt), 0u) << "nothing was measured";
    EXPECT_EQ(m_events->count(event::AutoSettingsAborted), 0u);
}

TEST_F(FibreMeasurement, TheFirstConnectorCheckPassesOnAGoodConnector)
{
    bringUp();
    ASSERT_EQ(as<IAcquisitionControl>()->StartFirstConnectorCheck(), S_OK);
    EXPECT_EQ(m_events->waitFor(event::FirstConnectorCheckPass).dispid, event::FirstConnectorCheckPass);
    deliverPendingEvents();
    EXPECT_EQ(m_events->count(event::FirstConnectorCheckFailed), 0u);
}

} // namespace
} // namespace module_orca::testing
