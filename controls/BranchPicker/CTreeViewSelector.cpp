/*
 * Hosts a tree view and an image list as child controls and makes check boxes and option buttons
 * out of node pictures: the picture's key tells both the kind of a node and its state. A click
 * travels from the tree's event sink to nodeClick, which changes picture and Checked flag
 * together, rebuilds m_SelectedList from the checked nodes and then fires the control's own event.
 * ApplySelectedList goes the other way and replays clicks for the stored keys. Property values
 * live in members and are pushed to the tree when there is one, so those set earlier reach it once
 * OnCreateControlWindow has made it.
 */
#include "controls/BranchPicker/CTreeViewSelector.h"

#include "controls/BranchPicker/SelectedList.h"
#include "controls/BranchPicker/SelectorIcons.h"
#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/framework/CDC.h"
#include "platform/server/ComApi.h"

#include <vector>

namespace branchpicker {

namespace {

namespace treeEvent = ::dispid::__TreeView;

constexpr UINT kTreeId = 1;
constexpr UINT kImagesId = 2;

// Gives an empty key when the picture cannot be read or is not named by a string; nodeClick then
// leaves the node's state alone.
std::u16string imageKey(INode* node)
{
    VARIANT image{};
    if (FAILED(node->get_Image(&image)) || image.vt != VT_BSTR)
        return {};
    // SysStringLen gives 0 for a null BSTR, so a null string becomes an empty key.
    std::u16string key(image.bstrVal ? image.bstrVal : u"", SysStringLen(image.bstrVal));
    // The getter handed over the string, so it is freed here, after the copy.
    VariantClear(&image);
    return key;
}

void setImage(INode* node, const char16_t* key)
{
    Variant value(key);
    node->put_Image(*value.get());
}

void setChecked(INode* node, bool checked) { node->put_Checked(checked ? VARIANT_TRUE : VARIANT_FALSE); }

// A node whose state cannot be read counts as unchecked. The test is against VARIANT_FALSE because
// VARIANT_TRUE is -1, not 1.
bool isChecked(INode* node)
{
    VARIANT_BOOL checked = VARIANT_FALSE;
    return SUCCEEDED(node->get_Checked(&checked)) && checked != VARIANT_FALSE;
}

std::u16string keyOf(INode* node)
{
    Bstr key;
    node->get_Key(key.put());
    return std::u16string(key.view());
}

// The lookup's result is not passed on: callers get a CLSID whether or not the name is registered.
CLSID classOf(const char16_t* progId)
{
    CLSID clsid{};
    CLSIDFromProgID(progId, &clsid);
    return clsid;
}

} // namespace

// One module shared by all instances, built on the first call.
ServerModule& CTreeViewSelector::serverModule()
{
    static ServerModule module;
    return module;
}

HRESULT CTreeViewSelector::changed(LPCTSTR name)
{
    PropertyChanged(name);
    return S_OK;
}

// Queried afresh on each call and null while there is no tree, so callers must test the result.
ComPtr<_TreeView> CTreeViewSelector::tree() const { return Tree() ? comQuery<_TreeView>(Tree()) : nullptr; }

ComPtr<INodes> CTreeViewSelector::treeNodes() const
{
    ComPtr<INodes> nodes;
    if (auto view = tree())
        view->get_Nodes(nodes.put());
    return nodes;
}

// Writes the whole set whichever value changed, so a setter needs no code of its own for the tree.
// Without a tree it does nothing, and the members keep the values until OnCreateControlWindow
// calls it again.
void CTreeViewSelector::applyToTree()
{
    auto view = tree();
    if (!view)
        return;
    view->put_BorderStyle(m_borderStyle);
    view->put_Checkboxes(m_checkboxes ? VARIANT_TRUE : VARIANT_FALSE);
    view->put_Enabled(m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
    view->put_FullRowSelect(m_fullRowSelect ? VARIANT_TRUE : VARIANT_FALSE);
    view->put_Indentation(m_indentation);
    view->put_LabelEdit(m_labelEdit);
    // The temporary Bstr lives until the call returns, which keeps the pointer valid for it.
    view->put_PathSeparator(Bstr(m_pathSeparator).get());
}

// Defines a getter and setter pair. The member must be stored before applyToTree, which reads the
// members and not newVal. For Checkboxes, a newVal of -1 makes m_checkboxes true, the tree is
// given VARIANT_TRUE, and the change is announced as "Checkboxes".
#define DUVE_KEPT_PROPERTY(Name, Type, member, Out, In)                                                                \
    HRESULT CTreeViewSelector::get_##Name(Type* pVal) { return Out(member, pVal); }                                     \
    HRESULT CTreeViewSelector::put_##Name(Type newVal)                                                                  \
    {                                                                                                                  \
        member = In;                                                                                                   \
        applyToTree();                                                                                                 \
        return changed(#Name);                                                                                         \
    }

// Numbers are stored as they come; flags are kept as bool, so any value other than VARIANT_FALSE
// is stored as true.
DUVE_KEPT_PROPERTY(Appearance, LONG, m_appearance, valueOut, newVal)
DUVE_KEPT_PROPERTY(BorderStyle, LONG, m_borderStyle, valueOut, newVal)
DUVE_KEPT_PROPERTY(CausesValidation, VARIANT_BOOL, m_causesValidation, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(Checkboxes, VARIANT_BOOL, m_checkboxes, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(FullRowSelect, VARIANT_BOOL, m_fullRowSelect, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(HideSelection, VARIANT_BOOL, m_hideSelection, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(HotTracking, VARIANT_BOOL, m_hotTracking, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(Indentation, float, m_indentation, valueOut, newVal)
DUVE_KEPT_PROPERTY(LabelEdit, LONG, m_labelEdit, valueOut, newVal)
DUVE_KEPT_PROPERTY(LineStyle, LONG, m_lineStyle, valueOut, newVal)
DUVE_KEPT_PROPERTY(MousePointer, LONG, m_mousePointer, valueOut, newVal)
DUVE_KEPT_PROPERTY(Scroll, VARIANT_BOOL, m_scroll, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(SingleSel, VARIANT_BOOL, m_singleSel, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(Sorted, VARIANT_BOOL, m_sorted, flagOut, newVal != VARIANT_FALSE)
DUVE_KEPT_PROPERTY(Style, LONG, m_style, valueOut, newVal)

#undef DUVE_KEPT_PROPERTY

HRESULT CTreeViewSelector::StockPropertyChanged(StockProperty property)
{
    // Enabled is the one stock property that applyToTree passes on; the others only need the
    // notification.
    if (property == StockProperty::Enabled)
        applyToTree();
    return changed(StockPropertyName(property));
}

HRESULT CTreeViewSelector::StartLabelEdit()
{
    auto view = tree();
    return view ? view->StartLabelEdit() : E_UNEXPECTED;
}

// Makes the tree show m_SelectedList: first switches all nodes off, then clicks those whose key is
// listed. The clicks go through nodeClick, so the host receives a NodeClick event for each. With
// no match nothing is clicked and the list stays as it was.
HRESULT CTreeViewSelector::ApplySelectedList()
{
    auto nodes = treeNodes();
    if (!nodes)
        return S_OK;
    // Split before any click, because nodeClick rebuilds m_SelectedList while the loop below still
    // needs the wanted keys.
    const std::vector<std::u16string> entries = SplitSelectedList(m_SelectedList);
    LONG count = 0;
    nodes->get_Count(&count);
    std::vector<ComPtr<INode>> all;
    // The collection counts from 1. Holding the nodes in a vector gives both passes below the same
    // set, even if an event handler changes the tree.
    for (LONG i = 1; i <= count; ++i) {
        Variant index(std::int32_t{i});
        ComPtr<INode> node;
        if (SUCCEEDED(nodes->get_Item(index.get(), node.put())))
            all.push_back(node);
    }
    // Needed because nodeClick toggles: a listed node still showing CheckTrue would be switched
    // off by its click instead of on.
    for (const auto& node : all) {
        setChecked(node.get(), false);
        const std::u16string image = imageKey(node.get());
        if (image == u"CheckTrue")
            setImage(node.get(), u"CheckFalse");
        else if (image == u"OptionTrue")
            setImage(node.get(), u"OptionFalse");
    }
    for (const auto& node : all) {
        const std::u16string key = keyOf(node.get());
        for (const std::u16string& entry : entries) {
            if (entry == key)
                nodeClick(node.get());
        }
    }
    return S_OK;
}

// Toggles a check node or an option. Nodes with other pictures keep their state, but the list is
// still rebuilt and the event fired.
void CTreeViewSelector::nodeClick(INode* node)
{
    const std::u16string image = imageKey(node);
    if (image == u"CheckFalse") {
        setChecked(node, true);
        setImage(node, u"CheckTrue");
    } else if (image == u"CheckTrue") {
        setChecked(node, false);
        setImage(node, u"CheckFalse");
    } else if (image == u"OptionFalse") {
        SelectOption(node);
    } else if (image == u"OptionTrue") {
        setChecked(node, false);
        setImage(node, u"OptionFalse");
    }
    // Before the event, so that m_SelectedList already holds the new state when a handler runs.
    UpdateSelectedList();
    Fire_NodeClick(node);
}

// Switches off the whole row of siblings, then the chosen node on. All siblings get the
// OptionFalse picture whatever they showed before, so a group of options needs a parent of its
// own. With A on and C clicked among A, B and C, all three go off and then C goes on.
void CTreeViewSelector::SelectOption(INode* node)
{
    ComPtr<INode> sibling;
    node->get_FirstSibling(sibling.put());
    while (sibling) {
        setChecked(sibling.get(), false);
        setImage(sibling.get(), u"OptionFalse");
        // A new pointer each round stays null when there is no next sibling, which ends the loop.
        ComPtr<INode> next;
        sibling->get_Next(next.put());
        sibling = next;
    }
    // Must follow the loop, which has cleared this node along with its siblings.
    setChecked(node, true);
    setImage(node, u"OptionTrue");
}

// Collects keys in the order of the collection, going by the Checked flag and not the picture,
// which is why the two are always set together. Without a tree the stored list is kept.
void CTreeViewSelector::UpdateSelectedList()
{
    auto nodes = treeNodes();
    if (!nodes)
        return;
    LONG count = 0;
    nodes->get_Count(&count);
    std::vector<std::u16string> keys;
    for (LONG i = 1; i <= count; ++i) {
        Variant index(std::int32_t{i});
        ComPtr<INode> node;
        if (SUCCEEDED(nodes->get_Item(index.get(), node.put())) && isChecked(node.get()))
            keys.push_back(keyOf(node.get()));
    }
    m_SelectedList = JoinSelectedList(keys);
}

HRESULT CTreeViewSelector::InitNew()
{
    m_SelectedList.clear();
    m_surface.m_font = AmbientFontObject();
    // Comes last, so that a freshly initialised control does not count as changed.
    SetModifiedFlag(false);
    return S_OK;
}

// One routine both loads and saves, so names and defaults cannot drift apart. The locals start
// with the current values, which is what a save writes; a load replaces them and copies them back
// below.
void CTreeViewSelector::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    BOOL causesValidation = m_causesValidation;
    BOOL checkboxes = m_checkboxes;
    BOOL fullRowSelect = m_fullRowSelect;
    BOOL hideSelection = m_hideSelection;
    BOOL hotTracking = m_hotTracking;
    BOOL scroll = m_scroll;
    BOOL singleSel = m_singleSel;
    BOOL sorted = m_sorted;
    double indentation = m_indentation;
    CString pathSeparator(m_pathSeparator);
    CString toolTip(m_toolTipText);
    CString selected(m_SelectedList);
    ComPtr<IPictureDisp> icon = m_mouseIcon;
    PX_Long(px, "Appearance", m_appearance, 1);
    PX_Long(px, "BorderStyle", m_borderStyle, 0);
    PX_Bool(px, "CausesValidation", causesValidation, TRUE);
    PX_Bool(px, "Checkboxes", checkboxes, FALSE);
    PX_Enabled(px, m_surface);
    // The container's font is a default for loading only; a save has no use for it.
    PX_Font(px, m_surface, loading ? AmbientFontObject().get() : nullptr);
    PX_Bool(px, "FullRowSelect", fullRowSelect, FALSE);
    PX_Bool(px, "HideSelection", hideSelection, TRUE);
    PX_Bool(px, "HotTracking", hotTracking, FALSE);
    PX_Double(px, "Indentation", indentation, 349.7953);
    PX_Long(px, "LabelEdit", m_labelEdit, 1);
    PX_Long(px, "LineStyle", m_lineStyle, 0);
    PX_Picture(px, "MouseIcon", icon);
    PX_Long(px, "MousePointer", m_mousePointer, 0);
    PX_String(px, "PathSeparator", pathSeparator, "\\");
    PX_Bool(px, "Scroll", scroll, TRUE);
    PX_Bool(px, "SingleSel", singleSel, FALSE);
    PX_Bool(px, "Sorted", sorted, FALSE);
    PX_Long(px, "Style", m_style, 7);
    PX_String(px, "ToolTipText", toolTip, "");
    PX_String(px, "SelectedList", selected, "");
    // A save ends here, so it neither sets members nor touches the tree.
    if (!loading)
        return;
    m_causesValidation = causesValidation != FALSE;
    m_checkboxes = checkboxes != FALSE;
    m_fullRowSelect = fullRowSelect != FALSE;
    m_hideSelection = hideSelection != FALSE;
    m_hotTracking = hotTracking != FALSE;
    m_scroll = scroll != FALSE;
    m_singleSel = singleSel != FALSE;
    m_sorted = sorted != FALSE;
    m_indentation = static_cast<float>(indentation);
    m_pathSeparator = pathSeparator.toUtf16();
    m_toolTipText = toolTip.toUtf16();
    // Only stored: the host adds its nodes later and then applies it.
    m_SelectedList = selected.toUtf16();
    putref_MouseIcon(icon.get());
    applyToTree();
}

// Creates both child controls, fills the image list, joins it to the tree, applies the kept
// properties and connects the events last, so that the setup itself does not reach the handlers.
void CTreeViewSelector::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    m_treeSite = CreateChildControl(classOf(u"MSComctlLib.TreeCtrl"), m_window.m_hWnd, client, kTreeId, true);
    m_imageSite = CreateChildControl(classOf(u"MSComctlLib.ImageListCtrl"), m_window.m_hWnd, CRect(0, 0, 0, 0), kImagesId,
        false);
    auto view = tree();
    if (!view)
        return;
    // If the image list could not be created, the tree is still set up, only without these
    // pictures.
    if (auto images = m_imageSite ? comQuery<_ImageList>(m_imageSite->GetControlUnknown()) : nullptr) {
        ComPtr<IListImages> list;
        images->get_ListImages(list.put());
        for (std::size_t i = 0; list && i < kIconKeys.size(); ++i) {
            // A missing index appends the picture; the key is the name by which setImage and
            // imageKey refer to it.
            Variant index = Variant::missing();
            Variant key(kIconKeys[i]);
            Variant picture(static_cast<IDispatch*>(SelectorIcon(i).get()));
            ComPtr<IListImage> added;
            list->Add(index.get(), key.get(), picture.get(), added.put());
        }
        view->putref_ImageList(images.get());
    }
    ComPtr<INodes> nodes;
    view->get_Nodes(nodes.put());
    m_Nodes = ComPtr<IDispatch>(static_cast<IDispatch*>(nodes.get()));
    applyToTree();
    m_treeSink = DispatchSink<__TreeView>::create();
    // Null when the event brings no node object, and the click is then ignored.
    const auto nodeOf = [](const EventArgs& args) {
        return args.count() > 0 && args[0].vt == VT_DISPATCH ? comQuery<INode>(args[0].pdispVal) : nullptr;
    };
    m_treeSink->on(treeEvent::Click, [this](const EventArgs&) { Fire_Click(); });
    m_treeSink->on(treeEvent::DblClick, [this](const EventArgs&) { Fire_DblClick(); });
    // Not fired directly like the events around it: nodeClick updates the state first and fires
    // the event itself.
    m_treeSink->on(treeEvent::NodeClick, [this, nodeOf](const EventArgs& args) {
        if (auto node = nodeOf(args))
            nodeClick(node.get());
    });
    // These events are only passed on, so the pointer borrowed from the arguments is enough,
    // without a query for INode.
    const auto nodeArg = [](const EventArgs& args) { return args[0].vt == VT_DISPATCH ? args[0].pdispVal : nullptr; };
    m_treeSink->on(treeEvent::Expand, [this, nodeArg](const EventArgs& args) { Fire_Expand(nodeArg(args)); });
    m_treeSink->on(treeEvent::Collapse, [this, nodeArg](const EventArgs& args) { Fire_Collapse(nodeArg(args)); });
    m_treeSink->on(treeEvent::NodeCheck, [this, nodeArg](const EventArgs& args) { Fire_NodeCheck(nodeArg(args)); });
    m_treeConnection = EventConnection(view.get(), IID___TreeView, static_cast<__TreeView*>(m_treeSink.get()));
}

// Nothing to paint, since the tree covers the client area.
void CTreeViewSelector::OnDraw(CDC*, const CRect&) { }

bool CTreeViewSelector::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    result = 0;
    // WM_SIZE packs the new client size into lParam, width in the low word and height in the high
    // one: 0x006400C8 is 200 by 100. The tree is resized to fill it.
    if (message == WM_SIZE && m_treeSite)
        ::MoveWindow(m_treeSite->GetControlHwnd(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return false;
}

} // namespace branchpicker
