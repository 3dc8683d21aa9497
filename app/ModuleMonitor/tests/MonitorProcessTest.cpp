// MonitorOrca as the platform manager starts it: its refusals of a missing or bad address, and a
// second process measuring with the instrument the monitor binds and follows.

#include "app/ModuleMonitor/tests/FakeInstrument.h"
#include "platform/modulebus/ModuleSetup.h"
#include "platform/remote/RemoteBinding.h"
#include "platform/remote/RemotePublication.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A bound object that only counts the monitor's attempts to connect to its events.
class CountingInstrument : public FakeInstrument, public IConnectionPointContainer {
public:
    using Interfaces = InterfaceList<IDispatch, IInstrument, IConnectionPointContainer>;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint** point) override
    {
        ++finds;
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }

    std::atomic<int> finds {0};
};

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

class MonitorProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::inBuild("monitor-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // The sockets of this test and of the programs it starts, apart from any other run's.
        ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // The program started with its outputs in the folder; `input`, when given, becomes its standard
    // input.
    pid_t start(const std::string& program, const std::vector<std::string>& arguments, const std::string& name,
        int input = -1)
    {
        const std::string path = (duve::testing::binDir() / program).string();
        std::vector<char*> argv {const_cast<char*>(path.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (input >= 0)
            posix_spawn_file_actions_adddup2(&actions, input, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (m_folder / (name + ".out")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (m_folder / (name + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }

    // Whether `done` came true before the hang limit.
    static bool waitFor(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    // Whether the program's log came to hold the text before the hang limit.
    bool logShows(const std::string& name, const std::string& text)
    {
        return waitFor([&] { return duve::testing::readWholeText(m_folder / name).find(text) != std::string::npos; });
    }

    // The exit status, or -1 when the program did not end in time (it is then killed).
    static int finish(pid_t pid, std::chrono::steady_clock::duration limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ProgramRun monitor(const std::vector<std::string>& arguments)
    {
        ProgramRun run;
        run.status = finish(start("MonitorOrca", arguments, "monitor"), duve::testing::kHangLimit);
        run.out = duve::testing::readWholeText(m_folder / "monitor.out");
        run.err = duve::testing::readWholeText(m_folder / "monitor.err");
        return run;
    }

    // What the measuring process loads, as an installation registers it.
    static void registerMeasuringServers()
    {
        duve::testing::registerBuiltServers({"ModuleBusServer", "ModuleOrca", "InstrumentOrca", "TraceStore",
            "EventSolver", "LegacySolver", "TraceTranscoder", "HiveFile", "SorCodec"});
    }
    // The address of the simulated platform's default module, as the platform manager names it.
    static std::string defaultModuleUrl()
    {
        const auto address = modulebus::defaultPlatformConfig().modules.front().address;
        return std::to_string(address.card) + "." + std::to_string(address.link) + "." + std::to_string(address.unit)
            + "." + std::to_string(address.slot);
    }

    std::filesystem::path m_folder;
};

// Without --exit as well: on the offscreen platform of the tests nobody could answer the box.
TEST_F(MonitorProgram, WithoutAnAddressItAsksForThePlatformManager)
{
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string> {"--exit"}, std::vector<std::string> {"/RUNAPPID:4", "--exit"},
            std::vector<std::string> {}, std::vector<std::string> {"/RUNAPPID:4"}}) {
        const ProgramRun run = monitor(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Monitor Orca: This software needs to be started by YQS Manager."), std::string::npos)
            << run.err;
    }
}

// An address that would change the moniker ("!" another class, ")" another item) is no address:
// the program asks for the platform manager and binds nothing; the same instrument at a good
// address is reached.
TEST_F(MonitorProgram, ABadAddressShowsItsMessageAndBindsNothing)
{
    auto instrument = ComObject<CountingInstrument>::make();
    std::u16string runningName;
    ASSERT_EQ(remote::runningNameOf(u"Rera.Instrument:addr(1.2.3.4)", runningName), S_OK);
    std::unique_ptr<remote::RemotePublication> publication;
    ASSERT_EQ(remote::RemotePublication::publish(runningName, static_cast<IDispatch*>(instrument.get()), {},
                  publication),
        S_OK);
    for (const char* url : {"/URL:1.2.3.4!Other.Class", "/URL:1.2.3.4):modctrl(Other.Controller", "/URL:1.2.3"}) {
        const ProgramRun run = monitor({url, "--exit"});
        EXPECT_EQ(run.status, 1) << url;
        EXPECT_NE(run.err.find("Monitor Orca: This software needs to be started by YQS Manager."), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(instrument->finds, 0);
    const ProgramRun reached = monitor({"/URL:1.2.3.4", "--exit"});
    EXPECT_EQ(reached.status, 1);
    EXPECT_EQ(instrument->finds, 1);
}

TEST_F(MonitorProgram, NoInstrumentRunningForTheModuleIsSaid)
{
    const ProgramRun run = monitor({"/URL:9.9.9.9", "--exit"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("No instrument runs for this module."), std::string::npos) << run.err;
}

// The measuring process publishes its instrument; the monitor bound to it follows the
// acquisition from its start to its trace, and its window is written while it measures.
TEST_F(MonitorProgram, FollowsAnAcquisitionInAnotherProcess)
{
    registerMeasuringServers();
    const std::string url = defaultModuleUrl();
    // The measurement starts once the monitor follows the instrument, and the instrument stays
    // published until the monitor has listed the trace measured.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t measuring = start("trace-acquire", {"--range", "20000", "--pulse", "1000", "--time", "8", "--paced"},
        "measuring", go[0]);
    ::close(go[0]);
    ASSERT_GT(measuring, 0);
    const auto say = [&go] { ASSERT_EQ(::write(go[1], "\n", 1), 1); };
    std::u16string runningName;
    ASSERT_EQ(remote::runningNameOf(utf8ToUtf16("Rera.Instrument:addr(" + url + ")").c_str(), runningName), S_OK);
    std::filesystem::path socket;
    ASSERT_EQ(remote::socketPathOf(runningName, socket), S_OK);
    ASSERT_TRUE(logShows("measuring.err", "waiting for a line on the standard input before measuring"))
        << duve::testing::readWholeText(m_folder / "measuring.err");
    ASSERT_TRUE(std::filesystem::exists(socket));

    const std::filesystem::path screenshot = m_folder / "monitor.png";
    const pid_t watching = start("MonitorOrca", {"/URL:" + url, "/RUNAPPID:12", "--log", "--screenshot", screenshot.string()},
        "monitor");
    ASSERT_GT(watching, 0);
    EXPECT_TRUE(logShows("monitor.out", "caption RERA ")) << duve::testing::readWholeText(m_folder / "monitor.err");
    say();
    EXPECT_TRUE(logShows("measuring.err", "before letting the instrument go"))
        << duve::testing::readWholeText(m_folder / "measuring.err");
    EXPECT_TRUE(logShows("monitor.out", "traces TRC1 selected 0")) << duve::testing::readWholeText(m_folder / "monitor.out");
    say();
    ::close(go[1]);
    EXPECT_EQ(finish(measuring, duve::testing::kHangLimit), 0) << duve::testing::readWholeText(m_folder / "measuring.err");
    ::kill(watching, SIGTERM);
    finish(watching, duve::testing::kHangLimit);

    const std::string log = duve::testing::readWholeText(m_folder / "monitor.out");
    EXPECT_NE(log.find("caption RERA "), std::string::npos) << log << duve::testing::readWholeText(m_folder / "monitor.err");
    const auto started = log.find("label lblAcqInfo \"Acquisition in progress...  Please wait !\" colour 0 shown");
    const auto listed = log.find("traces TRC1 selected 0");
    EXPECT_NE(started, std::string::npos) << log;
    EXPECT_NE(listed, std::string::npos) << log;
    EXPECT_LT(started, listed) << log;
    EXPECT_NE(log.find("label lblWavelengthActive \"1310 nm\""), std::string::npos) << log;
    EXPECT_NE(log.find("label lblRangeActive \"20.000 km\""), std::string::npos) << log;
    EXPECT_NE(log.find("label lblDuration \"8 s\""), std::string::npos) << log;
    const std::string png = duve::testing::readWholeText(screenshot);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// A monitor started while the measuring process still initialises its module binds the instrument
// (offered from its binding on) and follows the acquisition that comes, rather than saying that no
// instrument runs.
TEST_F(MonitorProgram, AMonitorStartedWhileTheModuleInitialisesFollowsTheAcquisition)
{
    registerMeasuringServers();
    const std::string url = defaultModuleUrl();
    const pid_t measuring = start("trace-acquire", {"--range", "20000", "--pulse", "1000", "--time", "4", "--hold", "2"},
        "measuring");
    ASSERT_GT(measuring, 0);
    const auto initialising = [this] {
        return duve::testing::readWholeText(m_folder / "measuring.err").find("initialising the module") != std::string::npos;
    };
    for (int waited = 0; !initialising() && waited < 1200; ++waited)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(initialising()) << duve::testing::readWholeText(m_folder / "measuring.err");
    const pid_t watching = start("MonitorOrca", {"/URL:" + url, "/RUNAPPID:12", "--log"}, "monitor");
    ASSERT_GT(watching, 0);
    EXPECT_EQ(finish(measuring, 180s), 0) << duve::testing::readWholeText(m_folder / "measuring.err");
    // The monitor may write what it saw after the measuring process ended: its output is read until
    // it holds the acquisition or the monitor says it found no instrument.
    const auto shows = [this](const std::string& name, const std::string& text) {
        return duve::testing::readWholeText(m_folder / name).find(text) != std::string::npos;
    };
    const std::string followed = "label lblAcqInfo \"Acquisition in progress...  Please wait !\" colour 0 shown";
    const std::string noInstrument = "No instrument runs for this module.";
    waitFor([&] { return shows("monitor.out", followed) || shows("monitor.err", noInstrument); });
    ::kill(watching, SIGTERM);
    finish(watching, 10s);
    const std::string log = duve::testing::readWholeText(m_folder / "monitor.out");
    const std::string errors = duve::testing::readWholeText(m_folder / "monitor.err");
    EXPECT_EQ(errors.find(noInstrument), std::string::npos) << errors;
    EXPECT_NE(log.find(followed), std::string::npos) << log << errors;
}

} // namespace
