#include "controls/OuterControls/TreeNodes.h"

#include <algorithm>

std::u16string TreeNodes::folded(std::u16string_view key)
{
    std::u16string result(key);
    for (char16_t& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return result;
}

TreeNodes::Node* TreeNodes::node(ULONG id)
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : &found->second;
}

std::vector<ULONG>& TreeNodes::childrenOf(ULONG parent)
{
    return parent ? m_nodes.at(parent).children : m_roots;
}

const std::vector<ULONG>& TreeNodes::siblingsOf(ULONG id) const
{
    const ULONG parent = m_nodes.at(id).parent;
    return parent ? m_nodes.at(parent).children : m_roots;
}

HRESULT TreeNodes::add(ULONG relative, Relationship relationship, std::u16string key, std::u16string text, ULONG& id)
{
    if (relationship < First || relationship > Child)
        return kInvalidRelationship;
    if (relative && !node(relative))
        return kElementNotFound;
    if (!key.empty() && m_keys.contains(folded(key)))
        return kKeyNotUnique;
    // Without a relative every relationship places the node among the top-level nodes.
    ULONG parent = 0;
    std::size_t position = m_roots.size();
    if (relative && relationship == Child) {
        parent = relative;
        position = m_nodes.at(relative).children.size();
    } else if (relative) {
        parent = m_nodes.at(relative).parent;
        const auto& siblings = childrenOf(parent);
        const auto at = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), relative) - siblings.begin());
        position = relationship == First ? 0 : relationship == Last ? siblings.size() : relationship == Next ? at + 1 : at;
    } else if (relationship == First) {
        position = 0;
    }
    id = m_nextId++;
    Node added;
    added.key = key;
    added.text = std::move(text);
    added.parent = parent;
    m_nodes.emplace(id, std::move(added));
    auto& siblings = childrenOf(parent);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), id);
    m_order.push_back(id);
    if (!key.empty())
        m_keys.emplace(folded(key), id);
    if (parent && m_nodes.at(parent).sorted) {
        sortChildren(parent);
        return S_OK;
    }
    if (m_observer)
        m_observer->nodeAdded(id);
    return S_OK;
}

void TreeNodes::collect(ULONG id, std::vector<ULONG>& ids) const
{
    ids.push_back(id);
    for (ULONG child : m_nodes.at(id).children)
        collect(child, ids);
}

void TreeNodes::remove(ULONG id)
{
    if (!node(id))
        return;
    std::vector<ULONG> ids;
    collect(id, ids);
    if (m_observer)
        m_observer->nodesRemoving(ids);
    std::erase(childrenOf(m_nodes.at(id).parent), id);
    for (ULONG gone : ids) {
        const Node& record = m_nodes.at(gone);
        if (!record.key.empty())
            m_keys.erase(folded(record.key));
        std::erase(m_order, gone);
        if (selected == gone)
            selected = 0;
        m_nodes.erase(gone);
    }
}

void TreeNodes::clear()
{
    if (m_observer && !m_order.empty())
        m_observer->nodesRemoving(m_order);
    m_nodes.clear();
    m_order.clear();
    m_roots.clear();
    m_keys.clear();
    selected = 0;
}

HRESULT TreeNodes::find(const VARIANT* indexOrKey, ULONG& id) const
{
    if (!indexOrKey)
        return kIndexOutOfBounds;
    Variant value;
    if (FAILED(VariantCopyInd(value.get(), indexOrKey)))
        return kIndexOutOfBounds;
    if (value.vt() == VT_BSTR) {
        const VARIANT* text = value.get();
        const auto found = m_keys.find(folded(std::u16string_view(text->bstrVal, SysStringLen(text->bstrVal))));
        if (found == m_keys.end())
            return kElementNotFound;
        id = found->second;
        return S_OK;
    }
    if (FAILED(VariantChangeType(value.get(), value.get(), 0, VT_I4)))
        return kIndexOutOfBounds;
    const LONG index = value.get()->lVal;
    if (index < 1 || index > static_cast<LONG>(m_order.size()))
        return kIndexOutOfBounds;
    id = m_order[static_cast<std::size_t>(index - 1)];
    return S_OK;
}

LONG TreeNodes::indexOf(ULONG id) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), id);
    return found == m_order.end() ? 0 : static_cast<LONG>(found - m_order.begin() + 1);
}

void TreeNodes::changed(ULONG id)
{
    if (m_observer && node(id))
        m_observer->nodeChanged(id);
}

void TreeNodes::sortChildren(ULONG id)
{
    Node* parent = node(id);
    if (!parent)
        return;
    std::stable_sort(parent->children.begin(), parent->children.end(),
        [&](ULONG a, ULONG b) { return folded(m_nodes.at(a).text) < folded(m_nodes.at(b).text); });
    if (m_observer)
        m_observer->childrenReordered(id);
}

std::u16string TreeNodes::fullPath(ULONG id, std::u16string_view separator) const
{
    std::u16string path;
    for (ULONG at = id; at; at = m_nodes.at(at).parent)
        path = m_nodes.at(at).text + (path.empty() ? u"" : std::u16string(separator) + path);
    return path;
}
