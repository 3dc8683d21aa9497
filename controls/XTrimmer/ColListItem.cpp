#include "controls/XTrimmer/ColListItem.h"

#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

namespace xtrimmer {

namespace {

bool omitted(const VARIANT& value) { return value.vt == VT_ERROR || value.vt == VT_EMPTY; }

std::optional<double> numberOf(const VARIANT& value)
{
    if (value.vt == VT_BSTR || value.vt == VT_EMPTY || value.vt == VT_NULL)
        return std::nullopt;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8)))
        return std::nullopt;
    return converted.dblVal;
}

std::u16string textOf(const VARIANT& value)
{
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
        return {};
    std::u16string text(converted.bstrVal ? converted.bstrVal : u"", SysStringLen(converted.bstrVal));
    VariantClear(&converted);
    return text;
}

} // namespace

bool ValueAtMost(const VARIANT& a, const VARIANT& b)
{
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (x && y)
        return *x <= *y;
    return textOf(a) <= textOf(b);
}

HRESULT ColListItem::Add(VARIANT ItemValue, VARIANT_BOOL CanBeDeleted, VARIANT_BOOL ItemSelected, VARIANT sKey,
    _CListItem** pVal)
{
    if (pVal)
        *pVal = nullptr;
    auto item = ComObject<CListItem>::make();
    if (!item)
        return E_OUTOFMEMORY;
    item->put_ItemValue(ItemValue);
    item->put_CanBeDeleted(CanBeDeleted);
    item->put_Selected(ItemSelected);
    const std::u16string key = omitted(sKey) ? std::u16string() : textOf(sKey);
    std::size_t before = m_items.Count();
    if (m_sorted) {
        for (int i = 1; i <= Count(); ++i) {
            if (ValueAtMost(ItemValue, At(i)->Value())) {
                before = static_cast<std::size_t>(i - 1);
                break;
            }
        }
    }
    auto* entry = static_cast<_CListItem*>(item.get());
    if (HRESULT hr = m_items.Insert(before, entry, key); FAILED(hr))
        return hr;
    Fire_CollectionChanged();
    if (pVal) {
        *pVal = entry;
        entry->AddRef();
    }
    return S_OK;
}

HRESULT ColListItem::get_Item(VARIANT vntIndexKey, _CListItem** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    HRESULT hr = m_items.Item(vntIndexKey, item.put());
    if (SUCCEEDED(hr))
        hr = item->QueryInterface(_CListItem::iid, reinterpret_cast<void**>(pVal));
    return hr;
}

HRESULT ColListItem::get_Count(LONG* pVal) { return valueOut(m_items.Count(), pVal); }

HRESULT ColListItem::Remove(VARIANT vntIndexKey)
{
    if (HRESULT hr = m_items.Remove(vntIndexKey); FAILED(hr))
        return hr;
    Fire_CollectionChanged();
    return S_OK;
}

HRESULT ColListItem::get_NewEnum(IUnknown** pVal)
{
    if (!pVal)
        return E_POINTER;
    return m_items.NewEnum(pVal);
}

HRESULT ColListItem::Clear()
{
    for (auto position = static_cast<std::size_t>(m_items.Count()); position > 0; --position)
        m_items.RemoveAt(position - 1);
    Fire_CollectionChanged();
    return S_OK;
}

CListItem* ColListItem::At(int position) const
{
    if (position < 1 || position > Count())
        return nullptr;
    return static_cast<CListItem*>(static_cast<_CListItem*>(m_items.At(static_cast<std::size_t>(position - 1))));
}

} // namespace xtrimmer
