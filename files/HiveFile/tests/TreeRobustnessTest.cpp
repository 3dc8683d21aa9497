/*
 * Feeds damaged tree images to TreeFileReader and checks how it answers. Both tests start from the
 * bytes TreeFileWriter makes of the sample tree, once plain and once compressed. One test cuts the
 * image short, where the read has to fail and say why; the other overwrites a few bytes, where the
 * read may also succeed.
 */
#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/TreeImage.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace hive_test;

namespace {

std::vector<std::uint8_t> sampleImage(bool compress)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    std::vector<std::uint8_t> image;
    EXPECT_TRUE(TreeFileWriter(tree, compress, image).ok());
    return image;
}

} // namespace

TEST(TreeFileRobustness, TruncationAtEveryByteIsACleanError)
{
    for (bool compress : { false, true }) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        const auto image = sampleImage(compress);
        // Runs from the empty image up to one byte short of the whole; the full length is left out
        // because that read should succeed.
        for (std::size_t size = 0; size < image.size(); ++size) {
            CCachedNodeTree tree;
            std::size_t consumed = 0;
            const auto result = TreeFileReader(tree, std::span(image).first(size), false, consumed);
            ASSERT_FALSE(result.ok()) << "cut at " << size;
            EXPECT_FALSE(result.detail.empty());
            // A failed read must leave no nodes behind, not even those that came before the cut.
            EXPECT_EQ(tree.root().occupiedCount(), 0u);
        }
    }
}

TEST(TreeFileRobustness, RandomMutationsNeverCrash)
{
    // The fixed seed draws the same mutations on each run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    for (bool compress : { false, true }) {
        const auto image = sampleImage(compress);
        for (int round = 0; round < 2000; ++round) {
            auto mutated = image;
            // One to four writes; two may hit the same position, or write the byte that was
            // already there.
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                const auto position = random() % mutated.size();
                mutated[position] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0xFF : random());
            }
            CCachedNodeTree tree;
            std::size_t consumed = 0;
            if (!TreeFileReader(tree, mutated, random() % 2 == 0, consumed).ok())
                continue;
            // Whatever was accepted must be a tree that can be written and read again.
            std::vector<std::uint8_t> again;
            ASSERT_TRUE(TreeFileWriter(tree, compress, again).ok());
            CCachedNodeTree copy;
            ASSERT_TRUE(TreeFileReader(copy, again, false, consumed).ok());
        }
    }
}
