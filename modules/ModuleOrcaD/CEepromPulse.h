/*
 * Keeps the data of a single laser pulse as seven floating-point values and one child collection,
 * reached through COM accessors that pass a field number to the CalibrationObject helpers. There
 * is one interface and one stream version, so the getters all use the same IID and no table entry
 * carries a version mark.
 */
#pragma once
// One pulse of a laser: its width, the minimum and maximum range and the optical pulse
// calibration (s), the incident APD power (W), the normalisation exponent (x of a factor 2^x),
// the highest reflectance to display (dB) and the receiver gain modes calibrated for it. No put
// checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// With a single interface generation, the dispatch base, the interface chain and the error list
// all name IEepromPulse. A second generation would have to be added in each of them.
class CEepromPulse : public CalibrationObject<CEepromPulse>, public DispatchImpl<IEepromPulse> {
public:
    static constexpr CLSID kClsid = CLSID_EepromPulse;
    // A field added to the table needs this raised to 2 and firstVersion = 2 on its entry, as the
    // sibling classes do for their later fields.
    static constexpr DWORD kStreamVersion = 1;
    // The child collection is number 0 and the doubles follow as 1 to 7, in the same order as
    // kFields.
    enum Field : size_t {
        kRxGainModeList, kWidth, kIncidentApdPower, kNormalizationExponent, kMinimumRange, kMaximumRange,
        kMaximumReflectanceLevelToDisplay, kOpticalPulseCalibration,
    };
    // NormalizationExponent also records an older spelling with an s. Both names stand on one
    // entry, so they refer to the same field, number 3; dropping oldName would lose the link
    // between them.
    static constexpr FieldDesc kFields[] = {
        {.name = u"RxGainModeList", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromRxGainModeCollection,
            .childClass = &CLSID_EepromRxGainModeCollection},
        {.name = u"Width", .kind = FieldKind::Double},
        {.name = u"IncidentApdPower", .kind = FieldKind::Double},
        {.name = u"NormalizationExponent", .kind = FieldKind::Double, .oldName = u"NormalisationExponent"},
        {.name = u"MinimumRange", .kind = FieldKind::Double},
        {.name = u"MaximumRange", .kind = FieldKind::Double},
        {.name = u"MaximumReflectanceLevelToDisplay", .kind = FieldKind::Double},
        {.name = u"OpticalPulseCalibration", .kind = FieldKind::Double},
    };
    using Interfaces = ChainInterfaces<IEepromPulse>;
    using ErrorInterfaces = InterfaceList<IEepromPulse>;

    HRESULT get_RxGainModeList(IEepromRxGainModeCollection** value) override
    {
        // Hands out the collection of gain modes; with no matching put, the list cannot be
        // exchanged for another through this class.
        return getChild(kIid, kRxGainModeList, value);
    }
    HRESULT get_Width(double* value) override { return getDouble(kIid, kWidth, value); }
    HRESULT put_Width(double value) override { return putDouble(kWidth, value); }
    HRESULT get_IncidentApdPower(double* value) override { return getDouble(kIid, kIncidentApdPower, value); }
    HRESULT put_IncidentApdPower(double value) override { return putDouble(kIncidentApdPower, value); }
    HRESULT get_NormalizationExponent(double* value) override { return getDouble(kIid, kNormalizationExponent, value); }
    // The value is the exponent itself, not the factor: for a factor of 8 the caller passes 3,
    // since 2^3 = 8, and the getter hands back an exponent too.
    HRESULT put_NormalizationExponent(double value) override { return putDouble(kNormalizationExponent, value); }
    HRESULT get_MinimumRange(double* value) override { return getDouble(kIid, kMinimumRange, value); }
    // The two range limits are set independently and neither put looks at the other, so they can
    // be written in either order; a minimum not above the maximum is up to the caller.
    HRESULT put_MinimumRange(double value) override { return putDouble(kMinimumRange, value); }
    HRESULT get_MaximumRange(double* value) override { return getDouble(kIid, kMaximumRange, value); }
    HRESULT put_MaximumRange(double value) override { return putDouble(kMaximumRange, value); }
    HRESULT get_MaximumReflectanceLevelToDisplay(double* value) override
    {
        return getDouble(kIid, kMaximumReflectanceLevelToDisplay, value);
    }
    HRESULT put_MaximumReflectanceLevelToDisplay(double value) override
    {
        return putDouble(kMaximumReflectanceLevelToDisplay, value);
    }
    HRESULT get_OpticalPulseCalibration(double* value) override
    {
        return getDouble(kIid, kOpticalPulseCalibration, value);
    }
    HRESULT put_OpticalPulseCalibration(double value) override { return putDouble(kOpticalPulseCalibration, value); }

private:
    // Shared by the eight getters. The puts pass no IID, as they use only the unranged helper.
    static constexpr const IID& kIid = IID_IEepromPulse;
};

} // namespace module_orcad
