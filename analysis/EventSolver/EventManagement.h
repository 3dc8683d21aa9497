/*
 * Declares a COM object that keeps one trace and offers event and span edits on it through typed
 * interfaces and through IDispatch. Its private state pairs the COM trace with engine-side members
 * for the trace record, the fibre sections and the event list. That state and the tolerance live
 * as long as the object, so one call can see what an earlier one left there.
 */
#pragma once
// Edits the event table of an analysed trace the way the engine does: inserts and deletes events
// with their neighbours re-measured, and places the spans; each change is written back into the
// trace with its span loss, span length and ORL.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

#include <limits>

namespace event_solver {

// IEventManagement and IEventManagement2 are both listed against the IEventManagement3 base, and
// IDispatch against _IEventManagement, so each id resolves to one unambiguous base.
class CEventManagement
    : public SolverObject<CEventManagement>,
      public IEventManagement3,
      public DispatchImpl<_IEventManagement>,
      public SupportsErrorInfo<_IEventManagement, IEventManagement, IEventManagement2, IEventManagement3> {
public:
    static constexpr CLSID kClsid = CLSID_EventManagement;
    using Interfaces = InterfaceList<_IEventManagement, Entry<IDispatch, _IEventManagement>,
        Entry<IEventManagement, IEventManagement3>, Entry<IEventManagement2, IEventManagement3>, IEventManagement3,
        ISupportErrorInfo>;

    HRESULT get_Trace(ITrace** value) override;
    HRESULT put_Trace(ITrace* value) override;
    // Differs from the typed overload only in its pointer type, so a bare nullptr argument is
    // ambiguous and needs a cast.
    HRESULT get_Trace(IDispatch** value) override;
    HRESULT put_Trace(IDispatch* value) override;
    HRESULT InsertEvent(IPhysicalEvent* event, VARIANT_BOOL fixSubCursor) override;
    HRESULT InsertEvent(IDispatch* event, VARIANT_BOOL fixSubCursor) override;
    HRESULT DeleteEvent(LONG index) override;
    HRESULT SetSpans(double start, double end) override;
    HRESULT ResetSpans() override;
    HRESULT SetSpans2(double start, double end, VARIANT_BOOL addAfterEndOfFiber) override;
    HRESULT get_Tolerance(double* value) override;
    HRESULT put_Tolerance(double value) override;

private:
    enum class OrlKind { Total, Spans };

    ComPtr<IEventCollection> RequireTable();
    void ReadTable(IEventCollection* table);
    void WriteTable(OrlKind orl);
    void PlaceInsertedEvent(IPhysicalEvent* source, IEventCollection* table,
        DuveSignalProcessing::CPhysicalEvent& event);
    void PlaceSpans(double start, double end, bool addAfterEndOfFiber);

    ComPtr<ITrace> m_Trace;
    DuveSignalProcessing::CTraceRecord m_TraceRecord;
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList m_FiberCharacteristics;
    DuveSignalProcessing::CEventListMng m_EventList;
    // Starts as NaN, which compares unequal even to itself; only a test such as std::isnan can
    // detect it.
    double m_Tolerance = std::numeric_limits<double>::quiet_NaN();
};

} // namespace event_solver
