/*
 * Describes a physical event row as a table of ten fields and adds the accessors for type, status,
 * loss and reflectance. The first five fields and EventChanged have no accessor here, just as in
 * BidirectionalFiberSection, which shares the base class. Each getter and setter goes straight to
 * one slot; put_Type alone checks its value first.
 */
#pragma once
// One row of a merged event table: the events that both directions show at one place of the
// fibre, held by reference, with the merged values that the bidirectional analysis sets.

#include "model/TraceStore/BidirectionalEventBase.h"

namespace trace_store {

class BidirectionalPhysicalEvent
    : public BidirectionalEventBase<BidirectionalPhysicalEvent, IBidirectionalPhysicalEvent,
          _IBidirectionalPhysicalEvent> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalPhysicalEvent;
    static constexpr DWORD kStreamVersion = 2;
    // Streams of version 1 are still accepted. They carry no EventChanged, which is why its row
    // says firstVersion = 2; a field added later needs a higher kStreamVersion and its own
    // firstVersion in the same way.
    static constexpr DWORD kOldestStreamVersion = 1;
    // Sets this row apart from BidirectionalFiberSection, which uses the same base with false
    // here.
    static constexpr bool kIsPhysicalEvent = true;
    // The order must match kFields row for row: kType is 5, and the row at index 5 is Type.
    enum Field : size_t {
        kEventAB, kEventBA, kMeanPosition, kMeanLength, kComment, kType, kStatus, kMeanLoss, kHighestReflectance,
        kEventChanged,
    };
    // Positions and lengths in metres, loss and reflectance in dB.
    static constexpr FieldDesc kFields[] = {
        {.name = u"EventAB", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"EventBA", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"MeanPosition", .kind = FieldKind::Double},
        {.name = u"MeanLength", .kind = FieldKind::Double},
        {.name = u"Comment", .kind = FieldKind::String},
        {.name = u"Type", .kind = FieldKind::Int32, .intDefault = PositiveSplice},
        {.name = u"Status", .kind = FieldKind::Int32},
        {.name = u"MeanLoss", .kind = FieldKind::Double},
        {.name = u"HighestReflectance", .kind = FieldKind::Double},
        {.name = u"EventChanged", .kind = FieldKind::Int32, .firstVersion = 2, .byteFlag = true},
    };
    using Interfaces = InterfaceList<IBidirectionalPhysicalEvent, Entry<IBidirectionalEvent, IBidirectionalPhysicalEvent>,
        _IBidirectionalPhysicalEvent, Entry<IDispatch, _IBidirectionalPhysicalEvent>, Entry<IPersist, IPersistStreamInit>,
        IPersistStreamInit, IPersistPropertyBag, IMarshal, ISupportErrorInfo, IEventState>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalPhysicalEvent, IBidirectionalPhysicalEvent, IBidirectionalEvent,
        IEventState>;

    // IBidirectionalPhysicalEvent
    HRESULT get_Type(EEventType* value) override { return getInt32(kInterface, kType, value); }
    // A caller can pass any integer as the enum, so values outside PositiveSplice to
    // ContinuousFiber are refused with E_INVALIDARG before the slot is touched. The check relies
    // on these two being the lowest and highest valid values; an enumerator added beyond either
    // end would be refused until the bounds follow. The field's default, PositiveSplice, lies
    // inside the range.
    HRESULT put_Type(EEventType value) override
    {
        if (value < PositiveSplice || value > ContinuousFiber)
            return reportError(kInterface, E_INVALIDARG);
        return putInt32(kType, value);
    }
    HRESULT get_Status(LONG* value) override { return getInt32(kInterface, kStatus, value); }
    // Takes any LONG, with no range check like the one for the type.
    HRESULT put_Status(LONG value) override { return putInt32(kStatus, value); }
    HRESULT get_MeanLoss(double* value) override { return getDouble(kInterface, kMeanLoss, value); }
    HRESULT put_MeanLoss(double value) override { return putDouble(kMeanLoss, value); }
    HRESULT get_HighestReflectance(double* value) override { return getDouble(kInterface, kHighestReflectance, value); }
    HRESULT put_HighestReflectance(double value) override { return putDouble(kHighestReflectance, value); }

private:
    static constexpr const IID& kInterface = IID_IBidirectionalPhysicalEvent;
};

} // namespace trace_store
