// Starting the log viewer: only when a text is to be sent and no viewer answers, by the absolute
// path of the settings, waiting a bounded time for its window without holding up other writers.

#include "BayScoutTestSupport.h"

#include "platform/testing/HangLimit.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "services/BayScout/LogWriter.h"

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace bayscout_test {
namespace {

using namespace std::chrono_literals;
using ReraError::SendLogText;

// A viewer program: a shell script that notes each start (its process id, a line each), then runs
// the given command in its place.
class ViewerScript {
public:
    explicit ViewerScript(const std::string& command)
    {
        m_folder = freshFolder("viewer");
        m_path = m_folder / "viewer.sh";
        // exec keeps the process id that $$ has just noted, so a signal to that id reaches the
        // viewer command itself. Each start appends a line, so a second start would show as a
        // second id.
        std::ofstream(m_path) << "#!/bin/sh\necho $$ >> '" << starts().string() << "'\nexec " << command << "\n";
        ::chmod(m_path.c_str(), 0700);
    }
    // Ends each viewer that was started, so that a command such as "sleep 60" does not outlive its
    // test.
    ~ViewerScript()
    {
        for (pid_t pid : processes()) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    std::string path() const { return m_path.string(); }
    std::filesystem::path folder() const { return m_folder; }
    std::filesystem::path starts() const { return m_folder / "starts"; }

    std::vector<pid_t> processes() const
    {
        // Before the first start the file does not exist and the list stays empty. An id stays
        // listed after its process ends, so the size counts starts and not running viewers.
        std::vector<pid_t> pids;
        std::ifstream file(starts());
        for (pid_t pid; file >> pid;)
            pids.push_back(pid);
        return pids;
    }

    // A start must already be under way in another thread, since this returns only once one has
    // been noted.
    void waitForStart() const
    {
        while (processes().empty())
            std::this_thread::sleep_for(10ms);
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

class LogViewerStart : public ::testing::Test {
protected:
    void SetUp() override { ReraError::StartLogViewer(); }
    void TearDown() override
    {
        // Stopping and starting again gives the next test a fresh load, in which a start may be
        // tried once more. The path and the zero wait then keep later tests from starting or
        // awaiting a viewer.
        ReraError::StopLogViewer();
        ReraError::StartLogViewer();
        setLogViewer("/nonexistent/EHLogSkeleton", 0);
    }
};

TEST_F(LogViewerStart, TheViewerStartsWithTheFirstTextAndShowsAndKeepsTheLines)
{
    const auto log = freshFolder("kept") / "session.log";
    std::string command = "'";
    // The command is pasted into a shell script, so the paths are quoted to survive spaces.
    command.append((duve::testing::binDir() / "EHLogSkeleton").string()).append("' --log '").append(log.string()).append("'");
    ViewerScript script(command);
    setLogViewer(script.path(), 60000);
    EXPECT_TRUE(script.processes().empty()) << "loading the library starts nothing";

    SendLogText("first line\n\tsecond line");
    SendLogText("third line");
    ASSERT_EQ(script.processes().size(), 1u) << "one start for all texts";
    EXPECT_EQ(duve::testing::readWholeText(log), "first line\n\tsecond line\nthird line\n");
}

TEST_F(LogViewerStart, AViewerThatNeverShowsItsWindowIsWaitedForABoundedTime)
{
    ViewerScript script("sleep 60");
    setLogViewer(script.path(), 200);
    SendLogText("dropped");
    // This text must neither start a second viewer nor bring one about later; the failed first
    // attempt counts for the whole load.
    SendLogText("dropped too");
    EXPECT_EQ(script.processes().size(), 1u) << "the start is tried once per load";
}

TEST_F(LogViewerStart, OtherWritersAreNotHeldUpWhileTheViewerIsAwaited)
{
    ViewerScript script("sleep 60");
    setLogViewer(script.path(), 60000);
    auto starting = std::async(std::launch::async, [] { SendLogText("from the starting thread"); });
    // Makes sure that the first writer has already started the viewer before the second one
    // writes.
    script.waitForStart();
    SendLogText("from another thread");
    ReraError::StopLogViewer();
    // The future is still pending, so both calls above returned during the 60-second wait and did
    // not queue behind it.
    EXPECT_EQ(starting.wait_for(0ms), std::future_status::timeout)
        << "another writer and the library's end went by while the start still waited";
    for (pid_t pid : script.processes())
        ::kill(pid, SIGTERM);
    EXPECT_EQ(starting.wait_for(duve::testing::kHangLimit), std::future_status::ready)
        << "a viewer that ended is no longer awaited";
}

TEST_F(LogViewerStart, ARelativePathStartsNothing)
{
    ViewerScript script("sleep 60");
    setLogViewer("viewer.sh", 1000);
    const auto current = std::filesystem::current_path();
    // From this folder "viewer.sh" would be found, so an empty list shows that the relative path
    // was refused and not merely missing. The current folder is shared by the whole process and is
    // put back afterwards.
    std::filesystem::current_path(script.folder());
    SendLogText("dropped");
    std::filesystem::current_path(current);
    EXPECT_TRUE(script.processes().empty());
}

TEST_F(LogViewerStart, ARunningViewerIsUsedAsItIs)
{
    ViewerScript script("sleep 60");
    setLogViewer(script.path(), 1000);
    // The window must exist before the first text, because that is when the library looks for a
    // viewer.
    ViewerSink sink;
    SendLogText("to the running viewer");
    EXPECT_TRUE(script.processes().empty());
    EXPECT_EQ(sink.lines(), std::vector<std::string>{"to the running viewer"});
}

} // namespace
} // namespace bayscout_test
