// The agent program in a process of its own, as a desktop process meets it: it serves until
// SIGTERM, refuses to serve a device twice, detaches once it serves, leaves its clients a failed
// stream when it is killed during a measurement, and answers no peer of another user.

#include "AgentTestSupport.h"

#include "platform/rapi/RapiWire.h"
#include "platform/testing/PeerCheck.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device_agent::testing {

namespace {

namespace wire = module_orcad::rapi;
using wire::Op;

// The real-time mode measures until it is stopped.
constexpr std::int64_t kRealTimeMode = 1;

// Points the remote API of this process at a device chosen for the test, and hands the same name
// to the agent program through deviceArguments, so that both sides meet on one socket.
class AgentProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_device = deviceForThisTest("agent-process");
        rapi::setDevice(m_device);
    }
    // The device is a setting of the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { rapi::setDevice(rapi::kDefaultDevice); }

    std::vector<std::string> deviceArguments() const { return {"--device", utf16ToUtf8(m_device)}; }

    ::testing::AssertionResult contains(const std::string& text, const char* part)
    {
        // Returns an AssertionResult instead of a bool so that a failed expectation prints what
        // the agent really said.
        if (text.find(part) != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the agent said \"" << text << "\"";
    }

    std::u16string m_device;
};


} // namespace

TEST_F(AgentProcessTest, ServesUntilSigtermAndThenEndsCleanly)
{
    AgentProcess agent(deviceArguments());
    ASSERT_TRUE(agent.started());
    EXPECT_TRUE(contains(agent.nextLine(), "serving the newer-family module"));
    const Reply version = invoke(Op::GetServerVersion);
    EXPECT_EQ(version.hr, S_OK);
    // The version travels as 16 bits with the low byte first, so the default version 3 arrives as
    // 3, 0.
    EXPECT_EQ(version.bytes, (Bytes {3, 0}));
    // An agent that handles the signal exits with status 0; one ended by a signal is reported as
    // the negated signal number, as the SIGKILL test expects.
    EXPECT_EQ(agent.signalAndWait(SIGTERM), 0);
    EXPECT_EQ(invoke(Op::GetServerVersion).hr, HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED)) << "the socket went with it";
}

TEST_F(AgentProcessTest, ASecondAgentForTheSameDeviceSaysSoAndEnds)
{
    AgentProcess first(deviceArguments());
    // The first agent has to report that it serves before the second starts. Otherwise the two
    // would race for the device and either of them could be the one refused.
    ASSERT_TRUE(contains(first.nextLine(), "serving"));
    AgentProcess second(deviceArguments());
    EXPECT_TRUE(contains(second.nextLine(), "another agent serves the device"));
    // Status 3 is particular to a device already served; the refused starts further down end with
    // 1.
    EXPECT_EQ(second.wait(), 3);
    EXPECT_EQ(invoke(Op::GetServerVersion).hr, S_OK) << "the first agent still serves";
    EXPECT_EQ(first.signalAndWait(SIGTERM), 0);
}

TEST_F(AgentProcessTest, ADetachedAgentReturnsOnceItServes)
{
    auto arguments = deviceArguments();
    arguments.push_back("--detach");
    AgentProcess starter(arguments);
    const std::string line = starter.nextLine();
    EXPECT_EQ(starter.wait(), 0) << line;
    EXPECT_EQ(invoke(Op::GetServerVersion).hr, S_OK) << "served as soon as the start returned";
    // The agent runs on in a session of its own; its own report names it for the stop.
    const std::string report = starter.nextLine();
    const auto at = report.find("process ");
    ASSERT_NE(at, std::string::npos) << report;
    // The search text "process " has eight characters, so the number begins at at + 8, and stol
    // stops at the first character that is not a digit. A report with "process 4711" gives 4711.
    const pid_t detached = pid_t(std::stol(report.substr(at + 8)));
    // Signalled by its number, because the AgentProcess object follows the starter, which has
    // already ended.
    ASSERT_EQ(::kill(detached, SIGTERM), 0);
}

// A start the agent cannot make names what was refused and where, and who owns it where that is
// the cause, rather than a bare "Access is denied".
TEST_F(AgentProcessTest, WhatTheAgentCannotUseIsNamedWithWhereAndWhy)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs that share a build folder out of each other's way.
    const fs::path runtime = duve::testing::inBuild("agent-refusal-" + std::to_string(::getpid()));
    const fs::path objects = runtime / "duve-objects";
    fs::path socket;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, socket), S_OK);
    // The socket's name comes from the device alone, whatever the folder.
    socket = objects / socket.filename();
    const fs::path files = objects / ("device-files-" + utf16ToUtf8(m_device));
    const passwd* nobody = ::getpwuid(65534);
    // The expected message names the owner, so a system without an account for number 65534 needs
    // the numeric form.
    const std::string nobodyName = nobody ? nobody->pw_name : "user 65534";
    struct Case {
        const char* name;
        // Run just before the agent starts, after the runtime folder has been emptied, so no case
        // sees what an earlier one left behind.
        std::function<void()> prepare;
        std::string said;
        bool needsRoot = false;
    };
    // The mode is set by chmod because the one create_directory gives depends on the umask. With a
    // private folder the agent gets past the folder check, and the later cases reach the step they
    // are about.
    const auto privateObjects = [&] {
        fs::create_directory(objects);
        ::chmod(objects.c_str(), 0700);
    };
    const Case cases[] = {
        {"a folder of running objects others can enter",
            [&] {
                fs::create_directory(objects);
                ::chmod(objects.c_str(), 0755);
            },
            "the folder of running objects " + objects.string() + " can be entered by other users"},
        {"a folder of running objects of another user",
            [&] {
                privateObjects();
                ASSERT_EQ(::chown(objects.c_str(), 65534, 65534), 0);
            },
            "the folder of running objects " + objects.string() + " is owned by another user (" + nobodyName + ")",
            true},
        {"a folder where the socket goes",
            [&] {
                privateObjects();
                // A folder cannot be unlinked like a stale socket, and the system reports EISDIR,
                // whose text ends the expected message.
                fs::create_directory(socket);
            },
            "the device's socket " + socket.string() + " cannot be replaced: " + std::strerror(EISDIR)},
        {"a file where the device's file folder goes",
            [&] {
                privateObjects();
                std::ofstream(files.string()) << "not a folder";
            },
            "the device's file folder " + files.string() + " cannot be made: "},
    };
    for (const Case& c : cases) {
        // Giving a folder to another user takes root, so without it this case is passed over and
        // the others still run.
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        fs::remove_all(runtime);
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        c.prepare();
        const ProgramRun run = runProgram("device-agent", deviceArguments(), {"XDG_RUNTIME_DIR=" + runtime.string()});
        EXPECT_EQ(run.status, 1) << c.name << "\n"
                                 << run.output;
        // The code is E_ACCESSDENIED in each case, so only the text after it tells the causes
        // apart.
        EXPECT_TRUE(contains(run.output, ("device-agent: 0x80070005: " + c.said).c_str())) << c.name;
    }
    fs::remove_all(runtime);
}

TEST_F(AgentProcessTest, KillingTheAgentDuringAMeasurementFailsTheStreamAndLaterCalls)
{
    AgentProcess agent(deviceArguments());
    ASSERT_TRUE(contains(agent.nextLine(), "serving"));
    // Opened before the initialisation, so that InitDone cannot be sent while nobody listens.
    NotificationReader notifications;
    ASSERT_TRUE(notifications.isOpen());
    // The four integers are the address parts, here 0.0.0.2.
    ASSERT_EQ(invoke(Op::Initialize, wire::encode(wire::layouts::kInitialize,
                                         {wire::WireValue(std::int64_t(0)), wire::WireValue(std::int64_t(0)),
                                             wire::WireValue(std::int64_t(0)), wire::WireValue(std::int64_t(2))}))
                  .hr,
        S_OK);
    ASSERT_TRUE(notifications.waitFor(std::uint32_t(wire::Notification::InitDone)));
    ASSERT_EQ(invoke(Op::ModePut, wire::encode(wire::layouts::kI32, {wire::WireValue(kRealTimeMode)})).hr, S_OK);
    ASSERT_EQ(invoke(Op::StartAcquisition).hr, S_OK);
    // The start call returning is not enough: this code shows that the measurement is under way
    // when the agent is killed.
    ASSERT_TRUE(notifications.waitFor(std::uint32_t(wire::Notification::AcquisitionStarted)));
    // SIGKILL cannot be caught, so the agent gets no chance to close its streams itself; the
    // system does it.
    EXPECT_EQ(agent.signalAndWait(SIGKILL), -SIGKILL);
    // The stream ends with the agent: the reader is told, it does not wait for the next code.
    std::int64_t code = 0;
    // Codes written before the kill may still be read first; next() turns negative once a read
    // fails, which ends the loop.
    while (code >= 0)
        code = notifications.next();
    EXPECT_TRUE(FAILED(invoke(Op::GetModuleState).hr));
}

TEST_F(AgentProcessTest, APeerOfAnotherUserIsRefused)
{
    // Skipped rather than passed, so that a run without root does not look as if the refusal had
    // been checked.
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    AgentProcess agent(deviceArguments());
    ASSERT_TRUE(contains(agent.nextLine(), "serving"));
    std::filesystem::path path;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, path), S_OK);
    // Encoded by hand because invoke connects as the current user. The frame is a valid call, the
    // same one that succeeds below, so a missing answer can only come from who sent it.
    const Bytes frame = rapi::encodeInvocation(
        {rapi::InvokeMode::Block, wire::kServerName, std::u16string(wire::operation(Op::GetServerVersion).entryPoint), {}});
    EXPECT_FALSE(duve::testing::answersAnotherUser(path, frame));
    EXPECT_EQ(invoke(Op::GetServerVersion).hr, S_OK) << "the user's own calls are still served";
    EXPECT_EQ(agent.signalAndWait(SIGTERM), 0);
}

} // namespace device_agent::testing
