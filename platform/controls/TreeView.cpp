/*
 * Runs a tree control from its window messages: handle() turns TVM_* requests and mouse, key,
 * timer and scroll input into changes to a forest of nodes, and paint() draws it. m_roots and each
 * node's children own the nodes, while m_live holds the addresses accepted as handles, so incoming
 * handles go through nodeOf first. Rows are not stored: visibleNodes rebuilds them from the
 * expanded bits, and m_top is an index into that list. insert, remove and expand end in relayout,
 * which clamps m_top and sets the scroll bar. Notifications run the parent's code in the middle of
 * an operation, so their order against state changes matters.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/WindowScrollApi.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kBoxSize = 9;
// Together with a gap of 4 this is the width of the check column. hitTest, labelLeft and paintNode
// each add the same sum, so a change to the gap must be made in all three.
constexpr int kTreeCheckSize = 13;
constexpr int kTreeDragDistance = 6;
// The state image index sits in bits 12 to 15 of the item state (TVIS_STATEIMAGEMASK): 1 means
// unchecked, 2 checked, and 0 no state image.
constexpr UINT kTreeUnchecked = 1u << 12;
constexpr UINT kTreeChecked = 2u << 12;

} // namespace

LRESULT TreeView::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move the focus between its controls,
        // and onKeyDown would not see them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_STYLECHANGED:
        invalidate();
        return 0;
    case TVM_INSERTITEMW:
        return insert(reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
    case TVM_DELETEITEM:
        return remove(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return expand(static_cast<UINT>(wParam), nodeOf(reinterpret_cast<HTREEITEM>(lParam)), false);
    case TVM_GETNEXTITEM:
        return nextItem(static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SELECTITEM:
        if (wParam != TVGN_CARET)
            return FALSE;
        // nodeOf turns a null or unknown handle into a null node, and selecting that clears the
        // selection.
        return select(nodeOf(reinterpret_cast<HTREEITEM>(lParam)), TVC_UNKNOWN);
    case TVM_GETITEMW:
        return getItem(reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW:
        return setItem(reinterpret_cast<const TVITEMW*>(lParam));
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_live.size());
    case TVM_GETITEMRECT:
        return itemRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_HITTEST:
        return hitTest(reinterpret_cast<TVHITTESTINFO*>(lParam));
    case TVM_ENSUREVISIBLE: {
        auto* node = nodeOf(reinterpret_cast<HTREEITEM>(lParam));
        if (!node)
            return FALSE;
        ensureVisible(node);
        return TRUE;
    }
    case TVM_SETIMAGELIST: {
        // The previous list goes back to the caller; nothing here destroys either list.
        auto old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        // The floor of 13 leaves the 9 pixel expand box 2 pixels on each side, so an indent of 5
        // is stored as 13.
        m_indent = std::max(kBoxSize + 4, static_cast<int>(wParam));
        invalidate();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(message, lParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        onButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        // Capture has gone to another window or was released, so the button-up may never arrive;
        // dropping the press keeps later moves from scrolling the tree.
        m_press = {};
        return 0;
    case WM_TIMER:
        if (wParam != kEditTimer)
            return handleDefault(message, wParam, lParam);
        onEditTimer();
        return 0;
    case WM_VSCROLL:
        onScroll(LOWORD(wParam));
        return 0;
    case WM_SIZE:
        relayout();
        return 0;
    case TVM_EDITLABELW:
        return editLabel(nodeOf(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_editor.edit());
    case TVM_ENDEDITLABELNOW:
        // A nonzero wParam asks to cancel the edit, while end() takes whether to keep the text,
        // hence the inversion.
        m_editor.end(wParam == 0);
        return TRUE;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_MOUSEWHEEL:
        // One notch away from the user is a delta of 120 and moves the view three rows towards the
        // start; -240 moves it six rows down. scrollTo clamps the result.
        scrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        invalidate();
        NMHDR header;
        notify(header, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_DESTROY:
        m_editor.cancel();
        // Left set for good: remove() calls relayout for each root, and the flag makes those calls
        // return before they touch the scroll bar of a window that is being destroyed.
        m_inLayout = true;
        // Going through remove rather than letting the vectors free themselves gives the parent
        // its TVN_DELETEITEM for the items, which is where it can free what lParam refers to.
        remove(TVI_ROOT);
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// A handle is the node's address. It is only looked up in m_live, not dereferenced, so null,
// TVI_ROOT and the handle of a deleted item all give null.
TreeView::Node* TreeView::nodeOf(HTREEITEM item) const
{
    auto* node = reinterpret_cast<const Node*>(item);
    return m_live.count(node) ? const_cast<Node*>(node) : nullptr;
}

// A null parent stands for the top level. The reference is to the owning vector, so inserting or
// erasing through it changes the tree itself.
std::vector<std::unique_ptr<TreeView::Node>>& TreeView::siblingsOf(Node* parent)
{
    return parent ? parent->children : m_roots;
}

// Returns the new item's handle, or 0 when the request is null or names a parent that is not live.
// A null hParent and TVI_ROOT both mean the top level.
LRESULT TreeView::insert(const TVINSERTSTRUCTW* request)
{
    if (!request)
        return 0;
    Node* parent = nullptr;
    if (request->hParent && request->hParent != TVI_ROOT) {
        parent = nodeOf(request->hParent);
        if (!parent)
            return 0;
    }
    auto node = std::make_unique<Node>();
    const auto& item = request->item;
    if ((item.mask & TVIF_TEXT) && item.pszText)
        node->text = item.pszText;
    if (item.mask & TVIF_IMAGE)
        node->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        node->param = item.lParam;
    // TVIS_SELECTED is stripped because only select() may set it; otherwise the bit could disagree
    // with m_selected.
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~TVIS_SELECTED;
    if (item.mask & TVIF_CHILDREN)
        node->childrenFlag = item.cChildren;
    // With check boxes, an item that brings no state image of its own starts unchecked.
    if (hasCheckBoxes() && !(node->state & TVIS_STATEIMAGEMASK))
        node->state |= kTreeUnchecked;
    node->parent = parent;
    auto& siblings = siblingsOf(parent);
    // The end is the default place. TVI_LAST falls through to it, as does an hInsertAfter that is
    // not a live child of the same parent.
    auto at = siblings.end();
    if (request->hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (request->hInsertAfter == TVI_SORT) {
        // Stops at the first sibling with a greater text, so "b" goes between "a" and "c", and an
        // equal text lands after those already there. The comparison is by code unit, which puts
        // "Z" before "a", and it relies on the siblings being sorted already.
        at = std::find_if(siblings.begin(), siblings.end(),
                          [&](const std::unique_ptr<Node>& other) { return other->text > node->text; });
    } else if (auto* after = nodeOf(request->hInsertAfter); after && after->parent == parent) {
        at = std::find_if(siblings.begin(), siblings.end(),
                          [after](const std::unique_ptr<Node>& other) { return other.get() == after; }) +
             1;
    }
    // Taken before the move empties the unique_ptr. The address stays valid as a handle when the
    // vector reallocates, since only the owning pointers move.
    auto* raw = node.get();
    siblings.insert(at, std::move(node));
    m_live.insert(raw);
    relayout();
    return reinterpret_cast<LRESULT>(handleOf(raw));
}

// Deletes one item with its subtree; TVI_ROOT or null empties the tree, root by root from the
// back.
LRESULT TreeView::remove(HTREEITEM item)
{
    if (item == TVI_ROOT || !item) {
        while (!m_roots.empty())
            remove(handleOf(m_roots.back().get()));
        m_selected = nullptr;
        m_top = 0;
        relayout();
        return TRUE;
    }
    auto* node = nodeOf(item);
    if (!node)
        return FALSE;
    // Must come before the erase, which frees the node and its whole subtree: forget still reads
    // the nodes for the notifications and takes their addresses out of m_live.
    forget(node);
    auto& siblings = siblingsOf(node->parent);
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [node](const std::unique_ptr<Node>& other) { return other.get() == node; }));
    relayout();
    return TRUE;
}

// Tells the parent of each item going, children first, and drops them from the live set.
void TreeView::forget(Node* node)
{
    for (auto& child : node->children)
        forget(child.get());
    NMTREEVIEWW gone;
    fillNodeItem(node, gone.itemOld);
    notify(gone.hdr, TVN_DELETEITEMW);
    // The selection, the current press and the pending edit hold plain pointers. Clearing them
    // here keeps a later button-up or timer from using a freed node.
    if (m_selected == node)
        m_selected = nullptr;
    if (m_press.m_node == node)
        m_press.m_node = nullptr;
    if (m_pendingEdit == node)
        cancelPendingEdit();
    // Comes after the notification, so the parent can still query the item while handling
    // TVN_DELETEITEM.
    m_live.erase(node);
}

// Returns TRUE when the item is already in the wanted state, without notifying. byUser decides
// whether the parent's refusal counts: for TVM_EXPAND it is ignored, for mouse and keys it stops
// the change.
LRESULT TreeView::expand(UINT action, Node* node, bool byUser)
{
    // A positive childrenFlag lets an item with no children yet be expanded, so the parent can
    // insert them while handling TVN_ITEMEXPANDING.
    if (!node || (node->children.empty() && node->childrenFlag <= 0))
        return FALSE;
    bool expanded = node->state & TVIS_EXPANDED;
    // The low two bits hold the action: 1 collapse, 2 expand, 3 toggle. Masking with 3 drops the
    // modifier flags above them.
    bool wanted = (action & 3) == TVE_TOGGLE ? !expanded : (action & 3) == TVE_EXPAND;
    if (wanted == expanded)
        return TRUE;
    NMTREEVIEWW change;
    change.action = wanted ? TVE_EXPAND : TVE_COLLAPSE;
    fillNodeItem(node, change.itemNew);
    if (notify(change.hdr, TVN_ITEMEXPANDINGW) && byUser)
        return FALSE;
    node->state = wanted ? node->state | TVIS_EXPANDED : node->state & ~TVIS_EXPANDED;
    // A selection hidden by the collapse moves up to the collapsed item.
    if (!wanted && m_selected && m_selected != node) {
        // Walks up from the selection to see whether the collapsed item is one of its ancestors.
        // select() then calls ensureVisible, which opens only the ancestors of the item it is
        // given, so the collapse just made is not undone.
        for (auto* above = m_selected->parent; above; above = above->parent) {
            if (above == node) {
                select(node, TVC_UNKNOWN);
                break;
            }
        }
    }
    // Filled again so that TVN_ITEMEXPANDED carries the new state; the first fill was made before
    // the bit changed.
    fillNodeItem(node, change.itemNew);
    notify(change.hdr, TVN_ITEMEXPANDEDW);
    relayout();
    return TRUE;
}

// Answers relations that need no item first, then those relative to a live item. 0 means there is
// no such item.
LRESULT TreeView::nextItem(UINT relation, HTREEITEM item) const
{
    auto* node = nodeOf(item);
    auto result = [](const Node* found) { return reinterpret_cast<LRESULT>(handleOf(found)); };
    switch (relation) {
    case TVGN_ROOT:
        return m_roots.empty() ? 0 : result(m_roots.front().get());
    case TVGN_CARET:
        return result(m_selected);
    case TVGN_FIRSTVISIBLE: {
        auto visible = visibleNodes();
        return m_top < static_cast<int>(visible.size()) ? result(visible[static_cast<std::size_t>(m_top)]) : 0;
    }
    default:
        break;
    }
    // A null item with TVGN_CHILD gives the first root, so a walk over the tree can start from
    // nothing.
    if (!node)
        return relation == TVGN_CHILD && item == nullptr && !m_roots.empty() ? result(m_roots.front().get()) : 0;
    switch (relation) {
    case TVGN_PARENT:
        return result(node->parent);
    case TVGN_CHILD:
        return node->children.empty() ? 0 : result(node->children.front().get());
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const auto& siblings = node->parent ? node->parent->children : m_roots;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() != node)
                continue;
            if (relation == TVGN_NEXT)
                return i + 1 < siblings.size() ? result(siblings[i + 1].get()) : 0;
            return i > 0 ? result(siblings[i - 1].get()) : 0;
        }
        return 0;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        // "Visible" here means having a row because its ancestors are expanded, whether or not
        // that row is scrolled into view. An item under a collapsed one has no row and gives 0.
        auto visible = visibleNodes();
        auto at = std::find(visible.begin(), visible.end(), node);
        if (at == visible.end())
            return 0;
        if (relation == TVGN_NEXTVISIBLE)
            return at + 1 == visible.end() ? 0 : result(*(at + 1));
        return at == visible.begin() ? 0 : result(*(at - 1));
    }
    default:
        return 0;
    }
}

// The one place where m_selected moves to another item, keeping it in step with the TVIS_SELECTED
// bit. A null node clears the selection, reselecting the same item sends nothing, and FALSE means
// the parent refused.
LRESULT TreeView::select(Node* node, UINT action)
{
    if (node == m_selected)
        return TRUE;
    NMTREEVIEWW change;
    change.action = action;
    // Both items are recorded before any bit changes, so the two notifications carry the states
    // from before the move.
    fillNodeItem(m_selected, change.itemOld);
    fillNodeItem(node, change.itemNew);
    if (notify(change.hdr, TVN_SELCHANGINGW))
        return FALSE;
    if (m_selected)
        m_selected->state &= ~TVIS_SELECTED;
    m_selected = node;
    if (node) {
        node->state |= TVIS_SELECTED;
        ensureVisible(node);
    }
    invalidate();
    notify(change.hdr, TVN_SELCHANGEDW);
    return TRUE;
}

// Accepts null, as when nothing was selected before, and then gives a zero param and state. Text
// is not included; label editing adds it separately.
void TreeView::fillNodeItem(const Node* node, TVITEMW& item) const
{
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    item.hItem = handleOf(node);
    item.lParam = node ? node->param : 0;
    item.state = node ? node->state : 0;
}

LRESULT TreeView::getItem(TVITEMW* item) const
{
    if (!item)
        return FALSE;
    auto* node = nodeOf(item->hItem);
    if (!node)
        return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // One place is kept for the terminator: with cchTextMax 5 a ten character text is cut to 4
        // characters and a null.
        auto count = std::min<std::size_t>(node->text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::copy_n(node->text.data(), count, item->pszText);
        item->pszText[count] = 0;
    }
    if (item->mask & TVIF_IMAGE)
        item->iImage = node->image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = node->selectedImage;
    if (item->mask & TVIF_PARAM)
        item->lParam = node->param;
    if (item->mask & TVIF_STATE)
        item->state = node->state & item->stateMask;
    // Real children win over the flag; without them a negative flag, such as the callback value
    // -1, is reported as 0.
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = node->children.empty() ? std::max(0, node->childrenFlag) : 1;
    return TRUE;
}

LRESULT TreeView::setItem(const TVITEMW* item)
{
    if (!item)
        return FALSE;
    auto* node = nodeOf(item->hItem);
    if (!node)
        return FALSE;
    if (item->mask & TVIF_TEXT)
        node->text = item->pszText ? item->pszText : u"";
    if (item->mask & TVIF_IMAGE)
        node->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_PARAM)
        node->param = item->lParam;
    if (item->mask & TVIF_CHILDREN)
        node->childrenFlag = item->cChildren;
    if (item->mask & TVIF_STATE) {
        // Only the bits named in stateMask change, and never TVIS_SELECTED, which belongs to
        // select().
        auto mask = item->stateMask & ~TVIS_SELECTED;
        node->state = (node->state & ~mask) | (item->state & mask);
    }
    invalidate();
    return TRUE;
}

// The item's handle comes in the first bytes of the rectangle, as on Windows.
LRESULT TreeView::itemRect(bool textOnly, RECT* rect) const
{
    if (!rect)
        return FALSE;
    HTREEITEM item = nullptr;
    // Copied out as bytes because a RECT holds LONGs and need not be aligned for a pointer. It
    // must be read before the rectangle is overwritten below.
    std::memcpy(&item, rect, sizeof item);
    auto* node = nodeOf(item);
    if (!node)
        return FALSE;
    auto row = rowOf(node);
    // An item under a collapsed ancestor has no row and fails here. One that is merely scrolled
    // away succeeds, with a rectangle outside the client area.
    if (row < 0)
        return FALSE;
    auto client = clientRect();
    int top = classic::kFieldBorder + (row - m_top) * rowHeight();
    *rect = {classic::kFieldBorder, top, client.right - classic::kFieldBorder, top + rowHeight()};
    if (textOnly) {
        auto label = labelRect(node);
        rect->left = label.left;
        rect->right = label.right;
    }
    return TRUE;
}

LRESULT TreeView::hitTest(TVHITTESTINFO* info) const
{
    if (!info)
        return 0;
    info->hItem = nullptr;
    info->flags = TVHT_NOWHERE;
    auto visible = visibleNodes();
    int row = m_top + (info->pt.y - classic::kFieldBorder) / rowHeight();
    // The check on y is needed because division truncates towards zero: a point just above the
    // first row would otherwise count as row m_top.
    if (info->pt.y < classic::kFieldBorder || row >= static_cast<int>(visible.size()))
        return 0;
    auto* node = visible[static_cast<std::size_t>(row)];
    int buttonLeft = classic::kFieldBorder + depthOf(node) * m_indent;
    // The columns must match labelLeft and paintNode. With indent 19, depth 1 and check boxes,
    // measured from the border: button 19 to 37, check box 38 to 54, label from 55. An item image
    // counts as part of the label.
    int checkRight = buttonLeft + m_indent + (hasCheckBoxes() ? kTreeCheckSize + 4 : 0);
    if (info->pt.x < buttonLeft)
        info->flags = TVHT_ONITEMINDENT;
    else if (info->pt.x < buttonLeft + m_indent)
        info->flags = TVHT_ONITEMBUTTON;
    else if (info->pt.x < checkRight)
        info->flags = TVHT_ONITEMSTATEICON;
    else
        info->flags = TVHT_ONITEMLABEL;
    info->hItem = handleOf(node);
    return reinterpret_cast<LRESULT>(info->hItem);
}

// Opens the ancestors by setting their bits directly, without expand() and its notifications. The
// node must not be null.
void TreeView::ensureVisible(Node* node)
{
    for (auto* above = node->parent; above; above = above->parent)
        above->state |= TVIS_EXPANDED;
    // The opened ancestors add rows, so the scroll range and m_top have to be brought up to date
    // before the row is compared with them.
    relayout();
    auto row = rowOf(node);
    int rows = rowsVisible();
    if (row < m_top)
        scrollTo(row);
    else if (row >= m_top + rows)
        scrollTo(row - rows + 1);
}

void TreeView::onButtonDown(UINT message, LPARAM point)
{
    // The second press of a double click gets here before the timer fires, which is what keeps a
    // double click from opening the editor.
    cancelPendingEdit();
    m_editor.end(true);
    SetFocus(hwnd());
    TVHITTESTINFO info;
    info.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    hitTest(&info);
    auto* node = nodeOf(info.hItem);
    if (message == WM_LBUTTONDOWN) {
        m_press = {};
        m_press.m_down = true;
        m_press.m_at = info.pt;
        m_press.m_top = m_top;
        m_press.m_node = info.flags == TVHT_ONITEMLABEL ? node : nullptr;
        // Has to be read before select() below changes the selection; only a press on an item that
        // was already selected can lead to an edit.
        m_press.m_wasSelected = node && node == m_selected && hasFocus();
        SetCapture(hwnd());
    }
    if (!node)
        return;
    if (message == WM_LBUTTONDOWN && info.flags == TVHT_ONITEMSTATEICON) {
        toggleCheck(node);
        NMHDR header;
        notify(header, NM_CLICK);
        return;
    }
    if (message == WM_LBUTTONDBLCLK || info.flags == TVHT_ONITEMBUTTON) {
        expand(TVE_TOGGLE, node, true);
        if (message == WM_LBUTTONDBLCLK) {
            NMHDR header;
            notify(header, NM_DBLCLK);
        }
        return;
    }
    select(node, TVC_BYMOUSE);
    NMHDR header;
    notify(header, NM_CLICK);
}

void TreeView::onMouseMove(LPARAM point)
{
    if (!m_press.m_down)
        return;
    // The distance is measured from where the press began, and the target from the top row at that
    // time, so rounding does not add up over many moves. With 16 pixel rows, dragging 40 pixels
    // down shows two earlier rows.
    int moved = GET_Y_LPARAM(point) - m_press.m_at.y;
    if (!m_press.m_dragging && std::abs(moved) < kTreeDragDistance)
        return;
    m_press.m_dragging = true;
    scrollTo(m_press.m_top - moved / rowHeight());
}

// A release where the press began, on the label of the item already selected, edits it once the
// time of a double click has passed without a second press: a double tap expands, never edits.
void TreeView::onButtonUp()
{
    // Copied out and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which resets
    // m_press before the tests below.
    auto press = std::exchange(m_press, {});
    if (!press.m_down)
        return;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    if (press.m_dragging || !press.m_wasSelected || !press.m_node || !(style() & TVS_EDITLABELS))
        return;
    m_pendingEdit = press.m_node;
    SetTimer(hwnd(), kEditTimer, GetDoubleClickTime(), nullptr);
}

void TreeView::onEditTimer()
{
    // Saved before cancelPendingEdit nulls it. The cancel also stops the timer, which would
    // otherwise keep firing.
    auto* node = m_pendingEdit;
    cancelPendingEdit();
    // The selection may have moved during the wait, by keyboard for instance; then no edit starts.
    if (node && node == m_selected)
        editLabel(node);
}

void TreeView::cancelPendingEdit()
{
    if (!m_pendingEdit)
        return;
    m_pendingEdit = nullptr;
    KillTimer(hwnd(), kEditTimer);
}

void TreeView::onScroll(WORD code)
{
    if (auto row = ScrollRequestTarget(hwnd(), SB_VERT, code, m_top, rowsVisible(),
                                       static_cast<int>(visibleNodes().size())))
        scrollTo(*row);
}

int TreeView::rowsVisible() const
{
    auto client = clientRect();
    // Counts full rows only: 90 usable pixels with 20 pixel rows give 4. The minimum of 1 keeps
    // the page and the scroll arithmetic sensible in a tiny window.
    return std::max(1, static_cast<int>((client.bottom - 2 * classic::kFieldBorder) / rowHeight()));
}

void TreeView::scrollTo(int row)
{
    auto rows = static_cast<int>(visibleNodes().size());
    // The last full page is the limit: with 50 rows and 12 showing, the top stays within 0 to 38,
    // and it is 0 when everything fits.
    auto top = std::clamp(row, 0, std::max(0, rows - rowsVisible()));
    if (top == m_top)
        return;
    // The edit box was placed over the label at the old position, so the edit is finished, keeping
    // its text, before the rows move.
    m_editor.end(true);
    m_top = top;
    relayout();
}

// The bar shows while the rows do not all fit; showing it narrows the client area only.
void TreeView::relayout()
{
    // ShowScrollBar changes the client area and so sends WM_SIZE, which calls relayout again; the
    // flag stops that recursion.
    if (m_inLayout)
        return;
    m_inLayout = true;
    auto rows = static_cast<int>(visibleNodes().size());
    bool needed = rows > rowsVisible();
    if (needed != static_cast<bool>(style() & WS_VSCROLL))
        ShowScrollBar(hwnd(), SB_VERT, needed);
    m_top = std::clamp(m_top, 0, std::max(0, rows - rowsVisible()));
    if (needed) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // Windows limits the position to nMax - nPage + 1. For 50 rows and 12 showing that is 49 -
        // 12 + 1 = 38, the same limit as in scrollTo.
        info.nMax = std::max(0, rows - 1);
        info.nPage = static_cast<UINT>(rowsVisible());
        info.nPos = m_top;
        SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
    }
    m_inLayout = false;
    invalidate();
}

// TVN_ITEMCHANGING may refuse the change; TVN_ITEMCHANGED follows it.
void TreeView::toggleCheck(Node* node)
{
    if (!node || !hasCheckBoxes())
        return;
    NMTVITEMCHANGE change;
    change.uChanged = TVIF_STATE;
    change.hItem = handleOf(node);
    change.uStateOld = node->state;
    // Replaces the state image bits and keeps the rest: 0x1020, unchecked and expanded, becomes
    // 0x2020. Whatever is not checked becomes checked.
    change.uStateNew = (node->state & ~TVIS_STATEIMAGEMASK) |
                       ((node->state & TVIS_STATEIMAGEMASK) == kTreeChecked ? kTreeUnchecked : kTreeChecked);
    change.lParam = node->param;
    // The handler may have deleted the item, so the handle is looked up again before the node is
    // written.
    if (notify(change.hdr, TVN_ITEMCHANGINGW) || !nodeOf(change.hItem))
        return;
    node->state = change.uStateNew;
    invalidate();
    notify(change.hdr, TVN_ITEMCHANGEDW);
}

LRESULT TreeView::editLabel(Node* node)
{
    // Finishes an edit already open, keeping its text, and does so even when the node is null.
    m_editor.end(true);
    if (!node)
        return 0;
    ensureVisible(node);
    NMTVDISPINFOW begin;
    fillNodeItem(node, begin.item);
    // pszText needs a writable buffer; a copy keeps the handler from writing into the node's own
    // text.
    auto text = node->text;
    begin.item.mask |= TVIF_TEXT;
    begin.item.pszText = text.data();
    if (notify(begin.hdr, TVN_BEGINLABELEDITW) || !nodeOf(handleOf(node)))
        return 0;
    auto label = labelRect(node);
    // Gives room to type: a 40 pixel label gets an 80 pixel box, a 90 pixel one 110.
    label.right = std::max<LONG>(label.right + 20, label.left + 80);
    // The callback captures the handle and looks it up when the edit ends, since the item may be
    // deleted while the editor is open.
    auto handle = handleOf(node);
    return reinterpret_cast<LRESULT>(m_editor.begin(
        hwnd(), label, node->text, font(), [this, handle](bool kept, const std::u16string& edited) {
            auto* target = nodeOf(handle);
            if (!target)
                return;
            // TVN_ENDLABELEDIT: a null text for an edit dropped; the parent's TRUE keeps the label.
            NMTVDISPINFOW end;
            fillNodeItem(target, end.item);
            auto copy = edited;
            end.item.mask |= TVIF_TEXT;
            end.item.pszText = kept ? copy.data() : nullptr;
            end.item.cchTextMax = static_cast<int>(copy.size() + 1);
            if (notify(end.hdr, TVN_ENDLABELEDITW) && kept && nodeOf(handle)) {
                target->text = edited;
                invalidate();
            }
        }));
}

// Gives the left edge of the text area after the indent, check box and image columns. At depth -1
// there is no button column, so the label begins at the border; at depth 2 it is three indents in.
int TreeView::labelLeft(const Node* node) const
{
    int depth = depthOf(node);
    int left = classic::kFieldBorder + std::max(0, depth) * m_indent + (depth >= 0 ? m_indent : 0);
    if (hasCheckBoxes())
        left += kTreeCheckSize + 4;
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images && ImageList_GetIconSize(m_images, &imageWidth, &imageHeight))
        left += imageWidth + 2;
    return left;
}

RECT TreeView::labelRect(const Node* node) const
{
    int top = classic::kFieldBorder + (rowOf(node) - m_top) * rowHeight();
    int left = labelLeft(node);
    auto dc = GetDC(hwnd());
    auto old = SelectObject(dc, font());
    int width = classic::textWidth(dc, node->text) + 4;
    // The DC's former font goes back before the release, so the control's font is not left
    // selected in it.
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    return {left, top, left + width, top + rowHeight()};
}

void TreeView::onKeyDown(WPARAM key)
{
    auto visible = visibleNodes();
    if (visible.empty())
        return;
    auto at = std::find(visible.begin(), visible.end(), m_selected);
    // With no visible selection the index is -1, so Down gives row 0, and Up is clamped to row 0
    // as well. At either end the same item is chosen again, which select() ignores.
    auto index = at == visible.end() ? -1 : static_cast<int>(at - visible.begin());
    auto count = static_cast<int>(visible.size());
    switch (key) {
    case VK_SPACE:
        toggleCheck(m_selected);
        return;
    case VK_F2:
        editLabel(m_selected);
        return;
    case VK_UP:
        select(visible[static_cast<std::size_t>(std::max(0, index - 1))], TVC_BYKEYBOARD);
        return;
    case VK_DOWN:
        select(visible[static_cast<std::size_t>(std::min(count - 1, index + 1))], TVC_BYKEYBOARD);
        return;
    case VK_HOME:
        select(visible.front(), TVC_BYKEYBOARD);
        return;
    case VK_END:
        select(visible.back(), TVC_BYKEYBOARD);
        return;
    case VK_LEFT:
        if (!m_selected)
            return;
        // Left first collapses an open item and only then moves to the parent; Right mirrors this,
        // opening first and then entering the first child.
        if (m_selected->state & TVIS_EXPANDED)
            expand(TVE_COLLAPSE, m_selected, true);
        else if (m_selected->parent)
            select(m_selected->parent, TVC_BYKEYBOARD);
        return;
    case VK_RIGHT:
        if (!m_selected)
            return;
        if (!(m_selected->state & TVIS_EXPANDED))
            expand(TVE_EXPAND, m_selected, true);
        else if (!m_selected->children.empty())
            select(m_selected->children.front().get(), TVC_BYKEYBOARD);
        return;
    case VK_ADD:
        expand(TVE_EXPAND, m_selected, true);
        return;
    case VK_SUBTRACT:
        expand(TVE_COLLAPSE, m_selected, true);
        return;
    default:
        return;
    }
}

// Lists the items in drawing order, parents before their children and skipping collapsed subtrees;
// the index in the list is the row number. It walks the tree on each call, and the pointers hold
// only until an item is removed.
std::vector<TreeView::Node*> TreeView::visibleNodes() const
{
    std::vector<Node*> out;
    // A lambda cannot name itself, so it is passed to itself as an argument to recurse.
    auto walk = [&](const auto& self, const std::vector<std::unique_ptr<Node>>& nodes) -> void {
        for (const auto& node : nodes) {
            out.push_back(node.get());
            if (node->state & TVIS_EXPANDED)
                self(self, node->children);
        }
    };
    walk(walk, m_roots);
    return out;
}

int TreeView::depthOf(const Node* node) const
{
    // Without TVS_LINESATROOT roots have depth -1: they get no column for lines or buttons, and
    // their children start at depth 0.
    int depth = (style() & TVS_LINESATROOT) ? 0 : -1;
    for (auto* above = node->parent; above; above = above->parent)
        ++depth;
    return depth;
}

int TreeView::rowHeight() const
{
    int height = lineHeight() + 3;
    int width = 0;
    int imageHeight = 0;
    // Rows grow to fit the images: a line height of 13 gives 16, and a 16 pixel image raises that
    // to 17.
    if (m_images && ImageList_GetIconSize(m_images, &width, &imageHeight))
        height = std::max(height, imageHeight + 1);
    return height;
}

int TreeView::rowOf(const Node* node) const
{
    auto visible = visibleNodes();
    auto at = std::find(visible.begin(), visible.end(), node);
    return at == visible.end() ? -1 : static_cast<int>(at - visible.begin());
}

void TreeView::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLOREDIT);
    bool framed = (style() & WS_BORDER) || (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    if (framed)
        classic::sunkenField(dc, client, brush);
    else
        FillRect(dc, &client, brush);
    // Saved so that the clipping, text colour and background mode set while drawing rows do not
    // outlast this call.
    auto saved = SaveDC(dc);
    IntersectClipRect(dc, classic::kFieldBorder, classic::kFieldBorder, client.right - classic::kFieldBorder, client.bottom - classic::kFieldBorder);
    SetBkMode(dc, TRANSPARENT);
    auto visible = visibleNodes();
    for (int row = m_top; row < static_cast<int>(visible.size()); ++row) {
        // Stops at the first row wholly below the client area; one cut off by the bottom edge is
        // still drawn.
        if (classic::kFieldBorder + (row - m_top) * rowHeight() >= client.bottom)
            break;
        paintNode(dc, visible[static_cast<std::size_t>(row)], row);
    }
    RestoreDC(dc, saved);
}

bool TreeView::hasNextSibling(const Node* node) const
{
    const auto& siblings = node->parent ? node->parent->children : m_roots;
    return !siblings.empty() && siblings.back().get() != node;
}

// The lines join each item to its siblings above and below, and pass through the columns of
// the ancestors that have more siblings further down.
void TreeView::paintLines(HDC dc, const Node* node, int x, int top, int middle)
{
    auto shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    int column = x + m_indent / 2;
    int bottom = top + rowHeight();
    RECT across{column, middle, x + m_indent, middle + 1};
    FillRect(dc, &across, shadow);
    bool first = (node->parent ? node->parent->children : m_roots).front().get() == node;
    // The very first root has nothing above it, so its line starts at the middle; a last sibling's
    // line ends there, forming the corner.
    RECT down{column, (first && !node->parent) ? middle : top, column + 1, hasNextSibling(node) ? bottom : middle + 1};
    FillRect(dc, &down, shadow);
    int ancestorColumn = column;
    // Steps one indent to the left for each ancestor. A last sibling leaves its column empty, and
    // the walk ends at roots of depth -1, which have no column.
    for (const Node* above = node->parent; above && depthOf(above) >= 0; above = above->parent) {
        ancestorColumn -= m_indent;
        if (!hasNextSibling(above))
            continue;
        RECT through{ancestorColumn, top, ancestorColumn + 1, bottom};
        FillRect(dc, &through, shadow);
    }
}

void TreeView::paintNode(HDC dc, const Node* node, int row)
{
    int top = classic::kFieldBorder + (row - m_top) * rowHeight();
    int depth = depthOf(node);
    int x = classic::kFieldBorder + std::max(0, depth) * m_indent;
    int middle = top + rowHeight() / 2;
    bool hasChildren = !node->children.empty() || node->childrenFlag > 0;
    // Drawn before the button, whose filled box then covers the lines crossing beneath it.
    if (depth >= 0 && (style() & TVS_HASLINES))
        paintLines(dc, node, x, top, middle);
    if (depth >= 0 && hasChildren && (style() & TVS_HASBUTTONS)) {
        int left = x + (m_indent - kBoxSize) / 2;
        RECT box{left, middle - kBoxSize / 2, left + kBoxSize, middle - kBoxSize / 2 + kBoxSize};
        FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT across{box.left + 2, middle, box.right - 2, middle + 1};
        FillRect(dc, &across, GetSysColorBrush(COLOR_WINDOWTEXT));
        // The horizontal bar alone is a minus; a collapsed item gets the vertical one too. In the
        // 9 pixel box both are 5 pixels long and cross in the centre.
        if (!(node->state & TVIS_EXPANDED)) {
            int center = (box.left + box.right) / 2;
            RECT down{center, box.top + 2, center + 1, box.bottom - 2};
            FillRect(dc, &down, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
    }
    int left = depth >= 0 ? x + m_indent : x;
    if (hasCheckBoxes()) {
        RECT box{left + 1, middle - kTreeCheckSize / 2, left + 1 + kTreeCheckSize, middle - kTreeCheckSize / 2 + kTreeCheckSize};
        classic::checkBox(dc, box, (node->state & TVIS_STATEIMAGEMASK) == kTreeChecked ? BST_CHECKED : BST_UNCHECKED, true);
        left += kTreeCheckSize + 4;
    }
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images && ImageList_GetIconSize(m_images, &imageWidth, &imageHeight)) {
        int image = node == m_selected ? node->selectedImage : node->image;
        ImageList_Draw(m_images, image, dc, left, middle - imageHeight / 2, ILD_TRANSPARENT);
        left += imageWidth + 2;
    }
    // The 4 extra pixels match labelRect, so the highlight covers the area that itemRect reports;
    // the text starts 2 pixels in.
    RECT label{left, top, left + classic::textWidth(dc, node->text) + 4, top + rowHeight()};
    // Without the focus the selection shows only under TVS_SHOWSELALWAYS, in the button face
    // colour with normal text.
    bool selected = node == m_selected && (hasFocus() || (style() & TVS_SHOWSELALWAYS));
    if (selected)
        FillRect(dc, &label, GetSysColorBrush(hasFocus() ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    SetTextColor(dc, GetSysColor(selected && hasFocus() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = label;
    text.left += 2;
    DrawTextW(dc, node->text.c_str(), static_cast<int>(node->text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (node == m_selected && hasFocus())
        DrawFocusRect(dc, &label);
}
