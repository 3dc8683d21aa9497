/*
 * Tests the two converters of the module by writing their registers and looking at what the
 * simulation holds. The bias tests clock bits into the serial port and read the loaded value; the
 * offset tests measure the dark level through whole acquisitions. The last test closes the loop,
 * feeding the measured level back into the converter until it meets the calibrated target.
 */
#include "BusTestSupport.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace modulebus::testing {
namespace {

using registers::kBiasSerial;

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside that of BusTest.
class BiasConverterTest : public BusTest, public ::testing::WithParamInterface<std::uint16_t> { };

TEST_P(BiasConverterTest, LoadsTheTwelveBitsClockedIn)
{
    loadBias(GetParam());
    EXPECT_EQ(module().biasConverter(), GetParam());
}

// 0x800 and 1 set only the first and the last bit clocked in, so a reversed order would swap them.
INSTANTIATE_TEST_SUITE_P(Values, BiasConverterTest, ::testing::Values(0, 1, 0x800, 0xABC, 0x555, 4095),
    [](const auto& info) {
        char name[16];
        std::snprintf(name, sizeof name, "Bits%03X", unsigned(info.param));
        return std::string(name);
    });

TEST_F(BusTest, BiasLoadKeepsBit4OfTheSerialPort)
{
    write8(kBiasSerial, 0x10);
    loadBias(0x123);
    EXPECT_EQ(module().biasConverter(), 0x123);
    EXPECT_EQ(read8(kBiasSerial), 0x10);
}

TEST_F(BusTest, BiasIsLoadedOnlyByTheLoadStrobe)
{
    loadBias(0x0F0);
    // Twelve ones go into the shift register with no strobe, so the converter still shows the
    // earlier 0x0F0; the strobe below then brings out 0xFFF.
    for (int bit = 0; bit < 12; ++bit) {
        write8(kBiasSerial, 1);
        write8(kBiasSerial, 3);
        write8(kBiasSerial, 1);
    }
    EXPECT_EQ(module().biasConverter(), 0x0F0);
    write8(kBiasSerial, 8);
    EXPECT_EQ(module().biasConverter(), 0xFFF);
}

TEST_F(BusTest, BiasShiftsOnlyOnRisingClockEdges)
{
    // Data changing while the clock stays high is not sampled; the 13th bit pushes out the first.
    loadBias(0);
    for (int bit = 0; bit < 13; ++bit) {
        const std::uint8_t data = bit == 0 ? 1 : 0;
        write8(kBiasSerial, data);
        write8(kBiasSerial, data | 2);
        // Flips the data with the clock still high. If this were sampled, ones from the later
        // rounds would remain and the result would not be 0.
        write8(kBiasSerial, (data ^ 1) | 2);
        write8(kBiasSerial, 0);
    }
    write8(kBiasSerial, 8);
    EXPECT_EQ(module().biasConverter(), 0);
}

struct OffsetCase {
    std::uint16_t offset;
    double darkLevel; // counts per shot: 600 at 2048, 0.5 lower per step up
};

void PrintTo(const OffsetCase& c, std::ostream* out)
{
    *out << "converter " << c.offset << ", dark level " << c.darkLevel;
}

class OffsetConverterTest : public BusTest, public ::testing::WithParamInterface<OffsetCase> {
protected:
    // Replaces the base SetUp without calling it, so the module is configured once. Zero noise is
    // what allows the tolerance of 0.01.
    void SetUp() override
    {
        ModuleSetup spec = defaultModuleSetup();
        spec.noise = 0.0;
        configure(spec);
        powerUp();
    }
};

TEST_P(OffsetConverterTest, DarkLevelFollowsTheConverter)
{
    setOffset(GetParam().offset);
    EXPECT_EQ(module().offsetConverter(), GetParam().offset);
    const Memory memory = acquire(0, 4, 1024, 100);
    EXPECT_NEAR(mean(memory.noise) / 16.0, GetParam().darkLevel, 0.01);
    EXPECT_NEAR(mean(memory.data) / 16.0, GetParam().darkLevel, 0.01) << "no laser is on";
}

// 1000 gives 600 + 1048 * 0.5 = 1124. 4095 would give 600 - 1023.5, and the level stops at 0.
INSTANTIATE_TEST_SUITE_P(Offsets, OffsetConverterTest,
    ::testing::Values(OffsetCase{2048, 600.0}, OffsetCase{0, 1624.0}, OffsetCase{1000, 1124.0},
        OffsetCase{3000, 124.0}, OffsetCase{4095, 0.0}),
    [](const auto& info) { return "Converter" + std::to_string(info.param.offset); });

TEST_F(BusTest, OffsetConverterKeepsTheUpperNibbleOfRegister12)
{
    write8(registers::kOffsetHigh, 0xA0);
    setOffset(0x345);
    EXPECT_EQ(read8(registers::kOffsetHigh), 0xA3);
    EXPECT_EQ(read8(registers::kOffsetLow), 0x45);
    EXPECT_EQ(module().offsetConverter(), 0x345);
}

TEST_F(BusTest, OffsetLoopConvergesOnTheCalibratedTarget)
{
    // The servo of the offset calibration: 16 shots, 4096 noise points, x -= gain * (target - mean).
    powerUp();
    const double target = calibration().offsetTarget;
    int x = 2048;
    // Stays at 60 if the loop runs out, which the check after it catches.
    int tries = 0;
    for (; tries < 60; ++tries) {
        setOffset(std::uint16_t(x));
        const Memory memory = acquire(0, 4, 4096, 0);
        // The cast cuts towards zero, so a difference just under 3 still counts as 2 and ends the
        // loop; the final tolerance of 3.0 matches that.
        const int error = int(target - mean(memory.noise) / 16.0);
        if (std::abs(error) <= 2)
            break;
        // A level above the target gives a negative error and raises x, which lowers the level. At
        // 0.5 counts per step the error shrinks by half the loop gain times itself, so the gain
        // must stay below 4 to converge.
        x -= calibration().offsetLoopGain * error;
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 4095);
    }
    EXPECT_LT(tries, 60);
    EXPECT_NEAR(module().darkLevel(), target, 3.0);
}

} // namespace
} // namespace modulebus::testing
