#include "modules/ModuleOrcaDRapi/CModuleOrcaDRapi.h"

#include "modules/ModuleOrcaDRapi/RapiMemberSupport.h"
#include "platform/rapi/DeviceRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/server/Registration.h"

#include <cstdio>
#include <filesystem>

namespace module_orcad {

using rapi::Op;
using namespace rapi_member;

namespace {

constexpr int kFileVersion[4] = {1, 0, 0, 1};
constexpr LONG kModelNumber = 155;
constexpr HRESULT kInvalidServerVersion = hresultOf(0xC004040D);
constexpr HRESULT kAlreadyInitialized = hresultOf(0xC004700F);
constexpr char16_t kReaderName[] = u"CModuleOrcaDRapi::ThreadNotification";
constexpr char kAgentStoppedAnswering[] = "The device agent stopped answering.";

// "<file name><extension> a.b.c.d" of the server's own module file.
std::string moduleVersionText()
{
    const std::filesystem::path path(server::modulePathOf(reinterpret_cast<const void*>(&interfaceOf)));
    char text[600];
    std::snprintf(text, sizeof text, "%s%s %d.%d.%d.%d", path.stem().string().substr(0, 256).c_str(),
        path.extension().string().substr(0, 256).c_str(), kFileVersion[0], kFileVersion[1], kFileVersion[2],
        kFileVersion[3]);
    return text;
}

LONG platformStateOf(std::int64_t engineState)
{
    switch (engineState) {
    case rapi::engine_state::kIdle: return 2;
    case rapi::engine_state::kInitializing: return 1;
    case rapi::engine_state::kDefective: return 5;
    case rapi::engine_state::kNotInitialized: return 0;
    case rapi::engine_state::kDisconnected: return 4;
    default: return 3;
    }
}

EAcquisitionState acquisitionStateOf(std::int64_t engineState)
{
    switch (engineState) {
    case rapi::engine_state::kAcquiring: return Duve;
    case rapi::engine_state::kFirstConnectorCheck: return FirstConnectorCheck;
    case rapi::engine_state::kAutoSettings: return AutoSettings;
    default: return Idle;
    }
}

Bstr textOf(const std::string& text)
{
    return Bstr::attach(ansiBstr(text));
}

// A text of the device for a BSTR result: null for an empty one.
BSTR deviceTextBstr(const rapi::Bytes& bytes)
{
    const auto text = rapi::decodeText(rapi::layouts::kModelText, bytes);
    return ansiBstr(text);
}

} // namespace

namespace rapi_member {

struct NamedInterface {
    std::string_view name;
    IID iid;
};

const IID& interfaceOf(Op op)
{
    static const NamedInterface table[] = {
        {"IClassFactory", IID_IClassFactory},
        {"_IModuleOrcaD", uuidof<_IModuleOrcaD>()},
        {"IPlatformModule", uuidof<IPlatformModule>()},
        {"IModuleInfo", uuidof<IModuleInfo>()},
        {"IAcquisitionControl", uuidof<IAcquisitionControl>()},
        {"IStatus", uuidof<IStatus>()},
        {"IAcquisitionResults", uuidof<IAcquisitionResults>()},
        {"IAcquisitionConfig", uuidof<IAcquisitionConfig>()},
        {"IAcquisitionConfig2", uuidof<IAcquisitionConfig2>()},
        {"IAcquisitionConfig3", uuidof<IAcquisitionConfig3>()},
        {"IAcquisitionConfig4", uuidof<IAcquisitionConfig4>()},
        {"IAcquisitionConfig5", uuidof<IAcquisitionConfig5>()},
        {"ILaser", uuidof<ILaser>()},
        {"ILaser2", uuidof<ILaser2>()},
        {"IVfl", uuidof<IVfl>()},
        {"IEeproms", uuidof<IEeproms>()},
        {"IEeproms2", uuidof<IEeproms2>()},
        {"IStartupOptions", uuidof<IStartupOptions>()},
        {"ILowLevelServices", uuidof<ILowLevelServices>()},
        {"ILowLevelServices2", uuidof<ILowLevelServices2>()},
        {"ILowLevelServices3", uuidof<ILowLevelServices3>()},
        {"ILowLevelServices4", uuidof<ILowLevelServices4>()},
        {"ILowLevelServices6", uuidof<ILowLevelServices6>()},
        {"IApdCalibration", uuidof<IApdCalibration>()},
        {"IInjectionLevelCalibration", uuidof<IInjectionLevelCalibration>()},
        {"IPulseWidthModulation", uuidof<IPulseWidthModulation>()},
        {"ILaserCurrentCalibration", uuidof<ILaserCurrentCalibration>()},
        {"IVflCalibration", uuidof<IVflCalibration>()},
        {"IDuveAcquisitionOptions", uuidof<IDuveAcquisitionOptions>()},
        {"IDuveAcquisitionOptions2", uuidof<IDuveAcquisitionOptions2>()},
        {"IDuveAcquisitionOptions3", uuidof<IDuveAcquisitionOptions3>()},
        {"IDuveAcquisitionOptions4", uuidof<IDuveAcquisitionOptions4>()},
    };
    const auto name = rapi::operation(op).interfaceName;
    for (const auto& entry : table) {
        if (entry.name == name)
            return entry.iid;
    }
    return GUID_NULL;
}

std::int64_t firstInteger(const rapi::WireLayout& layout, const rapi::Bytes& bytes)
{
    return rapi::asInteger(rapi::decode(layout, bytes)[0]);
}

bool converts(Op op, HRESULT result)
{
    const auto conversion = rapi::operation(op).conversion;
    return conversion == rapi::Conversion::OnSOk ? result == S_OK : SUCCEEDED(result);
}

VARIANT_BOOL flagOf(const rapi::Bytes& bytes)
{
    return toVariantBool(!bytes.empty() && bytes[0] != 0);
}

// An array for the caller of the values as their wire type reads: doubles, unsigned 16-bit
// samples or 32-bit integers.
SAFEARRAY* arrayOf(rapi::WireType type, const std::vector<rapi::WireValue>& values)
{
    if (type == rapi::WireType::F64) {
        std::vector<double> doubles;
        for (const auto& value : values)
            doubles.push_back(rapi::asDouble(value));
        return arrayFor(doubles);
    }
    if (type == rapi::WireType::U16) {
        std::vector<USHORT> samples;
        for (const auto& value : values)
            samples.push_back(static_cast<USHORT>(rapi::asInteger(value)));
        return arrayFor(samples);
    }
    std::vector<LONG> integers;
    for (const auto& value : values)
        integers.push_back(static_cast<LONG>(rapi::asInteger(value)));
    return arrayFor(integers);
}

std::string fpgaText(const char* format, const rapi::Bytes& bytes)
{
    const auto values = rapi::decode(rapi::layouts::kFpgaVersionText, bytes);
    char text[100];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(rapi::asInteger(values[0])),
        static_cast<unsigned>(rapi::asInteger(values[1])), static_cast<unsigned>(rapi::asInteger(values[2])),
        static_cast<unsigned>(rapi::asInteger(values[3])));
    return text;
}

} // namespace rapi_member

const ErrorSource& CModuleOrcaDRapi::errorSource()
{
    static const ErrorSource source {CLSID_ModuleOrcaDRapi, &messageTable()};
    return source;
}

// ---------------------------------------------------------------- the connection

HRESULT CModuleOrcaDRapi::OpenSession()
{
    // A failure leaves the object to its destruction, which closes what was opened.
    try {
        openConnection();
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(IID_IClassFactory, error);
    } catch (...) {
        return reportError(IID_IClassFactory, E_UNEXPECTED);
    }
}

void CModuleOrcaDRapi::openConnection()
{
    if (const HRESULT begun = m_session.begin(); FAILED(begun))
        ThrowError(begun);
    const auto version = invokeOrRaise(Op::GetServerVersion);
    m_serverVersion = static_cast<USHORT>(firstInteger(rapi::layouts::kU16, version.bytes));
    if (m_serverVersion == 0)
        ThrowError(kInvalidServerVersion);
    ComPtr<IRAPIStream> stream;
    if (const HRESULT opened = rapi::openEntryPointStream(rapi::operation(Op::RapiOpen).entryPoint, stream.put());
        FAILED(opened))
        ThrowError(opened);
    m_reader = std::make_unique<RapiNotificationReader>(stream.get(), static_cast<RapiEventSink&>(*this));
    m_VersionText = moduleVersionText();
    ReadDeviceRegistryText(rapi::kCpuPcbKey, rapi::kVersionValue, m_deviceTexts.CpuPcbVersion);
    ReadDeviceRegistryText(rapi::kCpuPcbKey, rapi::kSerialNumberValue, m_deviceTexts.CpuPcbSerialNumber);
    ReadDeviceRegistryText(rapi::kPowerMeterKey, rapi::kVersionValue, m_deviceTexts.PowerMeterVersion);
    ReadDeviceRegistryText(rapi::kPowerMeterKey, rapi::kSerialNumberValue, m_deviceTexts.PowerMeterSerialNumber);
}

void CModuleOrcaDRapi::CloseSession()
{
    try {
        // The reader is stopped, bounded, before anything it could reach goes away.
        if (m_reader)
            m_reader->stop();
        m_reader.reset();
        m_session.end();
    } catch (...) {
        // Closing never fails.
    }
}

bool CModuleOrcaDRapi::ReadDeviceRegistryText(
    std::u16string_view subKey, std::u16string_view valueName, std::u16string& text)
{
    HKEY root = nullptr;
    if (CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, rapi::kDeviceRegistryKey, 0, KEY_READ, &root) != ERROR_SUCCESS)
        return false;
    const std::u16string subKeyName(subKey);
    const std::u16string value(valueName);
    HKEY key = nullptr;
    bool read = false;
    if (CeRegOpenKeyEx(root, subKeyName.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD size = 0;
        if (CeRegQueryValueEx(key, value.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            std::u16string stored(size / sizeof(char16_t), u'\0');
            DWORD got = static_cast<DWORD>(stored.size() * sizeof(char16_t));
            if (CeRegQueryValueEx(key, value.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(stored.data()), &got)
                == ERROR_SUCCESS) {
                // The stored terminator, and anything behind it, is not part of the text.
                text = stored.substr(0, stored.find(u'\0'));
                read = true;
            }
        }
        CeRegCloseKey(key);
    }
    CeRegCloseKey(root);
    return read;
}

IUnknown* CModuleOrcaDRapi::QueryVflInterface()
{
    const auto reply = rapi::invokeEntryPoint(rapi::operation(Op::IsVflPresent).entryPoint, {});
    if (reply.result != S_OK || reply.bytes.empty() || reply.bytes[0] == 0)
        return nullptr;
    return &m_vflFace;
}

// ---------------------------------------------------------------- the call frame

rapi::RapiReply CModuleOrcaDRapi::invoke(Op op, const rapi::Bytes& request)
{
    auto reply = rapi::invokeEntryPoint(rapi::operation(op).entryPoint, request);
    // Calibration writes invalidate the module data whatever the device answered.
    if (rapi::operation(op).has(rapi::SetsRefreshFlag))
        m_RefreshModuleData = true;
    return reply;
}

rapi::RapiReply CModuleOrcaDRapi::invokeOrRaise(Op op, const rapi::Bytes& request)
{
    auto reply = invoke(op, request);
    raiseIfFailed(reply);
    return reply;
}

void CModuleOrcaDRapi::raiseIfFailed(const rapi::RapiReply& reply)
{
    if (FAILED(reply.result))
        ThrowError(reply.result);
}

HRESULT CModuleOrcaDRapi::flagGet(Op op, VARIANT_BOOL* result, rapi::Bytes request)
{
    const IID& iid = interfaceOf(op);
    if (!result)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] {
        const auto reply = invoke(op, request);
        // These members hand a failure back with the flag read, without an error object.
        if (rapi::operation(op).conversion == rapi::Conversion::Always) {
            *result = flagOf(reply.bytes);
            return reply.result;
        }
        raiseIfFailed(reply);
        if (converts(op, reply.result))
            *result = flagOf(reply.bytes);
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::put(Op op, rapi::Bytes request)
{
    const IID& iid = interfaceOf(op);
    const auto body = [&] {
        const auto reply = invokeOrRaise(op, request);
        if (rapi::operation(op).has(rapi::Refreshes))
            RefreshAcquisitionValues();
        return reply.result;
    };
    if (rapi::operation(op).has(rapi::NoLock))
        return unlockedFrame(iid, body);
    return frame(iid, body);
}

HRESULT CModuleOrcaDRapi::listGet(Op op, SAFEARRAY** result, rapi::Bytes request)
{
    const IID& iid = interfaceOf(op);
    if (!result)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] {
        const auto reply = invokeOrRaise(op, request);
        if (reply.result != S_OK)
            return reply.result;
        const auto& layout = rapi::operation(op).reply;
        *result = arrayOf(layout.fields[0].type, rapi::decodeList(layout, reply.bytes));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::fetchArrays(Op op, std::initializer_list<SAFEARRAY**> results)
{
    const IID& iid = interfaceOf(op);
    for (SAFEARRAY** result : results) {
        if (!result)
            return reportError(iid, E_POINTER);
    }
    return frame(iid, [&] {
        const auto reply = invokeOrRaise(op, {});
        if (reply.result != S_OK)
            return reply.result;
        const auto& layout = rapi::operation(op).reply;
        const auto columns = rapi::decodeColumns(layout, reply.bytes);
        std::vector<SafeArrayValue> arrays;
        for (size_t i = 0; i < columns.size(); ++i)
            arrays.emplace_back(arrayOf(layout.fields[i].type, columns[i]));
        // Handed out only once every array was made.
        size_t index = 0;
        for (SAFEARRAY** result : results)
            *result = arrays[index++].detach();
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::limitsGet(Op op, double* minimum, double* maximum, rapi::Bytes request)
{
    const IID& iid = interfaceOf(op);
    if (!minimum || !maximum)
        return reportError(iid, E_POINTER);
    return frame(iid, [&] {
        const auto reply = invokeOrRaise(op, request);
        if (reply.result != S_OK || reply.bytes.size() != rapi::layouts::kRangeLimits.size)
            return reply.result;
        const auto values = rapi::decode(rapi::layouts::kRangeLimits, reply.bytes);
        *minimum = rapi::asDouble(values[0]);
        *maximum = rapi::asDouble(values[1]);
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::rangedPut(Op op, LONG value, LONG highest)
{
    if (value < 0 || value > highest)
        return reportError(interfaceOf(op), E_INVALIDARG);
    return put(op, rapi::bytesOf(rapi::WireType::I32, std::int64_t {value}));
}

HRESULT CModuleOrcaDRapi::gatedFlagGet(Op op, VARIANT_BOOL* result)
{
    if (!result)
        return reportError(interfaceOf(op), E_POINTER);
    if (rapi::operation(op).servedBy(m_serverVersion))
        return flagGet(op, result);
    return frame(interfaceOf(op), [&] { *result = VARIANT_FALSE; });
}

HRESULT CModuleOrcaDRapi::gatedPut(Op op, rapi::Bytes request)
{
    if (rapi::operation(op).servedBy(m_serverVersion))
        return put(op, std::move(request));
    return frame(interfaceOf(op), [] {});
}

HRESULT CModuleOrcaDRapi::notImplemented(REFIID iid)
{
    return reportError(iid, E_NOTIMPL);
}

// ---------------------------------------------------------------- events

void CModuleOrcaDRapi::deliver(const RapiEvent& event)
{
    using Kind = RapiEvent::Kind;
    // The instance stays alive for the whole delivery, also when a sink releases it meanwhile.
    IUnknown* instance = controllingUnknown();
    instance->AddRef();
    switch (event.kind) {
    case Kind::DeviceError:
        Fire_Error(nullptr, nullptr, event.number, nullptr, nullptr, 0, nullptr);
        break;
    case Kind::StreamFailed:
    case Kind::UnknownCode: {
        const Bstr info(std::u16string_view {kReaderName});
        const Bstr source(std::u16string_view(errorSourceName(CLSID_ModuleOrcaDRapi)));
        // A notification stream that fails has lost the device's agent: the read's own code
        // (a read fault) would send the user looking for a bad disk.
        const auto description = event.kind == Kind::StreamFailed
            ? std::string(kAgentStoppedAnswering)
            : messageText(&messageTable(), event.number).value_or(systemErrorText(event.number));
        const Bstr text = Bstr::fromUtf8(description);
        Fire_Error(info.get(), source.get(), event.number, text.get(), nullptr, 0, nullptr);
        break;
    }
    case Kind::InitDone: Fire_InitDone(); break;
    case Kind::FirstConnectorCheckStarted: Fire_FirstConnectorCheckStarted(); break;
    case Kind::FirstConnectorCheckFailed: Fire_FirstConnectorCheckFailed(); break;
    case Kind::FirstConnectorCheckPass: Fire_FirstConnectorCheckPass(); break;
    case Kind::AcquisitionStarted: Fire_AcquisitionStarted(); break;
    case Kind::AcquisitionIsReady: Fire_AcquisitionIsReady(); break;
    case Kind::AcquisitionCompleted: Fire_AcquisitionCompleted(); break;
    case Kind::AutoSettingsStarted: Fire_AutoSettingsStarted(); break;
    case Kind::AutoSettingsCompleted: Fire_AutoSettingsCompleted(event.range, event.pulse, event.time); break;
    case Kind::AutoSettingsAborted: Fire_AutoSettingsAborted(); break;
    case Kind::LiveFiberDetected: Fire_LiveFiberDetected(); break;
    }
    instance->Release();
}

// ---------------------------------------------------------------- IPlatformModule

HRESULT CModuleOrcaDRapi::Initialize(SHORT a, SHORT b, SHORT c, SHORT d, LONG)
{
    return frame(uuidof<IPlatformModule>(), [&] {
        const auto state = invokeOrRaise(Op::InitializeState);
        if (state.bytes.empty()
            || firstInteger(rapi::layouts::kI32, state.bytes) != rapi::engine_state::kNotInitialized)
            ThrowError(kAlreadyInitialized);
        m_firstAddressPart = a;
        // The first address part is the desktop's own; the device always gets 0.
        const auto started = invoke(Op::Initialize,
            rapi::encode(rapi::layouts::kInitialize, {std::int64_t {0}, std::int64_t {b}, std::int64_t {c}, std::int64_t {d}}));
        if (FAILED(started.result))
            ThrowError(started.result, int(a), int(b), int(c), int(d));
        return started.result;
    });
}

HRESULT CModuleOrcaDRapi::GetLocation(SHORT* a, SHORT* b, SHORT* c, SHORT* d)
{
    if (!a || !b || !c || !d)
        return reportError(uuidof<IPlatformModule>(), E_POINTER);
    return frame(uuidof<IPlatformModule>(), [&] {
        const auto reply = invokeOrRaise(Op::GetLocation);
        if (reply.result != S_OK || reply.bytes.size() != rapi::layouts::kLocation.size) {
            *a = *b = *c = *d = -1;
            return reply.result;
        }
        const auto parts = rapi::decode(rapi::layouts::kLocation, reply.bytes);
        *a = m_firstAddressPart;
        *b = static_cast<SHORT>(rapi::asInteger(parts[1]));
        *c = static_cast<SHORT>(rapi::asInteger(parts[2]));
        *d = static_cast<SHORT>(rapi::asInteger(parts[3]));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::RestoreDefaultConfig()
{
    return command(Op::RestoreDefaultConfig);
}

HRESULT CModuleOrcaDRapi::GetSerialNumber(BSTR* serialNumber)
{
    if (!serialNumber)
        return reportError(uuidof<IPlatformModule>(), E_POINTER);
    return frame(uuidof<IPlatformModule>(), [&] {
        const auto reply = invokeOrRaise(Op::GetSerialNumber);
        *serialNumber = reply.result == S_OK && !reply.bytes.empty() ? deviceTextBstr(reply.bytes) : nullptr;
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::GetIdentifier(LONG* identifier)
{
    return valueGet(Op::GetIdentifier, identifier);
}

HRESULT CModuleOrcaDRapi::GetModuleState(LONG* state)
{
    if (!state)
        return reportError(uuidof<IPlatformModule>(), E_POINTER);
    return frame(uuidof<IPlatformModule>(), [&] {
        const auto reply = invokeOrRaise(Op::GetModuleState);
        if (reply.result == S_OK)
            *state = platformStateOf(firstInteger(rapi::layouts::kI32, reply.bytes));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::Reserved()
{
    return frame(uuidof<IPlatformModule>(), [] {});
}

HRESULT CModuleOrcaDRapi::GetLights(VARIANT_BOOL* on)
{
    return flagGet(Op::GetLights, on);
}

HRESULT CModuleOrcaDRapi::SetLights(VARIANT_BOOL on)
{
    return put(Op::SetLights, rapi::bytesOf(rapi::WireType::Flag, std::int64_t {on}));
}

HRESULT CModuleOrcaDRapi::GetFpgaVersion(BSTR* version)
{
    if (!version)
        return reportError(uuidof<IPlatformModule>(), E_POINTER);
    return frame(uuidof<IPlatformModule>(), [&] {
        const auto reply = invokeOrRaise(Op::GetFpgaVersionText);
        if (reply.result == S_OK)
            *version = textOf(fpgaText("FPGA %X.%X.%X.%X", reply.bytes)).detach();
        return reply.result;
    });
}

// ---------------------------------------------------------------- IModuleInfo

HRESULT CModuleOrcaDRapi::get_ModuleName(BSTR* pVal)
{
    if (!pVal)
        return reportError(uuidof<IModuleInfo>(), E_POINTER);
    return frame(uuidof<IModuleInfo>(), [&] {
        const auto reply = invokeOrRaise(Op::ModelName);
        *pVal = reply.result == S_OK && !reply.bytes.empty() ? deviceTextBstr(reply.bytes) : nullptr;
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_ManufacturingDate(DATE* pVal)
{
    if (!pVal)
        return reportError(uuidof<IModuleInfo>(), E_POINTER);
    return frame(uuidof<IModuleInfo>(), [&] {
        const auto reply = invokeOrRaise(Op::ManufacturingDate);
        if (reply.result != S_OK)
            return reply.result;
        const auto date = rapi::decode(rapi::layouts::kProductionDate, reply.bytes);
        SYSTEMTIME time {};
        time.wYear = static_cast<WORD>(rapi::asInteger(date[0]));
        time.wMonth = static_cast<WORD>(rapi::asInteger(date[1]));
        time.wDay = static_cast<WORD>(rapi::asInteger(date[2]));
        DATE converted = 0.0;
        if (SystemTimeToVariantTime(&time, &converted))
            *pVal = converted;
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_ModuleFiberCode(EFiberCode* pVal)
{
    return valueGet(Op::ModuleFiberCode, pVal, rapi::Bytes {0});
}

HRESULT RapiModuleInfoFace::get_Name(BSTR* pVal)
{
    return m_owner.get_ModuleName(pVal);
}

HRESULT RapiModuleInfoFace::get_Type(BSTR* pVal)
{
    return m_owner.nullText(pVal);
}

HRESULT RapiModuleInfoFace::get_ModelNumber(LONG* pVal)
{
    return m_owner.modelNumber(pVal);
}

HRESULT RapiModuleInfoFace::get_ManufacturingDate(DATE* pVal)
{
    return m_owner.get_ManufacturingDate(pVal);
}

HRESULT RapiModuleInfoFace::get_AnalogPcbNumber(BSTR* pVal)
{
    return m_owner.nullText(pVal);
}

HRESULT RapiModuleInfoFace::get_PcbRevision(BSTR* pVal)
{
    return m_owner.nullText(pVal);
}

HRESULT RapiModuleInfoFace::get_HardwareRevision(BSTR* pVal)
{
    return m_owner.nullText(pVal);
}

HRESULT RapiModuleInfoFace::get_FiberCode(EFiberCode* pVal)
{
    return m_owner.get_ModuleFiberCode(pVal);
}

HRESULT CModuleOrcaDRapi::nullText(BSTR* pVal)
{
    BSTR none = nullptr;
    return definedGet(uuidof<IModuleInfo>(), pVal, none);
}

HRESULT CModuleOrcaDRapi::modelNumber(LONG* pVal)
{
    return definedGet(uuidof<IModuleInfo>(), pVal, kModelNumber);
}

// ---------------------------------------------------------------- IAcquisitionControl

HRESULT CModuleOrcaDRapi::StartAcquisition()
{
    return command(Op::StartAcquisition);
}

HRESULT CModuleOrcaDRapi::Stop()
{
    return command(Op::Stop);
}

HRESULT CModuleOrcaDRapi::StartAutoSettings()
{
    return command(Op::StartAutoSettings);
}

HRESULT CModuleOrcaDRapi::StartFirstConnectorCheck()
{
    return command(Op::StartFirstConnectorCheck);
}

// ---------------------------------------------------------------- IStatus

HRESULT CModuleOrcaDRapi::get_TimeRemaining(LONG* pVal)
{
    return straightGet(Op::TimeRemaining, pVal);
}

HRESULT CModuleOrcaDRapi::get_TimeElapsed(LONG* pVal)
{
    return straightGet(Op::TimeElapsed, pVal);
}

HRESULT CModuleOrcaDRapi::get_AcquisitionState(EAcquisitionState* pVal)
{
    if (!pVal)
        return reportError(uuidof<IStatus>(), E_POINTER);
    return frame(uuidof<IStatus>(), [&] {
        const auto reply = invokeOrRaise(Op::AcquisitionState);
        // An empty reply counts as an acquisition running.
        *pVal = reply.bytes.empty() ? Duve : acquisitionStateOf(firstInteger(rapi::layouts::kI32, reply.bytes));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::ReadApdOpticalPower(SHORT apdPosition, double* pVal)
{
    return straightGet(Op::ReadApdOpticalPower, pVal, rapi::bytesOf(rapi::WireType::I16, std::int64_t {apdPosition}));
}

} // namespace module_orcad
