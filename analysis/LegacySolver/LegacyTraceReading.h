#pragma once
// What the analysis reads of a single-pulse trace: the engine's input record, filled from the
// trace, its acquisition settings and records, module information and fibre characteristics, and
// the samples the record points at.

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/engine/TraceInput.h"

#include <cstdint>
#include <vector>

namespace legacy_solver {

class CLegacyTraceReading {
public:
    // Reads the trace, raising E_POINTER for a missing part, E_INVALIDARG for raw samples of
    // another type and for values the engine cannot work with (with a text that says which).
    explicit CLegacyTraceReading(ITrace* trace);
    CLegacyTraceReading(const CLegacyTraceReading&) = delete;
    CLegacyTraceReading& operator=(const CLegacyTraceReading&) = delete;

    // False for a trace without raw samples: there is nothing to analyse.
    bool HasSamples() const { return !m_Samples.empty(); }
    ft_TRACE_INPUT& Input() { return m_Input; }
    // The trace's injection level as it held it.
    double InjectionLevel() const { return m_InjectionLevel; }
    // A level the engine reports, in the trace's dB.
    double TraceLevel(double engineLevel) const { return (engineLevel - m_Raise) / m_LevelScale; }

private:
    void ReadAcquisitions(ISinglePulseTrace* trace);
    void ReadSettings(ITrace* trace, ISinglePulseTrace* singlePulse);
    void ReadModuleAndFibre(ITrace* trace);
    void ReadAcquisitionSlots();
    void ReadSwitchAndReflection(IAcquisitionData* acquisition);
    bool ReadSamples(ISinglePulseTrace* trace);
    void ReadSampleUnits(ISinglePulseTrace* trace);
    void ReadClippingLimits(ISinglePulseTrace* trace);
    void RaiseEndInsideFibre();
    void CheckSettings() const;

    ft_TRACE_INPUT m_Input;
    std::vector<std::uint16_t> m_Samples;
    double m_InjectionLevel = 0.0;
    // dB, in the engine's units, added to the samples and levels it reads.
    double m_Raise = 0.0;
    // The trace's stored units per dB; the whole number its samples are multiplied by for the
    // engine; the engine's dB per dB of the trace.
    double m_UnitsPerDb = 1024.0;
    long m_Multiple = 1;
    double m_LevelScale = 1.0;
    // The acquisitions by gain mode: low, normal, high.
    ComPtr<IAcquisitionData> m_Slots[3];
};

} // namespace legacy_solver
