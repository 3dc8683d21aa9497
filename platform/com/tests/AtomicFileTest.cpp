#include "platform/com/AtomicFile.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("duve-atomicfile-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path file(const char* name) const { return m_folder / name; }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), {})); }

    static mode_t modeOf(const fs::path& path)
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    fs::path m_folder;
};

// Restores the process umask whatever the test does.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

TEST_F(AtomicFileTest, NewFileTakesTheModeTheUmaskGives)
{
    const struct {
        mode_t umask;
        mode_t expected;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
    for (const auto& c : cases) {
        UmaskScope scope(c.umask);
        const auto path = file(("new-" + std::to_string(c.umask)).c_str());
        ASSERT_EQ(WriteFileAtomically(path, "text"), 0);
        EXPECT_EQ(modeOf(path), c.expected) << "umask " << std::oct << c.umask;
    }
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndTakesTheNewContent)
{
    const auto path = file("kept.trc");
    ASSERT_EQ(WriteFileAtomically(path, "old"), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new content"), 0);
    EXPECT_EQ(duve::testing::readWholeText(path), "new content");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entries(), 1u) << "no temporary is left beside the file";
}

TEST_F(AtomicFileTest, DiscardedWriteLeavesTheOldFileAndNoTemporary)
{
    const auto path = file("target");
    ASSERT_EQ(WriteFileAtomically(path, "good"), 0);
    {
        AtomicFile atomic(path);
        ASSERT_EQ(atomic.create(), 0);
        ASSERT_EQ(atomic.write("half", 4), 0);
        EXPECT_TRUE(fs::exists(atomic.temporaryPath()));
        EXPECT_EQ(duve::testing::readWholeText(path), "good") << "the target is untouched until the commit";
    }
    EXPECT_EQ(duve::testing::readWholeText(path), "good");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, FailedRenameLeavesNoTemporaryBehind)
{
    const auto folderTarget = file("a-folder");
    fs::create_directories(folderTarget / "inside");
    {
        AtomicFile atomic(folderTarget);
        ASSERT_EQ(atomic.create(), 0);
        ASSERT_EQ(atomic.write("x", 1), 0);
        EXPECT_NE(atomic.commit(), 0) << "a non-empty folder cannot be replaced by a file";
    }
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderAnswersItsError)
{
    EXPECT_EQ(WriteFileAtomically(file("missing") / "target", "x"), ENOENT);
}

TEST_F(AtomicFileTest, DescriptorStaysOnTheCommittedFile)
{
    const auto path = file("stream");
    AtomicFile atomic(path);
    ASSERT_EQ(atomic.create(), 0);
    ASSERT_EQ(atomic.write("abc", 3), 0);
    ASSERT_EQ(atomic.commit(), 0);
    const int fd = atomic.takeDescriptor();
    ASSERT_GE(fd, 0);
    char buffer[3] {};
    EXPECT_EQ(::pread(fd, buffer, 3, 0), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    ::close(fd);
    EXPECT_EQ(duve::testing::readWholeText(path), "abc");
}

TEST_F(AtomicFileTest, SerialisedWriterTakesOverWhatADeadWriterLeft)
{
    const auto path = file("HKLM.reg");
    std::ofstream(file("HKLM.reg.tmp"), std::ios::binary) << "half of a dead writer's file";
    AtomicFile atomic(path, AtomicFile::Writers::Serialised);
    ASSERT_EQ(atomic.create(), 0);
    ASSERT_EQ(atomic.write("whole", 5), 0);
    ASSERT_EQ(atomic.commit(), 0);
    EXPECT_EQ(duve::testing::readWholeText(path), "whole");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, TargetTheUserMayNotWriteIsRefusedAndKept)
{
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;
    };
    const Case cases[] = {
        { "read-only", 0444, false },
        { "another user's", 0644, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = file(c.what);
        ASSERT_EQ(WriteFileAtomically(path, "kept"), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.otherOwner && ::chown(path.c_str(), ::geteuid() + 1, ::getegid() + 1) != 0)
            GTEST_SKIP() << "giving a file away needs privileges";
        EXPECT_EQ(WriteFileAtomically(path, "replaced"), EACCES);
        EXPECT_EQ(duve::testing::readWholeText(path), "kept");
    }
    EXPECT_EQ(entries(), 2u) << "no temporary is left";
}

// Root could write there; the instrument's user could not, and neither may the program.
TEST_F(AtomicFileTest, AReadOnlyFolderTakesNoNewFileAndKeepsItsOwn)
{
    const auto folder = file("locked");
    fs::create_directory(folder);
    ASSERT_EQ(WriteFileAtomically(folder / "kept.sor", "kept"), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_EQ(WriteFileAtomically(folder / "new.sor", "new"), EACCES);
    EXPECT_EQ(WriteFileAtomically(folder / "kept.sor", "replaced"), EACCES) << "a replace makes a file there too";
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(fs::exists(folder / "new.sor"));
    EXPECT_EQ(duve::testing::readWholeText(folder / "kept.sor"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The check a program makes before any work meets what the write itself would meet, and leaves
// the folder as it was.
TEST_F(AtomicFileTest, RefusalTellsBeforehandWhatTheWriteWouldMeet)
{
    ASSERT_EQ(WriteFileAtomically(file("writable"), "kept"), 0);
    ASSERT_EQ(WriteFileAtomically(file("read-only"), "kept"), 0);
    ASSERT_EQ(::chmod(file("read-only").c_str(), 0444), 0);
    fs::create_directories(file("folder"));
    fs::create_directories(file("locked"));
    ASSERT_EQ(::chmod(file("locked").c_str(), 0555), 0);
    const struct {
        fs::path target;
        int expected;
        const char* why;
    } cases[] = {
        { file("new"), 0, "a new file in a folder that takes it" },
        { file("writable"), 0, "a file the user may replace" },
        { file("read-only"), EACCES, "a read-only file, even for root" },
        { file("folder"), EISDIR, "a folder" },
        { file("missing") / "new", ENOENT, "a folder that is not there" },
        { file("writable") / "new", ENOTDIR, "a file where the folder should be" },
        { file("locked") / "new", EACCES, "a read-only folder, even for root" },
    };
    const auto before = entries();
    for (const auto& c : cases) {
        EXPECT_EQ(AtomicFile::refusal(c.target), c.expected) << c.why;
        if (c.expected != 0 && c.expected != EISDIR) {
            EXPECT_NE(WriteFileAtomically(c.target, "new"), 0) << c.why << ": the write is refused as well";
        }
    }
    ::chmod(file("locked").c_str(), 0755);
    EXPECT_EQ(entries(), before) << "nothing made or left";
    EXPECT_EQ(duve::testing::readWholeText(file("read-only")), "kept");
}

TEST_F(AtomicFileTest, TemporariesOfDeadWritersAreCleanedOnTheNextSave)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const auto dead = file(("trace.sor." + std::to_string(child) + "-0.tmp").c_str());
    const auto alive = file(("trace.sor." + std::to_string(::getppid()) + "-3.tmp").c_str());
    const auto otherFile = file(("other.sor." + std::to_string(child) + "-0.tmp").c_str());
    for (const auto& path : { dead, alive, otherFile })
        std::ofstream(path, std::ios::binary) << "half";
    ASSERT_EQ(WriteFileAtomically(file("trace.sor"), "whole"), 0);
    EXPECT_FALSE(fs::exists(dead)) << "a killed writer's temporary goes";
    EXPECT_TRUE(fs::exists(alive)) << "a running writer's stays";
    EXPECT_TRUE(fs::exists(otherFile)) << "another target's stays";
    EXPECT_EQ(duve::testing::readWholeText(file("trace.sor")), "whole");
}

} // namespace
