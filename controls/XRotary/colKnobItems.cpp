#include "controls/XRotary/colKnobItems.h"

#include "controls/common/ErrorSource.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

namespace xrotary {

namespace {

// A missing optional argument holds the "parameter not found" error.
bool omitted(const VARIANT& value) { return value.vt == VT_ERROR || value.vt == VT_EMPTY; }

HRESULT textOf(const VARIANT& value, Bstr& text)
{
    if (omitted(value))
        return S_OK;
    VARIANT converted;
    VariantInit(&converted);
    if (HRESULT hr = VariantChangeType(&converted, &value, 0, VT_BSTR); FAILED(hr))
        return hr;
    text = Bstr(std::u16string_view(converted.bstrVal ? converted.bstrVal : u"", SysStringLen(converted.bstrVal)));
    VariantClear(&converted);
    return S_OK;
}

HRESULT flagOf(const VARIANT& value, VARIANT_BOOL& flag)
{
    if (omitted(value))
        return S_OK;
    VARIANT converted;
    VariantInit(&converted);
    if (HRESULT hr = VariantChangeType(&converted, &value, 0, VT_BOOL); FAILED(hr))
        return hr;
    flag = converted.boolVal;
    return S_OK;
}

} // namespace

HRESULT colKnobItems::Add(VARIANT sCaption, VARIANT bEnabled, VARIANT sKey, _CKnobItem** pVal)
{
    constexpr std::u16string_view kPrefix = u"colKnobItems:Add:";
    if (pVal)
        *pVal = nullptr;
    Bstr caption;
    VARIANT_BOOL enabled = VARIANT_TRUE;
    Bstr key;
    HRESULT hr = textOf(sCaption, caption);
    if (SUCCEEDED(hr))
        hr = flagOf(bEnabled, enabled);
    if (SUCCEEDED(hr))
        hr = textOf(sKey, key);
    if (FAILED(hr))
        return PrefixErrorSource(hr, kPrefix);
    auto item = ComObject<CKnobItem>::make();
    if (!item)
        return PrefixErrorSource(E_OUTOFMEMORY, kPrefix);
    item->put_Caption(caption.get());
    item->put_Enabled(enabled);
    item->SetKey(std::u16string(key.view()));
    auto* entry = static_cast<_CKnobItem*>(item.get());
    if (hr = m_items.Add(entry, key.view()); FAILED(hr))
        return PrefixErrorSource(hr, kPrefix);
    if (pVal) {
        *pVal = entry;
        entry->AddRef();
    }
    return S_OK;
}

HRESULT colKnobItems::get_Item(VARIANT vntIndexKey, _CKnobItem** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    HRESULT hr = m_items.Item(vntIndexKey, item.put());
    if (SUCCEEDED(hr))
        hr = item->QueryInterface(_CKnobItem::iid, reinterpret_cast<void**>(pVal));
    return PrefixErrorSource(hr, u"colKnobItems:Item:");
}

HRESULT colKnobItems::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

HRESULT colKnobItems::Remove(VARIANT vntIndexKey) { return PrefixErrorSource(m_items.Remove(vntIndexKey), u"colKnobItems:Remove:"); }

HRESULT colKnobItems::Clear()
{
    for (LONG position = m_items.Count(); position >= 1; --position)
        m_items.RemoveAt(static_cast<size_t>(position - 1));
    return S_OK;
}

HRESULT colKnobItems::get_NewEnum(IUnknown** pVal) { return PrefixErrorSource(m_items.NewEnum(pVal), u"colKnobItems:NewEnum:"); }

CKnobItem* colKnobItems::At(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return static_cast<CKnobItem*>(static_cast<_CKnobItem*>(m_items.At(static_cast<size_t>(position))));
}

std::vector<bool> colKnobItems::EnabledFlags() const
{
    std::vector<bool> flags;
    for (int position = 0; position < Count(); ++position)
        flags.push_back(At(position)->Enabled());
    return flags;
}

} // namespace xrotary
