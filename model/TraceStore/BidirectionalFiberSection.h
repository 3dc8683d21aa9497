#pragma once
// The fibre-section row of a merged event table: the sections that both directions show between
// the same two events, held by reference, with their merged values.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class BidirectionalFiberSection : public DataObject<BidirectionalFiberSection>,
                                  public IBidirectionalFiberSection,
                                  public DispatchImpl<_IBidirectionalFiberSection>,
                                  public IEventState {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalFiberSection;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    enum Field : size_t { kEventAB, kEventBA, kMeanPosition, kMeanLength, kComment, kMeanLoss, kEventChanged };
    // Positions and lengths in metres, the loss in dB; the mean attenuation is derived, never stored.
    static constexpr FieldDesc kFields[] = {
        {.name = u"EventAB", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"EventBA", .kind = FieldKind::Child, .childInterface = &IID_IEvent},
        {.name = u"MeanPosition", .kind = FieldKind::Double},
        {.name = u"MeanLength", .kind = FieldKind::Double},
        {.name = u"Comment", .kind = FieldKind::String},
        {.name = u"MeanLoss", .kind = FieldKind::Double},
        {.name = u"EventChanged", .kind = FieldKind::Int32, .firstVersion = 2, .byteFlag = true},
    };
    using Interfaces = InterfaceList<IBidirectionalFiberSection, Entry<IBidirectionalEvent, IBidirectionalFiberSection>,
        _IBidirectionalFiberSection, Entry<IDispatch, _IBidirectionalFiberSection>, Entry<IPersist, IPersistStreamInit>,
        IPersistStreamInit, IPersistPropertyBag, IMarshal, ISupportErrorInfo, IEventState>;
    // IEventState is left out on purpose: clients see S_FALSE for it, as they always have.
    using ErrorInterfaces = InterfaceList<_IBidirectionalFiberSection, IBidirectionalFiberSection, IBidirectionalEvent>;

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

    // IBidirectionalFiberSection
    HRESULT get_MeanAttenuation(double* value) override;
    HRESULT get_MeanLoss(double* value) override { return getDouble(kInterface, kMeanLoss, value); }
    HRESULT put_MeanLoss(double value) override { return putDouble(kMeanLoss, value); }

    // IEventState
    HRESULT get_EventChanged(VARIANT_BOOL* value) override { return getFlag(IID_IEventState, kEventChanged, value); }
    HRESULT put_EventChanged(VARIANT_BOOL value) override { return putInt32(kEventChanged, value != 0); }

    // _IBidirectionalFiberSection
    HRESULT get_EventAB(IDispatch** value) override { return getChildDispatch(kDispatch, kEventAB, GUID_NULL, value); }
    HRESULT put_EventAB(IDispatch* value) override { return putChild(kCommon, kEventAB, value); }
    HRESULT get_EventBA(IDispatch** value) override { return getChildDispatch(kDispatch, kEventBA, GUID_NULL, value); }
    HRESULT put_EventBA(IDispatch* value) override { return putChild(kCommon, kEventBA, value); }
    HRESULT get_IsPhysicalEvent(VARIANT_BOOL* value) override { return answer(value, VARIANT_FALSE); }
    HRESULT get_IsFiberSection(VARIANT_BOOL* value) override { return answer(value, VARIANT_TRUE); }

private:
    static constexpr const IID& kCommon = IID_IBidirectionalEvent;
    static constexpr const IID& kInterface = IID_IBidirectionalFiberSection;
    static constexpr const IID& kDispatch = IID__IBidirectionalFiberSection;

    static HRESULT answer(VARIANT_BOOL* out, VARIANT_BOOL value)
    {
        if (!out)
            return reportError(kDispatch, E_POINTER);
        *out = value;
        return S_OK;
    }
};

} // namespace trace_store
