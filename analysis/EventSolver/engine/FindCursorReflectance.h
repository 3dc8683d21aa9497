#pragma once
// Refines the reflective records of the candidate table: starts where the rise begins, ends
// where the trace is back on the fibre line, sub-events where a second reflection follows, and
// each reflection's peak and four-cursor loss.

#include "analysis/EventSolver/engine/CursorContext.h"

namespace DuveSignalProcessing {

class CFindCursorReflectance {
public:
    explicit CFindCursorReflectance(const CCursorContext& context);
    virtual ~CFindCursorReflectance() = default;

    void PlaceReflectiveCursors(CEventCandidateTable& table) const;
    void DemoteWeakReflections(CEventCandidateTable& table) const;
    void SplitReflections(CEventCandidateTable& table, bool beyondUsableEnd) const;
    void ReviewSplits(CEventCandidateTable& table) const;

private:
    bool IsReflective(const CEventCandidateTable& table, int i) const;
    void EndOfReflection(CEventCandidateTable& table, int i) const;
    void RefineReflectionStart(CEventCandidateTable& table, int i) const;
    void MeasureReflections(CEventCandidateTable& table) const;
    void SplitReflection(CEventCandidateTable& table, int i, bool beyond) const;
    void SplitParent(CEventCandidateTable& table, int a, int k) const;

    const CCursorContext& m_Context;
};

} // namespace DuveSignalProcessing
