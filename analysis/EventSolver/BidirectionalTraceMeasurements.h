#pragma once
// The link values of a bidirectional result, read from its merged event table: fibre length,
// total loss, average and largest splice loss and the loss up to an event. Nothing is converted
// into engine lists and nothing is written.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CBidirectionalTraceMeasurements
    : public SolverObject<CBidirectionalTraceMeasurements>,
      public IBidirectionalTraceMeasurements,
      public DispatchImpl<_IBidirectionalTraceMeasurements>,
      public SupportsErrorInfo<IBidirectionalTraceMeasurements, _IBidirectionalTraceMeasurements> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalTraceMeasurements;
    using Interfaces = InterfaceList<_IBidirectionalTraceMeasurements, Entry<IDispatch, _IBidirectionalTraceMeasurements>,
        IBidirectionalTraceMeasurements, ISupportErrorInfo>;

    HRESULT get_BidirectionalTrace(IBidirectionalTrace** value) override;
    HRESULT put_BidirectionalTrace(IBidirectionalTrace* value) override;
    HRESULT get_BidirectionalTrace(IDispatch** value) override;
    HRESULT put_BidirectionalTrace(IDispatch* value) override;
    HRESULT FiberLength(double* value) override;
    HRESULT TotalLoss(double* value) override;
    HRESULT AverageSpliceLoss(double* value) override;
    HRESULT CumulativeLoss(IBidirectionalEvent* event, double* value) override;
    HRESULT CumulativeLoss(IDispatch* event, double* value) override;
    HRESULT get_IncludeSpanStart(LONG* value) override;
    HRESULT put_IncludeSpanStart(LONG value) override;
    HRESULT get_IncludeSpanEnd(LONG* value) override;
    HRESULT put_IncludeSpanEnd(LONG value) override;
    HRESULT get_IncludeFiberSections(LONG* value) override;
    HRESULT put_IncludeFiberSections(LONG value) override;
    HRESULT MaximumSpliceLoss(double* value) override;

private:
    // Checks the out-pointer and the trace, sets the result to NaN and runs the measure on the
    // table when there is one.
    template <class Body>
    HRESULT Measure(double* value, Body&& measure);

    ComPtr<IBidirectionalTrace> m_Trace;
    bool m_IncludeSpanStart = true;
    bool m_IncludeSpanEnd = true;
    bool m_IncludeFiberSections = true;
};

} // namespace event_solver
