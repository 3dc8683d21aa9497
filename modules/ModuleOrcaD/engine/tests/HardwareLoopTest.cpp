// The hardware loops over the simulated module: the offset loop, the optical power and live
// fibre, the APD regulation following a temperature change, the memory test, the light source,
// its blinking, pulse-width modulation and the locator on their timelines, and the locator retry.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/CReceiverChainModel.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/ModuleLocation.h"
#include "platform/modulebus/ClockWaits.h"

#include <cmath>
#include <optional>
#include <thread>

namespace module_orcad::engine_test {
namespace {

using namespace std::chrono_literals;

class HardwareLoops : public EngineTest {
protected:
    // Moves the clock and gives the engine's threads the real time to follow it.
    void pass(std::chrono::milliseconds time)
    {
        for (auto left = time; left.count() > 0; left -= 50ms) {
            m_clock->advance(std::min(left, std::chrono::milliseconds(50)));
            std::this_thread::sleep_for(2ms);
        }
    }

    // Waits for real until the condition holds, moving the clock a step at a time.
    template <class Condition>
    bool becomes(Condition condition, std::chrono::milliseconds step = 10ms)
    {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            m_clock->advance(step);
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    }
};

TEST_F(HardwareLoops, OffsetLoopBringsTheDarkLevelToItsTarget)
{
    ASSERT_TRUE(initializeToIdle());
    const double level = m_engine->AdjustAmplificationChainOffset(1, 2.0, 0x11, 0x12);
    m_engine->Lock();
    const auto offsets = m_engine->Hardware().Offsets();
    m_engine->Unlock();
    const auto entry = std::find_if(offsets.begin(), offsets.end(),
        [](const COffsetEntry& e) { return e.Matches(1, 2.0, 0x11, 0x12); });
    ASSERT_NE(entry, offsets.end());
    EXPECT_LE(std::abs(level - entry->TargetLevel), entry->FinalTolerance);
    // The converter's zero is 4 mV off its calibration: the loop moved the dither DAC from the
    // calibration's own value to make up for it.
    CReceiverChainModel model(m_engine->GetCalibration(), 1, 2.0, 0x11, 0x12, 1.31e-6);
    model.SetIdeal(false);
    EXPECT_GT(std::abs(entry->CurrentDac - model.DitherCodeOfSummingNode(0.1)), 3.0);
    EXPECT_EQ(module().registerValue(36), 0x11u); // relay closed again
}

TEST_F(HardwareLoops, LiveFibreIsDetected)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    configure(setup);
    ASSERT_TRUE(initializeToIdle());
    EXPECT_LT(m_engine->ReadApdOpticalPower(1), 1e-7);
    setup.faults.liveFibre = true;
    module().setFaults(setup.faults);
    EXPECT_GT(m_engine->ReadApdOpticalPower(1), 1e-7);
    m_engine->Lock();
    const HRESULT code = codeOf([&] { m_engine->Hardware().AdjustDcOffset(1, 10.0, 0x21, 0x12); });
    m_engine->Unlock();
    EXPECT_EQ(code, engine_error::kLiveFiber);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "AdjustDcOffset_LiveFiberDetected.pgr"));
}

TEST_F(HardwareLoops, ApdRegulationFollowsATemperatureChange)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->SetApdPower(true);
    m_engine->SetApdGain(1, 10.0);
    const double before = module().apdGain();
    EXPECT_NEAR(before, 10.0, 0.5);
    const USHORT codeBefore = module().registerValue(16) & 0x0FFF;
    module().setTemperatures(26.5, 31.5);
    pass(2100ms);
    ASSERT_TRUE(becomes([&] { return (module().registerValue(16) & 0x0FFF) != codeBefore; }));
    EXPECT_GT(module().registerValue(16) & 0x0FFF, codeBefore); // a warmer APD needs more bias
    EXPECT_NEAR(module().apdGain(), 10.0, 0.5);
    EXPECT_TRUE(m_sink.events().size() == 1) << "the regulation posted an error";
}

TEST_F(HardwareLoops, ApdTemperatureMayRiseSlowlyButNotJumpWithinASecond)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->SetApdPower(true);
    m_engine->SetApdGain(1, 10.0);
    // 3 degrees over 10 s, a step a second: the regulation every 2 s sees a slope under 1 degree/s.
    for (int second = 1; second <= 10; ++second) {
        module().setTemperatures(25.0 + 0.3 * second, 30.0 + 0.3 * second);
        pass(1000ms);
    }
    EXPECT_EQ(codeOf([&] { m_engine->SetApdGain(1, 10.0); }), S_OK);
    // Under a second apart the difference itself is compared, not divided by the time.
    module().setTemperatures(31.0, 36.0);
    pass(500ms);
    EXPECT_EQ(codeOf([&] { m_engine->SetApdGain(1, 10.0); }), engine_error::kApdTemperatureSlew);
    bool dumped = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        dumped = dumped || entry.path().filename().string().ends_with("Register dump ApdTemperatureDifferenceTooHigh.txt");
    EXPECT_TRUE(dumped);
    EXPECT_EQ(m_sink.events().size(), 1u) << "the regulation posted an error";
}

TEST_F(HardwareLoops, MemoryTestPasses)
{
    ASSERT_TRUE(initializeToIdle());
    EXPECT_TRUE(m_engine->PerformModuleMemoryTest());
    EXPECT_TRUE(std::filesystem::exists(m_folder / "DUVELastMemoryTest.txt"));
    EXPECT_NE(module().registerValue(65), 71u) << "the memory-test mode was left on";
}

TEST_F(HardwareLoops, PwmRunsContinuouslyUntilStopped)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->StartPWM(1310e-9, 1e-6, 0.005, 0.0, 0.5);
    EXPECT_TRUE(module().isContinuous());
    EXPECT_TRUE(module().isLaserEmitting());
    EXPECT_EQ(module().registerValue(31) & 0x07, 2u); // the 1310 nm laser's pulse driver
    EXPECT_EQ(module().registerValue(56), 1u);        // one pulse per burst without modulation
    m_engine->StopPWM();
    EXPECT_FALSE(module().isFpgaRunning());
    EXPECT_EQ(codeOf([&] { m_engine->StartPWM(1310e-9, 1e-6, 0.6, 0.0, 0.5); }), engine_error::kDutyCycleTooHigh);
}

TEST_F(HardwareLoops, BlinkingSourceTogglesEveryHalfPeriod)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->SetLaserBlinkModulation(true, 1.0);
    m_engine->StartSourceMode();
    EXPECT_EQ(m_engine->GetModuleState(), kStateSource);
    EXPECT_TRUE(module().isLaserEmitting());
    EXPECT_TRUE(modulebus::SimulatedPlatform::instance().isLaserEmitting(m_setup.address));
    ASSERT_TRUE(becomes([&] { return !module().isLaserEmitting(); }));
    ASSERT_TRUE(becomes([&] { return module().isLaserEmitting(); }));
    m_engine->StopSourceMode();
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    EXPECT_FALSE(module().isFpgaRunning());
    EXPECT_FALSE(modulebus::SimulatedPlatform::instance().isLaserEmitting(m_setup.address));
}

TEST_F(HardwareLoops, ModulatedLocatorStartsOffAndTogglesEveryHalfPeriod)
{
    ASSERT_TRUE(initializeToIdle());
    m_engine->StartVfl(true);
    EXPECT_TRUE(module().isVflEmitting());
    EXPECT_EQ(module().registerValue(8), 2000u);
    m_engine->SetVflModulation(true, 1.0);
    EXPECT_TRUE(m_engine->GetVflState());
    const auto start = m_clock->now();
    ASSERT_TRUE(becomes([&] { return !module().isVflEmitting(); }));
    EXPECT_GE(m_clock->now() - start, 500ms);
    ASSERT_TRUE(becomes([&] { return module().isVflEmitting(); }));
    m_engine->StopVfl();
    EXPECT_FALSE(module().isVflEmitting());
}

TEST_F(HardwareLoops, PowerManagementSwitchesIdleBlocksOffAfterTheirDelays)
{
    ASSERT_TRUE(initializeToIdle(true));
    const auto start = m_clock->now();
    EXPECT_TRUE(module().isPowered());
    // The amplifier goes after 20 s; the module power after 15 s, once nothing else is on.
    ASSERT_TRUE(becomes([&] { return !module().isPowered(); }, 100ms));
    EXPECT_GE(m_clock->now() - start, 20s);
    EXPECT_TRUE(becomes([&] { return !m_engine->IdleEvent().isSet(); }))
        << "everything is off: the thread waits for the next idle";
    EXPECT_EQ(m_engine->GetModuleState(), kStateIdle);
    EXPECT_GT(m_engine->ReadModuleTemperature(), 20.0);
    EXPECT_TRUE(module().isPowered());
}

TEST_F(HardwareLoops, PowerManagementKeepsEachBlockOnForItsOwnDelay)
{
    ASSERT_TRUE(initializeToIdle(true));
    // The source leaves the laser supply on and the amplifier off; the APD bias goes on after it.
    m_engine->StartSourceMode();
    m_engine->StopSourceMode();
    const auto idle = m_clock->now();
    m_engine->SetApdPower(true);
    auto vlasOn = [&] {
        m_engine->Lock();
        const bool on = m_engine->Laser().GetVlasOn();
        m_engine->Unlock();
        return on;
    };
    ASSERT_TRUE(vlasOn());
    std::optional<std::chrono::nanoseconds> vlasOff, apdOff, moduleOff;
    auto note = [&](std::optional<std::chrono::nanoseconds>& when, bool off) {
        if (off && !when)
            when = m_clock->now() - idle;
    };
    for (int i = 0; i < 1000 && !moduleOff; ++i) {
        note(vlasOff, !vlasOn());
        note(apdOff, !m_engine->GetApdPower());
        note(moduleOff, !module().isPowered());
        m_clock->advance(50ms);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(vlasOff && apdOff && moduleOff);
    EXPECT_GE(*vlasOff, 1s);
    EXPECT_GE(*apdOff, 1500ms);
    EXPECT_GE(*moduleOff, 15s);
}

TEST_F(HardwareLoops, PowerManagementWithNegativeDelaysSwitchesNothingOff)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    auto& c = setup.calibration;
    for (auto* supply : {&c.vapdSupply, &c.vlasSupply, &c.tecSupply, &c.powerEnableSupply})
        supply->powerDownDelay = -1.0;
    c.ampPowerDownDelay = -1.0;
    configure(setup);
    ASSERT_TRUE(initializeToIdle(true));
    m_engine->SetApdPower(true);
    pass(25s); // past the longest delay of the fixture, 20 s
    EXPECT_TRUE(module().isPowered());
    EXPECT_TRUE(m_engine->GetApdPower());
    EXPECT_TRUE(m_engine->IdleEvent().isSet());
}

TEST_F(HardwareLoops, UsageRecordsReachThePlatformExceptFromABoxOfType4)
{
    for (int boxType : {2, 4}) {
        SCOPED_TRACE("box type " + std::to_string(boxType));
        auto setup = modulebus::defaultNewerModuleSetup();
        setup.calibration.boxType = boxType;
        configure(setup);
        ASSERT_TRUE(initializeToIdle(true));
        m_engine->StartSourceMode();
        m_engine->StopSourceMode();
        m_engine->SetApdPower(true);
        auto& platform = modulebus::SimulatedPlatform::instance();
        pass(25s); // past the longest delay: only the digital section's record stays open
        EXPECT_EQ(platform.openUsageRecords().size(), boxType == 4 ? 0u : 1u);
        m_engine.reset();
        EXPECT_TRUE(platform.openUsageRecords().empty()) << "the teardown closes every record";
        EXPECT_EQ(platform.usageHistory().empty(), boxType == 4);
    }
}

TEST_F(HardwareLoops, ALocatorThatFailsOnceIsRetriedAfterFourSeconds)
{
    auto setup = modulebus::defaultNewerModuleSetup();
    setup.faults.locatorFailsOnce = true;
    configure(setup);
    const auto start = m_clock->now();
    EXPECT_NO_THROW(LocateModule(0, 0, 0, 2, *m_clock));
    EXPECT_GE(m_clock->now() - start, 4000ms);
    EXPECT_EQ(modulebus::SimulatedPlatform::instance().locatedModule(), setup.address);
}

} // namespace
} // namespace module_orcad::engine_test
