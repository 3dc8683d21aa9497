#pragma once
// The desktop's side of one remote invocation: the request copied into a zero-filled local-heap
// buffer, CeRapiInvoke to the agent's entry point, the reply copied out and its buffer released.
// And the remote API use an object holds for its life.

#include "platform/rapi/Rapi.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace module_orcad::rapi {

using Bytes = std::vector<std::uint8_t>;

struct RapiReply {
    HRESULT result = S_OK;
    Bytes bytes; // empty when no reply buffer came
};

// Block mode. The request buffer is the caller's and released here once the call is done.
RapiReply invokeEntryPoint(std::u16string_view entryPoint, std::span<const std::uint8_t> request);
// Stream mode: the stream is the caller's on success.
HRESULT openEntryPointStream(std::u16string_view entryPoint, IRAPIStream** stream);

// One use of the remote API: begun within the time the device takes to answer, ended once.
class RapiSession {
public:
    static constexpr DWORD kAnswerTimeoutMs = 2000;

    RapiSession() = default;
    ~RapiSession() { end(); }
    RapiSession(const RapiSession&) = delete;
    RapiSession& operator=(const RapiSession&) = delete;

    // S_OK, the failure of the remote API, or 0xC004040B when no device answers in time.
    HRESULT begin();
    void end();

private:
    bool m_begun = false;
};

} // namespace module_orcad::rapi
