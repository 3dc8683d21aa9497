#pragma once
// The agent's answer to every "Rapi_" entry point: one handler per row of the entry-point table,
// over the served module. An invocation is matched to the row of its entry point whose request
// has the invocation's size (several members share some entry points with requests of their own),
// its request is decoded through that row's layout, the module is asked, and the reply is encoded
// through the row's reply layout. A member's failure comes back as the invocation's result.

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/rapi/RapiServer.h"

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace device_agent {

class DeviceModule;

// What a handler answers; the row's reply layout says which part is sent.
struct Answer {
    HRESULT status = S_OK;
    std::vector<module_orcad::rapi::WireValue> values;                 // Fixed and List
    std::vector<std::vector<module_orcad::rapi::WireValue>> columns;   // Columns
    std::string text;                                                  // Text
    std::vector<std::uint8_t> image;                                   // Image
};

struct Invocation {
    const module_orcad::rapi::RapiOperation& row;
    std::vector<module_orcad::rapi::WireValue> values; // the decoded fields of a Fixed request
    std::span<const std::uint8_t> bytes;              // the request as it came
};

class AgentEntryPoints {
public:
    using Handler = std::function<Answer(DeviceModule& module, const Invocation& invocation)>;

    // Device files ("Rapi_SavePgrFile") are written into the folder.
    AgentEntryPoints(DeviceModule& module, std::filesystem::path fileFolder);

    rapi::RapiServer::BlockReply answer(std::u16string_view entryPoint, const std::vector<std::uint8_t>& request);
    // Whether an invocation of the entry point with a request of that size is answered.
    bool answers(std::u16string_view entryPoint, std::size_t requestSize) const
    {
        return rowFor(entryPoint, requestSize) != nullptr;
    }

private:
    void addHandlers();
    // The row of the entry point whose request takes that many bytes and that has a handler.
    const module_orcad::rapi::RapiOperation* rowFor(std::u16string_view entryPoint, std::size_t requestSize) const;

    DeviceModule& m_module;
    std::filesystem::path m_fileFolder;
    std::map<module_orcad::rapi::Op, Handler> m_handlers;
};

// Bytes of the answer in the row's reply layout.
std::vector<std::uint8_t> encodeAnswer(const module_orcad::rapi::WireLayout& layout, const Answer& answer);

} // namespace device_agent
