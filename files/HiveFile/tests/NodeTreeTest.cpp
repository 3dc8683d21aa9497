/*
 * Tests the node tree directly, without the COM layer: path walking, name limits, reads with
 * defaults, slot reuse, deletion and enumeration. Each test builds a small tree through WriteValue
 * and checks it through reads, child lists or the text that describe gives. Several tests visit a
 * path before changing the tree, because the cached tree remembers a walked path and must not
 * answer from it once the nodes are gone.
 */
#include "files/HiveFile/CachedNodeTree.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace hive_test;

namespace {

// Gives the folder node itself, so tests can compare identity. Nodes are held by unique_ptr, so
// the pointer stays good while slot tables grow, but not after the node is deleted or replaced.
// With create left false, a missing path gives null.
TreeNode* folderAt(CNodeTree& tree, std::u16string_view path, bool create = false)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    return tree.WalkPath(path, parent, folder, create) ? folder : nullptr;
}

// Counts upward until ChildInfo has no answer, so a missing folder and an empty one both give an
// empty list. Names are narrowed character by character, which is enough for the ASCII names used
// here.
std::vector<std::string> childNames(CNodeTree& tree, std::u16string_view path)
{
    std::vector<std::string> names;
    for (std::size_t i = 0;; ++i) {
        const auto info = tree.ChildInfo(path, i);
        if (!info)
            return names;
        names.push_back(std::string(info->name.begin(), info->name.end()));
    }
}

} // namespace

TEST(NodeTreePaths, EmptyComponentsAreSkipped)
{
    CCachedNodeTree tree;
    auto* folder = folderAt(tree, u"A\\B", true);
    ASSERT_NE(folder, nullptr);
    struct Case {
        std::u16string_view path;
        const TreeNode* expected;
    };
    // Paths without any named component all mean the root. The others must reach the very node
    // created as A\B, not a second folder with an empty name in between.
    const std::array cases {
        Case { u"", &tree.root() },
        Case { u"\\", &tree.root() },
        Case { u"\\\\\\", &tree.root() },
        Case { u"A\\\\B", folder },
        Case { u"A\\B\\", folder },
        Case { u"\\A\\B", folder },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(folderAt(tree, c.path), c.expected);
    }
}

TEST(NodeTreePaths, NamesDifferingInCaseAreDifferentChildren)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"", u"Name", longBytes(1), LongNode);
    tree.WriteValue(u"", u"name", longBytes(2), LongNode);
    EXPECT_EQ(childNames(tree, u""), (std::vector<std::string> { "Name", "name" }));
}

TEST(NodeTreePaths, WritingCreatesFoldersAndReadingWithoutCreateDoesNot)
{
    CCachedNodeTree tree;
    std::vector<std::uint8_t> out;
    // A read without create and without a default must fail and leave no X behind, not even an
    // empty folder.
    EXPECT_FALSE(tree.ReadValue(u"X\\Y", u"v", std::nullopt, out, false, LongNode));
    EXPECT_TRUE(childNames(tree, u"").empty());

    ASSERT_TRUE(tree.WriteValue(u"X\\Y", u"v", longBytes(7), LongNode));
    EXPECT_EQ(childNames(tree, u""), std::vector<std::string> { "X" });
    EXPECT_EQ(childNames(tree, u"X"), std::vector<std::string> { "Y" });
}

// A value cannot act as a folder. The dump at the end shows that the refused write neither turned
// v into a folder nor changed its bytes.
TEST(NodeTreePaths, PathThroughAValueIsMissingForReadsAndRefusedForWrites)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"A", u"v", longBytes(1), LongNode);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(tree.ReadValue(u"A\\v", u"w", std::nullopt, out, false, LongNode));
    EXPECT_FALSE(tree.WriteValue(u"A\\v", u"w", longBytes(2), LongNode));
    EXPECT_EQ(describe(tree), "root slots 3\n  A kind 0 slots 3\n    v kind 1 data 01000000\n");
}

TEST(NodeTreePaths, LimitsOnPathsAndNames)
{
    struct Case {
        std::u16string path;
        std::u16string name;
        bool stored;
        const char* why;
    };
    // The first path has 259 characters, below the path limit, so its single long component is
    // what gets it refused. In the third case both components fit, but 130 + 1 + 129 = 260 is too
    // long as a whole. The second case shows that the name is not counted into the path length.
    const std::array cases {
        Case { std::u16string(259, u'p'), u"v", false, "a component above 255 characters" },
        Case { std::u16string(255, u'p'), std::u16string(255, u'n'), true, "both at their limits" },
        Case { std::u16string(130, u'p') + u"\\" + std::u16string(129, u'q'), u"v", false, "a path of 260 characters" },
        Case { u"P", std::u16string(256, u'n'), false, "a name of 256 characters" },
        Case { u"P", u"\u0100", false, "a character above code 255" },
        Case { u"P", std::u16string(u"a\0b", 3), false, "a NUL inside the name" },
        Case { u"P", u"\u00ff", true, "code 255 is kept as one byte" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CCachedNodeTree tree;
        EXPECT_EQ(tree.WriteValue(c.path, c.name, longBytes(1), LongNode), c.stored);
        std::vector<std::uint8_t> out;
        // A refused write must not leave something readable under the same path and name.
        EXPECT_EQ(tree.ReadValue(c.path, c.name, std::nullopt, out, false, LongNode), c.stored);
    }
}

TEST(NodeTreeValues, MissingValueWithCreateAndDefaultIsStoredWithTheRequestedKind)
{
    CCachedNodeTree tree;
    std::vector<std::uint8_t> out;
    const auto fallback = textBytes(u"abc");
    ASSERT_TRUE(tree.ReadValue(u"F", u"t", std::span<const std::uint8_t>(fallback), out, true, UnicodeNode));
    EXPECT_EQ(out, fallback);
    const auto info = tree.ChildInfo(u"F", 0);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, UnicodeNode);
    // Three characters and the NUL at two bytes each give 8.
    EXPECT_EQ(info->size, 8u);
}

TEST(NodeTreeValues, MissingValueWithoutCreateGivesTheDefaultAndStoresNothing)
{
    CCachedNodeTree tree;
    std::array<std::uint8_t, 4> out { 9, 9, 9, 9 };
    const auto fallback = longBytes(0x01020304);
    // The result is the number of bytes delivered, here the 4 of the default. The output starts as
    // nines so that the copy is visible.
    EXPECT_EQ(tree.ReadValue(u"F", u"t", std::span<const std::uint8_t>(fallback), out, false, LongNode), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), fallback);
    // Asking again without a default fails, which proves that the read before did not store the
    // fallback.
    EXPECT_FALSE(tree.ReadValue(u"F", u"t", std::nullopt, out, false, LongNode));
    EXPECT_TRUE(childNames(tree, u"").empty());
}

// The count returned is the stored length, 2, not the size of the output. The upper bytes stay 0,
// so on a little-endian machine the output reads as 0x1234.
TEST(NodeTreeValues, ShortStoredValueFillsOnlyTheLowBytesOfAFixedOutput)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"", u"short", fromHex("34 12"), ByteNode);
    std::array<std::uint8_t, 4> out {};
    EXPECT_EQ(tree.ReadValue(u"", u"short", std::nullopt, out, false, LongNode), 2u);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4> { 0x34, 0x12, 0, 0 }));
}

// Writing value A destroys the folder A together with B. The remembered path to A\B then refers to
// freed nodes, so the tree has to forget it before the read and write that follow.
TEST(NodeTreeValues, ValueWrittenOverAFolderReplacesItsSubtree)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"A\\B", u"deep", longBytes(1), LongNode);
    ASSERT_NE(folderAt(tree, u"A\\B"), nullptr); // remembered
    tree.WriteValue(u"", u"A", longBytes(5), LongNode);

    EXPECT_EQ(describe(tree), "root slots 3\n  A kind 1 data 05000000\n");
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(tree.ReadValue(u"A\\B", u"deep", std::nullopt, out, false, LongNode));
    EXPECT_FALSE(tree.WriteValue(u"A\\B", u"deep", longBytes(2), LongNode));
}

TEST(NodeTreeSlots, DeletedChildLeavesASlotThatTheNextChildTakes)
{
    CCachedNodeTree tree;
    for (auto name : { u"one", u"two", u"three" })
        tree.WriteValue(u"F", name, longBytes(1), LongNode);
    EXPECT_TRUE(tree.DeleteTag(u"F", u"two"));
    EXPECT_EQ(childNames(tree, u"F"), (std::vector<std::string> { "one", "three" }));
    // Positions count filled slots, so after the deletion only 0 and 1 exist although the table
    // has not shrunk.
    EXPECT_FALSE(tree.ChildInfo(u"F", 2));

    tree.WriteValue(u"F", u"new", longBytes(1), LongNode);
    // "new" comes second, not last: it took the slot that "two" left, and enumeration follows slot
    // order.
    EXPECT_EQ(childNames(tree, u"F"), (std::vector<std::string> { "one", "new", "three" }));
}

TEST(NodeTreeSlots, TableGrowsByThreeSlots)
{
    CCachedNodeTree tree;
    for (auto name : { u"a", u"b", u"c", u"d" })
        tree.WriteValue(u"F", name, longBytes(1), LongNode);
    const auto info = tree.ChildInfo(u"", 0);
    ASSERT_TRUE(info);
    // The fourth child makes the table grow from 3 to 6 slots, and a folder's size is 4 bytes per
    // slot, filled or not: 6 * 4 = 24.
    EXPECT_EQ(info->size, 24u);
    EXPECT_EQ(folderAt(tree, u"F")->occupiedCount(), 4u);
}

TEST(NodeTreeDelete, EmptyPathRemovesEveryChildOfTheRoot)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    EXPECT_TRUE(tree.DeletePath(u""));
    EXPECT_TRUE(childNames(tree, u"").empty());
    // The root itself survives and accepts new children.
    EXPECT_TRUE(tree.WriteValue(u"", u"again", longBytes(1), LongNode));
}

TEST(NodeTreeDelete, DeletedPathIsNotFoundThroughTheRememberedPath)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"A\\B", u"v", longBytes(1), LongNode);
    std::vector<std::uint8_t> out;
    // This read makes the tree remember A\B, so the checks after the deletion would fail if the
    // remembered path were still used.
    ASSERT_TRUE(tree.ReadValue(u"A\\B", u"v", std::nullopt, out, false, LongNode));
    EXPECT_TRUE(tree.DeletePath(u"A\\B"));
    EXPECT_FALSE(tree.ReadValue(u"A\\B", u"v", std::nullopt, out, false, LongNode));
    EXPECT_FALSE(tree.DeletePath(u"A\\B"));
    EXPECT_EQ(childNames(tree, u"A"), std::vector<std::string> {});
}

TEST(NodeTreeDelete, MissingTagIsReportedAsNotDeleted)
{
    CCachedNodeTree tree;
    tree.WriteValue(u"A", u"v", longBytes(1), LongNode);
    EXPECT_FALSE(tree.DeleteTag(u"A", u"w"));
    // A missing folder counts as not deleted, just like a missing tag in an existing folder.
    EXPECT_FALSE(tree.DeleteTag(u"B", u"v"));
    EXPECT_TRUE(tree.DeleteTag(u"A", u"v"));
}

TEST(NodeTreeEnumeration, SkipsEmptySlots)
{
    CCachedNodeTree tree;
    for (auto name : { u"s0", u"s1", u"s2" })
        tree.WriteValue(u"F", name, longBytes(1), LongNode);
    tree.DeleteTag(u"F", u"s1");
    EXPECT_EQ(tree.ChildInfo(u"F", 0)->name, u"s0");
    EXPECT_EQ(tree.ChildInfo(u"F", 1)->name, u"s2");
    EXPECT_FALSE(tree.ChildInfo(u"F", 2));
    EXPECT_FALSE(tree.ChildInfo(u"Missing", 0));
}
