/*
 * Pairs two traces with a merged event table, a tolerance and a date, and serves them through a
 * typed and an IDispatch interface. The three children have a pair of accessors on each interface,
 * both working on the same slot. Tolerance and date are plain values with a single pair. Nothing
 * here computes the table or compares the traces; the class only keeps what its callers put.
 */
#pragma once
// The traces taken from both ends of a fibre, held by reference, with their merged event table.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class BidirectionalTrace : public DataObject<BidirectionalTrace>,
                           public IBidirectionalTrace,
                           public DispatchImpl<_IBidirectionalTrace> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalTrace;
    static constexpr DWORD kStreamVersion = 1;
    // Each value is the index of its row in kFields, so a new field must go to the same place in
    // both lists; kEventTable, for example, is 2, the index of the EventTable row.
    enum Field : size_t { kTraceAB, kTraceBA, kEventTable, kTolerance, kDate };
    // Tolerance in metres, the date in UTC. A change inside the merged event table alone leaves
    // the pair clean: the table does not take part in IsDirty.
    static constexpr FieldDesc kFields[] = {
        {.name = u"TraceAB", .kind = FieldKind::Child, .childInterface = &IID_ITrace},
        {.name = u"TraceBA", .kind = FieldKind::Child, .childInterface = &IID_ITrace},
        {.name = u"EventTable", .kind = FieldKind::Child, .childInterface = &IID_IBidirectionalEventCollection,
            .takesPartInIsDirty = false},
        {.name = u"Tolerance", .kind = FieldKind::Double},
        {.name = u"Date", .kind = FieldKind::Date, .bagWithDefault = true},
    };
    using Interfaces = DataInterfaces<IBidirectionalTrace, _IBidirectionalTrace, Entry<IDispatch, _IBidirectionalTrace>>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalTrace, IBidirectionalTrace>;

    HRESULT get_TraceAB(ITrace** value) override { return getChild(kInterface, kTraceAB, value); }
    HRESULT put_TraceAB(ITrace* value) override { return putChild(kInterface, kTraceAB, value); }
    HRESULT get_TraceBA(ITrace** value) override { return getChild(kInterface, kTraceBA, value); }
    HRESULT put_TraceBA(ITrace* value) override { return putChild(kInterface, kTraceBA, value); }
    HRESULT get_EventTable(IBidirectionalEventCollection** value) override
    {
        return getChild(kInterface, kEventTable, value);
    }
    HRESULT put_EventTable(IBidirectionalEventCollection* value) override
    {
        return putChild(kInterface, kEventTable, value);
    }
    HRESULT get_Tolerance(double* value) override { return getDouble(kInterface, kTolerance, value); }
    // Stored as given: zero, negative and NaN values are not refused here.
    HRESULT put_Tolerance(double value) override { return putDouble(kTolerance, value); }
    // A DATE is a double that counts days from 30 December 1899, with the time of day as the
    // fraction, so the double helpers serve it unchanged. For example, 2.25 is 1 January 1900 at
    // 06:00.
    HRESULT get_Date(DATE* value) override { return getDouble(kInterface, kDate, value); }
    HRESULT put_Date(DATE value) override { return putDouble(kDate, value); }

    // ITrace is an interface that fixes no class, so GUID_NULL stands in the place where
    // get_EventTable names its collection class.
    HRESULT get_TraceAB(IDispatch** value) override { return getChildDispatch(kDispatch, kTraceAB, GUID_NULL, value); }
    HRESULT put_TraceAB(IDispatch* value) override { return putChild(kInterface, kTraceAB, value); }
    HRESULT get_TraceBA(IDispatch** value) override { return getChildDispatch(kDispatch, kTraceBA, GUID_NULL, value); }
    HRESULT put_TraceBA(IDispatch* value) override { return putChild(kInterface, kTraceBA, value); }
    HRESULT get_EventTable(IDispatch** value) override
    {
        return getChildDispatch(kDispatch, kEventTable, CLSID_BidirectionalEventCollection, value);
    }
    HRESULT put_EventTable(IDispatch* value) override { return putChild(kInterface, kEventTable, value); }

private:
    // Accompanies the typed getters, the number getters and every child put, including those that
    // take an IDispatch; kDispatch accompanies just the IDispatch getters.
    static constexpr const IID& kInterface = IID_IBidirectionalTrace;
    static constexpr const IID& kDispatch = IID__IBidirectionalTrace;
};

} // namespace trace_store
