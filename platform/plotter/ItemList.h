/*
 * Holds an ordered list of COM items and owns one reference for each entry, taken in Insert and
 * given back in Remove or the destructor. Derived classes walk the list through Items to draw it.
 */
#pragma once
// The ordered items of a graph or a pane, each with one reference, drawn in order.

#include "platform/plotter/PlainObject.h"
#include "platform/plotter/PlotObject.h"

#include <algorithm>
#include <vector>

namespace qpg {

template <class Interface>
class ItemList : public PlainObject<Interface> {
public:
    HRESULT Insert(long index, IUnknown* item) override
    {
        if (!item)
            return E_POINTER;
        if (index < -1 || index > long(m_items.size()))
            return E_INVALIDARG;
        item->AddRef();
        // Both -1 and the current count append: with three items, -1 and 3 do the same.
        m_items.insert(index == -1 ? m_items.end() : m_items.begin() + index, item);
        return S_OK;
    }
    HRESULT Remove(IUnknown* item, long) override
    {
        // Matches by pointer, so pass the same interface pointer that was inserted. An item
        // inserted twice holds two entries and two references, and each call removes only the
        // first match.
        auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end())
            return E_INVALIDARG;
        m_items.erase(found);
        item->Release();
        return S_OK;
    }
    HRESULT GetAt(long index, IUnknown** item) override
    {
        if (!item)
            return E_POINTER;
        *item = nullptr;
        if (index < 0 || index >= long(m_items.size()))
            return E_INVALIDARG;
        *item = m_items[std::size_t(index)];
        (*item)->AddRef();
        return S_OK;
    }
    long GetCount() override { return long(m_items.size()); }

protected:
    ~ItemList() override
    {
        for (IUnknown* item : m_items)
            item->Release();
    }
    // This is the live list, without extra references: an Insert or Remove during a walk
    // invalidates the iterators.
    const std::vector<IUnknown*>& Items() const { return m_items; }

private:
    std::vector<IUnknown*> m_items;
};

} // namespace qpg
