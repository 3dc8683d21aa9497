#pragma once
// The tree view ("SysTreeView32"), basic: items with texts, images and data in a tree, expanding
// and collapsing, one selected item, the TVN_* notifications, keyboard and mouse.

#include "platform/controls/ControlWindow.h"

#include <memory>
#include <set>
#include <vector>

class TreeView : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Node {
        std::u16string text;
        int image = 0;
        int selectedImage = 0;
        LPARAM param = 0;
        UINT state = 0;
        int childrenFlag = 0;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    static HTREEITEM handleOf(const Node* node) { return reinterpret_cast<HTREEITEM>(const_cast<Node*>(node)); }
    // The node behind a handle, or null for a handle that is not one of this tree's items.
    Node* nodeOf(HTREEITEM item) const;
    std::vector<std::unique_ptr<Node>>& siblingsOf(Node* parent);

    LRESULT insert(const TVINSERTSTRUCTW* insert);
    LRESULT remove(HTREEITEM item);
    void forget(Node* node);
    LRESULT expand(UINT action, Node* node, bool byUser);
    LRESULT nextItem(UINT relation, HTREEITEM item) const;
    LRESULT select(Node* node, UINT action);
    LRESULT getItem(TVITEMW* item) const;
    LRESULT setItem(const TVITEMW* item);
    LRESULT itemRect(bool textOnly, RECT* rect) const;
    LRESULT hitTest(TVHITTESTINFO* info) const;
    void ensureVisible(Node* node);
    void onButtonDown(UINT message, LPARAM point);
    void onKeyDown(WPARAM key);
    void fillNodeItem(const Node* node, TVITEMW& item) const;

    std::vector<Node*> visibleNodes() const;
    int depthOf(const Node* node) const;
    int rowHeight() const;
    int rowOf(const Node* node) const;
    void paintNode(HDC dc, const Node* node, int row);
    void paintLines(HDC dc, const Node* node, int x, int top, int middle);
    bool hasNextSibling(const Node* node) const;

    std::vector<std::unique_ptr<Node>> m_roots;
    std::set<const Node*> m_live;
    Node* m_selected = nullptr;
    int m_top = 0;
    int m_indent = 19;
    HIMAGELIST m_images = nullptr;
};
