#pragma once
// Matches a reference bidirectional table against a current one: every reference event, marked
// when the current table lacks it, the current events the reference lacks, marked, and the
// fibre sections rebuilt between them from the reference trace.

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace DuveSignalProcessing {

class CTraceRecord;

class CBidirEventMatchingBridge {
public:
    virtual ~CBidirEventMatchingBridge() = default;

    void SetReferenceTrace(CTraceRecord* record) { m_ReferenceTrace = record; }
    void SetCurrentTrace(CTraceRecord* record) { m_CurrentTrace = record; }
    void SetReferenceEvents(CEventListMng* list) { m_ReferenceEvents = list; }
    void SetCurrentEvents(CEventListMng* list) { m_CurrentEvents = list; }
    void SetFiberCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list) { m_Characteristics = list; }
    void SetSampling(double samplingPeriod, double pulseWidth);
    // 0: the pulse's default window on the reference, 0 without a sampling period or pulse.
    void SetTolerance(double tolerance);
    double GetTolerance() const { return m_Tolerance; }

    int Match(CEventListMng& merged);

private:
    void RebuildSections(CEventListMng& merged) const;

    double m_SamplingPeriod = 0.0;
    double m_PulseWidth = 0.0;
    double m_Tolerance = 0.0;
    CEventListMng* m_ReferenceEvents = nullptr;
    CEventListMng* m_CurrentEvents = nullptr;
    CTraceRecord* m_ReferenceTrace = nullptr;
    CTraceRecord* m_CurrentTrace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_Characteristics = nullptr;
};

} // namespace DuveSignalProcessing
