/*
 * Mirrors a tree of nodes held in m_state into a native tree-view window and turns that window's
 * notifications into control events. The model leads: the node collection edits it, and the
 * observer callbacks pass each change on to insertItem() and showState(). User actions travel the
 * other way, through notified(), which writes them to the model and then raises the event. m_items
 * maps node ids to the items shown, and m_applying marks changes made by the code itself so that
 * their notifications aren't taken for the user's.
 */
#include "controls/OuterControls/CTreeView.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace {

// The state image number sits in bits 12 to 15 of an item's state: image 1, the empty box, is
// 0x1000 and image 2, the ticked box, is 0x2000.
constexpr UINT kNodeChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kNodeUnchecked = INDEXTOSTATEIMAGEMASK(1);
// The host's indentation is in twips; fifteen to the pixel.
constexpr float kTwipsPerPixel = 15.0f;

} // namespace

// The collection works on the same state as the control, and the observer link brings edits made
// through it back to this view.
CTreeView::CTreeView()
{
    auto nodes = ComObject<CNodes>::make(m_state);
    m_nodes = ComPtr<INodes>(static_cast<INodes*>(nodes.get()));
    m_state->nodes.setObserver(this);
}

CTreeView::~CTreeView()
{
    // A client may still hold the collection it got from get_Nodes, so the model must stop calling
    // this object before it goes.
    m_state->nodes.setObserver(nullptr);
    if (m_images)
        ImageList_Destroy(m_images);
}

HRESULT CTreeView::changed(LPCTSTR name)
{
    PropertyChanged(name);
    return S_OK;
}

HRESULT CTreeView::get_Nodes(INodes** pVal)
{
    // The temporary ComPtr takes a reference of its own and detach() hands it to the caller,
    // leaving m_nodes with its own.
    if (!pVal)
        return E_POINTER;
    *pVal = ComPtr<INodes>(m_nodes).detach();
    return S_OK;
}

// The pictures' background is keyed out by the image list's mask colour, silver as the image
// list control has it by default.
void CTreeView::buildImages()
{
    constexpr COLORREF kMaskColour = RGB(192, 192, 192);
    // The tree doesn't own the list it was given, so it is told to drop it before the list is
    // destroyed here.
    if (m_images) {
        if (m_tree.m_hWnd)
            m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
        ImageList_Destroy(m_images);
        m_images = nullptr;
    }
    auto list = comQuery<_ImageList>(m_imageList.get());
    ComPtr<IListImages> pictures;
    LONG count = 0;
    if (!list || FAILED(list->get_ListImages(pictures.put())) || FAILED(pictures->get_Count(&count)) || count == 0)
        return;
    // The picture collection counts from 1, the image list from 0; imageIndexOf() makes up the
    // difference.
    for (LONG i = 1; i <= count; ++i) {
        Variant index(std::int32_t{i});
        ComPtr<IListImage> entry;
        ComPtr<IPictureDisp> picture;
        if (FAILED(pictures->get_Item(index.get(), entry.put())) || FAILED(entry->get_Picture(picture.put())))
            continue;
        HBITMAP bitmap = BitmapOfPicture(picture.get());
        BITMAP size{};
        GetObjectW(bitmap, sizeof size, &size);
        // The first picture obtained fixes the image size for the whole list.
        if (!m_images)
            m_images = ImageList_Create(size.bmWidth, size.bmHeight, ILC_COLOR32 | ILC_MASK, count, 1);
        ImageList_AddMasked(m_images, bitmap, kMaskColour);
        // The image list has copied the pixels, so the bitmap can go.
        DeleteObject(bitmap);
    }
    if (m_tree.m_hWnd) {
        m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
        // Items shown while there was no list were given no index, so they are all updated now.
        for (ULONG id : m_state->nodes.order())
            showState(id);
    }
}

// Gives the zero-based image list index for a node's image value, so a picture whose Index is 3
// gives 2. The result is -1 when there is no list, the value is empty or was omitted (VT_ERROR),
// or the picture isn't found.
int CTreeView::imageIndexOf(const VARIANT& image) const
{
    auto list = comQuery<_ImageList>(m_imageList.get());
    ComPtr<IListImages> pictures;
    if (!m_images || !list || FAILED(list->get_ListImages(pictures.put())) || image.vt == VT_EMPTY || image.vt == VT_ERROR)
        return -1;
    ComPtr<IListImage> entry;
    SHORT position = 0;
    if (FAILED(pictures->get_Item(const_cast<VARIANT*>(&image), entry.put())) || FAILED(entry->get_Index(&position)))
        return -1;
    return position - 1;
}

HRESULT CTreeView::get_SelectedItem(INode** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nodeObject(m_state->nodes.selected).detach();
    return S_OK;
}

HRESULT CTreeView::get_LabelEdit(LONG* pVal) { return valueOut(m_labelEdit, pVal); }

HRESULT CTreeView::put_LabelEdit(LONG newVal)
{
    if (newVal < 0 || newVal > 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_labelEdit = newVal;
    return changed("LabelEdit");
}

HRESULT CTreeView::get_Indentation(float* pVal) { return valueOut(m_indentation, pVal); }

HRESULT CTreeView::put_Indentation(float newVal)
{
    if (newVal < 0)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_indentation = newVal;
    // Twips become whole pixels, the fraction being cut off: 300 twips give 20 pixels. Zero is
    // stored but not sent, so the tree keeps the indentation it has.
    if (m_tree.m_hWnd && newVal > 0)
        m_tree.SendMessage(TVM_SETINDENT, static_cast<WPARAM>(newVal / kTwipsPerPixel), 0);
    return changed("Indentation");
}

HRESULT CTreeView::get_BorderStyle(LONG* pVal) { return valueOut(m_borderStyle, pVal); }

HRESULT CTreeView::put_BorderStyle(LONG newVal)
{
    if (newVal < 0 || newVal > 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_borderStyle = newVal;
    applyStyle();
    return changed("BorderStyle");
}

HRESULT CTreeView::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_enabled, pVal); }

HRESULT CTreeView::put_Enabled(VARIANT_BOOL newVal)
{
    SetEnabledState(m_enabled, newVal);
    if (m_tree.m_hWnd)
        m_tree.EnableWindow(m_enabled);
    return changed("Enabled");
}

HRESULT CTreeView::StartLabelEdit()
{
    // Items exist only once the tree window does, so this test also covers a call made before the
    // window is created.
    const HTREEITEM item = ItemOf(m_state->nodes.selected);
    if (!item)
        return S_OK;
    // Set before sending, because the tree asks for permission with TVN_BEGINLABELEDITW while this
    // message is still being handled. In manual mode that notification uses the flag up.
    m_editStarted = true;
    m_tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    return S_OK;
}

HTREEITEM CTreeView::ItemOf(ULONG id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

void CTreeView::applyStyle()
{
    if (!m_tree.m_hWnd)
        return;
    // Only the styles this control manages are cleared and set again; the rest, such as lines and
    // buttons, carry over from the window.
    DWORD style = m_tree.GetStyle() & ~(TVS_CHECKBOXES | TVS_FULLROWSELECT | WS_BORDER);
    style |= (m_checkboxes ? TVS_CHECKBOXES : 0) | (m_fullRowSelect ? TVS_FULLROWSELECT : 0)
        | (m_borderStyle == 1 ? WS_BORDER : 0);
    ::SetWindowLongW(m_tree.m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    // The state image of an item depends on m_checkboxes, so each one is set again.
    for (ULONG id : m_state->nodes.order())
        showState(id);
    m_tree.Invalidate();
}

// Shows a node and, by recursion, all that lies below it. It does nothing before the tree window
// exists; OnCreateControlWindow() later inserts whatever the model holds by then.
void CTreeView::insertItem(ULONG id)
{
    const TreeNodes::Node* node = m_state->nodes.node(id);
    if (!m_tree.m_hWnd || !node)
        return;
    const HTREEITEM parent = node->parent ? ItemOf(node->parent) : TVI_ROOT;
    // A node whose parent isn't shown waits: the parent's own insertion will bring it in.
    if (!parent)
        return;
    const auto& siblings = m_state->nodes.siblingsOf(id);
    // Finds the nearest earlier sibling already shown. For siblings 5, 8 and 9 with only 5 shown,
    // node 9 goes after 5; with none shown, it goes first.
    HTREEITEM after = TVI_FIRST;
    for (ULONG sibling : siblings) {
        if (sibling == id)
            break;
        if (const HTREEITEM shown = ItemOf(sibling))
            after = shown;
    }
    // pszText isn't const, so the message gets a local copy; the tree keeps its own.
    std::u16string text = node->text;
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = text.data();
    // The id in lParam is how notified() finds the node again from an item.
    insert.item.lParam = static_cast<LPARAM>(id);
    const auto item = reinterpret_cast<HTREEITEM>(m_tree.SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item)
        return;
    // Recorded before the children are inserted, since they look their parent up in this map.
    m_items[id] = item;
    for (ULONG child : node->children)
        insertItem(child);
    // Comes after the children, because an item without any can't be expanded.
    showState(id);
    // A node opened before it had children shows open once it has one.
    if (node->parent)
        showState(node->parent);
}

// The node's text, check box, open state and selection, without raising events.
void CTreeView::showState(ULONG id)
{
    const TreeNodes::Node* node = m_state->nodes.node(id);
    const HTREEITEM item = ItemOf(id);
    if (!node || !item)
        return;
    // The earlier value is saved rather than assumed false: when called within
    // childrenReordered(), the flag must still be true on return.
    const bool applying = std::exchange(m_applying, true);
    std::u16string text = node->text;
    TVITEMW update;
    update.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    update.hItem = item;
    update.pszText = text.data();
    update.iImage = imageIndexOf(*node->image.get());
    // Without a selected image of its own, the node keeps its normal image when selected.
    update.iSelectedImage = node->selectedImage.vt() == VT_EMPTY ? update.iImage : imageIndexOf(*node->selectedImage.get());
    update.stateMask = TVIS_STATEIMAGEMASK;
    update.state = m_checkboxes ? (node->checked ? kNodeChecked : kNodeUnchecked) : 0;
    m_tree.SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&update));
    m_tree.Expand(item, node->expanded ? TVE_EXPAND : TVE_COLLAPSE);
    // The selection is touched only if it differs. A node that isn't the selected one is never
    // deselected here; selecting another item does that.
    if (m_state->nodes.selected == id && m_tree.GetSelectedItem() != item)
        m_tree.SelectItem(item);
    m_applying = applying;
}

void CTreeView::nodeAdded(ULONG id)
{
    insertItem(id);
}

// The list must not be empty, and its first id must be the top of the removed subtree: the tree
// view deletes an item's descendants with it, so one call clears the window while the loop clears
// the map.
void CTreeView::nodesRemoving(const std::vector<ULONG>& ids)
{
    // Deleting the selected item makes the tree choose another, and without the flag that
    // notification would overwrite the model's selection.
    const bool applying = std::exchange(m_applying, true);
    if (const HTREEITEM item = ItemOf(ids.front()); item && m_tree.m_hWnd)
        m_tree.DeleteItem(item);
    for (ULONG id : ids)
        m_items.erase(id);
    m_applying = applying;
}

void CTreeView::nodeChanged(ULONG id)
{
    showState(id);
}

void CTreeView::childrenReordered(ULONG parent)
{
    const TreeNodes::Node* node = m_state->nodes.node(parent);
    if (!node || !ItemOf(parent))
        return;
    std::vector<ULONG> below;
    for (ULONG child : node->children) {
        if (ItemOf(child))
            below.push_back(child);
    }
    const bool applying = std::exchange(m_applying, true);
    // Items are deleted and inserted afresh instead of being moved, so everything below them is
    // rebuilt too.
    for (ULONG child : below) {
        m_tree.DeleteItem(ItemOf(child));
        m_items.erase(child);
    }
    // The subtrees' own items went with them.
    for (auto it = m_items.begin(); it != m_items.end();) {
        TVITEMW probe;
        probe.mask = TVIF_HANDLE | TVIF_PARAM;
        probe.hItem = it->second;
        it = m_tree.SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&probe)) ? std::next(it) : m_items.erase(it);
    }
    // Running in the model's order, each insertion finds its earlier siblings already in place.
    for (ULONG child : node->children)
        insertItem(child);
    m_applying = applying;
}

// Gives the id of the node under the pointer, or 0 for none. NM_CLICK carries no position, so the
// place comes from the message being handled, in screen coordinates.
ULONG CTreeView::nodeAtCursor() const
{
    const DWORD position = ::GetMessagePos();
    // The macros keep the sign, which matters on monitors left of or above the primary one, where
    // coordinates are negative.
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ::ScreenToClient(m_tree.m_hWnd, &point);
    TVHITTESTINFO hit;
    hit.pt = point;
    const auto item = reinterpret_cast<HTREEITEM>(m_tree.SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The icon, the label and the state image count as the item; the expand button, the indent and
    // the space to the right don't.
    if (!item || !(hit.flags & TVHT_ONITEM))
        return 0;
    for (const auto& [id, shown] : m_items) {
        if (shown == item)
            return id;
    }
    return 0;
}

bool CTreeView::notified(const NMHDR& header, LRESULT& result)
{
    result = 0;
    switch (header.code) {
    case NM_CLICK: {
        // Found before Click is raised, because a handler that runs a message loop could change
        // what GetMessagePos() returns.
        const ULONG clicked = nodeAtCursor();
        Fire_Click();
        if (clicked)
            Fire_NodeClick(nodeObject(clicked).get());
        return true;
    }
    case NM_DBLCLK:
        Fire_DblClick();
        return true;
    case TVN_SELCHANGEDW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        // Only the model is updated; a selection moved with the keyboard therefore raises no
        // NodeClick, which comes from NM_CLICK alone.
        if (!m_applying)
            m_state->nodes.selected = static_cast<ULONG>(change.itemNew.lParam);
        return true;
    }
    case TVN_ITEMEXPANDEDW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        const auto id = static_cast<ULONG>(change.itemNew.lParam);
        TreeNodes::Node* node = m_state->nodes.node(id);
        if (m_applying || !node)
            return true;
        // The model is changed before the event, so a handler reading the node sees its new state.
        node->expanded = (change.action & TVE_EXPAND) != 0;
        if (node->expanded)
            Fire_Expand(nodeObject(id).get());
        else
            Fire_Collapse(nodeObject(id).get());
        return true;
    }
    case TVN_ITEMCHANGEDW: {
        const auto& change = reinterpret_cast<const NMTVITEMCHANGE&>(header);
        const auto id = static_cast<ULONG>(change.lParam);
        TreeNodes::Node* node = m_state->nodes.node(id);
        // Other state changes, such as selection, arrive here too. Ticking a box goes from 0x1000
        // to 0x2000, whose difference under the mask is not zero; a change of selection leaves
        // these bits equal.
        const bool toggled = ((change.uStateNew ^ change.uStateOld) & TVIS_STATEIMAGEMASK) != 0;
        if (m_applying || !node || !toggled)
            return true;
        node->checked = (change.uStateNew & TVIS_STATEIMAGEMASK) == kNodeChecked;
        Fire_NodeCheck(nodeObject(id).get());
        return true;
    }
    case TVN_BEGINLABELEDITW:
        // Manual label editing (1) lets only StartLabelEdit begin an edit.
        result = m_labelEdit == 1 && !std::exchange(m_editStarted, false) ? TRUE : FALSE;
        return true;
    case TVN_ENDLABELEDITW: {
        const auto& edit = reinterpret_cast<const NMTVDISPINFOW&>(header);
        const auto id = static_cast<ULONG>(edit.item.lParam);
        TreeNodes::Node* node = m_state->nodes.node(id);
        // The text is null when the user cancelled the edit, and then no event is raised.
        if (!node || !edit.item.pszText)
            return true;
        SHORT cancel = 0;
        // The handler gets the string by address and may replace it, so both the stored text and
        // the final free use whatever it holds after the event.
        BSTR text = SysAllocString(edit.item.pszText);
        Fire_AfterLabelEdit(&cancel, &text);
        if (!cancel) {
            node->text.assign(text ? text : u"", SysStringLen(text));
            // TRUE tells the tree to keep the edited label; after a cancel the result stays 0 and
            // the old label returns.
            result = TRUE;
        }
        SysFreeString(text);
        return true;
    }
    default:
        return false;
    }
}

void CTreeView::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS
                | TVS_SHOWSELALWAYS,
            client, &m_window, kTreeId))
        return;
    applyStyle();
    if (m_images)
        m_tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
    // Nodes added before the window existed appear now. The roots are enough, as insertItem()
    // descends, and styles and images are already in place for it.
    for (ULONG root : m_state->nodes.roots())
        insertItem(root);
}

void CTreeView::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, ::GetSysColor(COLOR_WINDOW));
}

bool CTreeView::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SIZE && m_tree.m_hWnd) {
        m_tree.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        // Reported as unhandled, so the usual processing of WM_SIZE still takes place.
        return false;
    }
    if (message != WM_NOTIFY || !lParam)
        return false;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from windows other than the tree are left to the caller.
    return header.hwndFrom == m_tree.m_hWnd && notified(header, result);
}
