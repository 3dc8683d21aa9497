/*
 * Declares the COM object that holds both directions of a fibre, the engine bridge working on them
 * and the merged result. Converted data lives in the members and the bridge is given pointers to
 * it, so the members' lifetime and order matter. Setting a trace changes one direction; only
 * Analyse replaces the published table.
 */
#pragma once
// Merges the two analysed traces of one fibre, taken from its ends A and B, into one
// bidirectional event table, and tells how well the two tables agree under an alignment.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/BidirectionnalAnalysisBridge.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CBidirectionalAnalysisObj
    : public SolverObject<CBidirectionalAnalysisObj>,
      public IBidirectionalAnalysis,
      public DispatchImpl<_IBidirectionalAnalysis>,
      public SupportsErrorInfo<IBidirectionalAnalysis, _IBidirectionalAnalysis> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalAnalysis;
    using Interfaces = InterfaceList<_IBidirectionalAnalysis, Entry<IDispatch, _IBidirectionalAnalysis>,
        IBidirectionalAnalysis, ISupportErrorInfo>;

    HRESULT get_TraceAB(ITrace** value) override;
    HRESULT put_TraceAB(ITrace* value) override;
    HRESULT get_TraceAB(IDispatch** value) override;
    HRESULT put_TraceAB(IDispatch* value) override;
    HRESULT get_TraceBA(ITrace** value) override;
    HRESULT put_TraceBA(ITrace* value) override;
    HRESULT get_TraceBA(IDispatch** value) override;
    HRESULT put_TraceBA(IDispatch* value) override;
    HRESULT ValidateTraces() override;
    HRESULT Analyse() override;
    HRESULT get_BidirectionalEventTable(IBidirectionalEventCollection** value) override;
    HRESULT get_BidirectionalEventTable(IDispatch** value) override;
    HRESULT GetMatchRatio(LONG indexAB, LONG indexBA, LONG* matches, LONG* events) override;
    HRESULT get_Tolerance(double* value) override;
    HRESULT put_Tolerance(double value) override;
    HRESULT get_DefaultTolerance(double* value) override;
    HRESULT get_MaximumTolerance(double* value) override;

private:
    // All that belongs to one end of the fibre. The bridge gets the addresses of the record, the
    // characteristics and the output list, so a Direction must not move while the bridge is in
    // use.
    struct Direction {
        ComPtr<ITrace> trace;
        DuveSignalProcessing::CTraceRecord record;
        DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList characteristics;
        DuveSignalProcessing::CEventListMng output;
    };
    // The previous trace stays in force when the new one cannot be read.
    void SetDirection(Direction& direction, ITrace* trace, bool ab);
    // Reports by raising and not by a return value, so call it inside a methodFrame.
    void Validate();
    template <class T>
    HRESULT Read(T* value, T result);

    Direction m_AB;
    Direction m_BA;
    DuveSignalProcessing::CEventListMng m_MergedTable;
    // Declared after the directions and the merged list it points to. Members are destroyed in
    // reverse order, so the bridge goes before its data.
    DuveSignalProcessing::CBidirectionnalAnalysisBridge m_Bridge;
    // Null until the first successful Analyse. Setting a new trace does not clear it, so it goes
    // on describing the earlier pair until the next Analyse.
    ComPtr<IBidirectionalEventCollection> m_BidirectionalEventTable;
};

} // namespace event_solver
