#pragma once
// The engines' plain copy of one single-pulse trace: its stored samples, the trace-level values
// and one record per gain-mode acquisition it was built from.

#include "analysis/EventSolver/engine/AcquisitionRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord {
public:
    static constexpr double kEngineScale = 1024.0; // stored units per dB

    int SampleCount() const { return static_cast<int>(m_Samples.size()); }
    std::uint16_t Sample(int index) const { return m_Samples[static_cast<std::size_t>(index)]; }
    // Resizes the sample buffer to n zeroed samples.
    std::vector<std::uint16_t>& GetSamples(int n);
    void FreeSamples() { m_Samples.clear(); }
    // Brings samples stored at another scale factor to 1024 per dB, the scale every engine reads.
    void NormaliseScale();
    // Every value of the source, its acquisitions copied whole with their buffers.
    void CopyFrom(const CTraceRecord& source);
    // Every sample raised by `units` of 1/1024 dB, which the caller keeps within their top, and
    // every level the record and its acquisitions hold raised alike: the trace as a receiver of
    // that much more gain would have read it. The acquisitions' raw sums stay as they are: the
    // traces raised (other makers' files) hold none.
    void Raise(int units);

    CAcquisitionRecord& AddAcquisition();
    void ClearAcquisitions() { m_Acquisitions.clear(); }
    int AcquisitionCount() const { return static_cast<int>(m_Acquisitions.size()); }
    CAcquisitionRecord& Acquisition(int k) { return *m_Acquisitions[static_cast<std::size_t>(k)]; }
    const CAcquisitionRecord& Acquisition(int k) const { return *m_Acquisitions[static_cast<std::size_t>(k)]; }

    const CAcquisitionRecord* FindAcquisitionByGainMode(int gainMode) const;
    const CAcquisitionRecord* FindAcquisitionForIndex(int index) const;
    const CAcquisitionRecord* FindFirstUsedAcquisition() const;
    const CAcquisitionRecord* FindHighestGainAcquisition() const;

    int m_ModelNumber = 0;
    std::vector<std::uint16_t> m_Samples; // raw / m_ScaleFactor = dB
    double m_ExpectedInjection = 0.0;     // dB
    double m_InjectionLevel = 0.0;        // dB
    double m_FrontEndConnectorLoss = 0.0; // dB
    double m_RmsNoise = 0.0;              // dB
    double m_DisplayRange = 0.0;          // dB
    int m_Duration = 0;                   // s
    double m_RangeStart = 0.0;            // s, negative when the trace starts inside the module
    double m_RangeEnd = 0.0;              // s
    double m_SamplingPeriod = 0.0;        // s
    double m_SaturationLevel = 0.0;       // dB
    double m_RbsInternalModuleFiber = 0.0;
    double m_FiberCInjectionLevelCorrection = 0.0; // dB
    std::vector<std::unique_ptr<CAcquisitionRecord>> m_Acquisitions;
    double m_ModuleTemperature = 0.0;
    double m_ScaleFactor = kEngineScale;
    double m_ApdTemperature = 0.0;
};

// The trace-level values, then each acquisition; the first bad value's code, or 0.
int ValidateTraceRecord(const CTraceRecord& record);

} // namespace DuveSignalProcessing
