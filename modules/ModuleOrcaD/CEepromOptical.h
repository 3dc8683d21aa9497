/*
 * Holds the calibration record of an optical section as a numbered field table with thin COM
 * accessors over the CalibrationObject helpers. Losses, length and port are forwarded as given,
 * whereas the six statuses and the fibre code go through a put that also receives two limiting
 * enumerators. The statuses share one private helper, so their limits are set in a single place.
 */
#pragma once
// One optical section: the typical losses between laser, output and APD (dB), the internal
// fibre's minimum length (m), six test statuses, the fibre code and the output port.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

// The three interface generations are served by one object through IEepromOptical3, whose methods
// include those of the earlier two, as the overrides below require.
class CEepromOptical : public CalibrationObject<CEepromOptical>, public DispatchImpl<IEepromOptical3> {
public:
    static constexpr CLSID kClsid = CLSID_EepromOptical;
    // Matches the last entry of the table, OutputPort with firstVersion = 3. Raise it together
    // with any field added after that one.
    static constexpr DWORD kStreamVersion = 3;
    static constexpr DWORD kOldestStreamVersion = 1;
    // Positions must stay equal to those in kFields: the losses and length are 0 to 2, the
    // statuses 3 to 8, kFiberCode 9 and kOutputPort 10.
    enum Field : size_t {
        kTypicalLaserToOutputLoss, kTypicalOutputToApdLoss, kInternalFiberMinimumLength, kDynamicRangeTestStatus,
        kLinearityTestStatus, kMeasurementTestStatus, kLossExactitudeTestStatus, kDeadZoneTestStatus,
        kOverTemperatureTestStatus, kFiberCode, kOutputPort,
    };
    // The statuses and the fibre code are enums at the interface but are stored as Int32, so the
    // table knows nothing of their permitted values; those are given only in the put methods. By
    // the version marks, a version 1 stream has the first nine fields, version 2 adds the fibre
    // code and version 3 the port.
    static constexpr FieldDesc kFields[] = {
        {.name = u"TypicalLaserToOutputLoss", .kind = FieldKind::Double},
        {.name = u"TypicalOutputToApdLoss", .kind = FieldKind::Double},
        {.name = u"InternalFiberMinimumLength", .kind = FieldKind::Double},
        {.name = u"DynamicRangeTestStatus", .kind = FieldKind::Int32},
        {.name = u"LinearityTestStatus", .kind = FieldKind::Int32},
        {.name = u"MeasurementTestStatus", .kind = FieldKind::Int32},
        {.name = u"LossExactitudeTestStatus", .kind = FieldKind::Int32},
        {.name = u"DeadZoneTestStatus", .kind = FieldKind::Int32},
        {.name = u"OverTemperatureTestStatus", .kind = FieldKind::Int32},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .firstVersion = 2},
        {.name = u"OutputPort", .kind = FieldKind::UInt8, .firstVersion = 3},
    };
    using Interfaces = ChainInterfaces<IEepromOptical3, IEepromOptical, IEepromOptical2>;
    using ErrorInterfaces = InterfaceList<IEepromOptical, IEepromOptical2, IEepromOptical3>;

    HRESULT get_TypicalLaserToOutputLoss(double* value) override
    {
        return getDouble(kIid, kTypicalLaserToOutputLoss, value);
    }
    HRESULT put_TypicalLaserToOutputLoss(double value) override { return putDouble(kTypicalLaserToOutputLoss, value); }
    HRESULT get_TypicalOutputToApdLoss(double* value) override { return getDouble(kIid, kTypicalOutputToApdLoss, value); }
    HRESULT put_TypicalOutputToApdLoss(double value) override { return putDouble(kTypicalOutputToApdLoss, value); }
    HRESULT get_InternalFiberMinimumLength(double* value) override
    {
        return getDouble(kIid, kInternalFiberMinimumLength, value);
    }
    HRESULT put_InternalFiberMinimumLength(double value) override
    {
        return putDouble(kInternalFiberMinimumLength, value);
    }
    HRESULT get_DynamicRangeTestStatus(ECalibrationStatus* value) override
    {
        // The caller's enum pointer goes straight to the integer helper, with no range arguments.
        // Limits are passed on the way in only, so a getter does not restrict what it reports.
        return getInt32(kIid, kDynamicRangeTestStatus, value);
    }
    HRESULT put_DynamicRangeTestStatus(ECalibrationStatus value) override
    {
        // The enum converts implicitly to the LONG that putStatus takes. Calling putInt32 directly
        // here would compile too, but would leave out the status limits.
        return putStatus(kDynamicRangeTestStatus, value);
    }
    HRESULT get_LinearityTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kLinearityTestStatus, value);
    }
    HRESULT put_LinearityTestStatus(ECalibrationStatus value) override { return putStatus(kLinearityTestStatus, value); }
    HRESULT get_MeasurementTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kMeasurementTestStatus, value);
    }
    HRESULT put_MeasurementTestStatus(ECalibrationStatus value) override
    {
        return putStatus(kMeasurementTestStatus, value);
    }
    HRESULT get_LossExactitudeTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kLossExactitudeTestStatus, value);
    }
    HRESULT put_LossExactitudeTestStatus(ECalibrationStatus value) override
    {
        return putStatus(kLossExactitudeTestStatus, value);
    }
    HRESULT get_DeadZoneTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kDeadZoneTestStatus, value);
    }
    HRESULT put_DeadZoneTestStatus(ECalibrationStatus value) override { return putStatus(kDeadZoneTestStatus, value); }
    HRESULT get_OverTemperatureTestStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kOverTemperatureTestStatus, value);
    }
    HRESULT put_OverTemperatureTestStatus(ECalibrationStatus value) override
    {
        return putStatus(kOverTemperatureTestStatus, value);
    }
    // The fibre code came with the second interface, so its IID is passed instead of kIid, in line
    // with firstVersion = 2 in the table.
    HRESULT get_FiberCode(EFiberCode* value) override { return getInt32(IID_IEepromOptical2, kFiberCode, value); }
    HRESULT put_FiberCode(EFiberCode value) override
    {
        // Unlike the plain puts, the ranged put takes an IID, and it must be that of the interface
        // owning the property. FiberB comes first and FiberA second, the same positions that
        // NotDone and NotApplicable have in putStatus; keep that order, which follows the
        // enumerators' values and not the alphabet.
        return putInt32Within(IID_IEepromOptical2, kFiberCode, value, FiberB, FiberA);
    }
    HRESULT get_OutputPort(BYTE* value) override { return getInt32(IID_IEepromOptical3, kOutputPort, value); }
    // The parameter type alone confines the port to 0 to 255; widening a BYTE to the integer
    // helper loses nothing.
    HRESULT put_OutputPort(BYTE value) override { return putInt32(kOutputPort, value); }

private:
    static constexpr const IID& kIid = IID_IEepromOptical;

    // Common path for the six status puts. It can fix kIid because all six properties carry no
    // firstVersion and so belong to the first interface; a status added with a later interface
    // would need its own IID. A new status value outside NotDone to NotApplicable means changing
    // the limits here, once for all six.
    HRESULT putStatus(size_t field, LONG value) { return putInt32Within(kIid, field, value, NotDone, NotApplicable); }
};

} // namespace module_orcad
