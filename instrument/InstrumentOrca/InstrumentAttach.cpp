// Attaching the module controller and what clients see of it through the platform's instrument
// interfaces and the remote server.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "instrument/InstrumentOrca/ModuleOrcaEvents.h"
#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"

#include <string_view>

namespace instrument_orca {

namespace {

// SysStringLen gives 0 for a null BSTR as well as for an empty one, so both select the default
// controller. A name that cannot be resolved raises an error instead of falling back to it.
CLSID controllerClass(BSTR name)
{
    if (SysStringLen(name) == 0)
        return module_level::CLSID_ModuleOrca;
    CLSID clsid = GUID_NULL;
    // CLSIDFromProgID also takes the braced CLSID text.
    throwIfFailed(CLSIDFromProgID(name, &clsid));
    return clsid;
}

// Expects a state already translated by ToInstrumentState, not the module's own. Any number
// outside 1 to 5, 0 included, reads as uninitialized.
const char16_t* stateDescription(LONG state)
{
    switch (state) {
    case 1: return u"Initialize in progress";
    case 2: return u"Ready";
    case 3: return u"Busy";
    case 4: return u"Disconnected";
    case 5: return u"Defective";
    default: return u"Uninitialized";
    }
}

// The start-up switches of the options text, in the order they are applied: the last one found wins.
struct StartupSwitch {
    std::u16string_view text;
    EModuleStartupMode mode;
};
// The order of this table decides, not the order in the text. For "/powerononly /bootloader" both
// entries match; BootLoaderOnly is set first and PowerOnOnly after it, so PowerOnOnly remains.
constexpr StartupSwitch kStartupSwitches[] = {
    {u"/bootloader", BootLoaderOnly},
    {u"/minimumdsp", MinimumDsp},
    {u"/powerononly", PowerOnOnly},
};

// Looks for each switch anywhere in the text and by exact case, so "/BootLoader" is not
// recognised. Other text is ignored.
void applyStartupOptions(IPlatformModule* module, BSTR options)
{
    const Bstr text(options);
    for (const StartupSwitch& entry : kStartupSwitches) {
        if (text.view().find(entry.text) == std::u16string_view::npos)
            continue;
        ComPtr<module_level::IStartupOptions> startup;
        const HRESULT hr = module->QueryInterface(module_level::IStartupOptions::iid, startup.putVoid());
        // A controller without start-up options is no error; the switch is passed over and the
        // module starts normally. Other query failures are raised.
        if (hr == E_NOINTERFACE)
            continue;
        throwIfFailed(hr);
        throwIfFailed(startup->put_StartupMode(entry.mode), startup.get());
    }
}

} // namespace

// Creates the controller, connects the event sink, applies the options and starts the module, in
// that order. While a module is held, a further call is refused.
HRESULT CInstrumentOrca::Initialize(SHORT Card, SHORT Link, SHORT Unit, SHORT Slot, BSTR ClsidModuleController,
    BSTR SpecificParams)
{
    // Needed beside hr, because a negative slot also returns success without attaching a module.
    bool attached = false;
    const HRESULT hr = frame(IInitializeInstrumentLocation::iid, [&](DeferredEvents&) {
        // A unique_lock, since dropSink has to release it before the scope ends.
        std::unique_lock lock(objectLock());
        if (m_Module)
            raiseError(kAlreadyInitialized);
        const CLSID clsid = controllerClass(ClsidModuleController);
        // Comes after the class lookup, so an unknown controller name fails even with a negative
        // slot.
        if (Slot < 0)
            return;
        ComPtr<IPlatformModule> module;
        createInstanceOrRaise(clsid, nullptr, kCreationContext, IPlatformModule::iid, module.putVoid());
        auto sink = ComObject<CModuleOrcaEvents>::make();
        if (!sink)
            raiseError(E_OUTOFMEMORY);
        sink->attach(this);
        // A sink let go waits for the handlers under way, which need the object lock.
        auto dropSink = [&] {
            // Detaching with the lock held would deadlock against a handler waiting for it. The
            // lock is not taken again, so code after dropSink must leave the guarded members
            // alone.
            lock.unlock();
            sink->detach();
        };
        // Connected before the controller starts, so that its initialisation events arrive.
        ComPtr<IConnectionPoint> point;
        // A controller that offers no connection points counts as E_NOINTERFACE and fails the
        // attach, just as a refused Advise does.
        auto container = comQuery<IConnectionPointContainer>(module.get());
        HRESULT connected = container ? container->FindConnectionPoint(::_IModuleOrcaEvents::iid, point.put())
                                      : E_NOINTERFACE;
        DWORD cookie = CModuleOrcaEvents::kNoCookie;
        if (SUCCEEDED(connected))
            connected = point->Advise(static_cast<::_IModuleOrcaEvents*>(sink.get()), &cookie);
        if (FAILED(connected)) {
            dropSink();
            throwIfFailed(connected);
        }
        sink->setCookie(cookie);
        // Set before the module starts, because its events may arrive while Initialize is still
        // running. Success leaves the mark standing for the announcement after the frame.
        markInitializingUntold(true);
        try {
            if (SpecificParams)
                applyStartupOptions(module.get(), SpecificParams);
            throwIfFailed(module->Initialize(Card, Link, Unit, Slot, -1), module.get());
        } catch (...) {
            // The mark is taken back first, while the lock is still held; dropSink gives the lock
            // up.
            markInitializingUntold(false);
            dropSink();
            point->Unadvise(cookie);
            throw;
        }
        // Stored after the module has started, so a failed attempt leaves m_Module empty and
        // Initialize can be called again.
        m_ModuleEvents = sink.get();
        m_Module = module;
        attached = true;
    });
    // Announced outside the frame, once the lock has been released at the end of the lambda.
    if (attached)
        announceInitializing();
    return hr;
}

HRESULT CInstrumentOrca::get_InstrumentState(EInstrumentState* pVal)
{
    return lockedFrame(IInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = static_cast<EInstrumentState>(ToInstrumentState(readModuleState()));
    });
}

HRESULT CInstrumentOrca::get_InstrumentStateDescription(BSTR* pVal)
{
    return lockedFrame(IInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = nullptr;
        Bstr text(stateDescription(ToInstrumentState(readModuleState())));
        // The description is never null, so an empty BSTR here means that the allocation failed.
        if (!text.get())
            raiseError(E_OUTOFMEMORY);
        *pVal = text.detach();
    });
}

// Clients first get the events that the refresh queues, then the general configuration event, and
// last a state event if the state moved.
HRESULT CInstrumentOrca::RestoreDefaultConfig()
{
    return frame(IInstrument::iid, [&](DeferredEvents& events) {
        std::lock_guard lock(objectLock());
        CheckModuleInitialized();
        // Taken before the reset, so that the two states can be compared afterwards.
        const LONG before = ToInstrumentState(readModuleState());
        throwIfFailed(m_Module->RestoreDefaultConfig(), m_Module.get());
        RefreshSettingsFromModule(events);
        const LONG after = ToInstrumentState(readModuleState());
        events.push_back([this] { Fire_ConfigChanged(); });
        if (after != before)
            events.push_back([this, after] { notifyState(after); });
    });
}

// Without a module the call succeeds and sets all four numbers to -1, so callers must look at the
// values and not at the result alone.
HRESULT CInstrumentOrca::GetLocation(SHORT* Card, SHORT* Link, SHORT* Unit, SHORT* Slot)
{
    return lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        if (!Card || !Link || !Unit || !Slot)
            raiseError(E_POINTER);
        if (!m_Module) {
            *Card = *Link = *Unit = *Slot = -1;
            return;
        }
        throwIfFailed(m_Module->GetLocation(Card, Link, Unit, Slot), m_Module.get());
    });
}

// SerialNumber and FirmwareVersion hand the module's HRESULT back unchanged, without touching the
// thread's error object.
HRESULT CInstrumentOrca::get_SerialNumber(BSTR* pVal)
{
    // Kept outside the lambda so that the module's code is returned and not thrown. Failures of
    // the frame itself, such as a null pointer, take precedence over it.
    HRESULT moduleResult = S_OK;
    const HRESULT hr = lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModulePresent();
        moduleResult = m_Module->GetSerialNumber(pVal);
    });
    return FAILED(hr) ? hr : moduleResult;
}

// The version reported is the one the module's GetFpgaVersion gives; the result is handled as in
// get_SerialNumber.
HRESULT CInstrumentOrca::get_FirmwareVersion(BSTR* pVal)
{
    HRESULT moduleResult = S_OK;
    const HRESULT hr = lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModulePresent();
        moduleResult = m_Module->GetFpgaVersion(pVal);
    });
    return FAILED(hr) ? hr : moduleResult;
}

HRESULT CInstrumentOrca::get_Identifier(LONG* pVal)
{
    return lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModulePresent();
        throwIfFailed(m_Module->GetIdentifier(pVal), m_Module.get());
    });
}

// With no module, or one already disconnected, the call succeeds and sends no event, so it can be
// repeated.
HRESULT CInstrumentOrca::Disconnect()
{
    return frame(IMonoModuleInstrument::iid, [&](DeferredEvents& events) {
        std::lock_guard lock(objectLock());
        if (!m_Module || readModuleState() == Disconnected)
            return;
        // Reserved is the module call that carries out the disconnect; if it fails, no state event
        // is queued.
        throwIfFailed(m_Module->Reserved(), m_Module.get());
        events.push_back([this] { notifyState(Disconnected); });
    });
}

HRESULT CInstrumentOrca::GetLights(VARIANT_BOOL* pVal)
{
    return lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModulePresent();
        throwIfFailed(m_Module->GetLights(pVal), m_Module.get());
    });
}

HRESULT CInstrumentOrca::SetLights(VARIANT_BOOL newVal)
{
    return lockedFrame(IMonoModuleInstrument::iid, [&](DeferredEvents&) {
        CheckModulePresent();
        throwIfFailed(m_Module->SetLights(newVal), m_Module.get());
    });
}

// ---------------------------------------------------------------- remote server

HRESULT CInstrumentOrca::GetIdentification(BSTR* pVal)
{
    // Returned plainly, outside a frame. The two getters below run one after the other in frames
    // of their own.
    if (!pVal)
        return E_POINTER;
    // A field that cannot be read stays empty.
    Bstr serial;
    Bstr firmware;
    if (FAILED(get_SerialNumber(serial.put())))
        serial = nullptr;
    if (FAILED(get_FirmwareVersion(firmware.put())))
        firmware = nullptr;
    *pVal = identificationText(serial, firmware).detach();
    return *pVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT CInstrumentOrca::GetFaultText(BSTR* pVal)
{
    return lockedFrame(IIcRemoteServer::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = nullptr;
        // Compares the module's own state, without ToInstrumentState. States other than the three
        // named give success and a null text.
        const LONG state = readModuleState();
        const char16_t* fault = state == Uninitialized ? u"Uninitialized"
            : state == InitializeInProgress            ? u"Initialize In Progress"
            : state == Defective                       ? u"Defective"
                                                       : nullptr;
        if (!fault)
            return;
        // The text stays with the caller, who frees it, although the call fails.
        *pVal = SysAllocString(fault);
        throw ComError(E_FAIL);
    });
}

// Errors are reported under IInstrument, the interface that RestoreDefaultConfig names in its
// frame.
HRESULT CInstrumentOrca::Restore()
{
    return RestoreDefaultConfig();
}

} // namespace instrument_orca
