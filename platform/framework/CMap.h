#pragma once
// MFC's hash map, walked by POSITION in no particular order. The hash table size and block size
// are accepted for compatibility; HashKey may be specialised for a key type, as in MFC.

#include "platform/controls/ControlTypes.h"
#include "platform/framework/CObject.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

template <class KEY>
std::size_t HashKey(const KEY& key)
{
    return std::hash<KEY>{}(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_map.empty(); }
    void InitHashTable(UINT size, BOOL = TRUE) { m_map.reserve(size); }

    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return FALSE;
        value = it->second.first;
        return TRUE;
    }
    VALUE& operator[](ARG_KEY key) { return slot(key); }
    void SetAt(ARG_KEY key, ARG_VALUE value) { slot(key) = value; }
    BOOL RemoveKey(ARG_KEY key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return FALSE;
        m_keys[it->second.second] = std::nullopt;
        m_map.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        m_map.clear();
        m_keys.clear();
    }

    // Positions walk the keys in insertion order; removing keys while walking is not supported.
    POSITION GetStartPosition() const { return next(0); }
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const
    {
        auto index = indexOfPosition(position);
        key = *m_keys.at(index);
        value = m_map.at(key).first;
        position = next(index + 1);
    }

private:
    struct Hash {
        std::size_t operator()(const KEY& key) const { return HashKey<KEY>(key); }
    };
    VALUE& slot(ARG_KEY key)
    {
        auto it = m_map.find(key);
        if (it != m_map.end())
            return it->second.first;
        m_keys.emplace_back(key);
        return m_map.emplace(key, std::make_pair(VALUE{}, m_keys.size() - 1)).first->second.first;
    }
    POSITION next(std::size_t from) const
    {
        for (auto i = from; i < m_keys.size(); ++i) {
            if (m_keys[i])
                return positionOfIndex(i);
        }
        return nullptr;
    }

    std::unordered_map<KEY, std::pair<VALUE, std::size_t>, Hash> m_map;
    std::vector<std::optional<KEY>> m_keys;
};

// The word-keyed map of pointers.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};
