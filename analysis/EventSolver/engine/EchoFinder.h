#pragma once
// Marks reflections that lie where an echo of earlier reflections (or of the laser's own
// reflection) would appear.

#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;
class CPhysicalEvent;
class CSubPhysicalEvent;

class CEchoFinder {
public:
    explicit CEchoFinder(const CTraceRecord& record);
    virtual ~CEchoFinder() = default;

    void Run(CEventListMng& list);

private:
    bool IsEchoPair(const CEventCandidate& e, const CEventCandidate& r) const;
    bool Matches(int index, double expected) const;
    int HighestSample(int from, int to) const;

    const CTraceRecord& m_Trace;
    std::vector<CPhysicalEvent*> m_Events;
    std::vector<CSubPhysicalEvent*> m_SubEvents;
    std::vector<CEventCandidate> m_Entries;
};

} // namespace DuveSignalProcessing
