// trace-acquire --remote on an installation of its own: with no agent serving the device it starts
// one (and says so), measures on it through the remote module controller and prints the link's
// events; the agent keeps serving until it is told to stop.

#include "AgentTestSupport.h"

#include "platform/rapi/AgentFiles.h"
#include "platform/rapi/RapiServer.h"
#include "platform/simulation/LinkFile.h"
#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace device_agent::testing {

namespace {

// The servers a measurement through the remote module controller creates objects of.
constexpr const char* kInstalledServers[] = {"libInstrumentOrca.so", "libModuleOrcaDRapi.so", "libTraceStore.so",
    "libEventSolver.so", "libLegacySolver.so", "libTraceTranscoder.so", "libHiveFile.so", "libSorCodec.so"};

class TraceAcquireRemoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short: the sockets' paths inside it must fit a socket address. One per test: the agent a
        // test stopped may still be going away, and takes its socket with it.
        static int tests = 0;
        m_folder = std::filesystem::temp_directory_path()
            / ("ta-remote-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
        std::filesystem::create_directories(m_folder / "registry");
        // Sockets of this installation only: no other agent of the user is found or disturbed.
        std::filesystem::create_directories(m_folder / "runtime");
        ::chmod((m_folder / "runtime").c_str(), 0700);
        m_environment = {"DUVE_REGISTRY_DIR=" + (m_folder / "registry").string(),
            "XDG_RUNTIME_DIR=" + (m_folder / "runtime").string()};
        std::vector<std::string> servers;
        for (const char* server : kInstalledServers)
            servers.push_back((duve::testing::binDir() / server).string());
        const ProgramRun registration = runProgram("regsvr", servers, m_environment);
        ASSERT_EQ(registration.status, 0) << registration.output;
    }

    void TearDown() override
    {
        // Every agent the test's runs started, by the installation they carry.
        for (const int agent : agentsOfTheInstallation())
            ::kill(agent, SIGTERM);
        for (const auto& [name, value] : m_inherited) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::vector<int> agentsOfTheInstallation() const
    {
        return duve::testing::processesWith("XDG_RUNTIME_DIR=" + (m_folder / "runtime").string());
    }

    // The process the detached agent reported.
    static pid_t agentOf(const std::string& output)
    {
        const std::string mark = "serving in the background (process ";
        const auto at = output.find(mark);
        return at == std::string::npos ? -1 : pid_t(std::stol(output.substr(at + mark.size())));
    }

    // Programs run alongside the test (ChildProgram) take this process's environment: the
    // installation's is set here until the test ends.
    void inheritInstallation()
    {
        for (const std::string& assignment : m_environment) {
            const std::string name = assignment.substr(0, assignment.find('='));
            const char* value = std::getenv(name.c_str());
            m_inherited.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::setenv(name.c_str(), assignment.substr(name.size() + 1).c_str(), 1);
        }
    }

    // Reads a program's report to its end, so that it is not cut off while it writes.
    static void readToTheEnd(duve::testing::OutputLines& lines)
    {
        lines.sawNext([](const std::string&) { return false; });
    }

    // Lets a --paced run waiting before its measurement measure and end; its wait status.
    static int letThePacedRunEnd(duve::testing::ChildProgram& run, duve::testing::OutputLines& report)
    {
        run.say("");
        EXPECT_TRUE(report.saw("waiting for a line on the standard input before letting")) << report.all();
        run.say("");
        readToTheEnd(report);
        return run.finish();
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_environment;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_inherited;
};

} // namespace

TEST_F(TraceAcquireRemoteTest, StartsTheAgentWhenNoneServesAndMeasuresOnIt)
{
    const std::vector<std::string> measurement {"--remote", "--wavelength", "1550", "--range", "10000", "--pulse", "100",
        "--time", "1"};
    const ProgramRun first = runProgram("trace-acquire", measurement, m_environment);
    const pid_t agent = agentOf(first.output);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("no device agent serves the device; starting one"), std::string::npos) << first.output;
    EXPECT_GT(agent, 0) << first.output;
    EXPECT_NE(first.output.find("reflection"), std::string::npos) << "the link's events are printed\n" << first.output;

    // The agent serves on: the next run uses it, and the module is initialised again.
    const ProgramRun second = runProgram("trace-acquire", measurement, m_environment);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("starting one"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("reflection"), std::string::npos) << "the link's events are printed\n" << second.output;

    // Asked for another link, the agent's own is not measured in its place.
    const auto link = std::filesystem::weakly_canonical(duve::testing::sourceDir() / "platform/simulation/links/span-25km.link");
    const ProgramRun other = runProgram("trace-acquire",
        {"--remote", "--link", link.string(), "--wavelength", "1550", "--range", "40000", "--pulse", "100", "--time", "1"},
        m_environment);
    EXPECT_EQ(other.status, 1) << other.output;
    EXPECT_NE(other.output.find("measures the default platform, not the link " + link.string()), std::string::npos)
        << other.output;
}

// Runs started together on different links, as a day at a patch panel brings them: one agent ends
// up serving the device, started by one of the runs; each run either measures its own link (the
// trace it saved ends where that link ends) or is refused for asking what the agent does not serve,
// and none saves another run's link as its own.
class TraceAcquireRemoteTogetherTest : public TraceAcquireRemoteTest, public ::testing::WithParamInterface<int> {
protected:
    // The fibre's length by the link file: the sum of its sections.
    static double fibreLengthOf(const std::filesystem::path& linkFile)
    {
        double length = 0.0;
        for (const auto& element : simulation::loadLinkFile(linkFile).elements)
            if (element.kind == simulation::ElementKind::Section)
                length += element.length;
        return length;
    }

    // Where the analysis of the saved trace finds the fibre's end.
    std::optional<double> fibreEndOf(const std::filesystem::path& trace) const
    {
        const ProgramRun analysis = runProgram("trace-analyse", {trace.string()}, m_environment);
        const auto report = nlohmann::json::parse(analysis.output, nullptr, false);
        if (report.is_discarded() || !report.contains("traces") || report["traces"].empty())
            return std::nullopt;
        for (const auto& event : report["traces"][0]["events"])
            if (event.value("kind", "").starts_with("fibre end"))
                return event["position_m"].get<double>();
        return std::nullopt;
    }
};

TEST_P(TraceAcquireRemoteTogetherTest, RunsStartedTogetherShareOneAgentAndSaveOnlyTheirOwnLink)
{
    const auto links = duve::testing::sourceDir() / "platform/simulation/links";
    // Without --link, the default platform's newer-family module measures the shipped connector pair.
    const auto connectorPair = std::filesystem::weakly_canonical(links / "connector-pair.link");
    const auto trunk = std::filesystem::weakly_canonical(links / "span-80km.link");
    struct Run {
        std::optional<std::filesystem::path> link;
        std::filesystem::path measured;
        std::string asked;
        std::filesystem::path out;
    };
    std::vector<Run> runs;
    for (int i = 0; i < GetParam(); ++i) {
        const bool onTrunk = i % 2 == 1;
        runs.push_back({onTrunk ? std::optional(trunk) : std::nullopt, onTrunk ? trunk : connectorPair,
            onTrunk ? "the link " + trunk.string() : "the default platform",
            m_folder / ("run-" + std::to_string(i) + ".sor")});
    }
    std::vector<std::future<ProgramRun>> started;
    for (const Run& run : runs) {
        // The runs of the agent's link take turns at its module: a long wait keeps a loaded machine
        // from turning a turn into a refusal.
        std::vector<std::string> arguments{"--remote", "--wavelength", "1550", "--range", "100000", "--pulse", "1000",
            "--time", "1", "--wait", "3600", "--out", run.out.string()};
        if (run.link)
            arguments.insert(arguments.end(), {"--link", run.link->string()});
        started.push_back(std::async(std::launch::async,
            [this, arguments] { return runProgram("trace-acquire", arguments, m_environment); }));
    }
    std::vector<int> announced;
    bool someMeasured = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ProgramRun ended = started[i].get();
        const Run& run = runs[i];
        if (const pid_t agent = agentOf(ended.output); agent > 0)
            announced.push_back(agent);
        if (ended.status == 0) {
            someMeasured = true;
            const double length = fibreLengthOf(run.measured);
            const auto end = fibreEndOf(run.out);
            ASSERT_TRUE(end.has_value()) << run.out << "\n"
                                         << ended.output;
            EXPECT_NEAR(*end, length, 0.02 * length) << "asked for " << run.asked << "\n"
                                                     << ended.output;
            continue;
        }
        EXPECT_EQ(ended.status, 1) << ended.output;
        EXPECT_NE(ended.output.find(", not " + run.asked + "; stop that agent"), std::string::npos) << ended.output;
        EXPECT_FALSE(std::filesystem::exists(run.out)) << ended.output;
    }
    EXPECT_TRUE(someMeasured) << "the runs that asked for the agent's own link measure on it";
    EXPECT_EQ(announced.size(), 1u) << "one run started the agent";
    EXPECT_EQ(agentsOfTheInstallation(), announced) << "no agent beside the one that serves the device";
}

INSTANTIATE_TEST_SUITE_P(TwoAndEight, TraceAcquireRemoteTogetherTest, ::testing::Values(2, 8));

// A run that finds another one starting the device's agent waits for it, then measures on the agent
// that one started instead of starting a second.
TEST_F(TraceAcquireRemoteTest, ARunWaitsForAnotherStartingTheAgentAndMeasuresOnThatAgent)
{
    inheritInstallation();
    duve::FileLock starting;
    ASSERT_EQ(rapi::lockDevice(rapi::kDefaultDevice, rapi::DeviceLock::Starting, starting), S_OK);
    duve::testing::ChildProgram run("trace-acquire",
        {"--remote", "--wavelength", "1550", "--range", "10000", "--pulse", "100", "--time", "1"}, true);
    duve::testing::OutputLines report(run);
    ASSERT_TRUE(report.saw("another program is looking for the device agent or starting it; waiting")) << report.all();
    const ProgramRun agent = runProgram("device-agent", {"--detach"}, m_environment);
    ASSERT_EQ(agent.status, 0) << agent.output;
    starting.release();
    readToTheEnd(report);
    EXPECT_EQ(run.finish(), 0) << report.all();
    EXPECT_EQ(report.all().find("starting one"), std::string::npos) << report.all();
    EXPECT_NE(report.all().find("reflection"), std::string::npos) << "the link's events are printed\n"
                                                                  << report.all();
}

// An agent that does not say what it serves is not measured, whatever it would measure.
TEST_F(TraceAcquireRemoteTest, AnAgentThatDoesNotSayWhatItServesIsRefused)
{
    inheritInstallation();
    namespace wire = module_orcad::rapi;
    rapi::RapiServer silent(std::u16string(rapi::kDefaultDevice), wire::kServerName);
    silent.addBlockEntryPoint(std::u16string(wire::operation(wire::Op::GetServerVersion).entryPoint),
        [](const Bytes&) { return rapi::RapiServer::BlockReply{S_OK, {3, 0}}; });
    ASSERT_EQ(silent.start(), S_OK);
    const ProgramRun run = runProgram("trace-acquire",
        {"--remote", "--wavelength", "1550", "--range", "10000", "--pulse", "100", "--time", "1"}, m_environment);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the device agent that serves the device does not say what it serves, so it is not "
                              "measured"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("starting one"), std::string::npos) << run.output;
}

// The device's module measures for one program at a time: a second run waits while a first one
// holds it, or, not asked to wait, says that another program uses the device.
TEST_F(TraceAcquireRemoteTest, ASecondRunWaitsForTheDeviceAnotherRunMeasuresWithOrSaysItIsInUse)
{
    inheritInstallation();
    const std::vector<std::string> measurement {"--remote", "--wavelength", "1550", "--range", "10000", "--pulse",
        "100", "--time", "1"};
    auto paced = measurement;
    paced.push_back("--paced");
    duve::testing::ChildProgram first("trace-acquire", paced, true);
    duve::testing::OutputLines firstReport(first);
    ASSERT_TRUE(firstReport.saw("waiting for a line on the standard input before measuring")) << firstReport.all();

    auto impatient = measurement;
    impatient.insert(impatient.end(), {"--wait", "0"});
    const ProgramRun refused = runProgram("trace-acquire", impatient, m_environment);
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another program"), std::string::npos) << refused.output;

    duve::testing::ChildProgram second("trace-acquire", measurement, true);
    duve::testing::OutputLines secondReport(second);
    ASSERT_TRUE(secondReport.sawNext([](const std::string& line) {
        return line.find("is in use by another program; waiting") != std::string::npos;
    })) << secondReport.all();
    EXPECT_EQ(letThePacedRunEnd(first, firstReport), 0) << firstReport.all();
    EXPECT_TRUE(secondReport.sawNext([](const std::string& line) {
        return line.find("reflection") != std::string::npos;
    })) << "the second run measures once the first has ended\n"
        << secondReport.all();
    readToTheEnd(secondReport);
    EXPECT_EQ(second.finish(), 0) << secondReport.all();
}

// Two programs measuring the same module of their own platforms offer their instruments under the
// same name: the second is not offered, and says why in words; it measures all the same.
TEST_F(TraceAcquireRemoteTest, AnInstrumentOfferedAlreadyIsNotOfferedAgainAndTheRunSaysWhy)
{
    const ProgramRun registration = runProgram("regsvr",
        {(duve::testing::binDir() / "libModuleOrcaD.so").string(),
            (duve::testing::binDir() / "libModuleBusServer.so").string()},
        m_environment);
    ASSERT_EQ(registration.status, 0) << registration.output;
    inheritInstallation();
    const std::vector<std::string> measurement {"--newer", "--wavelength", "1550", "--range", "10000", "--pulse", "100",
        "--time", "1"};
    auto paced = measurement;
    paced.push_back("--paced");
    duve::testing::ChildProgram first("trace-acquire", paced, true);
    duve::testing::OutputLines firstReport(first);
    ASSERT_TRUE(firstReport.saw("waiting for a line on the standard input before measuring")) << firstReport.all();

    const ProgramRun second = runProgram("trace-acquire", measurement, m_environment, std::chrono::seconds(90));
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find(
                  "the instrument is not offered to other processes (0x800401FB): another program offers "
                  "an instrument at this address under the same name already"),
        std::string::npos)
        << second.output;
    EXPECT_EQ(letThePacedRunEnd(first, firstReport), 0) << firstReport.all();
}

// A newer module on a fibre another source lights: trace-acquire reports the live fibre and ends
// with a failure, instead of waiting for an acquisition the module never makes.
TEST_F(TraceAcquireRemoteTest, ALiveFibreIsReportedAndEndsTheRunWithAFailure)
{
    // Measured in this process, by the newer family's own controller on the platform's bus.
    const ProgramRun registration = runProgram("regsvr",
        {(duve::testing::binDir() / "libModuleOrcaD.so").string(), (duve::testing::binDir() / "libModuleBusServer.so").string()},
        m_environment);
    ASSERT_EQ(registration.status, 0) << registration.output;
    const auto config = m_folder / "live.platform";
    {
        std::ofstream file(config);
        file << "module slot=1\nnewer-module slot=2 faults=live-fibre\n";
    }
    const ProgramRun run = runProgram("trace-acquire",
        {"--config", config.string(), "--newer", "--wavelength", "1550", "--range", "10000", "--pulse", "100", "--time",
            "2"},
        m_environment, std::chrono::seconds(90));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("live fibre"), std::string::npos) << run.output;
}

} // namespace device_agent::testing
