// Starting, stopping and waiting for the module's measurements, on the module interfaces'
// identities and through the scripting interface, and the clone of an earlier acquisition.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "platform/com/ComError.h"
#include "platform/win/WinApi.h"

namespace instrument_orca {

namespace {

// Drives the module through its COM interfaces while keeping a stored copy of mode, settings and
// result state for clients to read. The start methods share one path under the object lock: check
// that the module is ready, note its state, make the module call, read the state again, then queue
// events for what happened. Settings flow from the stored fields to the module in a plain start,
// and from the trace to both in a clone. Stopping and waiting hold the lock just long enough to
// look at the module, so that other callers can get in. Getters answer from stored fields where
// they can and ask the module for live state and range limits.
bool sameDouble(double a, double b)
{
    // NaN on either side counts as equal: no change to announce.
    return !(a < b || a > b);
}

} // namespace

// Runs after the module has accepted a start, so a refused start leaves the previous file name and
// results in place. It writes shared fields without locking, so the caller must already hold the
// object lock.
void CInstrumentOrca::ClearForNewAcquisition()
{
    m_LastError.clear();
    m_IsLiveFiber = false;
    m_FileName.clear();
    m_Results = nullptr;
    m_ResultsPending = true;
}

// Copies the configured fiber code so that later changes to m_FiberCode do not alter the code kept
// for the running measurement. It must follow the module's start call, because it acts on the
// state that call led to. In a state other than Duve the earlier m_RunningFiberCode stays.
void CInstrumentOrca::LatchRunningFiberCode()
{
    auto status = requireModuleInterface<module_level::IStatus>();
    EAcquisitionState state = Idle;
    throwIfFailed(status->get_AcquisitionState(&state), status.get());
    if (state == Duve)
        m_RunningFiberCode = m_FiberCode;
}

HRESULT CInstrumentOrca::StartAcquisition()
{
    return frame(IAcquisitionControl::iid, [&](DeferredEvents& events) {
        LONG before = 0;
        LONG after = 0;
        {
            // One lock spans the ready check, the start and both state reads, so no other method
            // that takes this lock can change the stored mode or start something in between.
            std::lock_guard lock(objectLock());
            CheckModuleReady();
            before = ToInstrumentState(readModuleState());
            auto config = moduleInterface<module_level::IAcquisitionConfig>();
            auto control = moduleInterface<module_level::IAcquisitionControl>();
            if (!config)
                raiseError(E_POINTER);
            // The stored mode is sent again before each start, so the module measures in the mode
            // clients were last told of. If it refuses, nothing is started.
            throwIfFailed(config->put_Mode(m_Mode), config.get());
            if (!control)
                raiseError(E_POINTER);
            throwIfFailed(control->StartAcquisition(), control.get());
            after = ToInstrumentState(readModuleState());
            ClearForNewAcquisition();
            LatchRunningFiberCode();
        }
        // States are compared after mapping, so two module states that map to the same instrument
        // state cause no notification. The state change is queued ahead of the started event;
        // Start() queues these two the other way round.
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
        events.push_back([this] { Fire_AcquisitionStarted(); });
    });
}

// Shared body of the two starts that are not acquisitions: begin makes the module call and returns
// its HRESULT, tell is the event queued once that call has succeeded. Mode, file name and results
// are left alone, since these operations do not replace an acquisition.
template <class Begin, class Tell>
HRESULT CInstrumentOrca::startModuleOperation(Begin begin, Tell tell)
{
    return frame(IAcquisitionControl::iid, [&](DeferredEvents& events) {
        std::lock_guard lock(objectLock());
        CheckModuleReady();
        const LONG before = ToInstrumentState(readModuleState());
        // Cleared before the call, unlike in StartAcquisition, so the old error and live-fiber
        // flag are gone even when the module refuses to begin.
        m_LastError.clear();
        m_IsLiveFiber = false;
        auto control = requireModuleInterface<module_level::IAcquisitionControl>();
        throwIfFailed(begin(control.get()), control.get());
        const LONG after = ToInstrumentState(readModuleState());
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
        events.push_back(tell);
    });
}

HRESULT CInstrumentOrca::StartAutoSettings()
{
    return startModuleOperation([](module_level::IAcquisitionControl* control) { return control->StartAutoSettings(); },
                                [this] { Fire_AutoSettingsStarted(); });
}

HRESULT CInstrumentOrca::StartFirstConnectorCheck()
{
    return startModuleOperation(
        [](module_level::IAcquisitionControl* control) { return control->StartFirstConnectorCheck(); },
        [this] { Fire_FirstConnectorCheckStarted(); });
}

// Asks for an initialized module rather than a ready one, since a stop has to work while a
// measurement runs. An idle module is a success without any call to it.
HRESULT CInstrumentOrca::Stop()
{
    return frame(IAcquisitionControl::iid, [&](DeferredEvents&) {
        // Declared outside the locked block so that the reference keeps the interface alive for
        // the call made after the lock is released. It stays null when the module is idle.
        ComPtr<module_level::IAcquisitionControl> control;
        {
            std::lock_guard lock(objectLock());
            CheckModuleInitialized();
            auto status = requireModuleInterface<module_level::IStatus>();
            EAcquisitionState state = Idle;
            throwIfFailed(status->get_AcquisitionState(&state), status.get());
            if (state != Idle)
                control = moduleInterface<module_level::IAcquisitionControl>();
        }
        // Outside the lock: the module's events and other clients reach the instrument meanwhile.
        if (control)
            throwIfFailed(control->Stop(), control.get());
    });
}

// ---------------------------------------------------------------- the scripting start

HRESULT CInstrumentOrca::Start()
{
    return frame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        std::lock_guard lock(objectLock());
        CheckModuleReady();
        const LONG before = ToInstrumentState(readModuleState());
        m_LastError.clear();
        m_IsLiveFiber = false;
        auto config = moduleInterface<module_level::IAcquisitionConfig>();
        auto control = moduleInterface<module_level::IAcquisitionControl>();
        // A local copy, so the queued event further down reports the operation that was started
        // even if the scripting mode is changed before it runs.
        const EDispatchAcquisitionMode mode = m_DispatchAcquisitionMode;
        // Relies on DispatchAcquisition being the lowest and DispatchRealTime the highest
        // enumerator. A bad value here is broken stored state, not a bad argument, hence a
        // different code from the one put_AcquisitionMode raises.
        if (mode < DispatchAcquisition || mode > DispatchRealTime)
            raiseError(E_UNEXPECTED);
        const bool acquisition = mode == DispatchAcquisition || mode == DispatchRealTime;
        if (acquisition) {
            // The module's mode changes: the stored mode follows and its clients hear of it.
            const EAcquisitionMode moduleMode = mode == DispatchAcquisition ? Time : RealTime;
            if (!config)
                raiseError(E_POINTER);
            throwIfFailed(config->put_Mode(moduleMode), config.get());
            // With m_Mode at Time and a scripting mode of DispatchRealTime, the module is set to
            // RealTime, m_Mode becomes RealTime and one event is queued. A second start in the
            // same mode still sets the module but queues no mode event.
            if (moduleMode != m_Mode) {
                m_Mode = moduleMode;
                events.push_back([this, moduleMode] { Fire_AcquisitionConfigModeChanged(moduleMode); });
            }
        }
        if (!control)
            raiseError(E_POINTER);
        if (acquisition)
            throwIfFailed(control->StartAcquisition(), control.get());
        else if (mode == DispatchAutoSettings)
            throwIfFailed(control->StartAutoSettings(), control.get());
        else
            throwIfFailed(control->StartFirstConnectorCheck(), control.get());
        // Auto settings and the connector check keep the last acquisition's file name and results.
        // The error and live-fiber flag were already cleared above for every mode.
        if (acquisition) {
            m_FileName.clear();
            m_Results = nullptr;
            m_ResultsPending = true;
            LatchRunningFiberCode();
        }
        const LONG after = ToInstrumentState(readModuleState());
        events.push_back([this, mode] {
            if (mode == DispatchAutoSettings)
                Fire_AutoSettingsStarted();
            else if (mode == DispatchFirstConnectorCheck)
                Fire_FirstConnectorCheckStarted();
            else
                Fire_AcquisitionStarted();
        });
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
    });
}

HRESULT CInstrumentOrca::get_AcquisitionMode(EDispatchAcquisitionMode* pVal)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_DispatchAcquisitionMode, pVal);
}

// Stores the choice without telling the module; it takes effect at the next Start(). Setting the
// current value again succeeds without an event.
HRESULT CInstrumentOrca::put_AcquisitionMode(EDispatchAcquisitionMode newVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents& events) {
        CheckModuleReady();
        if (newVal < DispatchAcquisition || newVal > DispatchRealTime)
            raiseError(E_INVALIDARG);
        if (newVal == m_DispatchAcquisitionMode)
            return;
        m_DispatchAcquisitionMode = newVal;
        events.push_back([this, newVal] { Fire_DispatchAcquisitionConfigModeChanged(newVal); });
    });
}

// Any state other than Idle counts as in progress, whichever operation caused it. A missing status
// interface means false with success, not an error, so scripts can poll before a module is there.
HRESULT CInstrumentOrca::get_IsAcquisitionInProgress(VARIANT_BOOL* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = VARIANT_FALSE;
        auto status = moduleInterface<module_level::IStatus>();
        if (!status)
            return;
        EAcquisitionState state = Idle;
        throwIfFailed(status->get_AcquisitionState(&state), status.get());
        *pVal = state != Idle ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT CInstrumentOrca::get_IsFirstConnectorCheckPass(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IInstrumentOrcaDispatch::iid, m_FirstConnectorCheckPass, pVal);
}

// This and the two getters below hand back the stored outcome of auto settings; the module is not
// asked.
HRESULT CInstrumentOrca::get_AutoSettingRangeResult(double* Value)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_AutoSettingRange, Value);
}

HRESULT CInstrumentOrca::get_AutoSettingPulseResult(double* Value)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_AutoSettingPulse, Value);
}

HRESULT CInstrumentOrca::get_AutoSettingTimeResult(LONG* Value)
{
    return readStored(IInstrumentOrcaDispatch::iid, m_AutoSettingTime, Value);
}

HRESULT CInstrumentOrca::get_IsLiveFiber(VARIANT_BOOL* pVal)
{
    return readStoredFlag(IInstrumentOrcaDispatch::iid, m_IsLiveFiber, pVal);
}

// Polls until the module is Ready, with Timeout in seconds. Having no module at the start is a
// success, while losing it during the wait is an error.
HRESULT CInstrumentOrca::WaitForReady(LONG Timeout)
{
    return frame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        // Checked before the conversion to unsigned, where -1 would turn into an enormous limit.
        if (Timeout < 0)
            raiseError(E_INVALIDARG);
        const ULONGLONG start = GetTickCount64();
        // In 64 bits: a long time-out in milliseconds does not wrap.
        const ULONGLONG limit = ULONGLONG(Timeout) * 1000u;
        bool done = false;
        {
            std::lock_guard lock(objectLock());
            if (!m_Module)
                return;
            done = readModuleState() == Ready;
        }
        // The flag delays the error by one round, so the state is read once more after the limit
        // has passed and a module that became ready at the last moment still succeeds. With a
        // Timeout of 2 the limit is 2000 ms, and the flag is set from 2001 ms on.
        bool timedOut = false;
        while (!done) {
            if (timedOut)
                raiseError(kReadyTimeout);
            MSG message;
            // The waiting thread keeps dispatching messages, at most one per round, because COM
            // delivers calls into a single-threaded apartment through its message queue. This
            // happens without the lock, as a handler may call back into the instrument.
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (GetTickCount64() - start > limit)
                timedOut = true;
            else
                Sleep(1);
            // Held for the state read alone and released at the end of each round. The module
            // pointer is tested again because it can change whenever the lock is free.
            std::lock_guard lock(objectLock());
            if (!m_Module)
                raiseError(E_POINTER);
            done = readModuleState() == Ready;
        }
    });
}

// The caller owns the returned reference. Without a module, or with one that does not offer
// IDispatch, the result is null and no error is raised.
HRESULT CInstrumentOrca::get_ModuleController(IDispatch** pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = nullptr;
        if (m_Module)
            m_Module->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
    });
}

HRESULT CInstrumentOrca::GetMinimumRange(double Wavelength, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        double maximum = 0.0;
        // The fiber code follows from the wavelength: 1.300e-6 lies below the limit and selects
        // FiberC, 1.310e-6 selects FiberB. The module returns both limits in one call, and the
        // maximum is dropped here.
        throwIfFailed(config3->RangeLimitsForWavelength(Wavelength, Wavelength < 1.301e-6 ? FiberC : FiberB, pVal, &maximum),
            config3.get());
    });
}

HRESULT CInstrumentOrca::GetMaximumRange(double Wavelength, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto config3 = requireNewerInterface<module_level::IAcquisitionConfig3>();
        double minimum = 0.0;
        // The wavelength limit must match the one in GetMinimumRange, otherwise the two methods
        // would describe different fibers for the same wavelength.
        throwIfFailed(config3->RangeLimitsForWavelength(Wavelength, Wavelength < 1.301e-6 ? FiberC : FiberB, &minimum, pVal),
            config3.get());
    });
}

// Hands the caller a newly allocated string to free. The name is empty from the start of an
// acquisition until a new one is stored.
HRESULT CInstrumentOrca::get_FileName(BSTR* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = Bstr(std::u16string_view(m_FileName)).detach();
        if (!*pVal)
            raiseError(E_OUTOFMEMORY);
    });
}

// ---------------------------------------------------------------- clone acquisition

HRESULT CInstrumentOrca::StartCloneAcquisition(ITrace* Trace)
{
    return frame(IAcquisitionControl2::iid, [&](DeferredEvents& events) {
        ComPtr<ISinglePulseTrace> single;
        if (Trace) {
            const HRESULT hr = Trace->QueryInterface(ISinglePulseTrace::iid, single.putVoid());
            // A trace without this interface is an invalid argument, the same as a null Trace, so
            // E_NOINTERFACE falls through to the check below. Other failures are passed on with
            // their own code.
            if (FAILED(hr) && hr != E_NOINTERFACE)
                throwIfFailed(hr);
        }
        if (!single)
            raiseError(E_INVALIDARG);
        ComPtr<IAcquisitionDataCollection> datas;
        throwIfFailed(single->get_AcquisitionDatas(datas.put()), single.get());
        LONG count = 0;
        if (datas)
            throwIfFailed(datas->get_Count(&count), datas.get());
        // At least one acquisition must be present; a null collection leaves the count at 0 and is
        // refused the same way.
        if (count < 1)
            raiseError(E_INVALIDARG);
        ComPtr<IModuleInformation> moduleInfo;
        throwIfFailed(single->get_ModuleInformation(moduleInfo.put()), single.get());
        if (!moduleInfo)
            raiseError(E_INVALIDARG);
        auto settings = comQuery<IAcquisitionSettings>(Trace);

        std::lock_guard lock(objectLock());
        CheckModuleReady();
        auto control2 = requireNewerInterface<module_level::IAcquisitionControl2>();
        const LONG before = ToInstrumentState(readModuleState());
        auto config3 = moduleInterface<module_level::IAcquisitionConfig3>();
        if (!settings || !config3)
            raiseError(E_POINTER);

        // Each field is announced only when it changed; a failure part-way announces nothing.
        DeferredEvents changed;
        VARIANT_BOOL highResolution = 0;
        throwIfFailed(settings->get_HighResolution(&highResolution), settings.get());
        // Any nonzero flag is turned into VARIANT_TRUE, so a trace that returns 1 still sends the
        // module -1.
        throwIfFailed(config3->put_HighResolution(highResolution ? VARIANT_TRUE : VARIANT_FALSE), config3.get());
        // Has to be worked out before the next line overwrites the old value. The event itself is
        // queued further down, after the mode event.
        const bool highResolutionChanged = (highResolution != 0) != m_HighResolution;
        m_HighResolution = highResolution != 0;

        double wavelength = 0.0;
        double range = 0.0;
        double pulse = 0.0;
        EFiberCode fiberCode = FiberB;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        throwIfFailed(settings->get_Range(&range), settings.get());
        throwIfFailed(settings->get_Pulse(&pulse), settings.get());
        throwIfFailed(moduleInfo->get_FiberCode(&fiberCode), moduleInfo.get());
        throwIfFailed(config3->Settings_2(wavelength, range, pulse, fiberCode), config3.get());
        // The four values go to the module as one set and are announced as one. If the pulse alone
        // differs, both events still carry wavelength and range too; a change of fiber code alone
        // also raises both, though the first event does not carry the code.
        if (!sameDouble(wavelength, m_Wavelength) || !sameDouble(range, m_Range) || !sameDouble(pulse, m_Pulse)
            || fiberCode != m_FiberCode) {
            m_Wavelength = wavelength;
            m_Range = range;
            m_Pulse = pulse;
            m_FiberCode = fiberCode;
            changed.push_back([=, this] { Fire_AcquisitionConfigSettingsChanged(wavelength, range, pulse); });
            changed.push_back(
                [=, this] { Fire_AcquisitionConfigSettingsChanged2(wavelength, range, pulse, fiberCode); });
        }
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        throwIfFailed(Trace->get_PhysicalFiberCharacteristics(sections.put()), Trace);
        LONG sectionCount = 0;
        if (sections)
            throwIfFailed(sections->get_Count(&sectionCount), sections.get());
        // The first section alone supplies the two analysis values. They are stored here and not
        // sent to config3; a trace without sections leaves the current ones in place.
        if (sectionCount >= 1) {
            ComPtr<IPhysicalFiberSectionCharacteristics> first;
            throwIfFailed(sections->get_Item(0, first.put()), sections.get());
            double ior = 0.0;
            double rbs = 0.0;
            throwIfFailed(first->get_Ior(&ior), first.get());
            if (!sameDouble(ior, m_Ior)) {
                m_Ior = ior;
                changed.push_back([this, ior] { Fire_AnalysisConfigIorChanged(ior); });
            }
            throwIfFailed(first->get_Rbs(&rbs), first.get());
            if (!sameDouble(rbs, m_Rbs)) {
                m_Rbs = rbs;
                changed.push_back([this, rbs] { Fire_AnalysisConfigRbsChanged(rbs); });
            }
        }
        // Offset and mode are read back from the module, not from the trace, after the new
        // settings were applied. This brings the stored copies in line with what the module will
        // use, the reverse of StartAcquisition, which pushes m_Mode out.
        double offset = 0.0;
        throwIfFailed(config3->get_AcquisitionOffset(&offset), config3.get());
        if (!sameDouble(offset, m_AcquisitionOffset)) {
            m_AcquisitionOffset = offset;
            changed.push_back([this, offset] { Fire_AcquisitionOffsetChanged(offset); });
        }
        EAcquisitionMode mode = Time;
        throwIfFailed(config3->get_Mode(&mode), config3.get());
        if (mode != m_Mode) {
            m_Mode = mode;
            changed.push_back([this, mode] { Fire_AcquisitionConfigModeChanged(mode); });
        }
        if (highResolutionChanged) {
            const VARIANT_BOOL flag = m_HighResolution ? VARIANT_TRUE : VARIANT_FALSE;
            changed.push_back([this, flag] { Fire_HighResolutionChanged(flag); });
        }
        auto thresholds = comQuery<IEventDetectionThresholds>(Trace);
        // The thresholds are mandatory: a trace without them ends the call here, before anything
        // is started.
        if (!thresholds)
            raiseError(E_POINTER);
        double endOfFiber = 0.0;
        throwIfFailed(thresholds->get_EndOfFiber(&endOfFiber), thresholds.get());
        throwIfFailed(config3->put_EndOfFiberDefinition(endOfFiber), config3.get());
        if (!sameDouble(endOfFiber, m_EndOfFiberDefinition)) {
            m_EndOfFiberDefinition = endOfFiber;
            changed.push_back([this, endOfFiber] { Fire_EndOfFiberDefinitionChanged(endOfFiber); });
        }
        throwIfFailed(control2->StartCloneAcquisition(Trace), control2.get());
        const LONG after = ToInstrumentState(readModuleState());
        ClearForNewAcquisition();
        LatchRunningFiberCode();
        // The held-back events are released once the start has succeeded. This assignment replaces
        // the whole list, so it must come before the state and started events are appended, or
        // those would be lost.
        events = std::move(changed);
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
        events.push_back([this] { Fire_AcquisitionStarted(); });
    });
}

// Scripting entry that finds the typed interface and forwards to the overload above. A null
// object, or one that is not an ITrace, is passed on as null and refused there with E_INVALIDARG.
// Other query failures are reported here under the scripting interface's identity.
HRESULT CInstrumentOrca::StartCloneAcquisition(IDispatch* Trace)
{
    ComPtr<ITrace> trace;
    if (Trace) {
        const HRESULT hr = Trace->QueryInterface(ITrace::iid, trace.putVoid());
        if (FAILED(hr) && hr != E_NOINTERFACE)
            return reportComError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, ComError(hr));
    }
    return StartCloneAcquisition(trace.get());
}

} // namespace instrument_orca
