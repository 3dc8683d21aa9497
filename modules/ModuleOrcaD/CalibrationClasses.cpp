// The server's calibration classes: what registration writes and the only classes the server
// creates for a stream, a parent or a conversion.

#include "modules/ModuleOrcaD/CalibrationClasses.h"

#include "modules/ModuleOrcaD/CEepromAdcPatch.h"
#include "modules/ModuleOrcaD/CEepromApd.h"
#include "modules/ModuleOrcaD/CEepromApdCollection.h"
#include "modules/ModuleOrcaD/CEepromApdGain.h"
#include "modules/ModuleOrcaD/CEepromApdGainCollection.h"
#include "modules/ModuleOrcaD/CEepromCalibration.h"
#include "modules/ModuleOrcaD/CEepromFresnelCorrection.h"
#include "modules/ModuleOrcaD/CEepromFresnelCorrectionCollection.h"
#include "modules/ModuleOrcaD/CEepromIdentification.h"
#include "modules/ModuleOrcaD/CEepromLaser.h"
#include "modules/ModuleOrcaD/CEepromNumeric.h"
#include "modules/ModuleOrcaD/CEepromOptical.h"
#include "modules/ModuleOrcaD/CEepromPulse.h"
#include "modules/ModuleOrcaD/CEepromPulseCollection.h"
#include "modules/ModuleOrcaD/CEepromPulsor.h"
#include "modules/ModuleOrcaD/CEepromPulsorCollection.h"
#include "modules/ModuleOrcaD/CEepromRxGainMode.h"
#include "modules/ModuleOrcaD/CEepromRxGainModeCollection.h"
#include "modules/ModuleOrcaD/CEepromRxSection.h"
#include "modules/ModuleOrcaD/CEepromSupplyCurrent.h"
#include "modules/ModuleOrcaD/CEepromTailingCorrection.h"
#include "modules/ModuleOrcaD/CEepromTemperatureCalibration.h"
#include "modules/ModuleOrcaD/CEepromTemperatureCalibrationCollection.h"
#include "modules/ModuleOrcaD/CEepromThermistor.h"
#include "modules/ModuleOrcaD/CEepromTxSection.h"
#include "modules/ModuleOrcaD/CEepromTz.h"
#include "modules/ModuleOrcaD/CEepromTzCollection.h"
#include "modules/ModuleOrcaD/CEepromVamp.h"
#include "modules/ModuleOrcaD/CEepromVampCollection.h"
#include "modules/ModuleOrcaD/CEepromVfl.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ErrorInfo.h"

#include <algorithm>

namespace module_orcad {

namespace {

// The root is registered under the word CalibrationEeprom, its clients' name for it.
constexpr server::ClassEntry kCalibrationClasses[] = {
    {CLSID_EepromAdcPatch, "Rera.ModuleOrcaD.EepromAdcPatch.1", "Rera.ModuleOrcaD.EepromAdcPatch",
        "RERA ModuleOrcaD EepromAdcPatch Class", "Both", true, &ClassFactory<CEepromAdcPatch>::getClassObject},
    {CLSID_EepromApd, "Rera.ModuleOrcaD.EepromApd.1", "Rera.ModuleOrcaD.EepromApd",
        "RERA ModuleOrcaD EepromApd Class", "Both", true, &ClassFactory<CEepromApd>::getClassObject},
    {CLSID_EepromApdGain, "Rera.ModuleOrcaD.EepromApdGain.1", "Rera.ModuleOrcaD.EepromApdGain",
        "RERA ModuleOrcaD EepromApdGain Class", "Both", true, &ClassFactory<CEepromApdGain>::getClassObject},
    {CLSID_EepromCalibration, "Rera.ModuleOrcaD.CalibrationEeprom.1", "Rera.ModuleOrcaD.CalibrationEeprom",
        "RERA ModuleOrcaD CalibrationEeprom Class", "Both", true, &ClassFactory<CEepromCalibration>::getClassObject},
    {CLSID_EepromFresnelCorrection, "Rera.ModuleOrcaD.EepromFresnelCorrection.1", "Rera.ModuleOrcaD.EepromFresnelCorrection",
        "RERA ModuleOrcaD EepromFresnelCorrection Class", "Both", true, &ClassFactory<CEepromFresnelCorrection>::getClassObject},
    {CLSID_EepromIdentification, "Rera.ModuleOrcaD.EepromIdentification.1", "Rera.ModuleOrcaD.EepromIdentification",
        "RERA ModuleOrcaD EepromIdentification Class", "Both", true, &ClassFactory<CEepromIdentification>::getClassObject},
    {CLSID_EepromLaser, "Rera.ModuleOrcaD.EepromLaser.1", "Rera.ModuleOrcaD.EepromLaser",
        "RERA ModuleOrcaD EepromLaser Class", "Both", true, &ClassFactory<CEepromLaser>::getClassObject},
    {CLSID_EepromNumeric, "Rera.ModuleOrcaD.EepromNumeric.1", "Rera.ModuleOrcaD.EepromNumeric",
        "RERA ModuleOrcaD EepromNumeric Class", "Both", true, &ClassFactory<CEepromNumeric>::getClassObject},
    {CLSID_EepromOptical, "Rera.ModuleOrcaD.EepromOptical.1", "Rera.ModuleOrcaD.EepromOptical",
        "RERA ModuleOrcaD EepromOptical Class", "Both", true, &ClassFactory<CEepromOptical>::getClassObject},
    {CLSID_EepromPulse, "Rera.ModuleOrcaD.EepromPulse.1", "Rera.ModuleOrcaD.EepromPulse",
        "RERA ModuleOrcaD EepromPulse Class", "Both", true, &ClassFactory<CEepromPulse>::getClassObject},
    {CLSID_EepromPulsor, "Rera.ModuleOrcaD.EepromPulsor.1", "Rera.ModuleOrcaD.EepromPulsor",
        "RERA ModuleOrcaD EepromPulsor Class", "Both", true, &ClassFactory<CEepromPulsor>::getClassObject},
    {CLSID_EepromRxGainMode, "Rera.ModuleOrcaD.EepromRxGainMode.1", "Rera.ModuleOrcaD.EepromRxGainMode",
        "RERA ModuleOrcaD EepromRxGainMode Class", "Both", true, &ClassFactory<CEepromRxGainMode>::getClassObject},
    {CLSID_EepromRxSection, "Rera.ModuleOrcaD.EepromRxSection.1", "Rera.ModuleOrcaD.EepromRxSection",
        "RERA ModuleOrcaD EepromRxSection Class", "Both", true, &ClassFactory<CEepromRxSection>::getClassObject},
    {CLSID_EepromSupplyCurrent, "Rera.ModuleOrcaD.EepromSupplyCurrent.1", "Rera.ModuleOrcaD.EepromSupplyCurrent",
        "RERA ModuleOrcaD EepromSupplyCurrent Class", "Both", true, &ClassFactory<CEepromSupplyCurrent>::getClassObject},
    {CLSID_EepromTailingCorrection, "Rera.ModuleOrcaD.EepromTailingCorrection.1", "Rera.ModuleOrcaD.EepromTailingCorrection",
        "RERA ModuleOrcaD EepromTailingCorrection Class", "Both", true, &ClassFactory<CEepromTailingCorrection>::getClassObject},
    {CLSID_EepromTemperatureCalibration, "Rera.ModuleOrcaD.EepromTemperatureCalibration.1", "Rera.ModuleOrcaD.EepromTemperatureCalibration",
        "RERA ModuleOrcaD EepromTemperatureCalibration Class", "Both", true, &ClassFactory<CEepromTemperatureCalibration>::getClassObject},
    {CLSID_EepromThermistor, "Rera.ModuleOrcaD.EepromThermistor.1", "Rera.ModuleOrcaD.EepromThermistor",
        "RERA ModuleOrcaD EepromThermistor Class", "Both", true, &ClassFactory<CEepromThermistor>::getClassObject},
    {CLSID_EepromTxSection, "Rera.ModuleOrcaD.EepromTxSection.1", "Rera.ModuleOrcaD.EepromTxSection",
        "RERA ModuleOrcaD EepromTxSection Class", "Both", true, &ClassFactory<CEepromTxSection>::getClassObject},
    {CLSID_EepromTz, "Rera.ModuleOrcaD.EepromTz.1", "Rera.ModuleOrcaD.EepromTz",
        "RERA ModuleOrcaD EepromTz Class", "Both", true, &ClassFactory<CEepromTz>::getClassObject},
    {CLSID_EepromVamp, "Rera.ModuleOrcaD.EepromVamp.1", "Rera.ModuleOrcaD.EepromVamp",
        "RERA ModuleOrcaD EepromVamp Class", "Both", true, &ClassFactory<CEepromVamp>::getClassObject},
    {CLSID_EepromVfl, "Rera.ModuleOrcaD.EepromVfl.1", "Rera.ModuleOrcaD.EepromVfl",
        "RERA ModuleOrcaD EepromVfl Class", "Both", true, &ClassFactory<CEepromVfl>::getClassObject},
    {CLSID_EepromApdCollection, "Rera.ModuleOrcaD.EepromApdCollection.1", "Rera.ModuleOrcaD.EepromApdCollection",
        "RERA ModuleOrcaD EepromApdCollection Class", "Both", true, &ClassFactory<CEepromApdCollection>::getClassObject},
    {CLSID_EepromApdGainCollection, "Rera.ModuleOrcaD.EepromApdGainCollection.1", "Rera.ModuleOrcaD.EepromApdGainCollection",
        "RERA ModuleOrcaD EepromApdGainCollection Class", "Both", true, &ClassFactory<CEepromApdGainCollection>::getClassObject},
    {CLSID_EepromFresnelCorrectionCollection, "Rera.ModuleOrcaD.EepromFresnelCorrectionCollection.1", "Rera.ModuleOrcaD.EepromFresnelCorrectionCollection",
        "RERA ModuleOrcaD EepromFresnelCorrectionCollection Class", "Both", true, &ClassFactory<CEepromFresnelCorrectionCollection>::getClassObject},
    {CLSID_EepromPulseCollection, "Rera.ModuleOrcaD.EepromPulseCollection.1", "Rera.ModuleOrcaD.EepromPulseCollection",
        "RERA ModuleOrcaD EepromPulseCollection Class", "Both", true, &ClassFactory<CEepromPulseCollection>::getClassObject},
    {CLSID_EepromPulsorCollection, "Rera.ModuleOrcaD.EepromPulsorCollection.1", "Rera.ModuleOrcaD.EepromPulsorCollection",
        "RERA ModuleOrcaD EepromPulsorCollection Class", "Both", true, &ClassFactory<CEepromPulsorCollection>::getClassObject},
    {CLSID_EepromRxGainModeCollection, "Rera.ModuleOrcaD.EepromRxGainModeCollection.1", "Rera.ModuleOrcaD.EepromRxGainModeCollection",
        "RERA ModuleOrcaD EepromRxGainModeCollection Class", "Both", true, &ClassFactory<CEepromRxGainModeCollection>::getClassObject},
    {CLSID_EepromTemperatureCalibrationCollection, "Rera.ModuleOrcaD.EepromTemperatureCalibrationCollection.1", "Rera.ModuleOrcaD.EepromTemperatureCalibrationCollection",
        "RERA ModuleOrcaD EepromTemperatureCalibrationCollection Class", "Both", true, &ClassFactory<CEepromTemperatureCalibrationCollection>::getClassObject},
    {CLSID_EepromTzCollection, "Rera.ModuleOrcaD.EepromTzCollection.1", "Rera.ModuleOrcaD.EepromTzCollection",
        "RERA ModuleOrcaD EepromTzCollection Class", "Both", true, &ClassFactory<CEepromTzCollection>::getClassObject},
    {CLSID_EepromVampCollection, "Rera.ModuleOrcaD.EepromVampCollection.1", "Rera.ModuleOrcaD.EepromVampCollection",
        "RERA ModuleOrcaD EepromVampCollection Class", "Both", true, &ClassFactory<CEepromVampCollection>::getClassObject},
};

} // namespace

std::span<const server::ClassEntry> calibrationClasses()
{
    return kCalibrationClasses;
}

ComPtr<IUnknown> CreateInstanceWithErrorInfo(REFCLSID clsid, REFIID iid)
{
    const auto* entry = std::find_if(std::begin(kCalibrationClasses), std::end(kCalibrationClasses),
        [&](const server::ClassEntry& candidate) { return candidate.clsid == clsid; });
    if (entry == std::end(kCalibrationClasses))
        ThrowError(kInvalidStreamFormat);
    // A stale error object of an earlier call must not pass for the creation's own.
    SetErrorInfo(0, nullptr);
    ComPtr<IClassFactory> factory;
    HRESULT hr = entry->getClassObject(IID_IClassFactory, factory.putVoid());
    ComPtr<IUnknown> object;
    if (SUCCEEDED(hr))
        hr = factory->CreateInstance(nullptr, iid, object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

} // namespace module_orcad
