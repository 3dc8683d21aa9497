#include "platform/activex/ItemCollection.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/Variant.h"
#include "platform/framework/CString.h"

#include <memory>

namespace {

bool sameItemKey(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && CString(std::u16string(a)).CompareNoCase(CString(std::u16string(b))) == 0;
}

} // namespace

HRESULT ItemCollection::Add(IDispatch* item, std::u16string_view key) { return Insert(m_items.size(), item, key); }

HRESULT ItemCollection::Insert(size_t before, IDispatch* item, std::u16string_view key)
{
    if (before > m_items.size())
        return kSubscriptOutOfRange;
    if (!key.empty() && HasKey(key))
        return kDuplicateKey;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(before), Entry{ComPtr<IDispatch>(item), std::u16string(key)});
    return S_OK;
}

bool ItemCollection::HasKey(std::u16string_view key) const
{
    for (const auto& entry : m_items) {
        if (!entry.key.empty() && sameItemKey(entry.key, key))
            return true;
    }
    return false;
}

HRESULT ItemCollection::Find(const VARIANT& indexOrKey, size_t& position) const
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(VariantCopyInd(&value, &indexOrKey)))
        return kInvalidArgument;
    if (value.vt == VT_BSTR) {
        const std::u16string_view key(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal));
        HRESULT hr = kInvalidArgument;
        for (size_t i = 0; i < m_items.size() && FAILED(hr); ++i) {
            if (!m_items[i].key.empty() && sameItemKey(m_items[i].key, key)) {
                position = i;
                hr = S_OK;
            }
        }
        VariantClear(&value);
        return hr;
    }
    VARIANT number;
    VariantInit(&number);
    const HRESULT converted = VariantChangeType(&number, &value, 0, VT_I4);
    VariantClear(&value);
    if (FAILED(converted))
        return kInvalidArgument;
    if (number.lVal < 1 || number.lVal > Count())
        return kSubscriptOutOfRange;
    position = static_cast<size_t>(number.lVal - 1);
    return S_OK;
}

HRESULT ItemCollection::Item(const VARIANT& indexOrKey, IDispatch** item) const
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    size_t position = 0;
    if (HRESULT hr = Find(indexOrKey, position); FAILED(hr))
        return hr;
    return m_items[position].item.copyTo(item);
}

HRESULT ItemCollection::Remove(const VARIANT& indexOrKey)
{
    size_t position = 0;
    if (HRESULT hr = Find(indexOrKey, position); FAILED(hr))
        return hr;
    RemoveAt(position);
    return S_OK;
}

void ItemCollection::RemoveAt(size_t position)
{
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
}

HRESULT ItemCollection::NewEnum(IUnknown** enumerator) const
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    std::vector<VARIANT> values(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        VariantInit(&values[i]);
        values[i].vt = VT_DISPATCH;
        values[i].pdispVal = m_items[i].item.get();
    }
    auto snapshot = std::make_shared<EnumVariant::Snapshot>();
    if (HRESULT hr = snapshot->assign(values); FAILED(hr))
        return hr;
    auto object = ComObject<EnumVariant>::make(std::move(snapshot), size_t{0});
    if (!object)
        return E_OUTOFMEMORY;
    return object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(enumerator));
}
