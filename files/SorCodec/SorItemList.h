#pragma once
// The items of a collection object: the very objects added, in order, indexed from 0.

#include "platform/com/ComError.h"

#include <cstddef>
#include <vector>

template <class Item>
class SorItemList {
public:
    // A null item is refused with E_INVALIDARG, an object without the item interface with the
    // failure of its QueryInterface.
    void add(Item* item)
    {
        if (!item)
            throw ComError(E_INVALIDARG);
        ComPtr<Item> held;
        throwIfFailed(item->QueryInterface(uuidof<Item>(), held.putVoid()));
        m_items.push_back(std::move(held));
    }

    void clear() { m_items.clear(); }
    LONG count() const { return static_cast<LONG>(m_items.size()); }

    void item(LONG index, Item** out) const
    {
        if (!out)
            throw ComError(E_POINTER);
        *out = nullptr;
        if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
            throw ComError(E_INVALIDARG);
        m_items[static_cast<std::size_t>(index)].copyTo(out);
    }

private:
    std::vector<ComPtr<Item>> m_items;
};
