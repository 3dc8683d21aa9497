#pragma once
// How the end of a receive-fibres box's fibre shows on a trace: its loss and reflectance in dB,
// and the least A-B distance in metres for that loss.

#include "model/TraceStore/ReceiveFibersBoxReferenceRecord.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxEndOfFiberDescription
    : public ReceiveFibersBoxReferenceRecord<ReceiveFibersBoxEndOfFiberDescription,
          IReceiveFibersBoxEndOfFiberDescription> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEndOfFiberDescription;
    static constexpr auto kFields = threeValues(u"Loss", u"Reflectance", u"ABMinDistanceForLoss");

    HRESULT get_Loss(double* value) override { return getValue(kFirst, value); }
    HRESULT put_Loss(double value) override { return putValue(kFirst, value); }
    HRESULT get_Reflectance(double* value) override { return getValue(kSecond, value); }
    HRESULT put_Reflectance(double value) override { return putValue(kSecond, value); }
    HRESULT get_ABMinDistanceForLoss(double* value) override { return getValue(kThird, value); }
    HRESULT put_ABMinDistanceForLoss(double value) override { return putValue(kThird, value); }
};

} // namespace trace_store
