/*
 * Keeps candidates in order of cursorA, so that a sub-record starting at or after its parent
 * stands behind it. Add finds the place of a new record and lets Accept weigh it against its
 * neighbours; sub-records and end markers skip that test. Insertions and removals shift the
 * records behind them, so an index or pointer obtained earlier must not be used across one.
 */
#include "analysis/EventSolver/engine/EventCandidateTable.h"

#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DuveSignalProcessing {

CEventCandidateTable::CEventCandidateTable(const CTraceLayerForAnalysis* layer)
    : m_Layer(layer)
{
    m_Records.reserve(kCapacity);
}

// The end is excluded and the first of equal levels wins. An empty range gives start.
int CEventCandidateTable::HighestLevelIndex(int start, int end) const
{
    int best = start;
    for (int i = start + 1; i < end; ++i)
        if (m_Layer->Level(i) > m_Layer->Level(best))
            best = i;
    return best;
}

// Weighs a new record r against a neighbour e and may change either, so a refused record can still
// leave its extent in the table. For splices, e at 100..140 and r at 120..160 with a tolerance of
// 5 are no duplicates, but r is refused and e grows to 100..160. A reflection that starts inside e
// and ends beyond it is accepted.
bool CEventCandidateTable::Accept(CEventCandidate& r, CEventCandidate& e)
{
    const int d = std::abs(e.cursorA - r.cursorA);
    const int t = std::max(e.tolerance, r.tolerance);
    if (r.type == e.type && d <= t)
        return false;
    bool refused = false;
    if (r.cursorA < e.cursorA) {
        if (e.cursorA < r.cursorB) {
            refused = true;
            if (e.IsSplice())
                e.cursorA = r.cursorA;
        }
    } else if (r.cursorB <= e.cursorB) {
        return false;
    }
    if (r.cursorA < e.cursorB && e.cursorB < r.cursorB) {
        if (r.IsReflective() && !refused)
            r.cursorB = std::max(r.cursorB, e.cursorA);
        if (!r.IsReflective()) {
            refused = true;
            e.cursorB = r.cursorB;
        }
    }
    return !refused;
}

bool CEventCandidateTable::Add(CEventCandidate r)
{
    // A layer must be set, since without one n is 0 and both cursors become 0.
    const int n = m_Layer ? m_Layer->SampleCount() : 0;
    r.cursorA = std::max(std::min(r.cursorA, n - 1), 0);
    r.cursorB = std::max(std::min(r.cursorB, n - 1), r.cursorA);
    if (m_Layer)
        r.gainMode = m_Layer->GetGainModeAt(r.cursorA);
    const int k = FindInsertIndex(r.cursorA);
    const int count = Count();
    if (!r.isSub && (r.type == 1 || r.type == 2 || r.type == 3) && count > 0) {
        if (k == 0) {
            if (!Accept(r, m_Records[0]))
                return false;
        } else if (k == count) {
            if (!Accept(r, m_Records[static_cast<std::size_t>(count - 1)]))
                return false;
        } else if (!Accept(r, m_Records[static_cast<std::size_t>(k - 1)]) ||
                   !Accept(r, m_Records[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    // A reflection that comes without a height gets its highest level over the level or envelope
    // at its foot, whichever is larger.
    if ((r.height == 0.0 || std::isnan(r.height)) && r.type == 3 && m_Layer && m_Layer->HasEnvelope() && n > 0) {
        const int peak = HighestLevelIndex(r.cursorA, r.cursorB);
        r.height = m_Layer->Level(peak) - std::max(m_Layer->Level(r.cursorA), m_Layer->Envelope(r.cursorA));
    }
    if (count >= kCapacity)
        return false;
    m_Records.insert(m_Records.begin() + k, r);
    return true;
}

void CEventCandidateTable::AddSubRecord(int start, int end, double height, int parent)
{
    CEventCandidate record;
    record.cursorA = start;
    record.cursorB = end;
    record.peak = HighestLevelIndex(start, end);
    record.height = height;
    record.isSub = true;
    // The index belongs to the table as it is before the insertion below.
    if (parent >= 0 && parent < Count()) {
        m_Records[static_cast<std::size_t>(parent)].subCount += 1;
        m_Records[static_cast<std::size_t>(parent)].hasSubs = true;
    }
    Add(record);
}

// A record with an equal cursorA stays in front, so equal starts keep their order of insertion.
int CEventCandidateTable::FindInsertIndex(int index) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_Records[static_cast<std::size_t>(i)].cursorA > index)
            return i;
    return Count();
}

const CEventCandidate* CEventCandidateTable::RecordAfter(int index) const
{
    const int k = FindInsertIndex(index);
    return k < Count() ? &m_Records[static_cast<std::size_t>(k)] : nullptr;
}

const CEventCandidate* CEventCandidateTable::RecordBefore(int index) const
{
    const int k = FindInsertIndex(index);
    return k > 0 ? &m_Records[static_cast<std::size_t>(k - 1)] : nullptr;
}

void CEventCandidateTable::Remove(int i)
{
    if (i >= 0 && i < Count())
        m_Records.erase(m_Records.begin() + i);
}

// Neither sorts, tests neighbours nor limits cursors, so the caller must pick a position that
// keeps the order.
void CEventCandidateTable::InsertAt(int i, const CEventCandidate& record)
{
    if (Count() >= kCapacity)
        return;
    m_Records.insert(m_Records.begin() + std::clamp(i, 0, Count()), record);
}

// Widens the extent into the free trace on both sides, by at most w samples. With w = 200, a
// record at 1000..1100, the previous one ending at 900 and the next main one starting at 1250, the
// sub-cursors are 900 and 1250.
void CEventCandidateTable::SetSubCursors(int i, int last)
{
    if (i < 0 || i >= Count())
        return;
    CEventCandidate& r = m_Records[static_cast<std::size_t>(i)];
    if (r.isSub)
        return;
    const int w = m_Layer->SubCursorWindow();
    r.subCursorA = i > 0 ? std::min(r.cursorA, m_Records[static_cast<std::size_t>(i - 1)].cursorB) : 0;
    r.subCursorA = std::max(r.subCursorA, r.cursorA - w);
    r.subCursorB = std::max(r.cursorB, last);
    for (int j = i + 1; j < Count(); ++j)
        if (!m_Records[static_cast<std::size_t>(j)].isSub) {
            r.subCursorB = std::max(r.cursorB, m_Records[static_cast<std::size_t>(j)].cursorA);
            break;
        }
    r.subCursorB = std::min(r.subCursorB, r.cursorB + w);
}

void CEventCandidateTable::PruneSubRecords()
{
    for (int p = Count() - 1; p >= 0; --p) {
        CEventCandidate& parent = m_Records[static_cast<std::size_t>(p)];
        if (!parent.IsReflective() || parent.isSub || !parent.hasSubs)
            continue;
        // Backwards, so a removal does not shift the sub-records still to be checked.
        for (int i = std::min(p + parent.subCount, Count() - 1); i > p; --i) {
            const CEventCandidate& sub = m_Records[static_cast<std::size_t>(i)];
            if (!sub.isSub)
                continue;
            // For a parent of 35 dB the limit is (35 - 15) / 2 = 10 dB: a sub-record of 8 dB goes,
            // one of 12 dB stays.
            const bool weak = parent.height - sub.height > 10.0 &&
                              std::max(1.0, (parent.height - 15.0) / 2.0) > sub.height;
            if (!weak)
                continue;
            Remove(i);
            CEventCandidate& owner = m_Records[static_cast<std::size_t>(p)];
            if (owner.subCount - 1 <= 1) {
                owner.subCount = 0;
                owner.hasSubs = false;
            } else {
                owner.subCount -= 1;
            }
        }
        CEventCandidate& owner = m_Records[static_cast<std::size_t>(p)];
        // Removals above never leave a count of 1, so this is a sub-record that was alone from the
        // start; one part makes no split.
        if (owner.subCount == 1 && p + 1 < Count() && m_Records[static_cast<std::size_t>(p + 1)].isSub) {
            Remove(p + 1);
            owner.subCount = 0;
            owner.hasSubs = false;
        }
    }
}

} // namespace DuveSignalProcessing
