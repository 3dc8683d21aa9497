#pragma once
// One pulse generator of the transmitter card: its position, its resistor value (ohm), the time
// (s) its pulse takes to reach the output connector with that time's calibration status, and the
// laser on it, if any.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromPulsor : public CalibrationObject<CEepromPulsor>, public DispatchImpl<IEepromPulsor> {
public:
    static constexpr CLSID kClsid = CLSID_EepromPulsor;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kLaser, kPosition, kResistorValue, kTimeToOutputConnector, kTimeToOutputConnectorCalibrationStatus };
    static constexpr FieldDesc kFields[] = {
        {.name = u"Laser", .kind = FieldKind::Child, .childInterface = &IID_IEepromLaser, .bagAsDispatch = true},
        {.name = u"Position", .kind = FieldKind::UInt8},
        {.name = u"ResistorValue", .kind = FieldKind::Double},
        {.name = u"TimeToOutputConnector", .kind = FieldKind::Double},
        {.name = u"TimeToOutputConnectorCalibrationStatus", .kind = FieldKind::Int32},
    };
    using Interfaces = ChainInterfaces<IEepromPulsor>;
    using ErrorInterfaces = InterfaceList<IEepromPulsor>;

    HRESULT get_Laser(IEepromLaser** value) override { return getChild(kIid, kLaser, value); }
    HRESULT put_Laser(IEepromLaser* value) override { return putChild(kIid, kLaser, value); }
    HRESULT get_Position(BYTE* value) override { return getInt32(kIid, kPosition, value); }
    HRESULT put_Position(BYTE value) override { return putInt32(kPosition, value); }
    HRESULT get_ResistorValue(double* value) override { return getDouble(kIid, kResistorValue, value); }
    HRESULT put_ResistorValue(double value) override { return putDouble(kResistorValue, value); }
    HRESULT get_TimeToOutputConnector(double* value) override { return getDouble(kIid, kTimeToOutputConnector, value); }
    HRESULT put_TimeToOutputConnector(double value) override { return putDouble(kTimeToOutputConnector, value); }
    HRESULT get_TimeToOutputConnectorCalibrationStatus(ECalibrationStatus* value) override
    {
        return getInt32(kIid, kTimeToOutputConnectorCalibrationStatus, value);
    }
    HRESULT put_TimeToOutputConnectorCalibrationStatus(ECalibrationStatus value) override
    {
        return putInt32Within(kIid, kTimeToOutputConnectorCalibrationStatus, value, NotDone, NotApplicable);
    }

private:
    static constexpr const IID& kIid = IID_IEepromPulsor;
};

} // namespace module_orcad
