/*
 * Runs WriteFileAtomically and AtomicFile on real files, in a fresh folder for each test. The
 * tests compare the returned errno values, the content and mode of the target, and what is left in
 * the folder, where an extra entry would be a forgotten temporary. Those that use AtomicFile
 * directly go through create and write, then commit, discard or simply leave the scope. Cases that
 * need privileges, such as making devices or giving a file away, are passed over where the system
 * refuses them.
 */
#include "platform/com/AtomicFile.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        m_folder = fs::temp_directory_path() / ("duve-atomicfile-" + std::to_string(::getpid()) + "-" + info->name());
        // A killed run never reached TearDown, and its process id may come round again, so an old
        // folder is removed first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path file(const char* name) const { return m_folder / name; }
    // Counts direct children only: a folder counts as one entry, whatever is inside it.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), {})); }

    static mode_t modeOf(const fs::path& path)
    {
        // Zeroed, so a failed stat gives mode 0, which matches none of the expected modes.
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Drops the file type bits, so the result compares directly with values such as 0644.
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
    // The expected mode is 0666 without the umask bits: 0666 & ~022 = 0644, and 0666 & ~077 =
    // 0600.
    const struct {
        mode_t umask;
        mode_t expected;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
    for (const auto& c : cases) {
        UmaskScope scope(c.umask);
        // Each mask gets its own name, so each write makes a new file instead of keeping the mode
        // of an earlier one. The number is in decimal: 022 gives "new-18".
        const auto path = file(("new-" + std::to_string(c.umask)).c_str());
        ASSERT_EQ(WriteFileAtomically(path, "text"), 0);
        EXPECT_EQ(modeOf(path), c.expected) << "umask " << std::oct << c.umask;
    }
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndTakesTheNewContent)
{
    const auto path = file("kept.trc");
    ASSERT_EQ(WriteFileAtomically(path, "old"), 0);
    // With a umask of 022 a new file would get 0644, so 0640 afterwards can only come from the
    // file that was replaced.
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
        // No commit follows, so leaving this scope has to remove the temporary through the
        // destructor.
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
    // The content matters: a rename cannot put a file over a folder, and the check on "inside"
    // shows that nothing was cleared to make room.
    fs::create_directories(folderTarget / "inside");
    {
        AtomicFile atomic(folderTarget);
        ASSERT_EQ(atomic.create(), 0);
        ASSERT_EQ(atomic.write("x", 1), 0);
        EXPECT_NE(atomic.commit(), 0) << "a non-empty folder cannot be replaced by a file";
    }
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    // The one entry is the target folder itself.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderAnswersItsError)
{
    // The result is the errno value itself, not -1 with errno to be read separately.
    EXPECT_EQ(WriteFileAtomically(file("missing") / "target", "x"), ENOENT);
}

TEST_F(AtomicFileTest, DescriptorStaysOnTheCommittedFile)
{
    const auto path = file("stream");
    AtomicFile atomic(path);
    ASSERT_EQ(atomic.create(), 0);
    ASSERT_EQ(atomic.write("abc", 3), 0);
    ASSERT_EQ(atomic.commit(), 0);
    // The caller owns the descriptor from here and closes it. A rename changes the name and not
    // the open file, so the descriptor still reads what was committed.
    const int fd = atomic.takeDescriptor();
    ASSERT_GE(fd, 0);
    char buffer[3] {};
    // pread starts at offset 0 whatever position the write left behind. The buffer has no room for
    // a terminator, hence the explicit length in the next check.
    EXPECT_EQ(::pread(fd, buffer, 3, 0), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    ::close(fd);
    EXPECT_EQ(duve::testing::readWholeText(path), "abc");
}

TEST_F(AtomicFileTest, SerialisedWriterTakesOverWhatADeadWriterLeft)
{
    const auto path = file("HKLM.reg");
    // This leftover has the target's name plus ".tmp". It must neither stop create nor survive the
    // commit, and it is longer than "whole", so a reuse without truncation would show its tail in
    // the result.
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
        // Only the second case gets to the chown. Without privileges it fails and the test ends as
        // skipped, with the read-only case already checked.
        if (c.otherOwner && ::chown(path.c_str(), ::geteuid() + 1, ::getegid() + 1) != 0)
            GTEST_SKIP() << "giving a file away needs privileges";
        // A rename needs write permission on the folder only, and root passes the system's
        // permission checks, so the refusal has to come from a check of the target's own mode and
        // owner.
        EXPECT_EQ(WriteFileAtomically(path, "replaced"), EACCES);
        EXPECT_EQ(duve::testing::readWholeText(path), "kept");
    }
    // One kept file for each of the two cases.
    EXPECT_EQ(entries(), 2u) << "no temporary is left";
}

// Root could write there; the instrument's user could not, and neither may the program.
TEST_F(AtomicFileTest, AReadOnlyFolderTakesNoNewFileAndKeepsItsOwn)
{
    const auto folder = file("locked");
    fs::create_directory(folder);
    ASSERT_EQ(WriteFileAtomically(folder / "kept.sor", "kept"), 0);
    // The kept file has to be written before the folder is locked. The mode is put back further
    // down, since an ordinary user could not otherwise delete the content in TearDown.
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
    // Four entries at this point: two files and two folders.
    const auto before = entries();
    for (const auto& c : cases) {
        EXPECT_EQ(AtomicFile::refusal(c.target), c.expected) << c.why;
        // Targets that are expected to be accepted are not written here, because that would create
        // "new" and upset the count below.
        if (c.expected != 0 && c.expected != EISDIR) {
            EXPECT_NE(WriteFileAtomically(c.target, "new"), 0) << c.why << ": the write is refused as well";
        }
    }
    ::chmod(file("locked").c_str(), 0755);
    EXPECT_EQ(entries(), before) << "nothing made or left";
    EXPECT_EQ(duve::testing::readWholeText(file("read-only")), "kept");
}

bool makeLink(const fs::path& path, const fs::path& to)
{
    // symlink takes the target first, the reverse of this helper's order. A relative target is
    // resolved from the link's own folder, so "file" means a neighbour of the link, and the target
    // need not exist.
    return ::symlink(to.c_str(), path.c_str()) == 0;
}

bool makeFile(const fs::path& path)
{
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // its existence is checked.
    std::ofstream(path, std::ios::binary) << "old";
    return fs::exists(path);
}

fs::file_type kindOf(const fs::path& path)
{
    // Does not follow links, so a link reports itself and not the kind of its target.
    return fs::symlink_status(path).type();
}

// Whatever stands at the name: a file is replaced whole, a link's target is written and the link
// kept, a device or a FIFO takes the bytes and stays what it was, and a node that takes no file
// is refused and left alone.
TEST_F(AtomicFileTest, EachKindOfTargetIsReplacedWrittenThroughOrRefused)
{
    using Kind = fs::file_type;
    struct Case {
        const char* what;
        std::function<bool(const fs::path& out)> make;
        int refusal;
        // Kept apart from refusal because some errors show only when bytes are written: a full
        // device is accepted beforehand with 0 and then answers ENOSPC, and a FIFO without a
        // reader answers ENXIO.
        int written;
        Kind after;                 // of the name itself
        const char* read = nullptr; // what the name reads afterwards; nullptr for a device or none
    };
    const fs::path folder = m_folder;
    const Case cases[] = {
        {"nothing", [](const fs::path&) { return true; }, 0, 0, Kind::regular, "new"},
        {"a regular file", makeFile, 0, 0, Kind::regular, "new"},
        {"a link to a file", [&](const fs::path& out) { return makeFile(folder / "file") && makeLink(out, "file"); }, 0,
            0, Kind::symlink, "new"},
        {"a link to a link to a file",
            [&](const fs::path& out) {
                // The middle link holds a full path and the outer one a relative name, so both
                // forms have to be followed in one chain.
                return makeFile(folder / "file") && makeLink(folder / "middle", folder / "file")
                    && makeLink(out, "middle");
            },
            0, 0, Kind::symlink, "new"},
        {"a link to nothing yet", [](const fs::path& out) { return makeLink(out, "later"); }, 0, 0, Kind::symlink,
            "new"},
        {"a link into a folder that is not there", [](const fs::path& out) { return makeLink(out, "nowhere/later"); },
            ENOENT, ENOENT, Kind::symlink},
        {"links that lead round",
            [&](const fs::path& out) { return makeLink(out, "round") && makeLink(folder / "round", "out"); }, ELOOP,
            ELOOP, Kind::symlink},
        {"a link to a folder",
            [&](const fs::path& out) { return fs::create_directory(folder / "inside") && makeLink(out, "inside"); },
            EISDIR, EISDIR, Kind::symlink},
        {"a full device", [](const fs::path& out) { return duve::testing::makeMemoryDevice(out, 7); }, 0, ENOSPC,
            Kind::character},
        {"a null device", [](const fs::path& out) { return duve::testing::makeMemoryDevice(out, 3); }, 0, 0,
            Kind::character},
        {"a link to a full device",
            [&](const fs::path& out) {
                return duve::testing::makeMemoryDevice(folder / "full", 7) && makeLink(out, "full");
            },
            0, ENOSPC, Kind::symlink},
        {"a FIFO nobody reads", [](const fs::path& out) { return ::mkfifo(out.c_str(), 0666) == 0; }, 0, ENXIO,
            Kind::fifo},
        {"a socket", duve::testing::makeBoundSocket, EOPNOTSUPP, EOPNOTSUPP, Kind::socket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the name "out", so the folder is emptied to keep one case's nodes from
        // reaching the next.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const auto out = file("out");
        // A node that cannot be made here, such as a device without privileges, is reported on the
        // output and passed over, not counted as a failure.
        if (!c.make(out)) {
            std::printf("not made here (%s): %s\n", std::strerror(errno), c.what);
            continue;
        }
        EXPECT_EQ(AtomicFile::refusal(out), c.refusal);
        // A folder's own error (EISDIR) comes from the rename, after the temporary was written.
        const int written = WriteFileAtomically(out, "new");
        // Both errors can mean that a folder stands in the way, so ENOTEMPTY is folded into EISDIR
        // and the table needs one value only.
        EXPECT_EQ(written == EISDIR || written == ENOTEMPTY ? EISDIR : written, c.written) << std::strerror(written);
        EXPECT_EQ(static_cast<int>(kindOf(out)), static_cast<int>(c.after)) << "the kind of the name";
        // Nodes without content to compare are left out. Opening the FIFO for reading, for one,
        // would wait for a writer.
        if (c.read) {
            EXPECT_EQ(duve::testing::readWholeText(out), c.read);
        }
        // Looks at the extension and not at a count, since the cases leave different numbers of
        // entries: a link to a link to a file leaves three.
        for (const auto& entry : fs::directory_iterator(m_folder))
            EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary is left";
    }
}

// The FIFO's reader gets the bytes; the FIFO stays for the next writer.
TEST_F(AtomicFileTest, AFifoWithAReaderTakesTheBytes)
{
    const auto out = file("fifo");
    ASSERT_EQ(::mkfifo(out.c_str(), 0666), 0);
    // O_NONBLOCK lets the open return without a writer. The reader has to be there before the
    // write, which would otherwise answer ENXIO.
    const int reader = ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteFileAtomically(out, "through the pipe"), 0);
    char bytes[64] {};
    // "through the pipe" is 16 bytes. The pipe buffers them, so writing first and reading
    // afterwards works in one thread, and the zeroed buffer ends the string.
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 16);
    EXPECT_EQ(std::string(bytes), "through the pipe");
    ::close(reader);
    EXPECT_EQ(kindOf(out), fs::file_type::fifo);
    EXPECT_EQ(entries(), 1u);
}

// Written through, nothing is put in place: a discard closes the device and removes nothing.
TEST_F(AtomicFileTest, ADiscardedWriteToADeviceLeavesTheDevice)
{
    const auto out = file("null");
    if (!duve::testing::makeMemoryDevice(out, 3))
        GTEST_SKIP() << "making a device needs privileges";
    AtomicFile atomic(out);
    ASSERT_EQ(atomic.create(), 0);
    // An empty path shows that the device itself is open and no temporary stands beside it.
    EXPECT_TRUE(atomic.temporaryPath().empty());
    ASSERT_EQ(atomic.write("x", 1), 0);
    atomic.discard();
    EXPECT_EQ(atomic.descriptor(), -1);
    // After the discard there is no descriptor left, so a late write is an error and does not
    // reach the device.
    EXPECT_EQ(atomic.write("x", 1), EBADF);
    EXPECT_EQ(kindOf(out), fs::file_type::character);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, TemporariesOfDeadWritersAreCleanedOnTheNextSave)
{
    // The child exits at once and is waited for, which yields the id of a process that has ended.
    // Without the wait it would remain as a zombie and its id would still count as in use.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const auto dead = file(("trace.sor." + std::to_string(child) + "-0.tmp").c_str());
    // The parent process is still running and is not this one, so its id stands for another writer
    // at work.
    const auto alive = file(("trace.sor." + std::to_string(::getppid()) + "-3.tmp").c_str());
    // Carries the dead id but another target's name, so a cleanup that looked only at the id would
    // wrongly remove it.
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
