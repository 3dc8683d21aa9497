#pragma once
// The engine's only path to the module's registers: byte ports, and numbered (multiplexed)
// registers behind an index port and a data port, in the byte-index layout (index port 23, data
// port 24) or the word-index layout (16-bit index at port 20, data port 16) that the platform
// reports for the module. Every access takes the bus lock for itself, selects included; the
// bus lock is the innermost lock of the engine.

#include "platform/com/Interfaces.h"
#include "platform/modulebus/Clock.h"
#include "platform/modulebus/ClockWaits.h"
#include "platform/modulebus/ModuleBus.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace module_orcad {

class CRegisterBus {
public:
    static constexpr ULONG kInfoRecordSize = 127;
    using InfoRecord = std::array<BYTE, kInfoRecordSize>;

    // Binds the module at a.b.c.d through the platform's module-bus controller.
    CRegisterBus(BYTE a, BYTE b, BYTE c, BYTE d, std::shared_ptr<modulebus::Clock> clock);

    bool IsConnected() const { return m_connected; }
    bool IsWordIndexLayout() const { return m_wordIndex; }
    // 0xC0047035 when the bus does not become ready within the time.
    void WaitReady(DWORD milliseconds);
    void GetLocation(SHORT& a, SHORT& b, SHORT& c, SHORT& d);
    void GetModuleInfo(InfoRecord& record, bool check);
    void SetModuleInfo(const InfoRecord& record);
    void SetUseVapdDac16(bool on) { m_useVapdDac16 = on; }
    bool GetUseVapdDac16() const { return m_useVapdDac16; }
    modulebus::Clock& Clock() const { return *m_clock; }
    // Sleeps on the engine's clock.
    void Sleep(DWORD milliseconds) const { modulebus::sleepMilliseconds(*m_clock, milliseconds); }

    // Ports.
    BYTE ReadByte(BYTE port, BYTE mask = 0xFF);
    void WriteByte(BYTE port, BYTE value);
    void ReadBytes(BYTE port, BYTE* buffer, ULONG count);
    void WriteBytes(BYTE port, const BYTE* buffer, ULONG count);
    void ReadDwords(BYTE port, ULONG* buffer, ULONG count);
    void SetPortBits(BYTE port, BYTE mask);
    void ClearPortBits(BYTE port, BYTE mask);

    // Numbered registers.
    BYTE ReadMultiplexByte(USHORT index, BYTE mask = 0xFF);
    USHORT ReadMultiplexWord(USHORT index, USHORT mask = 0xFFFF);
    ULONG ReadMultiplexDword(USHORT index, ULONG mask = 0xFFFFFFFF);
    void WriteMultiplexByte(USHORT index, BYTE value);
    void WriteMultiplexWord(USHORT index, USHORT value);
    void WriteMultiplexDword(USHORT index, ULONG value);
    void ModifyMultiplexByte(USHORT index, BYTE value, BYTE mask);
    void ModifyMultiplexWord(USHORT index, USHORT value, USHORT mask);
    void ModifyMultiplexDword(USHORT index, ULONG value, ULONG mask);
    void SetMultiplexBits(USHORT index, BYTE mask);
    void ClearMultiplexBits(USHORT index, BYTE mask);
    void ReadMultiplexBytes(USHORT index, BYTE* buffer, ULONG count);
    void WriteMultiplexBytes(USHORT index, const BYTE* buffer, ULONG count);
    void ReadMultiplexDwords(USHORT index, ULONG* buffer, ULONG count);
    BYTE ReadDebugMultiplexByte(BYTE debugIndex, BYTE mask = 0xFF);

    // Control lines and identification, in the module's layout.
    bool GetVapdOn() { return GetLine(2); }
    void SetVapdOn(bool on) { SetLine(2, on); }
    bool GetVlasOn() { return GetLine(3); }
    void SetVlasOn(bool on) { SetLine(3, on); }
    bool GetVflOn() { return GetLine(4); }
    void SetVflOn(bool on) { SetLine(4, on); }
    bool GetRxOn() { return GetLine(5); }
    void SetRxOn(bool on) { SetLine(5, on); }
    bool IsFpgaRunning() { return ReadStatus() & 0x04; }
    bool IsDataReady() { return ReadStatus() & 0x08; }
    BYTE ReadStatus();
    BYTE ReadSignature1();
    BYTE ReadSignature2();
    bool GetFpgaStopped();
    void SetFpgaStop(bool on);
    void SetFpgaStart(bool on);
    void ClearFifoStatus();
    USHORT ReadFpgaPlid();
    USHORT ReadFpgaVersion();
    void ReadSampleFifo(ULONG* buffer, ULONG count);
    void ReadEepromFifo(BYTE* buffer, ULONG count);
    void WriteEepromFifo(const BYTE* buffer, ULONG count);
    void WriteEepromControl(BYTE value);
    void SetEepromReadRequest(bool on) { SetEepromControlBit(0x01, on); }
    void SetEepromWriteRequest(bool on) { SetEepromControlBit(0x02, on); }
    void SetEepromFifoReset(bool on) { SetEepromControlBit(0x08, on); }
    bool GetEepromOverflow();
    bool GetEepromBusy();
    void SetEepromWriteEnable(bool on);
    // Waits of the calibration-memory transfer, polled every 50 ms: 0xC0047021 after a dump.
    void WaitEepromFifoInReady(DWORD milliseconds);
    void WaitEepromFifoOutReady(DWORD milliseconds);
    void WaitEepromFinished(DWORD milliseconds);

    // Both readings of every register, written to a text file of the diagnostics folder.
    void DumpRegisters(const std::string& fileName);
    // "ModuleOrcaD a.b.c.d SN_serial Register dump <what>.txt", the serial number made safe for a name.
    std::string DumpFileName(const std::string& what, const std::string& serialNumber);
    // The module's serial number from its information record.
    std::string SerialNumber();

private:
    using Lock = std::unique_lock<std::mutex>;

    Lock Enter();
    void CheckConnected() const;
    void Check(HRESULT hr) const;
    void Select(USHORT index);
    BYTE Read8(BYTE port);
    void Write8(BYTE port, BYTE value);
    USHORT Read16(BYTE port);
    void Write16(BYTE port, USHORT value);
    ULONG Read32(BYTE port);
    void Write32(BYTE port, ULONG value);
    BYTE ReadMux8(USHORT index);
    bool GetLine(int bit);
    void SetLine(int bit, bool on);
    void SetEepromControlBit(BYTE mask, bool on);
    void RememberTempApd(USHORT index, USHORT value);
    void WaitFifoBit(DWORD milliseconds, BYTE bit, bool set, const char* dumpName);
    std::string DumpText();

    std::shared_ptr<modulebus::Clock> m_clock;
    std::atomic<bool> m_connected{true};
    modulebus::ClockEvent m_ready{modulebus::ClockEvent::Reset::Manual, true};
    ComPtr<IModuleRegisters> m_registers;
    ComPtr<IUnknown> m_module;
    BYTE m_lastResetPort = 0;
    USHORT m_lastTempApd = 0;
    bool m_wordIndex = false;
    BYTE m_dataPort = 24;
    std::atomic<bool> m_useVapdDac16{false};
    std::mutex m_lock;
};

} // namespace module_orcad
