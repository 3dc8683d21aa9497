/*
 * Exposes one receiver stage as COM properties over a table of field descriptions, with the
 * storage left to CalibrationObject. Gets and puts select a row by its Field enumerator, and the
 * later rows carry the stream version that introduced them. Versions 2, 3 and 4 each added one
 * property together with one interface.
 */
#pragma once
// One transimpedance stage of the receiver card: the code that activates it, its feedback
// resistor (ohm), saturation (V), typical bandwidth (Hz) and equivalent noise density
// (V/sqrt(Hz)), the least dEPP register value with it, the APD node offset voltage (V) and
// whether the APD's TEC is used with it. No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// Derives from the newest interface only; the three older ones are reached through the chain, so a
// client written for IEepromTz finds the same object.
class CEepromTz : public CalibrationObject<CEepromTz>, public DispatchImpl<IEepromTz4> {
public:
    static constexpr CLSID kClsid = CLSID_EepromTz;
    static constexpr DWORD kStreamVersion = 4;
    // Streams from version 1 on are in range. Such a stream predates the last three rows, whose
    // firstVersion values are 2, 3 and 4.
    static constexpr DWORD kOldestStreamVersion = 1;
    // Row numbers of kFields, in the same order. New ones go at the end, with a firstVersion and a
    // higher kStreamVersion.
    enum Field : size_t {
        kCode, kFeedbackResistor, kSaturation, kTypicalBandwidth, kTypicalEquivalentNoiseDensity, kdEPPMinimum,
        kApdNodeOffsetVoltage, kUseApdTec,
    };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Code", .kind = FieldKind::UInt8},
        {.name = u"FeedbackResistor", .kind = FieldKind::Double},
        {.name = u"Saturation", .kind = FieldKind::Double},
        {.name = u"TypicalBandwidth", .kind = FieldKind::Double},
        {.name = u"TypicalEquivalentNoiseDensity", .kind = FieldKind::Double},
        {.name = u"dEPPMinimum", .kind = FieldKind::Int32, .firstVersion = 2},
        {.name = u"ApdNodeOffsetVoltage", .kind = FieldKind::Double, .firstVersion = 3},
        {.name = u"UseApdTec", .kind = FieldKind::Int32, .firstVersion = 4, .byteFlag = true},
    };
    using Interfaces = ChainInterfaces<IEepromTz4, IEepromTz, IEepromTz2, IEepromTz3>;
    using ErrorInterfaces = InterfaceList<IEepromTz, IEepromTz2, IEepromTz3, IEepromTz4>;

    HRESULT get_Code(BYTE* value) override { return getInt32(kIid, kCode, value); }
    HRESULT put_Code(BYTE value) override { return putInt32(kCode, value); }
    HRESULT get_FeedbackResistor(double* value) override { return getDouble(kIid, kFeedbackResistor, value); }
    // Since no bound is applied, code that divides by this resistance or takes its logarithm must
    // handle zero and negative values itself.
    HRESULT put_FeedbackResistor(double value) override { return putDouble(kFeedbackResistor, value); }
    HRESULT get_Saturation(double* value) override { return getDouble(kIid, kSaturation, value); }
    HRESULT put_Saturation(double value) override { return putDouble(kSaturation, value); }
    HRESULT get_TypicalBandwidth(double* value) override { return getDouble(kIid, kTypicalBandwidth, value); }
    HRESULT put_TypicalBandwidth(double value) override { return putDouble(kTypicalBandwidth, value); }
    HRESULT get_TypicalEquivalentNoiseDensity(double* value) override
    {
        return getDouble(kIid, kTypicalEquivalentNoiseDensity, value);
    }
    HRESULT put_TypicalEquivalentNoiseDensity(double value) override
    {
        return putDouble(kTypicalEquivalentNoiseDensity, value);
    }
    // Added with IEepromTz2, so that IID goes with it; the next two properties follow the same
    // pattern with IEepromTz3 and IEepromTz4.
    HRESULT get_dEPPMinimum(LONG* value) override { return getInt32(IID_IEepromTz2, kdEPPMinimum, value); }
    // The register minimum is a signed LONG, so the type itself does not rule out negative
    // numbers.
    HRESULT put_dEPPMinimum(LONG value) override { return putInt32(kdEPPMinimum, value); }
    HRESULT get_ApdNodeOffsetVoltage(double* value) override
    {
        return getDouble(IID_IEepromTz3, kApdNodeOffsetVoltage, value);
    }
    HRESULT put_ApdNodeOffsetVoltage(double value) override { return putDouble(kApdNodeOffsetVoltage, value); }
    // The row is an Int32 marked byteFlag, while COM callers use VARIANT_BOOL, whose true is -1.
    // The flag helpers stand between the two forms, so getInt32 and putInt32 must not be used for
    // this field.
    HRESULT get_UseApdTec(VARIANT_BOOL* value) override { return getFlag(IID_IEepromTz4, kUseApdTec, value); }
    HRESULT put_UseApdTec(VARIANT_BOOL value) override { return putFlag(kUseApdTec, value); }

private:
    static constexpr const IID& kIid = IID_IEepromTz;
};

} // namespace module_orcad
