#pragma once
// One part of an event of the event table: its own position, type, status, sample indices,
// loss and reflectance.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class SubEvent : public DataObject<SubEvent>, public ISubEvent2, public DispatchImpl<_ISubEvent> {
public:
    static constexpr CLSID kClsid = CLSID_SubEvent;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t { kPosition, kType, kStatus, kPositionIndex, kPeakPositionIndex, kLoss, kReflectance, kPeakPositionIndexPosition };
    // Positions in metres, loss and reflectance in dB.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Position", .kind = FieldKind::Double},
        {.name = u"Type", .kind = FieldKind::Int32, .intDefault = Reflection},
        {.name = u"Status", .kind = FieldKind::Int32},
        {.name = u"PositionIndex", .kind = FieldKind::Int32},
        {.name = u"PeakPositionIndex", .kind = FieldKind::Int32},
        {.name = u"Loss", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"Reflectance", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PeakPositionIndexPosition", .kind = FieldKind::Double, .firstVersion = 2},
    };
    using Interfaces = DataInterfaces<ISubEvent, ISubEvent2, _ISubEvent, Entry<IDispatch, _ISubEvent>>;
    using ErrorInterfaces = InterfaceList<_ISubEvent, ISubEvent, ISubEvent2>;

    HRESULT get_Position(double* value) override { return getDouble(IID_ISubEvent, kPosition, value); }
    HRESULT put_Position(double value) override { return putDouble(kPosition, value); }
    HRESULT get_Type(EEventType* value) override { return getInt32(IID_ISubEvent, kType, value); }
    HRESULT put_Type(EEventType value) override;
    HRESULT get_Status(LONG* value) override { return getInt32(IID_ISubEvent, kStatus, value); }
    HRESULT put_Status(LONG value) override { return putInt32(kStatus, value); }
    HRESULT get_PositionIndex(LONG* value) override { return getInt32(IID_ISubEvent, kPositionIndex, value); }
    HRESULT put_PositionIndex(LONG value) override { return putInt32(kPositionIndex, value); }
    HRESULT get_PeakPositionIndex(LONG* value) override { return getInt32(IID_ISubEvent, kPeakPositionIndex, value); }
    HRESULT put_PeakPositionIndex(LONG value) override { return putInt32(kPeakPositionIndex, value); }
    HRESULT get_Loss(double* value) override { return getDouble(IID_ISubEvent, kLoss, value); }
    HRESULT put_Loss(double value) override { return putDouble(kLoss, value); }
    HRESULT get_Reflectance(double* value) override { return getDouble(IID_ISubEvent, kReflectance, value); }
    HRESULT put_Reflectance(double value) override { return putDouble(kReflectance, value); }
    HRESULT get_PeakPositionIndexPosition(double* value) override
    {
        return getDouble(IID_ISubEvent2, kPeakPositionIndexPosition, value);
    }
    HRESULT put_PeakPositionIndexPosition(double value) override { return putDouble(kPeakPositionIndexPosition, value); }
};

} // namespace trace_store
