#pragma once
// One event of a trace's event table: where it lies, what it is, its cursors and what was
// measured there. Positions in metres, levels in dB; not-set values are NaN.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class PhysicalEvent : public DataObject<PhysicalEvent>,
                      public IPhysicalEvent2,
                      public IEventProbability,
                      public IEventState,
                      public DispatchImpl<_IPhysicalEvent> {
public:
    static constexpr CLSID kClsid = CLSID_PhysicalEvent;
    static constexpr DWORD kStreamVersion = 3;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t {
        kPosition, kLength, kComment, kType, kStatus, kSubCursorA, kCursorA, kCursorB, kSubCursorB, kLoss,
        kCurveLevel, kLocalNoise, kReflectance, kPeakReflectionToRbs, kSubEvents, kDetectionProbability,
        kPositionDetectionThreshold, kPositionError, kLossError, kReflectanceError, kEventChanged,
        kSubCursorAPosition, kCursorAPosition, kCursorBPosition, kSubCursorBPosition,
    };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Position", .kind = FieldKind::Double},
        {.name = u"Length", .kind = FieldKind::Double},
        {.name = u"Comment", .kind = FieldKind::String},
        {.name = u"Type", .kind = FieldKind::Int32, .intDefault = PositiveSplice},
        {.name = u"Status", .kind = FieldKind::Int32},
        {.name = u"SubCursorA", .kind = FieldKind::Int32},
        {.name = u"CursorA", .kind = FieldKind::Int32},
        {.name = u"CursorB", .kind = FieldKind::Int32},
        {.name = u"SubCursorB", .kind = FieldKind::Int32},
        {.name = u"Loss", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"CurveLevel", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"LocalNoise", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"Reflectance", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PeakReflectionToRbs", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"SubEvents", .kind = FieldKind::Child, .childInterface = &IID_ISubEventCollection},
        {.name = u"DetectionProbability", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PositionDetectionThreshold", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"PositionError", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"LossError", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"ReflectanceError", .kind = FieldKind::Double, .doubleDefault = kNotSet},
        {.name = u"EventChanged", .kind = FieldKind::Int32, .firstVersion = 2, .byteFlag = true},
        {.name = u"SubCursorAPosition", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"CursorAPosition", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"CursorBPosition", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"SubCursorBPosition", .kind = FieldKind::Double, .firstVersion = 3},
    };
    // IEventState answers after ISupportErrorInfo.
    using Interfaces = InterfaceList<Entry<IPhysicalEvent, IPhysicalEvent2>, IPhysicalEvent2, Entry<IEvent, IPhysicalEvent2>,
        IEventProbability, _IPhysicalEvent, Entry<IDispatch, _IPhysicalEvent>, Entry<IPersist, IPersistStreamInit>,
        IPersistStreamInit, IPersistPropertyBag, IMarshal, ISupportErrorInfo, IEventState>;
    using ErrorInterfaces = InterfaceList<_IPhysicalEvent, IEvent, IPhysicalEvent, IPhysicalEvent2, IEventProbability,
        IEventState>;

    // IEvent
    HRESULT get_Position(double* value) override { return getDouble(IID_IEvent, kPosition, value); }
    HRESULT put_Position(double value) override { return putDouble(kPosition, value); }
    HRESULT get_Length(double* value) override { return getDouble(IID_IEvent, kLength, value); }
    HRESULT put_Length(double value) override { return putDouble(kLength, value); }
    HRESULT get_Comment(BSTR* value) override { return getString(IID_IEvent, kComment, value); }
    HRESULT put_Comment(BSTR value) override { return putString(IID_IEvent, kComment, value); }

    // IPhysicalEvent
    HRESULT get_Type(EEventType* value) override { return getInt32(kInterface, kType, value); }
    HRESULT put_Type(EEventType value) override;
    HRESULT get_Status(LONG* value) override { return getInt32(kInterface, kStatus, value); }
    HRESULT put_Status(LONG value) override { return putInt32(kStatus, value); }
    HRESULT get_SubCursorA(LONG* value) override { return getInt32(kInterface, kSubCursorA, value); }
    HRESULT put_SubCursorA(LONG value) override { return putInt32(kSubCursorA, value); }
    HRESULT get_CursorA(LONG* value) override { return getInt32(kInterface, kCursorA, value); }
    HRESULT put_CursorA(LONG value) override { return putInt32(kCursorA, value); }
    HRESULT get_CursorB(LONG* value) override { return getInt32(kInterface, kCursorB, value); }
    HRESULT put_CursorB(LONG value) override { return putInt32(kCursorB, value); }
    HRESULT get_SubCursorB(LONG* value) override { return getInt32(kInterface, kSubCursorB, value); }
    HRESULT put_SubCursorB(LONG value) override { return putInt32(kSubCursorB, value); }
    HRESULT get_Loss(double* value) override { return getDouble(kInterface, kLoss, value); }
    HRESULT put_Loss(double value) override { return putDouble(kLoss, value); }
    HRESULT get_CurveLevel(double* value) override { return getDouble(kInterface, kCurveLevel, value); }
    HRESULT put_CurveLevel(double value) override { return putDouble(kCurveLevel, value); }
    HRESULT get_LocalNoise(double* value) override { return getDouble(kInterface, kLocalNoise, value); }
    HRESULT put_LocalNoise(double value) override { return putDouble(kLocalNoise, value); }
    HRESULT get_Reflectance(double* value) override { return getDouble(kInterface, kReflectance, value); }
    HRESULT put_Reflectance(double value) override { return putDouble(kReflectance, value); }
    HRESULT get_PeakReflectionToRbs(double* value) override { return getDouble(kInterface, kPeakReflectionToRbs, value); }
    HRESULT put_PeakReflectionToRbs(double value) override { return putDouble(kPeakReflectionToRbs, value); }
    HRESULT get_SubEvents(ISubEventCollection** value) override { return getChild(kInterface, kSubEvents, value); }
    HRESULT put_SubEvents(ISubEventCollection* value) override { return putChild(kInterface, kSubEvents, value); }

    // IPhysicalEvent2
    HRESULT get_SubCursorAPosition(double* value) override { return getDouble(kInterface2, kSubCursorAPosition, value); }
    HRESULT put_SubCursorAPosition(double value) override { return putDouble(kSubCursorAPosition, value); }
    HRESULT get_CursorAPosition(double* value) override { return getDouble(kInterface2, kCursorAPosition, value); }
    HRESULT put_CursorAPosition(double value) override { return putDouble(kCursorAPosition, value); }
    HRESULT get_CursorBPosition(double* value) override { return getDouble(kInterface2, kCursorBPosition, value); }
    HRESULT put_CursorBPosition(double value) override { return putDouble(kCursorBPosition, value); }
    HRESULT get_SubCursorBPosition(double* value) override { return getDouble(kInterface2, kSubCursorBPosition, value); }
    HRESULT put_SubCursorBPosition(double value) override { return putDouble(kSubCursorBPosition, value); }

    // IEventProbability
    HRESULT get_DetectionProbability(double* value) override { return getDouble(kProbability, kDetectionProbability, value); }
    HRESULT put_DetectionProbability(double value) override { return putDouble(kDetectionProbability, value); }
    HRESULT get_PositionDetectionThreshold(double* value) override
    {
        return getDouble(kProbability, kPositionDetectionThreshold, value);
    }
    HRESULT put_PositionDetectionThreshold(double value) override { return putDouble(kPositionDetectionThreshold, value); }
    HRESULT get_PositionError(double* value) override { return getDouble(kProbability, kPositionError, value); }
    HRESULT put_PositionError(double value) override { return putDouble(kPositionError, value); }
    HRESULT get_LossError(double* value) override { return getDouble(kProbability, kLossError, value); }
    HRESULT put_LossError(double value) override { return putDouble(kLossError, value); }
    HRESULT get_ReflectanceError(double* value) override { return getDouble(kProbability, kReflectanceError, value); }
    HRESULT put_ReflectanceError(double value) override { return putDouble(kReflectanceError, value); }

    // IEventState
    HRESULT get_EventChanged(VARIANT_BOOL* value) override { return getFlag(IID_IEventState, kEventChanged, value); }
    HRESULT put_EventChanged(VARIANT_BOOL value) override { return putInt32(kEventChanged, value != 0); }

    // _IPhysicalEvent
    HRESULT get_SubEvents(IDispatch** value) override
    {
        return getChildDispatch(IID__IPhysicalEvent, kSubEvents, CLSID_SubEventCollection, value);
    }
    HRESULT put_SubEvents(IDispatch* value) override { return put_SubEvents(comQuery<ISubEventCollection>(value).get()); }
    HRESULT get_IsPhysicalEvent(VARIANT_BOOL* value) override { return answer(value, VARIANT_TRUE); }
    HRESULT get_IsFiberSection(VARIANT_BOOL* value) override { return answer(value, VARIANT_FALSE); }

private:
    static constexpr const IID& kInterface = IID_IPhysicalEvent;
    static constexpr const IID& kInterface2 = IID_IPhysicalEvent2;
    static constexpr const IID& kProbability = IID_IEventProbability;

    static HRESULT answer(VARIANT_BOOL* out, VARIANT_BOOL value)
    {
        if (!out)
            return reportError(IID__IPhysicalEvent, E_POINTER);
        *out = value;
        return S_OK;
    }
};

} // namespace trace_store
