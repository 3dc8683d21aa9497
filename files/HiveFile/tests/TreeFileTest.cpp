/*
 * Checks saving and loading node trees as files on disk: round trips, files holding a preview
 * beside the main tree, and the result codes and system errors of failures. Each test works in its
 * own scratch folder, so counting the folder's entries shows whether a save left a temporary file
 * behind. Trees are compared through their describe text, files through their raw bytes. The file
 * locks and the FIFO use POSIX calls, while some expected error numbers are Windows ones.
 */
#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/TreeFile.h"
#include "files/HiveFile/TreeImage.h"

#include "TreeTestSupport.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace hive_test;
namespace fs = std::filesystem;

namespace {

// Gives each test a new folder in SetUp and removes it with its contents in TearDown, so file
// names can repeat between tests.
class TreeFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = duve::testing::makeScratchFolder("hive-file");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file(const char* name) const { return m_dir / name; }

    static std::vector<std::uint8_t> bytesOf(const fs::path& path) { return duve::testing::readWholeFile(path); }
    static void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Counts direct entries of any kind, without descending into subfolders.
    std::size_t entriesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

// Its content differs from that of fillSampleTree, so a comparison tells which of the two trees
// was loaded.
void fillPreview(CNodeTree& tree) { tree.WriteValue(u"Preview", u"Title", textBytes(u"quick look"), UnicodeNode); }

} // namespace

TEST_F(TreeFileTest, PlainAndCompressedTreesRoundTrip)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    for (bool compress : { false, true }) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        // The second pass saves over the file of the first, so this covers replacing an existing
        // file as well as creating one.
        ASSERT_TRUE(SaveTreeToFile(tree, file("trace.trc"), compress).ok());
        EXPECT_EQ(entriesInFolder(), 1u) << "no temporary is left beside the file";
        CCachedNodeTree copy;
        ASSERT_TRUE(LoadTreeFromFile(copy, file("trace.trc"), false).ok());
        EXPECT_EQ(describe(copy), describe(tree));
    }
}

TEST_F(TreeFileTest, FileWithPreviewGivesTheMainTreeOrThePreview)
{
    CCachedNodeTree preview;
    fillPreview(preview);
    CCachedNodeTree main;
    fillSampleTree(main);
    ASSERT_TRUE(SaveTreeWithPreview(preview, main, file("context.bdr")).ok());

    CCachedNodeTree loaded;
    ASSERT_TRUE(LoadTreeFromFile(loaded, file("context.bdr"), true).ok());
    EXPECT_EQ(describe(loaded), describe(main));
    // Loads into the tree that already holds the main content. The comparison below holds only if
    // loading replaces that content instead of merging into it.
    ASSERT_TRUE(LoadPreviewFromFile(loaded, file("context.bdr"), true).ok());
    EXPECT_EQ(describe(loaded), describe(preview));
}

TEST_F(TreeFileTest, PreviewOfAFileWithOneTreeIsMissingButTheTreeIsLoaded)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    ASSERT_TRUE(SaveTreeToFile(tree, file("one.trc"), true).ok());
    CCachedNodeTree loaded;
    // NoPreview is not a plain failure here: the call still fills the tree with the one image the
    // file has. A caller that treats the code as an error has nonetheless lost its previous
    // content.
    EXPECT_EQ(LoadPreviewFromFile(loaded, file("one.trc"), false).code, ETreeResult::NoPreview);
    EXPECT_EQ(describe(loaded), describe(tree));
}

TEST_F(TreeFileTest, OneImageFollowedBy36BytesIsReadAsOneImage)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(TreeFileWriter(tree, true, bytes).ok());
    // Adds exactly one header's length of bytes that form no valid header. The main load falls
    // back to the first image, and the preview load now succeeds with that same image, where the
    // unpadded file gives NoPreview.
    bytes.resize(bytes.size() + kTreeHeaderSize, 0xC3);
    writeBytes(file("padded.trc"), bytes);

    CCachedNodeTree main;
    ASSERT_TRUE(LoadTreeFromFile(main, file("padded.trc"), false).ok());
    EXPECT_EQ(describe(main), describe(tree));
    CCachedNodeTree preview;
    ASSERT_TRUE(LoadPreviewFromFile(preview, file("padded.trc"), false).ok());
    EXPECT_EQ(describe(preview), describe(tree));
}

TEST_F(TreeFileTest, FailedSavesLeaveTheExistingFileUntouched)
{
    CCachedNodeTree original;
    fillPreview(original);
    ASSERT_TRUE(SaveTreeToFile(original, file("kept.trc"), false).ok());
    const auto before = bytesOf(file("kept.trc"));

    // Another opener holds the file: the Windows sharing violation, error 32.
    const int holder = ::open(file("kept.trc").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // flock ties a lock to the open file description, not to the process, so a holder inside this
    // same process still conflicts with an exclusive lock taken through another open.
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    CCachedNodeTree other;
    fillSampleTree(other);
    const auto shared = SaveTreeToFile(other, file("kept.trc"), true);
    ::close(holder);
    EXPECT_EQ(shared.code, ETreeResult::SharingViolation);
    EXPECT_EQ(shared.systemError, 32);
    EXPECT_EQ(bytesOf(file("kept.trc")), before);
    // The refused save must not leave a partly written temporary next to the file.
    EXPECT_EQ(entriesInFolder(), 1u);

    const auto missingFolder = SaveTreeToFile(other, file("no-such-folder/x.trc"), true);
    EXPECT_EQ(missingFolder.code, ETreeResult::CannotCreate);
    EXPECT_NE(missingFolder.systemError, 0);
}

// A FIFO is written through, not locked and replaced: one nobody reads is refused at once instead
// of the save waiting for a reader, and one with a reader gets the file.
TEST_F(TreeFileTest, AFifoTakesTheFileOrIsRefusedWithoutWaiting)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    const auto fifo = file("fifo.trc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const auto unread = SaveTreeToFile(tree, fifo, false);
    EXPECT_EQ(unread.code, ETreeResult::CannotCreate);
    EXPECT_EQ(unread.systemError, 233) << "no process on the other end of the pipe";

    // With O_NONBLOCK, opening the read end succeeds at once even though no writer exists yet. A
    // blocking open would wait here forever, since the save starts later in this same thread.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(SaveTreeToFile(tree, fifo, false).ok());
    // Nothing is read until the save has returned, so the whole image has to fit in the pipe's own
    // buffer. One read then collects it.
    std::vector<std::uint8_t> carried(1 << 16);
    const auto got = ::read(reader, carried.data(), carried.size());
    ::close(reader);
    ASSERT_GT(got, 0);
    carried.resize(static_cast<std::size_t>(got));
    writeBytes(file("carried.trc"), carried);
    CCachedNodeTree copy;
    ASSERT_TRUE(LoadTreeFromFile(copy, file("carried.trc"), false).ok());
    EXPECT_EQ(describe(copy), describe(tree));
    // The path must still be the FIFO; a save that renamed a temporary over it would leave a
    // regular file.
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
}

TEST_F(TreeFileTest, FileThatCannotBeReadIsAReadFailureWithTheSystemError)
{
    CCachedNodeTree tree;
    const auto missing = LoadTreeFromFile(tree, file("absent.trc"), false);
    EXPECT_EQ(missing.code, ETreeResult::ReadFailed);
    EXPECT_EQ(missing.systemError, 2);
    EXPECT_NE(missing.detail.find("absent.trc"), std::string::npos);

    // A folder exists but has no content to read as a file, so it is reported with the same code
    // as a missing file.
    const auto folder = LoadTreeFromFile(tree, m_dir, false);
    EXPECT_EQ(folder.code, ETreeResult::ReadFailed);
}
