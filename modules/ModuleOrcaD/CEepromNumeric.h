/*
 * Exposes one COM calibration object almost wholly through a table: an enum numbers the fields, a
 * parallel array gives the name, kind and first stream version, and the accessors forward to
 * helpers inherited from CalibrationObject with the number of the field. The accessors keep no
 * state and convert no units, so a caller gets and sets values in the units listed below. Adding a
 * property means changing the enum, the table, the accessor pair and the stream version together.
 */
#pragma once
// The numeric (digital acquisition) board: the acquisition memory's width (bits) and depth (a
// power of 2), the base sum's bits, the maximum resolution and the pulse-width generator's
// period and coefficients (s), the DCM phase resolution, the frame and acquisition overheads in
// sampling periods, the DCM and dither DAC timings (s), the FPGA and CPLD versions recorded at
// calibration, and the board's own supply current. No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// DispatchImpl is given only the newest interface, yet the overrides cover the properties of all
// four, so IEepromNumeric4 has to carry those of the earlier three. The class passes itself to
// CalibrationObject, which lets the base reach the static table and version constants without
// virtual calls.
class CEepromNumeric : public CalibrationObject<CEepromNumeric>, public DispatchImpl<IEepromNumeric4> {
public:
    static constexpr CLSID kClsid = CLSID_EepromNumeric;
    // Equals the highest firstVersion in kFields. The next added field would take firstVersion = 5
    // and raise this to 5 as well; with only one of them changed, the table and the stream number
    // would disagree about which fields a stream holds.
    static constexpr DWORD kStreamVersion = 4;
    // Entries without a firstVersion date from this version. By the table, version 1 has 11
    // fields, version 2 has 13, version 3 has 14 and version 4 has 15.
    static constexpr DWORD kOldestStreamVersion = 1;
    // The order must match kFields entry for entry, since an accessor names its field only by this
    // number: kSupplyCurrent is 0 and kCpldSpiBridgeVersion is 14, the last of 15 entries.
    // Inserting a name in one list alone would make the later accessors work on their neighbour's
    // field.
    enum Field : size_t {
        kSupplyCurrent, kMemoryWidth, kMemoryDepth, kBaseSumBits, kMaxResolution, kPwcPeriod, kPwfC0, kPwfC1,
        kPhasesDcmResolution, kFrameOverhead, kAcquisitionOverhead, kDcmStepMeanSetupTime, kDacAdcDitherAccessTime,
        kFPGAVersionAtCalibration, kCpldSpiBridgeVersion,
    };
    // The kind has to agree with the helper the accessor calls: Double goes with getDouble and
    // putDouble, Int32 and UInt8 with getInt32 and putInt32. The child entry also names its
    // interface and class. New entries belong at the end, so that existing numbers stay as they
    // are.
    static constexpr FieldDesc kFields[] = {
        {.name = u"SupplyCurrent", .kind = FieldKind::FixedChild, .childInterface = &IID_IEepromSupplyCurrent,
            .childClass = &CLSID_EepromSupplyCurrent},
        {.name = u"MemoryWidth", .kind = FieldKind::Int32},
        {.name = u"MemoryDepth", .kind = FieldKind::Int32},
        {.name = u"BaseSumBits", .kind = FieldKind::Int32},
        {.name = u"MaxResolution", .kind = FieldKind::Double},
        {.name = u"PwcPeriod", .kind = FieldKind::Double},
        {.name = u"PwfC0", .kind = FieldKind::Double},
        {.name = u"PwfC1", .kind = FieldKind::Double},
        {.name = u"PhasesDcmResolution", .kind = FieldKind::UInt8},
        {.name = u"FrameOverhead", .kind = FieldKind::Int32},
        {.name = u"AcquisitionOverhead", .kind = FieldKind::Int32},
        {.name = u"DcmStepMeanSetupTime", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"DacAdcDitherAccessTime", .kind = FieldKind::Double, .firstVersion = 2},
        {.name = u"FPGAVersionAtCalibration", .kind = FieldKind::Int32, .firstVersion = 3},
        {.name = u"CpldSpiBridgeVersion", .kind = FieldKind::Int32, .firstVersion = 4},
    };
    using Interfaces = ChainInterfaces<IEepromNumeric4, IEepromNumeric, IEepromNumeric2, IEepromNumeric3>;
    using ErrorInterfaces = InterfaceList<IEepromNumeric, IEepromNumeric2, IEepromNumeric3, IEepromNumeric4>;

    // The child has a getter but no put: a caller can obtain this object but not replace it here.
    HRESULT get_SupplyCurrent(IEepromSupplyCurrent** value) override { return getChild(kIid, kSupplyCurrent, value); }
    HRESULT get_MemoryWidth(LONG* value) override { return getInt32(kIid, kMemoryWidth, value); }
    HRESULT put_MemoryWidth(LONG value) override { return putInt32(kMemoryWidth, value); }
    HRESULT get_MemoryDepth(LONG* value) override { return getInt32(kIid, kMemoryDepth, value); }
    HRESULT put_MemoryDepth(LONG value) override { return putInt32(kMemoryDepth, value); }
    HRESULT get_BaseSumBits(LONG* value) override { return getInt32(kIid, kBaseSumBits, value); }
    HRESULT put_BaseSumBits(LONG value) override { return putInt32(kBaseSumBits, value); }
    HRESULT get_MaxResolution(double* value) override { return getDouble(kIid, kMaxResolution, value); }
    HRESULT put_MaxResolution(double value) override { return putDouble(kMaxResolution, value); }
    HRESULT get_PwcPeriod(double* value) override { return getDouble(kIid, kPwcPeriod, value); }
    HRESULT put_PwcPeriod(double value) override { return putDouble(kPwcPeriod, value); }
    HRESULT get_PwfC0(double* value) override { return getDouble(kIid, kPwfC0, value); }
    HRESULT put_PwfC0(double value) override { return putDouble(kPwfC0, value); }
    HRESULT get_PwfC1(double* value) override { return getDouble(kIid, kPwfC1, value); }
    HRESULT put_PwfC1(double value) override { return putDouble(kPwfC1, value); }
    // The integer helper takes a BYTE pointer here and a LONG pointer elsewhere, so it must write
    // at the width of the pointed-to type; a cast to LONG* would overwrite three bytes beyond the
    // caller's variable.
    HRESULT get_PhasesDcmResolution(BYTE* value) override { return getInt32(kIid, kPhasesDcmResolution, value); }
    HRESULT put_PhasesDcmResolution(BYTE value) override { return putInt32(kPhasesDcmResolution, value); }
    HRESULT get_FrameOverhead(LONG* value) override { return getInt32(kIid, kFrameOverhead, value); }
    HRESULT put_FrameOverhead(LONG value) override { return putInt32(kFrameOverhead, value); }
    HRESULT get_AcquisitionOverhead(LONG* value) override { return getInt32(kIid, kAcquisitionOverhead, value); }
    HRESULT put_AcquisitionOverhead(LONG value) override { return putInt32(kAcquisitionOverhead, value); }
    HRESULT get_DcmStepMeanSetupTime(double* value) override
    {
        // The IID follows the firstVersion of the field: 2 goes with IEepromNumeric2, 3 with
        // IEepromNumeric3 and 4 with IEepromNumeric4, while fields without one use kIid. Keep the
        // pair in step when adding a getter.
        return getDouble(IID_IEepromNumeric2, kDcmStepMeanSetupTime, value);
    }
    HRESULT put_DcmStepMeanSetupTime(double value) override { return putDouble(kDcmStepMeanSetupTime, value); }
    HRESULT get_DacAdcDitherAccessTime(double* value) override
    {
        return getDouble(IID_IEepromNumeric2, kDacAdcDitherAccessTime, value);
    }
    HRESULT put_DacAdcDitherAccessTime(double value) override { return putDouble(kDacAdcDitherAccessTime, value); }
    HRESULT get_FPGAVersionAtCalibration(LONG* value) override
    {
        return getInt32(IID_IEepromNumeric3, kFPGAVersionAtCalibration, value);
    }
    HRESULT put_FPGAVersionAtCalibration(LONG value) override { return putInt32(kFPGAVersionAtCalibration, value); }
    HRESULT get_CpldSpiBridgeVersion(LONG* value) override
    {
        return getInt32(IID_IEepromNumeric4, kCpldSpiBridgeVersion, value);
    }
    HRESULT put_CpldSpiBridgeVersion(LONG value) override { return putInt32(kCpldSpiBridgeVersion, value); }

private:
    // A reference to the IID of the first interface, not a copy. Member bodies above can use it
    // although it is declared last, because they are compiled as if the class were complete.
    static constexpr const IID& kIid = IID_IEepromNumeric;
};

} // namespace module_orcad
