#include "analysis/EventSolver/engine/AcquisitionAnalysis.h"

#include "analysis/EventSolver/engine/DetectReflectance.h"
#include "analysis/EventSolver/engine/DetectSplice.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

namespace DuveSignalProcessing {

namespace {

bool HasUsedPortion(const CTraceLayerForAnalysis& layer)
{
    const CAcquisitionRecord& a = layer.CurrentAcquisition();
    return a.UsedPortionEnd - a.UsedPortionStart > layer.SamplingPeriod();
}

} // namespace

void CAcquisitionAnalysis::DetectReflections(const CTraceLayerForAnalysis& layer,
                                             CEventCandidateTable& candidates) const
{
    if (!HasUsedPortion(layer))
        return;
    CDetectReflectance detector(layer.SampleCount(), m_Workspace);
    for (int k = 0; k < layer.PassCount(); ++k)
        detector.Run(layer, k, candidates);
}

void CAcquisitionAnalysis::DetectSplices(const CTraceLayerForAnalysis& layer, CEventCandidateTable& candidates) const
{
    if (!HasUsedPortion(layer))
        return;
    CDetectSplice detector(layer.SampleCount(), m_Workspace);
    for (int k = 0; k < layer.ScaleCount(); ++k)
        detector.Run(layer, k, candidates);
}

} // namespace DuveSignalProcessing
