#pragma once
// One key of a hive in memory: its name as first written, its subkeys and its values, both in
// the order they were created. Lookups ignore case.

#include "platform/com/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace registry {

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
    const std::vector<std::unique_ptr<KeyNode>>& children() const { return m_children; }
    const std::vector<ValueEntry>& values() const { return m_values; }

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

private:
    // A key with many subkeys (the class table holds hundreds) finds them by an index of their
    // folded names; a few are looked through.
    static constexpr std::size_t kIndexedFrom = 16;
    void index(KeyNode& child);

    std::u16string m_name;
    std::u16string m_folded;
    std::vector<std::unique_ptr<KeyNode>> m_children;
    std::unordered_map<std::u16string, KeyNode*> m_index; // empty below kIndexedFrom subkeys
    std::vector<ValueEntry> m_values;
};

} // namespace registry
