#pragma once
// The fibre-section row of a merged event table: the sections that both directions show between
// the same two events, held by reference, with their merged values.

#include "model/TraceStore/BidirectionalEventBase.h"

namespace trace_store {

class BidirectionalFiberSection
    : public BidirectionalEventBase<BidirectionalFiberSection, IBidirectionalFiberSection,
          _IBidirectionalFiberSection> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalFiberSection;
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    static constexpr bool kIsPhysicalEvent = false;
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

    // IBidirectionalFiberSection
    HRESULT get_MeanAttenuation(double* value) override;
    HRESULT get_MeanLoss(double* value) override { return getDouble(kInterface, kMeanLoss, value); }
    HRESULT put_MeanLoss(double value) override { return putDouble(kMeanLoss, value); }

private:
    static constexpr const IID& kInterface = IID_IBidirectionalFiberSection;
};

} // namespace trace_store
