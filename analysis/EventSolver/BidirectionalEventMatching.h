#pragma once
// Compares a reference bidirectional result of a fibre with a current one: the merged table holds
// every reference event (marked when the current lacks it) and the current events the reference
// lacks (marked), with the sections rebuilt from the reference trace.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/BidirEventMatchingBridge.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

#include <memory>

namespace event_solver {

class CBidirectionalEventMatching
    : public SolverObject<CBidirectionalEventMatching>,
      public IBidirectionalEventMatching,
      public DispatchImpl<_IBidirectionalEventMatching>,
      public SupportsErrorInfo<IBidirectionalEventMatching, _IBidirectionalEventMatching> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalEventMatching;
    using Interfaces = InterfaceList<_IBidirectionalEventMatching, Entry<IDispatch, _IBidirectionalEventMatching>,
        IBidirectionalEventMatching, ISupportErrorInfo>;

    HRESULT get_Reference(IBidirectionalTrace** value) override;
    HRESULT put_Reference(IBidirectionalTrace* value) override;
    HRESULT get_Reference(IDispatch** value) override;
    HRESULT put_Reference(IDispatch* value) override;
    HRESULT get_Current(IBidirectionalTrace** value) override;
    HRESULT put_Current(IBidirectionalTrace* value) override;
    HRESULT get_Current(IDispatch** value) override;
    HRESULT put_Current(IDispatch* value) override;
    HRESULT get_MergedEventTable(IBidirectionalEventCollection** value) override;
    HRESULT get_MergedEventTable(IDispatch** value) override;
    HRESULT Analyse() override;
    HRESULT get_Tolerance(double* value) override;
    HRESULT put_Tolerance(double value) override;
    HRESULT get_DefaultTolerance(double* value) override;

private:
    struct Side {
        ComPtr<IBidirectionalTrace> trace;
        DuveSignalProcessing::CTraceRecord record;
        std::unique_ptr<DuveSignalProcessing::CEventListMng> events;
    };
    void SetSide(Side& side, IBidirectionalTrace* trace, bool reference);
    // Builds the side's list; the sampling period and pulse of its A->B trace.
    std::pair<double, double> ReadSide(Side& side, DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList& list);
    ComPtr<IBidirectionalEventCollection> MergedTable();

    Side m_Reference;
    Side m_Current;
    std::unique_ptr<DuveSignalProcessing::CEventListMng> m_Merged;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_Characteristics;
    DuveSignalProcessing::CBidirEventMatchingBridge m_Bridge;
    double m_Tolerance = 0.0;
    ComPtr<IBidirectionalEventCollection> m_MergedEventTable;
};

} // namespace event_solver
