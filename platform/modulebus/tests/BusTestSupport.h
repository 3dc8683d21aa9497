/*
 * Drives one simulated module through its register interface, so a test can measure as a
 * controller would. configure builds the platform and goes from the bus object to the module's
 * registers; the byte and word helpers carry the later writes. acquire joins the steps of a
 * measurement: sequencer, averaging, start, polling, memory. Simulated time moves through the
 * shared manual clock, so waiting costs no real delay. Lasers, gain, offset and power have to be
 * set before acquire, which leaves them alone.
 */
#pragma once
// A platform with one simulated module on a manual clock, reached through the bus as a controller
// reaches it, and the register sequences a controller writes.

#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/RegisterMap.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace modulebus::testing {

// With 16 phases, point 3 of phase 2 sits at 2 + 3 * 16 = 50, so neighbouring indexes come from
// neighbouring phases.
struct Memory {
    std::vector<std::uint32_t> data;  // interleaved: point j of phase i at i + j * phases
    std::vector<std::uint32_t> noise; // the same for the noise window
};

// The platform behind the fixture is one instance per process, so SetUp configures it again for
// each test. A test that needs another module calls configure itself.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override { configure(defaultModuleSetup()); }

    void configure(ModuleSetup spec)
    {
        // Kept before spec is moved into the platform's list, because module(), calibration() and
        // below150() read it afterwards.
        m_spec = spec;
        m_clock = std::make_shared<ManualClock>();
        PlatformConfig config;
        config.modules.push_back(std::move(spec));
        SimulatedPlatform::instance().configure(config, m_clock);
        // A failed ASSERT leaves configure only. From SetUp gtest then skips the test body, but a
        // body that called configure itself runs on.
        ASSERT_EQ(registerPlatformClasses(), S_OK);
        ComPtr<IModuleBusController> bus;
        ASSERT_EQ(CoCreateInstance(CLSID_ModuleBusController, nullptr, CLSCTX_ALL, IModuleBusController::iid,
                      bus.putVoid()),
            S_OK);
        ComPtr<IUnknown> module;
        ASSERT_EQ(bus->GetModule(m_spec.address.packed(), module.put()), S_OK);
        m_registers = module.as<IModuleRegisters>();
        ASSERT_TRUE(m_registers);
    }

    // Looked up by address on each call, so it follows the latest configure. A reference held
    // across configure would not.
    SimulatedModule& module() { return *SimulatedPlatform::instance().module(m_spec.address); }
    const CalibrationData& calibration() const { return m_spec.calibration; }
    // Decides on the 1024 extra words before the noise. programSequencer and readMemory must agree
    // on it, or the phase blocks are split at the wrong places.
    bool below150() const { return m_spec.calibration.modelNumber < 150; }

    std::uint8_t read8(std::uint32_t reg)
    {
        // A failed read is recorded and the sequence goes on; the preset 0 is returned unless the
        // call wrote something.
        std::uint8_t value = 0;
        EXPECT_EQ(m_registers->Read8(reg, &value, 1), S_OK) << "register " << reg;
        return value;
    }
    void write8(std::uint32_t reg, std::uint8_t value)
    {
        EXPECT_EQ(m_registers->Write8(reg, &value, 1), S_OK) << "register " << reg;
    }
    void write16(std::uint32_t reg, std::uint16_t value)
    {
        EXPECT_EQ(m_registers->Write16(reg, &value, 1), S_OK) << "register " << reg;
    }
    void setBits(std::uint32_t reg, std::uint8_t mask) { write8(reg, read8(reg) | mask); }
    void clearBits(std::uint32_t reg, std::uint8_t mask) { write8(reg, read8(reg) & ~mask); }

    void powerUp()
    {
        // Each value keeps the bits of the one before and adds one more: 0x04, 0x14, 0x94, 0x95.
        for (std::uint8_t value : {4, 20, 148, 149})
            write8(registers::kPower, value);
    }

    // Twelve bits MSB first: data with the clock low, clock high, clock low; then the load strobe.
    void loadBias(std::uint16_t value)
    {
        const std::uint8_t saved = read8(registers::kBiasSerial);
        // Bit 4 shares the port with the serial lines, so it is carried through each write of the
        // transfer.
        const std::uint8_t b = saved & 0x10;
        for (int bit = 11; bit >= 0; --bit) {
            // For 0xABC bit 11 is 1 and gives the writes 1, 3, 1; bit 10 is 0 and gives 0, 2, 0.
            const std::uint8_t data = (value >> bit) & 1;
            write8(registers::kBiasSerial, b | data);
            write8(registers::kBiasSerial, b | data | 2);
            write8(registers::kBiasSerial, b | data);
        }
        write8(registers::kBiasSerial, b | 8);
        write8(registers::kBiasSerial, saved);
    }

    void setOffset(std::uint16_t value)
    {
        // The high register takes only bits 8 to 11 of the value; its upper nibble is read first
        // and written back. 0x345 becomes 0x45 in the low register and 3 in the low nibble of the
        // high one.
        const std::uint8_t high = read8(registers::kOffsetHigh) & 0xF0;
        write8(registers::kOffsetLow, value & 0xFF);
        write8(registers::kOffsetHigh, high | ((value >> 8) & 0x0F));
    }

    // Gain byte of (pulse, slot, kind): gain code at its low nibble, bias at its high nibble.
    void configureGain(int pulse, int slot, int kind)
    {
        // A gain byte of 0x32 writes gainCodes[2] and loads biasValues[3].
        const std::uint8_t gain = calibration().settings[pulse][slot].gain[kind];
        write8(registers::kGainCode, calibration().gainCodes[gain & 0x0F]);
        loadBias(calibration().biasValues[gain >> 4]);
    }

    void programPulse(int pulse, int slot)
    {
        const int p = calibration().pulses[pulse];
        std::uint8_t r5 = 0;
        // The four short pulses have a code of their own and write this byte back as it was read;
        // the computed case replaces it.
        std::uint8_t r6 = read8(registers::kPulseHigh);
        switch (p) {
        case 10: r5 = 1; break;
        case 30: r5 = 2; break;
        case 100: r5 = 5; break;
        case 275: r5 = 6; break;
        default: {
            // Counts down from 1024 in units of 50, dropping any remainder. For 10000 this is 1024
            // - 200 = 824, shifted and filled to 0x3387, so r5 is 0x87 and r6 is 0x33.
            const int x = ((1024 - p / 50) << 4) | 7;
            r5 = x & 0xFF;
            r6 = (x >> 8) & 0xFF;
        }
        }
        write8(registers::kPulseLow, r5);
        write8(registers::kPulseHigh, r6);
        write8(registers::kPulseSetting, calibration().settings[pulse][slot].register13);
        write8(registers::kLaserSelect, calibration().settings[pulse][slot].register14);
    }

    void switchLaserOn(int slot) { setBits(registers::kSource, slot == 0 ? 0x02 : 0x04); }

    // Both branches set bit 3 and differ in bit 0. The laser bits set by switchLaserOn are kept,
    // so the two can be called in either order.
    void selectSource(int slot)
    {
        if (slot == 1)
            setBits(registers::kSource, 0x09);
        else
            write8(registers::kSource, (read8(registers::kSource) & ~0x01) | 0x08);
    }

    void programSequencer(int k, int pre, int noise, int points, int tail)
    {
        // noise is the total over all phases while points counts per phase, so only the noise is
        // divided by the number of phases. With k = 4, noise 512 and a model below 150, g is (512
        // + 1024) >> 4 = 96.
        const int g = (noise + (below150() ? 1024 : 0)) >> k;
        // The second, third and fourth boundaries are equal, which leaves the intervals between
        // them empty. The sums are cut to 16 bits, so they must stay below 65536.
        const std::uint16_t boundaries[6] = {std::uint16_t(pre), std::uint16_t(pre + g), std::uint16_t(pre + g),
            std::uint16_t(pre + g), std::uint16_t(pre + g + points), std::uint16_t(pre + g + points + tail)};
        for (int i = 0; i < 6; ++i)
            write16(16 + 2 * i, boundaries[i]);
    }

    // k fills the low three bits and must stay below 8. The memory holds sums over 2^m shots,
    // which is why callers divide by 16 for m = 4.
    void programAveraging(int m, int k) { write8(registers::kAveraging, std::uint8_t((m << 3) | k)); }

    void startCycle()
    {
        setBits(registers::kCycleControl, registers::kCycleStart);
        clearBits(registers::kCycleControl, registers::kCycleStart);
    }

    bool dataReady()
    {
        read8(registers::kCycleControl);
        return read8(registers::kStatus) & registers::kStatusDataReady;
    }

    // Moves the clock on in 10 ms steps until data is ready or a minute has passed.
    bool waitDataReady()
    {
        // Ready is checked before each step, so a finished cycle returns without moving the clock.
        for (int step = 0; step < 6000; ++step) {
            if (dataReady())
                return true;
            m_clock->advance(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The acquisition memory split by phase as the controller reads it (20 MHz clock).
    Memory readMemory(std::uint32_t dataCount, std::uint32_t noiseCount, std::uint32_t phases)
    {
        const std::uint32_t extra = below150() ? 1024 : 0;
        std::vector<ULONG> words(dataCount + noiseCount + extra);
        read8(registers::kStatus);
        EXPECT_EQ(m_registers->Read32(registers::kMemoryPort, words.data(), ULONG(words.size())), S_OK);
        const std::uint32_t d = dataCount / phases;
        const std::uint32_t n = noiseCount / phases;
        const std::uint32_t s = extra / phases;
        Memory memory{std::vector<std::uint32_t>(dataCount), std::vector<std::uint32_t>(noiseCount)};
        for (std::uint32_t i = 0; i < phases; ++i) {
            // Each phase holds s extra words, n noise words and d data words, and block points
            // past the extra ones. With 16 phases, 384 data, 512 noise and 1024 extra words, d is
            // 24, n 32 and s 64, so phase 2 starts at 64 + 2 * 120 = 304. The counts must divide
            // evenly by phases.
            const std::uint32_t block = s + i * (d + s + n);
            for (std::uint32_t j = 0; j < n; ++j)
                memory.noise[i + j * phases] = words[block + j];
            for (std::uint32_t j = 0; j < d; ++j)
                memory.data[i + j * phases] = words[block + n + j];
        }
        return memory;
    }

    // Runs one cycle with the noise window and trace given and returns its memory.
    Memory acquire(int k, int m, int noise, int points)
    {
        programSequencer(k, 256, noise, points, 1000);
        programAveraging(m, k);
        startCycle();
        EXPECT_TRUE(waitDataReady());
        // points is per phase and is scaled up here; noise is already a total. 24 points at k = 4
        // come back as 384 data words.
        return readMemory(points << k, noise, 1u << k);
    }

    static double mean(const std::vector<std::uint32_t>& values, std::size_t from = 0, std::size_t to = SIZE_MAX)
    {
        // The range is half open and cut to the vector's size; an empty one gives 0 instead of
        // dividing by zero.
        to = std::min(to, values.size());
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i)
            sum += values[i];
        return to > from ? sum / double(to - from) : 0.0;
    }

    ModuleSetup m_spec;
    // Shared with the platform, so advancing it here moves the module's time.
    std::shared_ptr<ManualClock> m_clock;
    ComPtr<IModuleRegisters> m_registers;
};

} // namespace modulebus::testing
