#pragma once
// One key of a hive in memory: its name as first written, its subkeys and its values, both in
// the order they were created. Lookups ignore case. A key read from a hive file may keep the text
// of its values and subkeys unread until they are first asked for (see HiveText.h).

#include "platform/com/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace registry {

struct DeferredHive;

struct ValueEntry {
    std::u16string name;
    std::u16string folded;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class KeyNode {
public:
    explicit KeyNode(std::u16string name = {});

    const std::u16string& name() const { return m_name; }
    const std::vector<std::unique_ptr<KeyNode>>& children() const;
    const std::vector<ValueEntry>& values() const;

    KeyNode* child(std::u16string_view name);
    const KeyNode* child(std::u16string_view name) const;
    // The caller checks first that no child of that name exists.
    KeyNode& addChild(std::u16string name);
    bool removeChild(std::u16string_view name);

    const ValueEntry* value(std::u16string_view name) const;
    // Replaces the data of an existing value, keeping its name's case and its place.
    void setValue(std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool removeValue(std::u16string_view name);

    void clear();

    // Leaves the key's values and subkeys to be read from key number `entry` of `hive` (which
    // outlives the key) at their first use.
    KeyNode& defer(const DeferredHive& hive, std::size_t entry);

private:
    void readDeferred() const;

    // A key with many subkeys (the class table holds hundreds) finds them by an index of their
    // folded names; a few are looked through.
    static constexpr std::size_t kIndexedFrom = 16;
    void index(KeyNode& child);

    std::u16string m_name;
    std::u16string m_folded;
    std::vector<std::unique_ptr<KeyNode>> m_children;
    // Keyed by each child's own folded name, which lives as long as the child.
    std::unordered_map<std::u16string_view, KeyNode*> m_index; // empty below kIndexedFrom subkeys
    std::vector<ValueEntry> m_values;
    const DeferredHive* m_deferred = nullptr; // while the key is still to be read
    std::size_t m_entry = 0;
};

} // namespace registry
