/*
 * Carries client calls from several COM interfaces to one engine controller and turns the engine's
 * window notifications back into client events. Initialize binds the hardware and starts the
 * worker; its success notification fills the setting lists and makes the module ready. A start
 * then marks the module busy, and the ending notification releases it through signalStop, which
 * also wakes a caller blocked in waitForStop. Client threads and the notification handlers share
 * the state, the setting lists and the run counters, so the handlers change them under the object
 * lock and fire their events after letting it go.
 */
#include "modules/ModuleOrca/ModuleOrca.h"

#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace module_orca {

namespace {

// The file version of this module, as its version resource would give it.
constexpr int kFileVersion[4] = {1, 0, 0, 0};

// Guards g_clock, which one thread may replace while another is constructing a module.
std::mutex g_clockMutex;
std::shared_ptr<EngineClock> g_clock;

// Gives the shared clock if one has been set, otherwise a new system clock for this object alone.
// The pointer is copied while the lock is held, so a replacement at the same moment can't destroy
// the clock being handed out.
std::shared_ptr<EngineClock> clockForNewObject()
{
    std::lock_guard lock(g_clockMutex);
    return g_clock ? g_clock : std::make_shared<SystemEngineClock>();
}

std::u16string versionText()
{
    const std::filesystem::path path(server::modulePathOf(reinterpret_cast<const void*>(&clockForNewObject)));
    char text[600];
    std::snprintf(text, sizeof text, "%s%s %d.%d.%d.%d", path.stem().string().substr(0, 256).c_str(),
        path.extension().string().substr(0, 256).c_str(), kFileVersion[0], kFileVersion[1], kFileVersion[2],
        kFileVersion[3]);
    return utf8ToUtf16(text);
}

// Copies the values into a new zero-based array of doubles that the caller then owns. An empty
// vector gives an array with no elements, not a null pointer.
SAFEARRAY* doubleArray(const std::vector<double>& values)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, ULONG(values.size()));
    if (!array)
        throw ComError(E_OUTOFMEMORY);
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::copy(values.begin(), values.end(), static_cast<double*>(data));
    SafeArrayUnaccessData(array);
    return array;
}

// Raises E_POINTER for a null out-parameter. The getters call it first, so a bad pointer is
// reported before the state is looked at.
template <class T>
void requirePointer(T* pointer)
{
    if (!pointer)
        raiseHResult(E_POINTER);
}

// VARIANT_TRUE is -1, so converting a bool directly would give 1, which a client comparing with
// VARIANT_TRUE would not recognise.
VARIANT_BOOL variantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

constexpr std::uint16_t operationValue(EngineOperation operation)
{
    return static_cast<std::uint16_t>(operation);
}

} // namespace

// Affects only objects constructed afterwards, since the clock is picked up in the constructor.
// Passing a null pointer brings back the system clock.
void CModuleOrca::setEngineClockForNewObjects(std::shared_ptr<EngineClock> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

CModuleOrca::CModuleOrca() : m_controller(clockForNewObject())
{
}

// The order matters. The stop event must exist before the apartment starts, because the
// notification handlers set it, and the window must exist before the controller is told where to
// post. Failures come back as an HRESULT and no exception leaves the method.
HRESULT CModuleOrca::finalConstruct()
{
    try {
        m_VersionText = versionText();
        // Manual reset, initially unset: once a run has ended the event stays set for every waiter
        // until beginRun resets it.
        m_hStopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!m_hStopEvent)
            throw ComError(HRESULT_FROM_WIN32(GetLastError()));
        // No reference is taken for a handler: a release on another thread waits in finalRelease
        // until the running handler is done, and the apartment is then ended there.
        const bool started = m_apartment.start(
            [this](UINT message, WPARAM wParam, LPARAM lParam) { return onNotification(message, wParam, lParam); });
        if (!started)
            raiseHResult(kNoAcquisitionWindow);
        m_controller.SetNotifierWindow(m_apartment.window());
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    } catch (...) {
        return reportError(IID_IClassFactory, E_UNEXPECTED);
    }
}

// Takes things down in the reverse of their dependence: first the worker that posts notifications,
// then the window that receives them, and last the event that the handlers set.
void CModuleOrca::finalRelease()
{
    try {
        // Without a link Initialize never got as far as handing over a bus, so there is no worker
        // to stop and no usage record to close.
        if (m_controller.HasLink()) {
            m_controller.RequestStop();
            m_controller.StopThread();
            if (m_controller.IsUsageRecordOpen(0))
                m_controller.CloseUsageRecord(0);
        }
    } catch (...) {
        // The final release never fails.
    }
    // The controller must forget the window before the apartment that owns it ends, or it would go
    // on posting to a dead handle.
    m_controller.SetNotifierWindow(nullptr);
    m_apartment.stop();
    // Closed only after the apartment has stopped, because a handler still running there could
    // call SetEvent on it.
    if (m_hStopEvent) {
        CloseHandle(m_hStopEvent);
        m_hStopEvent = nullptr;
    }
}

// Waits for the worker first and drains the queue second, so that what the worker posted in that
// pass is delivered. If the wait fails, nothing is drained and the result is false.
bool CModuleOrca::DeliverPendingEvents(bool ended)
{
    return m_controller.WaitForPass(ended) && m_apartment.drain();
}

// ---------------------------------------------------------------- shared steps

void CModuleOrca::CheckUsable() const
{
    // Ready and Busy pass, and the other four states each raise their own error. No case needs a
    // break because raiseHResult does not return.
    switch (m_State) {
    case Uninitialized: raiseHResult(kNotInitialized);
    case InitializeInProgress: raiseHResult(kInitializing);
    case Disconnected: raiseHResult(kDisconnected);
    case Defective: raiseHResult(kDefective);
    default: return;
    }
}

// Lets identity data be read while initialization is still running: Initialize has read the
// calibration before it enters that state. An uninitialized, disconnected or defective module
// still raises.
void CModuleOrca::CheckIdentityReadable() const
{
    if (m_State != InitializeInProgress)
        CheckUsable();
}

// Stricter than CheckUsable: a start also needs the module to be free. A shining laser or locator
// counts as busy just as a measurement does.
void CModuleOrca::CheckReady() const
{
    CheckUsable();
    if (m_State == Busy)
        raiseHResult(kBusy);
}

// Returns the index of the first entry within the tolerance, both ends included. With entries
// 1310e-9 and 1550e-9 and a tolerance of 1e-9, 1550.4e-9 gives index 1 and 1552e-9 raises the
// given error. An empty list or a NaN matches nothing and raises too.
std::size_t CModuleOrca::FindInList(const std::vector<double>& list, double value, double tolerance, HRESULT error)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (value - tolerance <= list[i] && list[i] <= value + tolerance)
            return i;
    }
    raiseHResult(error);
}

// The inserts follow the order wavelength, range, pulse; the first two are formatted in metres and
// the last in seconds.
void CModuleOrca::raiseInvalidCombination(double wavelength, double range, double pulse) const
{
    raiseHResult(kInvalidCombination, formatSetting(wavelength, "m"), formatSetting(range, "m"),
        formatSetting(pulse, "s"));
}

// Looks the stored values up again at each acquisition start, because the controller takes list
// positions and not physical values. The tolerances must stay equal to those in Settings, or a
// value accepted there could be refused here.
void CModuleOrca::ApplySettings()
{
    const auto w = FindInList(m_Wavelengths, m_Wavelength, 1e-9, kInvalidWavelength);
    const auto r = FindInList(m_Ranges, m_Range, 1.0, kInvalidRange);
    const auto p = FindInList(m_Pulses, m_Pulse, 1e-9, kInvalidPulse);
    if (!m_controller.SelectSettings(int(w), int(r), int(p)))
        raiseInvalidCombination(m_Wavelength, m_Range, m_Pulse);
}

// A light source needs only the wavelength, so the first range and the first pulse fill the other
// two positions. The error text shows those same first entries, or 0 where a list is empty.
void CModuleOrca::ApplySourceWavelength(double wavelength)
{
    const auto w = FindInList(m_Wavelengths, wavelength, 1e-9, kInvalidWavelength);
    if (!m_controller.SelectSettings(int(w), 0, 0))
        raiseInvalidCombination(wavelength, m_Ranges.empty() ? 0.0 : m_Ranges[0], m_Pulses.empty() ? 0.0 : m_Pulses[0]);
}

// Translates the mode into a time limit and an averaging flag, applies the settings and starts the
// worker. The caller sets m_State and m_RunningOperation afterwards, so a start that raises leaves
// the module ready.
void CModuleOrca::StartAcquisitionByMode()
{
    m_controller.SetOperation(operationValue(EngineOperation::DuveAcquisition));
    switch (m_Mode) {
    // Stops after the client's time, averaging meanwhile.
    case Time:
        m_controller.SetTimeLimit(static_cast<std::int16_t>(m_Time));
        m_controller.SetAveraging(true);
        break;
    case RealTime:
        m_controller.SetTimeLimit(-1);
        m_controller.SetAveraging(false);
        break;
    // The limit is 0 here and the average count is sent along with it; this is the one mode whose
    // start passes on m_NumberOfAverages.
    case Averaging:
        m_controller.SetTimeLimit(0);
        m_controller.SetAverageCount(std::uint32_t(m_NumberOfAverages));
        m_controller.SetAveraging(true);
        break;
    case ContinuousAveraging:
        m_controller.SetTimeLimit(-1);
        m_controller.SetAveraging(true);
        break;
    // put_Mode refuses values outside the four modes, so this is reached only if m_Mode was set
    // some other way.
    default: raiseHResult(E_UNEXPECTED);
    }
    ApplySettings();
    // The run must be counted and the event reset before the worker starts. Done afterwards, the
    // reset could wipe out the end signal of a very short run.
    beginRun();
    raiseStatus(m_controller.Start());
    // Cleared only once the start has succeeded, so a refused start keeps the elapsed time and the
    // result flag of the previous acquisition.
    m_LastElapsedSeconds = 0;
    m_ResultAvailable = false;
}

// Last step of switching on either the laser or the locator. The operation must already be set in
// the controller, since nothing here selects it. Steady light runs with a limit of -1, blinking
// light with 0.
void CModuleOrca::StartLightSource()
{
    m_controller.SetTimeLimit(m_LaserBlinkModulation ? 0 : -1);
    beginRun();
    raiseStatus(m_controller.Start());
}

// A light that shines follows a put at once. The stop and the start are one step for the worker:
// the start drops the stop request, so the worker never ends the run it replaces (that end would
// switch the new run off, or leave the module ready while the light shines). The put has stored
// its value first: a restart that fails leaves it for the next switch-on.
void CModuleOrca::RestartLightSource(EngineOperation operation)
{
    // Neither m_State nor the enable flag is touched: the module was busy with a shining light and
    // stays so.
    m_controller.SetOperation(operationValue(operation));
    StartLightSource();
}

// Records when and with which settings the current acquisition was made, for use by buildTrace. It
// does nothing unless an acquisition is running, so changing the mode or the settings while idle
// leaves the stamp of the last trace intact. A change made during a run restamps it, date
// included.
void CModuleOrca::StampAcquisition()
{
    if (m_RunningOperation != Duve)
        return;
    m_stamp.date = dateFromUnixTime(double(std::time(nullptr)));
    m_stamp.wavelength = m_Wavelength;
    m_stamp.range = m_Range;
    m_stamp.pulse = m_Pulse;
    m_stamp.realTime = m_Mode == RealTime;
}

// Maps the modulation setting to one of three laser operations. Without modulation the value is
// ignored. The bounds are exclusive: 1000.5 selects 1 kHz, 2000 selects 2 kHz, while 999 and 1500
// raise E_INVALIDARG.
EngineOperation CModuleOrca::LaserOperationFor(bool modulation, double value)
{
    if (!modulation)
        return EngineOperation::LaserSourceCw;
    if (value > 999 && value < 1001)
        return EngineOperation::LaserSource1kHz;
    if (value > 1999 && value < 2001)
        return EngineOperation::LaserSource2kHz;
    raiseHResult(E_INVALIDARG);
}

// A value of exactly 0 means steady light even with modulation on. Otherwise the value must lie
// strictly between 0.5 and 1.5: 1.0 blinks, while 0.5 and 2.0 raise E_INVALIDARG.
EngineOperation CModuleOrca::LocatorOperationFor(bool modulation, double value)
{
    if (!modulation || value == 0.0)
        return EngineOperation::LocatorSteady;
    if (value > 0.5 && value < 1.5)
        return EngineOperation::LocatorBlink;
    raiseHResult(E_INVALIDARG);
}

// Counterpart of signalStop: opens a run by lowering the event and raising the count of started
// runs. Call it just before the controller's Start.
void CModuleOrca::beginRun()
{
    ResetEvent(m_hStopEvent);
    ++m_RunsStarted;
}

// Off the apartment thread another client may start the next run, and reset the event, between
// the end of this one and the moment this thread wakes: the run counts decide, the event only wakes.
void CModuleOrca::waitForStop()
{
    // The notification that ends the run is handled on this very thread, so a plain wait would
    // block its own wake-up until the timeout. The wait here keeps serving messages instead.
    if (m_apartment.isCurrentThread()) {
        if (ModuleApartment::waitWithMessages(m_hStopEvent, 10000) != WAIT_OBJECT_0)
            raiseHResult(kStopTimeout);
        return;
    }
    // Remembers which run to wait for. If run 5 ends and another client starts run 6 before this
    // thread wakes, m_RunsEnded is already 5 and the loop still finishes.
    const std::uint64_t run = m_RunsStarted;
    const DWORD begin = GetTickCount();
    while (m_RunsEnded < run) {
        // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFF00 to
        // 0x00000100 it gives 0x200, that is 512 ms.
        const DWORD spent = GetTickCount() - begin;
        if (spent >= 10000)
            raiseHResult(kStopTimeout);
        // The caller holds the object lock, and the handler that ends the run needs it, so it is
        // released for the wait. It is taken again before the counts are read, which also means
        // the lock is held when the timeout raises. Other calls can change the object's state in
        // between.
        objectLock().unlock();
        // Waits in slices of 50 ms at most, so the counts are looked at again even if a new run
        // has already reset the event. After 9980 ms only the remaining 20 ms are waited.
        WaitForSingleObject(m_hStopEvent, std::min<DWORD>(10000 - spent, 50));
        objectLock().lock();
    }
}

// Runs a start method's body in the usual frame and announces the start only if it returned S_OK.
// The event is fired after the frame has returned, when the new state is already in place for a
// client that asks for it from its handler.
template <class Body>
HRESULT CModuleOrca::startFrame(REFIID iid, DISPID event, Body&& body)
{
    const HRESULT hr = methodFrame(this, iid, std::forward<Body>(body));
    if (hr == S_OK)
        fireSimple(event);
    return hr;
}

// Maps an event number to the matching call, for events that carry no arguments. An unknown number
// is ignored, so a new argument-free event needs a case here before startFrame can fire it.
void CModuleOrca::fireSimple(DISPID dispid)
{
    switch (dispid) {
    case 2: Fire_InitDone(); return;
    case 3: Fire_FirstConnectorCheckFailed(); return;
    case 4: Fire_FirstConnectorCheckPass(); return;
    case 5: Fire_AcquisitionStarted(); return;
    case 6: Fire_AcquisitionIsReady(); return;
    case 7: Fire_AcquisitionCompleted(); return;
    case 12: Fire_AutoSettingsAborted(); return;
    case 13: Fire_LiveFiberDetected(); return;
    case 14: Fire_AutoSettingsStarted(); return;
    case 15: Fire_FirstConnectorCheckStarted(); return;
    default: return;
    }
}

// ---------------------------------------------------------------- IPlatformModule

HRESULT CModuleOrca::Initialize(SHORT card, SHORT link, SHORT unit, SHORT slot, LONG)
{
    // Binds the module to one address and starts the worker. The outcome of the initialization
    // itself comes later, through onInitSucceeded or onInitFailed. m_State changes only near the
    // end, so after an error raised on the way the object still counts as uninitialized and may be
    // tried again.
    return methodFrame(this, IID_IPlatformModule, [&] {
        // A module is bound once: any state other than Uninitialized is refused, Defective
        // included. The error names the address recorded by the earlier call.
        if (m_State != Uninitialized)
            raiseHResult(kAlreadyBound, int(m_Card), int(m_Link), int(m_Unit), int(m_Slot));
        // The locator is optional. If its class can't be created or run, initialization goes on
        // without it, but an error from Locate on an existing locator ends the call.
        ComPtr<IModuleLocator> locator;
        ComPtr<IUnknown> unknown;
        if (SUCCEEDED(CoCreateInstance(CLSID_ModuleLocator, nullptr, CLSCTX_ALL, IID_IUnknown, unknown.putVoid()))
            && SUCCEEDED(OleRun(unknown.get())))
            locator = comQuery<IModuleLocator>(unknown.get());
        unknown = nullptr;
        if (locator)
            throwIfFailed(locator->Locate(card, link, unit, slot), locator.get());

        // Held locally until the module has been accepted, so a refusal below destroys the bus and
        // leaves the controller without a link.
        auto bus = std::make_unique<CModuleBus>();
        bus->Connect(std::uint8_t(card), std::uint8_t(link), std::uint8_t(unit), std::uint8_t(slot));
        const std::uint16_t id = bus->GetModuleId();
        // The ranges include both ends: 402 and 419 are accepted, 403 and 418 are not. An id
        // outside this list is reported as not present, just like an empty slot.
        const bool accepted = (id >= 376 && id <= 402) || (id >= 419 && id <= 425) || id == 463 || id == 464
            || id == 485 || id == 486 || (id >= 517 && id <= 519) || (id >= 4715 && id <= 4767) || id == 4769
            || (id >= 4911 && id <= 4916) || id == 5084 || id == 5128;
        if (!bus->IsPresent() || !accepted)
            raiseHResult(kNotPresent, int(card), int(link), int(unit), int(slot));
        // Ownership of the bus moves to the controller here, and the local pointer is empty from
        // now on. The calls below need the link in place.
        m_controller.SetLink(std::move(bus));
        m_controller.OpenUsageRecord(0);
        m_controller.OpenUsageRecord(1);
        // Among the accepted ids this separates those up to 519 from those starting at 4715.
        m_controller.SetKeepPowered(id <= 4096);
        m_controller.SetSkipLightChecks(id >= 4911 && id <= 4916);
        // Must come before the worker starts and before the state changes: the identity getters
        // work during initialization, and onInitSucceeded builds the setting lists from this data.
        if (!m_controller.ReadCalibration())
            raiseHResult(kEepromUnreadable);
        m_controller.SetRunSelfTest(true);
        raiseStatus(m_controller.StartThread(true));
        m_State = InitializeInProgress;
        m_Card = card;
        m_Link = link;
        m_Unit = unit;
        m_Slot = slot;
        // May be null when no locator was available.
        m_ModuleLocator = locator;
    });
}

HRESULT CModuleOrca::GetLocation(SHORT* card, SHORT* link, SHORT* unit, SHORT* slot)
{
    // All four pointers are checked before the first is written, so a failed call leaves the
    // caller's variables untouched.
    return methodFrame(this, IID_IPlatformModule, [&] {
        if (!card || !link || !unit || !slot)
            raiseHResult(E_POINTER);
        *card = m_Card;
        *link = m_Link;
        *unit = m_Unit;
        *slot = m_Slot;
    });
}

// Stops whatever is running, stores the defaults and only then waits for the stop. A stop timeout
// is therefore reported with the defaults already in place.
HRESULT CModuleOrca::RestoreDefaultConfig()
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        CheckUsable();
        bool stopped = false;
        if (m_RunningOperation != Idle) {
            // Set to Idle before the stop is requested, so that the ending notification finds no
            // running operation and fires no completion event.
            m_RunningOperation = Idle;
            raiseStatus(m_controller.RequestStop());
            stopped = true;
        }
        // A shining laser or locator leaves m_RunningOperation at Idle, so only the enable flags
        // reveal it.
        if (m_LaserEnable || m_VflEnable) {
            raiseStatus(m_controller.RequestStop());
            stopped = true;
        }
        // The default is the first entry of each list, as after initialization, or 0 while the
        // lists are still empty.
        m_Wavelength = m_Wavelengths.empty() ? 0.0 : m_Wavelengths.front();
        m_Range = m_Ranges.empty() ? 0.0 : m_Ranges.front();
        m_Pulse = m_Pulses.empty() ? 0.0 : m_Pulses.front();
        m_Time = 15;
        m_NumberOfAverages = 2048;
        m_ConnectorLoss = 0.5;
        m_Mode = Time;
        m_LaserEnable = false;
        m_LaserModulation = false;
        m_LaserModulationValue = 1000.0;
        m_LaserWavelength = m_Wavelength;
        m_VflEnable = false;
        m_VflModulation = false;
        m_VflModulationValue = 1.0;
        m_LaserBlinkModulation = false;
        m_LaserBlinkModulationValue = 1.0;
        // Comes last because the wait may release the object lock: another call that gets in then
        // sees the complete set of defaults.
        if (stopped)
            waitForStop();
    });
}

// Returns at most the first 10 bytes: "ABCDEFGHIJKL" comes back as "ABCDEFGHIJ", and a shorter
// number is unchanged.
HRESULT CModuleOrca::GetSerialNumber(BSTR* serialNumber)
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        requirePointer(serialNumber);
        CheckIdentityReadable();
        *serialNumber = Bstr::fromUtf8(m_controller.identity().serialNumber.substr(0, 10)).detach();
    });
}

HRESULT CModuleOrca::GetIdentifier(LONG* identifier)
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        requirePointer(identifier);
        CheckIdentityReadable();
        *identifier = m_controller.GetModuleId();
    });
}

// Makes no state check, so a client can poll it while the module is uninitialized, initializing or
// defective.
HRESULT CModuleOrca::GetModuleState(LONG* state)
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        requirePointer(state);
        *state = m_State;
    });
}

HRESULT CModuleOrca::Reserved()
{
    return S_OK;
}

HRESULT CModuleOrca::GetLights(VARIANT_BOOL* on)
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        requirePointer(on);
        *on = variantBool(m_LightsOn);
    });
}

// Only stores the flag that GetLights returns; the controller is not involved. Any non-zero value
// counts as on and reads back as VARIANT_TRUE.
HRESULT CModuleOrca::SetLights(VARIANT_BOOL on)
{
    return methodFrame(this, IID_IPlatformModule, [&] { m_LightsOn = on != 0; });
}

// Reads the same calibration field as get_HardwareRevision, so the two return the same text.
HRESULT CModuleOrca::GetFpgaVersion(BSTR* version)
{
    return methodFrame(this, IID_IPlatformModule, [&] {
        requirePointer(version);
        CheckIdentityReadable();
        *version = Bstr::fromUtf8(m_controller.calibration().hardwareRevision).detach();
    });
}

// ---------------------------------------------------------------- IModuleInfo

HRESULT CModuleOrca::get_Name(BSTR* pVal)
{
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = Bstr::fromUtf8(m_controller.identity().name).detach();
    });
}

HRESULT CModuleOrca::get_Type(BSTR* pVal)
{
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = Bstr::fromUtf8(m_controller.identity().type).detach();
    });
}

HRESULT CModuleOrca::get_ModelNumber(LONG* pVal)
{
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = m_controller.calibration().modelNumber;
    });
}

HRESULT CModuleOrca::get_ManufacturingDate(DATE* pVal)
{
    // The explicit return type lets the conversion's own HRESULT become the result of the call,
    // where the other getters have nothing to return.
    return methodFrame(this, IID_IModuleInfo, [&]() -> HRESULT {
        requirePointer(pVal);
        CheckIdentityReadable();
        return manufacturingDateOf(m_controller.calibration().manufacturingDate, pVal);
    });
}

HRESULT CModuleOrca::get_AnalogPcbNumber(BSTR* pVal)
{
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = Bstr::fromUtf8(m_controller.calibration().analogBoardNumber).detach();
    });
}

HRESULT CModuleOrca::get_PcbRevision(BSTR* pVal)
{
    // The revision is stored as a single character and is returned as a string of length one.
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = Bstr::fromUtf8(std::string(1, m_controller.calibration().boardRevision)).detach();
    });
}

HRESULT CModuleOrca::get_HardwareRevision(BSTR* pVal)
{
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = Bstr::fromUtf8(m_controller.calibration().hardwareRevision).detach();
    });
}

HRESULT CModuleOrca::get_FiberCode(EFiberCode* pVal)
{
    // The calibration's code is cast without a range check, so a client may receive a number that
    // the enumeration doesn't name.
    return methodFrame(this, IID_IModuleInfo, [&] {
        requirePointer(pVal);
        CheckIdentityReadable();
        *pVal = static_cast<EFiberCode>(m_controller.calibration().fibreCode);
    });
}

// ---------------------------------------------------------------- IAcquisitionControl

HRESULT CModuleOrca::StartAcquisition()
{
    // Event 5 tells clients that the acquisition has started.
    return startFrame(IID_IAcquisitionControl, 5, [&] {
        CheckReady();
        StartAcquisitionByMode();
        m_State = Busy;
        // Must be set before StampAcquisition, which does nothing unless an acquisition is marked
        // as running.
        m_RunningOperation = Duve;
        StampAcquisition();
    });
}

HRESULT CModuleOrca::StartAutoSettings()
{
    // Event 14 announces the search. Its result arrives as a notification, handled by
    // onAutoSettingsFound or onAutoSettingsNoResult.
    return startFrame(IID_IAcquisitionControl, 14, [&] {
        CheckReady();
        m_controller.SetOperation(operationValue(EngineOperation::AutoSettings));
        beginRun();
        raiseStatus(m_controller.Start());
        m_State = Busy;
        m_RunningOperation = AutoSettings;
        // Clears what an earlier Stop left behind, so that a search ending without a result is not
        // taken for one the client stopped.
        m_AutoSettingsStopped = false;
    });
}

HRESULT CModuleOrca::StartFirstConnectorCheck()
{
    // Event 15 announces the check, which runs under a fixed limit of 15 whatever time the client
    // has set.
    return startFrame(IID_IAcquisitionControl, 15, [&] {
        CheckReady();
        m_controller.SetOperation(operationValue(EngineOperation::FirstConnectorCheck));
        m_controller.SetTimeLimit(15);
        beginRun();
        raiseStatus(m_controller.Start());
        m_RunningOperation = FirstConnectorCheck;
        m_State = Busy;
    });
}

// Ends a running measurement and returns once the worker has finished. With nothing running it
// succeeds without an event. Light sources are not covered: they leave m_RunningOperation at Idle
// and are switched off through their enable properties.
HRESULT CModuleOrca::Stop()
{
    return methodFrame(this, IID_IAcquisitionControl, [&] {
        if (m_RunningOperation == Idle)
            return;
        const EAcquisitionState running = m_RunningOperation;
        // Read now because onOperationEnded will find the operation idle and skip its own reading.
        if (running == Duve)
            m_LastElapsedSeconds = m_controller.GetElapsedSeconds();
        if (running == AutoSettings)
            m_AutoSettingsStopped = true;
        // Going idle first silences the worker's own ending notification: it still releases the
        // wait below but fires no event. The client is notified by the message posted at the end.
        m_RunningOperation = Idle;
        raiseStatus(m_controller.RequestStop());
        waitForStop();
        // The non-zero last argument tells the handler that the run is already wound up and only
        // the event is left to fire. Stopping an acquisition thus gives AcquisitionCompleted, a
        // search AutoSettingsAborted, and a check FirstConnectorCheckFailed. Posting makes the
        // event come from the apartment thread and not from inside this call; a stop that times
        // out posts nothing.
        const UINT notice = running == Duve ? notification::kOperationEnded
            : running == AutoSettings       ? notification::kAutoSettingsNoResult
                                            : notification::kConnectorCheckFailed;
        PostMessageW(m_apartment.window(), notice, 0, 1);
    });
}

// ---------------------------------------------------------------- IAcquisitionConfig

HRESULT CModuleOrca::get_Wavelengths(SAFEARRAY** pVal)
{
    // Like the range and pulse lists, this is empty until initialization has succeeded, and
    // reading it early is not an error.
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = doubleArray(m_Wavelengths);
    });
}

HRESULT CModuleOrca::get_Ranges(SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = doubleArray(m_Ranges);
    });
}

HRESULT CModuleOrca::get_Pulses(SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = doubleArray(m_Pulses);
    });
}

// Returns the ranges that the controller allows with this wavelength. An unknown wavelength
// raises, while a known one with no valid range gives an empty array.
HRESULT CModuleOrca::ValidRanges(double wavelength, SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        CheckUsable();
        const auto w = FindInList(m_Wavelengths, wavelength, 1e-9, kInvalidWavelength);
        std::vector<double> valid;
        for (std::size_t r = 0; r < m_Ranges.size(); ++r) {
            if (m_controller.IsValidRange(int(w), int(r)))
                valid.push_back(m_Ranges[r]);
        }
        *pVal = doubleArray(valid);
    });
}

// Narrows the pulses by wavelength and range together. The range may be up to 1 m off its list
// entry, the wavelength up to 1e-9 m.
HRESULT CModuleOrca::ValidPulses(double wavelength, double range, SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        CheckUsable();
        const auto w = FindInList(m_Wavelengths, wavelength, 1e-9, kInvalidWavelength);
        const auto r = FindInList(m_Ranges, range, 1.0, kInvalidRange);
        std::vector<double> valid;
        for (std::size_t p = 0; p < m_Pulses.size(); ++p) {
            if (m_controller.IsValidPulse(int(w), int(r), int(p)))
                valid.push_back(m_Pulses[p]);
        }
        *pVal = doubleArray(valid);
    });
}

HRESULT CModuleOrca::get_Wavelength(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_Wavelength;
    });
}

HRESULT CModuleOrca::get_Range(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_Range;
    });
}

HRESULT CModuleOrca::get_Pulse(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_Pulse;
    });
}

HRESULT CModuleOrca::get_Time(LONG* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_Time;
    });
}

HRESULT CModuleOrca::put_Time(LONG newVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        if (newVal < 0)
            raiseHResult(E_INVALIDARG);
        CheckUsable();
        // The controller is told at once only in Time mode, since the other modes use limits of
        // their own. The value is stored in either case and applies when Time mode is next chosen
        // or started.
        if (m_Mode == Time)
            m_controller.SetTimeLimit(static_cast<std::int16_t>(newVal));
        m_Time = newVal;
    });
}

HRESULT CModuleOrca::get_NumberOfAverages(LONG* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_NumberOfAverages;
    });
}

HRESULT CModuleOrca::put_NumberOfAverages(LONG newVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        if (newVal < 0)
            raiseHResult(E_INVALIDARG);
        // Only stored. The controller learns of it when Averaging mode is next set or an
        // acquisition is started in that mode.
        m_NumberOfAverages = newVal;
    });
}

HRESULT CModuleOrca::get_ConnectorLoss(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_ConnectorLoss;
    });
}

HRESULT CModuleOrca::put_ConnectorLoss(double newVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        // The finiteness test is needed for NaN, which is not less than zero and would slip past
        // the second condition.
        if (!std::isfinite(newVal) || newVal < 0.0)
            raiseHResult(E_INVALIDARG);
        m_ConnectorLoss = newVal;
    });
}

HRESULT CModuleOrca::get_Mode(EAcquisitionMode* pVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        requirePointer(pVal);
        *pVal = m_Mode;
    });
}

// Sends the new mode's limit to the controller straight away. StartAcquisitionByMode sends limit
// and averaging flag afresh at each start, so a change to a mode has to be considered in both
// places.
HRESULT CModuleOrca::put_Mode(EAcquisitionMode newVal)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        CheckUsable();
        switch (newVal) {
        case Time: m_controller.SetTimeLimit(static_cast<std::int16_t>(m_Time)); break;
        case RealTime: m_controller.SetTimeLimit(1); break;
        case Averaging:
            m_controller.SetAverageCount(std::uint32_t(m_NumberOfAverages));
            m_controller.SetTimeLimit(0);
            break;
        case ContinuousAveraging: m_controller.SetTimeLimit(-1); break;
        default: raiseHResult(E_INVALIDARG);
        }
        // Stored only after the switch has accepted the value, and before the stamp, which records
        // whether the mode is RealTime.
        m_Mode = newVal;
        StampAcquisition();
    });
}

// Accepts the three values together or not at all: each must be in its list and the controller
// must allow the combination before anything is stored. The client's own figures are kept and not
// the list entries, so a range of 5000.4 matched to 5000 reads back as 5000.4.
HRESULT CModuleOrca::Settings(double wavelength, double range, double pulse)
{
    return methodFrame(this, IID_IAcquisitionConfig, [&] {
        CheckUsable();
        const auto w = FindInList(m_Wavelengths, wavelength, 1e-9, kInvalidWavelength);
        const auto r = FindInList(m_Ranges, range, 1.0, kInvalidRange);
        const auto p = FindInList(m_Pulses, pulse, 1e-9, kInvalidPulse);
        if (!m_controller.IsValidPulse(int(w), int(r), int(p)))
            raiseInvalidCombination(wavelength, range, pulse);
        if (!m_controller.SelectSettings(int(w), int(r), int(p)))
            raiseInvalidCombination(wavelength, range, pulse);
        m_Wavelength = wavelength;
        m_Range = range;
        m_Pulse = pulse;
        StampAcquisition();
    });
}

// ---------------------------------------------------------------- IStatus

HRESULT CModuleOrca::get_TimeRemaining(LONG* pVal)
{
    // Gives a figure only during a measurement in Time mode. The other modes have no end time to
    // count down to, so they read 0, as does an idle module.
    return methodFrame(this, IID_IStatus, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_Mode == Time && m_RunningOperation != Idle ? m_controller.GetRemainingSeconds() : 0;
    });
}

// Live only during a measurement in Time mode; otherwise it returns the last recorded figure. A
// start sets that to 0, so an acquisition running in another mode reads 0 until it ends.
HRESULT CModuleOrca::get_TimeElapsed(LONG* pVal)
{
    return methodFrame(this, IID_IStatus, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_Mode == Time && m_RunningOperation != Idle ? m_controller.GetElapsedSeconds() : m_LastElapsedSeconds;
    });
}

HRESULT CModuleOrca::get_AcquisitionState(EAcquisitionState* pVal)
{
    return methodFrame(this, IID_IStatus, [&] {
        requirePointer(pVal);
        *pVal = m_RunningOperation;
    });
}

// ---------------------------------------------------------------- IAcquisitionResults

HRESULT CModuleOrca::get_Samples(SAFEARRAY** pVal)
{
    // Returns the raw samples divided by 1024: 1536 becomes 1.5, and the largest raw value, 65535,
    // just under 64.
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        std::vector<std::uint16_t> raw(m_controller.GetRawSampleCount());
        // The count and the copy are two separate calls, so the vector is cut to the number of
        // samples actually delivered.
        raw.resize(m_controller.CopyRawSamples(raw.data(), raw.size()));
        std::vector<double> samples(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i)
            samples[i] = raw[i] / 1024.0;
        *pVal = doubleArray(samples);
    });
}

HRESULT CModuleOrca::get_RawSamples(SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        std::vector<std::uint16_t> raw(m_controller.GetRawSampleCount());
        raw.resize(m_controller.CopyRawSamples(raw.data(), raw.size()));
        // Same samples as get_Samples, but as unscaled unsigned 16-bit integers.
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI2, 0, ULONG(raw.size()));
        if (!array)
            throw ComError(E_OUTOFMEMORY);
        void* data = nullptr;
        SafeArrayAccessData(array, &data);
        std::copy(raw.begin(), raw.end(), static_cast<std::uint16_t*>(data));
        SafeArrayUnaccessData(array);
        *pVal = array;
    });
}

HRESULT CModuleOrca::get_PropInfo(SAFEARRAY** pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, ULONG(kSummarySize));
        if (!array)
            throw ComError(E_OUTOFMEMORY);
        void* data = nullptr;
        SafeArrayAccessData(array, &data);
        // Written straight into the array's memory. The array is created with kSummarySize bytes,
        // so that constant and what FillSummary writes must change together.
        m_controller.FillSummary(static_cast<std::uint8_t*>(data));
        SafeArrayUnaccessData(array);
        *pVal = array;
    });
}

HRESULT CModuleOrca::get_NoiseFloorRms(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_controller.NoiseFloorRms();
    });
}

HRESULT CModuleOrca::get_SamplingPeriod(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_controller.SamplingPeriod();
    });
}

HRESULT CModuleOrca::get_DisplayRange(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_controller.DisplayRange();
    });
}

HRESULT CModuleOrca::get_SaturationLevel(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_controller.SaturationLevel();
    });
}

HRESULT CModuleOrca::get_ExpectedInjection(double* pVal)
{
    return methodFrame(this, IID_IAcquisitionResults, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = m_controller.ExpectedInjection();
    });
}

// Combines the controller's current data with the stamp taken at the last acquisition, so settings
// changed since then while idle don't alter the description of the trace.
ComPtr<ITrace> CModuleOrca::buildTrace()
{
    return TraceBuilder(m_controller, m_stamp, m_ResultAvailable, m_VersionText).build();
}

HRESULT CModuleOrca::get_Trace(ITrace** pVal)
{
    // Detaching hands the reference to the caller, who must release it.
    return methodFrame(this, IID_IAcquisitionResults2, [&] {
        requirePointer(pVal);
        CheckUsable();
        *pVal = buildTrace().detach();
    });
}

HRESULT CModuleOrca::get_TraceWithoutSummedAcquisitionsSamples(ITrace** pVal)
{
    return get_Trace(pVal);
}

// ---------------------------------------------------------------- the apartment's notifications

bool CModuleOrca::onNotification(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Called by the apartment for each message; true means handled, false leaves the message to
    // the apartment. Each handler below fires its event without holding the object lock, so a slow
    // client doesn't keep other threads out.
    switch (message) {
    case notification::kInitSucceeded: onInitSucceeded(); return true;
    case notification::kInitFailed: onInitFailed(wParam); return true;
    case notification::kNewData: {
        {
            ObjectLock::Guard guard(objectLock());
            m_ResultAvailable = true;
        }
        Fire_AcquisitionIsReady();
        return true;
    }
    case notification::kOperationEnded: onOperationEnded(lParam); return true;
    case notification::kLightDetected: onLightDetected(); return true;
    case notification::kOperationFailed: onOperationFailed(wParam); return true;
    // The message carries list positions, the range in wParam and the pulse in lParam. A position
    // outside its list is reported as 0; a negative lParam becomes a huge unsigned number and so
    // falls under the same test.
    case notification::kAutoSettingsWorking: {
        double range = 0.0;
        double pulse = 0.0;
        {
            ObjectLock::Guard guard(objectLock());
            range = wParam < m_Ranges.size() ? m_Ranges[wParam] : 0.0;
            pulse = std::size_t(lParam) < m_Pulses.size() ? m_Pulses[std::size_t(lParam)] : 0.0;
        }
        Fire_AutoSettingsWorkingAt(range, pulse);
        return true;
    }
    case notification::kAutoSettingsFound: onAutoSettingsFound(wParam, lParam); return true;
    case notification::kAutoSettingsNoResult: onAutoSettingsNoResult(lParam); return true;
    case notification::kConnectorCheckFailed: onConnectorCheckFailed(lParam); return true;
    case notification::kConnectorCheckPassed: onConnectorCheckPassed(); return true;
    case notification::kPlatformCallFailed: onPlatformCallFailed(wParam, lParam); return true;
    default: return false;
    }
}

// Marks the module ready and every run started so far as ended, then wakes the waiters. Call it
// with the object lock held. The count is updated before the event is set, so a woken thread finds
// its run finished: with 5 started and 4 ended, the count moves to 5.
void CModuleOrca::signalStop()
{
    m_State = Ready;
    m_RunsEnded = m_RunsStarted;
    SetEvent(m_hStopEvent);
}

void CModuleOrca::onInitSucceeded()
{
    try {
        {
            // The lists are emptied and refilled under one lock, so no client call that holds it
            // sees them half built.
            ObjectLock::Guard guard(objectLock());
            const auto& c = m_controller.calibration();
            m_Wavelengths.clear();
            m_Ranges.clear();
            m_Pulses.clear();
            // Wavelengths and pulses are scaled by 1e-9, so 1550 becomes 1550e-9, in the metres
            // and seconds that clients use. Ranges are taken over unscaled.
            for (int w = 0; w < c.wavelengthCount; ++w)
                m_Wavelengths.push_back(c.wavelength(w) * 1e-9);
            for (int r = 0; r < c.rangeCount; ++r)
                m_Ranges.push_back(c.range(r));
            for (int p = 0; p < c.pulseCount; ++p)
                m_Pulses.push_back(c.pulse(p) * 1e-9);
            if (!m_Wavelengths.empty())
                m_Wavelength = m_Wavelengths.front();
            if (!m_Ranges.empty())
                m_Range = m_Ranges.front();
            if (!m_Pulses.empty())
                m_Pulse = m_Pulses.front();
            m_LaserWavelength = m_Wavelength;
            // Set before the event fires, so a client may start an acquisition from within its
            // InitDone handler.
            m_State = Ready;
        }
        Fire_InitDone();
    } catch (...) {
        fireCaught("ModuleOrca::OnInitSuccess");
    }
}

// Leaves the module Defective: calls that check the state raise from then on, and Initialize
// refuses to run again. The engine's status is translated into the event's error code and also
// inserted in its text.
void CModuleOrca::onInitFailed(WPARAM status)
{
    {
        ObjectLock::Guard guard(objectLock());
        m_State = Defective;
    }
    const MessageInsert insert{int(status)};
    fireError("ModuleOrca::Init", makeModuleEventError(statusToHResult(EngineStatus(status)), {&insert, 1}));
}

void CModuleOrca::onOperationEnded(LPARAM lParam)
{
    // Posted by Stop, which has already waited for the end and updated the state, so only the
    // event remains.
    if (lParam != 0) {
        Fire_AcquisitionCompleted();
        return;
    }
    try {
        bool completed = false;
        {
            ObjectLock::Guard guard(objectLock());
            // An operation already idle was ended by Stop or RestoreDefaultConfig, or it was a
            // light source. In those cases no completion is reported, but signalStop below must
            // still run to release a waiting caller.
            if (m_RunningOperation != Idle) {
                m_RunningOperation = Idle;
                m_LastElapsedSeconds = m_controller.GetElapsedSeconds();
                completed = true;
            }
            signalStop();
        }
        if (completed)
            Fire_AcquisitionCompleted();
    } catch (...) {
        fireCaught("ModuleOrca::OnAcquisitionComplete");
    }
}

void CModuleOrca::onLightDetected()
{
    try {
        {
            ObjectLock::Guard guard(objectLock());
            // During a connector check the light is only remembered. The check goes on to its own
            // result, and onConnectorCheckFailed then uses the flag to choose the event.
            if (m_RunningOperation == FirstConnectorCheck) {
                m_LiveFiberSeen = true;
                return;
            }
            if (m_RunningOperation != Idle) {
                // The run is marked idle here, so the ending notification that follows this stop
                // fires no completion event besides LiveFiberDetected.
                m_controller.RequestStop();
                m_RunningOperation = Idle;
            }
            signalStop();
        }
        Fire_LiveFiberDetected();
    } catch (...) {
        fireCaught("ModuleOrca::OnLiveFiberError");
    }
}

// The run ends here with its error: the end notification the worker posts next fires nothing.
void CModuleOrca::onOperationFailed(WPARAM status)
{
    {
        ObjectLock::Guard guard(objectLock());
        m_RunningOperation = Idle;
        // Forgotten with the failed run, or the next connector check would start out believing it
        // had seen light.
        m_LiveFiberSeen = false;
        signalStop();
    }
    const MessageInsert insert{int(status)};
    fireError("ModuleOrca::OnOperationFailed", makeModuleEventError(statusToHResult(EngineStatus(status)), {&insert, 1}));
}

// Receives list positions and reports the values behind them, with 0 for a position outside its
// list. The search result is only reported: the module's own settings stay as they are until the
// client passes the values to Settings.
void CModuleOrca::onAutoSettingsFound(WPARAM range, LPARAM pulse)
{
    double rangeValue = 0.0;
    double pulseValue = 0.0;
    LONG time = 0;
    bool wasRunning = false;
    {
        ObjectLock::Guard guard(objectLock());
        wasRunning = m_RunningOperation != Idle;
        m_RunningOperation = Idle;
        signalStop();
        // Copied while the lock is held, because the event is fired without it.
        rangeValue = range < m_Ranges.size() ? m_Ranges[range] : 0.0;
        pulseValue = std::size_t(pulse) < m_Pulses.size() ? m_Pulses[std::size_t(pulse)] : 0.0;
        time = m_Time;
    }
    // A result that arrives after a Stop has been accepted belongs to a search the client ended.
    if (wasRunning)
        Fire_AutoSettingsCompleted(rangeValue, pulseValue, time);
}

void CModuleOrca::onAutoSettingsNoResult(LPARAM lParam)
{
    // Posted by Stop for a search the client ended; the worker's own notification has been dealt
    // with before.
    if (lParam != 0) {
        Fire_AutoSettingsAborted();
        return;
    }
    bool wasRunning = false;
    bool stopped = false;
    {
        ObjectLock::Guard guard(objectLock());
        wasRunning = m_RunningOperation != Idle;
        m_RunningOperation = Idle;
        stopped = m_AutoSettingsStopped;
        signalStop();
    }
    // After a Stop the worker's notification ends here: the waiter has been released above, and
    // the client gets its event from the message that Stop posts.
    if (!wasRunning)
        return;
    if (stopped)
        Fire_AutoSettingsAborted();
    else
        Fire_LiveFiberDetected();
}

// A failed check has two possible causes, told apart by the flag from onLightDetected: light on
// the fibre gives LiveFiberDetected, otherwise the connector itself is reported. With a non-zero
// argument the message comes from Stop and is reported as a failed check.
void CModuleOrca::onConnectorCheckFailed(LPARAM lParam)
{
    if (lParam != 0) {
        Fire_FirstConnectorCheckFailed();
        return;
    }
    bool wasRunning = false;
    bool liveFibre = false;
    {
        ObjectLock::Guard guard(objectLock());
        liveFibre = m_LiveFiberSeen;
        // Read and cleared in one locked step, so the flag serves this check and not the next one.
        m_LiveFiberSeen = false;
        wasRunning = m_RunningOperation != Idle;
        m_RunningOperation = Idle;
        signalStop();
    }
    if (!wasRunning)
        return;
    if (liveFibre)
        Fire_LiveFiberDetected();
    else
        Fire_FirstConnectorCheckFailed();
}

void CModuleOrca::onConnectorCheckPassed()
{
    bool wasRunning = false;
    {
        ObjectLock::Guard guard(objectLock());
        wasRunning = m_RunningOperation != Idle;
        m_RunningOperation = Idle;
        signalStop();
    }
    // A pass that arrives after a Stop is dropped, because Stop reports the check as failed.
    if (wasRunning)
        Fire_FirstConnectorCheckPass();
}

// Runs without the object lock: the worker waits for it, and the apartment may be serving a
// client that holds the lock while it wakes the module.
void CModuleOrca::onPlatformCallFailed(WPARAM code, LPARAM errorInfo)
{
    ComPtr<IErrorInfo> info(reinterpret_cast<IErrorInfo*>(errorInfo));
    // The code travels in a WPARAM, which is 64 bits wide on 64-bit Windows. Cutting it to 32 bits
    // first and then reading it as signed restores values such as 0x80004005.
    const ComError error(static_cast<HRESULT>(static_cast<std::uint32_t>(code)), info);
    fireError("ModuleOrca::OnComError", completeEventError(error, GUID_NULL));
}

void CModuleOrca::fireError(const char* context, const EventError& error)
{
    // The strings live in these locals until Fire_Error has returned; the event receives borrowed
    // pointers and must not free them.
    Bstr additional = Bstr::fromUtf8(context);
    Bstr source(error.source);
    Bstr description(error.description);
    Bstr helpFile(error.helpFile);
    Bstr interfaceText(error.interfaceText);
    Fire_Error(additional.get(), source.get(), error.code, description.get(), helpFile.get(), LONG(error.helpContext),
        interfaceText.get());
}

// Turns the exception being handled into an error event. Call it only from inside a catch block:
// rethrowing with no active exception ends the process.
void CModuleOrca::fireCaught(const char* context)
{
    try {
        throw;
    } catch (const ComError& error) {
        fireError(context, completeEventError(error, GUID_NULL));
    } catch (...) {
        fireError(context, completeEventError(ComError(E_UNEXPECTED), GUID_NULL));
    }
}

// ---------------------------------------------------------------- the laser source

HRESULT CModuleOrca::get_LaserEnable(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        requirePointer(pVal);
        *pVal = variantBool(m_LaserEnable);
    });
}

// Switches the laser on or off and does nothing if it is already in the wanted state. Switching on
// needs a free module, so laser, locator and measurements exclude one another.
HRESULT CModuleOrca::put_LaserEnable(VARIANT_BOOL newVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        auto& o = *this;
        const bool on = newVal != 0;
        bool stopped = false;
        if (on && !o.m_LaserEnable) {
            o.CheckReady();
            // The modulation value and the wavelength are both checked before the light is
            // started, and the enable flag is set last, so a refused switch-on leaves the laser
            // marked as off.
            const auto operation = CModuleOrca::LaserOperationFor(o.m_LaserModulation, o.m_LaserModulationValue);
            o.ApplySourceWavelength(o.m_LaserWavelength);
            o.m_controller.SetOperation(operationValue(operation));
            o.StartLightSource();
            o.m_State = Busy;
        } else if (!on && o.m_LaserEnable) {
            raiseStatus(o.m_controller.RequestStop());
            o.m_State = Ready;
            stopped = true;
        }
        // Must be stored before the wait, which may release the object lock: a call that gets in
        // meanwhile would otherwise still see the laser as on and try to restart it.
        o.m_LaserEnable = on;
        if (stopped)
            o.waitForStop();
    });
}

HRESULT CModuleOrca::get_LaserModulation(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        requirePointer(pVal);
        *pVal = variantBool(m_LaserModulation);
    });
}

HRESULT CModuleOrca::put_LaserModulation(VARIANT_BOOL newVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        auto& o = *this;
        const bool modulation = newVal != 0;
        // Compared with the old flag before that is overwritten. Writing the same value again
        // doesn't interrupt a shining laser.
        const bool restart = o.m_LaserEnable && modulation != o.m_LaserModulation;
        o.m_LaserModulation = modulation;
        if (restart)
            o.RestartLightSource(CModuleOrca::LaserOperationFor(modulation, o.m_LaserModulationValue));
    });
}

HRESULT CModuleOrca::get_LaserModulationValue(double* pVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        requirePointer(pVal);
        *pVal = m_LaserModulationValue;
    });
}

HRESULT CModuleOrca::put_LaserModulationValue(double newVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        auto& o = *this;
        // The value is checked as if modulation were on, even when it is off, so that an unusable
        // value is refused here and not at a later switch-on.
        const auto operation = CModuleOrca::LaserOperationFor(true, newVal);
        o.m_LaserModulationValue = newVal;
        if (o.m_LaserEnable && o.m_LaserModulation)
            o.RestartLightSource(operation);
    });
}

HRESULT CModuleOrca::get_LaserWavelength(double* pVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        requirePointer(pVal);
        *pVal = m_LaserWavelength;
    });
}

HRESULT CModuleOrca::put_LaserWavelength(double newVal)
{
    return methodFrame(this, IID_ILaser, [&] {
        auto& o = *this;
        // Called only for the error it raises; the position is not used. While the lists are empty
        // every wavelength is refused.
        CModuleOrca::FindInList(o.m_Wavelengths, newVal, 1e-9, kInvalidWavelength);
        // With the laser on, the controller must accept the wavelength before it is stored, so a
        // refusal leaves the old value in place. The restart comes after the store.
        if (o.m_LaserEnable)
            o.ApplySourceWavelength(newVal);
        o.m_LaserWavelength = newVal;
        if (o.m_LaserEnable)
            o.RestartLightSource(CModuleOrca::LaserOperationFor(o.m_LaserModulation, o.m_LaserModulationValue));
    });
}

HRESULT CModuleOrca::get_LaserBlinkModulation(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IID_ILaser2, [&] {
        requirePointer(pVal);
        *pVal = variantBool(m_LaserBlinkModulation);
    });
}

HRESULT CModuleOrca::put_LaserBlinkModulation(VARIANT_BOOL newVal)
{
    return methodFrame(this, IID_ILaser2, [&] {
        auto& o = *this;
        const bool blink = newVal != 0;
        const bool restart = o.m_LaserEnable && blink != o.m_LaserBlinkModulation;
        o.m_LaserBlinkModulation = blink;
        // Blinking doesn't change the operation. It acts through the time limit that
        // StartLightSource sets, which is why a shining laser has to be restarted for it.
        if (restart)
            o.RestartLightSource(CModuleOrca::LaserOperationFor(o.m_LaserModulation, o.m_LaserModulationValue));
    });
}

HRESULT CModuleOrca::get_LaserBlinkModulationValue(double* pVal)
{
    return methodFrame(this, IID_ILaser2, [&] {
        requirePointer(pVal);
        *pVal = m_LaserBlinkModulationValue;
    });
}

HRESULT CModuleOrca::put_LaserBlinkModulationValue(double newVal)
{
    return methodFrame(this, IID_ILaser2, [&] {
        auto& o = *this;
        // An exact comparison is intended to hold for one value only: 1.0 is accepted, 1.01 is
        // not.
        if (newVal != 1.0)
            raiseHResult(E_INVALIDARG);
        o.m_LaserBlinkModulationValue = newVal;
        if (o.m_LaserEnable && o.m_LaserModulation)
            o.RestartLightSource(CModuleOrca::LaserOperationFor(o.m_LaserModulation, o.m_LaserModulationValue));
    });
}

// ---------------------------------------------------------------- the visual fault locator

HRESULT CModuleOrca::get_VflEnable(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        requirePointer(pVal);
        *pVal = variantBool(m_VflEnable);
    });
}

// Follows the same steps as put_LaserEnable, except that the locator has no wavelength to select.
HRESULT CModuleOrca::put_VflEnable(VARIANT_BOOL newVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        auto& o = *this;
        const bool on = newVal != 0;
        bool stopped = false;
        if (on && !o.m_VflEnable) {
            o.CheckReady();
            const auto operation = CModuleOrca::LocatorOperationFor(o.m_VflModulation, o.m_VflModulationValue);
            o.m_controller.SetOperation(operationValue(operation));
            o.StartLightSource();
            o.m_State = Busy;
        } else if (!on && o.m_VflEnable) {
            raiseStatus(o.m_controller.RequestStop());
            o.m_State = Ready;
            stopped = true;
        }
        // Stored ahead of the wait for the same reason as the laser's flag.
        o.m_VflEnable = on;
        if (stopped)
            o.waitForStop();
    });
}

HRESULT CModuleOrca::get_VflModulation(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        requirePointer(pVal);
        *pVal = variantBool(m_VflModulation);
    });
}

HRESULT CModuleOrca::put_VflModulation(VARIANT_BOOL newVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        auto& o = *this;
        const bool modulation = newVal != 0;
        // Only a real change restarts the light. If the stored value is 0, turning modulation on
        // still restarts it, but as steady light.
        const bool restart = o.m_VflEnable && modulation != o.m_VflModulation;
        o.m_VflModulation = modulation;
        if (restart)
            o.RestartLightSource(CModuleOrca::LocatorOperationFor(modulation, o.m_VflModulationValue));
    });
}

HRESULT CModuleOrca::get_VflModulationValue(double* pVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        requirePointer(pVal);
        *pVal = m_VflModulationValue;
    });
}

HRESULT CModuleOrca::put_VflModulationValue(double newVal)
{
    return methodFrame(this, IID_IVfl, [&] {
        auto& o = *this;
        // Checked with modulation assumed on: 0 and values strictly between 0.5 and 1.5 pass, and
        // others raise before anything is stored.
        const auto operation = CModuleOrca::LocatorOperationFor(true, newVal);
        o.m_VflModulationValue = newVal;
        // With modulation off the light is steady whatever the value is, so a shining locator is
        // left alone and the value waits until modulation is turned on.
        if (o.m_VflEnable && o.m_VflModulation)
            o.RestartLightSource(operation);
    });
}

} // namespace module_orca
