#pragma once
// A reference event that a receive-fibres box's fibre shows before its end: its position in
// metres from the end of the fibre, its loss and its reflectance in dB.

#include "model/TraceStore/ReceiveFibersBoxReferenceRecord.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxEvent
    : public ReceiveFibersBoxReferenceRecord<ReceiveFibersBoxEvent, IReceiveFibersBoxEvent> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEvent;
    static constexpr auto kFields = threeValues(u"PositionFromEndOfFiber", u"Loss", u"Reflectance");

    HRESULT get_PositionFromEndOfFiber(double* value) override { return getValue(kFirst, value); }
    HRESULT put_PositionFromEndOfFiber(double value) override { return putValue(kFirst, value); }
    HRESULT get_Loss(double* value) override { return getValue(kSecond, value); }
    HRESULT put_Loss(double value) override { return putValue(kSecond, value); }
    HRESULT get_Reflectance(double* value) override { return getValue(kThird, value); }
    HRESULT put_Reflectance(double value) override { return putValue(kThird, value); }
};

} // namespace trace_store
