/*
 * Answers a repeated path from the nodes of the last successful walk, until a content change or a
 * failed walk forgets them.
 */
#include "files/HiveFile/CachedNodeTree.h"

bool CCachedNodeTree::WalkPath(std::u16string_view path, TreeNode*& parent, TreeNode*& folder, bool create)
{
    // The create flag does not matter here, because a remembered folder already exists.
    if (m_remembered && path == m_path) {
        parent = m_parent;
        folder = m_folder;
        return true;
    }
    if (!CNodeTree::WalkPath(path, parent, folder, create)) {
        forget();
        return false;
    }
    m_remembered = true;
    m_path = path;
    m_parent = parent;
    m_folder = folder;
    return true;
}

void CCachedNodeTree::forget()
{
    m_remembered = false;
    m_path.clear();
    m_folder = nullptr;
    m_parent = nullptr;
}
