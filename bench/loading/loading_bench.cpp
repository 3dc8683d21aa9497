// The cost of loading a trace, per trace length: a SOR file loaded by the converter into the
// trace document, and trace-analyse run on it as a user runs it, a whole process, beside the
// processes it is measured against: sor-dump of the same file and trace-analyse --help. The
// files are the demonstration trace made with more or fewer samples, as the converter saves it;
// the servers are every one the build lists and has built, registered as the main job
// registers them, so that after the target main-job the processes read an installation's registry. The engine alone is analysis_bench's.
//
// The processes are timed by the wall clock; their own CPU time is the counter "cpu_ms", which
// a loaded machine disturbs less.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::vector<std::string> builtServers()
{
    std::ifstream list(duve::testing::buildDir() / "component-servers.txt");
    std::vector<std::string> servers;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && std::filesystem::exists(line))
            servers.push_back(line);
    }
    return servers;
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

private:
    LoadingFiles()
    {
        const auto registry = m_folder.file("registry");
        // The programs started find it through the environment, as under the main job.
        ::setenv("DUVE_REGISTRY_DIR", registry.c_str(), 1);
        registry::setRootFolder(registry);
        const auto servers = builtServers();
        if (servers.empty() || !runProgram("regsvr", servers).succeeded)
            throw std::runtime_error("the build's component servers cannot be registered");
    }

    TemporaryFolder m_folder { "loading-bench" };
    std::map<long, std::string> m_files;
};

void LoadSorDocument(benchmark::State& state)
{
    const auto file = Bstr::fromUtf8(LoadingFiles::instance().traceFile(state.range(0)));
    ComPtr<ITraceTranscoder> converter;
    if (FAILED(CoCreateInstance(CLSID_TraceTranscoder, nullptr, CLSCTX_ALL, IID_ITraceTranscoder, converter.putVoid()))) {
        state.SkipWithError("the converter cannot be created");
        return;
    }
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

// A process start with the same libraries and registry, and no file.
void TraceAnalyseHelp(benchmark::State& state) { RunProcess(state, "trace-analyse", { "--help" }); }

BENCHMARK(LoadSorDocument)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond);
BENCHMARK(TraceAnalyse)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SorDump)->Arg(4096)->Arg(32768)->Arg(262144)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TraceAnalyseHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
