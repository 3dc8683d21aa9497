// The cost of loading a trace, per trace length: a SOR file loaded by the converter into the
// trace document, and trace-analyse run on it as a user runs it, a whole process, beside the
// processes it is measured against: sor-dump of the same file and trace-analyse --help. The
// files are the demonstration trace made with more or fewer samples, as the converter saves it,
// and the shared truth folder's independent writer's 256000-sample link (its make_links.py
// "s256k"), which also goes through trace-analyse's own route inside this process: loaded by the
// converter, then analysed by the analysis server. The servers are every one a user's installation
// registers, as the main job registers them (cmake/register-servers.sh). The engine alone is
// analysis_bench's.
//
// The processes are timed by the wall clock; their own CPU time is the counter "cpu_ms", which
// a loaded machine disturbs less.

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/IndependentLinks.h"
#include "platform/testing/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct ProgramRun {
    bool succeeded = false;
    double cpuSeconds = 0.0;
};

double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// A program of the build run to its end, its output thrown away.
ProgramRun runProgram(const std::string& name, const std::vector<std::string>& arguments)
{
    const auto path = (duve::testing::binDir() / name).string();
    std::vector<char*> argv { const_cast<char*>(path.c_str()) };
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return {};
    return { WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds(usage.ru_utime) + seconds(usage.ru_stime) };
}

// The registry and the trace files of the run, made once.
class LoadingFiles {
public:
    static LoadingFiles& instance()
    {
        static LoadingFiles files;
        return files;
    }

    std::string traceFile(long samples)
    {
        auto& file = m_files[samples];
        if (file.empty()) {
            file = m_folder.file("span-25km-" + std::to_string(samples) + ".sor").string();
            if (!runProgram("make-demo-trace", { "--samples", std::to_string(samples), file }).succeeded)
                throw std::runtime_error("make-demo-trace cannot make " + file);
        }
        return file;
    }

    // The independent writer's 256k link; empty, with the reason in `missing`, without the shared
    // truth folder.
    std::string independentFile(std::string& missing)
    {
        missing = duve::testing::independentRouteMissing();
        if (!missing.empty() || !m_independent.empty())
            return m_independent;
        const auto maker = duve::testing::sharedTruthDir() / "make_links.py";
        const auto made = duve::testing::runCommand("python3 " + duve::testing::shellQuoted(maker.string()) + " "
            + duve::testing::shellQuoted(m_folder.path().string()) + " s256k 2>&1");
        if (made.exitCode != 0)
            missing = "the independent writer failed: " + made.output;
        else
            m_independent = m_folder.file("s256k.sor").string();
        return m_independent;
    }

private:
    LoadingFiles()
    {
        const auto registry = m_folder.file("registry");
        // The programs started find it through the environment, as under the main job.
        ::setenv("DUVE_REGISTRY_DIR", registry.c_str(), 1);
        registry::setRootFolder(registry);
        duve::testing::registerInstallation(registry);
    }

    TemporaryFolder m_folder { "loading-bench" };
    std::map<long, std::string> m_files;
    std::string m_independent;
};

// The independent file, or the benchmark skipped saying why.
std::string IndependentFile(benchmark::State& state)
{
    std::string missing;
    auto file = LoadingFiles::instance().independentFile(missing);
    if (file.empty())
        state.SkipWithError(missing.c_str());
    return file;
}

ComPtr<ITraceTranscoder> Converter(benchmark::State& state)
{
    ComPtr<ITraceTranscoder> converter;
    if (FAILED(CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_ALL, IID_ITraceTranscoder, converter.putVoid())))
        state.SkipWithError("the converter cannot be created");
    return converter;
}

void LoadSorDocument(benchmark::State& state)
{
    const auto file = Bstr::fromUtf8(LoadingFiles::instance().traceFile(state.range(0)));
    const auto converter = Converter(state);
    if (!converter)
        return;
    for (auto _ : state) {
        ComPtr<ITraceStore> document;
        if (FAILED(converter->LoadFromFile(file.get(), document.put()))) {
            state.SkipWithError("the file cannot be loaded");
            return;
        }
        benchmark::DoNotOptimize(document.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first trace of the document analysed by the analysis server, as trace-analyse asks for it.
bool AnalyseFirstTrace(ITraceStore* document)
{
    ComPtr<IFiberCollection> fibers;
    ComPtr<IFiber> fiber;
    ComPtr<ITraceCollection> traces;
    ComPtr<ITrace> trace;
    ComPtr<IEventAnalysis> analysis;
    return SUCCEEDED(document->get_Fibers(fibers.put())) && SUCCEEDED(fibers->get_Item(0, fiber.put()))
        && SUCCEEDED(fiber->get_Traces(traces.put())) && SUCCEEDED(traces->get_Item(0, trace.put()))
        && SUCCEEDED(CoCreateInstance(CLSID_EventAnalysis, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid()))
        && SUCCEEDED(analysis->put_Trace(trace.get())) && SUCCEEDED(analysis->Analyse());
}

// trace-analyse's route inside one process: the converter reads the file, the server analyses it.
void LoadAndAnalyseIndependentFile(benchmark::State& state)
{
    const auto name = IndependentFile(state);
    const auto converter = name.empty() ? ComPtr<ITraceTranscoder>() : Converter(state);
    if (!converter)
        return;
    const auto file = Bstr::fromUtf8(name);
    for (auto _ : state) {
        ComPtr<ITraceStore> document;
        if (FAILED(converter->LoadFromFile(file.get(), document.put())) || !AnalyseFirstTrace(document.get())) {
            state.SkipWithError("the file cannot be loaded and analysed");
            return;
        }
    }
}

void RunProcess(benchmark::State& state, const std::string& name, const std::vector<std::string>& arguments)
{
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const auto run = runProgram(name, arguments);
        if (!run.succeeded) {
            state.SkipWithError((name + " failed").c_str());
            return;
        }
        cpuSeconds += run.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void TraceAnalyse(benchmark::State& state)
{
    RunProcess(state, "trace-analyse", { LoadingFiles::instance().traceFile(state.range(0)) });
}

void SorDump(benchmark::State& state)
{
    RunProcess(state, "sor-dump", { LoadingFiles::instance().traceFile(state.range(0)) });
}

void TraceAnalyseIndependentFile(benchmark::State& state)
{
    if (const auto file = IndependentFile(state); !file.empty())
        RunProcess(state, "trace-analyse", {file});
}

void SorDumpIndependentFile(benchmark::State& state)
{
    if (const auto file = IndependentFile(state); !file.empty())
        RunProcess(state, "sor-dump", {file});
}

// A process start with the same libraries and registry, and no file.
void TraceAnalyseHelp(benchmark::State& state) { RunProcess(state, "trace-analyse", { "--help" }); }

BENCHMARK(LoadSorDocument)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond);
BENCHMARK(TraceAnalyse)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SorDump)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadAndAnalyseIndependentFile)->Name("LoadAndAnalyse/independent_256000")->Unit(benchmark::kMillisecond);
BENCHMARK(TraceAnalyseIndependentFile)->Name("TraceAnalyse/independent_256000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SorDumpIndependentFile)->Name("SorDump/independent_256000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TraceAnalyseHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
