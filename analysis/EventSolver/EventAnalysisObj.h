/*
 * Holds a trace, converts it into an engine record plus fibre characteristics, and shares those
 * two members among the steps of an analysis. Analyse fetches the old table first, picks the
 * legacy server or the own engines, then restores kept spans and stamps the trace. The trace must
 * be set before Analyse, FixCursor or IsValidCursor is called.
 */
#pragma once
// Analyses one single-pulse trace into its event table, with the engine its module model needs,
// and writes the table, the link values and the server's software stamp back into the trace.

#include "analysis/EventSolver/AnalysisBridge.h"
#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

namespace event_solver {

class CEventAnalysisObj : public SolverObject<CEventAnalysisObj>,
                          public IEventAnalysis3,
                          public DispatchImpl<_IEventAnalysis>,
                          public SupportsErrorInfo<_IEventAnalysis, IEventAnalysis, IEventAnalysis2, IEventAnalysis3> {
public:
    static constexpr CLSID kClsid = CLSID_EventAnalysis;
    using Interfaces = InterfaceList<_IEventAnalysis, Entry<IDispatch, _IEventAnalysis>,
        Entry<IEventAnalysis, IEventAnalysis3>, Entry<IEventAnalysis2, IEventAnalysis3>, IEventAnalysis3,
        ISupportErrorInfo>;

    // The software stamp, once per object; a failure refuses the object.
    HRESULT finalConstruct();

    HRESULT get_Trace(ITrace** value) override;
    HRESULT put_Trace(ITrace* value) override;
    HRESULT get_Trace(IDispatch** value) override;
    HRESULT put_Trace(IDispatch* value) override;
    HRESULT Analyse() override;
    HRESULT get_KeepSpanStart(LONG* value) override;
    HRESULT put_KeepSpanStart(LONG value) override;
    HRESULT get_KeepSpanEnd(LONG* value) override;
    HRESULT put_KeepSpanEnd(LONG value) override;
    // Works on the existing events: only the bridge's cursor B step runs, without thresholds, and
    // then the table and link values are written again.
    HRESULT FixCursor() override;
    // Gives -1 for valid and 0 for invalid cursors.
    HRESULT IsValidCursor(LONG* value) override;
    HRESULT get_VerifyMergedAfterEndOfFiber(LONG* value) override;
    HRESULT put_VerifyMergedAfterEndOfFiber(LONG value) override;

private:
    HRESULT GetFlag(REFIID iid, const bool& flag, LONG* value);
    // Any nonzero value counts as true, so a flag set to 5 reads back as -1.
    HRESULT PutFlag(bool& flag, LONG value);
    ISinglePulseTrace* PrepareRecord();
    // Must run before CheckAnalysable, which inspects the record and characteristics filled here.
    void ConvertTrace();
    void CheckAnalysable() const;
    void SetThresholds();
    void AnalyseWithOwnEngines(IEventCollection* oldTable);
    void AnalyseWithLegacyServer(IEventCollection* oldTable);
    void MeasureLegacyServerTable(DuveSignalProcessing::CEventListMng& list);
    void WriteLinkValues(const DuveSignalProcessing::CEventListMng& list);
    void WriteResults(DuveSignalProcessing::CEventListMng& list);
    // Needs the table fetched before the analysis, since the trace holds the new one by now.
    void KeepSpans(IEventCollection* oldTable);
    void StampSoftware();
    // Looks only at module model number -1. Cursors such as 100, 100, 101, 101 mark the table
    // invalid; on the first item they count only with a nonzero loss and a finite reflectance.
    bool HasInvalidCursors();

    std::u16string m_SoftwareVersion;
    CAnalysisBridge m_Bridge;
    ComPtr<ITrace> m_Trace;
    ComPtr<ISinglePulseTrace> m_SinglePulse;
    // The injection level written to the trace is read from here after the engine run.
    DuveSignalProcessing::CTraceRecord m_TraceRecord;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_FiberCharacteristics;
    bool m_KeepSpanStart = false;
    bool m_KeepSpanEnd = false;
    bool m_VerifyMergedAfterEndOfFiber = false;
};

} // namespace event_solver
