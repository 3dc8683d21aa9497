/*
 * Builds button entries from loosely typed arguments and keeps them in a collection addressed by
 * key or one-based position. Adding converts the variants through two local helpers, fills a new
 * entry and hands it to m_items, whose error codes go back to the caller unchanged. A lookup comes
 * out of that collection as a plain dispatch pointer and is queried for the button interface on
 * the way out.
 */
#include "controls/ReraButtonList/colButtons.h"

#include "controls/ReraButtonList/CButton.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace rerabuttonlist {

namespace {

// An omitted or empty argument gives the empty text.
Bstr textOf(const VARIANT& value)
{
    VARIANT text;
    VariantInit(&text);
    if (value.vt == VT_ERROR || value.vt == VT_EMPTY || FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return Bstr(u"");
    // The result is built before VariantClear frees the string it is built from; SysStringLen
    // gives 0 for a null string.
    Bstr result(std::u16string_view(text.bstrVal ? text.bstrVal : u"", SysStringLen(text.bstrVal)));
    VariantClear(&text);
    return result;
}

ComPtr<IPictureDisp> pictureOf(const VARIANT& value)
{
    VARIANT object;
    VariantInit(&object);
    if (FAILED(VariantCopyInd(&object, &value)))
        return nullptr;
    ComPtr<IPictureDisp> picture;
    if (object.vt == VT_DISPATCH || object.vt == VT_UNKNOWN)
        picture = comQuery<IPictureDisp>(object.punkVal);
    VariantClear(&object);
    return picture;
}

} // namespace

HRESULT colButtons::Add(VARIANT Caption, VARIANT Picture, VARIANT AppName, VARIANT AppID, VARIANT sKey,
    _CButton** pVal)
{
    auto button = ComObject<CButton>::make();
    if (!button)
        return E_OUTOFMEMORY;
    button->put_Caption(textOf(Caption).get());
    button->put_AppName(textOf(AppName).get());
    button->put_AppID(textOf(AppID).get());
    if (auto picture = pictureOf(Picture))
        button->putref_Picture(picture.get());
    const Bstr key = textOf(sKey);
    // A rejected key, such as a duplicate, ends the call here with pVal unwritten.
    if (HRESULT hr = m_items.Add(static_cast<_CButton*>(button.get()), key.view()); FAILED(hr))
        return hr;
    if (!pVal)
        return S_OK;
    *pVal = static_cast<_CButton*>(button.get());
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT colButtons::get_Item(VARIANT vntIndexKey, _CButton** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    if (HRESULT hr = m_items.Item(vntIndexKey, item.put()); FAILED(hr))
        return hr;
    return item->QueryInterface(IID__CButton, reinterpret_cast<void**>(pVal));
}

HRESULT colButtons::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

HRESULT colButtons::Remove(VARIANT vntIndexKey) { return m_items.Remove(vntIndexKey); }

HRESULT colButtons::Clear()
{
    // Removing from the end keeps the remaining positions valid: three entries go as indexes 2, 1,
    // 0, and an empty collection skips the loop.
    for (LONG position = m_items.Count(); position >= 1; --position)
        m_items.RemoveAt(static_cast<size_t>(position - 1));
    return S_OK;
}

HRESULT colButtons::get_NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }

ComPtr<_CButton> colButtons::At(size_t position) const { return comQuery<_CButton>(m_items.At(position)); }

} // namespace rerabuttonlist
