/*
 * Joins one module to the server on a device's socket. The constructor registers the entry points,
 * registry texts and file folder, and start then opens the server. Requests go from the server
 * through AgentEntryPoints to the module, while the module's events travel the other way, through
 * the notification channel to the client streams. The m_stopped flag keeps a stopped agent from
 * renewing its module and lets the shutdown run once.
 */
#include "tools/device-agent/DeviceAgent.h"

#include "platform/rapi/AgentFiles.h"
#include "platform/rapi/RapiWire.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace device_agent {

namespace wire = module_orcad::rapi;

namespace {

// A text value as Windows stores it: UTF-16 with its terminating zero.
std::vector<std::uint8_t> registryTextOf(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    // Each unit goes low byte first, so "1.0" becomes 31 00 2E 00 30 00 followed by 00 00, eight
    // bytes in all. An empty text still yields the two zero bytes.
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// An older server lacks the entry points that later versions brought.
bool servedByVersion(std::u16string_view entryPoint, std::uint16_t version)
{
    const auto rows = wire::operationsOf(entryPoint);
    // Several rows may share an entry point, and one row that the version serves is enough to
    // offer it.
    return std::any_of(rows.begin(), rows.end(), [&](const wire::RapiOperation* row) { return row->servedBy(version); });
}

} // namespace

HRESULT defaultFileFolder(std::u16string_view device, std::filesystem::path& folder)
{
    std::filesystem::path socket;
    const HRESULT hr = rapi::deviceSocketPath(device, socket);
    if (FAILED(hr))
        return hr;
    folder = socket.parent_path() / ("device-files-" + utf16ToUtf8(device));
    std::error_code error;
    // A folder that already exists is no error here, so the chmod below also narrows the
    // permissions of a folder left from an earlier run.
    std::filesystem::create_directories(folder, error);
    if (error)
        return rapi::refuseDeviceFile("the device's file folder", folder, "cannot be made", error.value());
    if (::chmod(folder.c_str(), 0700) != 0)
        return rapi::refuseDeviceFile("the device's file folder", folder, "cannot be kept to the user", errno);
    return S_OK;
}

// The setup is moved into m_setup first, so the later initializers read m_setup and not the
// emptied parameter. The order of the members matters too: m_notifications exists before the
// module whose callback uses it, and on destruction the server goes before the entry points, and
// those before the module.
DeviceAgent::DeviceAgent(AgentSetup setup)
    : m_setup(std::move(setup)),
      m_module(std::make_unique<DeviceModule>(m_setup.module,
          [this](const std::vector<std::uint8_t>& message) { m_notifications.broadcast(message); })),
      m_entryPoints(std::make_unique<AgentEntryPoints>(*m_module, m_setup.fileFolder)),
      m_server(m_setup.device, wire::kServerName)
{
    addEntryPoints();
    addRegistryTexts();
    m_server.setFileFolder(m_setup.fileFolder);
}

DeviceAgent::~DeviceAgent()
{
    stop();
}

void DeviceAgent::addEntryPoints()
{
    const std::uint16_t version = m_setup.serverVersion;
    // Answered from the captured number without asking the module.
    m_server.addBlockEntryPoint(std::u16string(wire::operation(wire::Op::GetServerVersion).entryPoint),
        [version](const std::vector<std::uint8_t>&) {
            return rapi::RapiServer::BlockReply {
                S_OK, wire::encode(wire::layouts::kU16, {wire::WireValue(std::int64_t(version))})};
        });
    m_server.addStreamEntryPoint(std::u16string(wire::operation(wire::Op::RapiOpen).entryPoint),
        [this](const std::vector<std::uint8_t>&, IRAPIStream* stream) {
            m_notifications.serve(stream, [this] { renewModule(); });
        });
    for (const std::u16string_view name : wire::entryPointNames()) {
        // The first two names were registered above with handlers of their own. A name the chosen
        // version lacks is left unregistered, as on an older server.
        if (name == wire::operation(wire::Op::GetServerVersion).entryPoint
            || name == wire::operation(wire::Op::RapiOpen).entryPoint || !servedByVersion(name, version))
            continue;
        // The handler keeps a view of the name, so the table's text has to outlive the server.
        m_server.addBlockEntryPoint(std::u16string(name), [this, name](const std::vector<std::uint8_t>& request) {
            return m_entryPoints->answer(name, request);
        });
    }
}

void DeviceAgent::addRegistryTexts()
{
    // The root ends in a backslash because the key names are appended to it directly.
    const std::u16string root = std::u16string(u"HKEY_LOCAL_MACHINE\\") + wire::kDeviceRegistryKey + u"\\";
    const DeviceTexts& texts = m_setup.texts;
    const struct {
        const char16_t* key;
        const char16_t* value;
        const std::u16string& text;
    } values[] = {
        {wire::kCpuPcbKey, wire::kVersionValue, texts.cpuPcbVersion},
        {wire::kCpuPcbKey, wire::kSerialNumberValue, texts.cpuPcbSerialNumber},
        {wire::kPowerMeterKey, wire::kVersionValue, texts.powerMeterVersion},
        {wire::kPowerMeterKey, wire::kSerialNumberValue, texts.powerMeterSerialNumber},
    };
    for (const auto& value : values)
        m_server.setRegistryValue(root + value.key, value.value, REG_SZ, registryTextOf(value.text));
}

void DeviceAgent::renewModule()
{
    // stop sets the flag before it closes the server, so a renewal asked for while connections are
    // ending returns here and creates no new module.
    if (m_stopped)
        return;
    try {
        m_module->Renew();
    } catch (const std::exception& error) {
        // The agent goes on; the next desktop finds the module as it was left.
        std::fprintf(stderr, "device-agent: the module could not be renewed: %s\n", error.what());
    }
}

HRESULT DeviceAgent::start(std::string description)
{
    return m_server.start(std::move(description));
}

void DeviceAgent::stop()
{
    // The exchange lets one caller through. An explicit stop followed by the destructor's, or two
    // calls at once, shut the agent down a single time.
    if (m_stopped.exchange(true))
        return;
    // The server ends first, so that no entry point is still using the module when it is stopped.
    m_server.stop();
    m_module->object().Stop();
}

} // namespace device_agent
