#pragma once

#include "files/HiveFile/NodeTree.h"

#include <string>

// The tree that RegistryFile uses: remembers the last path walked, so that the many reads and
// writes of a property bag under one path walk it once.
class CCachedNodeTree : public CNodeTree {
public:
    bool WalkPath(std::u16string_view path, TreeNode*& parent, TreeNode*& folder, bool create) override;

protected:
    void ContentChanged() override { forget(); }

private:
    void forget();

    bool m_remembered = false;
    std::u16string m_path;
    TreeNode* m_folder = nullptr;
    TreeNode* m_parent = nullptr;
};
