// The controller's register access and hardware programming: power sequencing, the two
// converters, lasers and source, pulse, gain, sequencer and averaging, acquisition cycles and the
// acquisition memory, with the platform's usage log and laser-emission indicator.

#include "modules/ModuleOrca/AcquisitionController.h"

#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace module_orca {

EngineStatus CAcquisitionController::WriteRegister(std::uint32_t reg, std::uint8_t value)
{
    std::lock_guard lock(m_registerLock);
    return !m_link || m_link->WriteRegister8(reg, value) ? status::kSuccess : status::kRegisterAccess;
}

EngineStatus CAcquisitionController::WriteRegisterWord(std::uint32_t reg, std::uint16_t value)
{
    std::lock_guard lock(m_registerLock);
    return !m_link || m_link->WriteRegister16(reg, value) ? status::kSuccess : status::kRegisterAccess;
}

// value stays untouched when there is no link, yet success is returned, so callers set it
// beforehand; Read and the bit helpers start from 0.
EngineStatus CAcquisitionController::ReadRegister(std::uint32_t reg, std::uint8_t& value)
{
    std::lock_guard lock(m_registerLock);
    return !m_link || m_link->ReadRegister8(reg, &value) ? status::kSuccess : status::kRegisterAccess;
}

std::uint8_t CAcquisitionController::Read(std::uint32_t reg)
{
    std::uint8_t value = 0;
    ReadRegister(reg, value);
    return value;
}

EngineStatus CAcquisitionController::SetBits(std::uint32_t reg, std::uint8_t mask)
{
    std::uint8_t value = 0;
    ReadRegister(reg, value);
    return WriteRegister(reg, static_cast<std::uint8_t>(value | mask));
}

EngineStatus CAcquisitionController::ClearBits(std::uint32_t reg, std::uint8_t mask)
{
    std::uint8_t value = 0;
    ReadRegister(reg, value);
    return WriteRegister(reg, static_cast<std::uint8_t>(value & ~mask));
}

EngineStatus CAcquisitionController::PowerUp()
{
    if (!m_powered) {
        if (openUsageOrReport(1) != status::kSuccess)
            return status::kNotEnoughPower;
        m_powered = true;
        // Each step adds one bit to register 0: 0x04, 0x14, 0x94, 0x95. PowerDown walks the same
        // values back to 0.
        for (std::uint8_t value : {4, 20, 148, 149}) {
            WriteRegister(0, value);
            m_clock->sleep(1);
        }
    }
    m_clock->sleep(500);
    return status::kSuccess;
}

void CAcquisitionController::PowerDown()
{
    m_powered = false;
    // Register 7 is emptied in three steps: bit 3 is set, then all but bit 7 is dropped, then bit
    // 7 too. If 0x86 is read, the writes are 0x8E, 0x80 and 0.
    const std::uint8_t r7 = static_cast<std::uint8_t>(Read(7) | 8);
    WriteRegister(7, r7);
    WriteRegister(7, static_cast<std::uint8_t>(r7 & 0x80));
    WriteRegister(7, 0);
    for (std::uint8_t value : {148, 20, 4, 0})
        WriteRegister(0, value);
    m_usage[2].Close();
    m_usage[1].Close();
    m_usage[3].Close();
}

// Sends the 12-bit value serially through register 3, highest bit first: bit 0 carries the data,
// bit 1 is pulsed once per data bit, and bit 3 is set after the last one. Bit 4 keeps its state
// throughout, and the old register content is put back at the end. 2049 goes out as 1, ten zeros,
// 1.
int CAcquisitionController::LoadBiasConverter(int value)
{
    int result = status::kSuccess;
    // A negative 16-bit number that arrives without sign extension, such as 0xFFF0 = 65520, has
    // bit 15 set and clamps to 0 rather than to 4095.
    if (value & 0x8000 || value < 0) {
        value = 0;
        result = status::kClampedLow;
    } else if (value > 4095) {
        value = 4095;
        result = status::kClampedHigh;
    }
    const std::uint8_t saved = Read(3);
    const std::uint8_t b = saved & 0x10;
    for (int bit = 11; bit >= 0; --bit) {
        const std::uint8_t data = (value >> bit) & 1;
        WriteRegister(3, b | data);
        WriteRegister(3, b | data | 2);
        WriteRegister(3, b | data);
    }
    WriteRegister(3, b | 8);
    WriteRegister(3, saved);
    m_clock->sleep(1);
    return result;
}

// Splits the value over two registers: 0xABC puts 0xBC in register 11 and 0xA in the low nibble of
// register 12, whose high nibble is kept. Each register is read back and rewritten at most 10
// times until it matches or an exit is requested.
EngineStatus CAcquisitionController::SetOffsetConverter(int value)
{
    value = std::clamp(value, 0, 4095);
    const std::uint8_t high = Read(12) & 0xF0;
    const auto low8 = static_cast<std::uint8_t>(value & 0xFF);
    const auto high8 = static_cast<std::uint8_t>(high | ((value >> 8) & 0x0F));
    WriteRegister(11, low8);
    WriteRegister(12, high8);
    for (int retry = 0; retry < 10 && Read(11) != low8 && !exitRequested(); ++retry)
        WriteRegister(11, low8);
    for (int retry = 0; retry < 10 && Read(12) != high8 && !exitRequested(); ++retry)
        WriteRegister(12, high8);
    return status::kSuccess;
}

EngineStatus CAcquisitionController::SetGainCode(std::uint8_t code)
{
    WriteRegister(8, code);
    return status::kSuccess;
}

// Loads the gain code and bias of a setting for the current gain kind. A failure before the flush
// leaves the bias converter at 4095, and a clamped bias counts as one. With verify,
// OffsetCalibration decides the result and gets a second attempt after code and bias have been
// loaded again; without it, success means only that the table values were usable.
EngineStatus CAcquisitionController::ConfigureGain(int pulse, int slot, bool verify)
{
    const auto byte = m_calibration.gainByte(pulse, slot, m_gainKind);
    if (!byte || (*byte >> 4) >= 8 || (*byte & 0x0F) >= 5) {
        LoadBiasConverter(4095);
        return status::kReadBack;
    }
    const int bias = m_calibration.biasValues[*byte >> 4];
    const std::uint8_t code = m_calibration.gainCodes[*byte & 0x0F];
    if (bias == 0) {
        LoadBiasConverter(4095);
        return status::kOffset;
    }
    SetGainCode(code);
    if (LoadBiasConverter(bias) != status::kSuccess) {
        LoadBiasConverter(4095);
        return status::kOffset;
    }
    FlushCycle();
    if (!verify)
        return status::kSuccess;
    if (OffsetCalibration() == status::kSuccess)
        return status::kSuccess;
    if (m_calibration.modelNumber < 150) {
        ClearBits(0, 0x01);
        SetBits(0, 0x01);
    }
    SetGainCode(code);
    LoadBiasConverter(bias);
    FlushCycle();
    return OffsetCalibration();
}

EngineStatus CAcquisitionController::SetLaser(int slot, bool on)
{
    const std::uint8_t r7 = Read(7);
    const int laser = m_calibration.laserNumber(slot);
    if (laser != 0 && laser != 1)
        return status::kSuccess;
    const std::uint8_t mask = laser == 0 ? 0x02 : 0x04;
    const bool reduced = m_calibration.isReduced();
    if (on) {
        // Returning early for a laser that is already on also keeps usage entry 2 from being
        // opened again.
        if (r7 & mask || reduced)
            return status::kSuccess;
        // The usage entry comes before the bit, so a refusal leaves the laser off.
        if (openUsageOrReport(2) != status::kSuccess)
            return status::kNotEnoughPower;
        return SetBits(7, mask);
    }
    if (m_keepPowered || reduced)
        return status::kSuccess;
    ClearBits(7, mask);
    m_usage[2].Close();
    return status::kSuccess;
}

// Below model 150, bit 0 of register 7 is set for laser 1 and cleared otherwise; from 150 on, the
// laser number goes into the low nibble of register 14. Bit 3 of register 7 is set in both cases.
EngineStatus CAcquisitionController::SelectSource(int slot)
{
    const int laser = m_calibration.laserNumber(slot);
    if (m_calibration.modelNumber < 150) {
        if (laser == 1)
            return SetBits(7, 0x09);
        ClearBits(7, 0x01);
        return SetBits(7, 0x08);
    }
    WriteRegister(14, static_cast<std::uint8_t>((Read(14) & 0xF0) | (laser & 0x0F)));
    // ProgramPulse carries this bit over when it rewrites register 5.
    SetBits(5, 0x08);
    return SetBits(7, 0x08);
}

void CAcquisitionController::ProgramPulse(int pulse, int slot)
{
    int width = m_calibration.pulse(pulse);
    const bool below150 = m_calibration.modelNumber < 150;
    if (below150) {
        // Leaving width 10 takes a front-end reset on these models, done before registers 5 and 6
        // are read and rewritten below.
        if (m_previousPulseWidth == 10 && width != 10)
            ResetFrontEnd();
        m_previousPulseWidth = width;
    }
    const std::uint8_t b5 = Read(5) & 0x08;
    const std::uint8_t r6 = Read(6);
    std::uint8_t r5value = 0;
    std::uint8_t r6value = r6;
    if (!below150) {
        if (m_calibration.isReduced() && width == 5 && slot == 1)
            width = 10;
        if (width == 5 || width == 10 || width == 20 || width == 30) {
            r5value = static_cast<std::uint8_t>(b5 | (width == 5 ? 0xF1 : width == 10 ? 0xF2 : 0xF3));
            r6value = static_cast<std::uint8_t>(r6 | 0x3F);
        } else if (width <= 30) {
            r5value = b5;
            r6value = 0;
        } else {
            // The width is counted down from 1023 in steps of 25. Width 100 gives 1019 = 0x3FB, so
            // x is 0x3FB7 and the registers get 0xB7 and 0x3F. The low nibble 7 leaves bit 3
            // clear, which is where b5 is merged in.
            const int x = ((1023 - width / 25) << 4) | 7;
            r5value = static_cast<std::uint8_t>((x & 0xFF) | b5);
            r6value = static_cast<std::uint8_t>(x >> 8);
        }
    } else {
        switch (width) {
        case 10: r5value = 1; break;
        case 30: r5value = 2; break;
        case 100: r5value = 5; break;
        case 275: r5value = 6; break;
        default:
            if (width <= 275) {
                r5value = 0;
                r6value = 0;
            } else {
                // Steps of 50 here: width 1000 gives 1024 - 20 = 1004 = 0x3EC, so x is 0x3EC7.
                const int x = ((1024 - width / 50) << 4) | 7;
                r5value = static_cast<std::uint8_t>(x & 0xFF);
                r6value = static_cast<std::uint8_t>(x >> 8);
            }
        }
    }
    // The four fixed widths of models below 150 are set by register 5 alone.
    const bool fixedWidth = below150 && (width == 10 || width == 30 || width == 100 || width == 275);
    WriteRegister(5, r5value);
    if (!fixedWidth)
        WriteRegister(6, r6value);
    const auto& setting = m_calibration.setting(pulse, slot);
    WriteRegister(13, setting.register13);
    // On the other models register 14 carries the laser number set by SelectSource and must not be
    // overwritten.
    if (below150)
        WriteRegister(14, setting.register14);
}

// Each register holds the running end of a section, not its length. From model 150 on, pre 100,
// noise 1024 with k 2, gap 10, delay 20, points 4000 and tail 50 give 100, 356, 366, 386, 4386 and
// 4436. The ends are cut to 16 bits, so the total has to stay below 65536.
void CAcquisitionController::ProgramSequencer(const AcquisitionParameters& p)
{
    const int noise = m_calibration.modelNumber < 150 ? p.noise + 1024 : p.noise;
    const int g = noise >> p.k;
    std::uint16_t end = static_cast<std::uint16_t>(p.pre);
    WriteRegisterWord(16, end);
    end = static_cast<std::uint16_t>(end + g);
    WriteRegisterWord(18, end);
    end = static_cast<std::uint16_t>(end + p.gap);
    WriteRegisterWord(20, end);
    end = static_cast<std::uint16_t>(end + p.delay);
    WriteRegisterWord(22, end);
    end = static_cast<std::uint16_t>(end + p.points);
    WriteRegisterWord(24, end);
    end = static_cast<std::uint16_t>(end + p.tail);
    WriteRegisterWord(26, end);
}

void CAcquisitionController::ProgramAveraging(int m, int k)
{
    // k has the low three bits, enough for the maximum of 6 from averagingInterleave; m = 10 with
    // k = 3 gives 83.
    WriteRegister(9, static_cast<std::uint8_t>((m << 3) | k));
}

// Places the offset converter a random distance below m_offset. With m_offset 2000, ditherSpan 300
// and m at least 9, the exponent is floor(log2(600)) = 9 and half is 256, so the value falls
// between 1700 and 1744. Without apply, the upper end is used as it stands.
void CAcquisitionController::ProgramDither(bool apply, bool seed)
{
    if (seed)
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int span = m_calibration.ditherSpan ? m_calibration.ditherSpan : 3000;
    const int exponent = std::min(static_cast<int>(std::floor(std::log2(2.0 * span))), m_parameters.m);
    const std::uint8_t r10 = static_cast<std::uint8_t>((Read(10) & 0xF0) | (exponent & 0x0F));
    WriteRegister(10, r10);
    const int o = m_offset;
    const int low = span < o ? o - span : 0;
    const int half = exponent > 0 ? 1 << (exponent - 1) : 0;
    const int high = half < o ? o - half : o;
    if (!apply) {
        SetOffsetConverter(high);
        return;
    }
    if (low < high) {
        SetOffsetConverter(high - static_cast<int>(std::floor(double(std::rand()) / 32767.0 * (high - low))));
        return;
    }
    SetOffsetConverter(low == high ? low : o);
}

EngineStatus CAcquisitionController::StartCycle()
{
    const auto kind = m_operation.load();
    const bool sourceKind = kind >= 1 && kind <= 3;
    if (!sourceKind && m_calibration.modelNumber >= 150)
        ClearBits(7, 0x40);
    // A call during a running cycle stops that cycle and does not begin a new one.
    if (IsCycleRunning()) {
        AbortCycle();
        return status::kSuccess;
    }
    SetBits(10, 0x40);
    ClearBits(10, 0x40);
    return status::kSuccess;
}

EngineStatus CAcquisitionController::AbortCycle()
{
    if (IsCycleRunning()) {
        SetBits(10, 0x80);
        ClearBits(10, 0x80);
    }
    return status::kSuccess;
}

bool CAcquisitionController::IsCycleRunning()
{
    return Read(15) & 0x02;
}

bool CAcquisitionController::IsDataReady()
{
    Read(10);
    return Read(15) & 0x01;
}

bool CAcquisitionController::WaitDataReady(int seconds)
{
    if (IsDataReady())
        return true;
    const DWORD begin = m_clock->tick();
    for (;;) {
        // An exit request also ends the wait with true, so true alone does not prove that data is
        // there.
        if (exitRequested())
            return true;
        // m_previousPoll outlives the call, so the spacing of about 333 ms holds across waits: 100
        // ms after the last poll this sleeps 233 ms, after 300 ms the minimum of 50.
        const DWORD sincePoll = elapsedTicks(m_clock->tick(), m_previousPoll);
        m_clock->sleep(std::max<DWORD>(sincePoll < 333 ? 333 - sincePoll : 0, 50));
        m_previousPoll = m_clock->tick();
        // Data found ready counts, however late this thread woke to look: a wait that overslept
        // its limit on a busy machine must not declare the module without data.
        if (IsDataReady())
            return true;
        if (elapsedTicks(m_clock->tick(), begin) > DWORD(seconds) * 1000)
            return false;
    }
}

// Runs one cycle with its own sequence, register 9 at 0 and registers 5 and 6 cleared but for bit
// 3, then puts the registers back. The sequencer is restored from m_parameters, not from a
// read-back, so m_parameters must already describe the wanted sequence. The restore runs even if
// no data arrives within the second.
void CAcquisitionController::FlushCycle()
{
    AcquisitionParameters flush;
    flush.pre = 20000;
    flush.noise = 8192;
    flush.tail = 2048;
    ProgramSequencer(flush);
    const std::uint8_t r9 = Read(9);
    WriteRegister(9, 0);
    const std::uint8_t r5 = Read(5);
    const std::uint8_t r6 = Read(6);
    WriteRegister(5, r5 & 8);
    WriteRegister(6, 0);
    StartCycle();
    WaitDataReady(1);
    ProgramSequencer(m_parameters);
    WriteRegister(9, r9);
    WriteRegister(5, r5);
    WriteRegister(6, r6);
}

// Takes bit 0 of register 0 low and high again, then writes back the six saved registers and the
// sequence. Both arrays share one index, so their sizes must match.
void CAcquisitionController::ResetFrontEnd()
{
    if (m_calibration.modelNumber >= 150)
        return;
    std::array<std::uint8_t, 6> saved{};
    const std::array<std::uint32_t, 6> registers{3, 7, 10, 15, 11, 12};
    for (std::size_t i = 0; i < registers.size(); ++i)
        saved[i] = Read(registers[i]);
    ClearBits(0, 0x01);
    SetBits(0, 0x01);
    for (std::size_t i = 0; i < registers.size(); ++i)
        WriteRegister(registers[i], saved[i]);
    ProgramSequencer(m_parameters);
    FlushCycle();
}

bool CAcquisitionController::ProbeModule()
{
    try {
        const std::uint8_t saved = Read(9);
        // Register 9 serves as scratch and gets its value back. Without a link Read gives 0, so
        // the probe fails even though the write reports success.
        WriteRegister(9, 85);
        const std::uint8_t echo = Read(9);
        WriteRegister(9, saved);
        return echo == 85;
    } catch (const ComError&) {
        return false;
    }
}

// The memory holds per phase the noise window (with 1024 extra words on models below 150) and then
// the trace words; the read never goes beyond the transfer buffer, whatever was asked.
bool CAcquisitionController::ReadAcquisitionMemory(std::uint32_t* data, std::uint32_t dataCount, int phases,
    std::uint32_t* noise, std::uint32_t noiseCount, bool clock20MHz)
{
    if (!m_link || phases <= 0)
        return false;
    std::fill(m_transfer.begin(), m_transfer.end(), 0u);
    const std::uint32_t extra = m_calibration.modelNumber < 150 ? 1024 : 0;
    // Summed in 64 bits so that large counts cannot wrap before they are limited to the buffer.
    const std::uint32_t wanted = std::min<std::uint64_t>(std::uint64_t(dataCount) + noiseCount + extra, m_transfer.size());
    Read(15);
    bool read = false;
    {
        std::lock_guard lock(m_registerLock);
        read = m_link->ReadWords(m_transfer.data(), wanted, 16, true);
    }
    const std::uint32_t n = std::uint32_t(phases);
    // Without the 20 MHz clock only every second trace word is taken, which fills just the first
    // half of data.
    const std::uint32_t e = clock20MHz ? 1 : 2;
    const std::uint32_t d = dataCount / n / e;
    const std::uint32_t noisePerPhase = noiseCount / n;
    const std::uint32_t s = extra / n;
    for (std::uint32_t i = 0; i < n; ++i) {
        // With 4 phases, dataCount 8000, noiseCount 4096, 1024 extra words and e = 2, d is 1000,
        // noisePerPhase 1024 and s 256. A phase then spans 2000 + 256 + 1024 = 3280 words, so the
        // noise of phase 1 starts at 256 + 3280 = 3536 and its trace at 4560.
        const std::size_t block = s + std::size_t(i) * (d * e + s + noisePerPhase);
        for (std::uint32_t j = 0; j < noisePerPhase; ++j) {
            const std::size_t at = block + j;
            noise[i + j * n] = at < wanted ? m_transfer[at] : 0;
        }
        for (std::uint32_t j = 0; j < d; ++j) {
            const std::size_t at = block + noisePerPhase + std::size_t(j) * e;
            // The phases are interleaved: with 4 of them, their first samples land at 0, 1, 2 and
            // 3.
            data[i + j * n] = at < wanted ? m_transfer[at] : 0;
        }
    }
    return read;
}

// Switched by the apartment at a start and by the worker at the end.
void CAcquisitionController::SetLaserEmissionIndicator(int index, bool on)
{
    std::lock_guard lock(m_indicatorLock);
    if (index < 0 || index > 2 || m_indicator[index] == on)
        return;
    m_indicator[index] = on;
    ComPtr<IUnknown> services;
    if (FAILED(CoCreateInstance(CLSID_PlatformServices, nullptr, CLSCTX_ALL, IID_IUnknown, services.putVoid())))
        return;
    // OleRun brings the object into its running state before it is asked for the indicator
    // interface.
    OleRun(services.get());
    auto indicator = comQuery<ILaserEmissionIndicator>(services.get());
    std::array<std::uint8_t, 4> address{};
    if (!indicator || !m_link || !m_link->GetAddress(address))
        return;
    indicator->Set(on ? VARIANT_TRUE : VARIANT_FALSE, address[0], address[1], address[2], address[3]);
}

} // namespace module_orca
