#pragma once
// The bidirectional merge: both tables restricted to their spans, the B->A events turned into the
// A->B orientation, events paired within a tolerance, the events seen from one end only placed
// and measured on the other trace, unmatched echoes dropped, and the two completed tables merged
// event by event.

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <utility>
#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventManager;

inline constexpr int kTooFewEventsAB = 0xF201;
inline constexpr int kTooFewEventsBA = 0xF202;
// A span index kept from an earlier table that lies beyond the table now set.
inline constexpr int kSpansNotFound = static_cast<int>(0xC0040411);

// One end of the fibre: its input table, its trace and its characteristics.
struct BidirDirection {
    CEventListMng* events = nullptr;
    CTraceRecord* record = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* characteristics = nullptr;
    int spanStart = 0;
    int spanEnd = 0;
    bool spanLost = false;

    double Distance(int index) const;
    // The nearest index of a distance, within the trace.
    int Index(double distance) const;
};

class CBidirectionnalAnalysisDistance {
public:
    virtual ~CBidirectionnalAnalysisDistance() = default;

    void Bind(BidirDirection* ab, BidirDirection* ba, CEventListMng* outputAB, CEventListMng* outputBA,
        CEventListMng* merged);
    int MergeDirections();
    void CountMatches(int a, int b, int& matches, int& events);
    void RecomputeCopyLengths();

    double m_Tolerance = 0.0;
    int m_ToleranceWindow = 0;

private:
    int ExtractSpan(const BidirDirection& from, CEventListMng& target, int first, int last, bool mirrored, int code);
    void PairEvents();
    void MapEventToOtherDirection(CPhysicalEvent& event, bool fromAB);
    void CompleteTables();
    void ShiftEvents(CEventListMng& list, int k, const BidirDirection& direction);
    int FindPairedIndex(int index, bool byAB) const;
    void DeleteByCursorA(CEventManager& manager, CEventListMng& list, int cursorA);
    void BuildMergedTable();
    std::unique_ptr<CEvent> MergePhysicalEvent(const CPhysicalEvent& p, const CPhysicalEvent& q) const;
    void BuildMergedSections();

    BidirDirection* m_AB = nullptr;
    BidirDirection* m_BA = nullptr;
    CEventListMng* m_OutputAB = nullptr;
    CEventListMng* m_OutputBA = nullptr;
    CEventListMng* m_MergedTable = nullptr;
    CEventListMng m_SpanAB;
    CEventListMng m_SpanBA;
    CEventListMng m_SpanBAMirrored;
    CEventListMng m_InsertIntoAB;
    CEventListMng m_InsertIntoBA;
    std::vector<std::pair<int, int>> m_Pairs; // absolute A->B index, absolute B->A index
    std::vector<char> m_DeleteAB;
    std::vector<char> m_DeleteBA;
};

int MergeEventType(const CPhysicalEvent* p, const CPhysicalEvent* q);

} // namespace DuveSignalProcessing
