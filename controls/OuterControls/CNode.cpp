/*
 * Gives the host a node's properties by looking its id up in the shared TreeState on each call. A
 * CNode holds no pointer to the record, so one whose node is gone finds null and answers
 * kElementNotFound. Most setters go through change, which reports the node to TreeNodes once the
 * new value is in place. Neighbours are worked out as ids, with 0 for none, and become objects
 * through objectOf.
 */
#include "controls/OuterControls/CNode.h"

#include "platform/activex/PropertyOut.h"
#include "platform/com/ComObject.h"

#include <algorithm>

namespace {

// The target is initialized first, because VariantCopy clears what it finds there and an out
// parameter may hold garbage.
HRESULT variantOut(const Variant& value, VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, value.get());
}

} // namespace

// Looks for a living object before making one. The map holds plain pointers without a reference,
// so it keeps no object alive; the returned ComPtr does.
ComPtr<INode> TreeState::objectOf(const std::shared_ptr<TreeState>& state, ULONG id)
{
    if (!id || !state->nodes.node(id))
        return nullptr;
    if (const auto found = state->objects.find(id); found != state->objects.end())
        return ComPtr<INode>(static_cast<INode*>(found->second));
    auto object = ComObject<CNode>::make(state, id);
    state->objects[id] = object.get();
    return ComPtr<INode>(static_cast<INode*>(object.get()));
}

// Takes the object out of the map, where objectOf would otherwise find a dangling pointer for this
// id.
CNode::~CNode()
{
    m_state->objects.erase(m_id);
}

// Id 0 gives a null object with S_OK, so a missing neighbour is an answer and not an error. detach
// passes the reference on to the caller.
HRESULT CNode::nodeOut(ULONG id, INode** pVal) const
{
    if (!pVal)
        return E_POINTER;
    *pVal = TreeState::objectOf(m_state, id).detach();
    return S_OK;
}

// Needs a node that is still in the tree, which the callers check with record(): front and back
// are undefined on an empty list.
ULONG CNode::sibling(Sibling which) const
{
    const auto& siblings = m_state->nodes.siblingsOf(m_id);
    if (which == Sibling::First)
        return siblings.front();
    if (which == Sibling::Last)
        return siblings.back();
    // Among siblings 4, 7, 9, node 7 stands at 1, so Next takes position 2 and gives 9. Previous
    // of 4 comes to -1 and Next of 9 to 3, both outside the list, hence 0.
    const auto at = std::find(siblings.begin(), siblings.end(), m_id) - siblings.begin() + (which == Sibling::Next ? 1 : -1);
    return at < 0 || at >= static_cast<std::ptrdiff_t>(siblings.size()) ? 0 : siblings[static_cast<std::size_t>(at)];
}

// Runs apply on the node's record and reports the change only if it succeeded. The order matters:
// whoever reacts to changed must already find the new value.
template <class Change>
HRESULT CNode::change(Change apply)
{
    TreeNodes::Node* node = record();
    if (!node)
        return TreeNodes::kElementNotFound;
    const HRESULT hr = apply(*node);
    if (SUCCEEDED(hr))
        m_state->nodes.changed(m_id);
    return hr;
}

HRESULT CNode::get_Text(BSTR* pVal)
{
    const auto* node = record();
    return node ? textOut(node->text, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_Text(BSTR newVal)
{
    return change([&](TreeNodes::Node& node) {
        // A null BSTR counts as length 0 and empties the text.
        node.text.assign(newVal ? newVal : u"", SysStringLen(newVal));
        return S_OK;
    });
}

HRESULT CNode::get_Key(BSTR* pVal)
{
    const auto* node = record();
    return node ? textOut(node->key, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_Index(LONG* pVal)
{
    return record() ? valueOut(m_state->nodes.indexOf(m_id), pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_Image(VARIANT* pVal)
{
    const auto* node = record();
    return node ? variantOut(node->image, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_Image(VARIANT newVal)
{
    // VariantCopyInd follows a by-reference argument, so the node keeps the value itself and not a
    // pointer into the caller's memory.
    return change([&](TreeNodes::Node& node) { return VariantCopyInd(node.image.get(), &newVal); });
}

HRESULT CNode::get_SelectedImage(VARIANT* pVal)
{
    const auto* node = record();
    return node ? variantOut(node->selectedImage, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_SelectedImage(VARIANT newVal)
{
    return change([&](TreeNodes::Node& node) { return VariantCopyInd(node.selectedImage.get(), &newVal); });
}

HRESULT CNode::get_Checked(VARIANT_BOOL* pVal)
{
    const auto* node = record();
    return node ? flagOut(node->checked, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_Checked(VARIANT_BOOL newVal)
{
    return change([&](TreeNodes::Node& node) {
        node.checked = newVal != VARIANT_FALSE;
        return S_OK;
    });
}

HRESULT CNode::get_Expanded(VARIANT_BOOL* pVal)
{
    const auto* node = record();
    return node ? flagOut(node->expanded, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_Expanded(VARIANT_BOOL newVal)
{
    return change([&](TreeNodes::Node& node) {
        node.expanded = newVal != VARIANT_FALSE;
        return S_OK;
    });
}

// Selection is one id for the whole tree, not a flag on the node, so selecting one node deselects
// another without touching its record.
HRESULT CNode::get_Selected(VARIANT_BOOL* pVal)
{
    return record() ? flagOut(m_state->nodes.selected == m_id, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::put_Selected(VARIANT_BOOL newVal)
{
    return change([&](TreeNodes::Node&) {
        // Clearing works only on the node that is selected: with node 5 selected, setting False on
        // node 7 leaves 5 in place.
        if (newVal != VARIANT_FALSE)
            m_state->nodes.selected = m_id;
        else if (m_state->nodes.selected == m_id)
            m_state->nodes.selected = 0;
        return S_OK;
    });
}

HRESULT CNode::get_Sorted(VARIANT_BOOL* pVal)
{
    const auto* node = record();
    return node ? flagOut(node->sorted, pVal) : TreeNodes::kElementNotFound;
}

// Does not go through change. Setting True sorts the children at once; setting False only drops
// the flag and leaves them in their present order.
HRESULT CNode::put_Sorted(VARIANT_BOOL newVal)
{
    auto* node = record();
    if (!node)
        return TreeNodes::kElementNotFound;
    node->sorted = newVal != VARIANT_FALSE;
    if (node->sorted)
        m_state->nodes.sortChildren(m_id);
    return S_OK;
}

HRESULT CNode::get_Children(LONG* pVal)
{
    const auto* node = record();
    return node ? valueOut(static_cast<LONG>(node->children.size()), pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_Child(INode** pVal)
{
    const auto* node = record();
    if (!node)
        return TreeNodes::kElementNotFound;
    // The first child in the present order of the children, or null if there are none.
    return nodeOut(node->children.empty() ? 0 : node->children.front(), pVal);
}

HRESULT CNode::get_Parent(INode** pVal)
{
    const auto* node = record();
    return node ? nodeOut(node->parent, pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_Next(INode** pVal) { return record() ? nodeOut(sibling(Sibling::Next), pVal) : TreeNodes::kElementNotFound; }

HRESULT CNode::get_Previous(INode** pVal)
{
    return record() ? nodeOut(sibling(Sibling::Previous), pVal) : TreeNodes::kElementNotFound;
}

// Gives the node itself when it is the first; get_LastSibling does the same at the other end.
HRESULT CNode::get_FirstSibling(INode** pVal)
{
    return record() ? nodeOut(sibling(Sibling::First), pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_LastSibling(INode** pVal)
{
    return record() ? nodeOut(sibling(Sibling::Last), pVal) : TreeNodes::kElementNotFound;
}

HRESULT CNode::get_FullPath(BSTR* pVal)
{
    // The separator is read from the shared state on each call, so a new one shows in the next
    // path read.
    return record() ? textOut(m_state->nodes.fullPath(m_id, m_state->separator), pVal) : TreeNodes::kElementNotFound;
}
