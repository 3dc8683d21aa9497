/*
 * Pins down the byte layout of a serialized node tree and what its reader accepts. Trees are built
 * in memory, written with bodyOf, which also checks the announced size, and compared with
 * hand-written hex or read back. A body starts with the length and offset of the root's slot
 * table. Each slot holds the offset of a 16-byte record, or 0 when empty, and a record gives name
 * offset, kind, data length and data offset. For a folder, kind 0, the data is its own slot table.
 */
#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/TreeBody.h"

#include "TreeBodyBytes.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace hive_test;

TEST(TreeBodyGolden, WrittenBodiesMatchTheirByteImages)
{
    struct Case {
        const char* why;
        void (*build)(CNodeTree&);
        const char* hex;
    };
    // Numbers are 32-bit little-endian and offsets count from the start of the body. In the second
    // image the root table's 14000000 leads to offset 20, where the record puts the name at 0x30 =
    // 48 and a 12-byte table at 0x24 = 36. The images end in 8 zero bytes, which is why an empty
    // tree takes 8 + 8 = 16.
    const std::array cases {
        Case { "an empty tree is 16 bytes", [](CNodeTree&) {}, "00000000 08000000 0000000000000000" },
        Case { "one folder of 4 characters holding one long of 1 character",
            [](CNodeTree& tree) { tree.WriteValue(u"abcd", u"x", longBytes(0x12345678), LongNode); },
            "0C000000 08000000"
            "14000000 00000000 00000000"           // root table, 3 slots, at 8
            "30000000 00000000 0C000000 24000000"  // folder record at 20
            "35000000 00000000 00000000"           // its table at 36
            "6162636400"                           // its name at 48
            "49000000 01000000 04000000 45000000"  // value record at 53
            "78563412"                             // data at 69
            "7800"                                 // name at 73
            "0000000000000000" },
        Case { "a folder whose second of three children was deleted keeps 3 slots",
            [](CNodeTree& tree) {
                for (auto name : { u"a", u"b", u"c" })
                    tree.WriteValue(u"F", name, {}, ByteNode);
                // The slot count stays 3 after the deletion, but the writer moves c up behind a,
                // so the gap ends up last in the table.
                tree.DeleteTag(u"F", u"b");
            },
            "0C000000 08000000"
            "14000000 00000000 00000000"
            "30000000 00000000 0C000000 24000000"  // folder F at 20
            "32000000 44000000 00000000"           // slots: a, c, then empty
            "4600"                                 // "F" at 48
            "42000000 02000000 00000000 42000000 6100" // "a" at 50, no data
            "54000000 02000000 00000000 54000000 6300" // "c" at 68
            "0000000000000000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CCachedNodeTree tree;
        c.build(tree);
        EXPECT_EQ(bodyOf(tree), fromHex(c.hex));
    }
}

TEST(TreeBodyGolden, ByteNodeWithDataAndTextValueAreLaidOutAfterTheirRecord)
{
    // The record of b at 20 ends at 36, where its 3 data bytes start, and its name follows at 39.
    // That puts the next record at 41 = 0x29, with no alignment padding. The text value counts its
    // terminating NUL: "hi" takes 6 bytes.
    CCachedNodeTree tree;
    tree.WriteValue(u"", u"b", fromHex("AA BB CC"), ByteNode);
    tree.WriteValue(u"", u"t", textBytes(u"hi"), UnicodeNode);
    EXPECT_EQ(bodyOf(tree),
        fromHex("0C000000 08000000 14000000 29000000 00000000"
                "27000000 02000000 03000000 24000000 AABBCC 6200"    // "b" at 20
                "3F000000 04000000 06000000 39000000 68006900 0000 7400" // "t" at 41
                "0000000000000000"));
}

TEST(TreeBodyRead, NormalReadCompactsSlotsAndReadOnlyReadKeepsThem)
{
    CCachedNodeTree tree;
    // The fourth child takes the folder's table from 3 slots to 6.
    for (auto name : { u"a", u"b", u"c", u"d" })
        tree.WriteValue(u"F", name, longBytes(1), LongNode);
    tree.DeleteTag(u"F", u"a");
    tree.DeleteTag(u"F", u"c");
    const auto body = bodyOf(tree);

    TreeNode compacted;
    ASSERT_TRUE(readTreeBody(body, false, compacted).ok());
    const auto& folder = *compacted.slots[0];
    // Two children need 3 slots, so a normal read sizes the table afresh instead of keeping the
    // stored 6.
    ASSERT_EQ(folder.slots.size(), 3u);
    EXPECT_EQ(folder.slots[0]->name, "b");
    EXPECT_EQ(folder.slots[1]->name, "d");
    EXPECT_FALSE(folder.slots[2]);

    // The stored table holds b and d in its first slots, then four empty ones.
    TreeNode kept;
    ASSERT_TRUE(readTreeBody(body, true, kept).ok());
    EXPECT_EQ(kept.slots.size(), 3u);
    EXPECT_EQ(kept.slots[0]->slots.size(), 6u);
}

TEST(TreeBodyRead, SampleTreeReadsBackAsWritten)
{
    CCachedNodeTree tree;
    fillSampleTree(tree);
    TreeNode root;
    ASSERT_TRUE(readTreeBody(bodyOf(tree), false, root).ok());
    CCachedNodeTree copy;
    copy.ReplaceContent(std::move(root));
    EXPECT_EQ(describe(copy), describe(tree));
    EXPECT_EQ(bodyOf(copy), bodyOf(tree));
}

TEST(TreeBodyRead, DamagedBodiesAreRefused)
{
    struct Case {
        const char* why;
        const char* hex;
    };
    // Images with a record place it at 12, after the 8-byte header and a single slot. The offset
    // FFFFFFFF matters because adding the 16-byte record size in 32 bits wraps to 15, which would
    // pass a plain bounds check. In the self-listing folder, the table at 28 holds 0C000000, the
    // offset of the folder's own record.
    const std::array cases {
        Case { "too short for the root header", "00000000 0800" },
        Case { "root table past the end", "10000000 08000000 00000000" },
        Case { "root table not whole slots", "03000000 08000000 000000 0000000000000000" },
        Case { "child record past the end", "04000000 08000000 F0000000 0000000000000000" },
        Case { "record offset near 4 GB", "04000000 08000000 FFFFFFFF 0000000000000000" },
        Case { "name without NUL", "04000000 08000000 0C000000 1C000000 01000000 00000000 1C000000 41414141" },
        Case { "name outside the body", "04000000 08000000 0C000000 FF000000 01000000 00000000 1C000000 0000000000000000" },
        Case { "value past the end", "04000000 08000000 0C000000 1C000000 01000000 FFFFFF7F 1C000000 4100000000000000" },
        Case { "folder listing itself", "04000000 08000000 0C000000 20000000 00000000 04000000 1C000000 0C000000 4600 0000000000000000" },
        Case { "folder table not whole slots", "04000000 08000000 0C000000 1E000000 00000000 02000000 1C000000 0000 4600 0000000000000000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TreeNode root;
        const auto result = readTreeBody(fromHex(c.hex), false, root);
        EXPECT_EQ(result.code, ETreeResult::ReadFailed);
        EXPECT_FALSE(result.detail.empty());
    }
}

TEST(TreeBodyRead, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // Each folder record's table points at the next record: 100000 levels in one body.
    constexpr std::uint32_t levels = 100000;
    std::vector<std::uint8_t> body = fromHex("04000000 08000000 0C000000");
    for (std::uint32_t level = 0; level < levels; ++level) {
        const auto record = static_cast<std::uint32_t>(body.size());
        // A level takes 22 bytes: the 16-byte record, its one-slot table at record + 16 and the
        // name "F" with its NUL at record + 20. The first record is at 12, so the next is at 34.
        // The last level stores 0, an empty slot, which ends the chain.
        const auto next = level + 1 < levels ? record + 22 : 0;
        for (auto value : { record + 20, 0u, 4u, record + 16, next }) {
            const auto bytes = longBytes(static_cast<std::int32_t>(value));
            body.insert(body.end(), bytes.begin(), bytes.end());
        }
        body.insert(body.end(), { 'F', 0 });
    }
    // Adds the 8 closing zero bytes that written bodies have, leaving the depth as the reason for
    // refusal.
    body.resize(body.size() + 8);
    TreeNode root;
    EXPECT_EQ(readTreeBody(body, false, root).code, ETreeResult::ReadFailed);
}
