#pragma once
// Searches for the counterpart of an event in another engine event list: by overlapping
// extents ([Position, Position + Length]), and the sequence searches of the bidirectional merge.

namespace DuveSignalProcessing {

class CEvent;
class CEventListMng;

class CMatchEventUtil {
public:
    virtual ~CMatchEventUtil() = default;

    bool Overlap(const CEvent& a, const CEvent& b, double tolerance) const;
    bool HasCloserOverlap(const CEvent& event, const CEventListMng& list, int index, double tolerance) const;
    bool HasCloserWithin(const CEvent& event, const CEventListMng& list, int index, double tolerance) const;
    bool MirroredOverlap(const CEvent& a, const CEvent* b, double tolerance, bool reversed) const;
    int FindMatch(const CEventListMng& list, const CEvent& event, double tolerance, bool physicalOnly) const;
    int FindForward(const CEventListMng& a, const CEventListMng& b, int index, int after, double tolerance,
                    double lossWindow) const;
    int FindInSequence(const CEventListMng& a, const CEventListMng& b, int index, double tolerance,
                       double lossWindow) const;
    int MatchByLoss(const CEventListMng& a, const CEventListMng& b, int i, int j, double tolerance,
                    double lossWindow) const;
    // May shorten the item matched before (after) so that it ends 1 m before the source item.
    int FindDirectional(CEventListMng& a, CEventListMng& b, int index, int after, double tolerance,
                        bool reversed) const;
};

// Copies the comment of each source item onto its counterpart in the target list.
void CopyMatchingComments(const CEventListMng& source, CEventListMng& target, double tolerance);

} // namespace DuveSignalProcessing
