// A bounded read costs no more than its bound, whatever the file claims or goes on giving: a huge
// sparse file is refused before a byte is read, an endless device or pipe once the bound is
// passed, and a file of another kind after its first bytes.

#include "platform/com/BoundedRead.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// 1 << 20 is 1048576 bytes, the largest size that may still be read.
constexpr std::size_t kBound = 1 << 20;

// Accepts a start of the four bytes M, a, p and NUL. The size is tested first because a short file
// hands over fewer bytes than were asked for: with "Ma" the span holds two, and header[2] would
// lie outside it.
bool startsWithMagic(std::span<const std::uint8_t> header)
{
    return header.size() >= 4 && header[0] == 'M' && header[1] == 'a' && header[2] == 'p' && header[3] == 0;
}

// The 4 is the header length the check needs, so it has to match the four bytes that
// startsWithMagic looks at.
const ReadBounds kBounds { kBound, 4, startsWithMagic };

class BoundedReadTest : public ::testing::Test {
protected:
    // The content comes as a std::string with its own length, so a NUL inside it reaches the disk
    // like any other byte.
    std::filesystem::path file(const char* name, const std::string& bytes) const
    {
        const auto path = m_folder.file(name);
        duve::testing::writeWholeFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        return path;
    }

    duve::testing::ScratchFolder m_folder { "bounded-read" };
};

TEST_F(BoundedReadTest, AFileOfItsKindWithinTheBoundIsReadWhole)
{
    // The NUL is appended as a char because a string built from one literal would end at the NUL
    // and lose the rest.
    const std::string bytes = std::string("Map") + '\0' + "the rest";
    const auto read = ReadFileWithin(file("good", bytes), kBounds);
    ASSERT_EQ(read.m_outcome, BoundedReadOutcome::Read);
    EXPECT_EQ(std::string(read.m_bytes.begin(), read.m_bytes.end()), bytes);
}

TEST_F(BoundedReadTest, FilesThatCannotBeOfTheKindAreRefused)
{
    // The header's 4 bytes count towards the bound: 4 + (kBound - 4) is 1048576 and is read, 4 +
    // (kBound - 3) is 1048577 and is refused.
    const struct {
        const char* name;
        std::string bytes;
        BoundedReadOutcome expected;
        const char* why;
    } cases[] = {
        { "empty", "", BoundedReadOutcome::NotOfKind, "nothing to tell it by" },
        { "short", "Ma", BoundedReadOutcome::NotOfKind, "shorter than the header" },
        { "other", "<T5>and more", BoundedReadOutcome::NotOfKind, "another kind's start" },
        { "exact", std::string("Map") + '\0' + std::string(kBound - 4, 'x'), BoundedReadOutcome::Read,
            "as large as the bound" },
        { "over", std::string("Map") + '\0' + std::string(kBound - 3, 'x'), BoundedReadOutcome::TooLarge,
            "one byte over the bound" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFileWithin(file(c.name, c.bytes), kBounds).m_outcome, c.expected) << c.why;
    // A refusal for the wrong kind keeps the header bytes, here the four of "<T5>", while a
    // refusal for size leaves the result empty, as the device test checks.
    const auto other = ReadFileWithin(file("other", "<T5>and more"), kBounds);
    EXPECT_EQ(std::string(other.m_bytes.begin(), other.m_bytes.end()), "<T5>")
        << "the first bytes stay, for the reader to say what they are not";
}

TEST_F(BoundedReadTest, AHugeSparseFileIsRefusedBeforeAByteIsRead)
{
    const auto path = m_folder.file("huge");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The claimed size is 1073741824 bytes, 1024 times the bound, though hardly anything is
    // stored.
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0) << "a 1 GB file that takes no disk";
    // The literal's own NUL is the fourth byte. With a valid header in place, only the size can be
    // the reason for refusal.
    ASSERT_EQ(::pwrite(fd, "Map", 4, 0), 4);
    // The offset has to start at 0, since the check after the read takes an unmoved offset as
    // proof that nothing was consumed.
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    const auto read = ReadDescriptorWithin(fd, kBounds);
    EXPECT_EQ(read.m_outcome, BoundedReadOutcome::TooLarge);
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << "not a byte was read";
    ::close(fd);
}

TEST_F(BoundedReadTest, AnEndlessDeviceStopsAtItsHeaderOrAtTheBound)
{
    const int fd = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadDescriptorWithin(fd, kBounds).m_outcome, BoundedReadOutcome::NotOfKind)
        << "zeros are no file of this kind";
    // A header length of 0 and no check let any start through, so the endless zeros can only be
    // stopped by the bound.
    const ReadBounds anyStart { kBound, 0, nullptr };
    const auto read = ReadDescriptorWithin(fd, anyStart);
    EXPECT_EQ(read.m_outcome, BoundedReadOutcome::TooLarge);
    EXPECT_TRUE(read.m_bytes.empty()) << "what was read is let go";
    ::close(fd);
}

TEST_F(BoundedReadTest, APipeThatGoesOnIsReadNoFurtherThanTheBoundAndOne)
{
    ::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Written by the writer thread alone and looked at here only after join, so it needs no lock.
    std::size_t written = 0;
    std::thread writer([&] {
        const std::string start = std::string("Map") + '\0';
        ::write(ends[1], start.data(), start.size());
        const std::vector<char> chunk(4096, 'x');
        // Until the reader closes its end: the writer then gets EPIPE (SIGPIPE is ignored here).
        for (ssize_t put; (put = ::write(ends[1], chunk.data(), chunk.size())) > 0;)
            written += std::size_t(put);
        ::close(ends[1]);
    });
    // The read end must be closed before the join: a writer blocked on a full pipe wakes with an
    // error only once no reader is left.
    const auto read = ReadDescriptorWithin(ends[0], kBounds);
    ::close(ends[0]);
    writer.join();
    EXPECT_EQ(read.m_outcome, BoundedReadOutcome::TooLarge);
    // The slack of 131072 bytes allows for what the pipe itself still holds when reading stops.
    // The four header bytes are not counted in written.
    EXPECT_LE(written, kBound + (std::size_t(1) << 17)) << "the reader stopped; the pipe's buffer holds the rest";
}

// The open of a FIFO waits for a writer; one that never comes would hold the reader for ever.
TEST_F(BoundedReadTest, AFifoNobodyWritesReadsAsEmptyWithoutWaiting)
{
    const auto fifo = m_folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Without a header check an empty input counts as read. Under kBounds the same emptiness would
    // be NotOfKind, as in the table of refusals.
    const auto read = ReadFileWithin(fifo, {kBound, 0, nullptr});
    EXPECT_EQ(read.m_outcome, BoundedReadOutcome::Read);
    EXPECT_TRUE(read.m_bytes.empty());
}

TEST_F(BoundedReadTest, AFolderOrAMissingFileAnswersTheSystemsError)
{
    // m_error carries the errno value of the failed call, so a folder and an absent file can be
    // told apart.
    EXPECT_EQ(ReadFileWithin(m_folder.path(), kBounds).m_error, EISDIR);
    EXPECT_EQ(ReadFileWithin(m_folder.file("missing"), kBounds).m_error, ENOENT);
}

} // namespace
