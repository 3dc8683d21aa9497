// What a technician waits for when trace-analyse reads one file: the whole process, from its start
// (loading its libraries, the registry, the converter and the analysis server) to its exit. Our
// own 16384-sample file against other makers' files of about as many samples, which the legacy
// analysis server analyses after the converter has read them. The benchmarks run interleaved in
// random order, so that a machine's load weighs on each the same; the ratio of their medians is
// what counts.

#include "platform/com/TemporaryFolder.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Every server a user's installation holds, registered in a registry folder of the run's own, which
// the programs it starts read through the environment, and our own file made by make-demo-trace.
class Installation {
public:
    static Installation& instance()
    {
        static Installation installation;
        return installation;
    }

    const std::filesystem::path& ownFile() const { return m_ownFile; }

private:
    Installation()
    {
        const auto registry = m_folder.file("registry");
        ::setenv("DUVE_REGISTRY_DIR", registry.c_str(), 1);
        registry::setRootFolder(registry);
        duve::testing::registerInstallation(registry);
        const auto maker = duve::testing::binDir() / "make-demo-trace";
        const auto made = duve::testing::runCommand(
            "'" + maker.string() + "' --samples 16384 '" + m_ownFile.string() + "'");
        if (made.exitCode != 0)
            m_ownFile.clear();
    }

    TemporaryFolder m_folder {"trace-analyse-bench"};
    std::filesystem::path m_ownFile = m_folder.file("own-16384.sor");
};

// Runs trace-analyse on the file, its output discarded: its exit status, -1 when it did not run.
int RunTraceAnalyse(const std::filesystem::path& file)
{
    const auto program = (duve::testing::binDir() / "trace-analyse").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments {program, file.string()};
    std::vector<char*> argv {arguments[0].data(), arguments[1].data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TimeTraceAnalyse(benchmark::State& state, const std::filesystem::path& file)
{
    if (file.empty() || !std::filesystem::exists(file)) {
        state.SkipWithError(("no file " + file.string()).c_str());
        return;
    }
    for (auto _ : state) {
        if (RunTraceAnalyse(file) != 0) {
            state.SkipWithError(("trace-analyse failed on " + file.string()).c_str());
            return;
        }
    }
}

void TraceAnalyseOwnFile(benchmark::State& state)
{
    TimeTraceAnalyse(state, Installation::instance().ownFile());
}

// Other makers' reference samples, read in place; a run without them says so for each.
void TraceAnalyseOtherMakersFile(benchmark::State& state, const char* name)
{
    Installation::instance();
    TimeTraceAnalyse(state, duve::testing::samplesDir() / "sor" / name);
}

BENCHMARK(TraceAnalyseOwnFile)->Name("TraceAnalyse/own_16384")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TraceAnalyseOtherMakersFile, M200_Sample_005_S13_16000, "M200_Sample_005_S13.sor")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TraceAnalyseOtherMakersFile, sample1310_lowDR_15736, "sample1310_lowDR.sor")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

// Interleaved, repeated runs unless the command line says otherwise.
int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::string repeated = "--benchmark_repetitions=25";
    std::string mediansOnly = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {interleaved.data(), repeated.data(), mediansOnly.data()});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
