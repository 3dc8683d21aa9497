/*
 * Holds the inputs of a template comparison between runs as raw pointers it does not own, so
 * traces, lists and characteristics must stay alive through Run.
 */
#pragma once
// The inputs and the tolerance of a template analysis, handed to its comparison at each run.

#include "analysis/EventSolver/engine/TemplateAnalysisDistance.h"

namespace DuveSignalProcessing {

class CTemplateAnalysisBridge {
public:
    virtual ~CTemplateAnalysisBridge() = default;

    void SetReferenceTrace(CTraceRecord* record) { m_ReferenceTrace = record; }
    void SetCurrentTrace(CTraceRecord* record) { m_CurrentTrace = record; }
    void SetReferenceFiberCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list) { m_ReferenceList = list; }
    void SetCurrentFiberCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list) { m_CurrentList = list; }
    // Just stores the list and returns 0; a list the comparison refuses shows up as Run's result.
    int SetReferenceEvents(CEventListMng* list);
    int SetCurrentEvents(CEventListMng* list);

    // Returns the first nonzero code from handing over the lists, otherwise the result of the
    // matching.
    int Run(bool removeUnmatched, bool* newEventsFound, bool validatePulse);
    // In samples, from the longer sampling period and the wider first pulse of the two traces.
    int GetDefaultWindow() const;
    double GetDefaultTolerance() const;
    // 0: the default window, at least 10 samples for the models up to 152.
    void SetTolerance(double tolerance);
    double GetTolerance() const { return m_Distance.Tolerance(); }
    bool ToleranceSet() const { return m_ToleranceSet; }

private:
    double ReferenceDistance(int index) const;

    CTemplateAnalysisDistance m_Distance;
    CTraceRecord* m_ReferenceTrace = nullptr;
    CTraceRecord* m_CurrentTrace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_ReferenceList = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_CurrentList = nullptr;
    CEventListMng* m_ReferenceEvents = nullptr;
    CEventListMng* m_CurrentEvents = nullptr;
    // Set by SetTolerance and not reset here; while false, Run chooses the default.
    bool m_ToleranceSet = false;
};

} // namespace DuveSignalProcessing
