#pragma once
// The Basic runtime's Collection: an ordered list of values, positions from 1, an optional text
// key per value, keys compared without regard to case. Its errors are the runtime's, as
// facility-control HRESULTs: a missing key or an argument that is neither a position nor a key
// 5, a position out of range 9, a key already present 457.

#include "platform/com/VariantValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace vb {

class Collection {
public:
    static constexpr HRESULT kInvalidArgument = hresultOf(0x800A0005);
    static constexpr HRESULT kSubscriptOutOfRange = hresultOf(0x800A0009);
    static constexpr HRESULT kDuplicateKey = hresultOf(0x800A01C9);

    // Add(item, key, before, after): `before` and `after` name a member by position or key; both
    // at once are error 5. An empty key: none.
    HRESULT Add(const VARIANT& item, std::u16string_view key = {}, const VARIANT* before = nullptr,
        const VARIANT* after = nullptr);
    // Before the 0-based position `before` (the count: at the end).
    HRESULT Insert(size_t before, const VARIANT& item, std::u16string_view key);
    // The 0-based position of a 1-based position or of a key held in the variant.
    HRESULT Find(const VARIANT& indexOrKey, size_t& position) const;
    HRESULT Item(const VARIANT& indexOrKey, VARIANT* item) const;
    HRESULT Remove(const VARIANT& indexOrKey);
    void RemoveAt(size_t position);
    void Clear() { m_items.clear(); }
    LONG Count() const { return static_cast<LONG>(m_items.size()); }
    const VARIANT& At(size_t position) const { return *m_items[position].value.get(); }
    const std::u16string& KeyAt(size_t position) const { return m_items[position].key; }
    bool HasKey(std::u16string_view key) const;
    // An enumerator over a snapshot of the values in order.
    HRESULT NewEnum(IUnknown** enumerator) const;

private:
    struct Entry {
        Variant value;
        std::u16string key;
    };

    std::vector<Entry> m_items;
};

} // namespace vb
