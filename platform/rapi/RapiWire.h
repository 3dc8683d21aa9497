#pragma once
// What travels between the remote API and a device agent. A connection carries one invocation:
// a frame with the mode, the library and entry point names and the request bytes; the agent
// answers with a frame holding the result code and, in block mode, the reply bytes. In stream
// mode a successful answer turns the connection into a raw byte stream both ways.

#include "platform/com/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace rapi {

// Service: one of the agent's own services (registry and files) rather than a library's entry
// point; its result is a Win32 error code.
enum class InvokeMode : std::uint8_t { Block = 1, Stream = 2, Service = 3 };

struct Invocation {
    InvokeMode mode = InvokeMode::Block;
    std::u16string library;
    std::u16string entryPoint;
    std::vector<std::uint8_t> request;
};

std::vector<std::uint8_t> encodeInvocation(const Invocation& invocation);
// False for a frame that is not a whole invocation.
bool decodeInvocation(const std::vector<std::uint8_t>& frame, Invocation& invocation);

// The texts of a service request, one after another.
std::vector<std::uint8_t> encodeTexts(const std::vector<std::u16string>& texts);
bool decodeTexts(const std::vector<std::uint8_t>& bytes, std::size_t count, std::vector<std::u16string>& texts);

std::vector<std::uint8_t> encodeAnswer(HRESULT result, const std::vector<std::uint8_t>& reply);
bool decodeAnswer(const std::vector<std::uint8_t>& frame, HRESULT& result, std::vector<std::uint8_t>& reply);

// Asks the current device's agent for one of its services; ERROR_NOT_CONNECTED when none answers.
LONG callDeviceService(std::u16string_view service, const std::vector<std::u16string>& texts,
    std::vector<std::uint8_t>& reply);

// The socket of the device a process talks to, in the user's private socket folder.
HRESULT deviceSocketPath(std::u16string_view device, std::filesystem::path& path);

} // namespace rapi
