#include "platform/registry/KeyNode.h"

#include "platform/registry/CaseFold.h"

#include <algorithm>
#include <utility>

namespace registry {

KeyNode::KeyNode(std::u16string name)
    : m_name(std::move(name))
    , m_folded(foldCase(m_name))
{
}

KeyNode* KeyNode::child(std::u16string_view name)
{
    return const_cast<KeyNode*>(std::as_const(*this).child(name));
}

const KeyNode* KeyNode::child(std::u16string_view name) const
{
    std::u16string folded = foldCase(name);
    if (!m_index.empty()) {
        const auto found = m_index.find(folded);
        return found == m_index.end() ? nullptr : found->second;
    }
    for (const auto& c : m_children)
        if (c->m_folded == folded)
            return c.get();
    return nullptr;
}

KeyNode& KeyNode::addChild(std::u16string name)
{
    KeyNode& added = *m_children.emplace_back(std::make_unique<KeyNode>(std::move(name)));
    if (!m_index.empty())
        index(added);
    else if (m_children.size() >= kIndexedFrom)
        for (const auto& c : m_children)
            index(*c);
    return added;
}

void KeyNode::index(KeyNode& child)
{
    m_index.emplace(child.m_folded, &child);
}

bool KeyNode::removeChild(std::u16string_view name)
{
    std::u16string folded = foldCase(name);
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c->m_folded == folded; });
    if (it == m_children.end())
        return false;
    m_index.erase(folded);
    m_children.erase(it);
    return true;
}

const ValueEntry* KeyNode::value(std::u16string_view name) const
{
    std::u16string folded = foldCase(name);
    for (const auto& v : m_values)
        if (v.folded == folded)
            return &v;
    return nullptr;
}

void KeyNode::setValue(std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    std::u16string folded = foldCase(name);
    for (auto& v : m_values) {
        if (v.folded == folded) {
            v.type = type;
            v.data = std::move(data);
            return;
        }
    }
    m_values.push_back(ValueEntry{std::u16string(name), std::move(folded), type, std::move(data)});
}

bool KeyNode::removeValue(std::u16string_view name)
{
    std::u16string folded = foldCase(name);
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& v) { return v.folded == folded; });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

void KeyNode::clear()
{
    m_index.clear();
    m_children.clear();
    m_values.clear();
}

} // namespace registry
