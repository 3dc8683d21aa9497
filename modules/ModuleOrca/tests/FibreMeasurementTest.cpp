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

TEST_F(FibreMeasurement, StoppingAutomaticSettingsAbortsThem)
{
    bringUp();
    ASSERT_EQ(as<IAcquisitionControl>()->StartAutoSettings(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::AutoSettingsWorkingAt).dispid, event::AutoSettingsWorkingAt);
    ASSERT_EQ(as<IAcquisitionControl>()->Stop(), S_OK);
    ASSERT_TRUE(m_events->waitForCount(event::AutoSettingsAborted, 1));
    deliverPendingEvents();
    EXPECT_EQ(m_events->count(event::AutoSettingsCompleted), 0u);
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
