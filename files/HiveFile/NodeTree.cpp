/*
 * Keeps a tree of folders and values in memory, addressed by backslash-separated paths. The path
 * operations go through WalkPath, which turns a path into a folder and the node above it, and then
 * look up, create, replace or remove a child there. Each node below the root is owned by a slot of
 * its parent's table, so emptying a slot frees the whole subtree. Pointers kept from an earlier
 * walk may dangle after that, which is why removals end in ContentChanged.
 */
#include "files/HiveFile/NodeTree.h"

#include <algorithm>

namespace {

// Splits at backslashes, skipping empty components.
std::vector<std::u16string_view> splitPath(std::u16string_view path)
{
    std::vector<std::u16string_view> components;
    // Leading, trailing and doubled backslashes make no difference: "\A\\B\" gives A and B, and an
    // empty path gives no components.
    while (!path.empty()) {
        const auto end = path.find(u'\\');
        const auto component = path.substr(0, end);
        if (!component.empty())
            components.push_back(component);
        if (end == std::u16string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return components;
}

void copyInto(std::span<std::uint8_t> output, std::span<const std::uint8_t> bytes, std::size_t& copied)
{
    // Output that is too small gets the leading bytes only, and the count tells how many.
    copied = std::min(output.size(), bytes.size());
    std::copy_n(bytes.begin(), copied, output.begin());
}

} // namespace

bool CNodeTree::WalkPath(std::u16string_view path, TreeNode*& parent, TreeNode*& folder, bool create)
{
    if (path.size() > kMaxPathLength)
        return false;
    TreeNode* current = &m_root;
    // With no components both results stay at the root, which is how DeletePath recognises the
    // whole tree. For "A\B" the parent is A and the folder B.
    TreeNode* above = &m_root;
    for (auto component : splitPath(path)) {
        above = current;
        // Folders created before a later step fails stay in the tree; parent and folder are set
        // only on success.
        current = findOrCreateStep(*current, component, create);
        if (!current)
            return false;
    }
    parent = above;
    folder = current;
    return true;
}

TreeNode* CNodeTree::findOrCreateStep(TreeNode& folder, std::u16string_view name, bool create)
{
    if (auto* child = FindChild(folder, name))
        return child->isFolder() ? child : nullptr;
    if (!create)
        return nullptr;
    return CreateChild(folder, name, FolderNode, {});
}

TreeNode* CNodeTree::FindChild(const TreeNode& folder, std::u16string_view name) const
{
    // Names are stored narrow, so one that cannot be converted matches no child.
    const auto narrow = narrowNodeName(name);
    if (!narrow || !folder.isFolder())
        return nullptr;
    // Deleted children leave empty slots behind, hence the null check.
    for (const auto& slot : folder.slots) {
        if (slot && slot->name == *narrow)
            return slot.get();
    }
    return nullptr;
}

TreeNode* CNodeTree::CreateChild(TreeNode& folder, std::u16string_view name, std::int32_t kind,
    std::span<const std::uint8_t> bytes)
{
    auto narrow = narrowNodeName(name);
    if (!narrow || !folder.isFolder())
        return nullptr;
    // The first empty slot is reused before the table grows, so a new child can come ahead of
    // older ones.
    auto slot = std::find(folder.slots.begin(), folder.slots.end(), nullptr);
    if (slot == folder.slots.end()) {
        // Resizing invalidates iterators, so the first new slot is found again by its index.
        const auto first = folder.slots.size();
        folder.slots.resize(first + kTableGrowth);
        slot = folder.slots.begin() + static_cast<std::ptrdiff_t>(first);
    }
    auto node = std::make_unique<TreeNode>();
    node->name = std::move(*narrow);
    node->kind = kind;
    if (kind != FolderNode)
        node->data.assign(bytes.begin(), bytes.end());
    *slot = std::move(node);
    // The slot holds a pointer to the node, so this address stays valid when the table grows
    // later.
    return slot->get();
}

void CNodeTree::ReplaceValue(TreeNode& node, std::span<const std::uint8_t> bytes, std::int32_t kind)
{
    const bool hadChildren = !node.slots.empty();
    node.slots.clear();
    node.data.clear();
    if (kind != FolderNode)
        node.data.assign(bytes.begin(), bytes.end());
    node.kind = kind;
    // A folder turned into a value loses its subtree; unlike the original it is freed, not leaked.
    if (hadChildren)
        ContentChanged();
}

void CNodeTree::DeleteNode(TreeNode& folder, TreeNode& node)
{
    // The slot is emptied, not erased, so the siblings keep their places. Once it is reset, the
    // node reference is dead and must not be used.
    for (auto& slot : folder.slots) {
        if (slot.get() == &node) {
            slot.reset();
            ContentChanged();
            return;
        }
    }
}

bool CNodeTree::DeletePath(std::u16string_view path)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    if (!WalkPath(path, parent, folder, false))
        return false;
    // The root sits in no slot and cannot be removed, so deleting it means emptying it.
    if (folder == &m_root)
        Clear();
    else
        DeleteNode(*parent, *folder);
    return true;
}

bool CNodeTree::DeleteTag(std::u16string_view path, std::u16string_view name)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    TreeNode* child = nullptr;
    if (WalkPath(path, parent, folder, false))
        child = FindChild(*folder, name);
    if (child)
        DeleteNode(*folder, *child);
    return child != nullptr;
}

const TreeNode* CNodeTree::findValue(std::u16string_view path, std::u16string_view name, bool create)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    if (!WalkPath(path, parent, folder, create))
        return nullptr;
    return FindChild(*folder, name);
}

std::optional<std::size_t> CNodeTree::ReadValue(std::u16string_view path, std::u16string_view name,
    std::optional<std::span<const std::uint8_t>> defaultBytes, std::span<std::uint8_t> output, bool create,
    std::int32_t kind)
{
    std::vector<std::uint8_t> value;
    // The value is read whole and then cut to the output, so the result is the number of bytes
    // copied, not the stored size.
    if (!ReadValue(path, name, defaultBytes, value, create, kind))
        return std::nullopt;
    std::size_t copied = 0;
    copyInto(output, value, copied);
    return copied;
}

bool CNodeTree::ReadValue(std::u16string_view path, std::u16string_view name,
    std::optional<std::span<const std::uint8_t>> defaultBytes, std::vector<std::uint8_t>& output, bool create,
    std::int32_t kind)
{
    if (const auto* node = findValue(path, name, create)) {
        // The stored kind is not examined: a folder reads as its (empty) data.
        output = node->data;
        return true;
    }
    if (!defaultBytes)
        return false;
    // The outcome of the write is not looked at: the caller gets the default even if it could not
    // be stored, as with a path that is too long.
    if (create)
        WriteValue(path, name, *defaultBytes, kind);
    output.assign(defaultBytes->begin(), defaultBytes->end());
    return true;
}

bool CNodeTree::WriteValue(std::u16string_view path, std::u16string_view name, std::span<const std::uint8_t> bytes,
    std::int32_t kind)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    // Writing creates the missing folders of the path, unlike the deletions and ChildInfo, which
    // pass false.
    if (!WalkPath(path, parent, folder, true))
        return false;
    if (auto* node = FindChild(*folder, name)) {
        ReplaceValue(*node, bytes, kind);
        return true;
    }
    return CreateChild(*folder, name, kind, bytes) != nullptr;
}

std::optional<NodeInfo> CNodeTree::ChildInfo(std::u16string_view path, std::size_t index)
{
    TreeNode* parent = nullptr;
    TreeNode* folder = nullptr;
    // A lookup by index must not add folders, so an unknown path simply has no children to report.
    if (!WalkPath(path, parent, folder, false))
        return std::nullopt;
    const auto* child = ChildAt(*folder, index);
    if (!child)
        return std::nullopt;
    return NodeInfo { widenNodeName(child->name), child->kind, child->dataSize() };
}

void CNodeTree::Clear()
{
    // Only the children go; the root object itself stays, so its address remains good.
    m_root.slots.clear();
    ContentChanged();
}

void CNodeTree::ReplaceContent(TreeNode&& root)
{
    m_root = std::move(root);
    // The incoming root may carry a name, kind or data of its own. The kind has to be a folder, or
    // FindChild and CreateChild would refuse the root.
    m_root.name.clear();
    m_root.kind = FolderNode;
    m_root.data.clear();
    ContentChanged();
}
