#pragma once
// The analysis object of an internal trace: its acquisition-parameter record, fibre constants,
// samples and event table, and the distances and return losses measured on them.

#include "files/TraceTranscoder/FileModel/AcquisitionParameters.h"
#include "files/TraceTranscoder/FileModel/OTDRListMng.h"

#include <cstdint>
#include <span>
#include <vector>

namespace transcoder {

class CAnalysis {
public:
    void SetParameters(const COTDRTrace& parameters) { m_Parameters = parameters; m_HasParameters = true; }
    const COTDRTrace& Parameters() const { return m_Parameters; }
    double HelixFactor() const { return m_HelixFactor; }
    void SetHelixFactor(double value) { m_HelixFactor = value; }
    double GroupIndex() const { return m_GroupIndex; }
    void SetGroupIndex(double value) { m_GroupIndex = value; }
    double Backscatter() const { return m_Backscatter; }
    // Taken only strictly between -90 and -60 dB.
    void SetBackscatter(double value);
    void SetSamples(std::span<const std::uint16_t> samples);
    std::span<const std::uint16_t> Samples() const { return m_Samples; }
    // 61440 (which callers ignore) without a record or with a list that already holds items;
    // otherwise the list becomes one section over the record's samples.
    std::uint32_t AttachEventList(COTDRListMng* list);
    COTDRListMng* EventList() const { return m_EventList; }

    // Metres of sample index i from the record's offset and single-precision sampling period.
    double Distance(double index) const;
    // Optical return loss (dB) of the samples from .. to against a launch level (dB); the end is
    // limited to the last sample; 0 when nothing is reflected.
    double ReturnLoss(std::int64_t from, std::int64_t to, double level) const;

private:
    COTDRTrace m_Parameters;
    bool m_HasParameters = false;
    double m_HelixFactor = 0.0;
    double m_GroupIndex = 1.4677;
    double m_Backscatter = -79.4;
    std::vector<std::uint16_t> m_Samples;
    COTDRListMng* m_EventList = nullptr;
};

// Metres of a sample index with the offset (samples), helix factor (percent), sampling period (s)
// and group index given.
double SampleDistance(double index, double offset, double helixFactor, double samplingPeriod, double groupIndex);

} // namespace transcoder
