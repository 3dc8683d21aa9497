/*
 * Pairs events of two lists by extent, distance and, as a last resort, loss. The searches share
 * one idea: a candidate is refused when a later item, or a neighbour in the other list, is a
 * better partner. FindInSequence drives FindForward from the start of the list, and FindForward
 * may call MatchByLoss, which checks the pair by searching in the opposite direction.
 * FindDirectional is a separate search that can also change a length in the searched list.
 */
#include "analysis/EventSolver/engine/MatchEventUtil.h"

#include "analysis/EventSolver/engine/EventListMng.h"

#include <cmath>

namespace DuveSignalProcessing {

namespace {

bool Between(double low, double x, double high) { return low <= x && x <= high; }

bool IsEnd(const CEvent& e)
{
    // The flag must be tested before the cast, which is valid only for a physical event.
    return e.m_IsPhysical && static_cast<const CPhysicalEvent&>(e).HasStatus(EndOfFiber);
}

// Whether a physical item after k in the list passes the test and lies nearer to e than item k.
template <typename Test>
bool HasCloserAfter(const CEvent& e, const CEventListMng& list, int k, Test test)
{
    const CEvent* c = list.At(k);
    if (!c)
        return false;
    const double distance = std::fabs(c->m_Position - e.m_Position);
    // Items before k are not examined, and an equal distance does not count as closer, so the
    // earlier item wins a tie.
    for (int m = k + 1; m < list.Count(); ++m) {
        const CEvent* x = list.At(m);
        if (x->m_IsPhysical && test(*x) && distance > std::fabs(x->m_Position - e.m_Position))
            return true;
    }
    return false;
}

} // namespace

bool CMatchEventUtil::Overlap(const CEvent& a, const CEvent& b, double) const
{
    const double ea = a.m_Position + a.m_Length;
    const double eb = b.m_Position + b.m_Length;
    // Ends that touch count as overlap: [100, 110] meets [110, 120]. The last condition covers b
    // enclosing a, where neither end of b lies within a.
    return Between(a.m_Position, eb, ea) || Between(a.m_Position, b.m_Position, ea) ||
           (b.m_Position >= a.m_Position && eb <= ea) || (b.m_Position <= a.m_Position && eb >= ea);
}

bool CMatchEventUtil::HasCloserOverlap(const CEvent& e, const CEventListMng& list, int k, double t) const
{
    return HasCloserAfter(e, list, k, [&](const CEvent& x) { return Overlap(e, x, t); });
}

bool CMatchEventUtil::HasCloserWithin(const CEvent& e, const CEventListMng& list, int k, double t) const
{
    return HasCloserAfter(e, list, k, [&](const CEvent& x) { return std::fabs(x.m_Position - e.m_Position) <= t; });
}

bool CMatchEventUtil::MirroredOverlap(const CEvent& a, const CEvent* b, double t, bool reversed) const
{
    if (!b || !b->m_IsPhysical)
        return false;
    const double aP = a.m_Position, aL = a.m_Length, bP = b->m_Position, bL = b->m_Length;
    const double aLow = aP - aL, aHigh = aP + aL, bLow = bP - bL, bHigh = bP + bL;
    // Each extent is considered on both sides of its position, and the tolerance widens the
    // limits. With a at 100, length 10 and tolerance 2, a b at 111 passes the first test, which
    // reaches to 112. The reversed form mirrors the tests toward lower positions.
    if (!reversed)
        return Between(aP - t, bP, aHigh + t) || Between(aP - t, bHigh, aHigh + t) || Between(bP - t, aP, bHigh + t) ||
               (bP >= aP - t && aP >= bLow - t) || (bP >= aLow - t && bLow - t <= aLow) ||
               (bP <= aP + t && bLow + t >= aLow);
    return Between(aLow - t, bP, aP + t) || Between(aLow - t, bLow, aP + t) || Between(bLow - t, aP, bP + t) ||
           (bP <= aP + t && aP <= bHigh + t) || (bP <= aHigh + t && bHigh + t >= aHigh) ||
           (bP >= aP - t && bHigh - t <= aHigh);
}

int CMatchEventUtil::FindMatch(const CEventListMng& list, const CEvent& e, double t, bool physicalOnly) const
{
    for (int k = 0; k < list.Count(); ++k) {
        const CEvent& c = *list.At(k);
        if (physicalOnly && !c.m_IsPhysical)
            continue;
        // Both items must be of the same kind, so a non-physical event finds nothing when
        // physicalOnly is set.
        if (c.m_IsPhysical != e.m_IsPhysical)
            continue;
        if (!HasCloserOverlap(e, list, k, t) && Overlap(e, c, t))
            return k;
    }
    return -1;
}

int CMatchEventUtil::FindForward(const CEventListMng& A, const CEventListMng& B, int i, int after, double t,
                                 double w) const
{
    const CEvent* e = A.At(i);
    if (!e)
        return -1;
    // A fibre end gets twice the tolerance.
    if (IsEnd(*e))
        t *= 2.0;
    const CEvent* nextA = A.At(A.NextPhysical(i));
    int j = after + 1;
    if (j >= B.Count())
        return -1;
    // The loop stops at the last item without testing it, so when nothing earlier overlaps, that
    // item becomes the candidate for the distance tests below.
    while (j < B.Count() - 1) {
        const CEvent& x = *B.At(j);
        if (x.m_IsPhysical && !HasCloserOverlap(*e, B, j, t) && Overlap(*e, x, t))
            break;
        ++j;
    }
    const CEvent& c = *B.At(j);
    const int jn = B.NextPhysical(j);
    const CEvent* nextB = B.At(jn);
    const double d = c.m_Position - e->m_Position;
    // The candidate lies before e, so the next physical item of B may be nearer. With e at 100,
    // the candidate at 97 and tolerance 5, a next item at 102 wins, while one at 104 leaves the
    // candidate in place.
    if (-t <= d && d < 0.0) {
        if (!nextB)
            return j;
        const double g = std::fabs(nextB->m_Position - e->m_Position);
        return g > t || g >= std::fabs(d) ? j : jn;
    }
    // The candidate lies after e, so it may belong to the next item of A. With e at 100 and the
    // candidate at 104, a next item at 105 claims it and e gets no match; one at 110 does not.
    if (0.0 <= d && d <= t) {
        if (!nextA)
            return j;
        const double h = nextA->m_Position - c.m_Position;
        if (h < -t || std::fabs(h) >= d)
            return j;
        return -1;
    }
    if (!HasCloserOverlap(*e, B, j, t) && !HasCloserOverlap(c, A, i, t) && Overlap(*e, c, t))
        return j;
    return w > 0.0 ? MatchByLoss(A, B, i, j, t, w) : -1;
}

int CMatchEventUtil::MatchByLoss(const CEventListMng& A, const CEventListMng& B, int i, int j, double t,
                                 double w) const
{
    const CEvent* a = A.At(i);
    const CEvent* b = B.At(j);
    if (!a || !b)
        return -1;
    const double W = t + 2.0 * w / 3.0;
    if (W <= t)
        return -1;
    // The scale makes the allowed loss difference 20% of a's loss at distance t, shrinking to zero
    // at W. With t = 10 and w = 15, W is 20: a loss of 0.5 allows 0.2 at distance 0 and 0.1 at
    // distance 10.
    const double E = std::fabs(0.2 * a->m_Loss / (1.0 - t / W));
    if (std::fabs(a->m_Loss - b->m_Loss) > E * (1.0 - std::fabs(a->m_Position - b->m_Position) / W))
        return -1;
    // The pair stands only if b finds no partner of its own in A. The zero loss window keeps
    // FindForward from calling back here, which ends the recursion.
    return FindInSequence(B, A, j, t, 0.0) == -1 ? j : -1;
}

int CMatchEventUtil::FindInSequence(const CEventListMng& A, const CEventListMng& B, int k, double t, double w) const
{
    int result = -1, previous = -1, last = -1;
    for (int i = 0; i < A.Count(); ++i) {
        if (A.At(i)->m_IsPhysical) {
            // Starting behind the previous match keeps the pairs in order, so the walk has to
            // begin at item 0 even when only item k is wanted.
            const int r = FindForward(A, B, i, previous, t, w);
            if (r != -1) {
                if (i == k)
                    result = r;
                // Places item k just before the match of its successor, provided the latest
                // physical item also matched. If the neighbours of a non-physical k match 4 and 6,
                // k gets 5; a gap of 4 or more leaves the result alone.
                if (last != -1 && i == k + 1 && r - previous < 4)
                    result = r - 1;
                previous = r;
                last = r;
            } else {
                last = -1;
            }
        }
        if (i > k + 1)
            break;
    }
    return result;
}

int CMatchEventUtil::FindDirectional(CEventListMng& A, CEventListMng& B, int i, int after, double t,
                                     bool reversed) const
{
    CEventListMng& source = reversed ? A : B;
    CEventListMng& searched = reversed ? B : A;
    const CEvent* s = source.At(i);
    if (!s)
        return -1;
    if (after != -1 && !reversed) {
        // An earlier match at 100 with length 30 and a source item at 120 gives a length of 19,
        // ending at 119.
        if (CEvent* p = searched.At(after); p && s->m_Position < p->m_Position + p->m_Length)
            p->m_Length = s->m_Position - 1.0 - p->m_Position;
    }
    const CEvent* nextS = source.At(source.NextPhysical(i));
    int j = after + 1;
    if (j >= searched.Count())
        return -1;
    int found = -1;
    for (; j < searched.Count(); ++j) {
        const CEvent& x = *searched.At(j);
        // Accepts the first physical item that does not lie more than t before s, or that overlaps
        // it when mirrored, unless a later one within t is nearer.
        if (x.m_IsPhysical && !HasCloserWithin(*s, searched, j, t) &&
            (s->m_Position <= x.m_Position + t || MirroredOverlap(*s, &x, t, reversed))) {
            found = j;
            break;
        }
    }
    if (found < 0)
        return -1;
    const CEvent& c = *searched.At(found);
    const int jn = searched.NextPhysical(found);
    const CEvent* nextB = searched.At(jn);
    const double l = c.m_Position - s->m_Position;
    // The neighbour rules are those of FindForward, except that a distance of exactly 0 is handled
    // here.
    if (-t <= l && l <= 0.0) {
        if (!nextB)
            return found;
        const double g = std::fabs(nextB->m_Position - s->m_Position);
        return g > t || g >= std::fabs(l) ? found : jn;
    }
    if (0.0 < l && l <= t) {
        if (!nextS)
            return found;
        const double h = nextS->m_Position - c.m_Position;
        if (h < -t || std::fabs(h) >= l)
            return found;
        return -1;
    }
    // Beyond the tolerance the pair needs a mirrored overlap, and no later source item within t
    // may be nearer to the candidate.
    if (HasCloserWithin(c, source, i, t))
        return -1;
    return MirroredOverlap(*s, &c, t, reversed) ? found : -1;
}

void CopyMatchingComments(const CEventListMng& source, CEventListMng& target, double tolerance)
{
    const CMatchEventUtil util;
    for (int i = 0; i < source.Count(); ++i) {
        const CEvent& s = *source.At(i);
        const int k = util.FindMatch(target, s, tolerance, false);
        // A matched comment is overwritten even by an empty one, and if several source items match
        // one target, the last wins. Unmatched targets keep theirs.
        if (k != -1)
            target.At(k)->m_Comment = s.m_Comment;
    }
}

} // namespace DuveSignalProcessing
