#pragma once
// The hardware operations that need closed loops over real acquisitions: the DC offset of the
// amplification chain per APD, gain, Tz and amplifier code, with its table of results; the live
// fibre check that rides on it; the optical power on an APD; the APD bias voltage; the dither
// limits; the module memory test. Called under the engine lock; owns the APD gain adjuster and
// one FPGA acquisition.

#include "modules/ModuleOrcaD/engine/CApdGainAdjuster.h"
#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"
#include "modules/ModuleOrcaD/engine/CModuleRegisters.h"
#include "modules/ModuleOrcaD/engine/CReceiverChainModel.h"

#include <string>
#include <vector>

namespace module_orcad {

struct COffsetEntry {
    BYTE ApdPosition = 0;
    double ApdGain = 0.0;
    BYTE TzCode = 0;
    BYTE VampCode = 0;
    double TargetLevel = 0.0;
    double PreviousDac = 0.0;
    double CurrentDac = 0.0;
    bool Valid = true;
    double Tolerance1 = 0.0;
    double Tolerance2 = 0.0;
    double FinalTolerance = 0.0;
    double SaturationLevel = 0.0;

    bool Matches(BYTE position, double gain, BYTE tz, BYTE vamp) const;
};

class CAcquisitionHardware {
public:
    CAcquisitionHardware(CEventQueue& queue, CRegisterBus& bus, CModuleRegisters& registers, CCalibration& calibration);
    ~CAcquisitionHardware();

    double AdjustAmplificationChainOffset(BYTE position, double gain, BYTE tz, BYTE vamp);
    double AdjustDcOffset(BYTE position, double gain, BYTE tz, BYTE vamp);
    double ReadApdOpticalPower(BYTE position);
    void SetVApd(BYTE position, double volts);
    // The calibration bench's conversions on the ideal chain (no offsets): a power on the APD (W)
    // to the FPGA level, the inverting amplifier's output (V) back to that power, and a normalised
    // trace level (DUVE dB) of a pulse and gain mode to that power.
    double ConvertApdPowerToFpgaLsb(BYTE position, double gain, BYTE tz, BYTE vamp, double watts) const;
    double ConvertVampInvToApdPower(BYTE position, double gain, BYTE tz, BYTE vamp, double volts) const;
    double ConvertDbDuveToApdPower(double levelDb, double wavelength, double pulse, LONG gainMode) const;
    void SetDitherAdcDac(USHORT dac, bool step);
    bool PerformModuleMemoryTest();
    void RefreshOffsets(const CApd& apd, bool keepIfStable);
    void InvalidateOffsets();
    bool IsOffsetStable(double a, double b) const;
    void PrepareLiveFiberCheck(double wavelength, double pulse, LONG gainMode, bool resetKeep);
    void EndLiveFiberCheck() { m_liveFiberAdjust = false; }
    void ResetLiveFiberState();
    void SaveLiveFiberGain() { m_savedLiveFiberGain = m_liveFiberGain; }
    void RestoreLiveFiberGain() { m_liveFiberGain = m_savedLiveFiberGain; }
    void DiscardOffsets() { m_offsets.clear(); m_current = -1; }

    bool GetApdPower() { return m_bus.GetVapdOn(); }
    void StartApdGain() { m_adjuster.StartApdGain(); }
    void StopApdGain() { m_adjuster.StopApdGain(); }
    void SetApdGain(BYTE position, double gain) { m_adjuster.SetApdGain(position, gain, m_keepAtTarget); }
    void GetApdGain(BYTE& position, double& gain) { m_adjuster.GetApdGain(position, gain); }
    double ReadApdTemperature(BYTE position) { return m_adjuster.ReadApdTemperature(position); }
    double ReadBuiltInApdTemperature() { return m_adjuster.ReadBuiltInApdTemperature(); }
    void SetApdTemperature(BYTE position, double celsius) { m_adjuster.SetApdTemperature(position, celsius); }
    double GetLastApdTemperature() { return m_adjuster.GetLastApdTemperature(); }
    CApdGainAdjuster& Adjuster() { return m_adjuster; }
    CFpgaAcquisition& Fpga() { return m_fpga; }
    const std::vector<COffsetEntry>& Offsets() const { return m_offsets; }

    void SaveDebugPgr(const std::string& name);
    void SetDebugFiles(bool on) { m_debugFiles = on; }

private:
    double Measure(USHORT dPAQ = 0, USHORT dEPP = 0, USHORT epp = 50);
    COffsetEntry* Find(BYTE position, double gain, BYTE tz, BYTE vamp);
    COffsetEntry& MakeEntry(BYTE position, double gain, BYTE tz, BYTE vamp);
    bool IdarkDacPresent() const;
    [[noreturn]] void Fail(const std::string& debugFile, HRESULT code, MessageInserts inserts);
    double AdjustApdGainForLiveFiber(COffsetEntry& entry, const CApd& apd, double gain, double level);
    void AdjustIdarkDacForLiveFiber(COffsetEntry& entry, const CApd& apd, double gain, double level);
    void ProgramChain(const COffsetEntry& entry, BYTE tz);

    CRegisterBus& m_bus;
    CModuleRegisters& m_registers;
    CCalibration& m_calibration;
    CFpgaAcquisition m_fpga;
    CApdGainAdjuster m_adjuster;
    std::vector<COffsetEntry> m_offsets;
    int m_current = -1;
    double m_refreshTemperature = -100.0;
    bool m_debugFiles = false;
    bool m_liveFiberAdjust = false;
    double m_liveFiberGain = 0.0;
    double m_savedLiveFiberGain = 0.0;
    bool m_keepAtTarget = false;
};

} // namespace module_orcad
