// trace-acquire [--config FILE | --link FILE] [--newer | --remote] [--wavelength NM] [--range M]
//               [--pulse NS] [--time S] [--address A.B.C.D] [--out FILE.trc|FILE.sor]... [--hold S]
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
// --hold keeps it published S seconds after the run.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/remote/RemoteBinding.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "platform/rapi/Rapi.h"
#include "platform/rapi/RapiWire.h"
#include "platform/remote/RemotePublication.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/LinkFile.h"

#include <atomic>
#include <chrono>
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
    std::vector<std::filesystem::path> outputs;
    long hold = 0;                    // s
    bool newer = false;               // the platform's newer-family module
    bool remote = false;              // that module on the handheld device, through its agent
};

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void usage()
{
    std::fprintf(stderr,
        "usage: trace-acquire [--config FILE | --link FILE] [--newer | --remote] [--wavelength NM]\n"
        "                     [--range M] [--pulse NS] [--time S] [--address A.B.C.D]\n"
        "                     [--out FILE.trc|FILE.sor]... [--hold S]\n");
}

double numberOf(const std::string& option, const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0.0))
        throw Failure(option + " needs a positive number, not '" + text + "'");
    return value;
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--newer") {
            options.newer = true;
            continue;
        }
        if (option == "--remote") {
            options.remote = true;
            options.newer = true;
            continue;
        }
        if (i + 1 >= argc)
            throw Failure(option == "--help" ? "" : "unknown option or missing value: " + option);
        const char* value = argv[++i];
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
            options.time = long(numberOf(option, value));
        else if (option == "--address")
            options.address = value;
        else if (option == "--out")
            options.outputs.emplace_back(value);
        else if (option == "--hold")
            options.hold = long(numberOf(option, value));
        else
            throw Failure("unknown option " + option);
    }
    if (options.config && options.link)
        throw Failure("--config and --link exclude each other");
    for (const auto& output : options.outputs) {
        if (output.extension() != ".trc" && output.extension() != ".sor")
            throw Failure("--out names a .trc or .sor file, not " + output.string());
    }
    return options;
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
    std::string text = what;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    ComPtr<IErrorInfo> info;
    Bstr description;
    if (GetErrorInfo(0, info.put()) == S_OK && info)
        info->GetDescription(description.put());
    throw Failure(text + " failed (" + code + ")" + (description.length() ? ": " + description.utf8() : ""));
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
        m_sink->on(0x01, [this](const EventArgs& args) {
            m_error = args.toBstr(3).utf8();
            m_failed = true;
        });
        m_sink->on(0x02, [this](const EventArgs&) { m_initialized = true; });
        m_sink->on(0x07, [this](const EventArgs&) { m_acquired = true; });
        m_sink->on(0x0B, [this](const EventArgs&) { m_settingsFound = true; });
        m_sink->on(0x0C, [this](const EventArgs&) {
            m_settingsAborted = true;
            m_settingsFound = true;
        });
        m_sink->on(0x0D, [this](const EventArgs&) { m_liveFibre = true; });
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

// Starts the device agent, beside this program, on the same platform; it returns once it serves.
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
    ::waitpid(agent, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure("the device agent did not start");
}

// An agent that already serves the device measures what it was started with: another link or
// configuration than the one asked for is refused, not measured in its place.
void checkServedPlatform(const Options& options)
{
    const std::string wanted = modulebus::platformSourceText(options.config, options.link);
    const auto served = rapi::agentDescription(rapi::currentDevice());
    if (!served) {
        std::fprintf(stderr, "trace-acquire: the device agent that serves the device does not say what it serves; "
                             "it is measured as it is\n");
        return;
    }
    if (*served != wanted)
        throw Failure("the device agent that serves the device measures " + *served + ", not " + wanted
            + "; stop that agent (SIGTERM) to measure this, or ask for what it serves");
}

// The handheld device is served by its agent; when none answers, one is started.
void ensureDeviceAgent(const Options& options)
{
    namespace wire = module_orcad::rapi;
    DWORD size = 0;
    BYTE* reply = nullptr;
    const HRESULT hr = CeRapiInvoke(wire::kServerName,
        std::u16string(wire::operation(wire::Op::GetServerVersion).entryPoint).c_str(), 0, nullptr, &size, &reply,
        nullptr, 0);
    LocalFree(reply);
    if (hr != HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED)) {
        checkServedPlatform(options);
        return;
    }
    std::fprintf(stderr, "trace-acquire: no device agent serves the device; starting one (it keeps serving after "
                         "this run, until SIGTERM)\n");
    startDeviceAgent(options);
}

// What a run may take beyond its own time: the module's set-up, a slow machine.
constexpr LONG kRunMargin = 120; // s
// The automatic settings measure a few short acquisitions.
constexpr LONG kAutomaticSettingsTime = 60; // s

void showProgress(LONG elapsed, LONG remaining)
{
    const LONG total = elapsed + remaining;
    const int width = 40;
    const int done = total > 0 ? int(double(elapsed) / total * width) : 0;
    std::fprintf(stderr, "\raveraging [%s%s] %3ld s left", std::string(std::size_t(done), '#').c_str(),
        std::string(std::size_t(width - done), ' ').c_str(), static_cast<long>(remaining));
    std::fflush(stderr);
}

// Waits for the run that was just started to end, showing the averaging's progress. The wait is
// bounded: a module that neither ends the run nor reports why is given up, the run stopped.
void waitForRun(IInstrumentOrcaDispatch* instrument, Events& events, bool automaticSettings, LONG seconds)
{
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
            showProgress(elapsed, remaining);
        if (events.completed(automaticSettings))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!automaticSettings)
        std::fprintf(stderr, "\n");
    call("WaitForReady", instrument->WaitForReady(60));
}

const char* eventTypeName(LONG type)
{
    switch (type) {
    case 1: return "positive splice";
    case 2: return "negative splice";
    case 3: return "reflection";
    case 4: return "end of analysis";
    case 5: return "continuous fibre";
    default: return "?";
    }
}

double element(SAFEARRAY* record, LONG index)
{
    VARIANT value;
    VariantInit(&value);
    SafeArrayGetElement(record, &index, &value);
    const double number = value.vt == VT_I4 ? value.lVal : value.dblVal;
    VariantClear(&value);
    return number;
}

void printEventTable(IInstrumentOrcaDispatch* instrument)
{
    LONG count = 0;
    call("EventCount", instrument->get_EventCount(1, &count));
    std::printf("%-4s %-18s %12s %10s %14s %12s\n", "#", "type", "position (m)", "loss (dB)", "reflect. (dB)",
        "cumul. (dB)");
    // Event numbers count the physical events only; the table alternates events and sections.
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            break;
        std::printf("%-4ld %-18s %12.1f %10.3f %14.2f %12.3f\n", static_cast<long>(index),
            eventTypeName(LONG(element(record, 1))), element(record, 0), element(record, 2), element(record, 3),
            element(record, 4));
        SafeArrayDestroy(record);
    }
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
    if (FAILED(hr)) {
        ComPtr<IErrorInfo> info;
        Bstr reason;
        if (GetErrorInfo(0, info.put()) == S_OK && info)
            info->GetDescription(reason.put());
        std::fprintf(stderr, "trace-acquire: the instrument is not offered to other processes (0x%08X)%s%s\n",
            static_cast<unsigned>(hr), reason.length() ? ": " : "", reason.utf8().c_str());
    }
    return publication;
}

int run(const Options& options)
{
    const modulebus::PlatformConfig config = platformConfig(options);
    modulebus::SimulatedPlatform::instance().configure(config);
    const std::string moniker = monikerOf(options, config);
    if (options.remote)
        ensureDeviceAgent(options);

    ComPtr<IInstrumentOrcaDispatch> instrument;
    call("binding " + moniker,
        CoGetObject(utf8ToUtf16(moniker).c_str(), nullptr, IInstrumentOrcaDispatch::iid, instrument.putVoid()));
    Events events;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    call("FindConnectionPoint", comQuery<IConnectionPointContainer>(instrument.get())
                                    ->FindConnectionPoint(_IInstrumentOrcaEvents::iid, point.put()));
    call("Advise", point->Advise(events.sink(), &cookie));
    // The instrument adopts the module's settings when the module reports its initialisation.
    LONG state = 0;
    for (int waited = 0; !events.initialized() && waited < 1200; ++waited) {
        if (events.failed())
            throw Failure("the module reported an error: " + events.error());
        if (waited > 0 && SUCCEEDED(instrument->get_InstrumentState(reinterpret_cast<EInstrumentState*>(&state)))
            && state == InstrumentReady && waited > 50)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    call("WaitForReady", instrument->WaitForReady(120));
    const auto publication = publish(moniker, instrument.get());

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
        std::fprintf(stderr, "automatic settings...\n");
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
    std::fprintf(stderr, "acquiring at %.0f nm, range %.0f m, pulse %.0f ns, %ld s\n", wavelength * 1e9, range,
        pulse * 1e9, static_cast<long>(time));

    call("AcquisitionMode", instrument->put_AcquisitionMode(DispatchAcquisition));
    events.reset();
    call("Start", instrument->Start());
    waitForRun(instrument.get(), events, false, time);

    call("StartAnalysis", instrument->StartAnalysis(1));
    printEventTable(instrument.get());

    call("OverwriteFile", instrument->put_OverwriteFile(VARIANT_TRUE));
    for (const auto& output : options.outputs) {
        const auto path = std::filesystem::absolute(output);
        call("SaveFormat", instrument->put_SaveFormat(path.extension() == ".sor" ? Bellcore : Binary));
        call("SaveFile " + path.string(), instrument->SaveFile(Bstr::fromUtf8(path.string())));
        std::printf("saved %s\n", path.string().c_str());
    }
    if (options.hold > 0)
        std::this_thread::sleep_for(std::chrono::seconds(options.hold));
    point->Unadvise(cookie);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int status = 0;
    try {
        status = run(parse(argc, argv));
    } catch (const Failure& failure) {
        if (*failure.what())
            std::fprintf(stderr, "trace-acquire: %s\n", failure.what());
        else
            usage();
        status = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trace-acquire: %s\n", error.what());
        status = 1;
    }
    CoUninitialize();
    return status;
}
