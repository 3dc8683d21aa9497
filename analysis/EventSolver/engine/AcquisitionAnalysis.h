#pragma once

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;
class CEventCandidateTable;
struct CAnalysisWorkspace;

// Runs the detections over the current acquisition of a layer, at every scale.
class CAcquisitionAnalysis {
public:
    // The detections borrow their arrays from the workspace when there is one.
    explicit CAcquisitionAnalysis(CAnalysisWorkspace* workspace = nullptr)
        : m_Workspace(workspace)
    {
    }
    virtual ~CAcquisitionAnalysis() = default;

    void DetectReflections(const CTraceLayerForAnalysis& layer, CEventCandidateTable& candidates) const;
    void DetectSplices(const CTraceLayerForAnalysis& layer, CEventCandidateTable& candidates) const;

private:
    CAnalysisWorkspace* m_Workspace = nullptr;
};

} // namespace DuveSignalProcessing
