/*
 * Callers set traces, tables, characteristics and the merged table, then optionally a tolerance,
 * and call Run for the merge or GetMatchRatio to try out other span limits without touching the
 * outputs. The outputs, traces and characteristics are held by plain pointer and must outlive
 * those calls.
 */
#pragma once
// The inputs, tolerance and run of the bidirectional merge: both traces, both analysed tables
// (owned here once set) with their span indexes, and the merged table it fills.

#include "analysis/EventSolver/engine/BidirectionnalAnalysisDistance.h"
#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"

#include <memory>

namespace DuveSignalProcessing {

class CBidirectionnalAnalysisBridge {
public:
    virtual ~CBidirectionnalAnalysisBridge() = default;

    int SetTraceAB(CTraceRecord* record);
    int SetTraceBA(CTraceRecord* record);
    void SetEventsAB(std::unique_ptr<CEventListMng> events, CEventListMng* output);
    void SetEventsBA(std::unique_ptr<CEventListMng> events, CEventListMng* output);
    void SetFiberCharacteristicsAB(const CPhysicalFiberSectionCharacteristicsList* list) { m_AB.characteristics = list; }
    void SetFiberCharacteristicsBA(const CPhysicalFiberSectionCharacteristicsList* list) { m_BA.characteristics = list; }
    void SetMergedTable(CEventListMng* merged) { m_MergedTable = merged; }

    // 0 (or NaN): the default tolerance.
    void SetTolerance(double tolerance);
    double GetTolerance() const { return m_Distance.m_Tolerance; }
    double GetDefaultTolerance() const;
    int GetDefaultWindow() const;
    bool IsReady() const;

    int Run();
    int GetMatchRatio(int indexAB, int indexBA, int& matches, int& events);

    const BidirDirection& AB() const { return m_AB; }
    const BidirDirection& BA() const { return m_BA; }

private:
    static void FindSpans(BidirDirection& direction);
    void Bind();

    // Holds the addresses of m_AB and m_BA after Bind, so it reads the live state of this object
    // and not a copy.
    CBidirectionnalAnalysisDistance m_Distance;
    // Owns the table that m_AB.events points to; replacing it must refresh that pointer, as
    // SetEventsAB does.
    std::unique_ptr<CEventListMng> m_EventsAB;
    std::unique_ptr<CEventListMng> m_EventsBA;
    BidirDirection m_AB;
    BidirDirection m_BA;
    CEventListMng* m_OutputAB = nullptr;
    CEventListMng* m_OutputBA = nullptr;
    CEventListMng* m_MergedTable = nullptr;
    CDuveTraceMeasurements m_MeasurementsAB;
    CDuveTraceMeasurements m_MeasurementsBA;
    // Stays true once a tolerance was set, default included, so later runs keep that value.
    bool m_ToleranceSet = false;
};

} // namespace DuveSignalProcessing
