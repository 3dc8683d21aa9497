#pragma once
// Built once per legacy run on its trace, to find where the analysed range ends: the trace with
// its rises flattened, smoothed, made never to rise, and read against the end threshold.

#include <cstdint>
#include <vector>

namespace DuveLegacyAnalysis {

class COTDRTrace;

class CTraceLayerForOldAnalysis {
public:
    explicit CTraceLayerForOldAnalysis(const COTDRTrace& trace) : m_Trace(trace) { }
    virtual ~CTraceLayerForOldAnalysis() = default;

    // The last sample of the analysed range.
    int FindEndOfAnalysis();
    // The noise floor of the last gain segment, never below 1/1024 dB.
    double GetEndNoiseLevel() const;
    double GetEndThreshold() const;
    // The stored values with every rise of more than 1.5 dB within half a pulse held flat.
    std::vector<std::uint16_t> FlattenRises() const;

private:
    void Smooth(const std::vector<std::uint16_t>& flattened, int w);

    const COTDRTrace& m_Trace;
    int m_EndOfAnalysis = 0;
    std::vector<float> m_Smoothed; // dB
    int m_Window = 0;
};

} // namespace DuveLegacyAnalysis
