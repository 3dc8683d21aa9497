/*
 * Merges two event tables with two passes of the same search, first from the reference into the
 * current table, then the other way round. A reference event is copied whether or not it is found,
 * a current event when it has no counterpart, so a matched pair leaves one entry with the
 * reference's values. Sections and positions are derived again at the end, once the list of events
 * is final. Both event lists and the characteristics must be set before Match.
 */
#include "analysis/EventSolver/engine/BidirEventMatchingBridge.h"

#include "analysis/EventSolver/engine/BidirFiberSection.h"
#include "analysis/EventSolver/engine/BidirPhysicalEvent.h"
#include "analysis/EventSolver/engine/EventTable.h"
#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace DuveSignalProcessing {

namespace {

constexpr double kMatchingWindowFactor = 20.0;
}

void CBidirEventMatchingBridge::SetSampling(double samplingPeriod, double pulseWidth)
{
    m_SamplingPeriod = samplingPeriod;
    m_PulseWidth = pulseWidth;
}

// With 0 the default is worked out here, once, so the sampling period, pulse width and
// characteristics must be set first; setting them later does not refresh it. The window is counted
// in samples and converted to the distance of that index from the trace start.
void CBidirEventMatchingBridge::SetTolerance(double tolerance)
{
    if (tolerance != 0.0) {
        m_Tolerance = tolerance;
        return;
    }
    if (m_SamplingPeriod <= 0.0 || m_PulseWidth <= 0.0 || !m_Characteristics) {
        m_Tolerance = 0.0;
        return;
    }
    const int window = DuveLegacyAnalysis::GetEventWidth(m_PulseWidth, m_SamplingPeriod, kMatchingWindowFactor);
    m_Tolerance = IndexToDistance(*m_Characteristics, m_SamplingPeriod, 0, 0.0, window);
}

int CBidirEventMatchingBridge::Match(CEventListMng& merged)
{
    merged.RemoveAll();
    const CMatchEventUtil util;
    // The last index found in the other list is handed to the next search; it goes back to -1
    // before the second pass, which searches the reference list instead.
    int last = -1;
    for (int i = 0; i < m_ReferenceEvents->Count(); ++i) {
        if (!m_ReferenceEvents->At(i)->m_IsPhysical)
            continue;
        const int found = util.FindForward(*m_ReferenceEvents, *m_CurrentEvents, i, last, m_Tolerance, 0.0);
        auto copy = CloneBidirItem(*m_ReferenceEvents->At(i));
        if (found < 0)
            static_cast<CPhysicalEvent&>(*copy).m_Status |= AddedFromReference;
        else
            last = found;
        merged.InsertSorted(std::move(copy));
    }
    last = -1;
    for (int i = 0; i < m_CurrentEvents->Count(); ++i) {
        if (!m_CurrentEvents->At(i)->m_IsPhysical)
            continue;
        const int found = util.FindForward(*m_CurrentEvents, *m_ReferenceEvents, i, last, m_Tolerance, 0.0);
        if (found >= 0) {
            last = found;
            continue;
        }
        auto copy = CloneBidirItem(*m_CurrentEvents->At(i));
        static_cast<CPhysicalEvent&>(*copy).m_Status |= NewWhileTemplating;
        merged.InsertSorted(std::move(copy));
    }
    RebuildSections(merged);
    UpdateEventPositions(*m_Characteristics, m_SamplingPeriod, 0, 0.0, merged, false);
    return 0;
}

void CBidirEventMatchingBridge::RebuildSections(CEventListMng& merged) const
{
    CTraceMeasurementsBridge measurements;
    measurements.SetTrace(m_ReferenceTrace);
    measurements.SetCharacteristics(m_Characteristics);
    // Runs backwards because a removal shifts the items behind it.
    for (int i = merged.Count() - 1; i >= 0; --i) {
        if (!merged.At(i)->m_IsPhysical)
            merged.RemoveAt(i);
    }
    // Steps by two because the insertion puts a section between the pair: with events at 0, 1 and
    // 2, the first turn fills index 1 and moves the others to 2 and 3, where the second turn finds
    // them.
    for (int i = 0; i < merged.Count() - 1; i += 2) {
        const CEvent& first = *merged.At(i);
        const CEvent& second = *merged.At(i + 1);
        auto section = std::make_unique<CBidirFiberSection>();
        section->m_CursorA = first.m_CursorA;
        section->m_CursorB = second.m_CursorA;
        // The attenuation is measured from the first event's cursor B, past the event itself, but
        // the section and its loss run from cursor A to cursor A.
        section->m_Attenuation = measurements.IsReady() ? measurements.AttenuationByIndex(first.m_CursorB, second.m_CursorA) : 0.0;
        section->m_Loss = section->m_Attenuation * (section->m_CursorB - section->m_CursorA);
        if (measurements.IsReady()) {
            section->m_Position = measurements.IndexToDistance(first.m_CursorB);
            section->m_CursorAPosition = measurements.IndexToDistance(section->m_CursorA);
            section->m_CursorBPosition = measurements.IndexToDistance(section->m_CursorB);
        }
        merged.InsertAt(i + 1, std::move(section));
    }
}

} // namespace DuveSignalProcessing
