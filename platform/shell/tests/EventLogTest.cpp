// The event-log library: one line per event appended to the file the log was opened on.

#include "platform/shell/EventLog.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty list, so a missing log shows up as a wrong line
// count.
std::vector<std::string> linesOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The fields after the time stamp.
std::string fieldsAfterTime(const std::string& line)
{
    // A line without a tab comes back whole, because npos + 1 wraps to 0.
    return line.substr(line.find('\t') + 1);
}

class EventLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("duve-eventlog");
    }
    void TearDown() override
    {
        // The log functions take no handle and share one open log. Closing it here releases the
        // file before its folder is removed and lets the next test start with no log open.
        lt_CloseLogEvent();
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
};

TEST_F(EventLogTest, EventsAreAppendedOneLineEach)
{
    const auto file = m_folder / "Events.Log";
    ASSERT_EQ(lt_InitLogEvent(141, 0, 9600, 1, file.c_str()), 0);
    EXPECT_EQ(lt_LogEvent(3, 2, 1, "DUVE 1.0"), 0);
    EXPECT_EQ(lt_LogEvent(3, 9998, 7, "two\nlines"), 0);
    EXPECT_EQ(lt_LogEvent(3, 9992, 5, nullptr), 0);
    EXPECT_EQ(lt_LogEvent(3, 2, 2, "DUVE 1.0"), 0);
    const auto lines = linesOf(file);
    // One opening line plus four events. The assertion stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(fieldsAfterTime(lines[0]), "141\topen\tport=0\tbaud=9600\tenabled=1");
    EXPECT_EQ(fieldsAfterTime(lines[1]), "141\t3\t2\t1\tDUVE 1.0");
    EXPECT_EQ(fieldsAfterTime(lines[2]), "141\t3\t9998\t7\ttwo lines") << "an event stays on one line";
    EXPECT_EQ(fieldsAfterTime(lines[3]), "141\t3\t9992\t5\t") << "a null text is empty";
    // The same text and code as the first event give a line of their own: repeats are not merged.
    EXPECT_EQ(fieldsAfterTime(lines[4]), "141\t3\t2\t2\tDUVE 1.0");
}

TEST_F(EventLogTest, ASecondRunAppendsToTheSameFile)
{
    const auto file = m_folder / "Events.Log";
    ASSERT_EQ(lt_InitLogEvent(141, 0, 9600, 1, file.c_str()), 0);
    lt_LogEvent(-1, 2, 1, "first");
    lt_CloseLogEvent();
    ASSERT_EQ(lt_InitLogEvent(141, 0, 9600, 1, file.c_str()), 0);
    lt_LogEvent(-1, 2, 1, "second");
    // Each run adds its opening line and one event, 2 + 2. The log is still open here, so lines
    // must reach the file without waiting for a close.
    EXPECT_EQ(linesOf(file).size(), 4u);
}

// The program names its log the Windows way: the file lands in that folder, not beside it under
// a name with a backslash.
TEST_F(EventLogTest, AWindowsPathNamesTheFileInItsFolder)
{
    const std::string windows = m_folder.string() + "\\Events.Log";
    ASSERT_EQ(lt_InitLogEvent(141, 0, 9600, 1, windows.c_str()), 0);
    EXPECT_EQ(lt_LogEvent(3, 2, 1, "DUVE 1.0"), 0);
    lt_CloseLogEvent();
    // The opening line and the one event, read through the folder's own path.
    EXPECT_EQ(linesOf(m_folder / "Events.Log").size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(windows));
}

TEST_F(EventLogTest, AFolderThatDoesNotExistDropsTheEvents)
{
    const auto file = m_folder / "missing" / "Events.Log";
    EXPECT_EQ(lt_InitLogEvent(141, 0, 9600, 1, file.c_str()), -1);
    // After a failed opening, events are refused with -1, the same result as with no log opened at
    // all.
    EXPECT_EQ(lt_LogEvent(0, 2, 1, "lost"), -1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EventLogTest, NothingIsWrittenBeforeTheLogIsOpened)
{
    EXPECT_EQ(lt_LogEvent(0, 2, 1, "early"), -1);
}

} // namespace
