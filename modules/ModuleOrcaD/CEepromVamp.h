/*
 * Exposes one amplifier stage as COM properties, each mapped by an enumerator to a row of kFields
 * and handled by the typed helpers of CalibrationObject. Four properties date from the first
 * version, and the delay came with the second, along with its own interface.
 */
#pragma once
// One voltage amplifier of the receive chain: the code that activates it, its linear gain,
// saturation (V), typical bandwidth (Hz) and delay (s). No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromVamp : public CalibrationObject<CEepromVamp>, public DispatchImpl<IEepromVamp2> {
public:
    static constexpr CLSID kClsid = CLSID_EepromVamp;
    // Version 2 differs from version 1 by the Delay row alone, as its firstVersion shows.
    static constexpr DWORD kStreamVersion = 2;
    static constexpr DWORD kOldestStreamVersion = 1;
    // Must match the order of kFields: kDelay is 4 and selects the fifth row.
    enum Field : size_t { kCode, kGain, kSaturation, kTypicalBandwidth, kDelay };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Code", .kind = FieldKind::UInt8},
        {.name = u"Gain", .kind = FieldKind::Double},
        {.name = u"Saturation", .kind = FieldKind::Double},
        {.name = u"TypicalBandwidth", .kind = FieldKind::Double},
        {.name = u"Delay", .kind = FieldKind::Double, .firstVersion = 2},
    };
    using Interfaces = ChainInterfaces<IEepromVamp2, IEepromVamp>;
    using ErrorInterfaces = InterfaceList<IEepromVamp, IEepromVamp2>;

    HRESULT get_Code(BYTE* value) override { return getInt32(kIid, kCode, value); }
    HRESULT put_Code(BYTE value) override { return putInt32(kCode, value); }
    HRESULT get_Gain(double* value) override { return getDouble(kIid, kGain, value); }
    // The gain is a linear factor, not decibels: an amplifier of 20 dB voltage gain is entered as
    // 10.0.
    HRESULT put_Gain(double value) override { return putDouble(kGain, value); }
    HRESULT get_Saturation(double* value) override { return getDouble(kIid, kSaturation, value); }
    HRESULT put_Saturation(double value) override { return putDouble(kSaturation, value); }
    HRESULT get_TypicalBandwidth(double* value) override { return getDouble(kIid, kTypicalBandwidth, value); }
    HRESULT put_TypicalBandwidth(double value) override { return putDouble(kTypicalBandwidth, value); }
    // Uses the IID of IEepromVamp2, where the delay was introduced; the other gets use kIid.
    HRESULT get_Delay(double* value) override { return getDouble(IID_IEepromVamp2, kDelay, value); }
    HRESULT put_Delay(double value) override { return putDouble(kDelay, value); }

private:
    static constexpr const IID& kIid = IID_IEepromVamp;
};

} // namespace module_orcad
