/*
 * Looks up children by position among the filled slots and converts node names between UTF-16 and
 * their stored 8-bit form.
 */
#include "files/HiveFile/TreeNode.h"

namespace {
constexpr std::size_t kMaxNameLength = 255;
}

std::size_t TreeNode::occupiedCount() const
{
    std::size_t count = 0;
    for (const auto& slot : slots)
        count += slot ? 1 : 0;
    return count;
}

// With slots a, null, c, index 1 gives c: a lowers index to 0 and the null slot is skipped without
// counting.
TreeNode* TreeNode::occupiedChild(std::size_t index) const
{
    for (const auto& slot : slots) {
        if (!slot)
            continue;
        if (index == 0)
            return slot.get();
        --index;
    }
    return nullptr;
}

std::optional<std::string> narrowNodeName(std::u16string_view name)
{
    if (name.size() > kMaxNameLength)
        return std::nullopt;
    std::string narrow;
    narrow.reserve(name.size());
    for (char16_t c : name) {
        // A NUL would end the name in the image and not read back as written.
        if (c == 0 || c > 0xFF)
            return std::nullopt;
        narrow.push_back(static_cast<char>(c));
    }
    return narrow;
}

std::u16string widenNodeName(std::string_view name)
{
    std::u16string wide;
    wide.reserve(name.size());
    // Going through unsigned char stops sign extension: byte 0xE9 must widen to 0x00E9, not
    // 0xFFE9.
    for (char c : name)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}
