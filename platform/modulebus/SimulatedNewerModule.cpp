/*
 * Bus accesses arrive at readPort and writePort, which resolve one of two port layouts: one
 * reaches most functions through byte ports, the other through registers behind an index and a
 * data port. Both end in the same helpers for the power lines, the FPGA, the calibration memory
 * and the sensors. Time passes only when someone looks: starting an operation stores its end time,
 * and the update functions settle what the clock has completed before state is read or changed.
 * Public methods take the mutex, and the private helpers rely on it being held. The acquisition is
 * worked out from registers and calibration at the start and handed out after its end time.
 */
#include "platform/modulebus/SimulatedNewerModule.h"

#include "platform/modulebus/BusFault.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace modulebus {

using namespace newer;

namespace {

// These times are measured on the injected clock, not by waiting, so a test clock can step over
// them.
constexpr std::chrono::nanoseconds kSensorConversion = std::chrono::milliseconds(2);
constexpr std::chrono::nanoseconds kEepromBlockRead = std::chrono::milliseconds(5);
constexpr std::chrono::nanoseconds kEepromByteWrite = std::chrono::microseconds(10);
constexpr std::chrono::nanoseconds kMemoryTestDuration = std::chrono::milliseconds(10);
constexpr double kShotOverhead = 25e-6; // s of frame set-up per averaged shot

constexpr std::uint8_t kLinePower = 0x02;
constexpr std::uint8_t kLineVapd = 0x04;
constexpr std::uint8_t kLineVlas = 0x08;
constexpr std::uint8_t kLineVfl = 0x10;
constexpr std::uint8_t kLineRx = 0x20;
// The power line is left out because registers do nothing while the power is off; in the word
// layout it is switched through the control port.
constexpr std::uint8_t kWordLayoutLines = kLineVapd | kLineVlas | kLineVfl | kLineRx;

// The bits each numbered register keeps; the others read back as 0.
std::uint32_t keptBits(std::uint32_t index)
{
    switch (index) {
    case 8: case 14: case 18: case 22: case 24: return 0x0FFF;
    case kRegVapdDac: return 0x4FFF;
    case kRegDitherDac: return 0x8FFF;
    case kRegPulser: return 0xFF;
    case kRegPwc: return 0x7FF;
    case kRegPwf: return 0x1FF;
    case kRegTzCode: return 0xF3;
    case kRegVampCode: return 0x73;
    case kRegEp: return 0x3FFFF;
    case kRegEpd: case kRegAverages: return 0x1FFFF;
    case kRegPhasesDec: return 0x1FF;
    case kRegPhases: return 0x7F;
    case kRegMode: return 0xF3;
    case kRegVapdDac16: return 0x40FFFF;
    case kRegDitherCount: return 0x3FFF;
    default: return 0xFFFF;
    }
}

std::uint32_t widthMask(int width)
{
    // Shifting a 32-bit value by 32 is undefined in C++, so the full width needs a case of its
    // own.
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
}

std::chrono::nanoseconds seconds(double value)
{
    // The clamp keeps the count within 64 bits: 1e7 s is 1e16 ns. Rounding up means an operation
    // never ends before its computed time.
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::ceil(std::clamp(value, 0.0, 1e7) * 1e9)));
}

} // namespace

SimulatedNewerModule::SimulatedNewerModule(NewerModuleSetup setup, std::shared_ptr<const Clock> clock)
    : m_setup(std::move(setup)), m_clock(std::move(clock)), m_signal(m_setup.link, m_setup.seed)
{
    if (!m_clock)
        throw std::invalid_argument("a simulated module needs a clock");
    if (m_setup.eepromCapacity == 0 || m_setup.eepromCapacity > 65536)
        throw std::invalid_argument("a calibration memory holds 1 to 65536 bytes");
    // Bytes the image does not cover read as 0xFF, as does the whole memory with the blankEeprom
    // fault. An image larger than the memory is cut off. The fault is consulted only here, so
    // setting it later does not erase anything.
    m_eeprom.assign(m_setup.eepromCapacity, 0xFF);
    if (!m_setup.faults.blankEeprom) {
        const auto image = encodeNewerCalibrationImage(m_setup.calibration);
        std::copy_n(image.begin(), std::min(image.size(), m_eeprom.size()), m_eeprom.begin());
    }
    m_infoRecord = newerInfoRecord(m_setup.calibration);
}

void SimulatedNewerModule::checkConnected() const
{
    if (m_setup.faults.disconnected)
        throw BusFault(kModuleDisconnected, "The module at " + m_setup.address.text() + " does not answer on the bus.");
}

void SimulatedNewerModule::refuse(std::uint32_t port, int width, const char* what) const
{
    throw BusFault(E_INVALIDARG,
        "Port " + std::to_string(port) + " cannot be " + what + " " + std::to_string(width) + " bits wide.");
}

// At the limit the older half is dropped in one go, so the latest accesses are kept and the vector
// is not shifted at each new entry.
void SimulatedNewerModule::log(NewerBusAccess::Kind kind, int width, std::uint32_t port, std::uint32_t value,
    std::uint32_t count)
{
    if (m_traffic.size() >= kTrafficLimit)
        m_traffic.erase(m_traffic.begin(), m_traffic.begin() + kTrafficLimit / 2);
    m_traffic.push_back({kind, width, port, value, count});
}

void SimulatedNewerModule::read8(std::uint32_t port, std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = static_cast<std::uint8_t>(readPort(port, 8));
    // A transfer makes one entry with its first item and its length. Reads are logged after they
    // succeed, so a refused read leaves no entry.
    log(NewerBusAccess::Read, 8, port, count ? buffer[0] : 0, count);
}

void SimulatedNewerModule::read16(std::uint32_t port, std::uint16_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = static_cast<std::uint16_t>(readPort(port, 16));
    log(NewerBusAccess::Read, 16, port, count ? buffer[0] : 0, count);
}

void SimulatedNewerModule::read32(std::uint32_t port, std::uint32_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = readPort(port, 32);
    log(NewerBusAccess::Read, 32, port, count ? buffer[0] : 0, count);
}

void SimulatedNewerModule::write8(std::uint32_t port, const std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    // Writes are logged before they are carried out, so a refused one still appears in the
    // traffic.
    log(NewerBusAccess::Write, 8, port, count ? buffer[0] : 0, count);
    for (std::uint32_t i = 0; i < count; ++i)
        writePort(port, buffer[i], 8);
}

void SimulatedNewerModule::write16(std::uint32_t port, const std::uint16_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    log(NewerBusAccess::Write, 16, port, count ? buffer[0] : 0, count);
    for (std::uint32_t i = 0; i < count; ++i)
        writePort(port, buffer[i], 16);
}

void SimulatedNewerModule::write32(std::uint32_t port, const std::uint32_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    log(NewerBusAccess::Write, 32, port, count ? buffer[0] : 0, count);
    for (std::uint32_t i = 0; i < count; ++i)
        writePort(port, buffer[i], 32);
}

void SimulatedNewerModule::setBits(std::uint32_t port, std::uint32_t mask, int width)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    log(NewerBusAccess::SetBits, width, port, mask, 1);
    // The read has its usual side effects; on a FIFO port it takes an item out. Status bits that
    // come back with a control port are masked off again by that port's write.
    writePort(port, readPort(port, width) | mask, width);
}

void SimulatedNewerModule::clearBits(std::uint32_t port, std::uint32_t mask, int width)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    log(NewerBusAccess::ClearBits, width, port, mask, 1);
    writePort(port, readPort(port, width) & ~mask, width);
}

void SimulatedNewerModule::readChannel(std::uint32_t address, std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Unlike the port reads, which stay on one port, the channel steps through consecutive
        // addresses. The first one that is not a version byte ends the transfer.
        const std::uint32_t at = address + i;
        if (at != kChannelFpgaVersionLow && at != kChannelFpgaVersionHigh)
            refuse(at, 8, "read on the byte channel");
        buffer[i] = fpgaVersionByte(at == kChannelFpgaVersionHigh);
    }
    log(NewerBusAccess::ReadChannel, 8, address, count ? buffer[0] : 0, count);
}

void SimulatedNewerModule::writeChannel(std::uint32_t address, const std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    log(NewerBusAccess::WriteChannel, 8, address, count ? buffer[0] : 0, count);
    // The channel takes exactly one byte, at the enable address; any value but 0 enables writing.
    if (address != kChannelEepromEnable || count != 1)
        refuse(address, 8, "written on the byte channel");
    setEepromWriteEnable(buffer[0] != 0);
}

void SimulatedNewerModule::readInfoRecord(std::uint8_t* buffer, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    std::memset(buffer, 0, length);
    std::memcpy(buffer, m_infoRecord.data(), std::min(length, m_infoRecord.size()));
}

void SimulatedNewerModule::writeInfoRecord(const std::uint8_t* buffer, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    // The record is replaced as a whole, never in part. It is separate from the calibration
    // memory, so its write enable plays no role here.
    if (length != m_infoRecord.size())
        throw BusFault(E_INVALIDARG, "The module-information record is 127 bytes long.");
    std::memcpy(m_infoRecord.data(), buffer, length);
}

bool SimulatedNewerModule::isPresent() const
{
    std::lock_guard lock(m_mutex);
    return !m_setup.faults.disconnected;
}

NewerModuleFaults SimulatedNewerModule::faults() const
{
    std::lock_guard lock(m_mutex);
    return m_setup.faults;
}

void SimulatedNewerModule::setFaults(const NewerModuleFaults& faults)
{
    std::lock_guard lock(m_mutex);
    m_setup.faults = faults;
}

// Reports the fault once per module: the flag stays set, and setting the fault again with
// setFaults does not arm it anew.
bool SimulatedNewerModule::takeLocatorFailure()
{
    std::lock_guard lock(m_mutex);
    if (!m_setup.faults.locatorFailsOnce || m_locatorFailed)
        return false;
    m_locatorFailed = true;
    return true;
}

void SimulatedNewerModule::setTemperatures(double apdCelsius, double boardCelsius)
{
    std::lock_guard lock(m_mutex);
    m_setup.apdTemperature = apdCelsius;
    m_setup.boardTemperature = boardCelsius;
}

std::vector<std::uint8_t> SimulatedNewerModule::eeprom() const
{
    std::lock_guard lock(m_mutex);
    return m_eeprom;
}

std::vector<NewerBusAccess> SimulatedNewerModule::traffic() const
{
    std::lock_guard lock(m_mutex);
    return m_traffic;
}

void SimulatedNewerModule::clearTraffic()
{
    std::lock_guard lock(m_mutex);
    m_traffic.clear();
}

// Gives the stored value without side effects: no log entry, no FIFO read and no update of the
// FPGA. Registers computed at reading time, such as the sensors, can therefore differ from what
// the bus returns.
std::uint32_t SimulatedNewerModule::registerValue(std::uint32_t index) const
{
    std::lock_guard lock(m_mutex);
    return index < m_registers.size() ? m_registers[index] : 0;
}

std::uint8_t SimulatedNewerModule::portValue(std::uint32_t port) const
{
    std::lock_guard lock(m_mutex);
    if (port == kPortControl)
        return m_lines;
    return port < m_ports.size() ? m_ports[port] : 0;
}

std::array<std::uint8_t, kNewerInfoRecordSize> SimulatedNewerModule::infoRecord() const
{
    std::lock_guard lock(m_mutex);
    return m_infoRecord;
}

bool SimulatedNewerModule::isPowered() const
{
    std::lock_guard lock(m_mutex);
    return m_lines & kLinePower;
}

bool SimulatedNewerModule::isFpgaRunning() const
{
    std::lock_guard lock(m_mutex);
    // This is the state at the last update. Nothing is updated here, so an acquisition whose time
    // is over still counts as running until a bus access reads the status.
    return m_fpga == FpgaState::Running || m_fpga == FpgaState::Continuous;
}

bool SimulatedNewerModule::isContinuous() const
{
    std::lock_guard lock(m_mutex);
    return m_fpga == FpgaState::Continuous;
}

bool SimulatedNewerModule::isLaserEmitting() const
{
    std::lock_guard lock(m_mutex);
    double drive = 0.0;
    // A selected laser is not enough: its current must be above threshold, which is a drive above
    // 0. Timed acquisitions do not count as emitting.
    return m_fpga == FpgaState::Continuous && emittingLaser(&drive, nullptr) && drive > 0.0;
}

bool SimulatedNewerModule::isVflEmitting() const
{
    std::lock_guard lock(m_mutex);
    return (m_lines & kLinePower) && (m_lines & kLineVfl) && (m_registers[kRegVflDac] & 0x0FFF) > 0;
}

double SimulatedNewerModule::apdGain() const
{
    std::lock_guard lock(m_mutex);
    return apdGainLocked();
}

std::uint64_t SimulatedNewerModule::acquisitionsStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_acquisitions;
}

// The word layout offers just the data port and two control bits for reading; the index cannot be
// read back. In the byte layout the data port takes any width, the sample FIFO 32 bits and the
// rest 8 bits.
std::uint32_t SimulatedNewerModule::readPort(std::uint32_t port, int width)
{
    if (wordLayout()) {
        if (port == kPortWordData)
            return readRegister(m_selected, width);
        if (port == kPortControl && width == 8)
            return m_lines & 0x03;
        refuse(port, width, "read");
    }
    if (port == kPortByteData)
        return readRegister(m_selected, width);
    if (port == kPortSampleFifo && width == 32) {
        // The update lets a reader that waited out the time without polling the status get its
        // samples.
        updateFpga();
        return readSampleFifo();
    }
    if (width != 8)
        refuse(port, width, "read");
    return readPort8(port);
}

void SimulatedNewerModule::writePort(std::uint32_t port, std::uint32_t value, int width)
{
    if (wordLayout()) {
        if (port == kPortWordIndex && width == 16)
            m_selected = value & 0xFFFF;
        else if (port == kPortWordData)
            writeRegister(m_selected, value, width);
        else if (port == kPortControl && width == 8)
            setLines(static_cast<std::uint8_t>(value), 0x03);
        else
            refuse(port, width, "written");
        return;
    }
    if (port == kPortByteData)
        return writeRegister(m_selected, value, width);
    if (width != 8)
        refuse(port, width, "written");
    writePort8(port, static_cast<std::uint8_t>(value));
}

std::uint8_t SimulatedNewerModule::readPort8(std::uint32_t port)
{
    if (port >= kPortCount)
        refuse(port, 8, "read");
    // The identification ports are dead without power: signatures, PLID and FPGA version read as
    // 0.
    const bool powered = m_lines & kLinePower;
    switch (port) {
    case kPortControl: return m_lines;
    case kPortStatus: return status();
    case kPortEepromFifo: return readEepromFifo();
    case kPortEepromEnable: return m_eepromWriteEnable ? 0x08 : 0x00;
    case kPortSignature1: return powered ? m_setup.signature1 : 0;
    case kPortSignature2: return powered ? m_setup.signature2 : 0;
    case kPortFifoStatus: return fifoStatus();
    case kPortFpgaControl: return m_fpgaControl;
    case kPortFpgaVersionLow: return fpgaVersionByte(false);
    case kPortFpgaVersionHigh: return fpgaVersionByte(true);
    case kPortPlidLow: return powered ? static_cast<std::uint8_t>(m_setup.plid) : 0;
    case kPortPlidHigh: return powered ? static_cast<std::uint8_t>(m_setup.plid >> 8) : 0;
    case kPortByteIndex: return static_cast<std::uint8_t>(m_selected);
    case kPortEepromControl: return eepromControl();
    default: return m_ports[port];
    }
}

void SimulatedNewerModule::writePort8(std::uint32_t port, std::uint8_t value)
{
    if (port >= kPortCount)
        refuse(port, 8, "written");
    switch (port) {
    case kPortControl: return setLines(value, 0xFF);
    case kPortEepromFifo: return writeEepromFifo(value);
    case kPortEepromEnable: return setEepromWriteEnable(value & 0x08);
    case kPortFifoStatus:
        // Writing bit 0 clears the FIFO status flags; the flags themselves follow the FIFOs.
        return;
    case kPortFpgaControl: return writeFpgaControl(value);
    case kPortByteIndex:
        // In the byte layout the index is one byte, so registers above 255 can only be selected in
        // the word layout.
        m_selected = value;
        return;
    case kPortEepromControl: return writeEepromControl(value);
    case kPortStatus: case kPortSignature1: case kPortSignature2: case kPortFpgaVersionLow: case kPortFpgaVersionHigh:
    case kPortPlidLow: case kPortPlidHigh:
        // Writes to the identification and status ports are dropped without an error, while a port
        // out of range is refused.
        return;
    default: m_ports[port] = value;
    }
}

std::uint32_t SimulatedNewerModule::readRegister(std::uint32_t index, int width)
{
    if (!(m_lines & kLinePower) || index >= kRegisterCount)
        return 0;
    // In the word layout these indexes stand for the byte layout's ports and hide the numbered
    // registers; in the byte layout they fall through to plain storage.
    if (wordLayout()) {
        switch (index) {
        case kRegLines: return m_lines & kWordLayoutLines;
        case kRegStatus: return status();
        case kRegSignature1: return m_setup.signature1;
        case kRegSignature2: return m_setup.signature2;
        case kRegFifoStatus: return fifoStatus();
        case kRegFpgaControl: return m_fpgaControl;
        case kRegPlid: return m_setup.plid;
        case kRegEepromControl: return eepromControl();
        case kRegEepromFifo: return readEepromFifo();
        case kRegSampleFifo:
            updateFpga();
            return readSampleFifo();
        default: break;
        }
    }
    switch (index) {
    case kRegThermistorControl: return readThermistorControl();
    case kRegThermistor: return thermistorReading();
    case kRegApdTemperature: return readApdTemperature();
    case kRegFpgaStatus:
        updateFpga();
        // While the register holds the memory-test mode it reads back as that mode even when the
        // test is over, so the end of a test shows in the status bits instead.
        return m_registers[index] == kMemoryTestMode ? kMemoryTestMode : (m_fpga == FpgaState::Ready ? 0x0F : 0x00);
    default: return m_registers[index] & keptBits(index) & widthMask(width);
    }
}

void SimulatedNewerModule::writeRegister(std::uint32_t index, std::uint32_t value, int width)
{
    if (!(m_lines & kLinePower) || index >= kRegisterCount)
        return;
    // A narrow write replaces the whole register instead of merging: an 8-bit write of 0x45 over
    // 0x0123 leaves 0x0045.
    value &= widthMask(width);
    if (wordLayout()) {
        switch (index) {
        case kRegLines: return setLines(static_cast<std::uint8_t>(value), kWordLayoutLines);
        case kRegFpgaControl: return writeFpgaControl(static_cast<std::uint8_t>(value));
        case kRegEepromControl: return writeEepromControl(static_cast<std::uint8_t>(value));
        case kRegEepromFifo: return writeEepromFifo(static_cast<std::uint8_t>(value));
        case kRegStatus: case kRegSignature1: case kRegSignature2: case kRegFifoStatus: case kRegPlid:
        case kRegSampleFifo:
            return;
        default: break;
        }
    }
    switch (index) {
    case kRegThermistorControl: return writeThermistorControl(static_cast<std::uint8_t>(value));
    case kRegThermistor: return;
    case kRegApdTemperature: return writeApdTemperature(value);
    case kRegFpgaStatus:
        m_registers[index] = value & 0xFF;
        return;
    default: m_registers[index] = value & keptBits(index);
    }
}

std::uint8_t SimulatedNewerModule::lines() const
{
    return m_lines;
}

void SimulatedNewerModule::setLines(std::uint8_t value, std::uint8_t mask)
{
    const bool wasPowered = m_lines & kLinePower;
    m_lines = static_cast<std::uint8_t>((m_lines & ~mask) | (value & mask));
    const bool powered = m_lines & kLinePower;
    // Everything below belongs to a change of power in either direction. Lines raised in the same
    // write as the power stay raised; switching off drops them all. The calibration memory, its
    // FIFOs and its address are not touched.
    if (powered == wasPowered)
        return;
    // The FPGA loses its registers with the module power.
    m_registers.fill(0);
    m_fpga = FpgaState::Idle;
    m_fpgaControl = 0;
    m_samples.clear();
    m_samplePointer = 0;
    m_apdTemperatureRequested = false;
    m_thermistorControl = 0;
    if (!powered)
        m_lines = 0;
}

std::uint8_t SimulatedNewerModule::status()
{
    // The update comes first, so the poll that follows the end time already sees ready and not
    // running.
    updateFpga();
    std::uint8_t value = 0;
    if (m_fpga == FpgaState::Running || m_fpga == FpgaState::Continuous)
        value |= 0x04;
    if (m_fpga == FpgaState::Ready)
        value |= 0x08;
    return value;
}

std::uint8_t SimulatedNewerModule::fifoStatus()
{
    updateEeprom();
    std::uint8_t value = 0;
    // The flags speak of whole blocks: 0x10 says that a block is waiting to be programmed, 0x40
    // that one can be read.
    if (m_eepromIn.size() >= kEepromBlock)
        value |= 0x10;
    if (m_eepromOut.size() >= kEepromBlock)
        value |= 0x40;
    return value;
}

std::uint8_t SimulatedNewerModule::fpgaVersionByte(bool high) const
{
    if (!(m_lines & kLinePower))
        return 0;
    return static_cast<std::uint8_t>(high ? m_setup.fpgaVersion >> 8 : m_setup.fpgaVersion);
}

void SimulatedNewerModule::writeFpgaControl(std::uint8_t value)
{
    const std::uint8_t previous = m_fpgaControl;
    m_fpgaControl = value & 0x03;
    if ((m_fpgaControl & 0x01) && !(previous & 0x01))
        stopFpga();
    // Both bits act on their rising edge, and a held stop bit blocks the start. Writing 0x03 and
    // then 0x02 does not start anything, since the start bit was already high; it must go low
    // first.
    if ((m_fpgaControl & 0x02) && !(previous & 0x02) && !(m_fpgaControl & 0x01))
        startFpga();
}

void SimulatedNewerModule::startFpga()
{
    if (!(m_lines & kLinePower))
        return;
    m_samples.clear();
    m_samplePointer = 0;
    // The memory test takes precedence over the mode register. It does not advance the acquisition
    // number, and neither does continuous mode.
    if (m_registers[kRegFpgaStatus] == kMemoryTestMode) {
        fillMemoryTest();
        m_fpga = FpgaState::Running;
        m_fpgaEnd = m_clock->now() + kMemoryTestDuration;
        return;
    }
    // Continuous mode has no end time and no samples; it lasts until a stop, a new start or a
    // change of power.
    if (m_registers[kRegMode] & 0x01) {
        m_fpga = FpgaState::Continuous;
        return;
    }
    const NewerAcquisitionSetup setup = acquisitionSetup();
    // One shot is the sum of its six sections, counted in sampling periods.
    const double shot = double(m_registers[kRegDEpp] + m_registers[kRegEpp] + m_registers[kRegEppd]
        + m_registers[kRegDEp] + m_registers[kRegEp] + m_registers[kRegEpd]);
    const double averages = std::max<std::uint32_t>(m_registers[kRegAverages], 1);
    // At 100 MHz, 1000 averages of 10000 periods in one phase take 0.1 s, plus 0.025 s of
    // overhead, 0.125 s in all when kRegDPaq is 0.
    const double duration = (averages * shot * setup.phases + m_registers[kRegDPaq]) / setup.samplingRate
        + averages * kShotOverhead;
    // The samples exist from the start but stay hidden until the state is Ready. Register writes
    // made meanwhile do not change them. The increment comes first, so the first acquisition is
    // number 1.
    m_samples = m_signal.acquire(setup, ++m_acquisitions);
    m_fpga = FpgaState::Running;
    m_fpgaEnd = m_clock->now() + seconds(duration);
}

void SimulatedNewerModule::stopFpga()
{
    // A stop after the end leaves the finished samples readable; a stop before it makes them
    // unreachable, because the FIFO answers only in the Ready state.
    if (m_fpga == FpgaState::Running || m_fpga == FpgaState::Continuous)
        m_fpga = FpgaState::Idle;
}

void SimulatedNewerModule::updateFpga()
{
    // Only a timed run can finish here; continuous mode never becomes ready.
    if (m_fpga != FpgaState::Running || m_setup.faults.neverReady || m_clock->now() < m_fpgaEnd)
        return;
    m_fpga = FpgaState::Ready;
    m_samplePointer = 0;
}

std::uint32_t SimulatedNewerModule::readSampleFifo()
{
    // Before the end and after the last sample the FIFO reads 0, so a reader must know how many
    // samples to expect.
    if (m_fpga != FpgaState::Ready || m_samplePointer >= m_samples.size())
        return 0;
    return m_samples[m_samplePointer++];
}

void SimulatedNewerModule::fillMemoryTest()
{
    // The test borrows the acquisition registers: kRegEp gives the samples per pass, kRegPhases
    // the passes and kRegAverages the step of the ramp.
    const std::uint32_t samples = m_registers[kRegEp] & 0x3FFFF;
    const std::uint32_t passes = std::max<std::uint32_t>(m_registers[kRegPhases] & 0x7F, 1);
    const std::uint32_t step = m_registers[kRegAverages] & 0x1FFFF;
    // With 4 samples and a step of 3, a version below 8192 yields 0, 3, 6, 9 and a later one 3, 6,
    // 9, 12. Each pass repeats the ramp, and large products wrap at 32 bits.
    const std::uint32_t first = m_setup.fpgaVersion < 8192 ? 0 : step;
    m_samples.resize(std::size_t(samples) * passes);
    for (std::uint32_t p = 0; p < passes; ++p) {
        for (std::uint32_t i = 0; i < samples; ++i)
            m_samples[std::size_t(p) * samples + i] = first + step * i;
    }
}

const NewerApd* SimulatedNewerModule::selectedApd() const
{
    // Bits 5 and 6 of the mode register hold the position: 0x20 selects position 1. The result is
    // null when the calibration has no APD there.
    const std::uint32_t position = (m_registers[kRegMode] >> 5) & 0x03;
    for (const NewerApd& apd : m_setup.calibration.apds) {
        if (apd.position == position)
            return &apd;
    }
    return nullptr;
}

double SimulatedNewerModule::apdGainLocked() const
{
    const NewerApd* apd = selectedApd();
    // Without an APD or its bias line the gain is exactly 1, not 0, so the detector still
    // responds.
    if (!apd || !(m_lines & kLineVapd))
        return 1.0;
    const NewerCalibration& c = m_setup.calibration;
    const std::uint32_t reg = m_registers[kRegVapdDac];
    // Bit 14 doubles the slope but not the offset: with C0 = 0 and C1 = 0.01, register 0x43E8
    // gives 20 V and 0x03E8 gives 10 V.
    const double slope = (reg & 0x4000) ? c.vapdDacC1 * 2.0 : c.vapdDacC1;
    double volts = c.vapdDacC0 + slope * (reg & 0x0FFF);
    // The APD sees the bias less the input offset of the Tz it is switched to.
    for (const NewerTz& tz : c.tzs) {
        if (tz.code == (m_registers[kRegTzCode] & 0x7F))
            volts -= tz.apdNodeOffset;
    }
    // An APD with its own thermistor follows the APD temperature; the others are taken to be as
    // warm as the board.
    const double celsius = apd->thermistor ? m_setup.apdTemperature : m_setup.boardTemperature;
    return apdGainOf(*apd, volts, celsius);
}

// Finds the laser behind the selected pulser. drive must point to a value and is written only when
// a laser is found; pulsorOut may be null. A laser can be returned with a drive of 0.
const NewerLaser* SimulatedNewerModule::emittingLaser(double* drive, const NewerPulsor** pulsorOut) const
{
    // Position 0 selects no pulser, and without the laser supply line nothing can emit.
    const std::uint32_t position = m_registers[kRegPulser] & 0x07;
    if (position == 0 || !(m_lines & kLineVlas))
        return nullptr;
    const NewerCalibration& c = m_setup.calibration;
    for (const NewerPulsor& pulsor : c.pulsors) {
        if (pulsor.position != position || !pulsor.laser)
            continue;
        const NewerLaser& laser = *pulsor.laser;
        const double volts = c.vlasDacC0 + c.vlasDacC1 * (m_registers[kRegVlasDac] & 0x0FFF);
        // The current is what the supply, less the laser's forward voltage, pushes through the
        // laser and pulser resistances in series.
        const double current = (volts - laser.vForward) / (laser.laserResistance + pulsor.resistorValue);
        *drive = std::clamp((current - laser.ith) / (laser.iop - laser.ith), 0.0, 2.0);
        if (pulsorOut)
            *pulsorOut = &pulsor;
        return &laser;
    }
    return nullptr;
}

double SimulatedNewerModule::maxVampDelay() const
{
    double delay = 0.0;
    // The longest delay of all the amplifiers counts, not that of the selected one, so the time to
    // the connector does not move when the amplifier is switched.
    for (const NewerVamp& vamp : m_setup.calibration.vamps)
        delay = std::max(delay, vamp.delay);
    return delay;
}

NewerAcquisitionSetup SimulatedNewerModule::acquisitionSetup() const
{
    const NewerCalibration& c = m_setup.calibration;
    NewerAcquisitionSetup s;
    s.epp = m_registers[kRegEpp];
    s.ep = m_registers[kRegEp];
    s.dEp = m_registers[kRegDEp];
    // A 0 in the averages, phases or added-samples register counts as 1, which keeps an untouched
    // register from producing an empty acquisition.
    s.averages = std::max<std::uint32_t>(m_registers[kRegAverages], 1);
    s.phases = std::max<std::uint32_t>(m_registers[kRegPhases], 1);
    s.addedSamples = std::max<std::uint32_t>(m_registers[kRegAddedSamples], 1);
    s.samplingRate = c.hsAdcSamplingRate;
    s.dcmPhaseOrder = m_setup.fpgaVersion >= 0x2000 && m_setup.fpgaVersion <= 0xF000 && s.phases >= 3;

    const NewerPulsor* pulsor = nullptr;
    const NewerLaser* laser = emittingLaser(&s.drive, &pulsor);
    // A laser without calibrated pulses does not emit, since there would be no incident power to
    // take from the calibration.
    if (laser && !laser->pulses.empty()) {
        s.emitting = true;
        s.wavelength = laser->wavelength;
        // The width is a coarse count, a fixed part and a fine count: with a 10 ns period, 2 ns
        // fixed and 0.1 ns fine steps, counts of 5 and 20 give 54 ns.
        s.pulseWidth = m_registers[kRegPwc] * c.pwcPeriod + c.pwfC0 + m_registers[kRegPwf] * c.pwfC1;
        const NewerPulse* nearest = &laser->pulses.front();
        for (const NewerPulse& pulse : laser->pulses) {
            // The power comes from the calibrated pulse nearest in width, without interpolation;
            // on a tie the earlier one stays.
            if (std::abs(pulse.width - s.pulseWidth) < std::abs(nearest->width - s.pulseWidth))
                nearest = &pulse;
        }
        s.incidentPower = nearest->incidentApdPower;
        s.timeToConnector = pulsor->timeToOutputConnector + maxVampDelay();
    }
    s.foreignPower = m_setup.faults.liveFibre ? m_setup.foreignPower : 0.0;

    const NewerApd* apd = selectedApd();
    s.apdGain = apdGainLocked();
    // Wavelengths below 900 nm use the 850 response. With no laser the wavelength is not positive,
    // and the 1310 response applies to foreign light.
    s.responsivity = apd ? (s.wavelength > 0.0 && s.wavelength < 9e-7 ? apd->response850 : apd->response1310) : 0.9;
    s.apdSaturationCurrent = apd ? apd->saturationCurrent : 1e-3;
    s.apdDarkCurrent = m_setup.apdDarkCurrent;
    const std::uint32_t tzCode = m_registers[kRegTzCode];
    // Bit 7 of the Tz code disconnects the detector, which is why the Tz itself is looked up by
    // the lower seven bits.
    s.detectorConnected = !(tzCode & 0x80) && apd;
    // The amplifier needs its supply line on and bit 1 of the mode register clear.
    s.amplifierOn = (m_lines & kLineRx) && !(m_registers[kRegMode] & 0x02);
    // A resolution of 0 means there is no dark-current converter, and the setup keeps its default
    // current.
    if (c.idarkDacResolution != 0)
        s.idarkCurrent = c.idarkDacC1 * (m_registers[kRegIdarkDac] & 0x0FFF) + c.idarkDacC0;
    // The chain is as fast as its slowest stage.
    auto slowest = [&s](double bandwidth) {
        // A bandwidth of 0 or less, in a stage or in the setup so far, means not given and does
        // not limit the chain: stages of 0, 80 and 50 MHz give 50 MHz.
        if (bandwidth > 0.0)
            s.bandwidth = s.bandwidth > 0.0 ? std::min(s.bandwidth, bandwidth) : bandwidth;
    };
    slowest(c.vampInv.bandwidth);
    for (const NewerTz& tz : c.tzs) {
        if (tz.code == (tzCode & 0x7F)) {
            s.feedbackResistor = tz.feedbackResistor;
            s.tzSaturation = tz.saturation;
            slowest(tz.bandwidth);
        }
    }
    for (const NewerVamp& vamp : c.vamps) {
        // A code that matches no calibrated amplifier leaves gain and saturation at the setup's
        // defaults; the Tz lookup above works the same way.
        if (vamp.code == m_registers[kRegVampCode]) {
            s.vampGain = vamp.gain;
            s.vampSaturation = vamp.saturation;
            slowest(vamp.bandwidth);
        }
    }
    s.ditherVolts = c.adcDitherDacC1 * (m_registers[kRegDitherDac] & 0x0FFF) + c.adcDitherDacC0;
    s.summingGain = c.vampInv.gain;
    s.summingSaturation = c.vampInv.saturation;
    // The offset error shifts the simulated converter away from its calibration, so software that
    // trusts the calibrated offset alone will see the difference.
    s.adcC0 = c.hsAdcC0 + m_setup.adcOffsetError;
    s.adcC1 = c.hsAdcC1;
    s.adcBits = c.hsAdcResolution;
    s.baseSumBits = c.baseSumBits;
    s.adcNoise = m_setup.adcNoise;
    return s;
}

std::uint8_t SimulatedNewerModule::eepromControl()
{
    updateEeprom();
    std::uint8_t value = m_eepromRequests;
    // The overflow flag and the busy bit 0x10 are added to the request bits. Busy covers both
    // queued block reads and bytes still to be programmed.
    if (m_eepromOverflow)
        value |= 0x04;
    if (!m_readJobs.empty() || m_committed > 0)
        value |= 0x10;
    return value;
}

void SimulatedNewerModule::writeEepromControl(std::uint8_t value)
{
    // Work that was due before this write is completed under the old requests first; otherwise a
    // reset could discard bytes that had already had their time.
    updateEeprom();
    const std::uint8_t requests = value & 0x0B;
    // Requests act on their rising edge, so a bit must be cleared before it can ask again.
    const std::uint8_t rising = requests & ~m_eepromRequests;
    m_eepromRequests = requests;
    const auto now = m_clock->now();
    // The reset is handled first, so a read requested in the same write starts at address 0 with
    // empty FIFOs.
    if (rising & 0x08) {
        m_eepromIn.clear();
        m_eepromOut.clear();
        m_readJobs.clear();
        m_committed = 0;
        m_eepromAddress = 0;
        m_eepromOverflow = false;
    }
    if (rising & 0x01) {
        // Block reads queue up one behind the other: two requests at time 0 finish after 5 and 10
        // ms.
        const auto start = m_readJobs.empty() ? now : std::max(now, m_readJobs.back());
        m_readJobs.push_back(start + kEepromBlockRead);
    }
    if (rising & 0x02) {
        // A request during programming extends the running batch to all bytes now in the FIFO and
        // keeps its timing; only an idle memory starts counting from now.
        if (m_committed == 0)
            m_programFrom = now;
        m_committed = m_eepromIn.size();
    }
}

void SimulatedNewerModule::updateEeprom()
{
    const auto now = m_clock->now();
    while (!m_readJobs.empty() && m_readJobs.front() <= now) {
        m_readJobs.pop_front();
        for (std::size_t i = 0; i < kEepromBlock; ++i) {
            const std::uint8_t byte = m_eepromAddress < m_eeprom.size() ? m_eeprom[m_eepromAddress] : 0xFF;
            // The address moves on even when the FIFO is full and the byte is lost, so a later
            // block still starts where it would have. Reading and programming share this address.
            ++m_eepromAddress;
            if (m_eepromOut.size() >= kEepromFifoBytes) {
                m_eepromOverflow = true;
                continue;
            }
            m_eepromOut.push_back(byte);
        }
    }
    while (m_committed > 0 && m_programFrom + kEepromByteWrite <= now) {
        // Advancing by one byte time, not to the present, lets a late update catch up: 100 us
        // after the request, 10 bytes are done.
        m_programFrom += kEepromByteWrite;
        const std::uint8_t byte = m_eepromIn.front();
        m_eepromIn.pop_front();
        --m_committed;
        // With writing disabled the byte is taken from the FIFO and discarded, and the address
        // stays where it is, so the batch still comes to its end.
        if (!m_eepromWriteEnable)
            continue;
        if (m_eepromAddress >= m_eeprom.size()) {
            m_eepromOverflow = true;
            continue;
        }
        m_eeprom[m_eepromAddress++] = byte;
    }
}

std::uint8_t SimulatedNewerModule::readEepromFifo()
{
    updateEeprom();
    // An empty FIFO reads 0xFF, the same as an unwritten byte, so a reader must go by the FIFO
    // status and not by the value.
    if (m_eepromOut.empty())
        return 0xFF;
    const std::uint8_t byte = m_eepromOut.front();
    m_eepromOut.pop_front();
    return byte;
}

void SimulatedNewerModule::writeEepromFifo(std::uint8_t value)
{
    updateEeprom();
    // A byte that finds the FIFO full is dropped and raises the overflow flag, which the reset
    // request clears.
    if (m_eepromIn.size() >= kEepromFifoBytes) {
        m_eepromOverflow = true;
        return;
    }
    m_eepromIn.push_back(value);
}

std::uint16_t SimulatedNewerModule::readApdTemperature()
{
    // Unless a conversion has been requested, the register simply reads back what was written.
    if (!m_apdTemperatureRequested)
        return static_cast<std::uint16_t>(m_registers[kRegApdTemperature]);
    // Bit 15 alone means that the conversion is still going on; the finished value carries bit 14
    // as well.
    if (m_setup.faults.sensorNeverCompletes || m_clock->now() < m_apdTemperatureDone)
        return 0x8000;
    const NewerCalibration& c = m_setup.calibration;
    const long raw = std::lround((m_setup.boardTemperature - c.apdTemperatureC0) / c.apdTemperatureC1);
    // The reading is 13 bits in two's complement: with C0 = 0 and C1 = 0.0625, 25 degrees is 400
    // and reads as 0xC190, while a raw -5 reads as 0xDFFB.
    return static_cast<std::uint16_t>(0x8000 | 0x4000 | (raw & 0x1FFF));
}

void SimulatedNewerModule::writeApdTemperature(std::uint32_t value)
{
    m_registers[kRegApdTemperature] = value & 0xFFFF;
    // Bit 15 requests a conversion, and each write with it set starts the wait again. A write
    // without it withdraws the request.
    m_apdTemperatureRequested = value & 0x8000;
    m_apdTemperatureDone = m_clock->now() + kSensorConversion;
}

std::uint8_t SimulatedNewerModule::readThermistorControl()
{
    std::uint8_t value = m_thermistorControl & 0x06;
    // The done bit shows only while the request bit 0x02 is held, and with the
    // sensorNeverCompletes fault it does not show at all.
    if ((m_thermistorControl & 0x02) && !m_setup.faults.sensorNeverCompletes && m_clock->now() >= m_thermistorDone)
        value |= 0x01;
    return value;
}

void SimulatedNewerModule::writeThermistorControl(std::uint8_t value)
{
    // Only the rising request starts a conversion, so writing the control again with the bit held
    // does not lengthen the wait.
    if ((value & 0x02) && !(m_thermistorControl & 0x02))
        m_thermistorDone = m_clock->now() + kSensorConversion;
    m_thermistorControl = value & 0x06;
}

std::uint16_t SimulatedNewerModule::thermistorReading() const
{
    // The first APD of the calibration carries the thermistor, whichever APD the mode register
    // selects. Without one the reading is 0, which the clamp below keeps distinct from a real
    // reading.
    const NewerApd* apd = m_setup.calibration.apds.empty() ? nullptr : &m_setup.calibration.apds.front();
    if (!apd || !apd->thermistor)
        return 0;
    const NewerThermistor& t = *apd->thermistor;
    // The beta equation needs absolute temperatures, hence the 273.15. At the nominal temperature
    // the exponent is 0 and the resistance is the nominal one.
    const double resistance = t.nominalResistance
        * std::exp(t.beta * (1.0 / (m_setup.apdTemperature + 273.15) - 1.0 / (t.nominalTemperature + 273.15)));
    // The reading is the thermistor's share of the divider with its pull-up, in 65536ths: equal
    // resistances give 32768. The clamp keeps a reading off both ends of the scale.
    return static_cast<std::uint16_t>(std::clamp(std::lround(65536.0 * resistance / (resistance + t.pullUpResistor)), 1L, 65534L));
}

} // namespace modulebus
