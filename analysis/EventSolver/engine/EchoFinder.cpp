/*
 * Flags reflections that sit where light bouncing between earlier reflections, or back off the
 * laser, would arrive. Run flattens the event list into three parallel vectors, one slot per plain
 * reflection or sub-event, then asks IsEchoPair whether the strengths fit and Matches whether the
 * index does. Marks go back through the stored pointers, so the list's events must stay in place
 * while Run works.
 */
#include "analysis/EventSolver/engine/EchoFinder.h"

#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

// Four nested loops make the cost grow with the fourth power of this cap: 100 entries give some
// 3.9 million combinations of four. Entries past it are neither marked nor used as sources.
constexpr int kMostEntries = 100;

} // namespace

CEchoFinder::CEchoFinder(const CTraceRecord& record)
    : m_Trace(record)
{
}

// Ties go to the later sample, and `to` itself is left out. The clamp needs at least one sample,
// which Run ensures by returning early on an empty trace.
int CEchoFinder::HighestSample(int from, int to) const
{
    const int n = m_Trace.SampleCount();
    from = std::clamp(from, 0, n - 1);
    int best = from;
    for (int x = from + 1; x < std::min(to, n); ++x)
        if (m_Trace.Sample(x) >= m_Trace.Sample(best))
            best = x;
    return best;
}

bool CEchoFinder::IsEchoPair(const CEventCandidate& e, const CEventCandidate& r) const
{
    if ((e.status & Saturated) || (!std::isnan(e.loss) && std::fabs(e.loss) >= 0.3))
        return false;
    const double h =
        (m_Trace.Sample(HighestSample(r.cursorA, r.cursorB)) - m_Trace.Sample(HighestSample(e.cursorA, e.cursorB))) /
        1024.0;
    // A clipped source reads lower than it is, so height alone decides here, at 5 dB instead of
    // 10.
    if (r.status & Saturated)
        return h >= 5.0;
    const double difference = r.reflectance - e.reflectance;
    // std::max returns h when difference is NaN, so without the second test a pair lacking a
    // reflectance could pass on height alone.
    return std::max(h, difference) >= 10.0 && !std::isnan(difference);
}

bool CEchoFinder::Matches(int index, double expected) const
{
    const double T = m_Trace.m_SamplingPeriod;
    const CAcquisitionRecord* a = m_Trace.FindAcquisitionForIndex(index);
    const double pulse = a ? a->CalibratedPulseWidth : 0.0;
    // With 10 ns samples and a 100 ns pulse the tolerance is 50 + 20 + 50 = 120 ns, some 12
    // samples either way.
    return std::fabs(T * index - T * expected) <= 0.5 * pulse + 2.0 * T + 5e-8;
}

void CEchoFinder::Run(CEventListMng& list)
{
    m_Events.clear();
    m_SubEvents.clear();
    m_Entries.clear();
    if (m_Trace.SampleCount() == 0)
        return;
    for (int i = 0; i < list.Count(); ++i) {
        CPhysicalEvent* event = list.PhysicalAt(i);
        if (!event || event->m_Type != Reflection)
            continue;
        if (event->m_SubEvents.empty()) {
            CEventCandidate entry;
            entry.cursorA = event->m_CursorA;
            entry.cursorB = event->m_CursorB;
            entry.loss = event->m_Loss;
            entry.reflectance = event->m_Reflectance;
            entry.status = event->m_Status;
            m_Events.push_back(event);
            m_SubEvents.push_back(nullptr);
            m_Entries.push_back(entry);
            continue;
        }
        for (auto& sub : event->m_SubEvents) {
            CEventCandidate entry;
            entry.cursorA = sub.m_PositionIndex;
            entry.cursorB = sub.m_PeakPositionIndex;
            entry.loss = event->m_Loss;
            entry.reflectance = sub.m_Reflectance;
            entry.status = 0;
            m_Events.push_back(event);
            m_SubEvents.push_back(&sub);
            m_Entries.push_back(entry);
        }
    }
    const CAcquisitionRecord* first = m_Trace.FindFirstUsedAcquisition();
    const int k0 = first ? -TruncIndex(first->TimeFromLaserToOutputConnector / m_Trace.m_SamplingPeriod) : 0;
    const int m = std::min(static_cast<int>(m_Entries.size()), kMostEntries);
    if (m < 2)
        return;
    for (int i = 1; i < m; ++i) {
        const CEventCandidate& e = m_Entries[static_cast<std::size_t>(i)];
        bool echo = false;
        for (int r = 0; r < i && !echo; ++r) {
            const CEventCandidate& R = m_Entries[static_cast<std::size_t>(r)];
            if (!IsEchoPair(e, R))
                continue;
            echo = Matches(e.cursorA, 2.0 * R.cursorA - k0);
            for (int s = 0; s < r && !echo; ++s) {
                const CEventCandidate& S = m_Entries[static_cast<std::size_t>(s)];
                // With k0 = -50, R at 3000 and S at 1000, echoes are expected at 4050 (by way of
                // the laser) and at 5000 (once more between S and R).
                echo = Matches(e.cursorA, static_cast<double>(R.cursorA) + S.cursorA - k0) ||
                       Matches(e.cursorA, 2.0 * R.cursorA - S.cursorA);
                for (int hIndex = 0; hIndex < s && !echo; ++hIndex)
                    echo = Matches(e.cursorA, static_cast<double>(R.cursorA) + S.cursorA -
                                                  m_Entries[static_cast<std::size_t>(hIndex)].cursorA);
            }
        }
        if (!echo)
            continue;
        // Only the list is marked, not m_Entries, so a reflection found to be an echo still serves
        // as a source for later ones.
        const int mark = std::isnan(e.loss) ? Echo : PossibleEcho;
        if (auto* sub = m_SubEvents[static_cast<std::size_t>(i)])
            sub->m_Status |= mark;
        else
            m_Events[static_cast<std::size_t>(i)]->m_Status |= mark;
    }
}

} // namespace DuveSignalProcessing
