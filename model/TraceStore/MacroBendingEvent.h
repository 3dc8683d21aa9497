/*
 * Joins two child objects, two flags and two numbers in one record whose values sit in the
 * inherited field table. Each event can be reached through a typed IEvent accessor or an IDispatch
 * overload, both working on the same slot. The flags are stored on their own: putting an event
 * does not set its ExistingEvent flag, and clearing the flag does not drop the event, so the
 * caller has to keep them in step.
 */
#pragma once
// A macro-bend found by comparing two traces of a fibre: the event each trace shows at the bend,
// held by reference, whether each exists in its trace, and the bend's loss and position.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class MacroBendingEvent : public DataObject<MacroBendingEvent>,
                          public IMacroBendingEvent,
                          public DispatchImpl<_IMacroBendingEvent> {
public:
    static constexpr CLSID kClsid = CLSID_MacroBendingEvent;
    static constexpr DWORD kStreamVersion = 1;
    // Indexes into kFields, from kEvent1 at 0 to kPosition at 5; keep names and rows in the same
    // order.
    enum Field : size_t { kEvent1, kEvent2, kExistingEvent1, kExistingEvent2, kLoss, kPosition };
    // The loss in dB, the position in metres.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Event1", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"Event2", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"ExistingEvent1", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"ExistingEvent2", .kind = FieldKind::Int32, .byteFlag = true},
        {.name = u"Loss", .kind = FieldKind::Double},
        {.name = u"Position", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<IMacroBendingEvent, _IMacroBendingEvent, Entry<IDispatch, _IMacroBendingEvent>>;
    using ErrorInterfaces = InterfaceList<_IMacroBendingEvent, IMacroBendingEvent>;

    HRESULT get_Event1(IEvent** value) override { return getChild(kInterface, kEvent1, value); }
    // The slot asks for IEvent and nothing narrower, so a fibre section fits as well as a physical
    // event.
    HRESULT put_Event1(IEvent* value) override { return putChild(kInterface, kEvent1, value); }
    HRESULT get_Event2(IEvent** value) override { return getChild(kInterface, kEvent2, value); }
    HRESULT put_Event2(IEvent* value) override { return putChild(kInterface, kEvent2, value); }
    // Read with getFlag and not getInt32 because the field is an Int32 while VARIANT_BOOL is only
    // 16 bits wide.
    HRESULT get_ExistingEvent1(VARIANT_BOOL* value) override { return getFlag(kInterface, kExistingEvent1, value); }
    // Reduces the value to 0 or 1 before it is stored: VARIANT_TRUE, which is -1, becomes 1.
    HRESULT put_ExistingEvent1(VARIANT_BOOL value) override { return putInt32(kExistingEvent1, value != 0); }
    HRESULT get_ExistingEvent2(VARIANT_BOOL* value) override { return getFlag(kInterface, kExistingEvent2, value); }
    HRESULT put_ExistingEvent2(VARIANT_BOOL value) override { return putInt32(kExistingEvent2, value != 0); }
    HRESULT get_Loss(double* value) override { return getDouble(kInterface, kLoss, value); }
    HRESULT put_Loss(double value) override { return putDouble(kLoss, value); }
    HRESULT get_Position(double* value) override { return getDouble(kInterface, kPosition, value); }
    HRESULT put_Position(double value) override { return putDouble(kPosition, value); }

    // GUID_NULL stands where Fiber names a collection class: objects of different classes can
    // answer IEvent, so there is no single CLSID to give.
    HRESULT get_Event1(IDispatch** value) override { return getChildDispatch(kDispatch, kEvent1, GUID_NULL, value); }
    // Errors of this put are reported under IMacroBendingEvent, those of the matching getter under
    // _IMacroBendingEvent.
    HRESULT put_Event1(IDispatch* value) override { return putChild(kInterface, kEvent1, value); }
    HRESULT get_Event2(IDispatch** value) override { return getChildDispatch(kDispatch, kEvent2, GUID_NULL, value); }
    HRESULT put_Event2(IDispatch* value) override { return putChild(kInterface, kEvent2, value); }

private:
    static constexpr const IID& kInterface = IID_IMacroBendingEvent;
    static constexpr const IID& kDispatch = IID__IMacroBendingEvent;
};

} // namespace trace_store
