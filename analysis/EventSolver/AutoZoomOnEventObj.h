/*
 * Declares the COM object that keeps a trace, the engine's converted copy of it and the last
 * computed window between calls. A client sets the trace, asks for a computation and reads the
 * results; each trace and compute method comes in a typed form and an IDispatch form that share
 * this state.
 */
#pragma once
// Where a client zooms its view of a trace to show one event: two markers for the older zoom, or
// a distance window and a level window for the newer ones.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/AutoZoomOnEvent.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CAutoZoomOnEventObj
    : public SolverObject<CAutoZoomOnEventObj>,
      public IAutoZoomOnEvent,
      public DispatchImpl<_IAutoZoomOnEvent>,
      public SupportsErrorInfo<IAutoZoomOnEvent, _IAutoZoomOnEvent> {
public:
    static constexpr CLSID kClsid = CLSID_AutoZoomOnEvent;
    using Interfaces =
        InterfaceList<_IAutoZoomOnEvent, Entry<IDispatch, _IAutoZoomOnEvent>, IAutoZoomOnEvent, ISupportErrorInfo>;

    HRESULT get_Trace(ITrace3** value) override;
    HRESULT put_Trace(ITrace3* value) override;
    HRESULT get_Trace(IDispatch** value) override;
    HRESULT put_Trace(IDispatch* value) override;
    HRESULT ComputeZoomOnEvent(IEvent* event, EZoomMode mode) override;
    HRESULT ComputeZoomOnEvent(IDispatch* event, EZoomMode mode) override;
    HRESULT get_Markera(LONG* value) override;
    HRESULT get_Markerb(LONG* value) override;
    HRESULT get_XMin(double* value) override;
    HRESULT get_XMax(double* value) override;
    HRESULT get_YMin(double* value) override;
    HRESULT get_YMax(double* value) override;

private:
    template <class T>
    HRESULT Result(T* value, T result);

    // Setting another trace does not touch m_Window, which keeps its values until the next
    // computation.
    ComPtr<ITrace3> m_Trace;
    DuveSignalProcessing::CAutoZoomOnEvent m_Zoom;
    // Refilled from m_Trace at each computation, so changes made to the trace object in between
    // are picked up.
    DuveSignalProcessing::CTraceRecord m_TraceRecord;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_Characteristics;
    // What the getters return before a first computation: both markers 1 and empty ranges.
    // ComputeZoomOnEvent starts from a value-initialised window instead.
    DuveSignalProcessing::ZoomWindow m_Window{1, 1, 0.0, 0.0, 0.0, 0.0};
};

} // namespace event_solver
