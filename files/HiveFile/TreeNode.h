#pragma once

#include "files/HiveFile/NodeType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One node of a tree. A folder's children sit in slots that keep their order; an emptied slot
// stays in place (null) until a new child takes it. The kind is kept as stored, so a node of an
// unknown kind read from a file survives a load and a save unchanged.
struct TreeNode {
    std::string name; // 8-bit, one byte per character code
    std::int32_t kind = FolderNode;
    std::vector<std::uint8_t> data;
    std::vector<std::unique_ptr<TreeNode>> slots;

    bool isFolder() const { return kind == FolderNode; }
    // The size stored in the image: a folder's child table takes 4 bytes per slot.
    std::size_t dataSize() const { return isFolder() ? slots.size() * 4 : data.size(); }
    std::size_t occupiedCount() const;
    // The index-th occupied slot's child (empty slots not counted), or null.
    TreeNode* occupiedChild(std::size_t index) const;
};

// Names are 8-bit: wide characters of code 0 to 255 map to the byte of the same code.
// A name that holds another character, a NUL or more than 255 characters has no 8-bit form.
std::optional<std::string> narrowNodeName(std::u16string_view name);
std::u16string widenNodeName(std::string_view name);
