/*
 * Turns named module operations into ordered accesses on one register bus, and keeps the
 * calibration's VAPD DAC width in step with the bus. Starting a single acquisition copies the
 * registers into a kept record. The sample count, the sorting and the saved file then work from
 * that record and not from the live registers, so the start must come before the read-out and the
 * save. Several fields share a register, so single fields are changed through masked writes.
 */
#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include "platform/com/AtomicFile.h"
#include <sys/stat.h>

namespace module_orcad {

namespace {

// 1000 polls of 5 ms bound the wait for the temperature to about 5 seconds.
constexpr int kRegisterSensorPolls = 1000;
constexpr DWORD kRegisterSensorPoll = 5;
constexpr DWORD kDataReadyPoll = 100;

} // namespace

USHORT CModuleRegisters::GetAddedSamples()
{
    // A register value of 0 counts as one added sample, so the result can be used as a divisor.
    const BYTE value = m_bus.ReadMultiplexByte(reg::kAddedSamples);
    return value == 0 ? 1 : value;
}

void CModuleRegisters::SetTecOn(int index, bool on)
{
    // Cooler bits start at bit 3: index 0, the APD cooler, is 0x08 and index 2 is 0x20. The pulser
    // number in the low three bits stays untouched.
    const auto mask = static_cast<BYTE>(1 << (3 + index));
    on ? m_bus.SetMultiplexBits(reg::kPulser, mask) : m_bus.ClearMultiplexBits(reg::kPulser, mask);
}

void CModuleRegisters::SetPowerOn(bool on)
{
    // The port bit goes on before the receiver and off after it, so the two branches must stay
    // mirror images.
    if (on) {
        m_bus.SetPortBits(0, 0x02);
        m_bus.SetRxOn(true);
        return;
    }
    m_bus.SetRxOn(false);
    m_bus.ClearPortBits(0, 0x02);
}

void CModuleRegisters::SetAdcOn(bool on)
{
    // The bit is inverted: set means the ADC is off.
    on ? m_bus.ClearMultiplexBits(reg::kMode, 0x02) : m_bus.SetMultiplexBits(reg::kMode, 0x02);
}

BYTE CModuleRegisters::GetVapdScale()
{
    // The scale flag sits in a different register and bit for each DAC width: bit 14 for the
    // narrow DAC, bit 22 for the wide one.
    if (m_calibration.RxSection.VapdDacResolution < 13)
        return (m_bus.ReadMultiplexWord(reg::kVapdDac) & 0x4000) ? 2 : 1;
    return (m_bus.ReadMultiplexDword(reg::kVapdDac16) & 0x400000) ? 2 : 1;
}

// Brings the DAC to zero and waits before VAPD is switched off and the APD deselected, so the
// scale changes without bias applied. On return VAPD is still off, no APD position is selected and
// the DAC code is 0, so the caller has to restore all three.
void CModuleRegisters::SetVapdScale(int scale)
{
    const bool wide = m_calibration.RxSection.VapdDacResolution >= 13;
    wide ? m_bus.WriteMultiplexDword(reg::kVapdDac16, 0) : m_bus.WriteMultiplexWord(reg::kVapdDac, 0);
    m_bus.Sleep(1000);
    m_bus.SetVapdOn(false);
    m_bus.ClearMultiplexBits(reg::kMode, 0x60);
    m_bus.Sleep(10);
    if (scale != 1 && scale != 2)
        ThrowError(E_INVALIDARG);
    if (wide)
        m_bus.WriteMultiplexDword(reg::kVapdDac16, scale == 2 ? 0x400000 : 0);
    else
        m_bus.WriteMultiplexWord(reg::kVapdDac, scale == 2 ? 0x4000 : 0);
    m_bus.Sleep(500);
}

void CModuleRegisters::SelectApd(BYTE position, int scale)
{
    // Scale 0 means the calibrated one: the entry with this position decides, the last one if
    // several match, and 1 is used if none does.
    if (scale == 0) {
        scale = 1;
        const auto& apds = m_calibration.RxSection.Apds;
        for (BYTE i = 0; i < apds.count(); ++i) {
            if (apds.at(i)->Position == position)
                scale = apds.at(i)->VapdScale;
        }
    }
    SetVapdScale(scale);
    // Has to follow SetVapdScale, which clears these same two bits. Position 2 becomes 0x40.
    m_bus.ModifyMultiplexByte(reg::kMode, static_cast<BYTE>(position << 5), 0x60);
}

void CModuleRegisters::SetUseVapdDac16(bool on)
{
    // The width moves only when it lies on the wrong side of 12 bits, so a calibrated 14 stays 14
    // when the wide DAC is turned on. The scale methods go by this width, the register snapshot by
    // the bus flag, hence both are set here.
    BYTE& width = m_calibration.RxSection.VapdDacResolution;
    if (on && width < 16)
        width = 16;
    if (!on && width > 12)
        width = 12;
    m_bus.SetUseVapdDac16(on);
}

short CModuleRegisters::GetApdTemperature()
{
    // Writing 0 first gives bit 15 a fresh rise, which requests a new reading; bit 14 then reports
    // that it is ready.
    m_bus.WriteMultiplexWord(reg::kApdTemperature, 0);
    m_bus.WriteMultiplexWord(reg::kApdTemperature, 0x8000);
    USHORT value = m_bus.ReadMultiplexWord(reg::kApdTemperature);
    for (int polls = kRegisterSensorPolls; !(value & 0x4000); --polls) {
        if (polls == 0)
            ThrowError(engine_error::kApdTemperatureTimeout);
        m_bus.Sleep(kRegisterSensorPoll);
        value = m_bus.ReadMultiplexWord(reg::kApdTemperature);
    }
    // The reading is 13 bits in two's complement, with bit 12 as the sign copied into the upper
    // bits: 0x5FF0 becomes 0xFFF0, which is -16.
    return static_cast<short>((value & 0x0FFF) | ((value & 0x1000) ? 0xF000 : 0));
}

int CModuleRegisters::GetSmallDitherAmplitude()
{
    const USHORT maximum = m_bus.ReadMultiplexWord(reg::kDitherMax, 0x0FFF);
    const USHORT minimum = m_bus.ReadMultiplexWord(reg::kDitherMin, 0x0FFF);
    return static_cast<USHORT>(maximum - minimum);
}

// The window hangs below the present DAC code: code 2000 with amplitude 300 gives limits 1700 and
// 2000. The amplitude must not exceed the code, because the difference is kept in 16 bits.
void CModuleRegisters::SetSmallDitherAmplitude(USHORT amplitude)
{
    const USHORT dac = m_bus.ReadMultiplexWord(reg::kDitherDac, 0x0FFF);
    m_bus.WriteMultiplexWord(reg::kDitherMin, static_cast<USHORT>(dac - amplitude));
    m_bus.WriteMultiplexWord(reg::kDitherMax, dac);
}

void CModuleRegisters::ChangeDitherAdcDacLimits(USHORT minimum, USHORT maximum)
{
    m_bus.WriteMultiplexWord(reg::kDitherMin, minimum);
    m_bus.WriteMultiplexWord(reg::kDitherMax, maximum);
}

void CModuleRegisters::StartFpgaAcquisition()
{
    m_bus.ClearMultiplexBits(reg::kMode, 0x01);
    // Taken before the start so that the record describes this run. No samples are passed, so
    // those of the previous run stay in the record until the next read-out.
    TakeRegisterSnapshot(m_record, nullptr, 0);
    m_bus.SetFpgaStop(false);
    m_bus.SetFpgaStart(true);
}

void CModuleRegisters::StartFpgaContinuousMode()
{
    // No snapshot is taken in this mode; the record still describes the last single acquisition.
    m_bus.SetMultiplexBits(reg::kMode, 0x01);
    m_bus.SetFpgaStop(false);
    m_bus.SetFpgaStart(true);
}

ULONG CModuleRegisters::GetAcquisitionSampleCount() const
{
    // Uses the record, so it is meaningful only after StartFpgaAcquisition. EPP 1000, EP 15000, 4
    // phases and 2 added samples give 16000 * 4 / 2 = 32000. A record not yet filled has 0 added
    // samples, which must not become the divisor.
    const ULONG total = (ULONG(m_record.EPP) + m_record.EP) * m_record.Phases;
    return m_record.AddedSamples == 0 ? total : total / m_record.AddedSamples;
}

bool CModuleRegisters::WaitForDataReady(double seconds)
{
    // One poll per 100 ms plus one spare: 2.5 s gives 26 polls. Zero or negative times still get
    // one.
    LONG polls = std::max<LONG>(1 + static_cast<LONG>(seconds * 1000 * 0.01), 1);
    while (polls > 0) {
        if (m_bus.IsDataReady())
            return false;
        m_bus.Sleep(kDataReadyPoll);
        --polls;
    }
    // Checks once more, since data may have become ready during the last sleep.
    return !m_bus.IsDataReady();
}

void CModuleRegisters::ReadAcquisitionSamples(ULONG* buffer, ULONG count, bool sort, double seconds)
{
    // The wait is bounded: a module whose data never comes ends the read with the time-out.
    if (WaitForDataReady(seconds))
        ThrowError(engine_error::kDataReadyTimeout);
    std::vector<ULONG>& samples = m_record.Samples;
    samples.assign(count, 0);
    const BYTE phases = m_bus.ReadMultiplexByte(reg::kPhases, 127);
    const USHORT version = m_bus.ReadFpgaVersion();
    // Within this version range and from three phases on, the FIFO delivers the phases with even
    // and odd ones apart in the final layout. With 5 phases the blocks arriving as 0, 1, 2, 3, 4
    // go to slots 0, 3, 1, 4, 2. Samples left over when count is not a multiple of the phases
    // remain 0.
    if (version < 8192 || version > 61440 || phases < 3) {
        m_bus.ReadSampleFifo(samples.data(), count);
    } else {
        const ULONG perPhase = count / phases;
        ULONG even = 0;
        ULONG odd = perPhase * ((phases + 1) / 2);
        for (BYTE k = 0; k < phases; ++k) {
            ULONG& at = k % 2 == 0 ? even : odd;
            m_bus.ReadSampleFifo(samples.data() + at, perPhase);
            at += perPhase;
        }
    }
    if (!sort) {
        std::copy(samples.begin(), samples.end(), buffer);
        return;
    }
    InterleaveSubSamples(samples.data(), buffer, count, m_record.Phases, m_record.AddedSamples);
    // The record keeps the sorted order too, so a file saved later lists the samples as the caller
    // received them.
    std::copy(buffer, buffer + count, samples.begin());
}

void CModuleRegisters::TakeRegisterSnapshot(CAcquisitionRegisters& record, const ULONG* samples, ULONG count)
{
    record.dPAQ = m_bus.ReadMultiplexWord(reg::kDPaq);
    record.dEPP = m_bus.ReadMultiplexWord(reg::kDEpp);
    record.EPP = m_bus.ReadMultiplexWord(reg::kEpp);
    record.EPPd = m_bus.ReadMultiplexWord(reg::kEppd);
    record.dEP = m_bus.ReadMultiplexWord(reg::kDEp);
    record.EP = m_bus.ReadMultiplexDword(reg::kEp, 0x3FFFF);
    record.EPd = m_bus.ReadMultiplexDword(reg::kEpd, 0x1FFFF);
    record.Averages = m_bus.ReadMultiplexDword(reg::kAverages, 0x1FFFF);
    record.Phases = m_bus.ReadMultiplexByte(reg::kPhases, 127);
    const BYTE added = m_bus.ReadMultiplexByte(reg::kAddedSamples);
    record.AddedSamples = added == 0 ? 1 : added;
    record.IdarkDac = m_bus.ReadMultiplexWord(reg::kIdarkDac, 4095);
    const USHORT dither = m_bus.ReadMultiplexWord(reg::kDitherDac);
    record.DitherAdcDac = dither & 0x0FFF;
    record.DitherDirection = (dither & 0x8000) ? 1 : 0;
    record.VapdOn = m_bus.GetVapdOn() ? 1 : 0;
    // Reads whichever DAC the bus is using, since the two have separate registers.
    record.VapdDac = m_bus.GetUseVapdDac16() ? m_bus.ReadMultiplexDword(reg::kVapdDac16, 0xFFFF)
                                             : m_bus.ReadMultiplexWord(reg::kVapdDac, 4095);
    record.TzCode = m_bus.ReadMultiplexByte(reg::kTzCode);
    record.VampCode = m_bus.ReadMultiplexByte(reg::kVampCode);
    const BYTE pulser = m_bus.ReadMultiplexByte(reg::kPulser);
    // Picks the cooler bit belonging to the selected pulser: 0x22 selects pulser 2, whose bit 5 is
    // set, so the result is 1.
    record.TecOn = (pulser >> (3 + (pulser & 0x07))) & 0x01;
    record.VlasOn = m_bus.GetVlasOn() ? 1 : 0;
    record.VlasDac = m_bus.ReadMultiplexWord(reg::kVlasDac, 4095);
    record.Pulser = pulser & 0x07;
    record.Pwc = m_bus.ReadMultiplexWord(reg::kPwc, 2047);
    record.Pwf = m_bus.ReadMultiplexWord(reg::kPwf, 511);
    record.FpgaVersion = m_bus.ReadFpgaVersion();
    record.FpgaPlid = m_bus.ReadFpgaPlid();
    record.DitherAdcDacMin = m_bus.ReadMultiplexWord(reg::kDitherMin, 4095);
    record.DitherAdcDacMax = m_bus.ReadMultiplexWord(reg::kDitherMax, 4095);
    if (samples)
        record.Samples.assign(samples, samples + count);
}

void CModuleRegisters::SavePgrFile(const std::string& path, LONG moduleId, bool overwrite, const ULONG* samples,
    ULONG count)
{
    WritePgrFile(path, m_record, moduleId, overwrite, samples, count);
}

void CModuleRegisters::WritePgrFile(const std::string& path, const CAcquisitionRegisters& r, LONG moduleId,
    bool overwrite, const ULONG* samples, ULONG count)
{
    struct stat existing {};
    if (!overwrite && ::stat(path.c_str(), &existing) == 0)
        ThrowLastError(80, path); // ERROR_FILE_EXISTS
    std::string text;
    auto line = [&](long long value) { text += std::to_string(value) + "\r\n"; };
    // The file has no field names, so a value is known only by its line: these 33 lines must keep
    // their order and number. The dither minimum is stored as the amplitude, maximum minus
    // minimum, and can be recovered from the maximum further down.
    for (long long value : {(long long)r.dPAQ, (long long)r.dEPP, (long long)r.EPP, (long long)r.EPPd,
             (long long)r.dEP, (long long)r.EP, (long long)r.EPd, (long long)r.Averages, (long long)r.Phases,
             (long long)r.AddedSamples, (long long)r.IdarkDac, (long long)r.DitherAdcDac,
             (long long)(r.DitherAdcDacMax - r.DitherAdcDacMin), (long long)r.VapdOn, (long long)r.VapdDac,
             (long long)r.TzCode, (long long)r.VampCode, (long long)r.TecOn, (long long)r.VlasOn,
             (long long)r.VlasDac, (long long)r.Pulser, (long long)r.Pwc, (long long)r.Pwf, 40000000LL,
             (long long)moduleId, (long long)r.FpgaVersion, (long long)r.FpgaPlid, (long long)r.DitherAdcDacMax,
             (long long)r.DitherDirection, 0LL, 0LL, 0LL, 0LL})
        line(value);
    const ULONG* values = samples ? samples : r.Samples.data();
    const ULONG n = samples ? count : static_cast<ULONG>(r.Samples.size());
    for (ULONG i = 0; i < n; ++i)
        text += std::to_string(values[i]) + "\r\n";
    if (WriteFileAtomically(path, text) != 0)
        ThrowLastError(82, path); // ERROR_CANNOT_MAKE
}

void InterleaveSubSamples(const ULONG* source, ULONG* destination, ULONG total, LONG parts, LONG divisor)
{
    // Added samples reduce the number of blocks: 8 phases with 4 added leave 2. With total 6 and 2
    // blocks, a0 a1 a2 b0 b1 b2 becomes a0 b0 a1 b1 a2 b2. The buffers must not overlap, and
    // elements beyond the last full group are not written.
    parts /= divisor <= 0 ? 1 : divisor;
    if (parts <= 0)
        parts = 1;
    const ULONG n = total / parts;
    for (LONG k = 0; k < parts; ++k) {
        for (ULONG i = 0; i < n; ++i)
            destination[i * parts + k] = source[(ULONG(k) * total) / parts + i];
    }
}

} // namespace module_orcad
