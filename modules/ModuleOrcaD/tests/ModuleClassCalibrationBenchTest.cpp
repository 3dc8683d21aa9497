// The calibration-bench members through their interfaces over the simulated module: the APD bias
// reaches its DAC, the APD temperature target is taken for a known APD, and the laser's voltage limit, current and voltage come from
// the calibration of the pulsor asked for.

#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <cmath>
#include <functional>

namespace module_orcad::class_test {

namespace {

using engine_error::kApdGainNotFound;
using engine_error::kApdNotFound;
using engine_error::kNotInitialized;
using engine_error::kPulsorNotFound;

} // namespace

TEST_F(ModuleClassTest, ApdBiasMovesTheBiasDacByTheCalibratedVoltsPerStep)
{
    bringUp();
    auto calibration = as<IApdCalibration>();
    auto services = as<ILowLevelServices7>();
    const BYTE apd = m_setup.calibration.apds.front().position;
    SHORT low = 0, high = 0;
    ASSERT_EQ(calibration->SetVApd(apd, 20.0), S_OK) << com_testing::takeThreadError().description;
    ASSERT_EQ(services->get_VapdDac(&low), S_OK);
    ASSERT_EQ(calibration->SetVApd(apd, 30.0), S_OK);
    ASSERT_EQ(services->get_VapdDac(&high), S_OK);
    // Taking the difference of two codes cancels any constant offset of the DAC. With 0.05 V per
    // step, for example, 10 V would be 200 steps. The tolerance of one step covers the rounding of
    // both codes.
    EXPECT_NEAR(high - low, 10.0 / m_setup.calibration.vapdDacC1, 1.0);
    // A position the calibration does not hold: with APD 1 as the first entry this asks for APD 6.
    // The cast is there because the sum of a BYTE and an int is an int.
    EXPECT_EQ(calibration->SetVApd(SHORT(apd + 5), 20.0), kApdNotFound);
}

// The simulated calibration declares no cooler DAC resolution, so the code itself is not checked.
TEST_F(ModuleClassTest, ApdTemperatureTargetIsTakenForAKnownApdOnly)
{
    create();
    auto calibration = as<IApdCalibration2>();
    // Asked before initialize, when even a position that is valid later has to be answered with
    // kNotInitialized.
    EXPECT_EQ(calibration->SetApdTemperature(1, 20.0), kNotInitialized);
    ASSERT_EQ(initialize(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::InitDone).dispid, event::InitDone);
    const BYTE apd = m_setup.calibration.apds.front().position;
    EXPECT_EQ(calibration->SetApdTemperature(apd, 10.0), S_OK) << com_testing::takeThreadError().description;
    EXPECT_EQ(calibration->SetApdTemperature(SHORT(apd + 5), 20.0), kApdNotFound);
}

TEST_F(ModuleClassTest, LaserVoltageLimitIsTheDacFullScaleOnBothInterfaces)
{
    bringUp();
    const auto& c = m_setup.calibration;
    double viaCurrent = 0.0, viaModulation = 0.0;
    ASSERT_EQ(as<ILaserCurrentCalibration>()->get_VlasMax(&viaCurrent), S_OK)
        << com_testing::takeThreadError().description;
    ASSERT_EQ(as<IPulseWidthModulation>()->get_VlasMax(&viaModulation), S_OK);
    // Full scale counts 2^resolution steps, not the highest code, which is one less. A 12-bit DAC
    // with offset 0 and 0.001 V per step would give 4096 x 0.001 = 4.096 V.
    EXPECT_NEAR(viaCurrent, c.vlasDacC0 + std::ldexp(1.0, c.vlasDacResolution) * c.vlasDacC1, 1e-6);
    // Compared exactly, without a tolerance, so the two interfaces have to return the very same
    // double.
    EXPECT_EQ(viaCurrent, viaModulation);
}

TEST_F(ModuleClassTest, ExpectedLaserVoltageIsTheExpectedCurrentThroughThePulsorsResistances)
{
    bringUp();
    auto laser = as<ILaserCurrentCalibration>();
    // Every pulse of every pulsor is asked for, so a value taken from another pulsor's calibration
    // shows wherever the two differ.
    for (const auto& pulsor : m_setup.calibration.pulsors) {
        for (const auto& pulse : pulsor.laser->pulses) {
            double current = 0.0, volts = 0.0;
            ASSERT_EQ(laser->GetExpectedIop(pulsor.position, pulse.width, &current), S_OK)
                << com_testing::takeThreadError().description;
            ASSERT_EQ(laser->GetExpectedVlas(pulsor.position, pulse.width, &volts), S_OK);
            EXPECT_GT(current, 0.0);
            EXPECT_LE(current, pulsor.laser->maximumIop);
            // The current flows through the laser's own resistance and the pulsor's resistor in
            // series, and the forward voltage is added on top. With 0.2 A, 2 ohm, 3 ohm and 1 V
            // this gives 0.2 x 5 + 1 = 2 V.
            EXPECT_NEAR(volts, current * (pulsor.laser->laserResistance + pulsor.resistorValue) + pulsor.laser->vForward,
                1e-4)
                << "pulsor " << int(pulsor.position) << ", pulse " << pulse.width;
        }
    }
}

TEST_F(ModuleClassTest, LaserCalibrationMembersRefuseAnUnknownPulsorAndAnUninitialisedModule)
{
    create();
    auto laser = as<ILaserCurrentCalibration>();
    double value = 0.0;
    EXPECT_EQ(laser->GetExpectedIop(2, 1e-8, &value), kNotInitialized);
    EXPECT_EQ(laser->get_VlasMax(&value), kNotInitialized);
    // The module is still uninitialised here, so E_POINTER shows that the output pointer is
    // checked before the state.
    EXPECT_EQ(laser->GetExpectedIop(2, 1e-8, nullptr), E_POINTER);
    ASSERT_EQ(initialize(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::InitDone).dispid, event::InitDone);
    // The module is initialised by now, so the unknown position is what remains to be refused.
    EXPECT_EQ(laser->GetExpectedIop(7, 1e-8, &value), kPulsorNotFound);
    // The error text has to name the position asked for. It is taken right after the failed call,
    // before the next call can set another error.
    EXPECT_NE(com_testing::takeThreadError().description.find("7"), std::string::npos);
    EXPECT_EQ(laser->GetExpectedVlas(7, 1e-8, &value), kPulsorNotFound);
}

// The default calibration holds APD 1 and pulsors 2 and 3: 257 and 258 would wrap to them.
TEST_F(ModuleClassTest, CalibrationMembersTakeNoPositionPastAByte)
{
    bringUp();
    auto apd = as<IApdCalibration2>();
    auto laser = as<ILaserCurrentCalibration>();
    double value = 0.0;
    // Negative positions wrap as well: cut to a byte, -255 would become 1 and -254 would become 2,
    // both held by the calibration. Each call therefore has to compare the full SHORT before
    // narrowing it.
    const struct {
        const char* what;
        std::function<HRESULT()> call;
        HRESULT expected;
    } cases[] = {
        {"SetVApd", [&] { return apd->SetVApd(257, 20.0); }, kApdNotFound},
        {"ReadApdTemperature", [&] { return apd->ReadApdTemperature(257, &value); }, kApdNotFound},
        {"AdjustAmplificationChainOffset", [&] { return apd->AdjustAmplificationChainOffset(257, 2.0, 0x11, 0x12); },
            kApdNotFound},
        {"SetApdTemperature", [&] { return apd->SetApdTemperature(-255, 20.0); }, kApdNotFound},
        {"GetExpectedIop", [&] { return laser->GetExpectedIop(258, 1e-8, &value); }, kPulsorNotFound},
        {"GetExpectedVlas", [&] { return laser->GetExpectedVlas(-254, 1e-8, &value); }, kPulsorNotFound},
    };
    // The lambdas run here and not when the table is built. The message is put together after the
    // call, and only on a mismatch, so the error text it takes is read after c.call() has
    // returned.
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what << ": " << com_testing::takeThreadError().description;
}

// The error names the gain asked for as far as its insert reaches.
TEST_F(ModuleClassTest, ApdGainFarPastTheCalibrationIsNotFound)
{
    bringUp();
    auto services = as<ILowLevelServices>();
    const BYTE apd = m_setup.calibration.apds.front().position;
    // Powered first, so that the gain is left as the reason for the refusal below.
    ASSERT_EQ(services->put_ApdPower(VARIANT_TRUE), S_OK) << com_testing::takeThreadError().description;
    EXPECT_EQ(services->SetApdGain(apd, 1e12), kApdGainNotFound);
    // 1e12 does not fit a 32-bit integer, so the text carries the largest one, 2^31 - 1, instead
    // of a wrapped number.
    EXPECT_NE(com_testing::takeThreadError().description.find("2147483647"), std::string::npos);
}

} // namespace module_orcad::class_test
