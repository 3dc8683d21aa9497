/*
 * Shows how each module fault looks to a controller that has only registers and memory to go by.
 * The fixture measures stray light, laser signal and dark level on a module without noise, and
 * most tests compare a faulty module with a sound one or with its own earlier state. Disconnection
 * is checked through return codes, as no measurement is possible then.
 */
#include "BusTestSupport.h"

#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/BusFault.h"

namespace modulebus::testing {
namespace {

class FaultScenarioTest : public BusTest {
protected:
    // Configures the platform anew, so powerUp and the other register writes have to be repeated
    // after it.
    void withFaults(ModuleFaults faults)
    {
        ModuleSetup spec = defaultModuleSetup();
        spec.noise = 0.0;
        spec.faults = faults;
        configure(spec);
    }

    // The second measurement of the live-fibre test: highest gain code, first bias value, no pulse.
    double foreignLight()
    {
        powerUp();
        write8(registers::kGainCode, calibration().gainCodes[calibration().liveFibreSecondIndex]);
        loadBias(calibration().biasValues[0]);
        setOffset(2048);
        selectSource(0);
        const Memory memory = acquire(0, 5, 2048, 100);
        // No laser is switched on, so anything above the dark level comes from outside. Averaging
        // with m = 5 sums 32 shots, hence the division.
        return mean(memory.noise) / 32.0 - module().darkLevel();
    }

    // Trace minus noise window, per shot, 100 m from the connector with a 275 ns pulse at high gain.
    double laserSignal()
    {
        powerUp();
        switchLaserOn(0);
        configureGain(3, 0, kHighGain);
        programPulse(3, 0);
        selectSource(0);
        setOffset(2048);
        const Memory memory = acquire(4, 6, 512, 24);
        // Indexes count interleaved points: the trace has 24 * 16 = 384 and the noise window 512.
        // Both slices keep away from the ends of their windows. m = 6 gives the 64 shots.
        return (mean(memory.data, 64, 144) - mean(memory.noise, 100, 300)) / 64.0;
    }

    // Needs a module already powered up; it asks for no trace points, only the noise window.
    double darkAt(std::uint16_t offset)
    {
        setOffset(offset);
        return mean(acquire(0, 4, 4096, 0).noise) / 16.0;
    }
};

TEST_F(FaultScenarioTest, LightInTheFibreShowsWithoutAPulse)
{
    withFaults({});
    EXPECT_NEAR(foreignLight(), 0.0, 0.01);
    withFaults({.lightInFibre = true});
    EXPECT_GT(foreignLight(), 100.0);
}

TEST_F(FaultScenarioTest, DeadLaserReturnsNoSignal)
{
    withFaults({});
    EXPECT_GT(laserSignal(), 1000.0);
    withFaults({.deadLaser = true});
    EXPECT_NEAR(laserSignal(), 0.0, 0.01);
}

TEST_F(FaultScenarioTest, StuckOffsetIgnoresTheConverter)
{
    withFaults({});
    powerUp();
    // 2000 converter steps at 0.5 counts each make 1000.
    EXPECT_NEAR(darkAt(1000) - darkAt(3000), 1000.0, 0.01);
    withFaults({.offsetStuck = true});
    powerUp();
    EXPECT_EQ(darkAt(1000), darkAt(3000));
    // 4095 is the setting with the lowest level on a working converter, so if it stays this far
    // above the target, the offset loop cannot succeed.
    EXPECT_GT(darkAt(4095), calibration().offsetTarget + 1000.0) << "no setting reaches the target";
}

TEST_F(FaultScenarioTest, NeverReadyModuleKeepsRunning)
{
    withFaults({.neverReady = true});
    powerUp();
    programSequencer(0, 256, 1024, 100, 1000);
    programAveraging(4, 0);
    startCycle();
    // Far beyond the minute that waitDataReady allows. Comparing the whole status byte also shows
    // that the data-ready bit is not set.
    m_clock->advance(std::chrono::hours(1));
    EXPECT_EQ(read8(registers::kStatus), registers::kStatusRunning);
}

TEST_F(FaultScenarioTest, DisconnectedModuleRefusesEveryAccess)
{
    // configure still succeeds: the bus hands out the module object, and the fault shows when the
    // registers are used.
    withFaults({.disconnected = true});
    BYTE value = 0;
    // Called directly because read8 expects S_OK.
    EXPECT_EQ(m_registers->Read8(9, &value, 1), kModuleDisconnected);
    ComPtr<IErrorInfo> error;
    // Fetched straight after the failed read, since the error object belongs to the thread and a
    // later call may replace it.
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    Bstr description;
    error->GetDescription(description.put());
    EXPECT_EQ(description.utf8(), "The module at card 0 link 0 unit 0 slot 1 does not answer on the bus.");
    EXPECT_EQ(m_registers->Write8(9, &value, 1), kModuleDisconnected);
    std::array<BYTE, kInfoBlockSize> block{};
    EXPECT_EQ(m_registers.as<IModuleInfoBlock>()->ReadInfoBlock(block.data(), ULONG(block.size())), kModuleDisconnected);
    ComPtr<IModuleBusController> bus;
    ASSERT_EQ(CoCreateInstance(CLSID_ModuleBusController, nullptr, CLSCTX_ALL, IModuleBusController::iid, bus.putVoid()), S_OK);
    // Preset to true, so the false checked below must have been written by the call, which itself
    // succeeds.
    VARIANT_BOOL present = VARIANT_TRUE;
    ASSERT_EQ(bus->IsModulePresent(m_spec.address.packed(), &present), S_OK);
    EXPECT_EQ(present, VARIANT_FALSE);
}

TEST_F(FaultScenarioTest, FaultsChangeWhileTheModuleRuns)
{
    withFaults({});
    EXPECT_EQ(read8(registers::kStatus), 0);
    // Acts on the running module without a new configure, so the interface fetched in SetUp is
    // used before, during and after the fault.
    module().setFaults({.disconnected = true});
    BYTE value = 0;
    EXPECT_EQ(m_registers->Read8(registers::kStatus, &value, 1), kModuleDisconnected);
    module().setFaults({});
    EXPECT_EQ(m_registers->Read8(registers::kStatus, &value, 1), S_OK);
}

} // namespace
} // namespace modulebus::testing
