// trace-acquire [--config FILE | --link FILE] [--newer | --remote] [--wavelength NM] [--range M]
//               [--pulse NS] [--time S] [--address A.B.C.D] [--out FILE.trc|FILE.sor]... [--hold S]
//               [--paced] [--wait S]
//
// Binds the instrument of the simulated platform by moniker, sets the acquisition (or lets the
// module's automatic settings choose range, pulse and time when none is given), shows the
// averaging's progress, analyses the trace, prints its event table and saves it through the
// converter in the format its extension names. Without --config the platform holds its default
// modules; --link puts the module measured on the given link file. --newer measures the platform's
// newer-family module through its own module controller; --remote measures it on the handheld
// device through the remote module controller, starting the device agent when none serves the
// device (the agent keeps serving after the run). While it runs, the instrument is
// published to the user's other processes (a module monitor binds it by the module's address);
// --hold keeps it published S seconds after the run. --paced waits for a line on the standard input
// (or its end) once the instrument is published, before it measures, and again before it lets the
// instrument go: a watcher says when it is ready for the run and when it has seen its end.
// The device's module serves one program at a time: --remote waits for a device another program
// measures with, up to --wait S seconds (two minutes unless given).

#include "analysis/EventSolver/EventSolver.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/remote/RemoteBinding.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/rapi/AgentFiles.h"
#include "platform/rapi/Rapi.h"
#include "platform/remote/RemotePublication.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/LinkFile.h"
#include "tools/common/EventKind.h"
#include "tools/common/FileArguments.h"
#include "tools/common/ToolMain.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace instrument_orca;

struct Options {
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> link;
    std::optional<double> wavelength; // nm
    std::optional<double> range;      // m
    std::optional<double> pulse;      // ns
    std::optional<long> time;         // s
    std::string address;
    std::vector<std::string> outputs;
    long hold = 0;                    // s
    long wait = 120;                  // s a busy device is waited for
    bool newer = false;               // the platform's newer-family module
    bool remote = false;              // that module on the handheld device, through its agent
    bool paced = false;               // each stage waits for a line on the standard input
};

using tool::Failure;
using tool::UsageError;

constexpr const char* kUsage
    = "usage: trace-acquire [--config FILE | --link FILE] [--newer | --remote] [--wavelength NM]\n"
      "                     [--range M] [--pulse NS] [--time S] [--address A.B.C.D]\n"
      "                     [--out FILE.trc|FILE.sor]... [--hold S] [--paced] [--wait S]\n";

// The instrument takes acquisition times of 0 to 3600 s; 0 would measure nothing.
constexpr long kShortestTime = 1;
constexpr long kLongestTime = 3600;
constexpr long kLongestHold = 86400;
// How long a module may take to report itself ready before the run gives up on it.
constexpr int kReadySeconds = 20;

double numberOf(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || !(value > 0.0))
        throw UsageError(option + " needs a positive number, not '" + text + "'");
    return value;
}

long wholeSecondsOf(const std::string& option, const std::string& text, long shortest, long longest)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < shortest || value > longest)
        throw UsageError(option + " needs whole seconds from " + std::to_string(shortest) + " to "
            + std::to_string(longest) + ", not '" + text + "'");
    return value;
}

Options parse(const std::vector<std::string>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--newer") {
            options.newer = true;
            continue;
        }
        if (option == "--remote") {
            options.remote = true;
            options.newer = true;
            continue;
        }
        if (option == "--paced") {
            options.paced = true;
            continue;
        }
        if (!option.starts_with("--"))
            throw UsageError("unexpected argument '" + option + "'");
        static const char* const kTaking[] = {"--config", "--link", "--wavelength", "--range", "--pulse", "--time",
            "--address", "--out", "--hold", "--wait"};
        if (std::find(std::begin(kTaking), std::end(kTaking), option) == std::end(kTaking))
            throw UsageError("unknown option " + option);
        const std::string& value = tool::optionValue(arguments, i);
        if (option == "--config")
            options.config = value;
        else if (option == "--link")
            options.link = value;
        else if (option == "--wavelength")
            options.wavelength = numberOf(option, value);
        else if (option == "--range")
            options.range = numberOf(option, value);
        else if (option == "--pulse")
            options.pulse = numberOf(option, value);
        else if (option == "--time")
            options.time = wholeSecondsOf(option, value, kShortestTime, kLongestTime);
        else if (option == "--address")
            options.address = value;
        else if (option == "--out")
            options.outputs.push_back(value);
        else if (option == "--hold")
            options.hold = wholeSecondsOf(option, value, 0, kLongestHold);
        else
            options.wait = wholeSecondsOf(option, value, 0, kLongestTime);
    }
    if (options.config && options.link)
        throw UsageError("--config and --link exclude each other");
    // The device agent a remote run starts reads the same file, and --paced the standard input.
    for (const auto& source : {options.config, options.link}) {
        if (source && *source == "-")
            throw UsageError("--config and --link name a file, not the standard input");
    }
    for (const auto& output : options.outputs) {
        const auto extension = std::filesystem::path(output).extension();
        if (extension != ".trc" && extension != ".sor")
            throw UsageError("--out names a .trc or .sor file, not " + tool::shownName(output));
    }
    return options;
}

// Every file is checked before the instrument is touched: a measurement is not made to be lost,
// nor saved over the file that set it up. The simulator reads the link and configuration files by
// their bytes.
void checkFiles(const Options& options)
{
    for (const auto& source : {options.config, options.link}) {
        if (source)
            tool::InputFile(source->string(), tool::Names::AnyBytes);
    }
    for (const auto& output : options.outputs)
        tool::requireWritable(output);
}

// Puts the simulated platform together before anything binds to it.
modulebus::PlatformConfig platformConfig(const Options& options)
{
    if (options.config)
        return modulebus::loadPlatformConfig(*options.config);
    modulebus::PlatformConfig config = modulebus::defaultPlatformConfig();
    if (options.link && options.newer) {
        config.newerModules.front().link = simulation::loadLinkFile(*options.link);
        config.newerModules.front().linkName = options.link->string();
    } else if (options.link) {
        config.modules.front().link = simulation::loadLinkFile(*options.link);
        config.modules.front().linkName = options.link->string();
    }
    return config;
}

std::string addressOf(const Options& options, const modulebus::PlatformConfig& config)
{
    if (!options.address.empty())
        return options.address;
    if (options.newer ? config.newerModules.empty() : config.modules.empty())
        throw Failure(options.newer ? "the platform configuration holds no newer-family module"
                                    : "the platform configuration holds no module");
    const auto& a = options.newer ? config.newerModules.front().address : config.modules.front().address;
    return std::to_string(a.card) + "." + std::to_string(a.link) + "." + std::to_string(a.unit) + "."
        + std::to_string(a.slot);
}

// The instrument's moniker; the newer family's module controller is named, the older one is the
// default; the remote form names the instrument class and the remote module controller.
std::string monikerOf(const Options& options, const modulebus::PlatformConfig& config)
{
    if (options.remote)
        return "Rera.Instrument:addr(" + addressOf(options, config)
            + "!Rera.InstrumentOrca.InstrumentOrca.1):modctrl(Rera.ModuleOrcaD.ModuleOrcaDRapi.1):no_hosted";
    std::string moniker = "Rera.Instrument:addr(" + addressOf(options, config) + ")";
    if (options.newer)
        moniker += ":modctrl(Rera.ModuleOrcaD.ModuleOrcaD)";
    return moniker + ":no_hosted";
}

// The text of a failed call: the thread's error object, else the code.
[[noreturn]] void fail(const std::string& what, HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    throw Failure(what + ": " + tool::problemText(ComError(hr, std::move(info))));
}

void call(const std::string& what, HRESULT hr)
{
    if (FAILED(hr))
        fail(what, hr);
}

// What the instrument tells while it works.
class Events {
public:
    Events() : m_sink(DispatchSink<_IInstrumentOrcaEvents>::create())
    {
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::Error, [this](const EventArgs& args) {
            m_error = args.toBstr(3).utf8();
            m_failed = true;
        });
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::InitDone, [this](const EventArgs&) { m_initialized = true; });
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::AcquisitionCompleted, [this](const EventArgs&) { m_acquired = true; });
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::AutoSettingsCompleted, [this](const EventArgs&) { m_settingsFound = true; });
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::AutoSettingsAborted, [this](const EventArgs&) {
            m_settingsAborted = true;
            m_settingsFound = true;
        });
        m_sink->on(instrument_orca::dispid::_IInstrumentOrcaEvents::LiveFiberDetected, [this](const EventArgs&) { m_liveFibre = true; });
    }
    IDispatch* sink() { return m_sink.get(); }
    void reset() { m_acquired = m_settingsFound = false; }
    // The end of the run of the kind started: an acquisition, or the automatic settings.
    bool completed(bool automaticSettings) const { return automaticSettings ? m_settingsFound : m_acquired; }
    bool initialized() const { return m_initialized; }
    bool settingsAborted() const { return m_settingsAborted; }
    bool failed() const { return m_failed; }
    // Light from another source on the fibre: the module stops without measuring.
    bool liveFibre() const { return m_liveFibre; }
    const std::string& error() const { return m_error; }

private:
    ComPtr<DispatchSink<_IInstrumentOrcaEvents>> m_sink;
    std::atomic<bool> m_acquired{false};
    std::atomic<bool> m_settingsFound{false};
    std::atomic<bool> m_initialized{false};
    std::atomic<bool> m_settingsAborted{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_liveFibre{false};
    std::string m_error;
};

void say(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

// The exit status of a device agent that found another one holding the device.
constexpr int kAgentServesAlready = 3;
// How long a run waits for another program that starts the device's agent, or for an agent that
// holds the device to answer: an agent's start-up on a slow machine, with room to spare.
constexpr auto kAgentStartLimit = std::chrono::seconds(60);

// Starts the device agent, beside this program, on the same platform; it returns once the agent
// serves, or has found another one holding the device.
void startDeviceAgent(const Options& options)
{
    std::vector<std::string> arguments {(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "device-agent")
                                            .string(),
        "--detach"};
    if (options.config)
        arguments.insert(arguments.end(), {"--config", options.config->string()});
    if (options.link)
        arguments.insert(arguments.end(), {"--link", options.link->string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t agent = -1;
    if (posix_spawn(&agent, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw Failure("the device agent " + arguments[0] + " could not be started");
    int status = 0;
    while (::waitpid(agent, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kAgentServesAlready))
        throw Failure("the device agent did not start");
}

// Whether an agent answers for the device: an invocation it answered, whatever the answer.
bool agentAnswers()
{
    namespace wire = module_orcad::rapi;
    DWORD size = 0;
    BYTE* reply = nullptr;
    const HRESULT hr = CeRapiInvoke(wire::kServerName,
        std::u16string(wire::operation(wire::Op::GetServerVersion).entryPoint).c_str(), 0, nullptr, &size, &reply,
        nullptr, 0);
    LocalFree(reply);
    if (hr == HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED) || hr == RPC_E_DISCONNECTED)
        return false;
    if (hr == E_ACCESSDENIED)
        fail("the device agent cannot be reached", hr);
    return true;
}

// What the agent serving the device says it serves. It says so before it can be reached, so once
// it answers the text is whole. An agent started by hand meanwhile may hold the device and still
// be getting ready: it is waited for.
std::string servedByAgent()
{
    const auto deadline = std::chrono::steady_clock::now() + kAgentStartLimit;
    while (!agentAnswers()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw Failure("the device agent that holds the device did not answer within "
                + std::to_string(kAgentStartLimit.count()) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto served = rapi::agentDescription(rapi::currentDevice());
    if (!served)
        throw Failure("the device agent that serves the device does not say what it serves, so it is not measured; "
                      "stop that agent (SIGTERM) to have one started that does");
    return *served;
}

// The turn of this run at looking for the device's agent and starting one; a run at it already is
// waited for.
void takeTurnAtStarting(duve::FileLock& starting)
{
    const std::u16string device = rapi::currentDevice();
    HRESULT locked = rapi::lockDevice(device, rapi::DeviceLock::Starting, starting);
    const std::string limit = std::to_string(kAgentStartLimit.count()) + " s";
    if (locked == S_FALSE) {
        say("another program is looking for the device agent or starting it; waiting up to " + limit + " for it");
        locked = rapi::lockDevice(device, rapi::DeviceLock::Starting, starting, kAgentStartLimit);
    }
    if (locked == S_FALSE)
        throw Failure("another program has been starting the device agent for " + limit + "; measure once it has");
    call("the device agent cannot be started", locked);
}

// The handheld device is served by its agent; when none answers, one is started. Runs started
// together take turns at this, so that the first starts the agent and the others find it. The
// agent measures what it was started with: another link or configuration than the one asked for
// is refused, not measured in its place.
void ensureDeviceAgent(const Options& options)
{
    {
        duve::FileLock starting;
        takeTurnAtStarting(starting);
        if (!agentAnswers()) {
            std::fprintf(stderr,
                "trace-acquire: no device agent serves the device; starting one (it keeps serving "
                "after this run, until SIGTERM)\n");
            startDeviceAgent(options);
        }
    }
    const std::string wanted = modulebus::platformSourceText(options.config, options.link);
    const std::string served = servedByAgent();
    if (served != wanted)
        throw Failure("the device agent that serves the device measures " + served + ", not " + wanted
            + "; stop that agent (SIGTERM) to measure this, or ask for what it serves");
}

// The remote module controller refuses a module that another program has initialised.
constexpr HRESULT kModuleInitialisedElsewhere = hresultOf(0xC004700F);

// Binds the instrument. The handheld device's module serves one program at a time: while another
// program measures with it the binding is tried again, until --wait runs out.
ComPtr<IInstrumentOrcaDispatch> bindInstrument(const Options& options, const std::string& moniker)
{
    say("binding the instrument " + moniker);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.wait);
    for (bool told = false;; told = true) {
        ComPtr<IInstrumentOrcaDispatch> instrument;
        const HRESULT hr = CoGetObject(utf8ToUtf16(moniker).c_str(), nullptr, IInstrumentOrcaDispatch::iid,
            instrument.putVoid());
        if (SUCCEEDED(hr))
            return instrument;
        if (!options.remote || hr != kModuleInitialisedElsewhere)
            fail("binding " + moniker, hr);
        const std::string device = "the device \"" + utf16ToUtf8(rapi::currentDevice()) + "\"";
        if (std::chrono::steady_clock::now() >= deadline)
            throw Failure(device
                + " is in use by another program (its module measures for it); measure once that "
                  "program has ended, or wait longer for it with --wait S");
        if (!told)
            say(device + " is in use by another program; waiting up to " + std::to_string(options.wait) + " s for it");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// A paced run's stage waits for the watcher's line (or the end of the standard input).
void awaitGo(const Options& options, const std::string& stage)
{
    if (!options.paced)
        return;
    say("waiting for a line on the standard input " + stage);
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    }
}

// The averaging's progress: a bar redrawn in place on a terminal, a line per second otherwise.
// The module restarts its clock between its averaging passes; what is shown never goes back.
class Progress {
public:
    void show(LONG elapsed, LONG remaining)
    {
        const LONG total = elapsed + remaining;
        if (total <= 0 || (remaining == 0 && !m_started))
            return; // the clock of the run before, until this one starts
        m_started = true;
        const double fraction = std::max(m_fraction, double(elapsed) / total);
        const int percent = int(fraction * 100);
        if (m_terminal) {
            const int done = int(fraction * kWidth);
            std::fprintf(stderr, "\rmeasuring [%s%s] %3d%%", std::string(std::size_t(done), '#').c_str(),
                std::string(std::size_t(kWidth - done), ' ').c_str(), percent);
            std::fflush(stderr);
        } else if (percent / 10 > int(m_fraction * 10) || m_fraction < 0) {
            std::fprintf(stderr, "measuring: %d%%\n", percent);
        }
        m_fraction = fraction;
    }
    void end()
    {
        if (m_terminal && m_started)
            std::fprintf(stderr, "\rmeasuring [%s] 100%%\n", std::string(kWidth, '#').c_str());
        else if (!m_terminal && m_fraction < 1.0)
            std::fprintf(stderr, "measuring: 100%%\n");
    }

private:
    static constexpr int kWidth = 40;
    const bool m_terminal = ::isatty(STDERR_FILENO) != 0;
    bool m_started = false;
    double m_fraction = -1.0;
};

// What a run may take beyond its own time: the module's set-up, a slow machine.
constexpr LONG kRunMargin = 120; // s
// The automatic settings measure a few short acquisitions.
constexpr LONG kAutomaticSettingsTime = 60; // s

// Waits for the run that was just started to end, showing the averaging's progress. The wait is
// bounded: a module that neither ends the run nor reports why is given up, the run stopped.
void waitForRun(IInstrumentOrcaDispatch* instrument, Events& events, bool automaticSettings, LONG seconds)
{
    Progress progress;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + kRunMargin);
    for (;;) {
        if (events.failed())
            throw Failure("the module reported an error: " + events.error());
        if (events.liveFibre())
            throw Failure("live fibre: another source lights the fibre, so the module did not measure; "
                          "disconnect that source (or its far end) and measure again");
        if (std::chrono::steady_clock::now() >= deadline) {
            instrument->Stop();
            throw Failure("the module did not end the " + std::string(automaticSettings ? "automatic settings" : "acquisition")
                + " within " + std::to_string(seconds + kRunMargin) + " s; it was stopped");
        }
        LONG elapsed = 0;
        LONG remaining = 0;
        if (!automaticSettings && SUCCEEDED(instrument->get_TimeElapsed(&elapsed))
            && SUCCEEDED(instrument->get_TimeRemaining(&remaining)))
            progress.show(elapsed, remaining);
        if (events.completed(automaticSettings))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!automaticSettings)
        progress.end();
    call("WaitForReady", instrument->WaitForReady(60));
}

// A value of the table, blank where it does not apply to the event.
std::string cell(double value, int width, int decimals)
{
    char text[48];
    if (std::isnan(value))
        std::snprintf(text, sizeof text, "%*s", width, "");
    else
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// A saturated reflection's clipped peak gives a bound: the link reflects at least that much,
// marked ">" as the printed report marks it.
std::string reflectanceCell(double value, bool bound)
{
    if (std::isnan(value) || !bound)
        return cell(value, 14, 2);
    char text[48];
    std::snprintf(text, sizeof text, ">%.2f", value);
    char padded[48];
    std::snprintf(padded, sizeof padded, "%14s", text);
    return padded;
}

template <class T>
ComPtr<T> createObject(const char* what, const CLSID& clsid)
{
    ComPtr<T> object;
    call(what, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, T::iid, object.putVoid()));
    return object;
}

// The measured trace analysed here as the instrument analyses the copy it saves: the
// instrument's event record carries no status, and the table marks the fibre end and the
// saturated reflections in the words trace-analyse uses.
void printEventTable(IInstrumentOrcaDispatch* instrument)
{
    ComPtr<IDispatch> object;
    call("TraceObject", instrument->get_TraceObject(object.put()));
    auto trace = comQuery<ITrace>(object.get());
    if (!trace)
        throw Failure("the instrument holds no measured trace");
    auto analysis = createObject<IEventAnalysis>("EventAnalysis", CLSID_EventAnalysis);
    call("Trace", analysis->put_Trace(trace.get()));
    call("Analyse", analysis->Analyse());
    auto measurements = createObject<ITraceMeasurements>("TraceMeasurements", CLSID_TraceMeasurements);
    call("Trace", measurements->put_Trace(trace.get()));
    ComPtr<IEventCollection> table;
    call("EventTable", trace->get_EventTable(table.put()));
    LONG count = 0;
    if (table)
        call("Count", table->get_Count(&count));
    std::printf("%-4s %-24s %12s %10s %14s %12s\n", "#", "kind", "position (m)", "loss (dB)", "reflect. (dB)",
        "cumul. (dB)");
    // Event numbers count the physical events only; the table alternates events and sections.
    LONG number = 0;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        call("Item", table->get_Item(i, item.put()));
        auto event = comQuery<IPhysicalEvent>(item.get());
        if (!event)
            continue;
        EEventType type = PositiveSplice;
        LONG status = 0;
        double position = 0.0, loss = 0.0, reflectance = 0.0, cumulative = 0.0;
        call("Type", event->get_Type(&type));
        call("Status", event->get_Status(&status));
        call("Position", event->get_Position(&position));
        call("Loss", event->get_Loss(&loss));
        call("Reflectance", event->get_Reflectance(&reflectance));
        call("CumulativeLoss", measurements->CumulativeLoss(item.get(), &cumulative));
        std::printf("%-4ld %-24s %s %s %s %s\n", static_cast<long>(++number), tool::eventKindName(type, status).c_str(),
            cell(position, 12, 1).c_str(), cell(loss, 10, 3).c_str(),
            reflectanceCell(reflectance, (status & Saturated) != 0).c_str(), cell(cumulative, 12, 3).c_str());
    }
}

// Saves the trace in the format of the name's extension; a save that fails keeps the trace in a
// temporary file, so that the measurement is not lost.
bool save(IInstrumentOrcaDispatch* instrument, const std::string& output)
{
    const auto path = std::filesystem::absolute(output);
    const bool sor = path.extension() == ".sor";
    call("SaveFormat", instrument->put_SaveFormat(sor ? Bellcore : Binary));
    say("saving " + path.string());
    const HRESULT hr = instrument->SaveFile(Bstr::fromUtf8(path.string()));
    if (SUCCEEDED(hr)) {
        say("saved " + path.string());
        return true;
    }
    ComPtr<IErrorInfo> info;
    GetErrorInfo(0, info.put());
    std::string reason = tool::problemText(ComError(hr, std::move(info)));
    if (reason.ends_with('.'))
        reason.pop_back();
    const std::string kept = tool::createTemporaryFile("trace-acquire", sor ? ".sor" : ".trc");
    if (SUCCEEDED(instrument->SaveFile(Bstr::fromUtf8(kept)))) {
        std::fprintf(stderr, "trace-acquire: %s: %s; the trace is kept in %s\n", path.c_str(), reason.c_str(),
            kept.c_str());
    } else {
        std::remove(kept.c_str());
        std::fprintf(stderr, "trace-acquire: %s: %s\n", path.c_str(), reason.c_str());
    }
    return false;
}

// The module reports its initialisation, and the instrument adopts its settings then; a module
// that never does is given up on after kReadySeconds.
void waitForModule(IInstrumentOrcaDispatch* instrument, Events& events, const std::string& address)
{
    say("initialising the module at " + address);
    LONG state = 0;
    for (int waited = 0; !events.initialized(); ++waited) {
        if (events.failed())
            throw Failure("the module reported an error: " + events.error());
        if (SUCCEEDED(instrument->get_InstrumentState(reinterpret_cast<EInstrumentState*>(&state)))
            && state == InstrumentReady && waited > 50)
            break;
        if (waited >= kReadySeconds * 10)
            throw Failure("the module at " + address + " did not become ready within "
                + std::to_string(kReadySeconds) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    call("WaitForReady", instrument->WaitForReady(10));
}

// Why an offer failed, in words: the publication reports its own failures by code alone.
std::string publicationProblem(HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    Bstr reason;
    if (GetErrorInfo(0, info.put()) == S_OK && info)
        info->GetDescription(reason.put());
    if (reason.length())
        return reason.utf8();
    if (hr == CO_E_OBJISREG)
        return "another program offers an instrument at this address under the same name already";
    if (hr == E_ACCESSDENIED)
        return "the user's folder of sockets is not the user's own, or cannot be written";
    return tool::problemText(ComError(hr));
}

// Offers the instrument to the user's other processes under its moniker's running name, named
// by the module's name, model number and identifier. A failure only stops the offer.
std::unique_ptr<remote::RemotePublication> publish(const std::string& moniker, IInstrumentOrcaDispatch* instrument)
{
    remote::PlatformDescription description;
    Bstr name;
    if (SUCCEEDED(instrument->get_Name(name.put())))
        description.description = std::u16string(name.get() ? name.get() : u"", name.length());
    instrument->get_ModelNumber(&description.modelNumber);
    instrument->get_Identifier(&description.identifier);
    std::u16string runningName;
    std::unique_ptr<remote::RemotePublication> publication;
    HRESULT hr = remote::runningNameOf(utf8ToUtf16(moniker).c_str(), runningName);
    if (SUCCEEDED(hr))
        hr = remote::RemotePublication::publish(runningName, instrument, description, publication);
    if (FAILED(hr))
        std::fprintf(stderr, "trace-acquire: the instrument is not offered to other processes (0x%08X): %s\n",
            static_cast<unsigned>(hr), publicationProblem(hr).c_str());
    return publication;
}

int run(const Options& options)
{
    checkFiles(options);
    const modulebus::PlatformConfig config = platformConfig(options);
    modulebus::SimulatedPlatform::instance().configure(config);
    const std::string moniker = monikerOf(options, config);
    if (options.remote)
        ensureDeviceAgent(options);

    const ComPtr<IInstrumentOrcaDispatch> instrument = bindInstrument(options, moniker);
    Events events;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    call("FindConnectionPoint", comQuery<IConnectionPointContainer>(instrument.get())
                                    ->FindConnectionPoint(_IInstrumentOrcaEvents::iid, point.put()));
    call("Advise", point->Advise(events.sink(), &cookie));
    // Offered from the start, as the instrument runs from its binding: a monitor started while the
    // module initialises follows it from there rather than finding nothing.
    const auto publication = publish(moniker, instrument.get());
    waitForModule(instrument.get(), events, addressOf(options, config));
    awaitGo(options, "before measuring");

    // The automatic settings run at the wavelength asked for, and choose what is not given.
    const bool automatic = !options.range || !options.pulse;
    if (options.wavelength) {
        double currentRange = 0.0;
        double currentPulse = 0.0;
        call("Range", instrument->get_Range(&currentRange));
        call("Pulse", instrument->get_Pulse(&currentPulse));
        call("SetSettings", instrument->SetSettings(*options.wavelength * 1e-9, currentRange, currentPulse));
    }
    if (automatic) {
        say("choosing the settings automatically");
        call("AcquisitionMode", instrument->put_AcquisitionMode(DispatchAutoSettings));
        events.reset();
        call("Start", instrument->Start());
        waitForRun(instrument.get(), events, true, kAutomaticSettingsTime);
        if (events.settingsAborted())
            std::fprintf(stderr, "the automatic settings found none: the module's own settings are used\n");
    }
    double wavelength = 0.0;
    double range = 0.0;
    double pulse = 0.0;
    LONG time = 0;
    call("Wavelength", instrument->get_Wavelength(&wavelength));
    call("AutoSettingRangeResult", instrument->get_AutoSettingRangeResult(&range));
    call("AutoSettingPulseResult", instrument->get_AutoSettingPulseResult(&pulse));
    call("AutoSettingTimeResult", instrument->get_AutoSettingTimeResult(&time));
    if (options.wavelength)
        wavelength = *options.wavelength * 1e-9;
    if (options.range)
        range = *options.range;
    if (options.pulse)
        pulse = *options.pulse * 1e-9;
    if (options.time)
        time = LONG(*options.time);
    call("SetSettings", instrument->SetSettings(wavelength, range, pulse));
    call("AcquisitionTime", instrument->put_AcquisitionTime(time));
    std::fprintf(stderr, "measuring at %.0f nm, range %.0f m, pulse %.0f ns, %ld s\n", wavelength * 1e9, range,
        pulse * 1e9, static_cast<long>(time));

    call("AcquisitionMode", instrument->put_AcquisitionMode(DispatchAcquisition));
    events.reset();
    call("Start", instrument->Start());
    waitForRun(instrument.get(), events, false, time);

    say("analysing");
    call("StartAnalysis", instrument->StartAnalysis(1));
    printEventTable(instrument.get());
    std::fflush(stdout);

    call("OverwriteFile", instrument->put_OverwriteFile(VARIANT_TRUE));
    bool saved = true;
    for (const auto& output : options.outputs)
        saved = save(instrument.get(), output) && saved;
    if (options.hold > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options.hold));
    awaitGo(options, "before letting the instrument go");
    point->Unadvise(cookie);
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int status = tool::runTool("trace-acquire", kUsage, argc, argv,
        [](const std::vector<std::string>& arguments) { return run(parse(arguments)); });
    CoUninitialize();
    return status;
}
