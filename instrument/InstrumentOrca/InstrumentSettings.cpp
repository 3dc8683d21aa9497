// Keeping the instrument's copy of the settings and its module in step: the refresh copies the
// module's current settings in and resets the instrument's own; the push sends the stored
// settings to the module. Both run inside members that hold the object lock.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"

namespace instrument_orca {

namespace {

bool flag(VARIANT_BOOL value)
{
    return value != 0;
}

VARIANT_BOOL automationBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

struct CInstrumentOrca::SettingsSnapshot {
    double wavelength, range, pulse;
    EFiberCode fiberCode;
    LONG time, numberOfAverages;
    double connectorLoss;
    EAcquisitionMode mode;
    double laserWavelength;
    bool laserModulation;
    double laserModulationValue;
    bool overwriteFile;
    double ior, rbs, helix;
    ESaveFormat saveFormat;
    EDispatchAcquisitionMode dispatchMode;
    bool vflModulation;
    double vflModulationValue;
    bool highResolution;
    double acquisitionOffset, endOfFiberDefinition;
    bool accurateReflectance, laserBlinkModulation;
    double laserBlinkModulationValue, vflOnTime, sourceOnTime;
    EGainModeOption gainModeOption;
    EGainMode customGainMode;
    ERepetitionPeriodOption repetitionPeriodOption;
    double customRepetitionPeriod;
    bool numericFilter, laserDithering;
    double spliceLossThreshold, reflectanceThreshold;
};

CInstrumentOrca::SettingsSnapshot CInstrumentOrca::snapshot() const
{
    return {m_Wavelength, m_Range, m_Pulse, m_FiberCode, m_Time, m_NumberOfAverages, m_ConnectorLoss, m_Mode,
        m_LaserWavelength, m_LaserModulation, m_LaserModulationValue, m_OverwriteFile, m_Ior, m_Rbs, m_Helix,
        m_SaveFormat, m_DispatchAcquisitionMode, m_VflModulation, m_VflModulationValue, m_HighResolution,
        m_AcquisitionOffset, m_EndOfFiberDefinition, m_AccurateReflectanceInRealTime, m_LaserBlinkModulation,
        m_LaserBlinkModulationValue, m_VflOnTime, m_SourceOnTime, m_GainModeOption, m_CustomGainMode,
        m_RepetitionPeriodOption, m_CustomRepetitionPeriod, m_NumericFilter, m_LaserDithering, m_SpliceLossThreshold,
        m_ReflectanceThreshold};
}

void CInstrumentOrca::queueChangedSettings(const SettingsSnapshot& before, DeferredEvents& events)
{
    const SettingsSnapshot now = snapshot();
    auto on = [&](bool changed, std::function<void()> fire) {
        if (changed)
            events.push_back(std::move(fire));
    };
    const bool settings = now.wavelength != before.wavelength || now.range != before.range || now.pulse != before.pulse;
    on(settings, [this, now] { Fire_AcquisitionConfigSettingsChanged(now.wavelength, now.range, now.pulse); });
    on(settings || now.fiberCode != before.fiberCode, [this, now] {
        Fire_AcquisitionConfigSettingsChanged2(now.wavelength, now.range, now.pulse, now.fiberCode);
    });
    on(now.time != before.time, [this, now] { Fire_AcquisitionConfigTimeChanged(now.time); });
    on(now.numberOfAverages != before.numberOfAverages,
        [this, now] { Fire_AcquisitionConfigNumberOfAveragesChanged(now.numberOfAverages); });
    on(now.connectorLoss != before.connectorLoss,
        [this, now] { Fire_AcquisitionConfigConnectorLossChanged(now.connectorLoss); });
    on(now.mode != before.mode, [this, now] { Fire_AcquisitionConfigModeChanged(now.mode); });
    on(now.laserWavelength != before.laserWavelength, [this, now] { Fire_LaserWavelengthChanged(now.laserWavelength); });
    on(now.laserModulation != before.laserModulation,
        [this, now] { Fire_LaserModulationChanged(now.laserModulation ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.laserModulationValue != before.laserModulationValue,
        [this, now] { Fire_LaserModulationValueChanged(now.laserModulationValue); });
    on(now.overwriteFile != before.overwriteFile,
        [this, now] { Fire_OverwriteFileChanged(now.overwriteFile ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.ior != before.ior, [this, now] { Fire_AnalysisConfigIorChanged(now.ior); });
    on(now.rbs != before.rbs, [this, now] { Fire_AnalysisConfigRbsChanged(now.rbs); });
    on(now.helix != before.helix, [this, now] { Fire_AnalysisConfigHelixChanged(now.helix); });
    on(now.saveFormat != before.saveFormat, [this, now] { Fire_SaveFormatChanged(now.saveFormat); });
    on(now.dispatchMode != before.dispatchMode,
        [this, now] { Fire_DispatchAcquisitionConfigModeChanged(now.dispatchMode); });
    on(now.vflModulation != before.vflModulation,
        [this, now] { Fire_VflModulationChanged(now.vflModulation ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.vflModulationValue != before.vflModulationValue,
        [this, now] { Fire_VflModulationValueChanged(now.vflModulationValue); });
    on(now.highResolution != before.highResolution,
        [this, now] { Fire_HighResolutionChanged(now.highResolution ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.acquisitionOffset != before.acquisitionOffset,
        [this, now] { Fire_AcquisitionOffsetChanged(now.acquisitionOffset); });
    on(now.endOfFiberDefinition != before.endOfFiberDefinition,
        [this, now] { Fire_EndOfFiberDefinitionChanged(now.endOfFiberDefinition); });
    on(now.accurateReflectance != before.accurateReflectance, [this, now] {
        Fire_AccurateReflectanceInRealTimeChanged(now.accurateReflectance ? VARIANT_TRUE : VARIANT_FALSE);
    });
    on(now.laserBlinkModulation != before.laserBlinkModulation,
        [this, now] { Fire_LaserBlinkModulationChanged(now.laserBlinkModulation ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.laserBlinkModulationValue != before.laserBlinkModulationValue,
        [this, now] { Fire_LaserBlinkModulationValueChanged(now.laserBlinkModulationValue); });
    on(now.vflOnTime != before.vflOnTime, [this, now] { Fire_VflOnTimeChanged(now.vflOnTime); });
    on(now.sourceOnTime != before.sourceOnTime, [this, now] { Fire_SourceOnTimeChanged(now.sourceOnTime); });
    on(now.gainModeOption != before.gainModeOption, [this, now] { Fire_GainModeOptionChanged(now.gainModeOption); });
    on(now.customGainMode != before.customGainMode, [this, now] { Fire_CustomGainModeChanged(now.customGainMode); });
    on(now.repetitionPeriodOption != before.repetitionPeriodOption,
        [this, now] { Fire_RepetitionPeriodOptionChanged(now.repetitionPeriodOption); });
    on(now.customRepetitionPeriod != before.customRepetitionPeriod,
        [this, now] { Fire_CustomRepetitionPeriodChanged(now.customRepetitionPeriod); });
    on(now.numericFilter != before.numericFilter,
        [this, now] { Fire_NumericFilterFlagChanged(now.numericFilter ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.laserDithering != before.laserDithering,
        [this, now] { Fire_LaserDitheringFlagChanged(now.laserDithering ? VARIANT_TRUE : VARIANT_FALSE); });
    on(now.spliceLossThreshold != before.spliceLossThreshold,
        [this, now] { Fire_AnalysisConfigSpliceLossThresholdChanged(now.spliceLossThreshold); });
    on(now.reflectanceThreshold != before.reflectanceThreshold,
        [this, now] { Fire_AnalysisConfigReflectanceThresholdChanged(now.reflectanceThreshold); });
}

void CInstrumentOrca::RefreshSettingsFromModule(DeferredEvents& events)
{
    const SettingsSnapshot before = snapshot();
    try {
        refreshFromModule();
    } catch (...) {
        queueChangedSettings(before, events);
        throw;
    }
}

void CInstrumentOrca::refreshFromModule()
{
    auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
    throwIfFailed(config->get_Wavelength(&m_Wavelength), config.get());
    throwIfFailed(config->get_Range(&m_Range), config.get());
    throwIfFailed(config->get_Pulse(&m_Pulse), config.get());
    if (auto config3 = moduleInterface<module_level::IAcquisitionConfig3>()) {
        throwIfFailed(config3->get_FiberCode(&m_FiberCode), config3.get());
    } else {
        auto info = requireModuleInterface<module_level::IModuleInfo>();
        throwIfFailed(info->get_FiberCode(&m_FiberCode), info.get());
    }
    throwIfFailed(config->get_Time(&m_Time), config.get());
    throwIfFailed(config->get_NumberOfAverages(&m_NumberOfAverages), config.get());
    throwIfFailed(config->get_ConnectorLoss(&m_ConnectorLoss), config.get());
    throwIfFailed(config->get_Mode(&m_Mode), config.get());

    auto laser = requireModuleInterface<module_level::ILaser>();
    VARIANT_BOOL value = 0;
    throwIfFailed(laser->get_Wavelength(&m_LaserWavelength), laser.get());
    throwIfFailed(laser->get_Modulation(&value), laser.get());
    m_LaserModulation = flag(value);
    throwIfFailed(laser->get_ModulationValue(&m_LaserModulationValue), laser.get());
    m_OverwriteFile = false;

    if (!m_DuveValues)
        raiseError(E_POINTER);
    throwIfFailed(m_DuveValues->get_DefaultIor(m_Wavelength, m_FiberCode, &m_Ior), m_DuveValues.get());
    throwIfFailed(m_DuveValues->get_NormalizedRbs(m_Wavelength, m_FiberCode, &m_Rbs), m_DuveValues.get());
    throwIfFailed(m_DuveValues->get_DefaultHelixFactor(&m_Helix), m_DuveValues.get());
    m_SaveFormat = Binary;
    m_DispatchAcquisitionMode = DispatchAcquisition;
    m_FirstConnectorCheckPass = true;

    if (auto vfl = moduleInterface<module_level::IVfl>()) {
        throwIfFailed(vfl->get_Modulation(&value), vfl.get());
        m_VflModulation = flag(value);
        throwIfFailed(vfl->get_ModulationValue(&m_VflModulationValue), vfl.get());
    }
    if (auto config2 = moduleInterface<module_level::IAcquisitionConfig2>()) {
        throwIfFailed(config2->get_HighResolution(&value), config2.get());
        m_HighResolution = flag(value);
        throwIfFailed(config2->get_AcquisitionOffset(&m_AcquisitionOffset), config2.get());
        throwIfFailed(config2->get_EndOfFiberDefinition(&m_EndOfFiberDefinition), config2.get());
    }
    if (auto config5 = moduleInterface<module_level::IAcquisitionConfig5>()) {
        throwIfFailed(config5->get_AccurateReflectanceInRealTime(&value), config5.get());
        m_AccurateReflectanceInRealTime = flag(value);
    }
    if (auto laser2 = moduleInterface<module_level::ILaser2>()) {
        throwIfFailed(laser2->get_BlinkModulation(&value), laser2.get());
        m_LaserBlinkModulation = flag(value);
        throwIfFailed(laser2->get_BlinkModulationValue(&m_LaserBlinkModulationValue), laser2.get());
    }
    m_VflOnTime = 600.0;
    m_SourceOnTime = 600.0;
    if (auto options = moduleInterface<module_level::IDuveAcquisitionOptions>()) {
        throwIfFailed(options->get_GainModeOption(&m_GainModeOption), options.get());
        throwIfFailed(options->get_CustomGainMode(&m_CustomGainMode), options.get());
        throwIfFailed(options->get_RepetitionPeriodOption(&m_RepetitionPeriodOption), options.get());
        throwIfFailed(options->get_CustomRepetitionPeriod(&m_CustomRepetitionPeriod), options.get());
        throwIfFailed(options->get_NumericFilter(&value), options.get());
        m_NumericFilter = flag(value);
    }
    if (auto options2 = moduleInterface<module_level::IDuveAcquisitionOptions2>()) {
        throwIfFailed(options2->get_LaserDithering(&value), options2.get());
        m_LaserDithering = flag(value);
    }
    m_AutoSettingRange = m_Range;
    m_AutoSettingPulse = m_Pulse;
    m_AutoSettingTime = m_Time;
    m_LastError.clear();
    m_IsLiveFiber = false;
    m_FileName.clear();
    m_Results = nullptr;
    m_SettingsPending = false;

    auto thresholds = comQuery<IEventDetectionThresholdsValues>(m_DuveValues.get());
    if (!thresholds)
        raiseError(E_POINTER);
    throwIfFailed(thresholds->get_DefaultSpliceLoss(&m_SpliceLossThreshold), thresholds.get());
    throwIfFailed(thresholds->get_DefaultReflectance(&m_ReflectanceThreshold), thresholds.get());
}

void CInstrumentOrca::PushSettingsToModule()
{
    auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
    if (auto config3 = moduleInterface<module_level::IAcquisitionConfig3>()) {
        throwIfFailed(config3->Settings_2(m_Wavelength, m_Range, m_Pulse, m_FiberCode), config3.get());
    } else {
        throwIfFailed(config->Settings(m_Wavelength, m_Range, m_Pulse), config.get());
        auto info = requireModuleInterface<module_level::IModuleInfo>();
        throwIfFailed(info->get_FiberCode(&m_FiberCode), info.get());
    }
    throwIfFailed(config->put_Time(m_Time), config.get());
    throwIfFailed(config->put_NumberOfAverages(m_NumberOfAverages), config.get());
    throwIfFailed(config->put_ConnectorLoss(m_ConnectorLoss), config.get());
    throwIfFailed(config->put_Mode(m_Mode), config.get());

    auto laser = requireModuleInterface<module_level::ILaser>();
    throwIfFailed(laser->put_Wavelength(m_LaserWavelength), laser.get());
    throwIfFailed(laser->put_Modulation(automationBool(m_LaserModulation)), laser.get());
    throwIfFailed(laser->put_ModulationValue(m_LaserModulationValue), laser.get());
    if (auto vfl = moduleInterface<module_level::IVfl>()) {
        throwIfFailed(vfl->put_Modulation(automationBool(m_VflModulation)), vfl.get());
        throwIfFailed(vfl->put_ModulationValue(m_VflModulationValue), vfl.get());
    }
    if (auto config2 = moduleInterface<module_level::IAcquisitionConfig2>()) {
        throwIfFailed(config2->put_HighResolution(automationBool(m_HighResolution)), config2.get());
        throwIfFailed(config2->put_AcquisitionOffset(m_AcquisitionOffset), config2.get());
        throwIfFailed(config2->put_EndOfFiberDefinition(m_EndOfFiberDefinition), config2.get());
    }
    if (auto config5 = moduleInterface<module_level::IAcquisitionConfig5>())
        throwIfFailed(config5->put_AccurateReflectanceInRealTime(automationBool(m_AccurateReflectanceInRealTime)),
                      config5.get());
    if (auto laser2 = moduleInterface<module_level::ILaser2>()) {
        throwIfFailed(laser2->put_BlinkModulation(automationBool(m_LaserBlinkModulation)), laser2.get());
        throwIfFailed(laser2->put_BlinkModulationValue(m_LaserBlinkModulationValue), laser2.get());
    }
    if (auto options = moduleInterface<module_level::IDuveAcquisitionOptions>()) {
        throwIfFailed(options->put_GainModeOption(m_GainModeOption), options.get());
        throwIfFailed(options->put_CustomGainMode(m_CustomGainMode), options.get());
        throwIfFailed(options->put_RepetitionPeriodOption(m_RepetitionPeriodOption), options.get());
        throwIfFailed(options->put_CustomRepetitionPeriod(m_CustomRepetitionPeriod), options.get());
        throwIfFailed(options->put_NumericFilter(automationBool(m_NumericFilter)), options.get());
    }
    if (auto options2 = moduleInterface<module_level::IDuveAcquisitionOptions2>())
        throwIfFailed(options2->put_LaserDithering(automationBool(m_LaserDithering)), options2.get());
}

} // namespace instrument_orca
