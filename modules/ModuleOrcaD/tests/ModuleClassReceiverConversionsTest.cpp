// The calibration bench's receiver conversions through their interfaces over the simulated module:
// a power on the APD to the FPGA level, the inverting amplifier's output back to that power and a
// normalised trace level (DUVE dB) of a pulse and gain mode to that power. The expected values are
// worked out by hand from the factory calibration of the default module (responsivity 0.9 A/W at
// 1310 nm, Tz 0x11 of 10 kohm and 0x21 of 100 kohm, amplifiers 0x12 of gain 2 and 0x31 of gain 8,
// inverting amplifier 0.5, 16 FPGA units per converter step of 0.488 mV), and for a second
// calibration from the chain's stages one by one.

#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace module_orcad::class_test {

namespace {

using engine_error::kApdNotFound;
using engine_error::kGainModeNotFound;
using engine_error::kNotInitialized;
using engine_error::kPulseNotFound;
using engine_error::kTzNotFound;
using engine_error::kVampNotFound;
using engine_error::kWavelengthNotFound;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ChainCase {
    const char* why;
    SHORT apd;
    double gain;
    BYTE tz;
    BYTE vamp;
    double input;
    HRESULT result;
    double expected;             // when the call succeeds
    const char* named = nullptr; // in the error's description
};

struct LevelCase {
    const char* why;
    double levelDb;
    double wavelength;
    double pulse;
    LONG gainMode;
    HRESULT result;
    double expected;
    const char* named = nullptr;
};

void expectRelative(double actual, double expected, const char* why)
{
    if (expected == 0.0)
        EXPECT_EQ(actual, 0.0) << why;
    else
        EXPECT_NEAR(actual / expected, 1.0, 1e-6) << why << ": " << actual << " for " << expected;
}

template <class Case, class Call>
void checkCases(const std::vector<Case>& cases, Call call, REFIID iid)
{
    for (const Case& c : cases) {
        double value = -1.0;
        const HRESULT hr = call(c, &value);
        const auto error = com_testing::takeThreadError();
        ASSERT_EQ(hr, c.result) << c.why << ": " << error.description;
        if (hr == S_OK) {
            expectRelative(value, c.expected, c.why);
            continue;
        }
        EXPECT_EQ(error.iid, iid) << c.why;
        if (c.named) {
            EXPECT_NE(error.description.find(c.named), std::string::npos) << c.why << ": " << error.description;
        }
    }
}

ChainCase refusal(const char* why, SHORT apd, double gain, BYTE tz, BYTE vamp, double input, HRESULT hr,
    const char* named = nullptr)
{
    return {why, apd, gain, tz, vamp, input, hr, 0.0, named};
}

// The refusals both chain conversions share: what the chain cannot be built from or for.
std::vector<ChainCase> withRefusals(std::vector<ChainCase> cases)
{
    cases.insert(cases.end(),
        {
            refusal("an APD the calibration does not hold", 2, 10.0, 0x21, 0x12, 1e-7, kApdNotFound, "position 2"),
            refusal("a position past a byte names no APD (not APD 1 it would wrap to)", 257, 10.0, 0x21, 0x12, 1e-7,
                kApdNotFound, "position 257"),
            refusal("a negative position", -1, 10.0, 0x21, 0x12, 1e-7, kApdNotFound, "position -1"),
            refusal("a Tz code the calibration does not hold", 1, 10.0, 0x99, 0x12, 1e-7, kTzNotFound, "code 99"),
            refusal("an amplifier code the calibration does not hold", 1, 10.0, 0x21, 0x99, 1e-7, kVampNotFound,
                "code 99"),
            refusal("no number as the input", 1, 10.0, 0x21, 0x12, kNaN, E_INVALIDARG),
            refusal("an infinite input", 1, 10.0, 0x21, 0x12, kInfinity, E_INVALIDARG),
            refusal("no number as the gain", 1, kNaN, 0x21, 0x12, 1e-7, E_INVALIDARG),
        });
    return cases;
}

// The ideal chain of the calibration, stage by stage: APD current, Tz output, amplifier output,
// summing node, converter code, FPGA level.
const modulebus::NewerTz& tzOf(const modulebus::NewerCalibration& c, std::uint8_t code)
{
    for (const auto& tz : c.tzs) {
        if (tz.code == code)
            return tz;
    }
    throw std::invalid_argument("no such Tz in the fixture");
}

const modulebus::NewerVamp& vampOf(const modulebus::NewerCalibration& c, std::uint8_t code)
{
    for (const auto& vamp : c.vamps) {
        if (vamp.code == code)
            return vamp;
    }
    throw std::invalid_argument("no such amplifier in the fixture");
}

double summingNodeOf(const modulebus::NewerCalibration& c, double watts, double gain, std::uint8_t tz,
    std::uint8_t vamp)
{
    const double apdCurrent = c.apds.front().response1310 * watts * gain;
    const double tzOutput = apdCurrent * tzOf(c, tz).feedbackResistor;
    return c.vampInv.gain * vampOf(c, vamp).gain * tzOutput;
}

double fpgaLevelOf(const modulebus::NewerCalibration& c, double summingNode)
{
    return std::ldexp(1.0, c.baseSumBits - c.hsAdcResolution) * summingNode / c.hsAdcC1;
}

} // namespace

TEST_F(ModuleClassTest, ApdPowerConvertsToTheFpgaLevelOfTheIdealChain)
{
    bringUp();
    auto calibration = as<IApdCalibration>();
    const std::vector<ChainCase> cases = withRefusals({
        // 0.9 A/W x 1e-7 W x 10 = 0.9 uA; x 100 kohm = 0.09 V; x 2 x 0.5 = 0.09 V; / 0.488 mV x 16.
        {"normal gain's chain", 1, 10.0, 0x21, 0x12, 1e-7, S_OK, 2950.8196721311474},
        // 0.9 A/W x 1e-6 W x 2 x 10 kohm = 18 mV; x 8 x 0.5 = 72 mV.
        {"the low Tz with the high amplifier", 1, 2.0, 0x11, 0x31, 1e-6, S_OK, 2360.655737704918},
        // 2 V at the Tz (its saturation): x 8 x 0.5 = 8 V at the summing node; the chain does not clip.
        {"the Tz at its saturation voltage", 1, 20.0, 0x21, 0x31, 2.0 / (0.9 * 20.0 * 1e5), S_OK, 262295.08196721313},
        {"no light gives level 0: the offsets are left out", 1, 10.0, 0x21, 0x12, 0.0, S_OK, 0.0},
        {"an APD gain of 0 multiplies nothing", 1, 0.0, 0x21, 0x12, 1e-7, S_OK, 0.0},
        {"a power past any level the double holds", 1, 10.0, 0x21, 0x12, 1e308, E_INVALIDARG, 0.0},
    });
    checkCases(
        cases,
        [&](const ChainCase& c, double* value) {
            return calibration->ConvertApdPowerToFpgaLsb(c.apd, c.gain, c.tz, c.vamp, c.input, value);
        },
        IApdCalibration::iid);
    EXPECT_EQ(calibration->ConvertApdPowerToFpgaLsb(1, 10.0, 0x21, 0x12, 1e-7, nullptr), E_POINTER);
}

TEST_F(ModuleClassTest, InvertingAmplifierVoltageConvertsBackToTheApdPower)
{
    bringUp();
    auto calibration = as<IApdCalibration>();
    const std::vector<ChainCase> cases = withRefusals({
        // 0.09 V / 0.5 / 2 / 100 kohm = 0.9 uA; / 0.9 A/W / 10.
        {"normal gain's chain", 1, 10.0, 0x21, 0x12, 0.09, S_OK, 1e-7},
        // The inverting amplifier's saturation, 2 V: / 0.5 / 2 / 10 kohm / 0.9 / 2.
        {"the summing node at its saturation", 1, 2.0, 0x11, 0x12, 2.0, S_OK, 1.1111111111111112e-4},
        {"0 V is no light", 1, 10.0, 0x21, 0x12, 0.0, S_OK, 0.0},
        {"an APD gain of 0 has no inverse", 1, 0.0, 0x21, 0x12, 0.09, E_INVALIDARG, 0.0},
    });
    checkCases(
        cases,
        [&](const ChainCase& c, double* value) {
            return calibration->ConvertVampInvToApdPower(c.apd, c.gain, c.tz, c.vamp, c.input, value);
        },
        IApdCalibration::iid);
    EXPECT_EQ(calibration->ConvertVampInvToApdPower(1, 10.0, 0x21, 0x12, 0.09, nullptr), E_POINTER);
}

TEST_F(ModuleClassTest, TraceLevelInDuveDbConvertsToThePowerOnTheApd)
{
    bringUp();
    auto injection = as<IInjectionLevelCalibration>();
    // A pulse's incident power in DUVE dB: 5 log10(2^(exponent - 16) x the chain's level of it).
    // 10 ns, normal gain: 0.9 x 2e-8 W x 10 x 100 kohm x 2 x 0.5 / 0.488 mV x 16 = 590.16; x 2^10.
    const std::vector<LevelCase> cases = {
        {"the 10 ns pulse's incident level, normal gain", 28.906363111981662, 1310e-9, 1e-8, NormalGain, S_OK, 2e-8},
        {"the same at low gain (10 kohm, APD gain 2)", 20.41151309030157, 1310e-9, 1e-8, LowGain, S_OK, 2e-8},
        {"the 10 us pulse at high gain (exponent 22, amplifier 8, APD gain 20)", 42.401213133661756, 1310e-9, 1e-5,
            HighGain, S_OK, 2e-5},
        {"1550 nm takes the APD's response at 1310 nm", 28.906363111981662, 1550e-9, 1e-8, NormalGain, S_OK, 2e-8},
        {"a wavelength within a nanometre finds the laser", 28.906363111981662, 1310.5e-9, 1e-8, NormalGain, S_OK,
            2e-8},
        // 0 dB is one normalised unit: 2^-8 of a level at exponent 24.
        {"0 dB of the 1 us pulse", 0.0, 1310e-9, 1e-6, NormalGain, S_OK, 1.323784722222222e-13},
        {"far below any level: no power", -1e6, 1310e-9, 1e-6, NormalGain, S_OK, 0.0},
        {"far above any level", 1e6, 1310e-9, 1e-6, NormalGain, E_INVALIDARG, 0.0},
        {"no laser there", 20.0, 1311.5e-9, 1e-8, NormalGain, kWavelengthNotFound, 0.0, "1311 nm"},
        {"a wavelength of metres, past the insert's range", 20.0, 3.0, 1e-8, NormalGain, kWavelengthNotFound, 0.0},
        {"no such pulse", 20.0, 1310e-9, 2e-8, NormalGain, kPulseNotFound, 0.0, "20 ns"},
        {"a pulse of seconds, past the insert's range", 20.0, 1310e-9, 10.0, NormalGain, kPulseNotFound, 0.0},
        {"a gain mode past the entries reaches the engine unchecked", 20.0, 1310e-9, 1e-8, 7, kGainModeNotFound, 0.0,
            "gain mode 7"},
        {"a negative gain mode too", 20.0, 1310e-9, 1e-8, -1, kGainModeNotFound, 0.0, "gain mode -1"},
        {"no number as the level", kNaN, 1310e-9, 1e-8, NormalGain, E_INVALIDARG, 0.0},
        {"no number as the wavelength", 20.0, kNaN, 1e-8, NormalGain, E_INVALIDARG, 0.0},
        {"an infinite pulse", 20.0, 1310e-9, kInfinity, NormalGain, E_INVALIDARG, 0.0},
    };
    checkCases(
        cases,
        [&](const LevelCase& c, double* value) {
            return injection->ConvertDbDuveToApdPower2(c.levelDb, c.wavelength, c.pulse,
                static_cast<EGainMode>(c.gainMode), value);
        },
        IInjectionLevelCalibration::iid);
    for (const LevelCase& c : cases) {
        if (c.gainMode != NormalGain)
            continue;
        double normal = -1.0, first = -1.0;
        EXPECT_EQ(injection->ConvertDbDuveToApdPower(c.levelDb, c.wavelength, c.pulse, &first),
            injection->ConvertDbDuveToApdPower2(c.levelDb, c.wavelength, c.pulse, NormalGain, &normal))
            << c.why;
        EXPECT_EQ(first, normal) << c.why;
    }
    EXPECT_EQ(injection->ConvertDbDuveToApdPower(20.0, 1310e-9, 1e-8, nullptr), E_POINTER);
}

// A second calibration, every stage changed, and every pulse and gain mode of it: the conversions
// follow the calibration the module holds.
TEST_F(ModuleClassTest, ReceiverConversionsFollowTheModulesOwnCalibration)
{
    auto& c = m_setup.calibration;
    c.apds.front().response1310 = 0.6;
    c.vampInv.gain = 0.8;
    c.hsAdcResolution = 14;
    c.hsAdcC1 = 0.000122;
    c.tzs.back().feedbackResistor = 47000.0;
    configurePlatform();
    bringUp();
    auto calibration = as<IApdCalibration>();
    auto injection = as<IInjectionLevelCalibration>();
    for (const auto& tz : c.tzs) {
        for (const auto& vamp : c.vamps) {
            const double node = summingNodeOf(c, 1e-7, 10.0, tz.code, vamp.code);
            double level = 0.0, watts = 0.0;
            ASSERT_EQ(calibration->ConvertApdPowerToFpgaLsb(1, 10.0, tz.code, vamp.code, 1e-7, &level), S_OK)
                << com_testing::takeThreadError().description;
            expectRelative(level, fpgaLevelOf(c, node), "power to level");
            ASSERT_EQ(calibration->ConvertVampInvToApdPower(1, 10.0, tz.code, vamp.code, node, &watts), S_OK);
            expectRelative(watts, 1e-7, "summing node to power");
        }
    }
    for (const auto& pulsor : c.pulsors) {
        for (const auto& pulse : pulsor.laser->pulses) {
            for (const auto& mode : pulse.gainModes) {
                const double node = summingNodeOf(c, pulse.incidentApdPower, mode.apdGain, mode.tzCode, mode.vampCode);
                const double db = 5.0
                    * std::log10(
                        std::ldexp(1.0, int(pulse.normalizationExponent) - c.baseSumBits) * fpgaLevelOf(c, node));
                double watts = 0.0;
                ASSERT_EQ(injection->ConvertDbDuveToApdPower2(db, pulsor.laser->wavelength, pulse.width,
                              static_cast<EGainMode>(mode.gainMode), &watts),
                    S_OK)
                    << com_testing::takeThreadError().description;
                expectRelative(watts, pulse.incidentApdPower, "incident level to power");
            }
        }
    }
}

// Calibration values only: a busy module answers them (its light source on), one not yet
// initialised has no calibration to answer from.
TEST_F(ModuleClassTest, ReceiverConversionsAnswerInEveryStateOnceInitialised)
{
    create();
    auto calibration = as<IApdCalibration>();
    auto injection = as<IInjectionLevelCalibration>();
    const auto convert = [&](double* watts, double* level) {
        const HRESULT first = injection->ConvertDbDuveToApdPower(28.906363111981662, 1310e-9, 1e-8, watts);
        const HRESULT second = calibration->ConvertApdPowerToFpgaLsb(1, 10.0, 0x21, 0x12, 1e-7, level);
        return first != S_OK ? first : second;
    };
    double watts = 0.0, level = 0.0;
    EXPECT_EQ(convert(&watts, &level), kNotInitialized);
    EXPECT_EQ(com_testing::takeThreadError().iid, IApdCalibration::iid);
    EXPECT_EQ(calibration->ConvertVampInvToApdPower(1, 10.0, 0x21, 0x12, 0.09, &watts), kNotInitialized);
    ASSERT_EQ(initialize(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::InitDone).dispid, event::InitDone);
    ASSERT_EQ(as<ILaser>()->put_Enable(VARIANT_TRUE), S_OK) << com_testing::takeThreadError().description;
    EXPECT_EQ(calibration->SetVApd(1, 20.0), engine_error::kBusy) << "the source mode is no idle module";
    EXPECT_EQ(convert(&watts, &level), S_OK) << com_testing::takeThreadError().description;
    expectRelative(watts, 2e-8, "level to power while busy");
    expectRelative(level, 2950.8196721311474, "power to level while busy");
    EXPECT_EQ(as<ILaser>()->put_Enable(VARIANT_FALSE), S_OK);
}

} // namespace module_orcad::class_test
