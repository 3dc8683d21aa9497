#pragma once
// One newer-family module behind the simulated bus, register by register: byte ports, numbered
// registers behind the index and data ports of its layout (each keeping the bits its hardware
// keeps), the identity values, the FPGA acquisition (window, phases, averages, a duration on the
// module clock, data ready, the sample FIFO), the continuous and memory-test modes, the two
// temperature sensors, the calibration memory with its FIFOs, strobes, busy and overflow bits,
// and the module-information record. Every bus access is kept in a traffic log.
//
// Thread-safe: the controller's threads all reach the module.

#include "platform/modulebus/Clock.h"
#include "platform/modulebus/NewerCalibrationImage.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/NewerRegisterMap.h"
#include "platform/modulebus/NewerSignalModel.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace modulebus {

struct NewerBusAccess {
    enum Kind { Read, Write, SetBits, ClearBits, ReadChannel, WriteChannel };
    Kind kind = Read;
    int width = 8;
    std::uint32_t port = 0;      // the port, or the channel address
    std::uint32_t value = 0;     // the first item written or read, or the mask
    std::uint32_t count = 1;

    bool operator==(const NewerBusAccess&) const = default;
};

class SimulatedNewerModule {
public:
    static constexpr std::size_t kEepromFifoBytes = 2048;
    static constexpr std::size_t kEepromBlock = 1024;
    static constexpr std::size_t kTrafficLimit = 100000;

    // Throws std::invalid_argument for a setup that does not fit the module.
    SimulatedNewerModule(NewerModuleSetup setup, std::shared_ptr<const Clock> clock);

    ModuleAddress address() const { return m_setup.address; }
    const NewerModuleSetup& setup() const { return m_setup; }

    // Bus accesses; a refused one throws BusFault. `count` items go to or come from the same port.
    void read8(std::uint32_t port, std::uint8_t* buffer, std::uint32_t count);
    void read16(std::uint32_t port, std::uint16_t* buffer, std::uint32_t count);
    void read32(std::uint32_t port, std::uint32_t* buffer, std::uint32_t count);
    void write8(std::uint32_t port, const std::uint8_t* buffer, std::uint32_t count);
    void write16(std::uint32_t port, const std::uint16_t* buffer, std::uint32_t count);
    void write32(std::uint32_t port, const std::uint32_t* buffer, std::uint32_t count);
    void setBits(std::uint32_t port, std::uint32_t mask, int width);
    void clearBits(std::uint32_t port, std::uint32_t mask, int width);
    void readChannel(std::uint32_t address, std::uint8_t* buffer, std::uint32_t count);
    void writeChannel(std::uint32_t address, const std::uint8_t* buffer, std::uint32_t count);
    void readInfoRecord(std::uint8_t* buffer, std::size_t length);
    void writeInfoRecord(const std::uint8_t* buffer, std::size_t length);
    std::uint8_t busType() const { return m_setup.layout == NewerBusLayout::WordIndex ? 2 : 1; }

    bool isPresent() const;
    NewerModuleFaults faults() const;
    void setFaults(const NewerModuleFaults& faults);
    // True once, for a module whose locator fault is set.
    bool takeLocatorFailure();

    // What a bench would see or set.
    void setTemperatures(double apdCelsius, double boardCelsius);
    std::vector<std::uint8_t> eeprom() const;
    std::vector<NewerBusAccess> traffic() const;
    void clearTraffic();
    std::uint32_t registerValue(std::uint32_t index) const;
    std::uint8_t portValue(std::uint32_t port) const;
    std::array<std::uint8_t, kNewerInfoRecordSize> infoRecord() const;
    bool isPowered() const;
    bool isFpgaRunning() const;
    bool isContinuous() const;
    bool isLaserEmitting() const;
    bool isVflEmitting() const;
    double apdGain() const;
    std::uint64_t acquisitionsStarted() const;

private:
    enum class FpgaState { Idle, Running, Continuous, Ready };

    using Nanoseconds = std::chrono::nanoseconds;

    void checkConnected() const;
    [[noreturn]] void refuse(std::uint32_t port, int width, const char* what) const;
    void log(NewerBusAccess::Kind kind, int width, std::uint32_t port, std::uint32_t value, std::uint32_t count);
    bool wordLayout() const { return m_setup.layout == NewerBusLayout::WordIndex; }
    std::uint32_t readPort(std::uint32_t port, int width);
    void writePort(std::uint32_t port, std::uint32_t value, int width);
    std::uint32_t readRegister(std::uint32_t index, int width);
    void writeRegister(std::uint32_t index, std::uint32_t value, int width);
    std::uint8_t readPort8(std::uint32_t port);
    void writePort8(std::uint32_t port, std::uint8_t value);
    std::uint8_t lines() const;
    void setLines(std::uint8_t value, std::uint8_t mask);
    std::uint8_t status();
    std::uint8_t fifoStatus();
    void writeFpgaControl(std::uint8_t value);
    std::uint8_t eepromControl();
    void writeEepromControl(std::uint8_t value);
    std::uint8_t readEepromFifo();
    void writeEepromFifo(std::uint8_t value);
    void setEepromWriteEnable(bool on) { m_eepromWriteEnable = on; }
    std::uint32_t readSampleFifo();
    std::uint16_t readApdTemperature();
    void writeApdTemperature(std::uint32_t value);
    std::uint8_t readThermistorControl();
    void writeThermistorControl(std::uint8_t value);
    std::uint16_t thermistorReading() const;
    std::uint8_t fpgaVersionByte(bool high) const;

    void startFpga();
    void stopFpga();
    void updateFpga();
    void updateEeprom();
    NewerAcquisitionSetup acquisitionSetup() const;
    void fillMemoryTest();
    const NewerLaser* emittingLaser(double* drive, const NewerPulsor** pulsor) const;
    const NewerApd* selectedApd() const;
    double apdGainLocked() const;
    double maxVampDelay() const;

    NewerModuleSetup m_setup;
    std::shared_ptr<const Clock> m_clock;
    NewerSignalModel m_signal;

    mutable std::mutex m_mutex;
    std::array<std::uint8_t, newer::kPortCount> m_ports{};
    std::array<std::uint32_t, newer::kRegisterCount> m_registers{};
    std::uint32_t m_selected = 0;
    std::uint8_t m_lines = 0;
    std::uint8_t m_fpgaControl = 0;
    FpgaState m_fpga = FpgaState::Idle;
    Nanoseconds m_fpgaEnd{0};
    std::vector<std::uint32_t> m_samples;
    std::size_t m_samplePointer = 0;
    std::uint64_t m_acquisitions = 0;

    std::vector<std::uint8_t> m_eeprom;
    std::array<std::uint8_t, kNewerInfoRecordSize> m_infoRecord{};
    std::uint8_t m_eepromRequests = 0;
    bool m_eepromWriteEnable = false;
    bool m_eepromOverflow = false;
    std::size_t m_eepromAddress = 0;
    std::deque<std::uint8_t> m_eepromIn;
    std::deque<std::uint8_t> m_eepromOut;
    std::deque<Nanoseconds> m_readJobs;
    std::size_t m_committed = 0;
    Nanoseconds m_programFrom{0};

    bool m_apdTemperatureRequested = false;
    Nanoseconds m_apdTemperatureDone{0};
    std::uint8_t m_thermistorControl = 0;
    Nanoseconds m_thermistorDone{0};
    bool m_locatorFailed = false;

    std::vector<NewerBusAccess> m_traffic;
};

} // namespace modulebus
