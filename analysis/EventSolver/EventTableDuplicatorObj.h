#pragma once
// Gives a current trace an independent copy of a reference trace's event table, made through the
// table's own stream form, then has the current trace's link values recomputed.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CEventTableDuplicatorObj
    : public SolverObject<CEventTableDuplicatorObj>,
      public IEventTableDuplicator,
      public DispatchImpl<_IEventTableDuplicator>,
      public SupportsErrorInfo<IEventTableDuplicator, _IEventTableDuplicator> {
public:
    static constexpr CLSID kClsid = CLSID_EventTableDuplicator;
    using Interfaces = InterfaceList<_IEventTableDuplicator, Entry<IDispatch, _IEventTableDuplicator>,
        IEventTableDuplicator, ISupportErrorInfo>;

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

private:
    void Validate();

    ComPtr<ISinglePulseTrace> m_Reference;
    ComPtr<ISinglePulseTrace> m_Current;
};

} // namespace event_solver
