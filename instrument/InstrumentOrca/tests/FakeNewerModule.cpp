/*
 * Calls take two main paths: older members go through config(), control() or platform() to the
 * aggregated module, and later ones read or write the shared State through readValue() and
 * writeValue(). Both helpers ask failure() first, so a test steers a member by putting its name
 * and an HRESULT into State::failures. Members that are plainly forwarded, and those with fixed
 * answers, do not look at that map. State belongs to the process and not to one object, so values
 * outlive a module until reset() is called. Its mutex is not recursive, which is why no helper or
 * sink is called while it is held.
 */
#include "FakeNewerModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/server/ComApi.h"

#include <vector>

namespace instrument_orca::testing {

namespace {

// Builds a zero-based array from the values. The VARTYPE has to match T in size and meaning, since
// elements are passed as untyped memory: VT_R8 goes with double and VT_I4 with LONG.
template <class T>
SAFEARRAY* vectorOf(VARTYPE type, const std::vector<T>& values)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, ULONG(values.size()));
    for (LONG i = 0; i < LONG(values.size()); ++i) {
        T value = values[std::size_t(i)];
        SafeArrayPutElement(array, &i, &value);
    }
    return array;
}

// The failure set for the member, or S_OK.
HRESULT failure(const char* member)
{
    // The lock ends with this function, so callers can take the same mutex afterwards. The name
    // must match the map key exactly: "get_Range" would not affect "get_HighResolution".
    auto& state = FakeNewerModule::state();
    std::lock_guard lock(state.mutex);
    auto it = state.failures.find(member);
    return it == state.failures.end() ? S_OK : it->second;
}

// Reads or writes one value of the shared state unless the member is told to fail.
template <class T>
HRESULT readValue(const char* member, T FakeNewerModule::State::*field, T* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Must come before the lock below, because failure() locks the same mutex and a second lock on
    // this thread would hang. On failure *pVal stays untouched.
    if (const HRESULT hr = failure(member); FAILED(hr))
        return hr;
    auto& state = FakeNewerModule::state();
    std::lock_guard lock(state.mutex);
    *pVal = state.*field;
    return S_OK;
}

// Stores the value as given, without a range check. When a failure is set for the member, the old
// value stays, so a test can check that a refused write changed nothing.
template <class T>
HRESULT writeValue(const char* member, T FakeNewerModule::State::*field, T value)
{
    if (const HRESULT hr = failure(member); FAILED(hr))
        return hr;
    auto& state = FakeNewerModule::state();
    std::lock_guard lock(state.mutex);
    state.*field = value;
    return S_OK;
}

// Gives the same pair for every wavelength, pulse and fiber code. Both pointers are checked before
// either is written, so a refused call leaves no half-filled answer.
HRESULT limits(double* minimum, double* maximum)
{
    if (!minimum || !maximum)
        return E_POINTER;
    *minimum = 100.0;
    *maximum = 260000.0;
    return S_OK;
}

} // namespace

const CLSID FakeNewerModule::clsid = makeGuid("{6C1F3A52-0D5E-4B7A-9E21-3B8F1C2D4E60}");

HRESULT FakeNewerModule::registerClass()
{
    // The static runs the registration once, even with several threads calling, and later calls
    // get the same HRESULT, a failure included. The cookie is not kept, so the class stays
    // registered for the rest of the process.
    static const HRESULT registered = [] {
        ComPtr<IUnknown> factory;
        HRESULT hr = ClassFactory<FakeNewerModule>::getClassObject(IID_IUnknown, factory.putVoid());
        if (FAILED(hr))
            return hr;
        DWORD cookie = 0;
        return CoRegisterClassObject(clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    }();
    return registered;
}

FakeNewerModule::State& FakeNewerModule::state()
{
    // One object for all instances, created at the first call. Tests reach it without holding a
    // module, and a module created later sees what they set beforehand.
    static State shared;
    return shared;
}

// The mutex member makes State unassignable, so the fields are set one by one. A new field needs
// its starting value both here and in the struct, or a value from one test would leak into the
// next.
void FakeNewerModule::State::reset()
{
    std::lock_guard lock(mutex);
    failures.clear();
    highResolution = VARIANT_FALSE;
    acquisitionOffset = 0.0;
    endOfFiberDefinition = 5.0;
    fiberCode = FiberB;
    accurateReflectance = VARIANT_FALSE;
    gainModeOption = Automatic;
    customGainMode = NormalGain;
    repetitionPeriodOption = Optimize;
    customRepetitionPeriod = 0.001;
    numericFilter = VARIANT_TRUE;
    laserDithering = VARIANT_TRUE;
    outputConnectorOffset = 0.0;
    cloneStarts = 0;
    moduleState.reset();
    initDoneWithinInitialize = false;
}

HRESULT FakeNewerModule::finalConstruct()
{
    // Passing the controlling unknown makes the module part of this object. COM allows only
    // IID_IUnknown to be asked for when aggregating, and the pointer returned is the module's own
    // unknown, which m_inner holds.
    return CoCreateInstance(CLSID_ModuleOrca, controllingUnknown(), CLSCTX_INPROC_SERVER, IID_IUnknown, m_inner.putVoid());
}

void FakeNewerModule::finalRelease()
{
    m_inner = nullptr;
}

ComPtr<::IAcquisitionConfig> FakeNewerModule::config()
{
    // Asking m_inner reaches the module's own implementation. A query on the outer object would go
    // through this class's interface list instead.
    return comQuery<::IAcquisitionConfig>(m_inner.get());
}

ComPtr<::IAcquisitionControl> FakeNewerModule::control()
{
    return comQuery<::IAcquisitionControl>(m_inner.get());
}

ComPtr<IPlatformModule> FakeNewerModule::platform()
{
    // Here the direct route matters most: the outer object answers IPlatformModule itself, so a
    // query there would return this class, and Initialize() would call itself without end.
    return comQuery<IPlatformModule>(m_inner.get());
}

// ---------------------------------------------------------------- IAcquisitionConfig

HRESULT FakeNewerModule::get_Wavelengths(SAFEARRAY** pVal) { return config()->get_Wavelengths(pVal); }
// These forwards serve callers holding one of the later interfaces, whose tables include the older
// members. A query for IAcquisitionConfig itself is delegated to the module and does not pass
// through here.
HRESULT FakeNewerModule::get_Ranges(SAFEARRAY** pVal) { return config()->get_Ranges(pVal); }
HRESULT FakeNewerModule::get_Pulses(SAFEARRAY** pVal) { return config()->get_Pulses(pVal); }
HRESULT FakeNewerModule::ValidRanges(double Wavelength, SAFEARRAY** pVal) { return config()->ValidRanges(Wavelength, pVal); }
HRESULT FakeNewerModule::ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal)
{
    return config()->ValidPulses(Wavelength, Range, pVal);
}
HRESULT FakeNewerModule::get_Wavelength(double* pVal) { return config()->get_Wavelength(pVal); }
HRESULT FakeNewerModule::get_Range(double* pVal) { return config()->get_Range(pVal); }
HRESULT FakeNewerModule::get_Pulse(double* pVal) { return config()->get_Pulse(pVal); }
HRESULT FakeNewerModule::get_Time(LONG* pVal) { return config()->get_Time(pVal); }
HRESULT FakeNewerModule::put_Time(LONG newVal) { return config()->put_Time(newVal); }
HRESULT FakeNewerModule::get_NumberOfAverages(LONG* pVal) { return config()->get_NumberOfAverages(pVal); }
HRESULT FakeNewerModule::put_NumberOfAverages(LONG newVal) { return config()->put_NumberOfAverages(newVal); }
HRESULT FakeNewerModule::get_ConnectorLoss(double* pVal) { return config()->get_ConnectorLoss(pVal); }
HRESULT FakeNewerModule::put_ConnectorLoss(double newVal) { return config()->put_ConnectorLoss(newVal); }
HRESULT FakeNewerModule::get_Mode(EAcquisitionMode* pVal) { return config()->get_Mode(pVal); }
HRESULT FakeNewerModule::put_Mode(EAcquisitionMode newVal) { return config()->put_Mode(newVal); }
HRESULT FakeNewerModule::Settings(double Wavelength, double Range, double Pulse)
{
    return config()->Settings(Wavelength, Range, Pulse);
}

// ---------------------------------------------------------------- IAcquisitionConfig2 to 5

HRESULT FakeNewerModule::ModuleRangeLimits(double* Minimum, double* Maximum) { return limits(Minimum, Maximum); }
HRESULT FakeNewerModule::RangeLimits(double, double, double* Minimum, double* Maximum) { return limits(Minimum, Maximum); }
HRESULT FakeNewerModule::get_HighResolution(VARIANT_BOOL* pVal)
{
    return readValue("get_HighResolution", &State::highResolution, pVal);
}
HRESULT FakeNewerModule::put_HighResolution(VARIANT_BOOL newVal)
{
    return writeValue("put_HighResolution", &State::highResolution, newVal);
}
HRESULT FakeNewerModule::get_AcquisitionOffset(double* pVal)
{
    return readValue("get_AcquisitionOffset", &State::acquisitionOffset, pVal);
}
HRESULT FakeNewerModule::put_AcquisitionOffset(double newVal)
{
    return writeValue("put_AcquisitionOffset", &State::acquisitionOffset, newVal);
}
HRESULT FakeNewerModule::get_EndOfFiberDefinition(double* pVal)
{
    return readValue("get_EndOfFiberDefinition", &State::endOfFiberDefinition, pVal);
}
HRESULT FakeNewerModule::put_EndOfFiberDefinition(double newVal)
{
    return writeValue("put_EndOfFiberDefinition", &State::endOfFiberDefinition, newVal);
}
// The order keeps module and State in step: a set failure returns before anything changes, then
// the module judges the settings, and the fiber code is stored only once it has accepted them.
HRESULT FakeNewerModule::Settings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode)
{
    if (const HRESULT hr = failure("Settings_2"); FAILED(hr))
        return hr;
    if (const HRESULT hr = config()->Settings(Wavelength, Range, Pulse); FAILED(hr))
        return hr;
    return writeValue("Settings_2", &State::fiberCode, FiberCode);
}
HRESULT FakeNewerModule::get_FiberCode(EFiberCode* pVal) { return readValue("get_FiberCode", &State::fiberCode, pVal); }
// The two arrays are parallel: element 0 pairs 1310e-9 with FiberB and element 1 pairs 1550e-9
// with FiberB. They must keep equal lengths, and the caller owns both.
HRESULT FakeNewerModule::WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes)
{
    if (!Wavelengths || !FiberCodes)
        return E_POINTER;
    *Wavelengths = vectorOf<double>(VT_R8, {1310e-9, 1550e-9});
    *FiberCodes = vectorOf<LONG>(VT_I4, {FiberB, FiberB});
    return S_OK;
}
// The fiber code is ignored here and in the pulses member below; the answer is the module's list
// for its present settings.
HRESULT FakeNewerModule::get_RangesForFiberCode(EFiberCode, SAFEARRAY** pVal) { return get_Ranges(pVal); }
HRESULT FakeNewerModule::get_PulsesForFiberCode(EFiberCode, SAFEARRAY** pVal) { return get_Pulses(pVal); }
HRESULT FakeNewerModule::ModuleRangeLimitsForFiberCode(EFiberCode, double* Minimum, double* Maximum)
{
    return limits(Minimum, Maximum);
}
HRESULT FakeNewerModule::get_SupportedFiberCodes(SAFEARRAY** FiberCodes)
{
    if (!FiberCodes)
        return E_POINTER;
    *FiberCodes = vectorOf<LONG>(VT_I4, {FiberB});
    return S_OK;
}
HRESULT FakeNewerModule::RangeLimitsForWavelength(double, EFiberCode, double* Minimum, double* Maximum)
{
    return limits(Minimum, Maximum);
}
HRESULT FakeNewerModule::WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes,
    SAFEARRAY** OutputPorts)
{
    // Checked before the other two arrays are built, so a null third pointer leaves nothing
    // allocated. The ports run parallel to the wavelengths, hence two elements, both 1.
    if (!OutputPorts)
        return E_POINTER;
    if (const HRESULT hr = WavelengthsAndFiberCodes(Wavelengths, FiberCodes); FAILED(hr))
        return hr;
    *OutputPorts = vectorOf<LONG>(VT_I4, {1, 1});
    return S_OK;
}
HRESULT FakeNewerModule::get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal)
{
    return readValue("get_AccurateReflectanceInRealTime", &State::accurateReflectance, pVal);
}
HRESULT FakeNewerModule::put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal)
{
    return writeValue("put_AccurateReflectanceInRealTime", &State::accurateReflectance, newVal);
}

// ---------------------------------------------------------------- IAcquisitionControl2

HRESULT FakeNewerModule::StartAcquisition() { return control()->StartAcquisition(); }
HRESULT FakeNewerModule::Stop() { return control()->Stop(); }
HRESULT FakeNewerModule::StartAutoSettings() { return control()->StartAutoSettings(); }
HRESULT FakeNewerModule::StartFirstConnectorCheck() { return control()->StartFirstConnectorCheck(); }
// Counts the call and starts nothing, so no acquisition events follow from it. The trace is
// checked for null but not read, and a call refused by a set failure is not counted.
HRESULT FakeNewerModule::StartCloneAcquisition(ITrace* Trace)
{
    if (!Trace)
        return E_POINTER;
    if (const HRESULT hr = failure("StartCloneAcquisition"); FAILED(hr))
        return hr;
    auto& shared = state();
    std::lock_guard lock(shared.mutex);
    ++shared.cloneStarts;
    return S_OK;
}

// ---------------------------------------------------------------- IDuveAcquisitionOptions2

HRESULT FakeNewerModule::get_GainModeOption(EGainModeOption* pVal)
{
    return readValue("get_GainModeOption", &State::gainModeOption, pVal);
}
HRESULT FakeNewerModule::put_GainModeOption(EGainModeOption newVal)
{
    return writeValue("put_GainModeOption", &State::gainModeOption, newVal);
}
HRESULT FakeNewerModule::get_CustomGainMode(EGainMode* pVal)
{
    return readValue("get_CustomGainMode", &State::customGainMode, pVal);
}
HRESULT FakeNewerModule::put_CustomGainMode(EGainMode newVal)
{
    return writeValue("put_CustomGainMode", &State::customGainMode, newVal);
}
HRESULT FakeNewerModule::get_RepetitionPeriodOption(ERepetitionPeriodOption* pVal)
{
    return readValue("get_RepetitionPeriodOption", &State::repetitionPeriodOption, pVal);
}
HRESULT FakeNewerModule::put_RepetitionPeriodOption(ERepetitionPeriodOption newVal)
{
    return writeValue("put_RepetitionPeriodOption", &State::repetitionPeriodOption, newVal);
}
HRESULT FakeNewerModule::get_CustomRepetitionPeriod(double* pVal)
{
    return readValue("get_CustomRepetitionPeriod", &State::customRepetitionPeriod, pVal);
}
HRESULT FakeNewerModule::put_CustomRepetitionPeriod(double newVal)
{
    return writeValue("put_CustomRepetitionPeriod", &State::customRepetitionPeriod, newVal);
}
HRESULT FakeNewerModule::get_NumericFilter(VARIANT_BOOL* pVal)
{
    return readValue("get_NumericFilter", &State::numericFilter, pVal);
}
HRESULT FakeNewerModule::put_NumericFilter(VARIANT_BOOL newVal)
{
    return writeValue("put_NumericFilter", &State::numericFilter, newVal);
}
// The flag is ignored by getter and setter alike, so a single offset is kept: 0.5 set with
// VARIANT_TRUE is also read with VARIANT_FALSE.
HRESULT FakeNewerModule::GetOutputConnectorOffset(VARIANT_BOOL, double* pVal)
{
    return readValue("GetOutputConnectorOffset", &State::outputConnectorOffset, pVal);
}
HRESULT FakeNewerModule::SetOutputConnectorOffset(VARIANT_BOOL, double newVal)
{
    return writeValue("SetOutputConnectorOffset", &State::outputConnectorOffset, newVal);
}
HRESULT FakeNewerModule::get_LaserDithering(VARIANT_BOOL* pVal)
{
    return readValue("get_LaserDithering", &State::laserDithering, pVal);
}
HRESULT FakeNewerModule::put_LaserDithering(VARIANT_BOOL newVal)
{
    return writeValue("put_LaserDithering", &State::laserDithering, newVal);
}

// ---------------------------------------------------------------- IPlatformModule

HRESULT FakeNewerModule::Initialize(short Card, short Link, short Unit, short Slot, LONG Reserved)
{
    const HRESULT hr = platform()->Initialize(Card, Link, Unit, Slot, Reserved);
    bool tellNow = false;
    {
        // The flag is copied in a scope of its own, so the mutex is free when the sinks run. A
        // sink that reads the module's state in its handler locks this mutex again through
        // GetModuleState().
        std::lock_guard lock(state().mutex);
        tellNow = state().initDoneWithinInitialize;
    }
    // Sinks hear of the end before the caller has its return value, which tests a client that must
    // cope with the event arriving inside its own Initialize call. A failed initialisation tells
    // nothing.
    if (SUCCEEDED(hr) && tellNow)
        tellInitDone();
    return hr;
}

// As a module whose initialisation is over at once: InitDone reaches the sinks on this thread.
void FakeNewerModule::tellInitDone()
{
    ComPtr<IConnectionPointContainer> container = comQuery<IConnectionPointContainer>(m_inner.get());
    ComPtr<IConnectionPoint> point;
    ComPtr<IEnumConnections> connections;
    // Without a connection point or an enumerator there is nobody to tell, and the function ends
    // quietly.
    if (!container || FAILED(container->FindConnectionPoint(::_IModuleOrcaEvents::iid, point.put()))
        || FAILED(point->EnumConnections(connections.put())))
        return;
    CONNECTDATA connection;
    // Fetches one connection a time, until Next answers something other than S_OK. Each one
    // arrives with a reference on pUnk that this loop has to release.
    while (connections->Next(1, &connection, nullptr) == S_OK) {
        if (auto sink = comQuery<IDispatch>(connection.pUnk)) {
            DISPPARAMS none {};
            // Member 2 of the event interface is called without arguments, and its result is
            // ignored, so one failing sink does not keep the others from being told.
            sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        }
        // Released outside the if, so a sink without IDispatch gives back its reference too.
        connection.pUnk->Release();
    }
}
HRESULT FakeNewerModule::GetLocation(short* Card, short* Link, short* Unit, short* Slot)
{
    return platform()->GetLocation(Card, Link, Unit, Slot);
}
HRESULT FakeNewerModule::RestoreDefaultConfig() { return platform()->RestoreDefaultConfig(); }
HRESULT FakeNewerModule::GetSerialNumber(BSTR* SerialNumber) { return platform()->GetSerialNumber(SerialNumber); }
HRESULT FakeNewerModule::GetIdentifier(LONG* Identifier) { return platform()->GetIdentifier(Identifier); }
HRESULT FakeNewerModule::GetModuleState(LONG* State)
{
    {
        auto& shared = state();
        std::lock_guard lock(shared.mutex);
        // With moduleState set to 3, the caller reads 3 whatever the module is doing. With nothing
        // set, or a null pointer, the call goes on to the module, after the scope has released the
        // mutex.
        if (shared.moduleState && State) {
            *State = *shared.moduleState;
            return S_OK;
        }
    }
    return platform()->GetModuleState(State);
}
HRESULT FakeNewerModule::Reserved() { return platform()->Reserved(); }
HRESULT FakeNewerModule::GetLights(VARIANT_BOOL* On) { return platform()->GetLights(On); }
HRESULT FakeNewerModule::SetLights(VARIANT_BOOL On) { return platform()->SetLights(On); }
HRESULT FakeNewerModule::GetFpgaVersion(BSTR* Version) { return platform()->GetFpgaVersion(Version); }

} // namespace instrument_orca::testing
