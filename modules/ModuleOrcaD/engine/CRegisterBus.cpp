/*
 * Reads and writes the module's ports and registers through the module-bus COM interfaces and
 * hides which of two layouts the bus type selects. A multiplexed access writes a register number
 * to an index port and then uses the data port, so both steps run under one lock taken by Enter.
 * Small helpers such as Select, Read8 and Write8 take no lock and expect the caller to hold it.
 * Bus failures and a lost connection are raised as errors, and a wait that times out writes a
 * register dump first.
 */
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

#include "modules/ModuleOrcaD/engine/DiagnosticFiles.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/server/ComApi.h"

#include <cstdio>
#include <cstring>

namespace module_orcad {

namespace {

constexpr DWORD kCreateContext = 0x17; // in-process, handler, local and remote
constexpr BYTE kByteIndexPort = 23;
constexpr BYTE kWordIndexPort = 20;
constexpr USHORT kTempApdRegister = 29;
constexpr DWORD kFifoPoll = 50;

// Where each control of the module lies in the two layouts: a port, or a numbered register.
struct Place {
    BYTE port;
    USHORT index;
};
// The port applies to the byte-index layout, the register number to the word-index one: FPGA
// control is port 10 in the first and register 95 in the second.
constexpr Place kLines{0, 89};
constexpr Place kStatus{2, 90};
constexpr Place kSignature1{6, 91};
constexpr Place kSignature2{7, 92};
constexpr Place kFifoStatus{9, 94};
constexpr Place kFpgaControl{10, 95};
constexpr Place kEepromControl{28, 101};

// Text beyond 255 characters is cut off. The values go through C varargs, so strings have to be
// passed as c_str().
std::string format(const char* pattern, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

} // namespace

CRegisterBus::CRegisterBus(BYTE a, BYTE b, BYTE c, BYTE d, std::shared_ptr<modulebus::Clock> clock)
    : m_clock(std::move(clock))
{
    ComPtr<IModuleBusController> controller;
    HRESULT hr = CoCreateInstance(CLSID_ModuleBusController, nullptr, kCreateContext,
        IModuleBusController::iid, controller.putVoid());
    if (FAILED(hr))
        throwCreationError(CLSID_ModuleBusController, hr);
    // The first part lands in the lowest byte: 1, 2, 3, 4 give 0x04030201.
    const ULONG address = a | ULONG(b) << 8 | ULONG(c) << 16 | ULONG(d) << 24;
    throwIfFailed(controller->GetModule(address, m_module.put()), controller.get());
    m_registers = comQuery<IModuleRegisters>(m_module.get());
    // Bus type 2 means the word-index layout with its data port at 16; other types use port 24. A
    // module without this interface keeps the members' initial values.
    if (auto type = comQuery<IModuleBusType>(m_module.get())) {
        BYTE busType = 0;
        throwIfFailed(type->BusType(&busType), type.get());
        m_wordIndex = busType == 2;
        m_dataPort = m_wordIndex ? 16 : 24;
    }
}

void CRegisterBus::WaitReady(DWORD milliseconds)
{
    if (!m_ready.wait(*m_clock, std::chrono::milliseconds(milliseconds)))
        ThrowError(engine_error::kNotConnected);
}

void CRegisterBus::GetLocation(SHORT& a, SHORT& b, SHORT& c, SHORT& d)
{
    auto location = comQuery<IModuleAddress>(m_module.get());
    if (!location)
        ThrowError(E_POINTER);
    BYTE parts[4]{};
    throwIfFailed(location->Address(&parts[0], &parts[1], &parts[2], &parts[3]), location.get());
    a = parts[0];
    b = parts[1];
    c = parts[2];
    d = parts[3];
}

void CRegisterBus::GetModuleInfo(InfoRecord& record, bool check)
{
    // SerialNumber passes false so that a dump can still be named while the connection flag is
    // down.
    if (check)
        CheckConnected();
    auto block = comQuery<IModuleInfoBlock>(m_module.get());
    if (!block)
        ThrowError(E_POINTER);
    throwIfFailed(block->ReadInfoBlock(record.data(), kInfoRecordSize), block.get());
}

void CRegisterBus::SetModuleInfo(const InfoRecord& record)
{
    auto block = comQuery<IModuleInfoBlock2>(m_module.get());
    if (!block)
        ThrowError(E_POINTER);
    // WriteInfoBlock takes a pointer to writable bytes, so it gets a copy and the caller's record
    // stays const.
    InfoRecord copy = record;
    throwIfFailed(block->WriteInfoBlock(copy.data(), kInfoRecordSize), block.get());
}

CRegisterBus::Lock CRegisterBus::Enter()
{
    // The connection is tested after the lock is obtained, because it may have gone while the
    // thread waited. The returned lock has to be kept in a variable for the whole access.
    Lock lock(m_lock);
    CheckConnected();
    if (!m_registers)
        ThrowError(E_POINTER);
    return lock;
}

void CRegisterBus::CheckConnected() const
{
    if (!m_connected)
        ThrowError(engine_error::kNotConnected);
}

void CRegisterBus::Check(HRESULT hr) const
{
    // The connection is tested even when the call succeeded, so a value read while the module was
    // going away raises kNotConnected instead of being returned.
    throwIfFailed(hr, m_registers.get(), IModuleRegisters::iid);
    CheckConnected();
}

BYTE CRegisterBus::Read8(BYTE port)
{
    BYTE value = 0;
    Check(m_registers->Read8(port, &value, 1));
    return value;
}

void CRegisterBus::Write8(BYTE port, BYTE value)
{
    Check(m_registers->Write8(port, &value, 1));
    // Port 0 is remembered for the register dump; the bit operations on ports do not pass through
    // here.
    if (port == 0)
        m_lastResetPort = value;
}

USHORT CRegisterBus::Read16(BYTE port)
{
    USHORT value = 0;
    Check(m_registers->Read16(port, &value, 1));
    return value;
}

void CRegisterBus::Write16(BYTE port, USHORT value)
{
    Check(m_registers->Write16(port, &value, 1));
}

ULONG CRegisterBus::Read32(BYTE port)
{
    ULONG value = 0;
    Check(m_registers->Read32(port, &value, 1));
    return value;
}

void CRegisterBus::Write32(BYTE port, ULONG value)
{
    Check(m_registers->Write32(port, &value, 1));
}

// Sets the register that the next data port access refers to, so no other access may come between.
// The byte layout passes on only the low 8 bits of the index.
void CRegisterBus::Select(USHORT index)
{
    if (m_wordIndex)
        return Write16(kWordIndexPort, index);
    BYTE low = static_cast<BYTE>(index);
    Check(m_registers->Write8(kByteIndexPort, &low, 1));
}

BYTE CRegisterBus::ReadMux8(USHORT index)
{
    Select(index);
    return Read8(m_dataPort);
}

void CRegisterBus::RememberTempApd(USHORT index, USHORT value)
{
    // Both word writers report here, so the dump can show the last value sent to register 29.
    if (index == kTempApdRegister)
        m_lastTempApd = value;
}

BYTE CRegisterBus::ReadByte(BYTE port, BYTE mask)
{
    auto lock = Enter();
    return Read8(port) & mask;
}

void CRegisterBus::WriteByte(BYTE port, BYTE value)
{
    auto lock = Enter();
    Write8(port, value);
}

void CRegisterBus::ReadBytes(BYTE port, BYTE* buffer, ULONG count)
{
    auto lock = Enter();
    Check(m_registers->Read8(port, buffer, count));
}

void CRegisterBus::WriteBytes(BYTE port, const BYTE* buffer, ULONG count)
{
    auto lock = Enter();
    Check(m_registers->Write8(port, const_cast<BYTE*>(buffer), count));
}

void CRegisterBus::ReadDwords(BYTE port, ULONG* buffer, ULONG count)
{
    auto lock = Enter();
    // The count is in 32-bit values, not bytes, as in Read32, which passes 1 for a single value.
    Check(m_registers->Read32(port, buffer, count));
}

void CRegisterBus::SetPortBits(BYTE port, BYTE mask)
{
    auto lock = Enter();
    Check(m_registers->SetBits8(port, mask));
}

void CRegisterBus::ClearPortBits(BYTE port, BYTE mask)
{
    auto lock = Enter();
    Check(m_registers->ClearBits8(port, mask));
}

BYTE CRegisterBus::ReadMultiplexByte(USHORT index, BYTE mask)
{
    auto lock = Enter();
    return ReadMux8(index) & mask;
}

USHORT CRegisterBus::ReadMultiplexWord(USHORT index, USHORT mask)
{
    auto lock = Enter();
    Select(index);
    return Read16(m_dataPort) & mask;
}

ULONG CRegisterBus::ReadMultiplexDword(USHORT index, ULONG mask)
{
    auto lock = Enter();
    Select(index);
    return Read32(m_dataPort) & mask;
}

void CRegisterBus::WriteMultiplexByte(USHORT index, BYTE value)
{
    auto lock = Enter();
    Select(index);
    Write8(m_dataPort, value);
}

void CRegisterBus::WriteMultiplexWord(USHORT index, USHORT value)
{
    auto lock = Enter();
    Select(index);
    Write16(m_dataPort, value);
    RememberTempApd(index, value);
}

void CRegisterBus::WriteMultiplexDword(USHORT index, ULONG value)
{
    auto lock = Enter();
    Select(index);
    Write32(m_dataPort, value);
}

void CRegisterBus::ModifyMultiplexByte(USHORT index, BYTE value, BYTE mask)
{
    auto lock = Enter();
    // Reading and writing back under one lock keeps another thread's change to the same register
    // from being lost.
    const BYTE old = ReadMux8(index);
    Select(index);
    // Bits outside the mask keep their old state: old 0xA5, value 0x0F and mask 0x3C give 0x81 |
    // 0x0C = 0x8D.
    Write8(m_dataPort, static_cast<BYTE>((old & ~mask) | (value & mask)));
}

void CRegisterBus::ModifyMultiplexWord(USHORT index, USHORT value, USHORT mask)
{
    auto lock = Enter();
    Select(index);
    const USHORT old = Read16(m_dataPort);
    const auto written = static_cast<USHORT>((old & ~mask) | (value & mask));
    // Selecting again means the write does not depend on the index being unchanged after the read.
    Select(index);
    Write16(m_dataPort, written);
    // Remembers the merged word, not the caller's value, since that is what the register received.
    RememberTempApd(index, written);
}

void CRegisterBus::ModifyMultiplexDword(USHORT index, ULONG value, ULONG mask)
{
    auto lock = Enter();
    Select(index);
    const ULONG old = Read32(m_dataPort);
    Select(index);
    Write32(m_dataPort, (old & ~mask) | (value & mask));
}

void CRegisterBus::SetMultiplexBits(USHORT index, BYTE mask)
{
    auto lock = Enter();
    // Multiplexed registers get their bits changed by read and write back, while plain ports use
    // the bus's own SetBits8 and ClearBits8.
    const BYTE old = ReadMux8(index);
    Select(index);
    Write8(m_dataPort, old | mask);
}

void CRegisterBus::ClearMultiplexBits(USHORT index, BYTE mask)
{
    auto lock = Enter();
    const BYTE old = ReadMux8(index);
    Select(index);
    Write8(m_dataPort, static_cast<BYTE>(old & ~mask));
}

void CRegisterBus::ReadMultiplexBytes(USHORT index, BYTE* buffer, ULONG count)
{
    auto lock = Enter();
    Select(index);
    Check(m_registers->Read8(m_dataPort, buffer, count));
}

void CRegisterBus::WriteMultiplexBytes(USHORT index, const BYTE* buffer, ULONG count)
{
    auto lock = Enter();
    Select(index);
    Check(m_registers->Write8(m_dataPort, const_cast<BYTE*>(buffer), count));
}

void CRegisterBus::ReadMultiplexDwords(USHORT index, ULONG* buffer, ULONG count)
{
    auto lock = Enter();
    Select(index);
    Check(m_registers->Read32(m_dataPort, buffer, count));
}

BYTE CRegisterBus::ReadDebugMultiplexByte(BYTE debugIndex, BYTE mask)
{
    auto lock = Enter();
    // A second level of indexing: register 75 takes the debug number and register 76 then shows
    // its value. All four steps need the same lock.
    Select(75);
    Write8(m_dataPort, debugIndex);
    Select(76);
    return Read8(m_dataPort) & mask;
}

bool CRegisterBus::GetLine(int bit)
{
    // The bit runs from 0 to 7; bit 3 gives mask 0x08. A higher bit would leave an empty mask
    // after the cast.
    const BYTE mask = static_cast<BYTE>(1 << bit);
    if (m_wordIndex)
        return ReadMultiplexByte(kLines.index, mask) != 0;
    return ReadByte(kLines.port, mask) != 0;
}

void CRegisterBus::SetLine(int bit, bool on)
{
    const BYTE mask = static_cast<BYTE>(1 << bit);
    if (m_wordIndex)
        return on ? SetMultiplexBits(kLines.index, mask) : ClearMultiplexBits(kLines.index, mask);
    on ? SetPortBits(kLines.port, mask) : ClearPortBits(kLines.port, mask);
}

BYTE CRegisterBus::ReadStatus()
{
    return m_wordIndex ? ReadMultiplexByte(kStatus.index) : ReadByte(kStatus.port);
}

BYTE CRegisterBus::ReadSignature1()
{
    return m_wordIndex ? ReadMultiplexByte(kSignature1.index) : ReadByte(kSignature1.port);
}

BYTE CRegisterBus::ReadSignature2()
{
    return m_wordIndex ? ReadMultiplexByte(kSignature2.index) : ReadByte(kSignature2.port);
}

bool CRegisterBus::GetFpgaStopped()
{
    return (m_wordIndex ? ReadMultiplexByte(kFpgaControl.index, 0x01) : ReadByte(kFpgaControl.port, 0x01)) != 0;
}

void CRegisterBus::SetFpgaStop(bool on)
{
    // Switching stop off clears bits 0 and 1 together, so it also withdraws the start bit: 0x03
    // becomes 0x00. A start therefore has to be set after the stop is released.
    if (m_wordIndex)
        return on ? SetMultiplexBits(kFpgaControl.index, 0x01) : ClearMultiplexBits(kFpgaControl.index, 0x03);
    on ? SetPortBits(kFpgaControl.port, 0x01) : ClearPortBits(kFpgaControl.port, 0x03);
}

void CRegisterBus::SetFpgaStart(bool on)
{
    if (m_wordIndex)
        return on ? SetMultiplexBits(kFpgaControl.index, 0x02) : ClearMultiplexBits(kFpgaControl.index, 0x02);
    on ? SetPortBits(kFpgaControl.port, 0x02) : ClearPortBits(kFpgaControl.port, 0x02);
}

void CRegisterBus::ClearFifoStatus()
{
    // Does nothing in the word-index layout.
    if (!m_wordIndex)
        SetPortBits(kFifoStatus.port, 0x01);
}

USHORT CRegisterBus::ReadFpgaPlid()
{
    if (m_wordIndex)
        return ReadMultiplexWord(96) & 0x3FFF;
    const BYTE low = ReadByte(13);
    // Only the low 14 bits count: 0x34 from port 13 and 0xD2 from port 14 form 0xD234, which is
    // masked to 0x1234.
    return static_cast<USHORT>((ReadByte(14) << 8 | low) & 0x3FFF);
}

USHORT CRegisterBus::ReadFpgaVersion()
{
    if (!m_wordIndex) {
        const BYTE low = ReadByte(11);
        return static_cast<USHORT>(ReadByte(12) << 8 | low);
    }
    // In the word-index layout the version comes from byte channels 240 and 241 instead of
    // registers, low byte first.
    auto channel = comQuery<IModuleByteChannel>(m_module.get());
    if (!channel)
        ThrowError(E_POINTER);
    BYTE low = 0;
    BYTE high = 0;
    throwIfFailed(channel->ReadChannel(240, &low, 1), channel.get());
    throwIfFailed(channel->ReadChannel(241, &high, 1), channel.get());
    return static_cast<USHORT>(high << 8 | low);
}

void CRegisterBus::ReadSampleFifo(ULONG* buffer, ULONG count)
{
    // Port 16 is the sample FIFO only in the byte-index layout; in the other it is the data port,
    // so the layout has to be tested first.
    if (m_wordIndex)
        return ReadMultiplexDwords(124, buffer, count);
    ReadDwords(16, buffer, count);
}

void CRegisterBus::ReadEepromFifo(BYTE* buffer, ULONG count)
{
    if (m_wordIndex)
        return ReadMultiplexBytes(123, buffer, count);
    ReadBytes(4, buffer, count);
}

void CRegisterBus::WriteEepromFifo(const BYTE* buffer, ULONG count)
{
    if (m_wordIndex)
        return WriteMultiplexBytes(123, buffer, count);
    WriteBytes(4, buffer, count);
}

void CRegisterBus::WriteEepromControl(BYTE value)
{
    if (m_wordIndex)
        return WriteMultiplexByte(kEepromControl.index, value);
    WriteByte(kEepromControl.port, value);
}

void CRegisterBus::SetEepromControlBit(BYTE mask, bool on)
{
    if (m_wordIndex)
        return on ? SetMultiplexBits(kEepromControl.index, mask) : ClearMultiplexBits(kEepromControl.index, mask);
    on ? SetPortBits(kEepromControl.port, mask) : ClearPortBits(kEepromControl.port, mask);
}

bool CRegisterBus::GetEepromOverflow()
{
    return (m_wordIndex ? ReadMultiplexByte(kEepromControl.index, 0x04) : ReadByte(kEepromControl.port, 0x04)) != 0;
}

bool CRegisterBus::GetEepromBusy()
{
    return (m_wordIndex ? ReadMultiplexByte(kEepromControl.index, 0x10) : ReadByte(kEepromControl.port, 0x10)) != 0;
}

void CRegisterBus::SetEepromWriteEnable(bool on)
{
    // The byte-index layout changes one bit of port 5 and keeps the rest; the other writes a whole
    // byte, 1 or 0, to channel 32.
    if (!m_wordIndex)
        return on ? SetPortBits(5, 0x08) : ClearPortBits(5, 0x08);
    auto channel = comQuery<IModuleByteChannel2>(m_module.get());
    if (!channel)
        ThrowError(E_POINTER);
    BYTE value = on ? 1 : 0;
    throwIfFailed(channel->WriteChannel(32, &value, 1), channel.get());
}

// Polls every 50 ms until the bit has the wanted state, taking the lock for each read only, so
// other threads can use the bus in between. Only the sleeps are counted and the limit has to be
// exceeded: 100 ms gives reads at 0, 50, 100 and 150 before the timeout is raised.
void CRegisterBus::WaitFifoBit(DWORD milliseconds, BYTE bit, bool set, const char* dumpName)
{
    auto read = [&] {
        const BYTE status = m_wordIndex ? ReadMultiplexByte(kFifoStatus.index) : ReadByte(kFifoStatus.port);
        return (status & bit) != 0;
    };
    DWORD elapsed = 0;
    while (read() != set) {
        if (elapsed > milliseconds) {
            DumpRegisters(DumpFileName(dumpName, SerialNumber()));
            ThrowError(engine_error::kFifoTimeout);
        }
        modulebus::sleepMilliseconds(*m_clock, kFifoPoll);
        elapsed += kFifoPoll;
    }
}

void CRegisterBus::WaitEepromFifoInReady(DWORD milliseconds)
{
    // Ready for writing once the half-full bit has cleared.
    WaitFifoBit(milliseconds, 0x10, false, "fifo in half full");
}

void CRegisterBus::WaitEepromFifoOutReady(DWORD milliseconds)
{
    // Ready for reading once the half-full bit is set, the opposite sense of the input side.
    WaitFifoBit(milliseconds, 0x40, true, "fifo out half full");
}

void CRegisterBus::WaitEepromFinished(DWORD milliseconds)
{
    DWORD elapsed = 0;
    // Same timing rule as WaitFifoBit, but on the busy bit of the EEPROM control register.
    while (GetEepromBusy()) {
        if (elapsed > milliseconds) {
            DumpRegisters(DumpFileName("EEPROM finish", SerialNumber()));
            ThrowError(engine_error::kFifoTimeout);
        }
        modulebus::sleepMilliseconds(*m_clock, kFifoPoll);
        elapsed += kFifoPoll;
    }
}

std::string CRegisterBus::SerialNumber()
{
    InfoRecord record{};
    try {
        GetModuleInfo(record, false);
    } catch (const ComError&) {
        // An unreadable record yields an empty serial number, so that the dump is still written
        // under a name without it.
        return {};
    }
    // Ten characters from offset 4 of the record; the eleventh byte stays zero and ends the
    // string.
    char serial[11]{};
    std::memcpy(serial, record.data() + 4, 10);
    return serial;
}

std::string CRegisterBus::DumpFileName(const std::string& what, const std::string& serialNumber)
{
    SHORT a = 0, b = 0, c = 0, d = 0;
    GetLocation(a, b, c, d);
    return format("ModuleOrcaD %d.%d.%d.%d SN_%s Register dump ", a, b, c, d, SafeFileNamePart(serialNumber).c_str())
        + what + ".txt";
}

std::string CRegisterBus::DumpText()
{
    // The word-index layout has no separate ports to list, and its registers 0 to 121 stop short
    // of the FIFO registers 123 and 124.
    const int registers = m_wordIndex ? 122 : 101;
    const int ports = m_wordIndex ? 0 : 29;
    constexpr int kDebugRegisters = 16;
    struct Reading {
        std::array<BYTE, 29> ports{};
        std::array<BYTE, 122> registers{};
        std::array<BYTE, kDebugRegisters> debug{};
    };
    Reading readings[2];
    std::array<BYTE, 122> straight{};
    {
        // One lock covers all the readings, so no other access can move the selected index in
        // between. The text is put together after it is released.
        auto lock = Enter();
        // Everything is read twice, so that values changing by themselves show up as two different
        // columns.
        for (Reading& reading : readings) {
            for (int i = 0; i < ports; ++i)
                reading.ports[i] = Read8(static_cast<BYTE>(i));
            for (int i = 0; i < registers; ++i)
                reading.registers[i] = ReadMux8(static_cast<USHORT>(i));
            for (int j = 0; j < kDebugRegisters; ++j) {
                Select(75);
                // Writes to the module: after a dump the last debug number sent to register 75 is
                // 15.
                Write8(m_dataPort, static_cast<BYTE>(j));
                Select(76);
                reading.debug[j] = Read8(m_dataPort);
            }
        }
        // Selects register 0 once and then only reads the data port, so this column shows what it
        // returns when the index is not set again.
        straight[0] = ReadMux8(0);
        for (int i = 1; i < registers; ++i)
            straight[i] = Read8(m_dataPort);
    }
    std::string text;
    for (int i = 0; i < ports; ++i)
        text += format("%02x\t%02x\t%02x\n", i, readings[0].ports[i], readings[1].ports[i]);
    text += "\nMultiplex registers\n";
    for (int i = 0; i < registers; ++i)
        text += format("%02x\t%02x\t%02x\t%02x\t%02x\n", 23, i, readings[0].registers[i], readings[1].registers[i], straight[i]);
    text += "\nDebug MUX registers\n";
    for (int j = 0; j < kDebugRegisters; ++j)
        text += format("%02x\t%02x\t%02x\t%02x\t%02x\n", 23, 75, j, readings[0].debug[j], readings[1].debug[j]);
    text += format("\nLast value written in reset port: %02x\nLast value written in TempApd port: %04x\n",
        m_lastResetPort, m_lastTempApd);
    return text;
}

void CRegisterBus::DumpRegisters(const std::string& fileName)
{
    const std::string text = DumpText();
    // A dump that cannot be written is skipped: it only documents the failure being raised.
    WriteDiagnosticFile(DiagnosticsFolder() / fileName, text);
}

} // namespace module_orcad
