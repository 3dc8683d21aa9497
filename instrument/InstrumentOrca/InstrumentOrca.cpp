/*
 * Builds and tears down the instrument object, answers the interfaces that depend on the attached
 * module, guards work by the module's state and delivers notifications. finalConstruct creates the
 * helper objects; finalRelease unwinds in a fixed order: event sink, module, time-out thread. The
 * state checks build on one another and raise errors, which the class's frame templates turn into
 * HRESULTs. State notifications have a recursive lock of their own, so that "initialising" is told
 * before any later state.
 */
#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "instrument/InstrumentOrca/ModuleOrcaEvents.h"
#include "platform/com/ComError.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace instrument_orca {

namespace {

// The file version of this server, as its version resource would give it.
constexpr int kFileVersion[4] = {1, 0, 0, 0};

// Only the address matters: modulePathOf uses it to find the file that this code was loaded from.
int g_anchor;

// "InstrumentOrca.so 1.0.0.0": the server file's name and version, one blank between.
std::u16string versionText()
{
    const std::filesystem::path path(server::modulePathOf(&g_anchor));
    char text[600];
    // Each name part is cut to 256 bytes, so the text fits: 512 for the name, 1 blank, four
    // numbers of at most 11 characters and 3 dots make 560, and the terminator makes 561 of 600.
    // The extension brings its own dot, so nothing stands between the first two fields.
    std::snprintf(text, sizeof text, "%s%s %d.%d.%d.%d", path.stem().string().substr(0, 256).c_str(),
        path.extension().string().substr(0, 256).c_str(), kFileVersion[0], kFileVersion[1], kFileVersion[2],
        kFileVersion[3]);
    return utf8ToUtf16(text);
}

// The instrument-level interfaces whose failures carry error objects.
const IID* const kErrorInfoInterfaces[] = {&IInstrumentOrcaDispatch::iid, &IInstrument::iid,
    &IInitializeInstrumentLocation::iid, &IMonoModuleInstrument::iid, &IIcRemoteServer::iid, &IIcScpiModel::iid,
    &IPersist::iid, &IPersistStreamInit::iid, &IModuleInfo::iid, &IAcquisitionConfig::iid, &IAcquisitionConfig2::iid,
    &IAcquisitionConfig3::iid, &IAcquisitionConfig4::iid, &IAcquisitionConfig5::iid, &IAcquisitionControl::iid,
    &IAcquisitionControl2::iid, &IStatus::iid, &IAcquisitionResults::iid, &IAcquisitionResults2::iid, &ILaser::iid,
    &ILaser2::iid, &IVfl::iid, &ISourceModeTime::iid, &IDuveAcquisitionOptions::iid, &IDuveAcquisitionOptions2::iid};

} // namespace

CInstrumentOrca::CInstrumentOrca() = default;

CInstrumentOrca::~CInstrumentOrca() = default;

HRESULT CInstrumentOrca::finalConstruct()
{
    try {
        m_DuveValues = nullptr;
        // The member is already null here, so a creation that raises leaves null behind and not an
        // older object.
        m_DuveValues = createOrRaise<IDuveValues>(CLSID_DuveValues);
        m_TraceMeasurements = nullptr;
        m_TraceMeasurements = createOrRaise<ITraceMeasurements>(CLSID_TraceMeasurements);
        m_SoftwareVersion = versionText();
        return S_OK;
    } catch (const ComError& error) {
        // Reported under IClassFactory because the failure happens during creation, before a
        // client holds an instrument interface.
        return reportComError(CLSID_InstrumentOrca, IID_IClassFactory, error);
    } catch (...) {
        return reportError(CLSID_InstrumentOrca, IID_IClassFactory, E_UNEXPECTED);
    }
}

void CInstrumentOrca::finalRelease()
{
    // The sink lets go of the instrument first: a module event being relayed now is finished
    // before the lock is taken, and none starts after.
    ComPtr<CModuleOrcaEvents> sink;
    {
        std::lock_guard lock(objectLock());
        sink = std::move(m_ModuleEvents);
    }
    if (sink)
        sink->detach();
    // The module goes after the lock: its teardown waits for its own event thread, which must
    // never wait for a lock held here.
    ComPtr<IPlatformModule> module;
    {
        std::lock_guard lock(objectLock());
        // The sink still carries the cookie that Unadvise needs, so it is kept past detach until
        // here. A module without connection points, or without this event interface, is passed
        // over without an error.
        if (sink && m_Module) {
            if (auto container = comQuery<IConnectionPointContainer>(m_Module.get())) {
                ComPtr<IConnectionPoint> point;
                if (SUCCEEDED(container->FindConnectionPoint(::_IModuleOrcaEvents::iid, point.put())))
                    point->Unadvise(sink->cookie());
            }
            sink->setCookie(CModuleOrcaEvents::kNoCookie);
        }
        sink = nullptr;
        module = std::move(m_Module);
    }
    module = nullptr;
    // The time-out thread ends at its next pass, which fails for want of a module.
    if (m_TimeoutThread.joinable())
        m_TimeoutThread.join();
}

HRESULT CInstrumentOrca::InterfaceSupportsErrorInfo(REFIID riid)
{
    for (const IID* iid : kErrorInfoInterfaces) {
        if (*iid == riid)
            return S_OK;
    }
    // S_FALSE is a success code, so a caller has to compare with S_OK. IDispatch, for one, is not
    // in the table and gets this answer.
    return S_FALSE;
}

// ---------------------------------------------------------------- conditional interfaces

HRESULT CInstrumentOrca::queryConditionalFace(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    struct Row {
        const IID& instrument;
        const IID& module;
        IUnknown* answer;
    };
    // The casts choose which base is handed out, since this class inherits IUnknown along several
    // paths. The four config rows share one face and the two option rows share one pointer.
    IAcquisitionConfig5* config = &m_configFace;
    const Row rows[] = {
        {IAcquisitionConfig2::iid, module_level::IAcquisitionConfig2::iid, static_cast<IAcquisitionConfig2*>(config)},
        {IAcquisitionConfig3::iid, module_level::IAcquisitionConfig3::iid, static_cast<IAcquisitionConfig3*>(config)},
        {IAcquisitionConfig4::iid, module_level::IAcquisitionConfig4::iid, static_cast<IAcquisitionConfig4*>(config)},
        {IAcquisitionConfig5::iid, module_level::IAcquisitionConfig5::iid, config},
        {IAcquisitionControl2::iid, module_level::IAcquisitionControl2::iid, static_cast<IAcquisitionControl2*>(this)},
        {IVfl::iid, module_level::IVfl::iid, static_cast<IVfl*>(&m_vflFace)},
        {IDuveAcquisitionOptions::iid, module_level::IDuveAcquisitionOptions::iid,
            static_cast<IDuveAcquisitionOptions2*>(this)},
        {IDuveAcquisitionOptions2::iid, module_level::IDuveAcquisitionOptions2::iid,
            static_cast<IDuveAcquisitionOptions2*>(this)},
    };
    for (const Row& row : rows) {
        if (row.instrument != riid)
            continue;
        ComPtr<IPlatformModule> module;
        {
            // A counted copy lets the query below run without the lock while the module stays
            // alive, even if finalRelease or another thread empties the member.
            std::lock_guard lock(objectLock());
            module = m_Module;
        }
        if (!module)
            return E_NOINTERFACE;
        ComPtr<IUnknown> twin;
        // The twin is fetched only to learn whether the module has it and is let go on return; the
        // client receives the instrument's own face. A failed query is passed on with its own
        // code.
        const HRESULT hr = module->QueryInterface(row.module, twin.putVoid());
        if (FAILED(hr))
            return hr;
        row.answer->AddRef();
        *ppv = row.answer;
        return S_OK;
    }
    return E_NOINTERFACE;
}

// ---------------------------------------------------------------- guards

LONG CInstrumentOrca::readModuleState()
{
    if (!m_Module)
        return Uninitialized;
    LONG state = Uninitialized;
    throwIfFailed(m_Module->GetModuleState(&state), m_Module.get(), IPlatformModule::iid);
    return state;
}

LONG CInstrumentOrca::ToInstrumentState(LONG moduleState)
{
    // The states 1 to 5 have the same numbers on both sides; anything else becomes 0. So 3 stays
    // 3, while 6 and -1 both give 0.
    return moduleState >= 1 && moduleState <= 5 ? moduleState : 0;
}

void CInstrumentOrca::CheckModulePresent()
{
    // The raising cases have no break: they rely on raiseError leaving by exception.
    switch (readModuleState()) {
    case Uninitialized: raiseError(kNotInitialized);
    case Disconnected: raiseError(kDisconnected);
    case Defective: raiseError(kDefective);
    default: return;
    }
}

void CInstrumentOrca::CheckModuleInitialized()
{
    // This must be asked separately, because CheckModulePresent lets InitializeInProgress through
    // its default case.
    if (readModuleState() == InitializeInProgress)
        raiseError(kInitializing);
    CheckModulePresent();
}

void CInstrumentOrca::CheckModuleReady()
{
    CheckModuleInitialized();
    // Each check reads the state afresh, so a module that passes is asked three times in one call.
    if (readModuleState() == Busy)
        raiseError(kBusy);
}

// ---------------------------------------------------------------- events

void CInstrumentOrca::fireDeferred(DeferredEvents& events)
{
    if (events.empty())
        return;
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    for (auto& fire : events) {
        // The try stands inside the loop so that one failing event does not keep the later ones
        // from being fired.
        try {
            fire();
        } catch (...) {
            // A sink's trouble is not the caller's: the member has done its work.
        }
    }
}

ComPtr<IUnknown> CInstrumentOrca::holdForEvents()
{
    // A reference taken here could become the last one, and finalRelease would then run on the
    // very thread it has to join.
    if (onTimeoutThread())
        return nullptr;
    return ComPtr<IUnknown>(controllingUnknown());
}

void CInstrumentOrca::announceInitializing()
{
    std::lock_guard lock(m_StateNotifyLock);
    // The flag is cleared before the sinks are called, so a sink that causes another notification
    // on this thread does not tell "initialising" twice.
    if (!std::exchange(m_InitializingUntold, false))
        return;
    notifyState(InitializeInProgress);
}

void CInstrumentOrca::markInitializingUntold(bool untold)
{
    std::lock_guard lock(m_StateNotifyLock);
    m_InitializingUntold = untold;
}

void CInstrumentOrca::notifyState(LONG state)
{
    // The exception for InitializeInProgress ends the mutual recursion, as announceInitializing
    // calls back with just that state.
    if (state != InitializeInProgress)
        announceInitializing();
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    auto& point = static_cast<ConnectionPointImpl<IInstrumentEvents>&>(*this).connectionPoint();
    for (const auto& sink : point.sinks()) {
        if (auto events = comQuery<IInstrumentEvents>(sink.get()))
            events->StateChanged(static_cast<EInstrumentState>(state));
    }
}

// ---------------------------------------------------------------- stored values

HRESULT CInstrumentOrca::readStoredFlag(REFIID iid, const bool& member, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, iid, E_POINTER);
    std::lock_guard lock(objectLock());
    *pVal = member ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CInstrumentOrca::GetModuleFiberCode(EFiberCode* pVal)
{
    return lockedFrame(IModuleInfo::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        // Without this check a missing module would surface as E_POINTER from
        // requireModuleInterface instead of kNotInitialized.
        CheckModulePresent();
        auto info = requireModuleInterface<module_level::IModuleInfo>();
        throwIfFailed(info->get_FiberCode(pVal), info.get());
    });
}

HRESULT CInstrumentOrca::GetAcquisitionWavelength(double* pVal)
{
    return readStored(IAcquisitionConfig::iid, m_Wavelength, pVal);
}

HRESULT CInstrumentOrca::GetAcquisitionFiberCode(EFiberCode* pVal)
{
    return readStored(IAcquisitionConfig3::iid, m_FiberCode, pVal);
}

DWORD CInstrumentOrca::tickCount()
{
    // Milliseconds in 32 bits, so the counter returns to zero after about 49.7 days.
    return GetTickCount();
}

double CInstrumentOrca::elapsedSeconds(DWORD start, DWORD now)
{
    // A reading below start is taken as one wrap of the counter. Without a wrap, start 1000 and
    // now 3500 give 2500 ticks, or 2.5 seconds.
    const DWORD elapsed = now >= start ? now - start : 0xFFFFFFFFu - start + now;
    return elapsed * 0.001;
}

} // namespace instrument_orca
