#pragma once
// Finds, on a freshly acquired trace before any analysis, its reflections, where the backscatter
// sinks into the noise, how far the echoes of the reflections reach, and the fibre end. Works on
// the raw 16-bit samples (1/1024 dB) and the trace's gain-mode records, including the samples
// summed after the trace's end. A trace without records yields nothing.

#include "modules/ModuleOrcaD/engine/CTraceData.h"

#include <vector>

namespace module_orcad {

struct CReflectionEvent {
    double Level = 0.0;       // dB: the backscatter before the reflection
    double Reflectance = 0.0; // dB
    double Peak = 0.0;        // dB
    LONG Index = 0;           // sample index; negative for the start event
};

class CReflectionFinder {
public:
    CReflectionFinder(const CTraceData& trace, double wavelength, double pulseWidth, LONG fiberCode);

    void Analyze();
    bool FindFiberEnd(double& position, double& loss) const;
    double GetEndPosition() const { return PositionOf(m_endIndex); }
    double GetLastReflectionPosition() const { return PositionOf(m_lastReflectionIndex); }
    double GetFirstEndPosition() const { return PositionOf(m_firstEndIndex); }
    double GetEndPositionFromLaser() const;
    const std::vector<CReflectionEvent>& Events() const { return m_events; }

private:
    void FindReflections();
    void ExtendEndForEchoes();
    bool IsNotEcho(size_t k) const;
    double LossAfter(size_t k) const;
    double PositionOf(LONG index) const;
    double SamplePeriod() const;
    double AfterEndLevel(const CAcquisitionData& record, size_t index) const;

    LONG m_endIndex = 0;
    LONG m_firstEndIndex = 0;
    bool m_endFound = false;
    std::vector<CReflectionEvent> m_events;
    const CTraceData& m_trace;
    double m_wavelength;
    double m_pulseWidth;
    LONG m_fiberCode;
    LONG m_lastReflectionIndex = 0;
    const CAcquisitionData* m_high = nullptr;
    const CAcquisitionData* m_low = nullptr;
};

} // namespace module_orcad
