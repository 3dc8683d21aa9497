/*
 * Declares an object used in two ways: set the traces and span options, call Analyse and read the
 * event table, or call ComputeDeltaLoss on its own with two traces and at least one event. The
 * IDispatch overloads offer the same operations to clients that hold only that interface.
 */
#pragma once
// Lists the events of a fibre whose loss grows with the wavelength (macro-bends), from traces of
// the fibre taken at several wavelengths, and the loss difference of any two events.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CMacroBendingObj
    : public SolverObject<CMacroBendingObj>,
      public IMacroBending,
      public DispatchImpl<_IMacroBending>,
      public SupportsErrorInfo<IMacroBending, _IMacroBending> {
public:
    static constexpr CLSID kClsid = CLSID_MacroBending;
    using Interfaces = InterfaceList<_IMacroBending, Entry<IDispatch, _IMacroBending>, IMacroBending, ISupportErrorInfo>;

    HRESULT get_Traces(ITraceCollection** value) override;
    HRESULT put_Traces(ITraceCollection* value) override;
    HRESULT get_Traces(IDispatch** value) override;
    HRESULT put_Traces(IDispatch* value) override;
    HRESULT get_IncludeSpanStart(VARIANT_BOOL* value) override;
    HRESULT put_IncludeSpanStart(VARIANT_BOOL value) override;
    HRESULT get_IncludeSpanEnd(VARIANT_BOOL* value) override;
    HRESULT put_IncludeSpanEnd(VARIANT_BOOL value) override;
    HRESULT Analyse(double threshold) override;
    HRESULT get_EventTable(IMacroBendingEventCollection** value) override;
    HRESULT get_EventTable(IDispatch** value) override;
    HRESULT ComputeDeltaLoss(ITrace* refTrace, IPhysicalEvent* refEvent, ITrace* curTrace, IPhysicalEvent* curEvent,
        double* loss) override;
    HRESULT ComputeDeltaLoss(IDispatch* refTrace, IDispatch* refEvent, IDispatch* curTrace, IDispatch* curEvent,
        double* loss) override;

private:
    // The client's own collection, not a copy. Its traces are read when Analyse runs, so items
    // added after put_Traces are included.
    ComPtr<ITraceCollection> m_Traces;
    // By default the search is told to include the span start but not the span end. A change takes
    // effect at the next Analyse.
    bool m_IncludeSpanStart = true;
    bool m_IncludeSpanEnd = false;
    // Empty until Analyse has got as far as building a result, and replaced as a whole by each
    // later run.
    ComPtr<IMacroBendingEventCollection> m_EventTable;
};

} // namespace event_solver
