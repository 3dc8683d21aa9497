#include "modules/ModuleOrcaD/CalibrationConversion.h"

#include "modules/ModuleOrcaD/CalibrationEntryExchange.h"
#include "platform/com/ByteCountingStream.h"

#include <new>

namespace module_orcad {

// The records of the root and its sections; every other record's fields are in
// CalibrationEntryExchange.h. Outside an unnamed namespace, so that the lists and children
// of CalibrationExchange.h find them by their argument types.

template <class D, class R>
void exchange(D& d, IEepromNumeric4* numeric, R& record)
{
    using I = IEepromNumeric4;
    d.integer(numeric, &I::get_MemoryWidth, &I::put_MemoryWidth, record.MemoryWidth);
    d.integer(numeric, &I::get_MemoryDepth, &I::put_MemoryDepth, record.MemoryDepth);
    d.integer(numeric, &I::get_BaseSumBits, &I::put_BaseSumBits, record.BaseSumBits);
    d.number(numeric, &I::get_MaxResolution, &I::put_MaxResolution, record.MaxResolution);
    d.integer(numeric, &I::get_PhasesDcmResolution, &I::put_PhasesDcmResolution, record.PhasesDcmResolution);
    d.integer(numeric, &I::get_FrameOverhead, &I::put_FrameOverhead, record.FrameOverhead);
    d.integer(numeric, &I::get_AcquisitionOverhead, &I::put_AcquisitionOverhead, record.AcquisitionOverhead);
    d.number(numeric, &I::get_DcmStepMeanSetupTime, &I::put_DcmStepMeanSetupTime, record.DcmStepMeanSetupTime);
    d.number(numeric, &I::get_DacAdcDitherAccessTime, &I::put_DacAdcDitherAccessTime, record.DacAdcDitherAccessTime);
    d.number(numeric, &I::get_PwcPeriod, &I::put_PwcPeriod, record.PwcPeriod);
    d.number(numeric, &I::get_PwfC0, &I::put_PwfC0, record.PwfC0);
    d.number(numeric, &I::get_PwfC1, &I::put_PwfC1, record.PwfC1);
    embedded<IEepromSupplyCurrent>(d, numeric, &I::get_SupplyCurrent, record.SupplyCurrent);
    d.integer(numeric, &I::get_FPGAVersionAtCalibration, &I::put_FPGAVersionAtCalibration,
        record.FPGAVersionAtCalibration);
    d.integer(numeric, &I::get_CpldSpiBridgeVersion, &I::put_CpldSpiBridgeVersion, record.CpldSpiBridgeVersion);
}

// The obsolete VapdDacC0 and VapdDacC1 are the low-scale pair under other names: not crossed twice.
template <class D, class R>
void exchange(D& d, IEepromRxSection4* rx, R& record)
{
    using I = IEepromRxSection4;
    d.integer(rx, &I::get_HsAdcResolution, &I::put_HsAdcResolution, record.HsAdcResolution);
    d.single(rx, &I::get_HsAdcSamplingRate, &I::put_HsAdcSamplingRate, record.HsAdcSamplingRate);
    d.number(rx, &I::get_HsAdcC0, &I::put_HsAdcC0, record.HsAdcC0);
    d.number(rx, &I::get_HsAdcC1, &I::put_HsAdcC1, record.HsAdcC1);
    d.number(rx, &I::get_HsAdcOffsetTarget, &I::put_HsAdcOffsetTarget, record.HsAdcOffsetTarget);
    d.number(rx, &I::get_IdarkAdjustTzOutThreshold, &I::put_IdarkAdjustTzOutThreshold,
        record.IdarkAdjustTzOutThreshold);
    d.integer(rx, &I::get_AdcDitherDacResolution, &I::put_AdcDitherDacResolution, record.AdcDitherDacResolution);
    d.number(rx, &I::get_AdcDitherDacC0, &I::put_AdcDitherDacC0, record.AdcDitherDacC0);
    d.number(rx, &I::get_AdcDitherDacC1, &I::put_AdcDitherDacC1, record.AdcDitherDacC1);
    d.number(rx, &I::get_AdcDitherDacDelay, &I::put_AdcDitherDacDelay, record.AdcDitherDacDelay);
    d.number(rx, &I::get_AdcDitherDacDelayPeriod, &I::put_AdcDitherDacDelayPeriod, record.AdcDitherDacDelayPeriod);
    d.integer(rx, &I::get_IdarkDacResolution, &I::put_IdarkDacResolution, record.IdarkDacResolution);
    d.number(rx, &I::get_IdarkDacC0, &I::put_IdarkDacC0, record.IdarkDacC0);
    d.number(rx, &I::get_IdarkDacC1, &I::put_IdarkDacC1, record.IdarkDacC1);
    d.number(rx, &I::get_IdarkDacDelay, &I::put_IdarkDacDelay, record.IdarkDacDelay);
    d.number(rx, &I::get_IdarkDacDelayPeriod, &I::put_IdarkDacDelayPeriod, record.IdarkDacDelayPeriod);
    d.integer(rx, &I::get_VapdDacResolution, &I::put_VapdDacResolution, record.VapdDacResolution);
    d.number(rx, &I::get_VapdDacC0LowScale, &I::put_VapdDacC0LowScale, record.VapdDacC0LowScale);
    d.number(rx, &I::get_VapdDacC1LowScale, &I::put_VapdDacC1LowScale, record.VapdDacC1LowScale);
    d.number(rx, &I::get_VapdDacC0HighScale, &I::put_VapdDacC0HighScale, record.VapdDacC0HighScale);
    d.number(rx, &I::get_VapdDacC1HighScale, &I::put_VapdDacC1HighScale, record.VapdDacC1HighScale);
    d.number(rx, &I::get_VapdDacDelay, &I::put_VapdDacDelay, record.VapdDacDelay);
    d.number(rx, &I::get_VapdDacDelayPeriod, &I::put_VapdDacDelayPeriod, record.VapdDacDelayPeriod);
    embedded<IEepromSupplyCurrent>(d, rx, &I::get_VapdSupplyCurrent, record.VapdSupplyCurrent);
    d.number(rx, &I::get_ApdTemperatureC0, &I::put_ApdTemperatureC0, record.ApdTemperatureC0);
    d.number(rx, &I::get_ApdTemperatureC1, &I::put_ApdTemperatureC1, record.ApdTemperatureC1);
    d.number(rx, &I::get_ChainSelectionDelay, &I::put_ChainSelectionDelay, record.ChainSelectionDelay);
    d.number(rx, &I::get_ChainSelectionDelayPeriod, &I::put_ChainSelectionDelayPeriod,
        record.ChainSelectionDelayPeriod);
    d.number(rx, &I::get_MaxLargeDitherAmplitude, &I::put_MaxLargeDitherAmplitude, record.MaxLargeDitherAmplitude);
    d.integer(rx, &I::get_dPAQ, &I::put_dPAQ, record.dPAQ);
    d.integer(rx, &I::get_dEPP, &I::put_dEPP, record.dEPP);
    d.integer(rx, &I::get_MinimumEPP, &I::put_MinimumEPP, record.MinimumEPP);
    d.integer(rx, &I::get_EPPd, &I::put_EPPd, record.EPPd);
    d.number(rx, &I::get_TransitionLevelForRecoveryCheck, &I::put_TransitionLevelForRecoveryCheck,
        record.TransitionLevelForRecoveryCheck);
    d.template list<IEepromTz4, IEepromTz>(rx, &I::get_TzList, record.Tzs, CLSID_EepromTz);
    d.template list<IEepromVamp2, IEepromVamp>(rx, &I::get_VampList, record.Vamps, CLSID_EepromVamp);
    d.template list<IEepromApd6, IEepromApd>(rx, &I::get_ApdList, record.Apds, CLSID_EepromApd);
    embedded<IEepromVamp2>(d, rx, &I::get_VampInv, record.VampInv);
    d.number(rx, &I::get_AmpPowerUpDelay, &I::put_AmpPowerUpDelay, record.AmpPowerUpDelay);
    d.number(rx, &I::get_AmpPowerDownDelay, &I::put_AmpPowerDownDelay, record.AmpPowerDownDelay);
    d.number(rx, &I::get_ApdGainSelectionDelay, &I::put_ApdGainSelectionDelay, record.ApdGainSelectionDelay);
    d.integer(rx, &I::get_AdcTempApdResolution, &I::put_AdcTempApdResolution, record.AdcTempApdResolution);
    d.integer(rx, &I::get_DacTecApdResolution, &I::put_DacTecApdResolution, record.DacTecApdResolution);
    d.template optional<IEepromSupplyCurrent>(rx, &I::get_ApdTecSupplyCurrent, &I::put_ApdTecSupplyCurrent,
        record.ApdTecSupplyCurrent, CLSID_EepromSupplyCurrent);
}

// The locator is built anew on every crossing.
template <class D, class R>
void exchange(D& d, IEepromTxSection3* tx, R& record)
{
    using I = IEepromTxSection3;
    d.integer(tx, &I::get_VlasDacResolution, &I::put_VlasDacResolution, record.VlasDacResolution);
    d.number(tx, &I::get_VlasDacC0, &I::put_VlasDacC0, record.VlasDacC0);
    d.number(tx, &I::get_VlasDacC1, &I::put_VlasDacC1, record.VlasDacC1);
    d.number(tx, &I::get_VlasDacDelay, &I::put_VlasDacDelay, record.VlasDacDelay);
    d.number(tx, &I::get_VlasDacDelayPeriod, &I::put_VlasDacDelayPeriod, record.VlasDacDelayPeriod);
    d.number(tx, &I::get_VlasBleedDelay, &I::put_VlasBleedDelay, record.VlasBleedDelay);
    d.template optional<IEepromVfl>(tx, &I::get_Vfl, &I::put_Vfl, record.Vfl, CLSID_EepromVfl, Renewal::DeleteFirst);
    d.template list<IEepromPulsor, IEepromPulsor>(tx, &I::get_PulsorList, record.Pulsors, CLSID_EepromPulsor);
    embedded<IEepromSupplyCurrent>(d, tx, &I::get_VlasSupplyCurrent, record.VlasSupplyCurrent);
    embedded<IEepromSupplyCurrent>(d, tx, &I::get_TecSupplyCurrent, record.TecSupplyCurrent);
    d.number(tx, &I::get_ThermistorPullUpResistor, &I::put_ThermistorPullUpResistor, record.ThermistorPullUpResistor);
    d.integer(tx, &I::get_TecDacResolution, &I::put_TecDacResolution, record.TecDacResolution);
    d.integer(tx, &I::get_StandardResolutionTableToUse, &I::put_StandardResolutionTableToUse,
        record.StandardResolutionTableToUse);
    d.integer(tx, &I::get_HighResolutionTableToUse, &I::put_HighResolutionTableToUse,
        record.HighResolutionTableToUse);
    d.integer(tx, &I::get_RealTimeResolutionTableToUse, &I::put_RealTimeResolutionTableToUse,
        record.RealTimeResolutionTableToUse);
}

// Its first four values through the first interface; the glitch amplitude and the trace
// distortion only through the second, where the object has it.
template <class D, class R>
void exchange(D& d, IEepromAdcPatch* patch, R& record)
{
    using I = IEepromAdcPatch;
    d.number(patch, &I::get_AdcPipelinePatchDurationToApply, &I::put_AdcPipelinePatchDurationToApply,
        record.AdcPipelinePatchDurationToApply);
    d.number(patch, &I::get_AdcPipelinePatchFilterBandwidth, &I::put_AdcPipelinePatchFilterBandwidth,
        record.AdcPipelinePatchFilterBandwidth);
    d.integer(patch, &I::get_AdcPipelinePatchTriggerLevel, &I::put_AdcPipelinePatchTriggerLevel,
        record.AdcPipelinePatchTriggerLevel);
    d.fixedText(patch, &I::get_AdcModel, &I::put_AdcModel, record.AdcModel);
    auto second = comQuery<IEepromAdcPatch2>(patch);
    if (!second)
        return;
    d.number(second.get(), &IEepromAdcPatch2::get_RelativeGlitchAmplitude, &IEepromAdcPatch2::put_RelativeGlitchAmplitude,
        record.RelativeGlitchAmplitude);
    d.number(second.get(), &IEepromAdcPatch2::get_HighSnrMaximumTraceDistortion,
        &IEepromAdcPatch2::put_HighSnrMaximumTraceDistortion, record.HighSnrMaximumTraceDistortion);
}

template <class D, class R>
void exchange(D& d, IEepromCalibration4* root, R& record)
{
    using I = IEepromCalibration4;
    d.text(root, &I::get_OriginalPcbVersion, &I::put_OriginalPcbVersion, record.OriginalPcbVersion);
    d.text(root, &I::get_UpdatedPcbVersion, &I::put_UpdatedPcbVersion, record.UpdatedPcbVersion);
    d.text(root, &I::get_PcbSerialNumber, &I::put_PcbSerialNumber, record.PcbSerialNumber);
    d.text(root, &I::get_ProductSerialNumber, &I::put_ProductSerialNumber, record.ProductSerialNumber);
    d.text(root, &I::get_OriginalProductVersion, &I::put_OriginalProductVersion, record.OriginalProductVersion);
    d.text(root, &I::get_UpdatedProductVersion, &I::put_UpdatedProductVersion, record.UpdatedProductVersion);
    d.date(root, &I::get_ProductionDate, &I::put_ProductionDate, record.ProductionDate);
    d.date(root, &I::get_LastCalibrationDate, &I::put_LastCalibrationDate, record.LastCalibrationDate);
    d.integer(root, &I::get_BoxType, &I::put_BoxType, record.BoxType);
    d.integer(root, &I::get_DevelopmentPhase, &I::put_DevelopmentPhase, record.DevelopmentPhase);
    d.text(root, &I::get_ModelName, &I::put_ModelName, record.ModelName);
    d.text(root, &I::get_SupportedFiberCodes, &I::put_SupportedFiberCodes, record.SupportedFiberCodes);
    embedded<IEepromNumeric4>(d, root, &I::get_Numeric, record.Numeric);
    embedded<IEepromRxSection4>(d, root, &I::get_RxSection, record.RxSection);
    embedded<IEepromTxSection3>(d, root, &I::get_TxSection, record.TxSection);
    embedded<IEepromOptical3>(d, root, &I::get_Optical, record.Optical);
    embedded<IEepromSupplyCurrent>(d, root, &I::get_PowerEnableSupplyCurrent, record.PowerEnableSupplyCurrent);
    d.template optional<IEepromAdcPatch>(root, &I::get_AdcPatch, &I::put_AdcPatch, record.AdcPatch,
        CLSID_EepromAdcPatch);
    d.template optional<IEepromOptical3>(root, &I::get_Optical2, &I::put_Optical2, record.Optical2,
        CLSID_EepromOptical);
    d.text(root, &I::get_TxPcbSerialNumber, &I::put_TxPcbSerialNumber, record.TxPcbSerialNumber);
    d.integer(root, &I::get_NonStandardProductNumber, &I::put_NonStandardProductNumber,
        record.NonStandardProductNumber);
    d.integer(root, &I::get_DuveFamily, &I::put_DuveFamily, record.DuveFamily);
}

namespace {

// The power codes of the identification's power byte, in watts.
double embeddedSoftwarePower(BYTE code)
{
    switch (code) {
    case 0:
        return 0.199;
    case 1:
        return 1.199;
    case 2:
        return 1.999;
    default:
        return code;
    }
}

} // namespace

void FillCalibrationFromEepromObject(IEepromCalibration* tree, CCalibration& calibration)
{
    if (!tree)
        ThrowError(E_POINTER);
    ToRecord d;
    exchange(d, requireInterface<IEepromCalibration4>(tree).get(), calibration);
}

void CreateEepromCalibrationObject(const CCalibration& calibration, IEepromCalibration* tree)
{
    if (!tree)
        ThrowError(E_POINTER);
    ToObject d;
    exchange(d, requireInterface<IEepromCalibration4>(tree).get(), calibration);
}

HRESULT CreateEepromIdentificationObject(const CIdentification& identification, IEepromIdentification* target)
{
    if (!target)
        ThrowError(E_POINTER);
    using I = IEepromIdentification;
    const Bstr serialNumber = stringOf(identification.SerialNumber);
    call(target, &I::put_ModuleId, identification.ModuleId);
    call(target, &I::put_Version, identification.Version);
    call(target, &I::put_SerialNumber, serialNumber.get());
    call(target, &I::put_BoxType, static_cast<EBoxType>(identification.BoxType));
    call(target, &I::put_ModelNumber, identification.ModelNumber);
    call(target, &I::put_HardwareVersion, static_cast<SHORT>(identification.HardwareVersion));
    call(target, &I::put_NumberOfSlots, static_cast<SHORT>(identification.Slots & 0x0F));
    call(target, &I::put_ConnectorPosition, static_cast<SHORT>(identification.Slots >> 4));
    call(target, &I::put_PowerEmbedSoft3Volt, embeddedSoftwarePower(identification.Power >> 4));
    call(target, &I::put_PowerEmbedSoft5Volt, embeddedSoftwarePower(identification.Power & 0x0F));
    const HRESULT last = target->put_DevelopmentPhase(static_cast<EModuleDevelopmentPhase>(identification.DevelopmentPhase));
    throwIfFailed(last, target, IID_IEepromIdentification);
    return last;
}

void replaceCalibration(IUnknown* tree, CCalibration& moduleRecord)
{
    auto root = comQuery<IEepromCalibration>(tree);
    if (!root)
        ThrowError(E_INVALIDARG);
    try {
        auto fresh = std::make_unique<CCalibration>();
        FillCalibrationFromEepromObject(root.get(), *fresh);
        moduleRecord = std::move(*fresh);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

ComPtr<IEepromCalibration> calibrationTree(const CCalibration& record)
{
    auto tree = createCalibrationObject<IEepromCalibration>(CLSID_EepromCalibration);
    CreateEepromCalibrationObject(record, tree.get());
    // One save with clear dirty cleans every object of the tree; its bytes go nowhere.
    auto persist = requireInterface<IPersistStreamInit>(tree.get());
    ByteCountingStream sink;
    throwIfFailed(persist->Save(&sink, TRUE), persist.get(), IID_IPersistStreamInit);
    return tree;
}

ComPtr<IEepromIdentification> identificationObject(const CIdentification& identification)
{
    auto object = createCalibrationObject<IEepromIdentification>(CLSID_EepromIdentification);
    CreateEepromIdentificationObject(identification, object.get());
    return object;
}

} // namespace module_orcad
