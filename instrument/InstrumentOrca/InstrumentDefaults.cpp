// The instrument-wide default analysis values and the by-token members, which read or apply a
// setting's default, minimum or maximum.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"

#include <string>
#include <utility>

namespace instrument_orca {

namespace {

// Keeps the instrument's analysis settings and answers or applies a token that picks a setting's
// default, minimum or maximum. The direct setters check the caller's number against limits first,
// while the by-token setters take their number from a constant table or from m_DuveValues and
// store it without that check. Apart from the acquisition time, which goes to putTime, both routes
// end in storeValue, which changes the member and queues an event only when the value differs.
// End-of-fibre, VFL modulation and laser values go to the module before the member changes, so a
// refused value leaves the instrument as it was.
struct TokenValues {
    double byDefault;
    double minimum;
    double maximum;
};

// A token outside the three raises E_INVALIDARG; raiseError never returns, so no path runs off the
// end. With kEndOfFiber, TokenMaximum gives 25.0.
double select(const TokenValues& values, EToken token)
{
    switch (token) {
    case TokenDefault: return values.byDefault;
    case TokenMinimum: return values.minimum;
    case TokenMaximum: return values.maximum;
    default: raiseError(E_INVALIDARG);
    }
}

// The tables list their numbers in the field order of TokenValues: default, minimum, maximum. Here
// that is 5.0 within 1.0 to 25.0.
constexpr TokenValues kEndOfFiber{5.0, 1.0, 25.0};
constexpr TokenValues kVflModulation{1.0, 1.0, 1000.0};
constexpr TokenValues kLaserModulation{1000.0, 1.0, 1000000.0};
constexpr TokenValues kLaserBlinkModulation{1.0, 1.0, 10.0};
// Shared by the VFL and the source on-time, so a change here moves both settings.
constexpr TokenValues kOnTime{600.0, 0.0, 3888000.0};
// Indexed by the token itself, so the order must follow the numeric values of EToken: index 0
// gives 15 and index 2 gives 3600. Callers check the token first.
constexpr LONG kTimeTokens[] = {15, 0, 3600};

// Compares exactly, with no tolerance. A NaN on either side makes both comparisons false and so
// counts as no difference.
bool defaultDiffers(double stored, double value)
{
    return stored < value || stored > value;
}

// Stores a value the instrument alone keeps and queues its change event.
template <class Fire>
void storeValue(double& member, double value, DeferredEvents& events, Fire&& fire)
{
    // Setting 1.5 over a stored 1.5 ends here: nothing is written and no event is queued.
    if (!defaultDiffers(member, value))
        return;
    member = value;
    // Captures copies, because the queued call outlives this function and with it the references
    // to the callable and the value.
    events.push_back([fire, value] { fire(value); });
}

struct Range {
    double minimum = 0.0;
    double maximum = 0.0;
};

// The range a limits object gives through its two getters; E_POINTER without the object.
template <class Limits, class I>
Range rangeOf(const ComPtr<Limits>& limits, HRESULT (I::*minimum)(double*), HRESULT (I::*maximum)(double*))
{
    if (!limits)
        raiseError(E_POINTER);
    Range range;
    throwIfFailed((limits.get()->*minimum)(&range.minimum), limits.get());
    throwIfFailed((limits.get()->*maximum)(&range.maximum), limits.get());
    return range;
}

// Stores a value within its range (a NaN is outside); else raises `error` with the value and the
// range as `format` writes them.
template <class Fire>
void storeInRange(double& member, double value, Range range, HRESULT error, std::string (*format)(double),
    DeferredEvents& events, Fire&& fire)
{
    // The test is negated as a whole because comparisons with a NaN are false: asking instead
    // whether the value is below the minimum or above the maximum would let a NaN through. Both
    // ends of the range are accepted.
    if (!(value >= range.minimum && value <= range.maximum))
        raiseError(error, format(value), format(range.minimum), format(range.maximum));
    storeValue(member, value, events, std::forward<Fire>(fire));
}

} // namespace

// ---------------------------------------------------------------- the five defaults

HRESULT CInstrumentOrca::get_Ior(double* pVal)
{
    // Returns the member that put_Ior and SetIorByToken write. Like the four getters below, it
    // makes no initialization check of its own.
    return readStored(IInstrumentOrcaDispatch::iid, m_Ior, pVal);
}

HRESULT CInstrumentOrca::get_Rbs(double* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_Rbs, pVal);
}

HRESULT CInstrumentOrca::get_Helix(double* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_Helix, pVal);
}

HRESULT CInstrumentOrca::get_SpliceLossThreshold(double* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_SpliceLossThreshold, pVal);
}

HRESULT CInstrumentOrca::get_ReflectanceThreshold(double* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_ReflectanceThreshold, pVal);
}

// The limits come from m_DuveValues and depend on neither wavelength nor fibre, so no module is
// needed here. The default read in iorByToken does depend on both.
HRESULT CInstrumentOrca::put_Ior(double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        const auto range = rangeOf(m_DuveValues, &IDuveValues::get_MinimumIor, &IDuveValues::get_MaximumIor);
        storeInRange(m_Ior, newVal, range, kBadIor, formatG, events,
            [this](double v) { Fire_AnalysisConfigIorChanged(v); });
    });
}

// Works as put_Ior does, with the helix factor's limits and error code. A rejected value raises
// before storeValue, so m_Helix keeps its old value and no event is queued.
HRESULT CInstrumentOrca::put_Helix(double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        const auto range =
            rangeOf(m_DuveValues, &IDuveValues::get_MinimumHelixFactor, &IDuveValues::get_MaximumHelixFactor);
        storeInRange(m_Helix, newVal, range, kBadHelix, formatG, events,
            [this](double v) { Fire_AnalysisConfigHelixChanged(v); });
    });
}

// Within 5 dB of the normalised backscatter of the module's fibre at the wavelength.
HRESULT CInstrumentOrca::put_Rbs(double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        // Comes first because the fibre code below is read from the module.
        CheckModuleInitialized();
        auto info = requireModuleInterface<module_level::IModuleInfo>();
        EFiberCode fiberCode = FiberB;
        throwIfFailed(info->get_FiberCode(&fiberCode), info.get());
        double normalized = 0.0;
        // Depends on m_Wavelength, so the accepted window moves with the current wavelength and
        // the module's fibre. An m_Rbs stored earlier is not checked again here.
        throwIfFailed(m_DuveValues->get_NormalizedRbs(m_Wavelength, fiberCode, &normalized), m_DuveValues.get());
        // With a normalised value of -80, for example, -85 and -75 are accepted, while -74.9
        // raises kBadRbs with the texts -74.90, -85.00 and -75.00.
        storeInRange(m_Rbs, newVal, {normalized - 5.0, normalized + 5.0}, kBadRbs, formatFixed2, events,
            [this](double v) { Fire_AnalysisConfigRbsChanged(v); });
    });
}

HRESULT CInstrumentOrca::put_SpliceLossThreshold(double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        using Limits = IEventDetectionThresholdsValues;
        // The detection limits sit on another interface of the m_DuveValues object. If the query
        // yields nothing, rangeOf raises E_POINTER. The temporary pointer lives until the whole
        // call ends, so the object stays held while both getters run.
        const auto range = rangeOf(comQuery<Limits>(m_DuveValues.get()), &Limits::get_MinimumSpliceLoss,
            &Limits::get_MaximumSpliceLoss);
        storeInRange(m_SpliceLossThreshold, newVal, range, kBadSpliceLossThreshold, formatG, events,
            [this](double v) { Fire_AnalysisConfigSpliceLossThresholdChanged(v); });
    });
}

HRESULT CInstrumentOrca::put_ReflectanceThreshold(double newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        using Limits = IEventDetectionThresholdsValues;
        // Same source as the splice loss limits, read through the reflectance getters.
        const auto range = rangeOf(comQuery<Limits>(m_DuveValues.get()), &Limits::get_MinimumReflectance,
            &Limits::get_MaximumReflectance);
        storeInRange(m_ReflectanceThreshold, newVal, range, kBadReflectanceThreshold, formatG, events,
            [this](double v) { Fire_AnalysisConfigReflectanceThresholdChanged(v); });
    });
}

// ---------------------------------------------------------------- token values

double CInstrumentOrca::iorByToken(EToken token)
{
    CheckModuleInitialized();
    // May be null at this point: only the default needs the fibre code, so the minimum and maximum
    // are answered without this interface.
    auto info = moduleInterface<module_level::IModuleInfo>();
    double value = 0.0;
    if (token == TokenMinimum) {
        throwIfFailed(m_DuveValues->get_MinimumIor(&value), m_DuveValues.get());
        return value;
    }
    if (token == TokenMaximum) {
        throwIfFailed(m_DuveValues->get_MaximumIor(&value), m_DuveValues.get());
        return value;
    }
    // Tested before the interface, so an unknown token gives E_INVALIDARG even when the module
    // information is absent.
    if (token != TokenDefault)
        raiseError(E_INVALIDARG);
    if (!info)
        raiseError(E_POINTER);
    EFiberCode fiberCode = FiberB;
    throwIfFailed(info->get_FiberCode(&fiberCode), info.get());
    // The default belongs to a wavelength and fibre pair, so the same token can give another
    // number after m_Wavelength changes.
    throwIfFailed(m_DuveValues->get_DefaultIor(m_Wavelength, fiberCode, &value), m_DuveValues.get());
    return value;
}

// All three values depend on wavelength and fibre, so unlike iorByToken each token needs the
// module information. The minimum and maximum are separate figures from m_DuveValues, not the 5 dB
// window that put_Rbs applies.
double CInstrumentOrca::rbsByToken(EToken token)
{
    CheckModuleInitialized();
    auto info = moduleInterface<module_level::IModuleInfo>();
    // Must precede the choice of getter below, whose last branch takes whatever token is left to
    // be the maximum.
    if (token != TokenDefault && token != TokenMinimum && token != TokenMaximum)
        raiseError(E_INVALIDARG);
    if (!info)
        raiseError(E_POINTER);
    EFiberCode fiberCode = FiberB;
    throwIfFailed(info->get_FiberCode(&fiberCode), info.get());
    double value = 0.0;
    const auto read = token == TokenDefault ? &IDuveValues::get_NormalizedRbs
        : token == TokenMinimum             ? &IDuveValues::get_MinimumNormalizedRbs
                                            : &IDuveValues::get_MaximumNormalizedRbs;
    throwIfFailed(((*m_DuveValues).*read)(m_Wavelength, fiberCode, &value), m_DuveValues.get());
    return value;
}

// Helix figures take neither wavelength nor fibre, so this member does not consult the module.
double CInstrumentOrca::helixByToken(EToken token)
{
    double value = 0.0;
    // A null member pointer marks an unknown token; it has to be caught before the call through
    // it.
    const auto read = token == TokenDefault ? &IDuveValues::get_DefaultHelixFactor
        : token == TokenMinimum             ? &IDuveValues::get_MinimumHelixFactor
        : token == TokenMaximum             ? &IDuveValues::get_MaximumHelixFactor
                                            : nullptr;
    if (!read)
        raiseError(E_INVALIDARG);
    throwIfFailed(((*m_DuveValues).*read)(&value), m_DuveValues.get());
    return value;
}

// Serves two settings: spliceLoss true reads the splice loss figures, false the reflectance
// figures.
double CInstrumentOrca::thresholdByToken(EToken token, bool spliceLoss)
{
    auto limits = comQuery<IEventDetectionThresholdsValues>(m_DuveValues.get());
    if (!limits)
        raiseError(E_POINTER);
    using Values = IEventDetectionThresholdsValues;
    HRESULT (Values::*read)(double*) = nullptr;
    switch (token) {
    case TokenDefault: read = spliceLoss ? &Values::get_DefaultSpliceLoss : &Values::get_DefaultReflectance; break;
    case TokenMinimum: read = spliceLoss ? &Values::get_MinimumSpliceLoss : &Values::get_MinimumReflectance; break;
    case TokenMaximum: read = spliceLoss ? &Values::get_MaximumSpliceLoss : &Values::get_MaximumReflectance; break;
    // raiseError does not return, so the getter pointer is set whenever the call below is reached.
    default: raiseError(E_INVALIDARG);
    }
    double value = 0.0;
    throwIfFailed(((*limits).*read)(&value), limits.get());
    return value;
}

// Common path of the getters that return a double. The null test runs before lockedFrame is
// entered; the computation runs inside it, where raised errors belong. The output is assigned only
// after compute returns, so a raised error leaves the caller's variable untouched.
template <class Compute>
HRESULT CInstrumentOrca::getByToken(double* pVal, Compute&& compute)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) { *pVal = compute(); });
}

HRESULT CInstrumentOrca::GetIorByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return iorByToken(Token); });
}

HRESULT CInstrumentOrca::GetRbsByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return rbsByToken(Token); });
}

HRESULT CInstrumentOrca::GetHelixByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return helixByToken(Token); });
}

HRESULT CInstrumentOrca::GetSpliceLossThresholdByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return thresholdByToken(Token, true); });
}

HRESULT CInstrumentOrca::GetReflectanceThresholdByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return thresholdByToken(Token, false); });
}

// Reads only a constant table, so it takes no lock and needs no module. That is also why errors
// are reported directly instead of raised.
HRESULT CInstrumentOrca::GetAcquisitionTimeByToken(EToken Token, LONG* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    // Guards the array index: a token outside this span would read past kTimeTokens.
    if (Token < TokenDefault || Token > TokenMaximum)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_INVALIDARG);
    *pVal = kTimeTokens[Token];
    return S_OK;
}

HRESULT CInstrumentOrca::GetRangeLimitByToken(double Wavelength, EToken Token, double* pVal)
{
    return getByToken(pVal, [&] {
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        double minimum = 0.0;
        double maximum = 0.0;
        // The fibre is chosen from the wavelength argument, not from the module's fibre code:
        // 1.3e-6 is below the limit and asks for FiberC, 1.31e-6 asks for FiberB.
        throwIfFailed(config3->RangeLimitsForWavelength(Wavelength, Wavelength < 1.301e-6 ? FiberC : FiberB, &minimum,
                          &maximum),
            config3.get());
        // The default for this limit is the minimum, so TokenDefault and TokenMinimum give the
        // same number.
        return select({minimum, minimum, maximum}, Token);
    });
}

HRESULT CInstrumentOrca::GetEndOfFiberDefinitionByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] {
        // The figures are constants, yet the call still requires an initialized module, as do the
        // three modulation getters below.
        CheckModuleInitialized();
        return select(kEndOfFiber, Token);
    });
}

HRESULT CInstrumentOrca::GetVflModulationValueByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] {
        CheckModuleInitialized();
        return select(kVflModulation, Token);
    });
}

HRESULT CInstrumentOrca::GetLaserModulationValueByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] {
        CheckModuleInitialized();
        return select(kLaserModulation, Token);
    });
}

HRESULT CInstrumentOrca::GetLaserBlinkModulationValueByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] {
        CheckModuleInitialized();
        return select(kLaserBlinkModulation, Token);
    });
}

// Answers from the constant table without an initialization check, unlike the modulation getters:
// default 600.0, minimum 0.0, maximum 3888000.0.
HRESULT CInstrumentOrca::GetVflOnTimeByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return select(kOnTime, Token); });
}

HRESULT CInstrumentOrca::GetSourceOnTimeByToken(EToken Token, double* pVal)
{
    return getByToken(pVal, [&] { return select(kOnTime, Token); });
}

// ---------------------------------------------------------------- applying a token

HRESULT CInstrumentOrca::SetIorByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        // The token's value is computed before anything is stored, so a failure leaves m_Ior as it
        // was. No range check is made, as the number comes from m_DuveValues and not from the
        // caller.
        storeValue(m_Ior, iorByToken(Token), events, [this](double v) { Fire_AnalysisConfigIorChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetRbsByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        // Stores the figure for the current wavelength and fibre. It is not recomputed here if
        // either changes later.
        storeValue(m_Rbs, rbsByToken(Token), events, [this](double v) { Fire_AnalysisConfigRbsChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetHelixByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        storeValue(m_Helix, helixByToken(Token), events, [this](double v) { Fire_AnalysisConfigHelixChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetSpliceLossThresholdByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        // The flag must match the member and event: true goes with splice loss, false with
        // reflectance.
        storeValue(m_SpliceLossThreshold, thresholdByToken(Token, true), events,
            [this](double v) { Fire_AnalysisConfigSpliceLossThresholdChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetReflectanceThresholdByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        storeValue(m_ReflectanceThreshold, thresholdByToken(Token, false), events,
            [this](double v) { Fire_AnalysisConfigReflectanceThresholdChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetAcquisitionTimeByToken(EToken Token)
{
    // The token becomes an index on the next step, so it is checked here and not through select.
    if (Token < TokenDefault || Token > TokenMaximum)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_INVALIDARG);
    // Runs outside any lockedFrame of this member; putTime's result is returned as it is.
    return putTime(kTimeTokens[Token]);
}

HRESULT CInstrumentOrca::SetVflOnTimeByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        // The on-time is only stored here; nothing is sent to the module.
        storeValue(m_VflOnTime, select(kOnTime, Token), events, [this](double v) { Fire_VflOnTimeChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetSourceOnTimeByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        storeValue(m_SourceOnTime, select(kOnTime, Token), events, [this](double v) { Fire_SourceOnTimeChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetEndOfFiberDefinitionByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        auto config2 = requireNewerInterface<module_level::IAcquisitionConfig2>();
        const double value = select(kEndOfFiber, Token);
        // The module is written first: if it refuses, the raised error skips storeValue, and
        // member and clients keep the old value. It is written even when the stored value already
        // matches; only the event is then left out.
        throwIfFailed(config2->put_EndOfFiberDefinition(value), config2.get());
        storeValue(m_EndOfFiberDefinition, value, events, [this](double v) { Fire_EndOfFiberDefinitionChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetVflModulationValueByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        auto vfl = moduleInterface<module_level::IVfl>();
        // Uses the plain lookup so that an absent interface is reported as kNoVfl, whose text says
        // that the module has no VFL.
        if (!vfl)
            raiseError(kNoVfl);
        const double value = select(kVflModulation, Token);
        throwIfFailed(vfl->put_ModulationValue(value), vfl.get());
        storeValue(m_VflModulationValue, value, events, [this](double v) { Fire_VflModulationValueChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetLaserModulationValueByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        // Selected before the laser is requested, so an unknown token is reported as E_INVALIDARG
        // before the laser interface is looked up.
        const double value = select(kLaserModulation, Token);
        auto laser = requireModuleInterface<module_level::ILaser>();
        throwIfFailed(laser->put_ModulationValue(value), laser.get());
        storeValue(
            m_LaserModulationValue, value, events, [this](double v) { Fire_LaserModulationValueChanged(v); });
    });
}

HRESULT CInstrumentOrca::SetLaserBlinkModulationValueByToken(EToken Token)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        CheckModuleInitialized();
        // Blink modulation needs ILaser2, while the plain modulation value goes through ILaser.
        // The lookup comes before the token is examined, so its failure takes precedence over
        // E_INVALIDARG.
        auto laser2 = requireNewerInterface<module_level::ILaser2>();
        const double value = select(kLaserBlinkModulation, Token);
        throwIfFailed(laser2->put_BlinkModulationValue(value), laser2.get());
        storeValue(m_LaserBlinkModulationValue, value, events,
            [this](double v) { Fire_LaserBlinkModulationValueChanged(v); });
    });
}

} // namespace instrument_orca
