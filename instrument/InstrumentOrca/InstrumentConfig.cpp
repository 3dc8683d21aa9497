// The module's identity, the acquisition configuration the instrument keeps, and the later
// configuration generations of newer modules.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"

#include <cmath>

namespace instrument_orca {

namespace {

// For a stored 0.5, the value 0.7 counts as changed, while 0.5 and NaN do not. A plain != would
// call NaN a change on each call and announce it again and again.
bool configValueChanged(double stored, double value)
{
    // A comparison that finds them equal, or cannot order them, leaves the value unchanged.
    return stored < value || stored > value;
}

} // namespace

// ---------------------------------------------------------------- identity

#define INSTRUMENT_IDENTITY_MEMBER(member, type)                                                    \
    HRESULT CInstrumentOrca::get_##member(type* pVal)                                               \
    {                                                                                               \
        return lockedFrame(IModuleInfo::iid, [&](DeferredEvents&) {                                 \
            if (!pVal)                                                                              \
                raiseError(E_POINTER);                                                              \
            CheckModulePresent();                                                                   \
            auto info = requireModuleInterface<module_level::IModuleInfo>();                        \
            throwIfFailed(info->get_##member(pVal), info.get());                                              \
        });                                                                                         \
    }

// Each line defines one getter. The member name is pasted into the method's name and into the call
// on the module's interface, so both have to be spelled alike, and the type must match on both
// sides. These getters ask for a module to be present, where the acquisition lists below ask for
// an initialized one.
INSTRUMENT_IDENTITY_MEMBER(Name, BSTR)
INSTRUMENT_IDENTITY_MEMBER(Type, BSTR)
INSTRUMENT_IDENTITY_MEMBER(ModelNumber, LONG)
INSTRUMENT_IDENTITY_MEMBER(ManufacturingDate, DATE)
INSTRUMENT_IDENTITY_MEMBER(AnalogPcbNumber, BSTR)
INSTRUMENT_IDENTITY_MEMBER(PcbRevision, BSTR)
INSTRUMENT_IDENTITY_MEMBER(HardwareRevision, BSTR)
#undef INSTRUMENT_IDENTITY_MEMBER

HRESULT CInstrumentOrca::get_FiberCode(EFiberCode* pVal)
{
    // Gives the module's fibre code. The code of the acquisition settings has a getter of its own,
    // get_AcquisitionFiberCode.
    return GetModuleFiberCode(pVal);
}

// ---------------------------------------------------------------- lists asked of the module

HRESULT CInstrumentOrca::get_Wavelengths(SAFEARRAY** pVal)
{
    // The lists are asked of the module on each call and not kept here. The array goes straight to
    // the caller, who owns it and has to destroy it. Ranges and pulses below work the same way.
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->get_Wavelengths(pVal), config.get());
    });
}

HRESULT CInstrumentOrca::get_Ranges(SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->get_Ranges(pVal), config.get());
    });
}

HRESULT CInstrumentOrca::get_Pulses(SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->get_Pulses(pVal), config.get());
    });
}

// Answers for the wavelength passed in, which need not be the one now set, so a client can explore
// combinations before it calls SetSettings.
HRESULT CInstrumentOrca::ValidRanges(double Wavelength, SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->ValidRanges(Wavelength, pVal), config.get());
    });
}

// Narrows the choice by wavelength and range together; neither is compared with the stored
// settings here.
HRESULT CInstrumentOrca::ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->ValidPulses(Wavelength, Range, pVal), config.get());
    });
}

// ---------------------------------------------------------------- stored values

HRESULT CInstrumentOrca::get_Wavelength(double* pVal)
{
    return GetAcquisitionWavelength(pVal);
}

HRESULT CInstrumentOrca::get_Range(double* pVal)
{
    // Works on the instrument's stored copy, which settings and settings2 update once the module
    // has accepted new values. The getters below do the same for their own members.
    return readStored(IAcquisitionConfig::iid, m_Range, pVal);
}

HRESULT CInstrumentOrca::get_Pulse(double* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_Pulse, pVal);
}

HRESULT CInstrumentOrca::getTime(LONG* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_Time, pVal);
}

HRESULT CInstrumentOrca::get_NumberOfAverages(LONG* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_NumberOfAverages, pVal);
}

HRESULT CInstrumentOrca::get_ConnectorLoss(double* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_ConnectorLoss, pVal);
}

HRESULT CInstrumentOrca::get_Mode(EAcquisitionMode* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_Mode, pVal);
}

HRESULT CInstrumentOrca::get_AcquisitionTime(LONG* pVal)
{
    // Reads the same member as getTime, so the two names cannot give different values.
    return getTime(pVal);
}

HRESULT CInstrumentOrca::get_AcquisitionFiberCode(EFiberCode* pVal)
{
    return GetAcquisitionFiberCode(pVal);
}

// ---------------------------------------------------------------- setters

HRESULT CInstrumentOrca::putTime(LONG newVal)
{
    // Both ends are allowed: 0 and 3600 pass, -1 and 3601 do not. The test stands before the
    // frame, so a bad time is refused as an invalid argument even when no module is attached.
    if (newVal < 0 || newVal > 3600)
        return reportError(CLSID_InstrumentOrca, IAcquisitionConfig::iid, E_INVALIDARG);
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        // The module is told first. If it refuses, the exception leaves before m_Time changes, so
        // the stored copy and the clients keep the value the module last accepted. The other
        // setters here keep the same order.
        throwIfFailed(config->put_Time(newVal), config.get());
        // Compared after the module call, so an equal value still reaches the module and merely
        // sends no event.
        if (newVal == m_Time)
            return;
        m_Time = newVal;
        events.push_back([this, newVal] { Fire_AcquisitionConfigTimeChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::put_AcquisitionTime(LONG newVal)
{
    return putTime(newVal);
}

// No limits are checked here, unlike in putTime; accepting or refusing the number is left to the
// module.
HRESULT CInstrumentOrca::put_NumberOfAverages(LONG newVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->put_NumberOfAverages(newVal), config.get());
        if (newVal == m_NumberOfAverages)
            return;
        m_NumberOfAverages = newVal;
        events.push_back([this, newVal] { Fire_AcquisitionConfigNumberOfAveragesChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::put_ConnectorLoss(double newVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->put_ConnectorLoss(newVal), config.get());
        // Uses the ordered comparison, so a NaN that the module let through neither replaces the
        // stored loss nor sends an event.
        if (!configValueChanged(m_ConnectorLoss, newVal))
            return;
        m_ConnectorLoss = newVal;
        events.push_back([this, newVal] { Fire_AcquisitionConfigConnectorLossChanged(newVal); });
    });
}

// The same pattern as the other setters: module first, then the stored copy, then the event, and
// the last two just for a mode that differs.
HRESULT CInstrumentOrca::put_Mode(EAcquisitionMode newVal)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto config = requireModuleInterface<module_level::IAcquisitionConfig>();
        throwIfFailed(config->put_Mode(newVal), config.get());
        if (newVal == m_Mode)
            return;
        m_Mode = newVal;
        events.push_back([this, newVal] { Fire_AcquisitionConfigModeChanged(newVal); });
    });
}

// Resets the analysis defaults for a wavelength and fibre code, queueing their change events.
void CInstrumentOrca::resetAnalysisDefaults(double wavelength, EFiberCode fiberCode, DeferredEvents& events)
{
    // Looks up the default index and backscatter for the given wavelength and code and overwrites
    // m_Ior and m_Rbs with them. Values a client had set before are lost. An event is queued for
    // whichever of the two really changed, the index before the backscatter.
    double ior = 0.0;
    double rbs = 0.0;
    throwIfFailed(m_DuveValues->get_DefaultIor(wavelength, fiberCode, &ior), m_DuveValues.get());
    if (ior != m_Ior) {
        m_Ior = ior;
        // The value is captured by copy, so the event reports this default even if m_Ior has
        // changed again by the time it is sent.
        events.push_back([this, ior] { Fire_AnalysisConfigIorChanged(ior); });
    }
    throwIfFailed(m_DuveValues->get_NormalizedRbs(wavelength, fiberCode, &rbs), m_DuveValues.get());
    if (rbs != m_Rbs) {
        m_Rbs = rbs;
        events.push_back([this, rbs] { Fire_AnalysisConfigRbsChanged(rbs); });
    }
}

// Sets wavelength, range and pulse together, since the module judges them as a combination. The
// caller names no fibre code, so the module is asked which one now applies.
HRESULT CInstrumentOrca::settings(double Wavelength, double Range, double Pulse)
{
    return lockedFrame(IAcquisitionConfig::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        // These three are optional lookups: the pointers are tested one by one below, because
        // older modules offer fewer interfaces.
        auto config = moduleInterface<module_level::IAcquisitionConfig>();
        auto config3 = moduleInterface<module_level::IAcquisitionConfig3>();
        auto info = moduleInterface<module_level::IModuleInfo>();
        if (!config)
            raiseError(E_POINTER);
        throwIfFailed(config->Settings(Wavelength, Range, Pulse), config.get());
        // Has to be worked out before the members are overwritten; afterwards the comparison would
        // find no difference.
        const bool changed = Wavelength != m_Wavelength || Range != m_Range || Pulse != m_Pulse;
        if (changed) {
            m_Wavelength = Wavelength;
            m_Range = Range;
            m_Pulse = Pulse;
        }
        // The newer configuration interface is preferred as the source of the fibre code, with the
        // identity interface as the fallback for modules without it. Having neither is an error.
        // The code is read after Settings, so that it belongs to the new values.
        if (config3)
            throwIfFailed(config3->get_FiberCode(&m_FiberCode), config3.get());
        else if (info)
            throwIfFailed(info->get_FiberCode(&m_FiberCode), info.get());
        else
            raiseError(E_POINTER);
        // A local copy for the queued event. Naming m_FiberCode inside that lambda would read the
        // member through this when the event is sent, not the code of this call.
        const EFiberCode fiberCode = m_FiberCode;
        // The settings events come first, the analysis defaults' after them.
        DeferredEvents analysis;
        // Runs even when nothing changed, so repeating the present settings still puts the index
        // and backscatter back to their defaults and may send their events alone.
        resetAnalysisDefaults(Wavelength, fiberCode, analysis);
        LatchRunningFiberCode();
        if (changed) {
            // Both events go out for one change: the first without the fibre code, the second with
            // it, so a client that handles both hears of the change twice.
            events.push_back([=, this] { Fire_AcquisitionConfigSettingsChanged(Wavelength, Range, Pulse); });
            events.push_back(
                [=, this] { Fire_AcquisitionConfigSettingsChanged2(Wavelength, Range, Pulse, fiberCode); });
        }
        events.insert(events.end(), analysis.begin(), analysis.end());
    });
}

HRESULT CInstrumentOrca::SetSettings(double Wavelength, double Range, double Pulse)
{
    return settings(Wavelength, Range, Pulse);
}

// The variant for callers who name the fibre code themselves. It follows settings step by step,
// but the code is passed to the module instead of being read back.
HRESULT CInstrumentOrca::settings2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        // There is no fallback here: where settings makes do with older interfaces, a caller's
        // fibre code needs IAcquisitionConfig3.
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->Settings_2(Wavelength, Range, Pulse, FiberCode), config3.get());
        // The fibre code counts as part of the settings here. Going from one code to another with
        // the same wavelength, range and pulse therefore updates the members and sends both
        // settings events, which settings would not do for a code it reads back.
        const bool changed =
            Wavelength != m_Wavelength || Range != m_Range || Pulse != m_Pulse || FiberCode != m_FiberCode;
        if (changed) {
            m_Wavelength = Wavelength;
            m_Range = Range;
            m_Pulse = Pulse;
            m_FiberCode = FiberCode;
        }
        // Collected apart and appended at the end, so that clients hear of the new settings before
        // the defaults that follow from them.
        DeferredEvents analysis;
        resetAnalysisDefaults(Wavelength, FiberCode, analysis);
        LatchRunningFiberCode();
        if (changed) {
            events.push_back([=, this] { Fire_AcquisitionConfigSettingsChanged(Wavelength, Range, Pulse); });
            events.push_back(
                [=, this] { Fire_AcquisitionConfigSettingsChanged2(Wavelength, Range, Pulse, FiberCode); });
        }
        events.insert(events.end(), analysis.begin(), analysis.end());
    });
}

HRESULT CInstrumentOrca::SetSettings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode)
{
    return settings2(Wavelength, Range, Pulse, FiberCode);
}

// ---------------------------------------------------------------- later generations

HRESULT CInstrumentOrca::ModuleRangeLimits(double* Mininum, double* Maximum)
{
    return lockedFrame(IAcquisitionConfig2::iid, [&](DeferredEvents&) {
        // Both pointers are needed before the module is asked, so the caller does not receive one
        // limit without the other.
        if (!Mininum || !Maximum)
            raiseError(E_POINTER);
        auto config2 = requireNewerInterface<module_level::IAcquisitionConfig2>();
        throwIfFailed(config2->ModuleRangeLimits(Mininum, Maximum), config2.get());
    });
}

// Narrower than ModuleRangeLimits: the limits are those for one wavelength and pulse, taken from
// the arguments and not from the stored settings.
HRESULT CInstrumentOrca::RangeLimits(double Wavelength, double Pulse, double* Mininum, double* Maximum)
{
    return lockedFrame(IAcquisitionConfig2::iid, [&](DeferredEvents&) {
        if (!Mininum || !Maximum)
            raiseError(E_POINTER);
        auto config2 = requireNewerInterface<module_level::IAcquisitionConfig2>();
        throwIfFailed(config2->RangeLimits(Wavelength, Pulse, Mininum, Maximum), config2.get());
    });
}

HRESULT CInstrumentOrca::WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        CheckModuleInitialized();
        // The pairing of wavelengths with fibre codes first appears in IAcquisitionConfig3, so a
        // module that offers just the older interfaces cannot answer this call.
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->WavelengthsAndFiberCodes(Wavelengths, FiberCodes), config3.get());
    });
}

// Answers for the code passed in. The stored m_FiberCode is neither used nor changed, which also
// holds for the other queries here that take a fibre code.
HRESULT CInstrumentOrca::get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->get_RangesForFiberCode(FiberCode, pVal), config3.get());
    });
}

HRESULT CInstrumentOrca::get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->get_PulsesForFiberCode(FiberCode, pVal), config3.get());
    });
}

// The counterpart of ModuleRangeLimits for a single fibre code; it needs the next interface
// generation.
HRESULT CInstrumentOrca::ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Mininum, double* Maximum)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        if (!Mininum || !Maximum)
            raiseError(E_POINTER);
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->ModuleRangeLimitsForFiberCode(FiberCode, Mininum, Maximum), config3.get());
    });
}

HRESULT CInstrumentOrca::get_SupportedFiberCodes(SAFEARRAY** FiberCodes)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        if (!FiberCodes)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->get_SupportedFiberCodes(FiberCodes), config3.get());
    });
}

// Wavelength and code are both given by the caller, so the answer does not depend on the order in
// which settings were made before.
HRESULT CInstrumentOrca::RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum,
    double* Maximum)
{
    return lockedFrame(IAcquisitionConfig3::iid, [&](DeferredEvents&) {
        if (!Minimum || !Maximum)
            raiseError(E_POINTER);
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        throwIfFailed(config3->RangeLimitsForWavelength(Wavelength, FiberCode, Minimum, Maximum), config3.get());
    });
}

// Adds the output ports to the two lists of WavelengthsAndFiberCodes, which takes a module with
// IAcquisitionConfig4.
HRESULT CInstrumentOrca::wavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes,
    SAFEARRAY** OutputPorts)
{
    return lockedFrame(IAcquisitionConfig4::iid, [&](DeferredEvents&) {
        CheckModuleInitialized();
        auto config4 = requireNewerInterface<module_level::IAcquisitionConfig4>();
        throwIfFailed(config4->WavelengthsAndFiberCodesOutputPorts(Wavelengths, FiberCodes, OutputPorts), config4.get());
    });
}

HRESULT CInstrumentOrca::get_HighResolution(VARIANT_BOOL* pVal)
{
    // The member is a bool, so it goes through the flag reader, which hands it out as a
    // VARIANT_BOOL.
    return readStoredFlag(IAcquisitionConfig2::iid, m_HighResolution, pVal);
}

HRESULT CInstrumentOrca::get_AcquisitionOffset(double* pVal)
{
    return readStored(IAcquisitionConfig2::iid, m_AcquisitionOffset, pVal);
}

HRESULT CInstrumentOrca::get_EndOfFiberDefinition(double* pVal)
{
    return readStored(IAcquisitionConfig2::iid, m_EndOfFiberDefinition, pVal);
}

HRESULT CInstrumentOrca::getAccurateReflectanceInRealTime(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IAcquisitionConfig5::iid, m_AccurateReflectanceInRealTime, pVal);
}

HRESULT CInstrumentOrca::put_HighResolution(VARIANT_BOOL newVal)
{
    return lockedFrame(IAcquisitionConfig2::iid, [&](DeferredEvents& events) {
        auto config2 = requireNewerInterface<module_level::IAcquisitionConfig2>();
        throwIfFailed(config2->put_HighResolution(newVal), config2.get());
        // Compared as truth values, because VARIANT_TRUE is -1 while some callers pass 1. With the
        // flag already on, 1 gives true == true and counts as no change; comparing the raw numbers
        // would announce it again.
        if ((newVal != 0) == m_HighResolution)
            return;
        m_HighResolution = newVal != 0;
        // The event carries newVal as the caller gave it, not the normalised flag.
        events.push_back([this, newVal] { Fire_HighResolutionChanged(newVal); });
    });
}

// Module first, then the stored copy and the event. The value is not checked against limits here,
// unlike the end-of-fibre definition below.
HRESULT CInstrumentOrca::put_AcquisitionOffset(double newVal)
{
    return lockedFrame(IAcquisitionConfig2::iid, [&](DeferredEvents& events) {
        auto config2 = requireNewerInterface<module_level::IAcquisitionConfig2>();
        throwIfFailed(config2->put_AcquisitionOffset(newVal), config2.get());
        if (!configValueChanged(m_AcquisitionOffset, newVal))
            return;
        m_AcquisitionOffset = newVal;
        events.push_back([this, newVal] { Fire_AcquisitionOffsetChanged(newVal); });
    });
}

// The one setter in this group that checks limits itself before the module sees the value. They
// are the limits used for a trace's end-of-fibre threshold, and the error is the same as well.
HRESULT CInstrumentOrca::put_EndOfFiberDefinition(double newVal)
{
    return lockedFrame(IAcquisitionConfig2::iid, [&](DeferredEvents& events) {
        auto config2 = moduleInterface<module_level::IAcquisitionConfig2>();
        auto limits = comQuery<IEventDetectionThresholdsValues>(m_DuveValues.get());
        // Tested before the range, so a module without this interface is reported as not available
        // whatever the value is.
        if (!config2)
            raiseError(kNotAvailable);
        if (!limits)
            raiseError(E_POINTER);
        double minimum = 0.0;
        double maximum = 0.0;
        throwIfFailed(limits->get_MinimumEndOfFiber(&minimum), limits.get());
        throwIfFailed(limits->get_MaximumEndOfFiber(&maximum), limits.get());
        // Written as a negated in-range test, so a NaN is refused too. Both limits are themselves
        // allowed.
        if (!(newVal >= minimum && newVal <= maximum))
            raiseError(kBadEndOfFiberThreshold, formatG(newVal), formatG(minimum), formatG(maximum));
        throwIfFailed(config2->put_EndOfFiberDefinition(newVal), config2.get());
        // The module has already taken the value by now; an equal one ends here without an event.
        if (!configValueChanged(m_EndOfFiberDefinition, newVal))
            return;
        m_EndOfFiberDefinition = newVal;
        events.push_back([this, newVal] { Fire_EndOfFiberDefinitionChanged(newVal); });
    });
}

HRESULT CInstrumentOrca::putAccurateReflectanceInRealTime(VARIANT_BOOL newVal)
{
    return lockedFrame(IAcquisitionConfig5::iid, [&](DeferredEvents& events) {
        auto config5 = requireNewerInterface<module_level::IAcquisitionConfig5>();
        throwIfFailed(config5->put_AccurateReflectanceInRealTime(newVal), config5.get());
        // The same truth-value comparison as in put_HighResolution, so a different nonzero number
        // does not count as a change.
        if ((newVal != 0) == m_AccurateReflectanceInRealTime)
            return;
        m_AccurateReflectanceInRealTime = newVal != 0;
        events.push_back([this, newVal] { Fire_AccurateReflectanceInRealTimeChanged(newVal); });
    });
}

} // namespace instrument_orca
