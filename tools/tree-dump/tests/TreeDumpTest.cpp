/*
 * Runs the built tree-dump as a separate process on files made with the tree library's own
 * writers, then checks its exit status and printed text. The fixture gives each test a scratch
 * folder and removes it afterwards. One test compares the whole output for a file of two images;
 * the other shortens a file and expects a failure.
 */
#include "files/HiveFile/CachedNodeTree.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"
#include "files/HiveFile/TreeFile.h"
#include "files/HiveFile/TreeImage.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Run {
    int status = -1;
    std::string output;
};

// Runs tree-dump with stderr folded into stdout.
Run runTreeDump(const fs::path& file)
{
    // The single quotes keep the shell from splitting paths at spaces; the paths themselves must
    // hold no single quote.
    const auto command = "'" + (duve::testing::binDir() / "tree-dump").string() + "' '" + file.string() + "' 2>&1";
    auto run = duve::testing::runCommand(command);
    return { run.exitCode, std::move(run.output) };
}

// Copies the value's memory as it lies, so numbers come out in the byte order of the machine
// running the test.
std::vector<std::uint8_t> bytesOf(const void* value, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    return { bytes, bytes + size };
}

class TreeDumpTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = duve::testing::makeScratchFolder("tree-dump");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

} // namespace

TEST_F(TreeDumpTest, PrintsEveryImageWithItsNodesAndValues)
{
    CCachedNodeTree preview;
    const std::int32_t count = -5;
    preview.WriteValue(u"P", u"count", bytesOf(&count, 4), LongNode);
    CCachedNodeTree main;
    const double gain = 0.25;
    // With its terminator the array holds five units, so sizeof gives 10 bytes. The expected
    // output has no trace of the terminator because the dump drops it.
    const char16_t text[] = u"caf\u00e9";
    main.WriteValue(u"DuveFile\\Trace", u"Gain", bytesOf(&gain, 8), DoubleNode);
    main.WriteValue(u"DuveFile\\Trace", u"Comment", bytesOf(text, sizeof text), UnicodeNode);
    main.WriteValue(u"DuveFile", u"Raw", std::vector<std::uint8_t> { 0x01, 0xAB }, ByteNode);
    // Kind 9 matches none of the kinds valueText names, so it reaches the default case and prints
    // its number, size and bytes.
    main.WriteValue(u"DuveFile", u"Odd", std::vector<std::uint8_t> { 0x07 }, 9);
    ASSERT_TRUE(SaveTreeWithPreview(preview, main, m_dir / "both.trc").ok());

    // The preview is also written alone to learn its length, which is the offset where the second
    // image must start.
    std::vector<std::uint8_t> firstImage;
    ASSERT_TRUE(TreeFileWriter(preview, true, firstImage).ok());

    const auto run = runTreeDump(m_dir / "both.trc");
    EXPECT_EQ(run.status, 0);
    // The body sizes are literal, so a change in how trees are encoded or compressed alters this
    // text as well. Siblings are expected in the order they were written.
    EXPECT_EQ(run.output,
        "image 1 at byte 0: \"AppReg Format Ex  \", version 2, compressed, body 84 bytes\n"
        "  P\\\n"
        "    count = long -5\n"
        "image 2 at byte " + std::to_string(firstImage.size())
            + ": \"AppReg Format Ex  \", version 2, compressed, body 205 bytes\n"
        "  DuveFile\\\n"
        "    Trace\\\n"
        "      Gain = double 0.25\n"
        "      Comment = text \"caf\xC3\xA9\"\n"
        "    Raw = bytes[2] 01 AB\n"
        "    Odd = kind 9, 1 bytes: 07\n");
}

TEST_F(TreeDumpTest, DamagedFileIsReportedWithAFailingStatus)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"A", u"v", std::vector<std::uint8_t> { 1, 2, 3 }, ByteNode);
    ASSERT_TRUE(SaveTreeToFile(tree, m_dir / "cut.trc", false).ok());
    // Taking one byte off the end leaves the header as it was, with less data behind it.
    fs::resize_file(m_dir / "cut.trc", fs::file_size(m_dir / "cut.trc") - 1);

    const auto run = runTreeDump(m_dir / "cut.trc");
    EXPECT_EQ(run.status, 1);
    // Looks for a fragment because the full message also holds the scratch path.
    EXPECT_NE(run.output.find("cut short"), std::string::npos) << run.output;
}
