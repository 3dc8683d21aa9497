#pragma once
// The tree view ("SysTreeView32"): items with texts, images and data in a tree, expanding and
// collapsing, one selected item, the TVN_* notifications, keyboard and mouse, check boxes
// (TVS_CHECKBOXES: state image 1 unchecked, 2 checked), label editing, and a vertical bar; the
// rows also scroll by the wheel and by dragging them, as a finger does.

#include "platform/controls/ControlWindow.h"
#include "platform/controls/LabelEditor.h"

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
    void onMouseMove(LPARAM point);
    void onButtonUp();
    void onScroll(WORD code);
    void scrollTo(int row);
    int rowsVisible() const;
    // After rows come or go or the size changes: keeps the first row in range and sets the bar.
    void relayout();
    void toggleCheck(Node* node);
    bool hasCheckBoxes() const { return style() & TVS_CHECKBOXES; }
    LRESULT editLabel(Node* node);
    void onEditTimer();
    void cancelPendingEdit();
    RECT labelRect(const Node* node) const;
    int labelLeft(const Node* node) const;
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
    bool m_inLayout = false;
    // A press on the rows: dragged beyond a few pixels, it scrolls them instead of clicking.
    struct Press {
        bool m_down = false;
        bool m_dragging = false;
        POINT m_at{};
        int m_top = 0;
        Node* m_node = nullptr;
        bool m_wasSelected = false;
    } m_press;
    LabelEditor m_editor;
    // The item a tap on its selected label will edit, once no second tap has come.
    static constexpr UINT_PTR kEditTimer = 1;
    Node* m_pendingEdit = nullptr;
};
