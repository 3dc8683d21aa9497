#pragma once
// What the agent's tests share: the classes the agent serves registered for this program, a
// device name of the test's own, invocations through the remote API as a desktop makes them,
// and a reader of the notification stream.

#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/rapi/Rapi.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace device_agent::testing {

using Bytes = std::vector<std::uint8_t>;

// A device of this test alone: "<prefix>-<process>-<suite>.<case>".
std::u16string deviceForThisTest(const char* prefix);

struct Reply {
    HRESULT hr = E_FAIL;
    Bytes bytes;
};

// One block invocation of an entry point of the agent of the current device.
Reply invoke(std::u16string_view entryPoint, const Bytes& request = {});
Reply invoke(module_orcad::rapi::Op op, const Bytes& request = {});
// A Fixed reply's fields through the row's layout.
std::vector<module_orcad::rapi::WireValue> fieldsOf(module_orcad::rapi::Op op, const Bytes& reply);
std::int64_t integerOf(module_orcad::rapi::Op op, const Bytes& reply);

// A program of the build run to its end with extra environment variables ("NAME=value"): its exit
// status (minus the signal that ended it) and what it wrote on both outputs.
struct ProgramRun {
    int status = -1;
    std::string output;
};
// A program still running after `limit` is killed (status -SIGKILL).
ProgramRun runProgram(const char* name, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, std::chrono::seconds limit = std::chrono::hours(1));

// device-agent started with the arguments, its standard error read by the test; killed when the
// test ends with it still running.
class AgentProcess {
public:
    explicit AgentProcess(std::vector<std::string> arguments);
    ~AgentProcess();
    AgentProcess(const AgentProcess&) = delete;
    AgentProcess& operator=(const AgentProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // The next line it writes; empty once it closed its standard error.
    std::string nextLine();
    // Its exit status, or minus the signal that ended it.
    int wait();
    int signalAndWait(int signal);

private:
    pid_t m_pid = -1;
    int m_output = -1;
    bool m_ended = false;
};

// The notification stream of a connection ("Rapi_RapiOpen").
class NotificationReader {
public:
    NotificationReader();
    ~NotificationReader();
    NotificationReader(const NotificationReader&) = delete;
    NotificationReader& operator=(const NotificationReader&) = delete;

    bool isOpen() const { return m_stream != nullptr; }
    // The next code, with its payload read and dropped; -1 once the stream failed.
    std::int64_t next();
    // Reads codes until `code` (true) or the stream fails (false); the codes read on the way.
    bool waitFor(std::uint32_t code, std::vector<std::int64_t>* seen = nullptr);
    // Sends the close code.
    void close();
    IRAPIStream* stream() { return m_stream; }

private:
    IRAPIStream* m_stream = nullptr;
};

} // namespace device_agent::testing
