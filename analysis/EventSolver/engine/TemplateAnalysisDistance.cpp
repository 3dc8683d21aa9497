/*
 * Walks the reference events in order and looks for a counterpart of each in the current list,
 * starting behind the last current event already paired. Copies of reference events without one
 * are gathered in m_AddedEvents during the walk, and MergeAddedEvents inserts them only
 * afterwards, so the indices of the walk are not shifted by insertions. The setters only store
 * pointers, and the current list, trace and characteristics must be set before MatchTemplate,
 * which dereferences them at once.
 */
#include "analysis/EventSolver/engine/TemplateAnalysisDistance.h"

#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/MatchEventDistance.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <cmath>

namespace DuveSignalProcessing {

namespace {

// The current pulse may be a quarter to four times the reference pulse, so 100 ns accepts 25 to
// 400 ns; the slack keeps rounding from refusing the exact limits.
constexpr double kPulseFactor = 4.0;
constexpr double kPulseSlack = 1e-15;

double FirstPulse(const CTraceRecord* record)
{
    return record && record->AcquisitionCount() > 0 ? record->Acquisition(0).NominalPulseWidth : 0.0;
}

} // namespace

int CTemplateAnalysisDistance::SetReferenceEvents(CEventListMng* list)
{
    m_ReferenceEvents = list;
    // The list is stored even when the error is returned; null counts as too few events.
    return !list || list->Count() < 3 ? kReferenceTooFewEvents : 0;
}

int CTemplateAnalysisDistance::SetCurrentEvents(CEventListMng* list)
{
    m_CurrentEvents = list;
    return !list || list->Count() < 3 ? kCurrentTooFewEvents : 0;
}

void CTemplateAnalysisDistance::SetTraces(CTraceRecord* reference, CTraceRecord* current)
{
    m_ReferenceTrace = reference;
    m_CurrentTrace = current;
}

void CTemplateAnalysisDistance::SetCharacteristics(const CPhysicalFiberSectionCharacteristicsList* reference,
    const CPhysicalFiberSectionCharacteristicsList* current)
{
    m_ReferenceCharacteristics = reference;
    m_CurrentCharacteristics = current;
}

void CTemplateAnalysisDistance::SetTolerance(double tolerance, int window)
{
    m_Tolerance = tolerance;
    m_ToleranceWindow = window;
}

std::unique_ptr<CPhysicalEvent> CTemplateAnalysisDistance::CopyFromReference(const CPhysicalEvent& r)
{
    auto copy = std::make_unique<CPhysicalEvent>(r);
    // Of the reference's status only these three flags survive; span marks and the rest would be
    // wrong in the current list.
    copy->m_Status = (r.m_Status & (Echo | PossibleEcho | AddedByUser)) | AddedFromReference;
    return copy;
}

const CPhysicalEvent* CTemplateAnalysisDistance::NextPhysical(const CEventListMng& list, int after, int& index) const
{
    index = list.NextPhysical(after);
    return list.PhysicalAt(index);
}

bool CTemplateAnalysisDistance::HandleUnmatched(CEventManager& manager, int k, bool removeUnmatched, bool inSpan,
    bool* newEventsFound)
{
    // Outside the spans the event is only marked, even when removal was requested.
    if (removeUnmatched && inSpan) {
        manager.DeleteEvent(k);
        return true;
    }
    m_CurrentEvents->PhysicalAt(k)->m_Status |= NewWhileTemplating;
    if (newEventsFound)
        *newEventsFound = true;
    return false;
}

int CTemplateAnalysisDistance::MatchTemplate(bool removeUnmatched, bool* newEventsFound, bool validatePulse)
{
    CEventManager manager(*m_CurrentEvents, *m_CurrentTrace, *m_CurrentCharacteristics);
    if (newEventsFound)
        *newEventsFound = false;
    if (validatePulse) {
        const double pr = FirstPulse(m_ReferenceTrace), pc = FirstPulse(m_CurrentTrace);
        if (pc < 0.25 * pr - kPulseSlack || pc > kPulseFactor * pr + kPulseSlack)
            return kIncompatiblePulses;
    }
    // Without this, a second run would insert the copies of the previous one again.
    m_AddedEvents.RemoveAll();
    const CMatchEventDistance matcher;
    const double t = m_Tolerance;
    // j is where the search for the next reference event begins; it moves only when a current
    // event is paired, so an unpaired one is offered again.
    int j = 0;
    bool inSpan = false;
    const CPhysicalEvent* firstCurrent = m_CurrentEvents->FindFirstPhysicalEvent();
    const int lastReference = m_ReferenceEvents->Count() - 1;
    for (int i = 0; i < m_ReferenceEvents->Count(); ++i) {
        const CPhysicalEvent* r = m_ReferenceEvents->PhysicalAt(i);
        if (!r)
            continue;
        int k = j;
        while (true) {
            if (k >= m_CurrentEvents->Count())
                break;
            const CPhysicalEvent* c = m_CurrentEvents->PhysicalAt(k);
            if (!c) {
                ++k;
                continue;
            }
            // The start event counts as inside the span and the end event as outside, since this
            // runs before the event is handled.
            if (c->HasStatus(SpanStart))
                inSpan = true;
            if (c->HasStatus(SpanEnd))
                inSpan = false;
            // Reference events ahead of the first current event are passed over and not added.
            if (!firstCurrent || r->m_CursorAPosition < firstCurrent->m_CursorAPosition)
                break;
            const bool lastCurrent = k == m_CurrentEvents->Count() - 1;
            if (matcher.MatchEvents(r, c, t, true) != CMatchEventDistance::kMatch) {
                // The reference event is missing once the current one lies wholly behind it: with
                // its end at 1000 and a tolerance of 50, a current event at 1100 settles it (1050
                // < 1100).
                if (r->m_CursorBPosition + t < c->m_Position || lastCurrent) {
                    m_AddedEvents.Add(CopyFromReference(*r));
                    // The last current event is judged only with the last reference event, because
                    // until then a later one could still match it.
                    if (lastCurrent && i == lastReference)
                        HandleUnmatched(manager, k, removeUnmatched, inSpan, newEventsFound);
                    break;
                }
                // After a removal the next event is read at the same index, so k advances only
                // when the event stayed.
                if (!HandleUnmatched(manager, k, removeUnmatched, inSpan, newEventsFound))
                    ++k;
                firstCurrent = m_CurrentEvents->FindFirstPhysicalEvent();
                continue;
            }
            int n = -1, rnIndex = -1;
            const CPhysicalEvent* cn = NextPhysical(*m_CurrentEvents, k, n);
            const CPhysicalEvent* rn = NextPhysical(*m_ReferenceEvents, i, rnIndex);
            if (cn && matcher.MatchEvents(r, cn, t, true) == CMatchEventDistance::kMatch &&
                matcher.Distance(r, cn) < matcher.Distance(r, c)) {
                // cn is r's counterpart: the next reference event looks beyond it.
                HandleUnmatched(manager, k, removeUnmatched, inSpan, newEventsFound);
                // The index is looked up again because a removal of event k shifts it.
                j = m_CurrentEvents->IndexOf(cn) + 1;
                break;
            }
            // The current event lies nearer to the next reference event, so r is added as missing
            // and j stays, leaving c for that next one.
            if (rn && matcher.MatchEvents(rn, c, t, true) == CMatchEventDistance::kMatch &&
                matcher.Distance(rn, c) < matcher.Distance(r, c)) {
                m_AddedEvents.Add(CopyFromReference(*r));
                break;
            }
            j = k + 1;
            break;
        }
    }
    return MergeAddedEvents();
}

int CTemplateAnalysisDistance::MergeAddedEvents()
{
    CEventManager manager(*m_CurrentEvents, *m_CurrentTrace, *m_CurrentCharacteristics);
    // Distance of the last current sample; an added event with any cursor beyond it is left out
    // below, as there is no trace there to measure.
    const double end = IndexToDistance(*m_CurrentCharacteristics, m_CurrentTrace->m_SamplingPeriod, 0, 0.0,
        m_CurrentTrace->SampleCount() - 1);
    for (int i = 0; i < m_AddedEvents.Count(); ++i) {
        const CPhysicalEvent& a = *m_AddedEvents.PhysicalAt(i);
        auto event = std::make_unique<CPhysicalEvent>();
        event->CEvent::CopyValues(a);
        event->m_Type = a.m_Type;
        event->m_Status = a.m_Status;
        event->m_CurveLevel = a.m_CurveLevel;
        event->m_LocalNoise = a.m_LocalNoise;
        event->m_Reflectance = a.m_Reflectance;
        event->m_SubCursorAPosition = a.m_SubCursorAPosition;
        event->m_SubCursorBPosition = a.m_SubCursorBPosition;
        if (event->m_SubCursorAPosition > end || event->m_CursorAPosition > end || event->m_CursorBPosition > end ||
            event->m_SubCursorBPosition > end)
            continue;
        manager.InsertEvent(std::move(event), true, true);
    }
    return 0;
}

} // namespace DuveSignalProcessing
