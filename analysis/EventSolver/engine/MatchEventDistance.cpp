/*
 * Compares two events by their cursor positions alone and reports a missing event through its own
 * code. The reference is tested first, so two missing events give kNoReference.
 */
#include "analysis/EventSolver/engine/MatchEventDistance.h"

#include "analysis/EventSolver/engine/Event.h"

#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

int CMatchEventDistance::MatchEvents(const CEvent* r, const CEvent* c, double tolerance, bool checkCursorAliasing) const
{
    if (!r)
        return kNoReference;
    if (!c)
        return kNoCurrent;
    if (std::fabs(r->m_CursorAPosition - c->m_CursorAPosition) <= tolerance)
        return kMatch;
    if (!checkCursorAliasing)
        return kNoMatch;
    // The event that begins first must reach the other's cursor A. Windows 100 to 120 and 115 to
    // 130 match this way even with a tolerance of 5.
    if (r->m_CursorAPosition >= c->m_CursorAPosition)
        return c->m_CursorBPosition >= r->m_CursorAPosition ? kMatch : kNoMatch;
    return r->m_CursorBPosition >= c->m_CursorAPosition ? kMatch : kNoMatch;
}

double CMatchEventDistance::Distance(const CEvent* r, const CEvent* c) const
{
    if (!r || !c)
        return std::numeric_limits<double>::quiet_NaN();
    return std::fabs(r->m_CursorAPosition - c->m_CursorAPosition);
}

} // namespace DuveSignalProcessing
