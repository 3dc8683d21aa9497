// The log viewer program as the library and a person meet it: it answers the library's messages
// under its window's class and title, shows and keeps the lines, ends at once when another viewer
// runs, and shows itself in a screenshot.

#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogWindowLink.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A session of windows of the test's own, so that viewers of other tests are not found.
class Session : public ::testing::Environment {
public:
    // Runs before the first test; the viewers are spawned with this process's environ, so they
    // inherit the directory set here.
    void SetUp() override
    {
        std::filesystem::create_directories(folder());
        ::chmod(folder().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder().c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
    }
    static std::filesystem::path folder()
    {
        return std::filesystem::temp_directory_path() / ("ehlogskeleton-test-" + std::to_string(::getpid()));
    }
};

// Registered during static initialisation, ahead of the run; GoogleTest takes ownership of the
// Session.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Session);

// One spawned viewer process. The destructor ends and reaps it unless wait has already collected
// it, so a test may leave a viewer running at its end.
class Viewer {
public:
    explicit Viewer(std::vector<std::string> arguments)
    {
        const std::string program = (duve::testing::binDir() / "EHLogSkeleton").string();
        // posix_spawn wants a null-terminated array of char*, hence the const_cast and the nullptr
        // at the end; the pointers refer to program and arguments, which live until the
        // constructor returns.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
    }
    ~Viewer()
    {
        // After wait has reaped the process its id may be given to another one, so no signal is
        // sent then.
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // The exit status, or -1 when it did not end normally within a minute.
    int wait()
    {
        // 6000 polls 10 ms apart make the minute; WNOHANG returns at once while the process still
        // runs.
        for (int i = 0; i < 6000; ++i) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // The viewer's window, once it answers.
    std::optional<log_window::WindowConnection> window()
    {
        // The process starts on its own time, so the window is sought up to 6000 times, 10 ms
        // apart.
        for (int i = 0; i < 6000; ++i) {
            if (auto found = log_window::WindowConnection::find(bayscout::kLogWindowClass, bayscout::kLogWindowTitle))
                return found;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

std::filesystem::path fresh(const std::string& name)
{
    // The counter runs across all names, so a first call with "wide" and a second with "narrow"
    // would give wide0 and narrow1.
    static int counter = 0;
    auto folder = Session::folder() / (name + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

bool sendLine(log_window::WindowConnection& window, const std::string& line)
{
    // The NUL becomes part of the string and is counted by size(): "abc" is sent as four bytes.
    const std::string data = line + '\0';
    return window.send(bayscout::kLogLine, data.data(), data.size());
}

// Lines of an entry as the library writes them.
const std::vector<std::string> kEntry{
    "",
    "===================================================",
    " EXCEPTION LOG (Foreign to framework):",
    "===================================================",
    "\tError Code = 0x0",
    "\tExceptionClassCode = 0x0",
    "\tError Message = 'sensor timeout'",
    "\tDevelopper's comment = 'Exception Translated in the unexpected handler'",
    "\tFile = 'services/BayScout/ExceptionLog.cpp', Line = '49'",
    "\tComputer = 'FIELD-UNIT-07', Process = '0x1A2B', Thread = '0x1A2C'",
    "===================================================",
    "",
};

TEST(LogViewer, AnswersTheLibraryAndKeepsItsLines)
{
    const auto log = fresh("kept") / "session.log";
    Viewer viewer({"--log", log.string()});
    auto window = viewer.window();
    ASSERT_TRUE(window) << "the viewer's window did not answer";
    EXPECT_TRUE(window->send(bayscout::kLibraryOpened, nullptr, 0));
    for (const auto& line : kEntry)
        EXPECT_TRUE(sendLine(*window, line));
    EXPECT_TRUE(window->send(bayscout::kLibraryClosing, nullptr, 0));
    std::string expected;
    for (const auto& line : kEntry)
        expected += line + "\n";
    // The file can be read while the viewer still runs: a line is answered only after OnCopyData
    // has appended and flushed it.
    EXPECT_EQ(duve::testing::readWholeText(log), expected) << "every line is kept as soon as it is shown";
}

TEST(LogViewer, ASecondViewerEndsAtOnce)
{
    Viewer first({});
    // The first window must answer before the second viewer starts, or the second could find none
    // and stay.
    ASSERT_TRUE(first.window());
    Viewer second({});
    EXPECT_EQ(second.wait(), 0);
    EXPECT_TRUE(first.window()) << "the first viewer still answers";
}

TEST(LogViewer, BadArgumentsAndAnUnwritableLogEndWithAnError)
{
    EXPECT_EQ(Viewer({"--bogus"}).wait(), 1);
    // fresh makes only the outer folder; missing does not exist, so opening the log for appending
    // fails.
    EXPECT_EQ(Viewer({"--log", (fresh("none") / "missing" / "x.log").string()}).wait(), 1);
}

bool hasDarkPixels(const QImage& image, const QRect& area)
{
    // QRect's bottom and right are the last row and column inside, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return true;
    return false;
}

TEST(LogViewer, HeadlessRunShowsTheKeptLinesInTheScreenshot)
{
    const auto folder = fresh("shot");
    // Written before the viewer starts, since the frame reads old lines only while it is created.
    std::ofstream(folder / "session.log") << [] {
        std::string text;
        for (const auto& line : kEntry)
            text += line + "\n";
        return text;
    }();
    const auto shot = folder / "viewer.png";
    Viewer viewer({"--log", (folder / "session.log").string(), "--screenshot", shot.string(), "--exit"});
    ASSERT_EQ(viewer.wait(), 0);
    QImage image(QString::fromStdString(shot.string()));
    // The MoveWindow call in InitInstance sets this size, and the areas below depend on it.
    ASSERT_EQ(image.size(), QSize(720, 420));
    EXPECT_TRUE(hasDarkPixels(image, QRect(0, 0, 400, 200))) << "the lines";
    EXPECT_TRUE(hasDarkPixels(image, QRect(0, 400, 300, 19))) << "the status bar's text";
    // TearDown deletes the folder, so a copy is kept where the variable points.
    if (const char* keep = std::getenv("DUVE_SCREENSHOT_OUT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}

// A line wider than the window gets a horizontal scroll bar under the list; short lines none.
TEST(LogViewer, ALineWiderThanTheWindowGetsAHorizontalScrollBar)
{
    struct Case {
        const char* reason;
        std::string line;
        bool scrollBar;
    };
    // 300 wide letters exceed the 720 pixel window while the short line stays within it, so the
    // same spot must be dark in one case and light in the other.
    const Case cases[] = {{"short lines fit", "12:00:01 open", false},
        {"a long line is cut at the edge", "12:00:02 " + std::string(300, 'W'), true}};
    for (const auto& c : cases) {
        const auto folder = fresh(c.scrollBar ? "wide" : "narrow");
        std::ofstream(folder / "session.log") << c.line << "\n";
        const auto shot = folder / "viewer.png";
        Viewer viewer({"--log", (folder / "session.log").string(), "--screenshot", shot.string(), "--exit"});
        ASSERT_EQ(viewer.wait(), 0) << c.reason;
        QImage image(QString::fromStdString(shot.string()));
        ASSERT_FALSE(image.isNull()) << c.reason;
        // The left arrow of the bar sits at the bottom left of the list, just above the status bar.
        EXPECT_EQ(hasDarkPixels(image, QRect(3, 380, 12, 12)), c.scrollBar) << c.reason;
    }
}

} // namespace
