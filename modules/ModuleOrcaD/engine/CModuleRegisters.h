#pragma once
// The module's registers by name, with the operations that take more than one access: the APD
// temperature request, the VAPD scale change and APD selection, FPGA start and stop, the
// sample read-out and the ".pgr" file of the last acquisition's registers and samples.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

#include <string>
#include <vector>

namespace module_orcad {

// The registers of one acquisition, as the ".pgr" file lists them.
struct CAcquisitionRegisters {
    USHORT dPAQ = 0, dEPP = 0, EPP = 0, EPPd = 0, dEP = 0;
    ULONG EP = 0, EPd = 0, Averages = 0;
    BYTE Phases = 0, AddedSamples = 0;
    USHORT IdarkDac = 0, DitherAdcDac = 0;
    BYTE DitherDirection = 0;
    USHORT DitherAdcDacMin = 0, DitherAdcDacMax = 0;
    BYTE VapdOn = 0;
    ULONG VapdDac = 0;
    BYTE TzCode = 0, VampCode = 0, TecOn = 0, VlasOn = 0;
    USHORT VlasDac = 0;
    BYTE Pulser = 0;
    USHORT Pwc = 0, Pwf = 0, FpgaVersion = 0, FpgaPlid = 0;
    std::vector<ULONG> Samples;
};

namespace reg {
inline constexpr USHORT kVlasDivider = 0, kVapdDivider = 2, kIdarkDivider = 4, kDitherDivider = 6;
inline constexpr USHORT kVflDac = 8, kTec2Dac = 10, kTec3Dac = 12, kVlasDac = 14, kVapdDac = 16, kIdarkDac = 18;
inline constexpr USHORT kDitherDac = 20, kDitherMin = 22, kDitherMax = 24;
inline constexpr USHORT kThermistorControl = 26, kThermistor = 27, kApdTemperature = 29, kPulser = 31;
inline constexpr USHORT kPwc = 32, kPwf = 34, kTzCode = 36, kVampCode = 37;
inline constexpr USHORT kDPaq = 38, kDEpp = 40, kEpp = 42, kEppd = 44, kDEp = 46, kEp = 48, kEpd = 52;
inline constexpr USHORT kAverages = 56, kPhasesDec = 60, kPhases = 62, kMode = 64, kFpgaStatus = 65;
inline constexpr USHORT kAddedSamples = 66, kApdTecDac = 67, kVapdDac16 = 71, kChainDivider = 78;
inline constexpr USHORT kDitherStep = 86, kDitherCount = 87;
} // namespace reg

class CModuleRegisters {
public:
    CModuleRegisters(CRegisterBus& bus, CCalibration& calibration) : m_bus(bus), m_calibration(calibration) { }

    CRegisterBus& Bus() const { return m_bus; }

    USHORT GetDac(USHORT index) { return m_bus.ReadMultiplexWord(index, 0x0FFF); }
    void SetDac(USHORT index, USHORT code) { m_bus.ModifyMultiplexWord(index, code, 0x0FFF); }
    // TEC DACs: 0 parks the cooler (0x3000).
    void SetTecDac(USHORT index, USHORT code) { m_bus.WriteMultiplexWord(index, code == 0 ? 0x3000 : code); }
    USHORT GetAddedSamples();
    BYTE GetPulser() { return m_bus.ReadMultiplexByte(reg::kPulser, 247) & 0x07; }
    void SetPulser(BYTE pulser) { m_bus.ModifyMultiplexByte(reg::kPulser, pulser, 0x07); }
    bool GetTecOn(int index) { return m_bus.ReadMultiplexByte(reg::kPulser, 247) & (1 << (3 + index)); }
    void SetTecOn(int index, bool on);
    bool GetApdTecOn() { return m_bus.ReadMultiplexByte(reg::kPulser) & 0x08; }
    void SetApdTecOn(bool on) { SetTecOn(0, on); }
    bool GetPowerOn() { return m_bus.ReadByte(0, 0x02) != 0; }
    void SetPowerOn(bool on);
    BYTE GetFpgaStatus() { return m_bus.ReadMultiplexByte(reg::kFpgaStatus) & 0x0F; }
    bool GetAdcOn() { return !(m_bus.ReadMultiplexByte(reg::kMode) & 0x02); }
    void SetAdcOn(bool on);
    BYTE GetSelectedApd() { return (m_bus.ReadMultiplexByte(reg::kMode) >> 5) & 0x03; }
    BYTE GetVapdScale();
    void SetVapdScale(int scale);
    void SelectApd(BYTE position, int scale);
    bool GetUseVapdDac16() const { return m_calibration.RxSection.VapdDacResolution > 12; }
    void SetUseVapdDac16(bool on);
    short GetApdTemperature();
    int GetSmallDitherAmplitude();
    void SetSmallDitherAmplitude(USHORT amplitude);
    void ChangeDitherAdcDacLimits(USHORT minimum, USHORT maximum);

    void StartFpgaAcquisition();
    void StopFpga() { m_bus.SetFpgaStop(true); }
    void StartFpgaContinuousMode();
    ULONG GetAcquisitionSampleCount() const;
    // Waits for data ready at most `seconds` (0xC0047010 past it), then reads `count` samples.
    void ReadAcquisitionSamples(ULONG* buffer, ULONG count, bool sort, double seconds);
    // True when data ready did not rise within the time.
    bool WaitForDataReady(double seconds);
    void TakeRegisterSnapshot(CAcquisitionRegisters& record, const ULONG* samples, ULONG count);
    // Writes the last snapshot (and the given samples, else its own) as a ".pgr" file.
    void SavePgrFile(const std::string& path, LONG moduleId, bool overwrite, const ULONG* samples = nullptr,
        ULONG count = 0);
    static void WritePgrFile(const std::string& path, const CAcquisitionRegisters& record, LONG moduleId,
        bool overwrite, const ULONG* samples, ULONG count);
    void DumpAllModuleRegisters(const std::string& fileName) { m_bus.DumpRegisters(fileName); }

private:
    CRegisterBus& m_bus;
    CCalibration& m_calibration;
    CAcquisitionRegisters m_record;
};

// Turns phase blocks into time order: destination[i * parts + k] = source[k * total / parts + i].
void InterleaveSubSamples(const ULONG* source, ULONG* destination, ULONG total, LONG parts, LONG divisor);

} // namespace module_orcad
