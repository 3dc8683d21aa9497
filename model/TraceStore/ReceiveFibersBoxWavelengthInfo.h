/*
 * Declares a record of three doubles in which each property forwards to the shared base with the
 * index of its value, so the class itself adds no state.
 */
#pragma once
// The index of refraction and backscatter coefficient of a receive-fibres box's fibres at one
// wavelength in metres.

#include "model/TraceStore/ReceiveFibersBoxReferenceRecord.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxWavelengthInfo
    : public ReceiveFibersBoxReferenceRecord<ReceiveFibersBoxWavelengthInfo, IReceiveFibersBoxWavelengthInfo> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxWavelengthInfo;
    // The order of the names fixes the order of the values: the accessors below reach Wavelength,
    // Ior and Rbs as kFirst, kSecond and kThird, so moving a name here means changing its index
    // there too.
    static constexpr auto kFields = threeValues(u"Wavelength", u"Ior", u"Rbs");

    HRESULT get_Wavelength(double* value) override { return getValue(kFirst, value); }
    HRESULT put_Wavelength(double value) override { return putValue(kFirst, value); }
    HRESULT get_Ior(double* value) override { return getValue(kSecond, value); }
    HRESULT put_Ior(double value) override { return putValue(kSecond, value); }
    HRESULT get_Rbs(double* value) override { return getValue(kThird, value); }
    HRESULT put_Rbs(double value) override { return putValue(kThird, value); }
};

} // namespace trace_store
