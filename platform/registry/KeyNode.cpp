/*
 * Holds one registry key as a tree node whose children and values stay in creation order and are
 * matched by case-folded name. Methods that look up, list or edit the contents first call
 * readDeferred, which fills a deferred key once; clear drops the pending read instead. From
 * sixteen children on, a hash index serves child lookups, and addChild, removeChild and clear keep
 * it in step with the vector.
 */
#include "platform/registry/KeyNode.h"

#include "platform/registry/CaseFold.h"
#include "platform/registry/HiveText.h"

#include <algorithm>
#include <utility>

namespace registry {
namespace {

// A lookup folds the name asked for into a buffer the thread keeps, not into a new string; the
// view holds until the thread's next lookup.
std::u16string_view folded(std::u16string_view name)
{
    thread_local std::u16string buffer;
    foldCaseInto(name, buffer);
    return buffer;
}

} // namespace

KeyNode::KeyNode(std::u16string name)
    : m_name(std::move(name))
    , m_folded(foldCase(m_name))
{
}

const std::vector<std::unique_ptr<KeyNode>>& KeyNode::children() const
{
    readDeferred();
    return m_children;
}

const std::vector<ValueEntry>& KeyNode::values() const
{
    readDeferred();
    return m_values;
}

KeyNode& KeyNode::defer(const DeferredHive& hive, std::size_t entry)
{
    m_deferred = &hive;
    m_entry = entry;
    return *this;
}

// What a deferred key holds is the same before and after it is read: reading it is not a change,
// so a const key reads itself.
void KeyNode::readDeferred() const
{
    if (!m_deferred)
        return;
    auto& self = const_cast<KeyNode&>(*this);
    // The pointer is cleared before the read, so a method that readDeferredKey calls on this key
    // finds nothing deferred and does not start the read again.
    const DeferredHive& hive = *std::exchange(self.m_deferred, nullptr);
    readDeferredKey(self, hive, m_entry);
}

KeyNode* KeyNode::child(std::u16string_view name)
{
    return const_cast<KeyNode*>(std::as_const(*this).child(name));
}

const KeyNode* KeyNode::child(std::u16string_view name) const
{
    // The read comes before the fold: it may use the thread's buffer itself, as setValue does, and
    // would then overwrite the name that wanted points to.
    readDeferred();
    const std::u16string_view wanted = folded(name);
    if (!m_index.empty()) {
        const auto found = m_index.find(wanted);
        return found == m_index.end() ? nullptr : found->second;
    }
    for (const auto& c : m_children)
        if (c->m_folded == wanted)
            return c.get();
    return nullptr;
}

KeyNode& KeyNode::addChild(std::u16string name)
{
    readDeferred();
    KeyNode& added = *m_children.emplace_back(std::make_unique<KeyNode>(std::move(name)));
    // The sixteenth child finds the index empty and enters all sixteen; the seventeenth enters
    // only itself. Removals do not take the index down, so a non-empty index covers every child.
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
    readDeferred();
    const std::u16string_view wanted = folded(name);
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c->m_folded == wanted; });
    if (it == m_children.end())
        return false;
    // The index entry goes first, because its key is a view of the child's own folded name, which
    // dies with the child.
    m_index.erase(wanted);
    m_children.erase(it);
    return true;
}

const ValueEntry* KeyNode::value(std::u16string_view name) const
{
    readDeferred();
    const std::u16string_view wanted = folded(name);
    for (const auto& v : m_values)
        if (v.folded == wanted)
            return &v;
    return nullptr;
}

void KeyNode::setValue(std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    readDeferred();
    const std::u16string_view wanted = folded(name);
    for (auto& v : m_values) {
        if (v.folded == wanted) {
            v.type = type;
            v.data = std::move(data);
            return;
        }
    }
    m_values.push_back(ValueEntry{std::u16string(name), std::u16string(wanted), type, std::move(data)});
}

bool KeyNode::removeValue(std::u16string_view name)
{
    readDeferred();
    const std::u16string_view wanted = folded(name);
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& v) { return v.folded == wanted; });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

void KeyNode::clear()
{
    // Dropping the pending read keeps the old contents from coming back at the next use.
    m_deferred = nullptr;
    m_index.clear();
    m_children.clear();
    m_values.clear();
}

} // namespace registry
