#pragma once
// After a strong reflection the receiver needs time to recover: what follows within that time
// belongs to the reflection.

#include "analysis/EventSolver/engine/EventCandidateTable.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace DuveSignalProcessing {

class CTraceLayerForAnalysis;
class CAcquisitionRecord;

class CRecoveryAnalysis {
public:
    CRecoveryAnalysis(const CTraceLayerForAnalysis& layer, CEventCandidateTable& table);
    virtual ~CRecoveryAnalysis() = default;

    // u: the sample where the fibre ends.
    void Run(int u);
    void TrimRecoveryEnds(const CPhysicalFiberSectionCharacteristicsList& list);

    static double GetRecoveryTime(const CAcquisitionRecord& acquisition, double peakToRbs);

private:
    double GetMaxHeight(int i) const;
    int GetRecoveryLength(int i, double height) const;
    void MergeRecovery(int a, int length, int u);
    void RemoveSplicesInside(int a);

    const CTraceLayerForAnalysis& m_Layer;
    CEventCandidateTable& m_Table;
};

} // namespace DuveSignalProcessing
