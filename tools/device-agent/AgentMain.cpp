// device-agent: the server of a handheld device, on this machine. It serves the "Rapi_" entry points
// of the newer-family module of the simulated platform to the remote module class of the user's
// other processes, through the remote API's socket in the user's private folder; nothing listens
// on a network port. It runs until SIGTERM or SIGINT, in the foreground or, with --detach, in the
// background once it serves.

#include "modules/ModuleOrcaD/ServerClasses.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"
#include "tools/device-agent/AgentOptions.h"
#include "tools/device-agent/DeviceAgent.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace device_agent;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitAlreadyServed = 3;

// The end of the start-up, for the process that waits on it when the agent detaches.
class StartupReport {
public:
    explicit StartupReport(int pipe) : m_pipe(pipe) { }
    void done(int status)
    {
        if (m_pipe < 0)
            return;
        const unsigned char byte = static_cast<unsigned char>(status);
        [[maybe_unused]] const auto written = ::write(m_pipe, &byte, 1);
        ::close(m_pipe);
        m_pipe = -1;
    }

private:
    int m_pipe;
};

// Forks before any thread exists; the parent returns the child's start-up status, the child
// goes on in a session of its own with the write end of the pipe.
int detach(int& reportPipe)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("device-agent: pipe");
        return kExitFailure;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("device-agent: fork");
        return kExitFailure;
    }
    if (child > 0) {
        ::close(ends[1]);
        unsigned char status = kExitFailure;
        const bool reported = ::read(ends[0], &status, 1) == 1;
        ::close(ends[0]);
        if (reported && status == 0)
            std::fprintf(stderr, "device-agent: serving in the background (process %d)\n", int(child));
        return reported ? status : kExitFailure;
    }
    ::close(ends[0]);
    ::setsid();
    reportPipe = ends[1];
    return -1;
}

void silenceOutput()
{
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0)
        return;
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

int serve(const AgentOptions& options, StartupReport& report, const sigset_t& stopSignals)
{
    const ServedPlatform served = servedPlatformOf(options);
    modulebus::SimulatedPlatform::instance().configure(served.config);
    throwIfFailed(modulebus::registerPlatformClasses());
    // Served from this process only: the user's registry keeps naming the module server's library.
    throwIfFailed(server::serveClasses(module_orcad::serverClasses(), CLSCTX_INPROC_SERVER));

    AgentSetup setup;
    setup.device = options.device;
    setup.serverVersion = options.serverVersion;
    setup.module = served.module.address;
    // A refusal from here on names what was refused and where, through the error object it leaves.
    SetErrorInfo(0, nullptr);
    if (options.files)
        setup.fileFolder = std::filesystem::absolute(*options.files);
    else
        throwIfFailedWithErrorInfo(defaultFileFolder(options.device, setup.fileFolder));
    DeviceAgent agent(setup);
    // Programs that find this agent answering tell from this whether it serves what they want.
    const HRESULT hr = agent.start(modulebus::platformSourceText(options.config, options.link));
    if (hr == HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)) {
        std::fprintf(stderr, "device-agent: another agent serves the device \"%s\"\n",
            utf16ToUtf8(options.device).c_str());
        return kExitAlreadyServed;
    }
    throwIfFailedWithErrorInfo(hr);
    std::fprintf(stderr, "device-agent: serving the newer-family module at %s as the device \"%s\"\n",
        served.module.address.text().c_str(), utf16ToUtf8(options.device).c_str());
    report.done(0);
    if (options.detach)
        silenceOutput();
    int signal = 0;
    sigwait(&stopSignals, &signal);
    agent.stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    AgentOptions options;
    try {
        options = parseAgentOptions(argc, argv);
    } catch (const OptionError& error) {
        std::fprintf(stderr, "device-agent: %s\n%s", error.what(), agentUsage());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(agentUsage(), stdout);
        return 0;
    }
    int reportPipe = -1;
    if (options.detach) {
        const int status = detach(reportPipe);
        if (status >= 0)
            return status;
    }
    // Every thread started from here leaves the stop signals to the main thread's wait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    StartupReport report(reportPipe);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int status = kExitFailure;
    try {
        status = serve(options, report, stopSignals);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "device-agent: %s\n", error.what());
        status = kExitFailure;
    }
    report.done(status);
    CoUninitialize();
    return status;
}
