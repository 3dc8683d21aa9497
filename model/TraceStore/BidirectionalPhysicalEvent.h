#pragma once
// One row of a merged event table: the events that both directions show at one place of the
// fibre, held by reference, with the merged values that the bidirectional analysis sets.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class BidirectionalPhysicalEvent : public DataObject<BidirectionalPhysicalEvent>,
                                   public IBidirectionalPhysicalEvent,
                                   public DispatchImpl<_IBidirectionalPhysicalEvent>,
                                   public IEventState {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalPhysicalEvent;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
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

    // IBidirectionalEvent
    HRESULT get_EventAB(IEvent** value) override { return getChild(kCommon, kEventAB, value); }
    HRESULT put_EventAB(IEvent* value) override { return putChild(kCommon, kEventAB, value); }
    HRESULT get_EventBA(IEvent** value) override { return getChild(kCommon, kEventBA, value); }
    HRESULT put_EventBA(IEvent* value) override { return putChild(kCommon, kEventBA, value); }
    HRESULT get_MeanPosition(double* value) override { return getDouble(kCommon, kMeanPosition, value); }
    HRESULT put_MeanPosition(double value) override { return putDouble(kMeanPosition, value); }
    HRESULT get_MeanLength(double* value) override { return getDouble(kCommon, kMeanLength, value); }
    HRESULT put_MeanLength(double value) override { return putDouble(kMeanLength, value); }
    HRESULT get_Comment(BSTR* value) override { return getString(kCommon, kComment, value); }
    HRESULT put_Comment(BSTR value) override { return putString(kCommon, kComment, value); }

    // IBidirectionalPhysicalEvent
    HRESULT get_Type(EEventType* value) override { return getInt32(kInterface, kType, value); }
    HRESULT put_Type(EEventType value) override
    {
        if (value < PositiveSplice || value > ContinuousFiber)
            return reportError(kInterface, E_INVALIDARG);
        return putInt32(kType, value);
    }
    HRESULT get_Status(LONG* value) override { return getInt32(kInterface, kStatus, value); }
    HRESULT put_Status(LONG value) override { return putInt32(kStatus, value); }
    HRESULT get_MeanLoss(double* value) override { return getDouble(kInterface, kMeanLoss, value); }
    HRESULT put_MeanLoss(double value) override { return putDouble(kMeanLoss, value); }
    HRESULT get_HighestReflectance(double* value) override { return getDouble(kInterface, kHighestReflectance, value); }
    HRESULT put_HighestReflectance(double value) override { return putDouble(kHighestReflectance, value); }

    // IEventState
    HRESULT get_EventChanged(VARIANT_BOOL* value) override { return getFlag(IID_IEventState, kEventChanged, value); }
    HRESULT put_EventChanged(VARIANT_BOOL value) override { return putInt32(kEventChanged, value != 0); }

    // _IBidirectionalPhysicalEvent
    HRESULT get_EventAB(IDispatch** value) override { return getChildDispatch(kDispatch, kEventAB, GUID_NULL, value); }
    HRESULT put_EventAB(IDispatch* value) override { return putChild(kCommon, kEventAB, value); }
    HRESULT get_EventBA(IDispatch** value) override { return getChildDispatch(kDispatch, kEventBA, GUID_NULL, value); }
    HRESULT put_EventBA(IDispatch* value) override { return putChild(kCommon, kEventBA, value); }
    HRESULT get_IsPhysicalEvent(VARIANT_BOOL* value) override { return answer(value, VARIANT_TRUE); }
    HRESULT get_IsFiberSection(VARIANT_BOOL* value) override { return answer(value, VARIANT_FALSE); }

private:
    static constexpr const IID& kCommon = IID_IBidirectionalEvent;
    static constexpr const IID& kInterface = IID_IBidirectionalPhysicalEvent;
    static constexpr const IID& kDispatch = IID__IBidirectionalPhysicalEvent;

    static HRESULT answer(VARIANT_BOOL* out, VARIANT_BOOL value)
    {
        if (!out)
            return reportError(kDispatch, E_POINTER);
        *out = value;
        return S_OK;
    }
};

} // namespace trace_store
