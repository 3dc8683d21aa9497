/*
 * Bus accesses lock the mutex, check for the disconnect fault and then act on a small register
 * file; the private helpers expect the lock to be held, since a std::mutex cannot be locked twice
 * by one thread. Nothing runs in the background: a rising start bit copies the decoded registers
 * into m_setup and computes an end time, and later reads of the status, the cycle control or the
 * memory port call updateCycle, which fills the memory once the clock has reached that end. Gain,
 * pulse, laser and dark level are decoded against the calibration when the cycle starts.
 */
#include "platform/modulebus/SimulatedModule.h"

#include "platform/modulebus/BusFault.h"
#include "platform/modulebus/RegisterMap.h"
#include "platform/simulation/OtdrRelations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace modulebus {

using namespace registers;

namespace {

constexpr double kFullScaleOverSaturation = 1.05;
constexpr double kGainWithoutBias = -40.0; // dB below normal gain when the receiver is not biased as calibrated

// The exponent is db / 5, not db / 10: 5 dB is a factor of 10, and the -40 dB of a wrong bias a
// factor of 1e-8.
double powerGain(double db)
{
    return std::pow(10.0, 0.2 * db);
}

template <std::size_t N, class T>
int indexOf(const std::array<T, N>& table, T value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

} // namespace

// The later members are built from m_spec, as the parameter has been moved from by then, so m_spec
// must stay declared before them.
SimulatedModule::SimulatedModule(ModuleSetup spec, std::shared_ptr<const Clock> clock)
    : m_spec(std::move(spec)),
      m_clock(std::move(clock)),
      m_infoBlock(makeInfoBlock(m_spec.busIdentifier, m_spec.serialNumber, m_spec.name, m_spec.type)),
      m_calibrationImage(encodeCalibration(m_spec.calibration, layoutForBusIdentifier(m_spec.busIdentifier))),
      m_synthesizer(m_spec.link, m_spec.calibration.wavelengths, m_spec.seed)
{
    if (!m_clock)
        throw std::invalid_argument("a simulated module needs a clock");
}

void SimulatedModule::read8(std::uint32_t reg, std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = readRegister8(reg);
}

void SimulatedModule::read16(std::uint32_t reg, std::uint16_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = readRegister16(reg);
}

void SimulatedModule::read32(std::uint32_t reg, std::uint32_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    if (reg != kMemoryPort)
        refuse(reg, 32, "read");
    // One update serves the whole block: a cycle that ends while the words are being copied shows
    // up at the next access.
    updateCycle();
    for (std::uint32_t i = 0; i < count; ++i)
        buffer[i] = readMemoryWord();
}

// The bytes go to the register one after the other and each counts as a write of its own, so one
// buffer with alternating clock levels can shift a whole word into the bias converter.
void SimulatedModule::write8(std::uint32_t reg, const std::uint8_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        writeRegister8(reg, buffer[i]);
}

void SimulatedModule::write16(std::uint32_t reg, const std::uint16_t* buffer, std::uint32_t count)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    for (std::uint32_t i = 0; i < count; ++i)
        writeRegister16(reg, buffer[i]);
}

void SimulatedModule::write32(std::uint32_t reg, const std::uint32_t*, std::uint32_t)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    refuse(reg, 32, "written");
}

// Read, change and write happen under one lock. The write takes the same path as write8 or
// write16, so raising the start, abort or serial clock bit this way has its full effect.
void SimulatedModule::setBits(std::uint32_t reg, std::uint32_t mask, int width)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    if (width == 8)
        return writeRegister8(reg, static_cast<std::uint8_t>(readRegister8(reg) | mask));
    if (width == 16)
        return writeRegister16(reg, static_cast<std::uint16_t>(readRegister16(reg) | mask));
    refuse(reg, width, "written");
}

void SimulatedModule::clearBits(std::uint32_t reg, std::uint32_t mask, int width)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    if (width == 8)
        return writeRegister8(reg, static_cast<std::uint8_t>(readRegister8(reg) & ~mask));
    if (width == 16)
        return writeRegister16(reg, static_cast<std::uint16_t>(readRegister16(reg) & ~mask));
    refuse(reg, width, "written");
}

void SimulatedModule::readInfoBlock(std::uint8_t* buffer, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    // A longer buffer gets the block and zeros: readers that take 128 bytes find a terminated block.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, m_infoBlock.data(), std::min(length, m_infoBlock.size()));
}

void SimulatedModule::readCalibration(std::uint8_t* buffer, std::size_t length)
{
    std::lock_guard lock(m_mutex);
    checkConnected();
    std::memset(buffer, 0, length);
    std::memcpy(buffer, m_calibrationImage.data(), std::min(length, m_calibrationImage.size()));
}

bool SimulatedModule::isPresent() const
{
    std::lock_guard lock(m_mutex);
    return !m_spec.faults.disconnected;
}

ModuleFaults SimulatedModule::faults() const
{
    std::lock_guard lock(m_mutex);
    return m_spec.faults;
}

void SimulatedModule::setFaults(const ModuleFaults& faults)
{
    std::lock_guard lock(m_mutex);
    m_spec.faults = faults;
}

std::uint16_t SimulatedModule::biasConverter() const
{
    std::lock_guard lock(m_mutex);
    return m_bias;
}

// The offset has 12 bits, the upper four in the low nibble of the high register: low 0x34 and high
// 0x0A give 0xA34, or 2612.
std::uint16_t SimulatedModule::offsetConverter() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::uint16_t>(m_registers[kOffsetLow] | (m_registers[kOffsetHigh] & 0x0F) << 8);
}

double SimulatedModule::darkLevel() const
{
    std::lock_guard lock(m_mutex);
    return darkLevelLocked();
}

bool SimulatedModule::isPowered() const
{
    std::lock_guard lock(m_mutex);
    return (m_registers[kPower] & kPoweredBits) == kPoweredBits;
}

std::uint64_t SimulatedModule::cyclesStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_cyclesStarted;
}

// Empty until the first start with the power on. An abort leaves it in place, and an averaging
// count written during the cycle changes it.
std::optional<CycleSetup> SimulatedModule::lastCycle() const
{
    std::lock_guard lock(m_mutex);
    return m_setup;
}

void SimulatedModule::checkConnected() const
{
    if (m_spec.faults.disconnected)
        throw BusFault(kModuleDisconnected, "The module at " + m_spec.address.text() + " does not answer on the bus.");
}

void SimulatedModule::refuse(std::uint32_t reg, int width, const char* what) const
{
    throw BusFault(E_INVALIDARG,
        "Register " + std::to_string(reg) + " cannot be " + what + " " + std::to_string(width) + " bits wide.");
}

std::uint8_t SimulatedModule::readRegister8(std::uint32_t reg)
{
    if (reg >= m_registers.size())
        refuse(reg, 8, "read");
    if (reg == kStatus) {
        updateCycle();
        // A status read rewinds the memory, so a reader that polls for data ready then gets the
        // words from the first one. Polling in the middle of a transfer starts it over.
        m_memoryPointer = 0;
        return (m_cycle == CycleState::Ready ? kStatusDataReady : 0) | (m_cycle == CycleState::Running ? kStatusRunning : 0);
    }
    if (reg == kCycleControl)
        updateCycle();
    return m_registers[reg];
}

void SimulatedModule::writeRegister8(std::uint32_t reg, std::uint8_t value)
{
    if (reg >= m_registers.size())
        refuse(reg, 8, "written");
    if (reg == kStatus)
        return;
    const std::uint8_t previous = m_registers[reg];
    // The value is stored before the handlers run because recountCycle and startCycle read the
    // registers again; previous is kept so that they can tell a rising bit from one held high.
    m_registers[reg] = value;
    if (reg == kBiasSerial)
        clockBiasSerial(previous, value);
    if (reg == kAveraging)
        recountCycle();
    if (reg != kCycleControl)
        return;
    // Abort comes before start: when both bits rise in one write, the old cycle is dropped and the
    // new one still runs.
    if ((value & kCycleAbort) && !(previous & kCycleAbort))
        abortCycle();
    if ((value & kCycleStart) && !(previous & kCycleStart))
        startCycle();
}

std::uint16_t SimulatedModule::readRegister16(std::uint32_t reg)
{
    if (reg < m_registers.size())
        return readRegister8(reg);
    if (reg < kSequencerFirst || reg > kSequencerLast || reg % 2 != 0)
        refuse(reg, 16, "read");
    return sequencer(reg);
}

void SimulatedModule::writeRegister16(std::uint32_t reg, std::uint16_t value)
{
    // A value above 0xFF is not cut to fit a byte register; it falls through to the sequencer's
    // range check.
    if (reg < m_registers.size() && value <= 0xFF)
        return writeRegister8(reg, static_cast<std::uint8_t>(value));
    if (reg < kSequencerFirst || reg > kSequencerLast || reg % 2 != 0)
        refuse(reg, 16, "written");
    m_sequencer[(reg - kSequencerFirst) / 2] = value;
}

std::uint32_t SimulatedModule::readMemoryWord()
{
    // Words past the end read as 0 and the pointer stays put. The memory is empty while a cycle
    // runs, so early reads give 0 as well.
    if (m_memoryPointer >= m_memory.size())
        return 0;
    return m_memory[m_memoryPointer++];
}

// Shifts one data bit in on each rising clock, first bit highest, and keeps the last 12. The
// converter changes only on a rising load bit; the clock is handled first, so a bit clocked in by
// the same write is part of the loaded value.
void SimulatedModule::clockBiasSerial(std::uint8_t previous, std::uint8_t value)
{
    if ((value & kSerialClock) && !(previous & kSerialClock))
        m_shift = static_cast<std::uint16_t>(((m_shift << 1) | (value & kSerialData)) & 0x0FFF);
    if ((value & kSerialLoad) && !(previous & kSerialLoad))
        m_bias = m_shift;
}

void SimulatedModule::startCycle()
{
    // A start without full power is ignored: an earlier cycle keeps its state and its memory, and
    // the count does not advance.
    if ((m_registers[kPower] & kPoweredBits) != kPoweredBits)
        return;
    // The setup must be in place before cycleLength is called, which reads the shot count from it.
    m_setup = setupFromRegisters();
    m_cycle = CycleState::Running;
    m_cycleStart = m_clock->now();
    m_cycleEnd = m_cycleStart + cycleLength();
    m_memory.clear();
    m_memoryPointer = 0;
    // The count also numbers the cycle for the synthesizer, which gives each cycle its own noise.
    ++m_cyclesStarted;
}

// The shots of the running cycle's setup, one after the other.
std::chrono::nanoseconds SimulatedModule::cycleLength() const
{
    // Each phase takes 2^averaging shots. With averaging 10, interleave 2 and a last sequencer
    // word of 2000, 4096 shots of 100 us make a cycle of 0.4096 s.
    const double shots = std::ldexp(1.0, m_setup->averaging + m_setup->interleave);
    const double shotLength = std::max<double>(sequencer(kSequencerLast), 1.0) * kSamplePeriod;
    // The limit of 1e6 s keeps the nanosecond count, at most 1e15, well inside 64 bits.
    const double seconds = std::min(shots * shotLength, 1e6);
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::ceil(seconds * 1e9)));
}

// The hardware counts its shots against the averaging register as they come: a count written
// during a cycle ends it there, at once when the shots taken have passed it (how a light source's
// run is ended).
void SimulatedModule::recountCycle()
{
    if (m_cycle != CycleState::Running)
        return;
    // The register holds both fields: 0x52 is interleave 2 and averaging 10. The rest of the setup
    // stays as it was at the start.
    m_setup->interleave = m_registers[kAveraging] & 0x07;
    m_setup->averaging = m_registers[kAveraging] >> 3;
    // The end is counted from the original start but never lies in the past: 0.1 s into a cycle, a
    // count worth 0.05 s ends it now, and one worth 0.3 s leaves 0.2 s to go.
    m_cycleEnd = std::max(m_clock->now(), m_cycleStart + cycleLength());
}

void SimulatedModule::abortCycle()
{
    // This also throws away the data of a finished cycle, so the status shows neither running nor
    // ready.
    m_cycle = CycleState::Idle;
    m_memory.clear();
    m_memoryPointer = 0;
}

void SimulatedModule::updateCycle()
{
    // With the neverReady fault the cycle stays running whatever the clock says, until an abort or
    // a new start.
    if (m_cycle != CycleState::Running || m_spec.faults.neverReady || m_clock->now() < m_cycleEnd)
        return;
    m_memory = m_synthesizer.acquire(*m_setup, m_cyclesStarted);
    m_memoryPointer = 0;
    m_cycle = CycleState::Ready;
}

CycleSetup SimulatedModule::setupFromRegisters() const
{
    const CalibrationData& c = m_spec.calibration;
    CycleSetup setup;
    setup.interleave = m_registers[kAveraging] & 0x07;
    setup.averaging = m_registers[kAveraging] >> 3;
    // The sequencer words are positions, and the counts are their differences in 16 bits: 100 in
    // word 16 and 612 in word 18 give 512 noise words.
    setup.noiseWords = static_cast<std::uint16_t>(sequencer(18) - sequencer(16));
    setup.delayWords = static_cast<std::uint16_t>(sequencer(22) - sequencer(20));
    setup.points = static_cast<std::uint16_t>(sequencer(24) - sequencer(22));

    const std::optional<double> width = pulseWidthFromRegisters();
    const int slot = emittingSlot(width.has_value());
    // The gains and the dark receiver need a calibration setting even when no laser emits, so the
    // default slot, or else slot 0, stands in.
    const int referenceSlot = slot >= 0 ? slot : std::max(slotOfLaser(-1), 0);
    const int pulse = width ? std::max(pulseIndexOf(*width), 0) : 0;
    const CalibrationSetting& setting = c.settings[pulse][referenceSlot];
    const double normalGain = c.gainOf(setting.gain[kNormalGain]);
    // Counts are relative to normal gain at the base sum width: at normal gain, a setting with
    // sumBits 2 above the base scales by 1/4.
    const double scale = powerGain(currentGain(normalGain) - normalGain)
        / std::ldexp(1.0, int(setting.sumBits) - int(c.baseSumBits));
    const int code = gainCodeIndex();

    setup.slot = slot;
    setup.pulseWidth = width.value_or(0.0);
    setup.injection = setting.expectedInjection;
    setup.startDelay = setting.startDelay / 511.0;
    setup.countsPerPower = slot >= 0 ? scale : 0.0;
    // Light from elsewhere passes the same receiver, so it takes the same gain but does not depend
    // on the module's own laser.
    setup.foreignCounts = m_spec.faults.lightInFibre ? simulation::powerOfLevel(m_spec.lightLevel) * scale : 0.0;
    setup.darkLevel = darkLevelLocked();
    // The calibrated saturation count sits a little below the converter's full scale, so a clipped
    // point reads above it.
    setup.saturation = kFullScaleOverSaturation
        * (code >= 0 ? c.saturationCounts[code]
                     : *std::max_element(c.saturationCounts.begin(), c.saturationCounts.end()));
    setup.noise = m_spec.noise;
    setup.fresnelCorrection = fresnelCorrectionOf(setting);
    return setup;
}

// The calibrated Fresnel correction of the gain kind whose gain the registers select: the
// receiver's reflections read that much weaker, as the module was calibrated for.
double SimulatedModule::fresnelCorrectionOf(const CalibrationSetting& setting) const
{
    const CalibrationData& c = m_spec.calibration;
    const double gain = currentGain(c.gainOf(setting.gain[kNormalGain]));
    // Normal gain is tried first and wins when two kinds share a gain. A receiver set to none of
    // the calibrated gains gets no correction.
    for (int kind : {kNormalGain, kLowGain, kHighGain}) {
        const std::uint8_t byte = setting.gain[std::size_t(kind)];
        if (byte != kUnusedGainByte && std::abs(c.gainOf(byte) - gain) < 1e-9)
            return setting.reflection[std::size_t(kind)];
    }
    return 0.0;
}

std::optional<double> SimulatedModule::pulseWidthFromRegisters() const
{
    const std::uint8_t r5 = m_registers[kPulseLow];
    const std::uint8_t r6 = m_registers[kPulseHigh];
    if (m_spec.calibration.modelNumber >= 150) {
        // Long pulses are a count down from 1023 in steps of 25 ns: r6 = 0x3F and r5 = 0xB7 give
        // 0x3FB, or 1019, and so 4 steps or 100 ns.
        if ((r5 & 0x07) == 0x07)
            return 25.0 * (1023 - ((r6 << 8 | (r5 & 0xF7)) >> 4));
        // The short pulse codes count only with the upper four bits all set; otherwise there is no
        // pulse.
        if ((r5 & 0xF0) != 0xF0)
            return std::nullopt;
        switch (r5 & 0x07) {
        case 1: return 5.0;
        case 2: return 10.0;
        case 3: {
            // 20 and 30 ns share a code; the calibration's register 13 value tells them apart.
            const int slot = std::max(emittingSlot(false), 0);
            const auto& pulses = m_spec.calibration.pulses;
            for (std::size_t p = 0; p < pulses.size(); ++p) {
                if ((pulses[p] == 20 || pulses[p] == 30)
                    && m_spec.calibration.settings[p][slot].register13 == m_registers[kPulseSetting])
                    return pulses[p];
            }
            return 30.0;
        }
        default: return std::nullopt;
        }
    }
    switch (r5 & 0x0F) {
    case 1: return 10.0;
    case 2: return 30.0;
    case 5: return 100.0;
    case 6: return 275.0;
    // Here the count runs down from 1024 in steps of 50 ns: r6 = 0x3F and r5 = 0xE7 give 0x3FE, or
    // 1022, and so 100 ns.
    case 7: return 50.0 * (1024 - ((r6 << 8 | r5) >> 4));
    default: return std::nullopt;
    }
}

// Without a pulse this only names the slot of the selected laser, or -1. With one, the slot counts
// only if the laser is fitted, alive and switched on.
int SimulatedModule::emittingSlot(bool pulsed) const
{
    const std::uint8_t source = m_registers[kSource];
    const int laser = m_spec.calibration.modelNumber < 150 ? (source & 0x01) : (m_registers[kLaserSelect] & 0x0F);
    const int slot = slotOfLaser(laser);
    if (!pulsed || slot < 0 || !(source & 0x08) || m_spec.faults.deadLaser || !m_spec.calibration.laserFitted[slot])
        return pulsed ? -1 : slot;
    // Lasers 0 and 1 have enable bits of their own, except in the reduced family. On a model below
    // 150, source 0x0D selects laser 1 with bits 0x08 and 0x04 set and emits; 0x0B lacks 0x04 and
    // does not.
    const bool enabled = isReducedFamily() || laser > 1 || (source & (laser == 0 ? 0x02 : 0x04));
    return enabled ? slot : -1;
}

// The slot whose laser has that number (laser -1: the default slot), or -1.
int SimulatedModule::slotOfLaser(int laser) const
{
    const CalibrationData& c = m_spec.calibration;
    if (laser < 0)
        return c.defaultWavelengthSlot < kMaxSlots ? c.defaultWavelengthSlot : -1;
    for (int w = 0; w < kMaxSlots; ++w) {
        if (c.wavelengths[w] == 0)
            continue;
        int number = w;
        // Model 152 numbers its lasers in the calibration; elsewhere the slot index is the laser
        // number. The first fitting slot wins.
        if (c.modelNumber == 152)
            number = c.laserNumbers[w] == kNoLaser ? c.defaultWavelengthSlot : c.laserNumbers[w];
        if (number == laser)
            return w;
    }
    return -1;
}

// The calibrated pulse of that width, else the one nearest to it.
int SimulatedModule::pulseIndexOf(double width) const
{
    const auto& pulses = m_spec.calibration.pulses;
    int best = -1;
    for (std::size_t p = 0; p < pulses.size(); ++p) {
        // The strict comparison keeps the earlier pulse on a tie: 20 wins over 30 for a width of
        // 25.
        if (best < 0 || std::abs(pulses[p] - width) < std::abs(pulses[best] - width))
            best = static_cast<int>(p);
    }
    return best;
}

double SimulatedModule::currentGain(double reference) const
{
    const CalibrationData& c = m_spec.calibration;
    const int code = gainCodeIndex();
    const int bias = indexOf(c.biasValues, m_bias);
    // The bias must equal a calibrated value exactly. Zero counts as no bias even if the table
    // holds a zero. The reference matters only here; a calibrated receiver's gain comes from the
    // tables alone.
    if (code < 0 || bias < 0 || m_bias == 0)
        return reference + kGainWithoutBias;
    return c.gainCodeGain[code] + c.biasLevelGain[bias];
}

int SimulatedModule::gainCodeIndex() const
{
    return indexOf(m_spec.calibration.gainCodes, m_registers[kGainCode]);
}

double SimulatedModule::darkLevelLocked() const
{
    if (m_spec.faults.offsetStuck)
        return m_spec.darkLevel + 2000.0;
    const int offset = m_registers[kOffsetLow] | (m_registers[kOffsetHigh] & 0x0F) << 8;
    // Converter value 2048 gives the nominal dark level. With a slope of 0.5, a value of 2000 adds
    // 24 counts; the level never falls below 0.
    return std::max(0.0, m_spec.darkLevel + m_spec.offsetSlope * (2048 - offset));
}

bool SimulatedModule::isReducedFamily() const
{
    const auto model = m_spec.calibration.modelNumber;
    return model == 150 || model == 151 || model == 153 || model == 154;
}

} // namespace modulebus
