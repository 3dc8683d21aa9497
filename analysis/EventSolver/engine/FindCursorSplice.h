#pragma once
// Refines the splice records of the candidate table: rejects losses that are not significant
// against the local noise and the fitting uncertainty, lets a splice that is the tail of the
// previous event extend it, and moves each start to where the level leaves the fibre line.

#include "analysis/EventSolver/engine/CursorContext.h"

namespace DuveSignalProcessing {

class CFindCursorSplice {
public:
    explicit CFindCursorSplice(const CCursorContext& context);
    virtual ~CFindCursorSplice() = default;

    void ValidateSplices(CEventCandidateTable& table) const;
    void PlaceSpliceCursors(CEventCandidateTable& table) const;

private:
    bool IsValidSplice(CEventCandidateTable& table, int i) const;
    bool FollowsReflection(const CEventCandidateTable& table, int i) const;
    void KeepTailInReflection(CEventCandidateTable& table, int i) const;
    double SpliceLoss(int a, int b, int c, int d) const;
    double NoiseThreshold(double rmsResidual, int m, int index) const;
    // line: the fit of the raw samples over [i0, i1] with its residuals, which the caller holds.
    double LevelUncertainty(const CLSA& line, int i0, int i1, int index, int offset) const;
    void RefineSpliceStart(CEventCandidate& r) const;
    int SubCursorLimit() const;

    const CCursorContext& m_Context;
};

} // namespace DuveSignalProcessing
