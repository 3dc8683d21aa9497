#pragma once
// The items of a keyed collection as the automation runtime's Collection keeps them, for the
// collection classes of the controls: ordered, positions from 1, an optional text key per item,
// keys compared without regard to case. A missing key fails with error 5, a position out of
// range with 9, a key already present with 457 (as facility-control HRESULTs).

#include "platform/com/Interfaces.h"

#include <string>
#include <string_view>
#include <vector>

class ItemCollection {
public:
    static constexpr HRESULT kInvalidArgument = hresultOf(0x800A0005);
    static constexpr HRESULT kSubscriptOutOfRange = hresultOf(0x800A0009);
    static constexpr HRESULT kDuplicateKey = hresultOf(0x800A01C9);

    // At the end, or before the 0-based position `before`; an empty key: none.
    HRESULT Add(IDispatch* item, std::u16string_view key);
    HRESULT Insert(size_t before, IDispatch* item, std::u16string_view key);
    // The 0-based position of a 1-based position or a key held in the variant.
    HRESULT Find(const VARIANT& indexOrKey, size_t& position) const;
    HRESULT Item(const VARIANT& indexOrKey, IDispatch** item) const;
    HRESULT Remove(const VARIANT& indexOrKey);
    void RemoveAt(size_t position);
    void Clear() { m_items.clear(); }
    LONG Count() const { return static_cast<LONG>(m_items.size()); }
    IDispatch* At(size_t position) const { return m_items[position].item.get(); }
    const std::u16string& KeyAt(size_t position) const { return m_items[position].key; }
    bool HasKey(std::u16string_view key) const;
    // An enumerator over a snapshot of the items in order.
    HRESULT NewEnum(IUnknown** enumerator) const;

private:
    struct Entry {
        ComPtr<IDispatch> item;
        std::u16string key;
    };

    std::vector<Entry> m_items;
};
