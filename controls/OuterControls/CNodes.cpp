/*
 * Translates the host's VARIANT arguments into ids and texts and leaves the work on the tree to
 * the shared TreeNodes. Positions and keys are resolved by find, and its errors pass through fail,
 * which attaches their text. Nodes go back to the host through TreeState::objectOf, so the
 * collection and the nodes hand out the same objects.
 */
#include "controls/OuterControls/CNodes.h"

#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"

#include <utility>

namespace {

// Automation marks an omitted optional argument as VT_ERROR with DISP_E_PARAMNOTFOUND; null
// pointers and VT_EMPTY are treated alike.
bool argumentGiven(const VARIANT* value)
{
    return value && value->vt != VT_EMPTY && !(value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

// The text of an optional argument (numbers as their text).
HRESULT textOf(const VARIANT* value, std::u16string& text)
{
    text.clear();
    if (!argumentGiven(value))
        return S_OK;
    Variant copy;
    // The conversion works on a copy, which leaves the host's own variable in its type. The number
    // 12 becomes "12"; a value with no text form returns the error.
    HRESULT hr = VariantCopyInd(copy.get(), value);
    if (SUCCEEDED(hr))
        hr = VariantChangeType(copy.get(), copy.get(), 0, VT_BSTR);
    if (SUCCEEDED(hr))
        text.assign(copy.get()->bstrVal, SysStringLen(copy.get()->bstrVal));
    return hr;
}

} // namespace

// Codes missing from the table are returned as they came, without text.
HRESULT CNodes::fail(HRESULT code) const
{
    static const std::pair<HRESULT, std::u16string_view> kTexts[] = {
        {TreeNodes::kIndexOutOfBounds, u"Index out of bounds"}, {TreeNodes::kElementNotFound, u"Element not found"},
        {TreeNodes::kKeyNotUnique, u"Key is not unique in collection"},
        {TreeNodes::kInvalidRelationship, u"Invalid relationship"}};
    for (const auto& [known, text] : kTexts) {
        if (known == code)
            return RaiseError(code, u"TreeView", text);
    }
    return code;
}

HRESULT CNodes::get_Count(LONG* pVal) { return valueOut(static_cast<LONG>(m_state->nodes.order().size()), pVal); }

HRESULT CNodes::get_Item(VARIANT* Index, INode** pVal)
{
    if (!pVal)
        return E_POINTER;
    ULONG id = 0;
    if (HRESULT hr = m_state->nodes.find(Index, id); FAILED(hr))
        return fail(hr);
    *pVal = TreeState::objectOf(m_state, id).detach();
    return S_OK;
}

// All arguments that can be refused are read before the tree is touched, so a bad relative,
// relationship, key or text adds nothing.
HRESULT CNodes::Add(VARIANT* Relative, VARIANT* Relationship, VARIANT* Key, VARIANT* Text, VARIANT* Image,
    VARIANT* SelectedImage, INode** pVal)
{
    ULONG relative = 0;
    if (argumentGiven(Relative)) {
        if (HRESULT hr = m_state->nodes.find(Relative, relative); FAILED(hr))
            return fail(hr);
    }
    // With neither argument the node is added as Last with relative 0, which stands for no
    // relative.
    LONG relationship = TreeNodes::Last;
    if (argumentGiven(Relationship)) {
        Variant number;
        HRESULT hr = VariantCopyInd(number.get(), Relationship);
        if (SUCCEEDED(hr))
            hr = VariantChangeType(number.get(), number.get(), 0, VT_I4);
        if (FAILED(hr))
            return fail(TreeNodes::kInvalidRelationship);
        relationship = number.get()->lVal;
    } else if (relative) {
        // A relative without a relationship: the node goes next to it.
        relationship = TreeNodes::Next;
    }
    std::u16string key;
    std::u16string text;
    if (FAILED(textOf(Key, key)) || FAILED(textOf(Text, text)))
        return E_INVALIDARG;
    ULONG id = 0;
    if (HRESULT hr = m_state->nodes.add(relative, static_cast<TreeNodes::Relationship>(relationship), key, text, id);
        FAILED(hr))
        return fail(hr);
    // add gives back only the id, so the record is fetched to receive the pictures.
    TreeNodes::Node* node = m_state->nodes.node(id);
    if (argumentGiven(Image))
        VariantCopyInd(node->image.get(), Image);
    if (argumentGiven(SelectedImage))
        VariantCopyInd(node->selectedImage.get(), SelectedImage);
    // The window showed the node as it was added: it shows its pictures now.
    if (argumentGiven(Image) || argumentGiven(SelectedImage))
        m_state->nodes.changed(id);
    auto object = TreeState::objectOf(m_state, id);
    // Without pVal the reference ends with this function, and if nobody else holds the object it
    // is destroyed and leaves the map; the node itself stays in the tree.
    if (pVal)
        *pVal = object.detach();
    return S_OK;
}

HRESULT CNodes::Clear()
{
    m_state->nodes.clear();
    return S_OK;
}

// Removes the node, not its object: a CNode the host still holds lives on, but its lookups by id
// then fail.
HRESULT CNodes::Remove(VARIANT* Index)
{
    ULONG id = 0;
    if (HRESULT hr = m_state->nodes.find(Index, id); FAILED(hr))
        return fail(hr);
    m_state->nodes.remove(id);
    return S_OK;
}
