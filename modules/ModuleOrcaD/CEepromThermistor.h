#pragma once
// An APD's thermistor: its pull-up and nominal resistance (ohm), nominal temperature (degrees C)
// and beta. No put checks its value.

#include "modules/ModuleOrcaD/CalibrationObject.h"

namespace module_orcad {

class CEepromThermistor : public CalibrationObject<CEepromThermistor>, public DispatchImpl<IEepromThermistor> {
public:
    static constexpr CLSID kClsid = CLSID_EepromThermistor;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kPullUpResistor, kNominalResistance, kNominalTemperature, kBeta };
    static constexpr FieldDesc kFields[] = {
        {.name = u"PullUpResistor", .kind = FieldKind::Double},
        {.name = u"NominalResistance", .kind = FieldKind::Double},
        {.name = u"NominalTemperature", .kind = FieldKind::Double},
        {.name = u"Beta", .kind = FieldKind::Double},
    };
    using Interfaces = ChainInterfaces<IEepromThermistor>;
    using ErrorInterfaces = InterfaceList<IEepromThermistor>;

    HRESULT get_PullUpResistor(double* value) override { return getDouble(kIid, kPullUpResistor, value); }
    HRESULT put_PullUpResistor(double value) override { return putDouble(kPullUpResistor, value); }
    HRESULT get_NominalResistance(double* value) override { return getDouble(kIid, kNominalResistance, value); }
    HRESULT put_NominalResistance(double value) override { return putDouble(kNominalResistance, value); }
    HRESULT get_NominalTemperature(double* value) override { return getDouble(kIid, kNominalTemperature, value); }
    HRESULT put_NominalTemperature(double value) override { return putDouble(kNominalTemperature, value); }
    HRESULT get_Beta(double* value) override { return getDouble(kIid, kBeta, value); }
    HRESULT put_Beta(double value) override { return putDouble(kBeta, value); }

private:
    static constexpr const IID& kIid = IID_IEepromThermistor;
};

} // namespace module_orcad
