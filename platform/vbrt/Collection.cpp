/*
 * Keeps values in one ordered vector and resolves a 1-based position or a text key by linear
 * search. Add turns its optional neighbour into a 0-based position and hands over to Insert, which
 * checks the range and the key and copies the value. Item and Remove resolve their argument
 * through Find in the same way. Insert, RemoveAt, At and KeyAt count from 0, and the last three
 * rely on the caller for a position below Count().
 */
#include "platform/vbrt/Collection.h"

#include "platform/com/EnumVariant.h"
#include "platform/vbrt/Strings.h"

#include <memory>

namespace vb {

namespace {

bool sameKey(std::u16string_view a, std::u16string_view b) { return StrComp(a, b, Compare::Text) == 0; }

} // namespace

HRESULT Collection::Add(const VARIANT& item, std::u16string_view key, const VARIANT* before, const VARIANT* after)
{
    // An omitted optional argument can arrive as VT_ERROR with DISP_E_PARAMNOTFOUND, so that
    // counts as not given, like null and Empty.
    auto given = [](const VARIANT* v) { return v && v->vt != VT_EMPTY && !(v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND); };
    if (given(before) && given(after))
        return kInvalidArgument;
    size_t position = m_items.size();
    if (given(before) || given(after)) {
        if (HRESULT hr = Find(given(before) ? *before : *after, position); FAILED(hr))
            return hr;
        // Insert works in front of a position, so `after` needs the next one: for "after member 2"
        // Find gives 1 and Insert gets 2.
        position += given(after) ? 1 : 0;
    }
    return Insert(position, item, key);
}

HRESULT Collection::Insert(size_t before, const VARIANT& item, std::u16string_view key)
{
    if (before > m_items.size())
        return kSubscriptOutOfRange;
    if (!key.empty() && HasKey(key))
        return kDuplicateKey;
    // The entry is completed before the vector is touched, so a failing VariantCopy leaves the
    // collection unchanged.
    Entry entry;
    if (HRESULT hr = VariantCopy(entry.value.get(), &item); FAILED(hr))
        return hr;
    entry.key = std::u16string(key);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(before), std::move(entry));
    return S_OK;
}

bool Collection::HasKey(std::u16string_view key) const
{
    for (const auto& entry : m_items) {
        if (!entry.key.empty() && sameKey(entry.key, key))
            return true;
    }
    return false;
}

HRESULT Collection::Find(const VARIANT& indexOrKey, size_t& position) const
{
    Variant value;
    if (FAILED(VariantCopyInd(value.get(), &indexOrKey)))
        return kInvalidArgument;
    if (value.vt() == VT_BSTR) {
        const BSTR text = value.bstrValue();
        const std::u16string_view key(text ? text : u"", SysStringLen(text));
        for (size_t i = 0; i < m_items.size(); ++i) {
            // Entries without a key are passed over, so an empty text matches nothing.
            if (!m_items[i].key.empty() && sameKey(m_items[i].key, key)) {
                position = i;
                return S_OK;
            }
        }
        return kInvalidArgument;
    }
    // A text is only ever a key: "2" is not tried as a position. Other types must convert to a
    // whole number.
    if (FAILED(value.changeType(VT_I4)))
        return kInvalidArgument;
    const std::int32_t number = value.int32Value();
    if (number < 1 || number > Count())
        return kSubscriptOutOfRange;
    position = static_cast<size_t>(number - 1);
    return S_OK;
}

HRESULT Collection::Item(const VARIANT& indexOrKey, VARIANT* item) const
{
    if (!item)
        return E_POINTER;
    // Initialised before the search, so the caller gets Empty when Find fails. VariantInit
    // releases nothing, so an old value in `item` must be cleared by the caller.
    VariantInit(item);
    size_t position = 0;
    if (HRESULT hr = Find(indexOrKey, position); FAILED(hr))
        return hr;
    return VariantCopy(item, m_items[position].value.get());
}

HRESULT Collection::Remove(const VARIANT& indexOrKey)
{
    size_t position = 0;
    if (HRESULT hr = Find(indexOrKey, position); FAILED(hr))
        return hr;
    RemoveAt(position);
    return S_OK;
}

void Collection::RemoveAt(size_t position) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position)); }

HRESULT Collection::NewEnum(IUnknown** enumerator) const
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    // Plain struct copies that own nothing; the entries keep the strings and objects alive while
    // the snapshot is filled.
    std::vector<VARIANT> values;
    values.reserve(m_items.size());
    for (const auto& entry : m_items)
        values.push_back(*entry.value.get());
    auto snapshot = std::make_shared<EnumVariant::Snapshot>();
    if (HRESULT hr = snapshot->assign(values); FAILED(hr))
        return hr;
    auto object = ComObject<EnumVariant>::make(std::move(snapshot), size_t{0});
    if (!object)
        return E_OUTOFMEMORY;
    return object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(enumerator));
}

} // namespace vb
