/*
 * Gathers traces, event lists and fibre characteristics for a template comparison and works out
 * how far apart two events may lie and still match. The tolerance is kept both as a distance and
 * as a window in samples, converted with the reference trace's sampling. Run passes everything to
 * the comparison, then copies matching comments between the lists.
 */
#include "analysis/EventSolver/engine/TemplateAnalysisBridge.h"

#include "analysis/EventSolver/engine/LegacyStatistics.h"
#include "analysis/EventSolver/engine/MatchEventUtil.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>

namespace DuveSignalProcessing {

namespace {

constexpr double kWindowFactor = 20.0;
constexpr int kOlderModelMinimumWindow = 10; // samples
constexpr int kOlderModel = 152;

// 0 for a missing record or one without acquisitions.
double FirstPulseOf(const CTraceRecord* record)
{
    return record && record->AcquisitionCount() > 0 ? record->Acquisition(0).NominalPulseWidth : 0.0;
}

} // namespace

int CTemplateAnalysisBridge::SetReferenceEvents(CEventListMng* list)
{
    m_ReferenceEvents = list;
    return 0;
}

int CTemplateAnalysisBridge::SetCurrentEvents(CEventListMng* list)
{
    m_CurrentEvents = list;
    return 0;
}

// 0 while the reference trace or its characteristics are unset.
double CTemplateAnalysisBridge::ReferenceDistance(int index) const
{
    if (!m_ReferenceTrace || !m_ReferenceList)
        return 0.0;
    return IndexToDistance(*m_ReferenceList, m_ReferenceTrace->m_SamplingPeriod, 0, 0.0, index);
}

// The pulse is passed in seconds where the window routine expects nanoseconds, as it always was:
// the second term stays a vanishing share of a sample.
int CTemplateAnalysisBridge::GetDefaultWindow() const
{
    const double tr = m_ReferenceTrace ? m_ReferenceTrace->m_SamplingPeriod : 0.0;
    const double tc = m_CurrentTrace ? m_CurrentTrace->m_SamplingPeriod : 0.0;
    const double T = std::max(tr, tc);
    const double pr = FirstPulseOf(m_ReferenceTrace), pc = FirstPulseOf(m_CurrentTrace);
    const double W = pr > pc ? pr : pc;
    return DuveLegacyAnalysis::GetEventWidth(W, T, kWindowFactor);
}

double CTemplateAnalysisBridge::GetDefaultTolerance() const
{
    return ReferenceDistance(GetDefaultWindow());
}

// Computed from the inputs held at this moment, so the traces and the reference characteristics
// must be set before it.
void CTemplateAnalysisBridge::SetTolerance(double tolerance)
{
    if (tolerance == 0.0) {
        int window = GetDefaultWindow();
        // Only the low 16 bits count as the model. No reference trace gives 0, which takes the
        // minimum too: a window of 4 samples becomes 10.
        const int model = m_ReferenceTrace ? (m_ReferenceTrace->m_ModelNumber & 0xFFFF) : 0;
        if (model <= kOlderModel && window < kOlderModelMinimumWindow)
            window = kOlderModelMinimumWindow;
        m_Distance.SetTolerance(ReferenceDistance(window), window);
    } else {
        const int window = m_ReferenceTrace && m_ReferenceList
                               ? DistanceToIndex(*m_ReferenceList, m_ReferenceTrace->m_SamplingPeriod, 0, 0.0, tolerance)
                               : 0;
        m_Distance.SetTolerance(tolerance, window);
    }
    m_ToleranceSet = true;
}

int CTemplateAnalysisBridge::Run(bool removeUnmatched, bool* newEventsFound, bool validatePulse)
{
    if (const int r = m_Distance.SetReferenceEvents(m_ReferenceEvents))
        return r;
    if (const int r = m_Distance.SetCurrentEvents(m_CurrentEvents))
        return r;
    m_Distance.SetTraces(m_ReferenceTrace, m_CurrentTrace);
    // A tolerance once set, even this default, stays for later runs, also after a change of
    // traces.
    if (!m_ToleranceSet)
        SetTolerance(0.0);
    m_Distance.SetCharacteristics(m_ReferenceList, m_CurrentList);
    const int result = m_Distance.MatchTemplate(removeUnmatched, newEventsFound, validatePulse);
    // Done whatever result the matching gave.
    CopyMatchingComments(*m_ReferenceEvents, *m_CurrentEvents, m_Distance.Tolerance());
    return result;
}

} // namespace DuveSignalProcessing
