// The simulated newer-family module at its registers: bits its hardware keeps, the calibration
// memory's FIFOs, strobes, busy and overflow bits, the temperature sensors, the FPGA run on the
// module clock, and its platform configuration lines.

#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/NewerRegisterMap.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedNewerModule.h"

#include <gtest/gtest.h>

#include <chrono>

namespace modulebus::testing {
namespace {

using namespace std::chrono_literals;
using namespace newer;

// Each test gets a fresh module on a manual clock, so conversions, programming and acquisitions
// finish when the test advances the clock. A test may call make() again to swap in a module with
// another setup; the clock object is kept, with the time it has already reached.
class NewerModule : public ::testing::Test {
protected:
    void SetUp() override { make(defaultNewerModuleSetup()); }

    void make(NewerModuleSetup setup)
    {
        m_module = std::make_unique<SimulatedNewerModule>(std::move(setup), m_clock);
        // Every module is handed over with its control port at 3, since a port at 0 costs the FPGA
        // its registers.
        write8(kPortControl, 3);
    }

    void write8(std::uint32_t port, std::uint8_t value) { m_module->write8(port, &value, 1); }
    std::uint8_t read8(std::uint32_t port)
    {
        std::uint8_t value = 0;
        m_module->read8(port, &value, 1);
        return value;
    }
    // Registers sit behind an index and a data port, so the index must be written first. It is cut
    // to 8 bits, while the value crosses the data port as one 16-bit item.
    void writeRegister16(std::uint32_t index, std::uint16_t value)
    {
        write8(kPortByteIndex, static_cast<std::uint8_t>(index));
        m_module->write16(kPortByteData, &value, 1);
    }
    std::uint16_t readRegister16(std::uint32_t index)
    {
        write8(kPortByteIndex, static_cast<std::uint8_t>(index));
        std::uint16_t value = 0;
        m_module->read16(kPortByteData, &value, 1);
        return value;
    }
    // The closing 0 ends the pulse so that the same bit can be strobed again. It also clears every
    // other bit of the port, so strobes cannot be held together.
    void strobe(std::uint8_t bit)
    {
        write8(kPortEepromControl, bit);
        write8(kPortEepromControl, 0);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<SimulatedNewerModule> m_module;
};

TEST_F(NewerModule, RegistersKeepTheBitsOfTheirHardware)
{
    // All ones are written and the second number is what must remain: 0x4FFF has lost bits 12, 13
    // and 15, 0x8FFF bits 12 to 14, and 0xFFFF nothing.
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {{kRegPwc, 0x7FF}, {kRegPwf, 0x1FF}, {kRegVapdDac, 0x4FFF},
        {kRegDitherDac, 0x8FFF}, {kRegDEp, 0xFFFF}};
    for (const auto& [index, kept] : cases) {
        writeRegister16(index, 0xFFFF);
        EXPECT_EQ(readRegister16(index), kept) << "register " << index;
    }
    // The loop left 0xFFFF in kRegDEp, so the 0 read after this power cycle can come only from the
    // loss of power.
    write8(kPortControl, 0);
    write8(kPortControl, 3);
    EXPECT_EQ(readRegister16(kRegDEp), 0) << "the FPGA loses its registers with the power";
}

TEST_F(NewerModule, CalibrationMemoryProgramsWhatItsFifoHolds)
{
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    // Bit 0x08 resets the FIFO, 0x02 programs what it holds and 0x01 starts a read. This first
    // round runs without write enable and must leave the memory as it was.
    strobe(0x08);
    m_module->write8(kPortEepromFifo, bytes, 4);
    strobe(0x02);
    EXPECT_EQ(m_module->eeprom()[0], 'R') << "nothing is programmed without write enable";
    write8(kPortEepromEnable, 0x08);
    // The reset makes sure the FIFO holds just the next four bytes, whatever the refused round
    // left in it.
    strobe(0x08);
    m_module->write8(kPortEepromFifo, bytes, 4);
    strobe(0x02);
    EXPECT_TRUE(read8(kPortEepromControl) & 0x10) << "busy while programming";
    m_clock->advance(1ms);
    EXPECT_FALSE(read8(kPortEepromControl) & 0x10);
    // The last of the four bytes stands at address 3, so programming began at address 0 and took
    // the whole FIFO.
    EXPECT_EQ(m_module->eeprom()[3], 4);

    strobe(0x08);
    strobe(0x01);
    EXPECT_FALSE(read8(kPortFifoStatus) & 0x40);
    m_clock->advance(10ms);
    EXPECT_TRUE(read8(kPortFifoStatus) & 0x40) << "a block of 1024 bytes waits in the output FIFO";
    std::uint8_t block[4] = {};
    m_module->read8(kPortEepromFifo, block, 4);
    // Reading starts at address 0 as well, so the third byte out is the 3 programmed above.
    EXPECT_EQ(block[2], 3);
}

TEST_F(NewerModule, CalibrationMemoryOverflowsPastItsCapacity)
{
    auto setup = defaultNewerModuleSetup();
    // With room for two bytes, the third one written below has no place and must raise the
    // overflow bit 0x04.
    setup.eepromCapacity = 2;
    make(setup);
    write8(kPortEepromEnable, 0x08);
    strobe(0x08);
    const std::uint8_t bytes[3] = {1, 2, 3};
    m_module->write8(kPortEepromFifo, bytes, 3);
    strobe(0x02);
    m_clock->advance(1ms);
    EXPECT_TRUE(read8(kPortEepromControl) & 0x04);
    strobe(0x08);
    EXPECT_FALSE(read8(kPortEepromControl) & 0x04) << "a FIFO reset clears the overflow";
}

TEST_F(NewerModule, TemperatureSensorsCompleteAfterTheirConversion)
{
    // Writing bit 0x8000 starts a conversion. Bit 0x4000 appears once it is complete, and the low
    // 13 bits then hold the reading: 480 * 0.0625 = 30.
    writeRegister16(kRegApdTemperature, 0x8000);
    EXPECT_EQ(readRegister16(kRegApdTemperature) & 0x4000, 0);
    m_clock->advance(2ms);
    const std::uint16_t value = readRegister16(kRegApdTemperature);
    EXPECT_TRUE(value & 0x4000);
    EXPECT_EQ(value & 0x1FFF, 480) << "30 degrees at 0.0625 degree per step";

    auto setup = defaultNewerModuleSetup();
    setup.faults.sensorNeverCompletes = true;
    make(setup);
    writeRegister16(kRegApdTemperature, 0x8000);
    // One second is 500 times the wait that was enough above, yet the register still shows just
    // the start bit.
    m_clock->advance(1s);
    EXPECT_EQ(readRegister16(kRegApdTemperature), 0x8000);
}

TEST_F(NewerModule, AcquisitionShowsDataReadyAfterItsDuration)
{
    // With 50 points, one phase and one added sample, the run yields the 50 words read from the
    // sample FIFO below.
    writeRegister16(kRegEpp, 50);
    writeRegister16(kRegPhases, 1);
    writeRegister16(kRegAddedSamples, 1);
    writeRegister16(kRegAverages, 16);
    writeRegister16(kRegDitherDac, 400);
    write8(kPortFpgaControl, 0);
    write8(kPortFpgaControl, 2);
    // Status is 0x04 while the run lasts and 0x08 once its data can be read.
    EXPECT_EQ(read8(kPortStatus), 0x04);
    m_clock->advance(1ms);
    EXPECT_EQ(read8(kPortStatus), 0x08);
    std::uint32_t words[50] = {};
    m_module->read32(kPortSampleFifo, words, 50);
    // The dark level where the dither DAC puts the converter, less its 4 mV offset error, in
    // 16 averages of 16 steps per converter code.
    const double code = (0.5 * 400 * 0.00061 - 0.004) / 0.000488;
    // The code works out as (0.122 - 0.004) / 0.000488, about 241.8, so the word should be near
    // 61,900. The tolerance of 1280 is five converter codes.
    EXPECT_NEAR(words[10], 16 * 16 * code, 16 * 16 * 5.0);
}

TEST_F(NewerModule, ConfigurationFileDescribesNewerModulesAndTheDiagnosticsFolder)
{
    // The second argument is the folder that relative paths start from, which turns "dumps" into
    // /etc/duve/dumps.
    const auto config = parsePlatformConfig(
        "platform diagnostics=dumps\nnewer-module slot=3 layout=word eeprom=4096 faults=live-fibre,never-ready\n",
        "/etc/duve");
    ASSERT_EQ(config.newerModules.size(), 1u);
    EXPECT_EQ(config.newerModules[0].address.slot, 3);
    EXPECT_EQ(config.newerModules[0].layout, NewerBusLayout::WordIndex);
    EXPECT_EQ(config.newerModules[0].eepromCapacity, 4096u);
    EXPECT_TRUE(config.newerModules[0].faults.liveFibre);
    EXPECT_TRUE(config.newerModules[0].faults.neverReady);
    EXPECT_EQ(config.diagnosticsFolder, std::filesystem::path("/etc/duve/dumps"));
    EXPECT_THROW(parsePlatformConfig("newer-module slot=3 layout=long\n"), ConfigFileError);
}

} // namespace
} // namespace modulebus::testing
