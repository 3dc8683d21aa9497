#pragma once
// The newer analysis engine: fills an event list with the physical events of a trace record,
// measured, thresholded, echoes marked and the fibre end settled.

#include "analysis/EventSolver/engine/AnalysisWorkspace.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventListMng;
class CEventCandidateTable;
class CPhysicalEvent;
class CDuveTraceMeasurements;
class CEventAnalysis;

class CSignalProcessing {
public:
    virtual ~CSignalProcessing() = default;

    void SetTrace(CTraceRecord* record) { m_Trace = record; }
    void SetEvents(CEventListMng* events) { m_Events = events; }
    void SetFiberCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list) { m_FiberCharacteristics = list; }
    // A threshold that is not a number takes its default: NaN thresholds would silently
    // delete every event.
    void SetSpliceLossThreshold(double value);
    void SetReflectanceThreshold(double value);
    void SetEndOfFiberThreshold(double value);
    void SetVerifyMergedAfterEndOfFiber(bool value) { m_VerifyMergedAfterEndOfFiber = value; }

    double SpliceLossThreshold() const { return m_SpliceLossThreshold; }
    double ReflectanceThreshold() const { return m_ReflectanceThreshold; }
    double EndOfFiberThreshold() const { return m_EndOfFiberThreshold; }

    // 0; the list receives the events (the record, list and characteristics must be set).
    int Run();
    void FixCursorB();
    // last: the last index whose events get a loss; -1 for the last sample.
    void ComputeEventValues(int last);
    void ApplyThresholds();
    // Drops every event after the fibre end but the echoes of reflections and the end of the
    // analysis.
    void RemoveEventsAfterEnd();
    double GetSubCursorDistance() const;

    // Whether the record, list and characteristics are set and usable.
    bool IsReady() const;

private:
    void Detect(CEventAnalysis& analysis) const;
    int RaiseForFibreUnderTheSignalLevel(const CEventAnalysis& analysis) const;
    void BuildEventList(const CEventCandidateTable& candidates);
    void PlaceSubCursors();
    void MeasureReflection(CPhysicalEvent& event, const CDuveTraceMeasurements& measurements) const;
    void MeasureSingleEvent();
    bool PassesThresholds(CPhysicalEvent& event) const;
    void DropWeakSubEvents(CPhysicalEvent& event) const;
    void FinalizeEndOfFiber();
    int HighestSample(int from, int to) const;
    double Pos(int index) const;
    int Idx(double distance) const;

    CTraceRecord* m_Trace = nullptr;
    CEventListMng* m_Events = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics = nullptr;
    bool m_VerifyMergedAfterEndOfFiber = false;
    double m_SpliceLossThreshold = 0.02;
    double m_ReflectanceThreshold = -72.0;
    double m_EndOfFiberThreshold = 5.0;
    // Kept from run to run: the next trace of a similar length finds its arrays in place.
    CAnalysisWorkspace m_Workspace;
};

} // namespace DuveSignalProcessing
