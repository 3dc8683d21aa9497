/*
 * Declares the COM object that holds the two traces, their engine copies and the bridge that works
 * on them. Callers set the reference and the current trace, then if wanted the flags and a
 * tolerance, and call Analyse, which validates by itself; ValidateTraces runs the same checks
 * alone. Records, lists and flags persist between calls, so one object can serve several current
 * traces against the same reference.
 */
#pragma once
// Analyses a current trace against an analysed reference trace of the same fibre: matched events
// stay, events the current trace lacks are added from the reference and measured on it, new ones
// are marked (or removed inside the spans on request).

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TemplateAnalysisBridge.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

// Traces and fibres can be passed as typed pointers or as IDispatch; the IDispatch overloads query
// for the typed interface and lead to the same logic.
class CTemplateAnalysisObj
    : public SolverObject<CTemplateAnalysisObj>,
      public ITemplateAnalysis2,
      public DispatchImpl<_ITemplateAnalysis>,
      public SupportsErrorInfo<_ITemplateAnalysis, ITemplateAnalysis, ITemplateAnalysis2> {
public:
    // SolverObject::errorSource reads this by name for error reports, so it has to stay accessible
    // there.
    static constexpr CLSID kClsid = CLSID_TemplateAnalysis;
    using Interfaces = InterfaceList<_ITemplateAnalysis, Entry<IDispatch, _ITemplateAnalysis>,
        Entry<ITemplateAnalysis, ITemplateAnalysis2>, ITemplateAnalysis2, ISupportErrorInfo>;

    HRESULT get_Reference(ITrace** value) override;
    HRESULT put_Reference(ITrace* value) override;
    HRESULT get_Reference(IDispatch** value) override;
    HRESULT put_Reference(IDispatch* value) override;
    HRESULT get_Current(ITrace** value) override;
    HRESULT put_Current(ITrace* value) override;
    HRESULT get_Current(IDispatch** value) override;
    HRESULT put_Current(IDispatch* value) override;
    HRESULT ValidateTraces() override;
    HRESULT Analyse() override;
    HRESULT get_Tolerance(double* value) override;
    HRESULT put_Tolerance(double value) override;
    HRESULT get_RemoveUnmatchedEvents(VARIANT_BOOL* value) override;
    HRESULT put_RemoveUnmatchedEvents(VARIANT_BOOL value) override;
    HRESULT get_ApplyReferenceSpans(VARIANT_BOOL* value) override;
    HRESULT put_ApplyReferenceSpans(VARIANT_BOOL value) override;
    HRESULT CopyFiberInfo(IFiber* reference, IFiber* current) override;
    HRESULT CopyFiberInfo(IDispatch* reference, IDispatch* current) override;
    HRESULT get_DefaultTolerance(double* value) override;
    HRESULT get_CursorAliasing(VARIANT_BOOL* value) override;
    HRESULT put_CursorAliasing(VARIANT_BOOL value) override;
    HRESULT get_PulseValidating(VARIANT_BOOL* value) override;
    HRESULT put_PulseValidating(VARIANT_BOOL value) override;

private:
    void Validate();
    void ReadReference();
    void ReadCurrent();
    void SetReference(ITrace* trace);
    HRESULT ReadFlag(VARIANT_BOOL* value, bool flag);
    HRESULT StoreFlag(bool& flag, VARIANT_BOOL value);

    ComPtr<ITrace> m_Reference;
    ComPtr<ITrace> m_Current;
    // The bridge is given the addresses of the records and lists below. They are members, not
    // locals of Analyse, so the addresses stay valid between calls, and being declared before
    // m_Bridge they are destroyed after it.
    DuveSignalProcessing::CTraceRecord m_ReferenceRecord;
    DuveSignalProcessing::CTraceRecord m_CurrentRecord;
    // Cleared whenever a trace is set, since reading a trace without fibre sections does not empty
    // it.
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_ReferenceCharacteristics;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_CurrentCharacteristics;
    DuveSignalProcessing::CEventListMng m_ReferenceEvents;
    DuveSignalProcessing::CEventListMng m_CurrentEvents;
    DuveSignalProcessing::CTemplateAnalysisBridge m_Bridge;
    bool m_RemoveUnmatchedEvents = false;
    bool m_ApplyReferenceSpans = false;
    bool m_CursorAliasing = false;
    // Besides the pulse check in Validate, this is passed on to the bridge's run.
    bool m_PulseValidating = true;
};

} // namespace event_solver
