/*
 * Merges the analyses of one fibre made from its two ends. The span of each direction is cut out
 * and counted from its own origin, with the B->A span also mirrored so that both can be compared
 * from end A. PairEvents matches the two, drops unmatched echoes and queues other unmatched events
 * for the opposite trace; CompleteTables applies this through event managers, after which the two
 * outputs are meant to run in step. BuildMergedTable then averages them item by item. Indexes
 * switch between span-relative and whole-trace grids on the way, so the order of the shifts
 * matters.
 */
#include "analysis/EventSolver/engine/BidirectionnalAnalysisDistance.h"

#include "analysis/EventSolver/engine/BidirFiberSection.h"
#include "analysis/EventSolver/engine/BidirPhysicalEvent.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/EventTable.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace {

constexpr double kNotSet = std::numeric_limits<double>::quiet_NaN();
// Replaces the status of a merged event whose two directions disagree; the separate values remain
// in its per-direction copies.
constexpr int kStatusesDiffer = 2048;

// NaN as soon as one side is not finite, so a value known from one direction alone is not passed
// off as a mean.
double MeanIfBoth(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b) ? (a + b) / 2.0 : kNotSet;
}

// Takes the cursors in their left-to-right order on a forward trace: sub A, A, B, sub B. Items
// that are not physical have no sub-cursors, and the cast relies on that flag.
void SetIndexes(CEvent& e, int subA, int a, int b, int subB)
{
    e.m_CursorA = a;
    e.m_CursorB = b;
    if (!e.m_IsPhysical)
        return;
    auto& p = static_cast<CPhysicalEvent&>(e);
    p.m_SubCursorA = subA;
    p.m_SubCursorB = subB;
}

} // namespace

double BidirDirection::Distance(int index) const
{
    return IndexToDistance(*characteristics, record->m_SamplingPeriod, 0, 0.0, index);
}

// Clamped to the samples of the trace, so a distance before the start gives 0 and one past the end
// gives the last sample; an empty record gives 0.
int BidirDirection::Index(double distance) const
{
    const int last = std::max(record->SampleCount() - 1, 0);
    return std::clamp(DistanceToIndex(*characteristics, record->m_SamplingPeriod, 0, 0.0, distance), 0, last);
}

void CBidirectionnalAnalysisDistance::Bind(BidirDirection* ab, BidirDirection* ba, CEventListMng* outputAB,
    CEventListMng* outputBA, CEventListMng* merged)
{
    m_AB = ab;
    m_BA = ba;
    m_OutputAB = outputAB;
    m_OutputBA = outputBA;
    m_MergedTable = merged;
}

// Copies items first to last and recounts their indexes from the cursor A of the first one, or of
// the last one when mirrored, in which case the order is reversed too. The target is emptied
// before the source is read, so it must be a different list. A bad range returns the code with the
// target empty.
int CBidirectionnalAnalysisDistance::ExtractSpan(const BidirDirection& from, CEventListMng& target, int first,
    int last, bool mirrored, int code)
{
    target.RemoveAll();
    const CEventListMng& source = *from.events;
    if (first < 0 || last >= source.Count() || first > last)
        return code;
    const int origin = source.At(mirrored ? last : first)->m_CursorA;
    for (int n = 0; n <= last - first; ++n) {
        const CEvent& item = *source.At(mirrored ? last - n : first + n);
        auto copy = CloneEvent(item);
        if (!mirrored) {
            int subA = 0, subB = 0;
            if (item.m_IsPhysical) {
                const auto& p = static_cast<const CPhysicalEvent&>(item);
                subA = p.m_SubCursorA <= origin ? 0 : p.m_SubCursorA - origin;
                subB = p.m_SubCursorB - origin;
            }
            SetIndexes(*copy, subA, item.m_CursorA - origin, item.m_CursorB - origin, subB);
        } else {
            int subA = 0, subB = 0;
            if (item.m_IsPhysical) {
                const auto& p = static_cast<const CPhysicalEvent&>(item);
                // Sub-cursors that are not in ascending order are taken as unset, and the sample
                // after cursor B stands in: with both at 0 and cursor B at 420, this gives 421.
                const int sb = p.m_SubCursorA >= p.m_SubCursorB ? p.m_CursorB + 1 : p.m_SubCursorB;
                subA = origin - p.m_SubCursorA;
                subB = sb > origin ? 0 : origin - sb;
            }
            // Mirroring turns the cursors round, so B ends up below A: with origin 1000, A at 400
            // and B at 420 become 600 and 580. Code that works on mirrored items, such as
            // RecomputeCopyLengths, therefore subtracts B from A. What would fall beyond the
            // origin is held at 0.
            const int b = item.m_CursorB >= origin ? 0 : origin - item.m_CursorB;
            SetIndexes(*copy, subA, origin - item.m_CursorA, b, subB);
        }
        target.Add(std::move(copy));
    }
    UpdateEventPositions(*from.characteristics, from.record->m_SamplingPeriod, 0, 0.0, target, mirrored);
    // A span needs at least event, section, event, so items 2 to 4 pass and items 2 to 3 return
    // the code. One item is enough when first and last are the same.
    return target.Count() < (first == last ? 1 : 3) ? code : 0;
}

// The outputs are cleared after the three extractions have succeeded, so a failed run leaves the
// earlier results in place. The delete flags are parallel to m_SpanAB and m_SpanBAMirrored and
// must be sized before PairEvents writes to them.
int CBidirectionnalAnalysisDistance::MergeDirections()
{
    if (m_AB->spanLost || m_BA->spanLost)
        return kSpansNotFound;
    if (const int r = ExtractSpan(*m_AB, m_SpanAB, m_AB->spanStart, m_AB->spanEnd, false, kTooFewEventsAB))
        return r;
    if (const int r = ExtractSpan(*m_BA, m_SpanBA, m_BA->spanStart, m_BA->spanEnd, false, kTooFewEventsBA))
        return r;
    if (const int r = ExtractSpan(*m_BA, m_SpanBAMirrored, m_BA->spanStart, m_BA->spanEnd, true, kTooFewEventsBA))
        return r;
    m_Pairs.clear();
    m_DeleteAB.assign(static_cast<std::size_t>(m_SpanAB.Count()), 0);
    m_DeleteBA.assign(static_cast<std::size_t>(m_SpanBAMirrored.Count()), 0);
    m_OutputAB->RemoveAll();
    m_OutputBA->RemoveAll();
    PairEvents();
    BuildMergedTable();
    m_Pairs.clear();
    m_DeleteAB.clear();
    m_DeleteBA.clear();
    return 0;
}

// Both passes compare m_SpanAB with the mirrored B->A span. A matched event loses its PossibleEcho
// flag since the other direction confirms it, an unmatched Echo is flagged for deletion, and any
// other unmatched event is copied onto the other trace's grid and queued for insertion there.
void CBidirectionnalAnalysisDistance::PairEvents()
{
    m_InsertIntoAB.RemoveAll();
    m_InsertIntoBA.RemoveAll();
    const CEventListMng& ab = *m_AB->events;
    const CEventListMng& ba = *m_BA->events;
    const double lengthAB = ab.At(m_AB->spanEnd)->m_Position - ab.At(m_AB->spanStart)->m_Position;
    const double lengthBA = ba.At(m_BA->spanEnd)->m_Position - ba.At(m_BA->spanStart)->m_Position;
    const double L = std::min(lengthAB, lengthBA);
    // Cursor A of the span ends on the whole-trace grids. They turn span-relative indexes into the
    // absolute ones kept in m_Pairs: a forward index is added to g or f, a mirrored one is
    // subtracted from h.
    const int g = ab.At(m_AB->spanStart)->m_CursorA;
    const int f = ba.At(m_BA->spanStart)->m_CursorA;
    const int h = ba.At(m_BA->spanEnd)->m_CursorA;
    const CMatchEventUtil util;
    int last = -1;
    for (int i = 0; i < m_SpanAB.Count(); ++i) {
        CEvent& item = *m_SpanAB.At(i);
        // Events well past the end of the shorter span cannot have a partner: with a shorter span
        // of 10000 m and a tolerance of 50 m, the pass stops at the first item beyond 10100 m.
        if (item.m_Position > 2.0 * m_Tolerance + L)
            break;
        if (!item.m_IsPhysical)
            continue;
        auto& e = static_cast<CPhysicalEvent&>(item);
        const int found = util.FindDirectional(m_SpanAB, m_SpanBAMirrored, i, last, m_Tolerance, true);
        if (found >= 0) {
            e.m_Status &= ~PossibleEcho;
            last = found;
        } else if (e.HasStatus(Echo)) {
            m_DeleteAB[static_cast<std::size_t>(i)] = 1;
        } else {
            auto copy = std::make_unique<CPhysicalEvent>(e);
            // The reflectance seen from this end says nothing about the other, so it starts as NaN
            // and the loss as 0.
            copy->m_Reflectance = kNotSet;
            copy->m_Loss = 0.0;
            MapEventToOtherDirection(*copy, true);
            m_Pairs.emplace_back(g + e.m_CursorA, f + copy->m_CursorA);
            m_InsertIntoBA.Add(std::move(copy));
        }
    }
    last = -1;
    const int n = m_SpanBAMirrored.Count();
    for (int i = 0; i < n; ++i) {
        CEvent& item = *m_SpanBAMirrored.At(i);
        if (item.m_Position > 2.0 * m_Tolerance + L)
            break;
        if (!item.m_IsPhysical)
            continue;
        auto& e = static_cast<CPhysicalEvent&>(item);
        const int found = util.FindDirectional(m_SpanAB, m_SpanBAMirrored, i, last, m_Tolerance, false);
        if (found >= 0) {
            e.m_Status &= ~PossibleEcho;
            // The forward copy, from which the B->A output is built, is the same event.
            if (CPhysicalEvent* forward = m_SpanBA.PhysicalAt(n - 1 - i))
                forward->m_Status &= ~PossibleEcho;
            last = found;
        } else if (e.HasStatus(Echo)) {
            m_DeleteBA[static_cast<std::size_t>(i)] = 1;
        } else {
            auto copy = std::make_unique<CPhysicalEvent>(e);
            copy->m_Reflectance = kNotSet;
            copy->m_Loss = 0.0;
            MapEventToOtherDirection(*copy, false);
            m_Pairs.emplace_back(g + copy->m_CursorA, h - e.m_CursorA);
            m_InsertIntoAB.Add(std::move(copy));
        }
    }
    CompleteTables();
}

// The event keeps its shape: the same offsets from cursor A, on the other trace's grid. The
// event manager places the sub-cursors between the neighbours when the event is inserted.
void CBidirectionnalAnalysisDistance::MapEventToOtherDirection(CPhysicalEvent& e, bool fromAB)
{
    const BidirDirection& source = fromAB ? *m_AB : *m_BA;
    const BidirDirection& target = fromAB ? *m_BA : *m_AB;
    const double sa = source.Distance(e.m_SubCursorA), a = source.Distance(e.m_CursorA);
    const double b = source.Distance(e.m_CursorB), sb = source.Distance(e.m_SubCursorB);
    int SA = 0, A = 0, B = 0, SB = 0;
    if (fromAB) {
        const CEvent* lastItem = m_SpanBA.At(m_SpanBA.Count() - 1);
        // Measured from end B instead of end A: an event 3000 m into a span of 10000 m lies at
        // 7000 m on the other trace. The offsets keep their sign, so cursor B still follows cursor
        // A in the direction of travel.
        const double at = (lastItem ? lastItem->m_Position : 0.0) - a;
        SA = target.Index(at - (a - sa));
        A = target.Index(at);
        B = target.Index(at + (b - a));
        SB = target.Index(at + (sb - a));
    } else {
        // A mirrored event already counts from end A, so its distance is used as it is, but its
        // cursors run backwards. The offsets are flipped: A at 3000 m and B at 2980 m put the new
        // B at 3020 m.
        SA = target.Index(a - (sa - a));
        A = target.Index(a);
        B = target.Index(a + (a - b));
        SB = target.Index(a + (a - sb));
    }
    // Rounding and clamping to the trace can make cursors coincide, so the order sub A <= A < B <=
    // sub B is restored, from the inside outwards.
    B = std::max(B, A + 1);
    SA = std::min(SA, A);
    SB = std::max(SB, B);
    SetIndexes(e, SA, A, B, SB);
}

// Moves a list between the span grid and the whole-trace grid; a shift by -k undoes a shift by k.
// Cursor distances follow the new indexes, but m_Position and m_Length stay as they were.
void CBidirectionnalAnalysisDistance::ShiftEvents(CEventListMng& list, int k, const BidirDirection& direction)
{
    for (int i = 0; i < list.Count(); ++i) {
        CEvent& e = *list.At(i);
        e.m_CursorA += k;
        e.m_CursorB += k;
        e.m_CursorAPosition = direction.Distance(e.m_CursorA);
        e.m_CursorBPosition = direction.Distance(e.m_CursorB);
        if (!e.m_IsPhysical)
            continue;
        auto& p = static_cast<CPhysicalEvent&>(e);
        p.m_SubCursorA += k;
        p.m_SubCursorB += k;
        p.m_SubCursorAPosition = direction.Distance(p.m_SubCursorA);
        p.m_SubCursorBPosition = direction.Distance(p.m_SubCursorB);
    }
}

// Looks up the partner by absolute cursor A, so both the argument and the result are on
// whole-trace grids. The first pair that fits wins, and -1 means none.
int CBidirectionnalAnalysisDistance::FindPairedIndex(int index, bool byAB) const
{
    for (const auto& [ab, ba] : m_Pairs) {
        if ((byAB ? ab : ba) == index)
            return byAB ? ba : ab;
    }
    return -1;
}

// An event that cannot be placed on the other trace leaves its own table as well; the first
// event (the span start) always stays.
void CBidirectionnalAnalysisDistance::DeleteByCursorA(CEventManager& manager, CEventListMng& list, int cursorA)
{
    for (int i = 1; i < list.Count(); ++i) {
        const CPhysicalEvent* e = list.PhysicalAt(i);
        if (e && e->m_CursorA == cursorA) {
            manager.DeleteEvent(i);
            return;
        }
    }
}

// Applies the queued deletions and insertions, first to the A->B table, then to the B->A one. The
// event managers work with the full trace records, so lists are shifted to absolute indexes before
// a manager is made and shifted back after its block has ended.
void CBidirectionnalAnalysisDistance::CompleteTables()
{
    const int a = m_AB->events->At(m_AB->spanStart)->m_CursorA;
    const int b = m_BA->events->At(m_BA->spanStart)->m_CursorA;
    const int h = m_BA->events->At(m_BA->spanEnd)->m_CursorA;
    m_OutputAB->CopyFrom(m_SpanAB);
    ShiftEvents(*m_OutputAB, a, *m_AB);
    ShiftEvents(m_InsertIntoAB, a, *m_AB);
    ShiftEvents(m_SpanBA, b, *m_BA);
    {
        CEventManager m1(*m_OutputAB, *m_AB->record, *m_AB->characteristics);
        CEventManager m2(m_SpanBA, *m_BA->record, *m_BA->characteristics);
        // From the end, so that a deletion does not move flagged items still to be visited; the
        // output is a fresh copy of m_SpanAB, so the flags fit its indexes.
        for (int i = std::min(m_OutputAB->Count(), m_SpanAB.Count()) - 1; i >= 0; --i) {
            if (m_DeleteAB[static_cast<std::size_t>(i)])
                m1.DeleteEvent(i);
        }
        for (int i = 0; i < m_InsertIntoAB.Count(); ++i) {
            const CPhysicalEvent& event = *m_InsertIntoAB.PhysicalAt(i);
            if (m1.InsertEvent(std::make_unique<CPhysicalEvent>(event), true, false) < 0) {
                // The refused event came from the B->A table and is removed there. This has to
                // happen before m_SpanBA is copied to its output below.
                const int pairedBA = FindPairedIndex(event.m_CursorA, true);
                if (pairedBA >= 0)
                    DeleteByCursorA(m2, m_SpanBA, pairedBA);
            }
        }
    }
    ShiftEvents(*m_OutputAB, -a, *m_AB);
    ShiftEvents(m_InsertIntoAB, -a, *m_AB);
    ShiftEvents(m_SpanBA, -b, *m_BA);
    m_OutputBA->CopyFrom(m_SpanBA);
    ShiftEvents(*m_OutputBA, b, *m_BA);
    ShiftEvents(m_InsertIntoBA, b, *m_BA);
    ShiftEvents(*m_OutputAB, a, *m_AB);
    {
        CEventManager m1(*m_OutputBA, *m_BA->record, *m_BA->characteristics);
        CEventManager m2(*m_OutputAB, *m_AB->record, *m_AB->characteristics);
        for (int i = static_cast<int>(m_DeleteBA.size()) - 1; i >= 0; --i) {
            if (!m_DeleteBA[static_cast<std::size_t>(i)])
                continue;
            // The flags belong to the mirrored list, and m_SpanBA may have lost events in the
            // block above, so the index cannot be reused. The event is found by its absolute
            // cursor A: with h at 9000, mirrored cursor 600 stands for 8400.
            const int absolute = h - m_SpanBAMirrored.At(i)->m_CursorA;
            for (int k = m_OutputBA->Count() - 1; k >= 0; --k) {
                if (const CPhysicalEvent* e = m_OutputBA->PhysicalAt(k); e && e->m_CursorA == absolute) {
                    m1.DeleteEvent(k);
                    break;
                }
            }
        }
        for (int i = 0; i < m_InsertIntoBA.Count(); ++i) {
            const CPhysicalEvent& event = *m_InsertIntoBA.PhysicalAt(i);
            if (m1.InsertEvent(std::make_unique<CPhysicalEvent>(event), true, false) < 0) {
                const int pairedAB = FindPairedIndex(event.m_CursorA, false);
                if (pairedAB >= 0)
                    DeleteByCursorA(m2, *m_OutputAB, pairedAB);
            }
        }
    }
    ShiftEvents(*m_OutputBA, -b, *m_BA);
    ShiftEvents(m_InsertIntoBA, -b, *m_BA);
    ShiftEvents(*m_OutputAB, -a, *m_AB);
    // The B->A output into the A->B orientation, counted from its last item (near end A).
    CEventListMng forward;
    forward.CopyFrom(*m_OutputBA);
    m_OutputBA->RemoveAll();
    if (forward.Count() > 0) {
        // ExtractSpan reads its source through a direction, so a copy points to the local list and
        // spans it whole; m_OutputBA cannot be the source because it is the target being emptied.
        BidirDirection copy = *m_BA;
        copy.events = &forward;
        copy.spanStart = 0;
        copy.spanEnd = forward.Count() - 1;
        ExtractSpan(copy, *m_OutputBA, 0, forward.Count() - 1, true, 0);
    }
    // Positions are worked out again here, since the index shifts do not touch them.
    UpdateEventPositions(*m_AB->characteristics, m_AB->record->m_SamplingPeriod, 0, 0.0, *m_OutputAB, false);
    UpdateEventPositions(*m_BA->characteristics, m_BA->record->m_SamplingPeriod, 0, 0.0, *m_OutputBA, true);
    m_InsertIntoAB.RemoveAll();
    m_InsertIntoBA.RemoveAll();
}

// A reflection on either side decides the type. Next come splices, then an end of analysis or
// continuous fibre, both reported as EndOfAnalysis; a pair with none of these gives 0. A null
// event counts as type 0.
int MergeEventType(const CPhysicalEvent* p, const CPhysicalEvent* q)
{
    const int a = p ? p->m_Type : 0;
    const int b = q ? q->m_Type : 0;
    if (a == Reflection || b == Reflection)
        return Reflection;
    if ((a == PositiveSplice && b == NegativeSplice) || (a == NegativeSplice && b == PositiveSplice)) {
        // Opposite splice signs are settled by the mean loss: 0.30 dB and -0.10 dB average to 0.10
        // dB, a drop, hence NegativeSplice. A mean of exactly 0 goes the same way.
        const double mean = (p->m_Loss + q->m_Loss) / 2.0;
        return mean >= 0.0 ? NegativeSplice : PositiveSplice;
    }
    for (int type : {a, b}) {
        if (type == PositiveSplice || type == NegativeSplice)
            return type;
    }
    if (a == EndOfAnalysis || a == ContinuousFiber || b == EndOfAnalysis || b == ContinuousFiber)
        return EndOfAnalysis;
    return 0;
}

std::unique_ptr<CEvent> CBidirectionnalAnalysisDistance::MergePhysicalEvent(const CPhysicalEvent& p,
    const CPhysicalEvent& q) const
{
    auto merged = std::make_unique<CBidirPhysicalEvent>();
    // The merged event is one sample wide, with the sub-cursors on the cursors: cursors A at 600
    // and 605 give 602 by integer division, and B at 603. The real extents remain in the two
    // per-direction copies.
    const int k = (p.m_CursorA + q.m_CursorA) / 2;
    merged->m_SubCursorA = merged->m_CursorA = k;
    merged->m_CursorB = merged->m_SubCursorB = k + 1;
    merged->m_SubCursorAPosition = merged->m_CursorAPosition = m_AB->Distance(k);
    merged->m_CursorBPosition = merged->m_SubCursorBPosition = m_AB->Distance(k + 1);
    merged->m_Position = (p.m_Position + q.m_Position) / 2.0;
    merged->m_Length = (p.m_Length + q.m_Length) / 2.0;
    merged->m_Loss = MeanIfBoth(p.m_Loss, q.m_Loss);
    merged->m_Reflectance = MeanIfBoth(p.m_Reflectance, q.m_Reflectance);
    merged->m_Type = MergeEventType(&p, &q);
    merged->m_Status = p.m_Status == q.m_Status ? p.m_Status : kStatusesDiffer;
    for (auto [copy, from] : {std::pair{&merged->m_EventAB, &p}, std::pair{&merged->m_EventBA, &q}}) {
        copy->m_Position = from->m_Position;
        copy->m_Length = from->m_Length;
        SetIndexes(*copy, from->m_SubCursorA, from->m_CursorA, from->m_CursorB, from->m_SubCursorB);
        copy->m_SubCursorAPosition = from->m_SubCursorAPosition;
        copy->m_CursorAPosition = from->m_CursorAPosition;
        copy->m_CursorBPosition = from->m_CursorBPosition;
        copy->m_SubCursorBPosition = from->m_SubCursorBPosition;
        copy->m_Loss = from->m_Loss;
        copy->m_Status = from->m_Status;
        copy->m_Type = from->m_Type;
    }
    return merged;
}

// Pairs the outputs purely by list index, so it depends on CompleteTables having given both the
// same events in the same order. An index where either side has no physical event yields no merged
// event.
void CBidirectionnalAnalysisDistance::BuildMergedTable()
{
    m_MergedTable->RemoveAll();
    const int n = std::min(m_OutputAB->Count(), m_OutputBA->Count());
    for (int i = 0; i < n; ++i) {
        const CPhysicalEvent* p = m_OutputAB->PhysicalAt(i);
        const CPhysicalEvent* q = m_OutputBA->PhysicalAt(i);
        if (p && q)
            m_MergedTable->InsertSorted(MergePhysicalEvent(*p, *q));
    }
    BuildMergedSections();
}

// Item i of each output is the section between merged events i - 1 and i when the outputs
// alternate in step; where they do not, the section's values are left unknown.
void CBidirectionnalAnalysisDistance::BuildMergedSections()
{
    for (int i = m_MergedTable->Count() - 1; i >= 0; --i) {
        if (!m_MergedTable->At(i)->m_IsPhysical)
            m_MergedTable->RemoveAt(i);
    }
    // The section goes in at index i, before event i, which becomes i + 1; the next pair then sits
    // at i + 1 and i + 2. So i takes the odd values 1, 3, 5, where sections stand in alternating
    // outputs.
    for (int i = 1; i < m_MergedTable->Count(); i += 2) {
        const CEvent& p = *m_MergedTable->At(i - 1);
        const CEvent& q = *m_MergedTable->At(i);
        auto r = std::make_unique<CBidirFiberSection>();
        r->m_CursorA = p.m_CursorA;
        r->m_CursorB = q.m_CursorA;
        const CFiberSection* s = m_OutputAB->SectionAt(i);
        const CFiberSection* t = m_OutputBA->SectionAt(i);
        CFiberSection unknown;
        unknown.m_Loss = unknown.m_Position = unknown.m_Length = unknown.m_Attenuation = kNotSet;
        // One missing side makes both unknown, so the means below become NaN instead of mixing in
        // a half-known section.
        if (!s || !t)
            s = t = &unknown;
        r->m_Attenuation = (s->m_Attenuation + t->m_Attenuation) / 2.0;
        r->m_Loss = (s->m_Loss + t->m_Loss) / 2.0;
        r->m_Position = (s->m_Position + t->m_Position) / 2.0;
        r->m_Length = (s->m_Length + t->m_Length) / 2.0;
        r->m_CursorAPosition = r->m_Position;
        for (auto [copy, from] : {std::pair{&r->m_SectionAB, s}, std::pair{&r->m_SectionBA, t}}) {
            copy->m_Attenuation = from->m_Attenuation;
            copy->m_Loss = from->m_Loss;
            copy->m_CursorA = from->m_CursorA;
            copy->m_CursorB = from->m_CursorB;
            copy->m_CursorAPosition = from->m_CursorAPosition;
            copy->m_CursorBPosition = from->m_CursorBPosition;
            copy->m_Position = from->m_Position;
            copy->m_Length = from->m_Length;
        }
        m_MergedTable->InsertAt(i, std::move(r));
    }
}

// Lengths come from the cursor distance in samples, converted from index 0 of the direction's own
// trace. The B->A copies are mirrored, with A above B, hence the reversed difference: 600 and 580
// give 20 samples.
void CBidirectionnalAnalysisDistance::RecomputeCopyLengths()
{
    if (!m_MergedTable || !m_AB || !m_BA || !m_AB->record || !m_BA->record)
        return;
    for (int i = 0; i < m_MergedTable->Count(); ++i) {
        CEvent* item = m_MergedTable->At(i);
        if (auto* p = dynamic_cast<CBidirPhysicalEvent*>(item)) {
            p->m_EventAB.m_Length = m_AB->Distance(p->m_EventAB.m_CursorB - p->m_EventAB.m_CursorA);
            p->m_EventBA.m_Length = m_BA->Distance(p->m_EventBA.m_CursorA - p->m_EventBA.m_CursorB);
        } else if (auto* s = dynamic_cast<CBidirFiberSection*>(item)) {
            s->m_SectionAB.m_Length = m_AB->Distance(s->m_SectionAB.m_CursorB - s->m_SectionAB.m_CursorA);
            s->m_SectionBA.m_Length = m_BA->Distance(s->m_SectionBA.m_CursorA - s->m_SectionBA.m_CursorB);
        }
    }
}

// Tries a as the A->B start and b as the B->A end, two candidates for the same fibre end A, while
// the far ends stay at the known spans. It works on local copies, so the spans and outputs of the
// last run are kept.
void CBidirectionnalAnalysisDistance::CountMatches(int a, int b, int& matches, int& events)
{
    matches = 0;
    CEventListMng abCopy, baCopy;
    ExtractSpan(*m_AB, abCopy, a, m_AB->spanEnd, false, kTooFewEventsAB);
    ExtractSpan(*m_BA, baCopy, m_BA->spanStart, b, true, kTooFewEventsBA);
    if (abCopy.Count() > 0) {
        const double c = abCopy.At(abCopy.Count() - 1)->m_Position;
        const CMatchEventUtil util;
        int last = -1;
        for (int i = 0; i < abCopy.Count() && abCopy.At(i)->m_Position <= c + m_Tolerance; ++i) {
            if (!abCopy.At(i)->m_IsPhysical)
                continue;
            const int found = util.FindDirectional(abCopy, baCopy, i, last, m_Tolerance, true);
            if (found >= 0) {
                ++matches;
                last = found;
            }
        }
    }
    // Events and sections alternate, so a range of items holds half its index difference plus one
    // events: 2 to 10 in one table and 0 to 6 in the other give max(8, 6) / 2 + 1 = 5.
    events = std::max(m_AB->spanEnd - a, b - m_BA->spanStart) / 2 + 1;
}

} // namespace DuveSignalProcessing
