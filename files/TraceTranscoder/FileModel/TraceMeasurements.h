#pragma once
// Measurements on an internal trace through its analysis object: splice loss over four cursors,
// the launch level, the insertion of an event at a sample and the return loss up to a sample.

#include "files/TraceTranscoder/FileModel/Analysis.h"

#include <cstdint>

namespace transcoder {

class CTraceMeasurements {
public:
    explicit CTraceMeasurements(const CAnalysis& analysis) : m_Analysis(analysis) { }

    // dB, positive for a loss: the line after the event against the line before it, at cursor A.
    double SpliceLoss(std::int64_t subA, std::int64_t a, std::int64_t b, std::int64_t subB) const;
    // dB at sample 0 of a line over the first samples.
    double LaunchLevel() const;
    // Samples past the fibre end's cursor B where an event may still go.
    std::int32_t EndMargin() const;
    // Samples an event at index i spans, at least 1.
    std::int32_t EventLengthAt(std::int64_t index) const;

    // 0 with the event at index i (an existing one, or a new one placed on the samples and
    // inserted in the list), or a file-access code with the list unchanged.
    std::uint32_t InsertEventAt(std::int32_t index, CBaseEvent*& event, bool& created) const;
    // dB; 0 without an event list, or when the estimated launch level lies more than 3 dB from
    // the recorded one.
    double ReturnLossUpTo(std::int64_t index, double level) const;

private:
    const CAnalysis& m_Analysis;
};

} // namespace transcoder
