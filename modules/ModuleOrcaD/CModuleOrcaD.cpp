/*
 * Puts COM methods in front of the module engine: a call checks its pointers, enters frame with
 * the IID of its interface, and the body talks to the engine and throws on failure. Creation runs
 * in two steps, the constructor choosing a clock and finalConstruct building the engine on it.
 * Initialize then locates the module and hands the engine the event proxy. Reads of identification
 * and calibration hold the engine lock while the result is built.
 */
#include "modules/ModuleOrcaD/CModuleOrcaD.h"

#include "modules/ModuleOrcaD/CalibrationClasses.h"
#include "modules/ModuleOrcaD/CalibrationConversion.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"
#include "modules/ModuleOrcaD/SequenceTraceGenerator.h"
#include "modules/ModuleOrcaD/MemberSupport.h"
#include "platform/com/AnsiCodePage.h"
#include "platform/modulebus/RealClock.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace module_orcad {

namespace {

constexpr int kFileVersion[4] = {1, 0, 0, 1};

// Guards g_clock, which one thread may set while another creates an object.
std::mutex g_clockMutex;
std::shared_ptr<modulebus::Clock> g_clock;

std::shared_ptr<modulebus::Clock> clockForNewObject()
{
    std::lock_guard lock(g_clockMutex);
    // A clock that was set is shared by the objects created after it; otherwise each object gets
    // its own RealClock at the simulated platform's speed. The returned pointer is copied before
    // the lock is released.
    return g_clock ? g_clock : std::make_shared<modulebus::RealClock>(modulebus::SimulatedPlatform::instance().clockSpeed());
}

// "<file name><extension> a.b.c.d" of the server's own module file.
std::string moduleVersionText()
{
    // The address of a function in this binary identifies the server's module, even when it is
    // loaded into another process. The function is not called here.
    const std::filesystem::path path(server::modulePathOf(reinterpret_cast<const void*>(&clockForNewObject)));
    // Name and extension are cut to 256 characters each, so with the space, four numbers, dots and
    // terminator the text stays below 600.
    char text[600];
    std::snprintf(text, sizeof text, "%s%s %d.%d.%d.%d", path.stem().string().substr(0, 256).c_str(),
        path.extension().string().substr(0, 256).c_str(), kFileVersion[0], kFileVersion[1], kFileVersion[2],
        kFileVersion[3]);
    return text;
}

// Translates the engine's state numbers to the platform's. Only 1 and 4 keep their value: engine
// state 0 is reported as 2, state 3 as 0, and a number not listed as 3.
LONG platformStateOf(LONG engineState)
{
    switch (engineState) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 5;
    case 3: return 0;
    case 4: return 4;
    default: return 3;
    }
}

} // namespace

// Objects that already exist keep the clock they were built with. A null pointer brings back real
// time for later ones.
void CModuleOrcaD::setEngineClockForNewObjects(std::shared_ptr<modulebus::Clock> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

const ErrorSource& CModuleOrcaD::errorSource()
{
    // A function-local static is built once, on first use, even with several threads, so the
    // returned reference stays valid.
    static const ErrorSource source{CLSID_ModuleOrcaD, &messageTable()};
    return source;
}

CModuleOrcaD::CModuleOrcaD() : m_clock(clockForNewObject())
{
}

// Work that can fail is done here rather than in the constructor, so that a failure becomes an
// HRESULT. No exception may cross the COM boundary, hence the closing catch-all. Errors are
// reported under IClassFactory because the object is still being created.
HRESULT CModuleOrcaD::finalConstruct()
{
    try {
        m_engine = std::make_unique<CDuveModule>(m_clock);
        m_engine->SetTraceGeneratorFactory(SequenceTraceGeneratorFactory());
        m_VersionText = moduleVersionText();
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    } catch (const std::bad_alloc&) {
        return reportError(IID_IClassFactory, E_OUTOFMEMORY);
    } catch (...) {
        return reportError(IID_IClassFactory, E_UNEXPECTED);
    }
}

void CModuleOrcaD::finalRelease()
{
    // Deleting the engine clears its sink, waiting for a delivery in progress on another thread;
    // a delivery on the notification thread itself holds a reference, so it cannot be here.
    try {
        // The engine must go before the other members. The event proxy and the clone model are
        // declared after m_engine, so by default they would be destroyed first, while the engine
        // could still use them.
        m_engine.reset();
    } catch (...) {
        // The final release never fails.
    }
}

IUnknown* CModuleOrcaD::vflFace()
{
    try {
        // IVfl is offered only while the engine reports a locator, unlike the other faces, which
        // are handed out unconditionally. An exception counts as no locator.
        return m_engine->IsVflPresent() ? &m_vflFace : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- IPlatformModule

HRESULT CModuleOrcaD::Initialize(SHORT a, SHORT b, SHORT c, SHORT d, LONG)
{
    return frame(IID_IPlatformModule, [&] {
        // Compares the engine's own state number, not the one GetModuleState returns. Any other
        // state is refused before the locator is touched.
        if (m_engine->GetModuleState() != kStateNotInitialized)
            ThrowError(hresultOf(0xC004700F));
        // Drops a locator left by an earlier attempt that failed.
        m_ModuleLocator = nullptr;
        ComPtr<IModuleLocator> locator;
        // The locator is optional: if its class cannot be created, initialization goes on without
        // it.
        if (SUCCEEDED(CoCreateInstance(CLSID_ModuleLocator, nullptr, CLSCTX_ALL, uuidof<IModuleLocator>(),
                locator.putVoid()))) {
            m_ModuleLocator = locator;
            // One retry after 4000 ms on the module's clock. If the second Locate fails too, the
            // exception ends the call and the engine is not initialized.
            if (FAILED(locator->Locate(a, b, c, d))) {
                modulebus::sleepMilliseconds(*m_clock, 4000);
                throwIfFailed(locator->Locate(a, b, c, d), locator.get());
            }
        }
        // From here on the engine may deliver events through the proxy.
        m_engine->Initialize(a, b, c, d, &m_eventProxy);
    });
}

HRESULT CModuleOrcaD::GetLocation(SHORT* a, SHORT* b, SHORT* c, SHORT* d)
{
    // Checked before the frame, because the body writes through all four pointers.
    if (!a || !b || !c || !d)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] { m_engine->GetLocation(*a, *b, *c, *d); });
}

HRESULT CModuleOrcaD::RestoreDefaultConfig()
{
    return frame(IID_IPlatformModule, [&] { m_engine->RestoreDefaultConfig(); });
}

HRESULT CModuleOrcaD::GetSerialNumber(BSTR* serialNumber)
{
    if (!serialNumber)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] {
        // The serial number is a pointer into the identification record, so the lock must last
        // until the text is copied into the BSTR.
        EngineLockGuard lock(*m_engine);
        *serialNumber = ansiBstr(m_engine->GetIdentification().GetSerialNumber());
    });
}

HRESULT CModuleOrcaD::GetIdentifier(LONG* identifier)
{
    if (!identifier)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] {
        // ModuleId is a signed SHORT; the cast to USHORT prevents sign extension. An identifier of
        // 0x9000, held as -28672, comes out as 36864.
        EngineLockGuard lock(*m_engine);
        *identifier = static_cast<USHORT>(m_engine->GetIdentification().ModuleId);
    });
}

HRESULT CModuleOrcaD::GetModuleState(LONG* state)
{
    if (!state)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] { *state = platformStateOf(m_engine->GetModuleState()); });
}

HRESULT CModuleOrcaD::Reserved()
{
    return frame(IID_IPlatformModule, [] { });
}

HRESULT CModuleOrcaD::GetLights(VARIANT_BOOL* on)
{
    if (!on)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] { *on = toVariantBool(m_engine->GetLights()); });
}

HRESULT CModuleOrcaD::SetLights(VARIANT_BOOL on)
{
    // Any nonzero value switches the lights on, so a caller passing 1 instead of VARIANT_TRUE (-1)
    // is understood.
    return frame(IID_IPlatformModule, [&] { m_engine->SetLights(on != 0); });
}

HRESULT CModuleOrcaD::GetFpgaVersion(BSTR* version)
{
    if (!version)
        return E_POINTER;
    return frame(IID_IPlatformModule, [&] { *version = ansiBstr("FPGA " + fpgaVersionText(*m_engine)); });
}

// ---------------------------------------------------------------- IEeproms, IEeproms2

HRESULT CModuleOrcaD::get_Calibration(IEepromCalibration** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return frame(uuidof<IEeproms>(), [&] {
        // Held for the whole conversion, so the tree cannot mix values from before and after a
        // change. The caller receives the reference and must release it.
        EngineLockGuard lock(*m_engine);
        *pVal = calibrationTree(m_engine->GetCalibration()).detach();
    });
}

HRESULT CModuleOrcaD::put_Calibration(IEepromCalibration* newVal)
{
    if (!newVal)
        return E_INVALIDARG;
    return frame(uuidof<IEeproms>(), [&] {
        // Filled completely before the engine sees it: if the tree lacks IEepromCalibration4 or a
        // read fails halfway, the engine keeps its present calibration.
        CCalibration calibration;
        auto tree = requireInterface<IEepromCalibration4>(newVal);
        FillCalibrationFromEepromObject(tree.get(), calibration);
        m_engine->SetCalibration(calibration);
    });
}

HRESULT CModuleOrcaD::get_Identification(IEepromIdentification** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return frame(uuidof<IEeproms>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = identificationObject(m_engine->GetIdentification()).detach();
    });
}

HRESULT CModuleOrcaD::put_Identification(IEepromIdentification* newVal)
{
    if (!newVal)
        return E_INVALIDARG;
    // The identification is the module's own record: it cannot be replaced through the class,
    // and saying so beats a success that changed nothing.
    return reportError(uuidof<IEeproms>(), E_NOTIMPL);
}

HRESULT CModuleOrcaD::ReadCalibration()
{
    return frame(uuidof<IEeproms>(), [&] { m_engine->ReadCalibration(); });
}

HRESULT CModuleOrcaD::WriteCalibration()
{
    return frame(uuidof<IEeproms>(), [&] { m_engine->WriteCalibration(); });
}

HRESULT CModuleOrcaD::WriteCalibrationLastVersion()
{
    return frame(uuidof<IEeproms2>(), [&] { m_engine->WriteCalibrationLastVersion(true); });
}

HRESULT CModuleOrcaD::WriteCalibrationVersion(LONG version)
{
    return frame(uuidof<IEeproms2>(), [&] { m_engine->WriteCalibrationVersion(version); });
}

// ---------------------------------------------------------------- IStartupOptions

HRESULT CModuleOrcaD::get_StartupMode(EModuleStartupMode* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Answered from the object's own copy, as the engine is only told a yes or no from which the
    // exact mode could not be recovered.
    return frame(uuidof<IStartupOptions>(), [&] { *pVal = m_StartupMode; });
}

HRESULT CModuleOrcaD::put_StartupMode(EModuleStartupMode newVal)
{
    return frame(uuidof<IStartupOptions>(), [&] {
        // An enum argument from COM may hold any number, so the range is checked before anything
        // changes.
        if (newVal < NormalDsp || newVal > PowerOnOnly)
            ThrowError(E_INVALIDARG);
        m_StartupMode = newVal;
        // NormalDsp and MinimumDsp give true, any other accepted mode, such as PowerOnOnly, false.
        // The same answer sets both the engine's startup mode and its power management.
        const bool full = newVal == NormalDsp || newVal == MinimumDsp;
        m_engine->SetStartupMode(full);
        m_engine->SetPowerManagement(full);
    });
}

} // namespace module_orcad
