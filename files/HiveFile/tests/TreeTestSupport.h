/*
 * Builds byte data for tree values and turns a whole tree into text that tests can compare. The
 * byte builders supply the data that fillSampleTree passes to WriteValue, so that tests can share
 * one sample. The describe functions go the other way, walking the slots from the root down in
 * their stored order, so a change of order shows up as well as a change of value.
 */
#pragma once
// Builders and views shared by the tree-file tests.

#include "files/HiveFile/NodeTree.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace hive_test {

// Pairs up hex digits and skips whatever is not one, so spaces and line breaks may stand anywhere,
// even inside a pair. A last digit without a partner is dropped: "0A f" gives the single byte
// 0x0A.
inline std::vector<std::uint8_t> fromHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : hex) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            continue;
        // The first digit of a pair waits in high; -1 means that none is waiting.
        if (high < 0) {
            high = value;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
        high = -1;
    }
    return bytes;
}

// Copies the value in the machine's own byte order: 3 becomes 03 00 00 00 on a little-endian
// machine.
inline std::vector<std::uint8_t> longBytes(std::int32_t value)
{
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

inline std::vector<std::uint8_t> doubleBytes(double value)
{
    std::vector<std::uint8_t> bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// Writes the low byte of each UTF-16 unit first, whatever the machine's order, and ends with a
// two-byte terminator. "5.2.1" therefore gives 12 bytes: five units and the terminator.
inline std::vector<std::uint8_t> textBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// One line per node, indented by depth: name, kind and data in hex; "-" for an empty slot when
// slots are shown.
inline void describe(const TreeNode& folder, int depth, bool showEmptySlots, std::string& out)
{
    for (const auto& slot : folder.slots) {
        if (!slot) {
            if (showEmptySlots)
                out += std::string(2 * depth, ' ') + "-\n";
            continue;
        }
        out += std::string(2 * depth, ' ') + slot->name + " kind " + std::to_string(slot->kind);
        // The slot count includes empty slots, so two folders with different numbers of them
        // differ in the text even when the slots themselves are not shown.
        if (slot->isFolder()) {
            out += " slots " + std::to_string(slot->slots.size()) + "\n";
            describe(*slot, depth + 1, showEmptySlots, out);
            continue;
        }
        static const char digits[] = "0123456789ABCDEF";
        out += " data ";
        for (auto byte : slot->data) {
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
        out += "\n";
    }
}

// The root gets a line of its own here, since the walk prints only what lies in a folder's slots;
// its children therefore start at depth 1.
inline std::string describe(const CNodeTree& tree, bool showEmptySlots = false)
{
    std::string out = "root slots " + std::to_string(tree.root().slots.size()) + "\n";
    describe(tree.root(), 1, showEmptySlots, out);
    return out;
}

// A realistic small tree: the shape the converter writes for a trace, with every value kind, a
// deleted child leaving an empty slot, and a name with a character above ASCII.
inline void fillSampleTree(CNodeTree& tree)
{
    tree.WriteValue(u"DuveFile", u"Version", longBytes(3), LongNode);
    tree.WriteValue(u"DuveFile\\TraceStore", u"CLSID", std::vector<std::uint8_t>(16, 0xA5), ByteNode);
    tree.WriteValue(u"DuveFile\\TraceStore", u"SaveSoftwareVersion", textBytes(u"5.2.1"), UnicodeNode);
    tree.WriteValue(u"DuveFile\\TraceStore", u"Removed", longBytes(1), LongNode);
    tree.WriteValue(u"DuveFile\\TraceStore", u"SamplingPeriod", doubleBytes(2.5e-9), DoubleNode);
    tree.DeleteTag(u"DuveFile\\TraceStore", u"Removed");
    tree.WriteValue(u"DuveFile\\TraceStore\\Fibers\\Fiber0", u"Longueur\u00e9", doubleBytes(1234.5), DoubleNode);
    // A value with no bytes at all, so that a length of zero is covered.
    tree.WriteValue(u"DuveFile\\TraceStore\\Fibers\\Fiber0", u"Empty", {}, ByteNode);
    // 300 bytes is more than a one-byte length could count.
    tree.WriteValue(u"Preview", u"Samples", std::vector<std::uint8_t>(300, 0x3C), ByteNode);
}

} // namespace hive_test
