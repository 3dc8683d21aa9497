/*
 * Drives the visible locator and the laser source through the module's COM interfaces and checks
 * the result in the hardware registers, read separately over the module bus. Each test starts on a
 * freshly bound default module, and a test that needs another model binds again in mid-test.
 * Switching on takes effect some time after the call returns, so the tests poll for it. Switching
 * off has to be complete on return, so they read the register once, without waiting. Register 7
 * shows lights, power and output paths, and register 9 the cycle of the continuous source.
 */
#include "ModuleOrcaTestSupport.h"

#include "platform/modulebus/DefaultCalibration.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"
#include "platform/testing/HangLimit.h"

#include <chrono>
#include <thread>

namespace module_orca::testing {
namespace {

// The laser source and the locator, watched on the module's register 7 through the bus.
class LightOutput : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        bind(modulebus::defaultModuleSetup());
    }

    // Brings up a module of that setup in place of the one at hand.
    void bind(modulebus::ModuleSetup spec)
    {
        // Both references to the previous module go before configure prepares its replacement, so
        // nothing here still reads the old module's registers.
        m_registers = nullptr;
        m_module = nullptr;
        configure(std::move(spec));
        bringUp();
        ComPtr<IModuleBusController> bus;
        ASSERT_EQ(CoCreateInstance(CLSID_ModuleBusController, nullptr, CLSCTX_ALL, IModuleBusController::iid,
                      bus.putVoid()),
            S_OK);
        ComPtr<IUnknown> module;
        // The address comes from m_spec, because the parameter was moved from above.
        ASSERT_EQ(bus->GetModule(m_spec.address.packed(), module.put()), S_OK);
        m_registers = comQuery<IModuleRegisters>(module.get());
    }

    std::uint8_t read(ULONG reg)
    {
        BYTE value = 0;
        m_registers->Read8(reg, &value, 1);
        return value;
    }

    // Waits (real time) until the register shows the bits under the mask.
    bool waitFor(ULONG reg, std::uint8_t mask, std::uint8_t bits)
    {
        const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        while (std::chrono::steady_clock::now() < giveUp) {
            // Bits outside the mask are ignored, and the wanted bits must lie within it or the
            // comparison can never hold. With mask 0x30 and bits 0x20, a register value of 0xA2
            // matches and 0x30 does not.
            if ((read(reg) & mask) == bits)
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    void TearDown() override
    {
        // Released before the base class tears down, in the same order as in bind: registers
        // first, then the module.
        m_registers = nullptr;
        ModuleTest::TearDown();
    }

    // Belongs to the module bound last; bind must have succeeded before read or waitFor is used.
    ComPtr<IModuleRegisters> m_registers;
};

TEST_F(LightOutput, ASteadyLocatorLightsUntilSwitchedOff)
{
    auto vfl = as<IVfl>();
    ASSERT_TRUE(vfl);
    ASSERT_EQ(vfl->put_Enable(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(waitFor(7, 0x30, 0x30)) << "power (bit 5), then light (bit 4)";
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Busy);
    EXPECT_EQ(as<IAcquisitionControl>()->StartAcquisition(), kBusy);
    ASSERT_EQ(vfl->put_Enable(VARIANT_FALSE), S_OK);
    // A single read instead of waitFor: polling would also accept a light that goes out some time
    // after the call.
    EXPECT_EQ(read(7) & 0x30, 0) << "light and power off when the switch-off returns";
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

TEST_F(LightOutput, ABlinkingLocatorTogglesItsLightWithPowerOn)
{
    auto vfl = as<IVfl>();
    ASSERT_EQ(vfl->put_ModulationValue(1.0), S_OK);
    ASSERT_EQ(vfl->put_Modulation(VARIANT_TRUE), S_OK);
    ASSERT_EQ(vfl->put_Enable(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(waitFor(7, 0x30, 0x30));
    // 0x20 under mask 0x30 asks for bit 5 set with bit 4 clear, so a locator that lost its power
    // as well (0x00) would not match. The wait after it shows that the light comes back, which
    // tells blinking from switching off.
    EXPECT_TRUE(waitFor(7, 0x30, 0x20)) << "light off for half of each second, power kept";
    EXPECT_TRUE(waitFor(7, 0x30, 0x30));
    ASSERT_EQ(vfl->put_Enable(VARIANT_FALSE), S_OK);
    EXPECT_EQ(read(7) & 0x30, 0);
}

TEST_F(LightOutput, LocatorFrequenciesOutsideSteadyAndOneHertzAreRefused)
{
    auto vfl = as<IVfl>();
    struct Case {
        double value;
        HRESULT expected;
    };
    // 0.5 and 1.5 would slip through if the value were truncated to 0 or 1 before the check.
    for (const Case& c : {Case{0.0, S_OK}, Case{1.0, S_OK}, Case{0.5, E_INVALIDARG}, Case{1.5, E_INVALIDARG}})
        EXPECT_EQ(vfl->put_ModulationValue(c.value), c.expected) << c.value;
}

TEST_F(LightOutput, TheContinuousSourceRunsItsCycleUntilStopped)
{
    auto laser = as<ILaser>();
    ASSERT_EQ(laser->put_Wavelength(1310e-9), S_OK);
    ASSERT_EQ(laser->put_Enable(VARIANT_TRUE), S_OK);
    // Models below 150 drive the continuous source as 2^15 shots of 64 phases: (15 << 3) | 6.
    EXPECT_TRUE(waitFor(9, 0xFF, (15 << 3) | 6));
    EXPECT_TRUE(waitFor(7, 0x0A, 0x0A)) << "laser 0 on, source path selected";
    ASSERT_EQ(laser->put_Enable(VARIANT_FALSE), S_OK);
    // The value goes from 126 to (126 & 7) | 8 = 14: the low three bits keep their 6 while the
    // field above them drops from 15 to 1.
    EXPECT_EQ(read(9), (((15 << 3) | 6) & 7) | 8) << "the stop shortens the cycle";
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

TEST_F(LightOutput, ChangingTheModulationWhileOnReprogramsTheSource)
{
    auto laser = as<ILaser>();
    ASSERT_EQ(laser->put_Wavelength(1310e-9), S_OK);
    ASSERT_EQ(laser->put_Enable(VARIANT_TRUE), S_OK);
    // Seeing the unmodulated value 126 first makes the later 120 proof of a change in the running
    // source, not of its first programming.
    ASSERT_TRUE(waitFor(9, 0xFF, (15 << 3) | 6));
    ASSERT_EQ(laser->put_ModulationValue(2000.0), S_OK);
    ASSERT_EQ(laser->put_Modulation(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(waitFor(9, 0xFF, 15 << 3)) << "2 kHz: no interleave";
    ASSERT_EQ(laser->put_Enable(VARIANT_FALSE), S_OK);
}

// A put while a light shines restarts it with the new value at once: the end of the run it
// replaces never switches the new one off nor makes the module ready, however the worker's pass
// falls between the stop and the start.
TEST_F(LightOutput, PutsWhileTheLocatorShinesKeepItOnWithTheLastValue)
{
    auto vfl = as<IVfl>();
    ASSERT_EQ(vfl->put_ModulationValue(1.0), S_OK);
    ASSERT_EQ(vfl->put_Enable(VARIANT_TRUE), S_OK);
    ASSERT_TRUE(waitFor(7, 0x30, 0x30));
    // The last pass has i = 399, which is odd, so the final request is modulation off. The 1 ms
    // pause on every eighth pass mixes bursts of puts with gaps in which the worker can run.
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(vfl->put_Modulation(i % 2 == 0 ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
        if (i % 8 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Any stale end has reached the apartment.
    deliverPendingEvents(false);
    VARIANT_BOOL modulation = 0;
    ASSERT_EQ(vfl->get_Modulation(&modulation), S_OK);
    EXPECT_EQ(modulation, VARIANT_FALSE);
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Busy);
    // The lit half of a blink would match too; the modulation read back above is what shows that
    // steady light was asked for.
    EXPECT_TRUE(waitFor(7, 0x30, 0x30)) << "the locator shines steadily, as last asked";
    EXPECT_EQ(m_events->count(event::AcquisitionCompleted), 0u);
    ASSERT_EQ(vfl->put_Enable(VARIANT_FALSE), S_OK);
    EXPECT_EQ(read(7) & 0x30, 0);
}

TEST_F(LightOutput, PutsWhileTheSourceShinesKeepItOnWithTheLastValue)
{
    auto laser = as<ILaser>();
    ASSERT_EQ(laser->put_Wavelength(1310e-9), S_OK);
    ASSERT_EQ(laser->put_ModulationValue(2000.0), S_OK);
    ASSERT_EQ(laser->put_Enable(VARIANT_TRUE), S_OK);
    ASSERT_TRUE(waitFor(9, 0xFF, (15 << 3) | 6));
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(laser->put_Modulation(i % 2 == 0 ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
        if (i % 8 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop ended with modulation off, so this value is put first and the next call turns
    // modulation on with it.
    ASSERT_EQ(laser->put_ModulationValue(1000.0), S_OK);
    ASSERT_EQ(laser->put_Modulation(VARIANT_TRUE), S_OK);
    deliverPendingEvents(false);
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Busy);
    VARIANT_BOOL on = 0;
    ASSERT_EQ(laser->get_Enable(&on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    // Tells the modulated cycle (120) from the unmodulated one (126) that every second put in the
    // loop asked for.
    EXPECT_TRUE(waitFor(9, 0xFF, 15 << 3)) << "1 kHz, the last modulation asked";
    ASSERT_EQ(laser->put_Enable(VARIANT_FALSE), S_OK);
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

TEST_F(LightOutput, StoppingTheContinuousSourceFromModel150DisablesItsOutput)
{
    // 150 is the first model with this behaviour, so it guards the boundary itself. The model is
    // part of the calibration, hence a new module for each.
    for (std::uint16_t model : {150, 152}) {
        SCOPED_TRACE(model);
        auto spec = modulebus::defaultModuleSetup();
        spec.calibration = modulebus::defaultCalibration(model, {1310, 1550, 0, 0});
        bind(spec);
        auto laser = as<ILaser>();
        ASSERT_EQ(laser->put_Wavelength(1310e-9), S_OK);
        ASSERT_EQ(laser->put_Enable(VARIANT_TRUE), S_OK);
        ASSERT_TRUE(waitFor(7, 0x40, 0x40)) << "the source output is enabled (register 7 bit 6)";
        ASSERT_EQ(laser->put_Enable(VARIANT_FALSE), S_OK);
        EXPECT_EQ(read(7) & 0x40, 0) << "and disabled when the switch-off returns";
    }
}

TEST_F(LightOutput, LaserValuesAreCheckedInEveryState)
{
    auto laser = as<ILaser2>();
    struct Case {
        double value;
        HRESULT expected;
    };
    // The accepted values have a small tolerance: 1000.5 passes as 1000, while 999 and 1001, a
    // full hertz away, are refused. The source is never switched on in this test, so each refusal
    // comes from the put itself and not from a later start.
    for (const Case& c : {Case{1500, E_INVALIDARG}, Case{1000.5, S_OK}, Case{2000, S_OK}, Case{999, E_INVALIDARG},
             Case{1001, E_INVALIDARG}})
        EXPECT_EQ(laser->put_ModulationValue(c.value), c.expected) << c.value;
    EXPECT_EQ(laser->put_BlinkModulationValue(2.0), E_INVALIDARG);
    EXPECT_EQ(laser->put_BlinkModulationValue(1.0), S_OK);
    EXPECT_EQ(laser->put_Wavelength(1400e-9), kInvalidWavelength);
}

TEST_F(LightOutput, TheLaserAndTheLocatorExcludeEachOther)
{
    auto laser = as<ILaser>();
    auto vfl = as<IVfl>();
    // With a valid wavelength already set, the refusal below can only be due to the locator being
    // on.
    ASSERT_EQ(laser->put_Wavelength(1310e-9), S_OK);
    ASSERT_EQ(vfl->put_Enable(VARIANT_TRUE), S_OK);
    EXPECT_EQ(laser->put_Enable(VARIANT_TRUE), kBusy);
    ASSERT_EQ(vfl->put_Enable(VARIANT_FALSE), S_OK);
    EXPECT_EQ(vfl->put_Enable(VARIANT_FALSE), S_OK) << "off while off returns at once";
}

} // namespace
} // namespace module_orca::testing
