/*
 * Lets tests start a program of the build, talk to the agent through CeRapiInvoke and follow the
 * codes it sends back. Both ways of running a program go through one spawn helper: one collects
 * all output up to a deadline, the other keeps the process and hands its lines out one at a time.
 * The class servers are registered once for the whole test program, before the first test. Buffers
 * that CeRapiInvoke hands back are freed here with LocalFree after their bytes are copied or
 * dropped.
 */
#include "AgentTestSupport.h"

#include "instrument/InstrumentOrca/InstrumentServer.h"
#include "modules/ModuleOrca/testing/ServedClasses.h"
#include "modules/ModuleOrcaD/ServerClasses.h"
#include "modules/ModuleOrcaDRapi/RapiServerClasses.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace device_agent::testing {

namespace {

namespace wire = module_orcad::rapi;

// The traces are TraceStore objects, and the instrument holds the analysis and file servers; the module classes are served from the test program, as the
// agent serves them from its own, and so are the remote module class and the instrument that a
// desktop binds.
class ServedClasses : public ::testing::Environment {
public:
    void SetUp() override
    {
        module_orca::testing::registerServersAndClasses("device agent",
            {"TraceStore", "EventSolver", "LegacySolver", "TraceTranscoder", "HiveFile", "SorCodec"},
            {{"the platform's classes", modulebus::registerPlatformClasses},
                {"the module classes", module_orcad::registerInProcess},
                {"the remote module class", module_orcad::registerRapiInProcess},
                {"the instrument's classes", instrument_orca::registerInProcess}});
    }
};

// The initialiser runs before main, early enough for googletest to call SetUp ahead of the tests.
// Googletest owns the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ServedClasses);

// Payload sizes of the codes the device sends.
ULONG payloadOf(std::int64_t code)
{
    if (code == std::int64_t(wire::Notification::Error))
        return 4;
    if (code == std::int64_t(wire::Notification::AutoSettingsCompleted))
        return 20;
    // Any other code counts as bare, so the four bytes after it are read as the next code.
    return 0;
}

// The two fields fail separately: without a pipe both stay -1, while a failed spawn leaves a
// readable pipe that is at its end at once.
struct Spawned {
    pid_t pid = -1;
    int output = -1;
};

// Starts a program of the build with extra environment variables first; its standard error, and
// its standard output unless `quiet` sends that nowhere, go to a pipe whose read end it gives.
Spawned spawnProgram(const char* name, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, bool quiet)
{
    Spawned spawned;
    int ends[2];
    // Close-on-exec: a program the child starts in turn must not hold the test's end open.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return spawned;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 does not carry close-on-exec, so the child keeps its outputs
    // while both original ends close in it.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<std::string> texts {(duve::testing::binDir() / name).string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of `texts`, which must be complete by now: growing it
    // later could move them.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    // The extra variables precede the inherited ones because a lookup usually takes the first
    // match, so a test can override a variable already set.
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (posix_spawn(&spawned.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        spawned.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // With the parent's write end closed, reading ends once the last process holding the outputs
    // is gone.
    spawned.output = ends[0];
    return spawned;
}

} // namespace

std::u16string deviceForThisTest(const char* prefix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // With prefix "remote" in process 4242, a case B of suite A gives "remote-4242-A.B". The
    // process id keeps test programs running side by side apart.
    const std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "."
        + info->name();
    // Widens byte by byte, which is right for ASCII names only.
    return std::u16string(name.begin(), name.end());
}

Reply invoke(std::u16string_view entryPoint, const Bytes& request)
{
    BYTE* input = nullptr;
    if (!request.empty()) {
        input = static_cast<BYTE*>(LocalAlloc(LPTR, request.size()));
        std::memcpy(input, request.data(), request.size());
    }
    DWORD outputSize = 0;
    BYTE* output = nullptr;
    Reply reply;
    // The null stream argument makes this a block call: the whole reply arrives in `output`. An
    // empty request goes as a null pointer with size 0.
    reply.hr = CeRapiInvoke(wire::kServerName, std::u16string(entryPoint).c_str(), DWORD(request.size()), input,
        &outputSize, &output, nullptr, 0);
    LocalFree(input);
    if (output)
        reply.bytes.assign(output, output + outputSize);
    LocalFree(output);
    return reply;
}

Reply invoke(wire::Op op, const Bytes& request)
{
    return invoke(wire::operation(op).entryPoint, request);
}

std::vector<wire::WireValue> fieldsOf(wire::Op op, const Bytes& reply)
{
    return wire::decode(wire::operation(op).reply, reply);
}

std::int64_t integerOf(wire::Op op, const Bytes& reply)
{
    // A reply that decodes to no fields makes at() throw instead of reading past the end.
    return wire::asInteger(fieldsOf(op, reply).at(0));
}

ProgramRun runProgram(const char* name, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, std::chrono::seconds limit)
{
    ProgramRun run;
    const Spawned spawned = spawnProgram(name, arguments, environment, false);
    if (spawned.output < 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(spawned.pid, SIGKILL);
            break;
        }
        pollfd output {spawned.output, POLLIN, 0};
        // Waits at most a second per turn, which also keeps the cast to int in range for long
        // limits. A timeout or an interrupted poll goes back to the deadline check.
        if (::poll(&output, 1, int(std::min<std::int64_t>(left.count(), 1000))) <= 0)
            continue;
        const ssize_t read = ::read(spawned.output, buffer, sizeof buffer);
        if (read <= 0)
            break;
        run.output.append(buffer, std::size_t(read));
    }
    ::close(spawned.output);
    int status = 0;
    // An exit with 3 gives 3, an end by SIGKILL gives -9. A program that never started keeps the
    // default -1.
    if (spawned.pid > 0 && ::waitpid(spawned.pid, &status, 0) == spawned.pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}

AgentProcess::AgentProcess(std::vector<std::string> arguments)
{
    // Not the test's own output: an agent outliving a test that crashed must not hold CTest's pipe.
    const Spawned spawned = spawnProgram("device-agent", arguments, {}, true);
    m_pid = spawned.pid;
    m_output = spawned.output;
}

AgentProcess::~AgentProcess()
{
    // Once wait() has reaped the process its id may belong to another one, so it must not be
    // signalled again.
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0)
        ::close(m_output);
}

std::string AgentProcess::nextLine()
{
    std::string line;
    char c = 0;
    // Reading single bytes leaves everything after the newline in the pipe for the next call. A
    // blank line also comes back empty, just like the end of the output.
    while (::read(m_output, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

int AgentProcess::wait()
{
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_ended = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int AgentProcess::signalAndWait(int signal)
{
    ::kill(m_pid, signal);
    return wait();
}

NotificationReader::NotificationReader()
{
    DWORD outputSize = 0;
    BYTE* output = nullptr;
    // Passing the address of `m_stream` asks for a stream instead of a block reply.
    const HRESULT hr = CeRapiInvoke(wire::kServerName, std::u16string(wire::operation(wire::Op::RapiOpen).entryPoint).c_str(),
        0, nullptr, &outputSize, &output, &m_stream, 0);
    // A fatal assertion cannot be used in a constructor, so the test goes on and can ask isOpen().
    EXPECT_EQ(hr, S_OK) << "no notification stream";
    LocalFree(output);
    // A code that never comes fails the read instead of holding the test.
    if (m_stream)
        m_stream->SetRapiStat(STREAM_TIMEOUT_READ, duve::testing::kHangLimitMs);
}

NotificationReader::~NotificationReader()
{
    if (m_stream)
        m_stream->Release();
}

std::int64_t NotificationReader::next()
{
    if (!m_stream)
        return -1;
    std::uint8_t code[4] = {};
    ULONG read = 0;
    if (FAILED(m_stream->Read(code, sizeof code, &read)) || read != sizeof code)
        return -1;
    const std::int64_t value = wire::asInteger(wire::decode(wire::layouts::kNotificationCode, code).front());
    // Holds the largest size payloadOf() gives.
    std::uint8_t payload[20] = {};
    // The payload must be consumed to reach the next code: AutoSettingsCompleted takes 4 + 20 = 24
    // bytes off the stream.
    if (const ULONG size = payloadOf(value); size > 0 && (FAILED(m_stream->Read(payload, size, &read)) || read != size))
        return -1;
    return value;
}

bool NotificationReader::waitFor(std::uint32_t code, std::vector<std::int64_t>* seen)
{
    for (;;) {
        const std::int64_t value = next();
        if (value < 0)
            return false;
        // The awaited code is recorded too, as the last entry; the -1 of a failure is not.
        if (seen)
            seen->push_back(value);
        if (value == code)
            return true;
    }
}

void NotificationReader::close()
{
    // Needs an open stream. Only the message is sent here: the stream stays readable and is
    // released by the destructor.
    const auto message = wire::encodeNotification(wire::Notification::Close);
    ULONG written = 0;
    m_stream->Write(message.data(), ULONG(message.size()), &written);
}

} // namespace device_agent::testing
