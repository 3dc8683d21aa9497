#pragma once
// The items of a keyed collection for the collection classes of the controls: the runtime's
// Collection (positions from 1, keys without regard to case, its errors 5, 9 and 457) holding
// objects.

#include "platform/com/Interfaces.h"
#include "platform/vbrt/Collection.h"

#include <string>
#include <string_view>

class ItemCollection {
public:
    static constexpr HRESULT kInvalidArgument = vb::Collection::kInvalidArgument;
    static constexpr HRESULT kSubscriptOutOfRange = vb::Collection::kSubscriptOutOfRange;
    static constexpr HRESULT kDuplicateKey = vb::Collection::kDuplicateKey;

    // At the end, or before the 0-based position `before`; an empty key: none.
    HRESULT Add(IDispatch* item, std::u16string_view key);
    HRESULT Insert(size_t before, IDispatch* item, std::u16string_view key);
    // The 0-based position of a 1-based position or a key held in the variant.
    HRESULT Find(const VARIANT& indexOrKey, size_t& position) const { return m_items.Find(indexOrKey, position); }
    HRESULT Item(const VARIANT& indexOrKey, IDispatch** item) const;
    HRESULT Remove(const VARIANT& indexOrKey) { return m_items.Remove(indexOrKey); }
    void RemoveAt(size_t position) { m_items.RemoveAt(position); }
    void Clear() { m_items.Clear(); }
    LONG Count() const { return m_items.Count(); }
    IDispatch* At(size_t position) const { return m_items.At(position).pdispVal; }
    const std::u16string& KeyAt(size_t position) const { return m_items.KeyAt(position); }
    bool HasKey(std::u16string_view key) const { return m_items.HasKey(key); }
    // An enumerator over a snapshot of the items in order.
    HRESULT NewEnum(IUnknown** enumerator) const { return m_items.NewEnum(enumerator); }

private:
    vb::Collection m_items;
};
