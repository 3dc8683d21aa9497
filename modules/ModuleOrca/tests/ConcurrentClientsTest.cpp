#include "ModuleOrcaTestSupport.h"

#include "platform/modulebus/SimulatedPlatform.h"

#include <atomic>
#include <random>
#include <thread>

namespace module_orca::testing {
namespace {

struct Setting {
    double wavelength;
    double range;
    double pulse;
};

// Clients on several threads drive one module at once, as the instrument and a monitor would: starts
// and stops, settings and modes changed during the runs, and results, summary, noise and the
// platform's usage records read meanwhile. The module switches its laser off after 1 s and powers
// down after 2 s of inactivity, so that the pauses between the runs let it power down and starts
// also meet the worker while it does.
class ConcurrentClients : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        auto spec = modulebus::defaultModuleSetup();
        spec.calibration.laserOffDelay = 1;
        spec.calibration.powerDownDelay = 2;
        configure(spec);
        bringUp();
        for (double wavelength : {1310e-9, 1550e-9}) {
            SAFEARRAY* ranges = nullptr;
            ASSERT_EQ(as<IAcquisitionConfig>()->ValidRanges(wavelength, &ranges), S_OK);
            for (double range : doubles(ranges)) {
                if (range > 40000.0)
                    continue;
                SAFEARRAY* pulses = nullptr;
                ASSERT_EQ(as<IAcquisitionConfig>()->ValidPulses(wavelength, range, &pulses), S_OK);
                for (double pulse : doubles(pulses))
                    m_settings.push_back({wavelength, range, pulse});
            }
        }
        ASSERT_FALSE(m_settings.empty());
    }

    // Starts runs (acquisitions, and automatic settings on every third) and stops them after a
    // random while; no call may fail for any other reason than a run of another client.
    void runner(unsigned seed, int runs)
    {
        std::mt19937 random(seed);
        auto control = as<IAcquisitionControl>();
        for (int run = 0; run < runs; ++run) {
            const HRESULT started = run % 3 == 2 ? control->StartAutoSettings() : control->StartAcquisition();
            EXPECT_TRUE(started == S_OK || started == kBusy) << std::hex << started;
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
            const HRESULT stopped = control->Stop();
            EXPECT_EQ(stopped, S_OK) << std::hex << stopped;
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        }
    }

    void changer(unsigned seed)
    {
        std::mt19937 random(seed);
        auto config = as<IAcquisitionConfig>();
        const EAcquisitionMode modes[] = {Time, RealTime, Averaging, ContinuousAveraging};
        while (!m_done) {
            const Setting& s = m_settings[random() % m_settings.size()];
            EXPECT_EQ(config->Settings(s.wavelength, s.range, s.pulse), S_OK);
            EXPECT_EQ(config->put_Mode(modes[random() % 4]), S_OK);
            EXPECT_EQ(config->put_Time(LONG(1 + random() % 6)), S_OK);
            EXPECT_EQ(config->put_NumberOfAverages(LONG(256 << random() % 4)), S_OK);
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 15));
        }
    }

    void reader()
    {
        auto results = as<IAcquisitionResults2>();
        auto status = as<IStatus>();
        while (!m_done) {
            SAFEARRAY* array = nullptr;
            EXPECT_EQ(results->get_PropInfo(&array), S_OK);
            EXPECT_EQ(bytes(array).size(), 160u);
            double value = 0.0;
            EXPECT_EQ(results->get_NoiseFloorRms(&value), S_OK);
            EXPECT_EQ(results->get_SamplingPeriod(&value), S_OK);
            EXPECT_EQ(results->get_SaturationLevel(&value), S_OK);
            EXPECT_EQ(results->get_RawSamples(&array), S_OK);
            ushorts(array);
            ComPtr<ITrace> trace;
            EXPECT_EQ(results->get_Trace(trace.put()), S_OK);
            LONG seconds = 0;
            EXPECT_EQ(status->get_TimeElapsed(&seconds), S_OK);
            EXPECT_EQ(status->get_TimeRemaining(&seconds), S_OK);
            for (const auto& record : modulebus::SimulatedPlatform::instance().openUsageRecords())
                EXPECT_EQ(record.code, m_spec.busIdentifier);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::vector<Setting> m_settings;
    std::atomic<bool> m_done{false};
};

TEST_F(ConcurrentClients, StartsStopsAndSettingsFromSeveralThreadsLeaveTheModuleReady)
{
    std::thread changing([this] { changer(7); });
    std::thread reading([this] { reader(); });
    std::vector<std::thread> runners;
    for (unsigned seed : {1u, 2u, 3u})
        runners.emplace_back([this, seed] { runner(seed, 12); });
    for (auto& thread : runners)
        thread.join();
    m_done = true;
    changing.join();
    reading.join();

    EXPECT_EQ(m_events->count(event::Error), 0u);
    EXPECT_EQ(m_events->count(event::LiveFiberDetected), 0u) << "this fibre carries no light";
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
    EAcquisitionState running = Duve;
    as<IStatus>()->get_AcquisitionState(&running);
    EXPECT_EQ(running, Idle);

    // Nothing was lost on the way: a last acquisition runs to its end.
    auto config = as<IAcquisitionConfig>();
    ASSERT_EQ(config->Settings(1310e-9, 40000.0, 1e-6), S_OK);
    ASSERT_EQ(config->put_Mode(Time), S_OK);
    ASSERT_EQ(config->put_Time(2), S_OK);
    const auto completed = m_events->count(event::AcquisitionCompleted);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    EXPECT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, completed + 1));
}

} // namespace
} // namespace module_orca::testing
