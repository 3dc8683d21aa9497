#pragma once
// One older-family module behind the simulated bus: its registers answer as the hardware does.
// Writes take effect at once (converters, pulse, source); a rising start bit runs a cycle whose
// length follows the sequencer, the shot count and the 20 MHz clock; when the clock reaches its
// end the status shows data ready and the memory holds the sums of its shots.
//
// Thread-safe: the controller's worker and its apartment may both reach the module.

#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/Clock.h"
#include "platform/modulebus/CycleSetup.h"
#include "platform/modulebus/IdentityBlock.h"
#include "platform/modulebus/ModuleSetup.h"
#include "platform/modulebus/SignalSynthesizer.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace modulebus {

class SimulatedModule {
public:
    // Throws std::invalid_argument when the calibration or the identity texts do not fit the module.
    SimulatedModule(ModuleSetup spec, std::shared_ptr<const Clock> clock);

    const ModuleSetup& spec() const { return m_spec; }
    ModuleAddress address() const { return m_spec.address; }
    const InfoBlock& infoBlock() const { return m_infoBlock; }
    const CalibrationImage& calibrationImage() const { return m_calibrationImage; }

    // Bus accesses. A refused access throws BusFault; `count` items go to or come from the same register.
    void read8(std::uint32_t reg, std::uint8_t* buffer, std::uint32_t count);
    void read16(std::uint32_t reg, std::uint16_t* buffer, std::uint32_t count);
    void read32(std::uint32_t reg, std::uint32_t* buffer, std::uint32_t count);
    void write8(std::uint32_t reg, const std::uint8_t* buffer, std::uint32_t count);
    void write16(std::uint32_t reg, const std::uint16_t* buffer, std::uint32_t count);
    void write32(std::uint32_t reg, const std::uint32_t* buffer, std::uint32_t count);
    void setBits(std::uint32_t reg, std::uint32_t mask, int width);
    void clearBits(std::uint32_t reg, std::uint32_t mask, int width);
    void readInfoBlock(std::uint8_t* buffer, std::size_t length);
    void readCalibration(std::uint8_t* buffer, std::size_t length);

    bool isPresent() const;
    ModuleFaults faults() const;
    void setFaults(const ModuleFaults& faults);

    // What a bench would measure on the board.
    std::uint16_t biasConverter() const;
    std::uint16_t offsetConverter() const;
    double darkLevel() const;
    bool isPowered() const;
    std::uint64_t cyclesStarted() const;
    // The setup of the last cycle started, when there was one.
    std::optional<CycleSetup> lastCycle() const;

private:
    enum class CycleState { Idle, Running, Ready };

    void checkConnected() const;
    [[noreturn]] void refuse(std::uint32_t reg, int width, const char* what) const;
    std::uint8_t readRegister8(std::uint32_t reg);
    void writeRegister8(std::uint32_t reg, std::uint8_t value);
    std::uint16_t readRegister16(std::uint32_t reg);
    void writeRegister16(std::uint32_t reg, std::uint16_t value);
    std::uint32_t readMemoryWord();
    void clockBiasSerial(std::uint8_t previous, std::uint8_t value);
    void startCycle();
    std::chrono::nanoseconds cycleLength() const;
    void recountCycle();
    void abortCycle();
    void updateCycle();
    CycleSetup setupFromRegisters() const;
    std::optional<double> pulseWidthFromRegisters() const;
    double fresnelCorrectionOf(const CalibrationSetting& setting) const;
    int emittingSlot(bool pulsed) const;
    int slotOfLaser(int laser) const;
    int pulseIndexOf(double width) const;
    double currentGain(double reference) const;
    int gainCodeIndex() const;
    double darkLevelLocked() const;
    bool isReducedFamily() const;
    std::uint16_t sequencer(std::uint32_t reg) const { return m_sequencer[(reg - 16) / 2]; }

    ModuleSetup m_spec;
    std::shared_ptr<const Clock> m_clock;
    InfoBlock m_infoBlock{};
    CalibrationImage m_calibrationImage{};
    SignalSynthesizer m_synthesizer;

    mutable std::mutex m_mutex;
    std::array<std::uint8_t, 16> m_registers{};
    std::array<std::uint16_t, 6> m_sequencer{};
    std::uint16_t m_shift = 0;
    std::uint16_t m_bias = 0;
    CycleState m_cycle = CycleState::Idle;
    std::chrono::nanoseconds m_cycleStart{0};
    std::chrono::nanoseconds m_cycleEnd{0};
    std::optional<CycleSetup> m_setup;
    std::vector<std::uint32_t> m_memory;
    std::size_t m_memoryPointer = 0;
    std::uint64_t m_cyclesStarted = 0;
};

} // namespace modulebus
