// trace-acquire --remote on an installation of its own: with no agent serving the device it starts
// one (and says so), measures on it through the remote module controller and prints the link's
// events; the agent keeps serving until it is told to stop.

#include "AgentTestSupport.h"

#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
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
        // Short: the sockets' paths inside it must fit a socket address.
        m_folder = std::filesystem::temp_directory_path() / ("ta-remote-" + std::to_string(::getpid()));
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
        if (m_agent > 0)
            ::kill(m_agent, SIGTERM);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The process the detached agent reported.
    pid_t agentOf(const std::string& output)
    {
        const std::string mark = "serving in the background (process ";
        const auto at = output.find(mark);
        return at == std::string::npos ? -1 : pid_t(std::stol(output.substr(at + mark.size())));
    }

    std::filesystem::path m_folder;
    std::vector<std::string> m_environment;
    pid_t m_agent = -1;
};

} // namespace

TEST_F(TraceAcquireRemoteTest, StartsTheAgentWhenNoneServesAndMeasuresOnIt)
{
    const std::vector<std::string> measurement {"--remote", "--wavelength", "1550", "--range", "10000", "--pulse", "100",
        "--time", "1"};
    const ProgramRun first = runProgram("trace-acquire", measurement, m_environment);
    m_agent = agentOf(first.output);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("no device agent serves the device; starting one"), std::string::npos) << first.output;
    EXPECT_GT(m_agent, 0) << first.output;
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
