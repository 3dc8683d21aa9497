#pragma once
// The candidate half of an engine run: detection over every acquisition, cursor placement,
// recovery merging and the passes that decide where the fibre ends.

#include "analysis/EventSolver/engine/AcquisitionAnalysis.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <memory>

namespace DuveSignalProcessing {

class CTraceRecord;
class CTraceLayerForAnalysis;
class CDuveTraceMeasurements;
struct CAnalysisWorkspace;

class CEventAnalysis {
public:
    // The workspace, when given, lends the run its per-sample arrays.
    explicit CEventAnalysis(CAnalysisWorkspace* workspace = nullptr);
    virtual ~CEventAnalysis();

    // spliceLoss and endOfFiber: the thresholds, dB.
    void Run(const CTraceRecord& record, double spliceLoss, double endOfFiber,
             const CPhysicalFiberSectionCharacteristicsList& list, bool verifyMergedAfterEnd);

    const CEventCandidateTable& Candidates() const { return m_Candidates; }
    // False when the trace showed no signal to analyse: its table holds the launch alone.
    bool FoundSignal() const { return m_FoundSignal; }
    int UsableEnd() const { return m_UsableEnd; }

private:
    int FindEndIndex() const;
    void ClearEnd(int k);
    bool IsNormalFiber(int a, int b) const;
    bool HasEndDrop(int i, double x) const;
    bool IsStrongReflection(const CEventCandidate& r) const;
    // Whether the reflection's peak reaches the receiver's limit.
    bool IsClipped(const CEventCandidate& r) const;
    void PlaceEndOfFiber();
    void MoveEndBeforeGap();
    void MoveEndToStrongReflection();
    void FindSingleModeEnd();
    void FindEndBeforeRecovery();
    bool RecoversAfter(const CEventCandidate& r) const;
    void RemoveSplicesAfterEnd();
    void TidyExtents();
    void SetAllSubCursors();
    void FindMultimodeEnd(double x);

    CAnalysisWorkspace* m_Workspace = nullptr;
    std::unique_ptr<CAcquisitionAnalysis> m_AcquisitionAnalysis;
    CEventCandidateTable m_Candidates;
    int m_UsableEnd = 0;
    bool m_FoundSignal = false;
    const CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics = nullptr;

    // Held for the duration of Run only.
    const CTraceLayerForAnalysis* m_Layer = nullptr;
    const CDuveTraceMeasurements* m_Measurements = nullptr;
    int m_End = 0; // u: the usable end, moved to the fibre end as it is found
};

} // namespace DuveSignalProcessing
