#pragma once

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;
class CEventCandidateTable;

// Runs the detections over the current acquisition of a layer, at every scale.
class CAcquisitionAnalysis {
public:
    virtual ~CAcquisitionAnalysis() = default;

    void DetectReflections(const CTraceLayerForAnalysis& layer, CEventCandidateTable& candidates) const;
    void DetectSplices(const CTraceLayerForAnalysis& layer, CEventCandidateTable& candidates) const;
};

} // namespace DuveSignalProcessing
