#include "FakeDevice.h"

#include "platform/rapi/Rapi.h"
#include "platform/registry/Registry.h"
#include "platform/testing/HangLimit.h"

#include <gtest/gtest.h>

#include <chrono>

#include <unistd.h>

namespace module_orcad::rapi_test {

namespace {

std::u16string deviceForThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("remote-module-") + std::to_string(::getpid()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '-';
    }
    return std::u16string(name.begin(), name.end());
}

} // namespace

FakeDevice::FakeDevice() : m_device(deviceForThisTest()), m_server(m_device, rapi::kServerName)
{
    for (const auto name : rapi::entryPointNames()) {
        const std::u16string entryPoint(name);
        if (rapi::operationsOf(name).front()->has(rapi::StreamMode)) {
            m_server.addStreamEntryPoint(entryPoint, [this](const Bytes&, IRAPIStream* stream) { serveNotifications(stream); });
            continue;
        }
        m_server.addBlockEntryPoint(entryPoint, [this, entryPoint](const Bytes& request) {
            std::lock_guard lock(m_mutex);
            m_invocations.push_back({entryPoint, request});
            if (entryPoint == u"Rapi_GetServerVersion")
                return ::rapi::RapiServer::BlockReply {S_OK, rapi::bytesOf(rapi::WireType::U16, std::int64_t {m_version})};
            const auto found = m_answers.find(entryPoint);
            return found == m_answers.end() ? ::rapi::RapiServer::BlockReply {} : found->second;
        });
    }
    ::rapi::setDevice(m_device);
}

FakeDevice::~FakeDevice()
{
    stop();
    ::rapi::setDevice(::rapi::kDefaultDevice);
}

void FakeDevice::answer(std::u16string_view entryPoint, HRESULT status, Bytes reply)
{
    std::lock_guard lock(m_mutex);
    m_answers[std::u16string(entryPoint)] = {status, std::move(reply)};
}

void FakeDevice::setRegistryText(
    std::u16string_view subKey, std::u16string_view value, std::u16string_view text, bool withTerminator)
{
    Bytes data(reinterpret_cast<const std::uint8_t*>(text.data()),
        reinterpret_cast<const std::uint8_t*>(text.data() + text.size()));
    if (withTerminator)
        data.insert(data.end(), {0, 0});
    m_server.setRegistryValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\DUVE\\" + std::u16string(subKey), value, REG_SZ, data);
}

HRESULT FakeDevice::start()
{
    return m_server.start();
}

void FakeDevice::stop()
{
    closeNotifications();
    m_server.stop();
}

std::vector<Invocation> FakeDevice::invocations() const
{
    std::lock_guard lock(m_mutex);
    return m_invocations;
}

std::vector<Invocation> FakeDevice::invocationsOf(std::u16string_view entryPoint) const
{
    std::vector<Invocation> found;
    for (auto& invocation : invocations()) {
        if (invocation.entryPoint == entryPoint)
            found.push_back(invocation);
    }
    return found;
}

void FakeDevice::forget()
{
    std::lock_guard lock(m_mutex);
    m_invocations.clear();
}

void FakeDevice::serveNotifications(IRAPIStream* stream)
{
    {
        std::lock_guard lock(m_mutex);
        stream->AddRef();
        m_stream = stream;
        m_changed.notify_all();
    }
    // Reads what the desktop sends until the connection ends or the test closes the stream.
    stream->SetRapiStat(STREAM_TIMEOUT_READ, 50);
    for (;;) {
        std::uint32_t code = 0;
        const HRESULT hr = stream->Read(&code, sizeof code, nullptr);
        std::lock_guard lock(m_mutex);
        if (m_endStream || (FAILED(hr) && hr != HRESULT_FROM_WIN32(ERROR_TIMEOUT)))
            break;
        if (SUCCEEDED(hr) && code == static_cast<std::uint32_t>(rapi::Notification::Close))
            m_closeSeen = true;
        m_changed.notify_all();
    }
    std::lock_guard lock(m_mutex);
    m_streamEnded = true;
    m_changed.notify_all();
}

void FakeDevice::notify(const Bytes& bytes)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, duve::testing::kHangLimit, [&] { return m_stream != nullptr; });
    ASSERT_NE(m_stream, nullptr) << "the class never opened its notification stream";
    m_stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
}

void FakeDevice::closeNotifications()
{
    IRAPIStream* stream = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_endStream = true;
        std::swap(stream, m_stream);
    }
    if (stream)
        stream->Release();
}

bool FakeDevice::waitForCloseCode()
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, duve::testing::kHangLimit, [&] { return m_closeSeen; });
}

} // namespace module_orcad::rapi_test
