/*
 * Carries one request to the device agent, brings its reply back, and brackets the use of the
 * remote API that such calls need. A RapiSession must have begun successfully before either
 * invocation function is called. Both functions address the same agent library; they differ in
 * whether CeRapiInvoke is given a stream pointer. Local-heap buffers sit in LocalBuffer, so early
 * returns release them too.
 */
#include "modules/ModuleOrcaDRapi/RapiCallFrame.h"

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/win/WinApi.h"

#include <cstring>
#include <string>

namespace module_orcad::rapi {

namespace {

constexpr HRESULT kNoDeviceLink = hresultOf(0xC004040B);

// Releases a local-heap buffer when it goes.
struct LocalBuffer {
    BYTE* data = nullptr;
    ~LocalBuffer()
    {
        if (data)
            LocalFree(data);
    }
};

} // namespace

RapiReply invokeEntryPoint(std::u16string_view entryPoint, std::span<const std::uint8_t> request)
{
    const std::u16string name(entryPoint);
    LocalBuffer input;
    if (!request.empty()) {
        input.data = static_cast<BYTE*>(LocalAlloc(LPTR, request.size()));
        if (!input.data)
            return {E_OUTOFMEMORY, {}};
        std::memcpy(input.data, request.data(), request.size());
    }
    DWORD outputSize = 0;
    LocalBuffer output;
    RapiReply reply;
    reply.result = CeRapiInvoke(kServerName, name.c_str(), static_cast<DWORD>(request.size()), input.data,
        &outputSize, &output.data, nullptr, 0);
    // The reply is copied whatever the result code says, so a failed call can still bring bytes; a
    // caller has to look at both members.
    if (output.data && outputSize > 0)
        reply.bytes.assign(output.data, output.data + outputSize);
    return reply;
}

HRESULT openEntryPointStream(std::u16string_view entryPoint, IRAPIStream** stream)
{
    const std::u16string name(entryPoint);
    DWORD outputSize = 0;
    LocalBuffer output;
    return CeRapiInvoke(kServerName, name.c_str(), 0, nullptr, &outputSize, &output.data, stream, 0);
}

HRESULT RapiSession::begin()
{
    RAPIINIT init {sizeof(RAPIINIT), nullptr, E_FAIL};
    if (const HRESULT started = CeRapiInitEx(&init); FAILED(started))
        return started;
    // Set before the wait, because end() does nothing without it and the initialization, once
    // started, must be undone even when no device answers.
    m_begun = true;
    if (WaitForSingleObject(init.heRapiInit, kAnswerTimeoutMs) != WAIT_OBJECT_0) {
        end();
        return kNoDeviceLink;
    }
    // The event only tells that the initialization has finished; whether it succeeded stands in
    // hrRapiInit.
    if (FAILED(init.hrRapiInit)) {
        end();
        return init.hrRapiInit;
    }
    return S_OK;
}

void RapiSession::end()
{
    if (!m_begun)
        return;
    // Cleared so that the destructor, running after an explicit end(), does not uninitialize a
    // second time.
    m_begun = false;
    CeRapiUninit();
}

} // namespace module_orcad::rapi
