#pragma once

#include "files/HiveFile/TreeNode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What ChildInfo tells of one child.
struct NodeInfo {
    std::u16string name;
    std::int32_t kind = FolderNode;
    std::size_t size = 0;
};

// A tree of named nodes under a nameless root folder. Paths are backslash-separated folder names;
// empty components are skipped, so "", "\" and "\\\" all name the root.
//
// Unlike the heap-backed original, a path may not pass through a value: reading treats it as
// missing and writing refuses, instead of reading the value's bytes as a child table.
class CNodeTree {
public:
    static constexpr std::size_t kMaxPathLength = 259;
    // A folder's table grows by 3 slots (12 bytes) when full; the image keeps that size.
    static constexpr std::size_t kTableGrowth = 3;

    CNodeTree() = default;
    CNodeTree(const CNodeTree&) = delete;
    CNodeTree& operator=(const CNodeTree&) = delete;
    virtual ~CNodeTree() = default;

    const TreeNode& root() const { return m_root; }

    virtual bool WalkPath(std::u16string_view path, TreeNode*& parent, TreeNode*& folder, bool create);
    TreeNode* FindChild(const TreeNode& folder, std::u16string_view name) const;
    TreeNode* ChildAt(const TreeNode& folder, std::size_t index) const { return folder.occupiedChild(index); }
    // Null when the name has no 8-bit form or the folder is not a folder.
    TreeNode* CreateChild(TreeNode& folder, std::u16string_view name, std::int32_t kind, std::span<const std::uint8_t> bytes);
    void ReplaceValue(TreeNode& node, std::span<const std::uint8_t> bytes, std::int32_t kind);
    void DeleteNode(TreeNode& folder, TreeNode& node);

    bool DeletePath(std::u16string_view path);
    bool DeleteTag(std::u16string_view path, std::u16string_view name);

    // Fixed output: the number of bytes copied into it, or none when it was left as it was.
    std::optional<std::size_t> ReadValue(std::u16string_view path, std::u16string_view name,
        std::optional<std::span<const std::uint8_t>> defaultBytes, std::span<std::uint8_t> output, bool create,
        std::int32_t kind);
    // Growable output: true when it was filled from the stored value or the default.
    bool ReadValue(std::u16string_view path, std::u16string_view name,
        std::optional<std::span<const std::uint8_t>> defaultBytes, std::vector<std::uint8_t>& output, bool create,
        std::int32_t kind);
    // False when the path or the name cannot be stored (too long, a character above code 255,
    // a value standing where a folder is needed).
    bool WriteValue(std::u16string_view path, std::u16string_view name, std::span<const std::uint8_t> bytes,
        std::int32_t kind);
    std::optional<NodeInfo> ChildInfo(std::u16string_view path, std::size_t index);

    // Removes every child of the root.
    void Clear();
    // Takes over a root built elsewhere (a loaded image).
    void ReplaceContent(TreeNode&& root);

protected:
    // Called whenever nodes are freed, so that nothing keeps a pointer to them.
    virtual void ContentChanged() { }

private:
    TreeNode* findOrCreateStep(TreeNode& folder, std::u16string_view name, bool create);
    const TreeNode* findValue(std::u16string_view path, std::u16string_view name, bool create);

    TreeNode m_root;
};
