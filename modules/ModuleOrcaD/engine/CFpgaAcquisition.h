#pragma once
// One hardware acquisition of the module's FPGA: programs the window and averaging registers,
// starts the FPGA, waits for data ready with a budget from the expected duration, and reads the
// summed samples from the sample FIFO in pieces of at most 1024 words. No lock of its own: its
// owner programs it under the engine lock and waits without it.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/AcquisitionWindow.h"
#include "modules/ModuleOrcaD/engine/CRegisterBus.h"

#include <vector>

namespace module_orcad {

class CFpgaAcquisition {
public:
    CFpgaAcquisition(CRegisterBus& bus, const CCalibration& calibration) : m_bus(bus), m_calibration(calibration) { }

    void Program(const AcquisitionWindow& window);
    // Milliseconds waited for data ready; after an external stop the buffer keeps its old data.
    ULONG Acquire(bool ditheringActive);
    void Stop(bool waitForData);
    double GetAcquisitionTime() const;
    double GetReadTime() const;
    double ExpectedDuration() const { return m_expectedDuration; }
    void ReleaseBuffer() { m_samples.clear(); }
    const std::vector<ULONG>& Samples() const { return m_samples; }
    BYTE Phases() const { return m_phases; }
    BYTE AddedSamples() const { return m_addedSamples; }
    ULONG Averages() const { return m_averages; }
    USHORT Epp() const { return m_epp; }
    USHORT DEp() const { return m_dEp; }
    ULONG Ep() const { return m_ep; }

    // The budget of 5 ms polls for an expected duration.
    static ULONG PollBudget(double expectedDuration);

private:
    struct WaitResult {
        ULONG milliseconds = 0;
        bool stopped = false;
    };

    WaitResult WaitDataReady();
    void ReadBlock(ULONG* destination, ULONG count);
    static double Elapsed(ULONG start, ULONG end);

    CRegisterBus& m_bus;
    const CCalibration& m_calibration;
    USHORT m_epp = 0;
    USHORT m_dEp = 0;
    ULONG m_ep = 0;
    ULONG m_epd = 0;
    BYTE m_phases = 1;
    BYTE m_addedSamples = 1;
    ULONG m_averages = 1;
    std::vector<ULONG> m_samples;
    double m_expectedDuration = 0.0;
    ULONG m_programmedTick = 0;
    ULONG m_dataReadyTick = 0;
    ULONG m_readStartTick = 0;
    ULONG m_readEndTick = 0;
};

} // namespace module_orcad
