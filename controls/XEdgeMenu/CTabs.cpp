/*
 * Keeps the menu's tabs in m_items and offers two ways to them: collection calls such as Add and
 * Remove, and properties that read or write one field of the tab at a position. Optional arguments
 * of Add first pass through the helpers below, which yield typed values or a failure before a tab
 * is built. Writes through the list reach the items first and fire TabsChanged only once they have
 * succeeded. Reads fire nothing.
 */
#include "controls/XEdgeMenu/CTabs.h"

#include "controls/XEdgeMenu/CTab.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"

namespace xedgemenu {

namespace {

// False for a null pointer and for the marker Automation sends for an omitted argument. An empty
// variant, or a VT_ERROR with another code, counts as given.
bool given(const VARIANT* value)
{
    return value && !(value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

// The argument's value, looked through a by-reference form and converted to vt.
HRESULT argumentAs(const VARIANT* value, VARTYPE vt, Variant& converted)
{
    Variant plain;
    if (HRESULT hr = VariantCopyInd(plain.put(), value); FAILED(hr))
        return hr;
    // The conversion works on the copy, so the caller's variant keeps its type, and converted is
    // written only when both steps succeed.
    if (HRESULT hr = plain.changeType(vt); FAILED(hr))
        return hr;
    converted = std::move(plain);
    return S_OK;
}

HRESULT flagArgument(const VARIANT* value, VARIANT_BOOL& flag)
{
    // The default goes in before the check, so an omitted flag succeeds with VARIANT_TRUE.
    flag = VARIANT_TRUE;
    if (!given(value))
        return S_OK;
    Variant converted;
    if (HRESULT hr = argumentAs(value, VT_BOOL, converted); FAILED(hr))
        return hr;
    flag = converted.get()->boolVal;
    return S_OK;
}

HRESULT textArgument(const VARIANT* value, Bstr& text)
{
    text = Bstr(u"");
    if (!given(value))
        return S_OK;
    Variant converted;
    if (HRESULT hr = argumentAs(value, VT_BSTR, converted); FAILED(hr))
        return hr;
    // A null BSTR is a valid empty string: the view then starts at the literal with length 0, as
    // SysStringLen accepts null. Taking the length from the BSTR also keeps embedded null
    // characters.
    text = Bstr(std::u16string_view(converted.bstrValue() ? converted.bstrValue() : u"",
        SysStringLen(converted.bstrValue())));
    return S_OK;
}

// A picture, none, or a type mismatch for anything else.
HRESULT pictureArgument(const VARIANT* value, ComPtr<IPictureDisp>& picture)
{
    picture = nullptr;
    if (!given(value))
        return S_OK;
    Variant plain;
    if (HRESULT hr = VariantCopyInd(plain.put(), value); FAILED(hr))
        return hr;
    // An empty variant and a null object both mean no picture, while VT_NULL, a number or a text
    // is a mismatch.
    if (plain.vt() == VT_EMPTY)
        return S_OK;
    if (plain.vt() != VT_DISPATCH && plain.vt() != VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    if (!plain.get()->punkVal)
        return S_OK;
    // punkVal serves VT_DISPATCH too: the union members share their storage and IDispatch derives
    // from IUnknown.
    picture = comQuery<IPictureDisp>(plain.get()->punkVal);
    return picture ? S_OK : DISP_E_TYPEMISMATCH;
}

} // namespace

// Listeners are told even if the list was already empty.
HRESULT CTabs::Clear()
{
    m_items.Clear();
    Fire_TabsChanged();
    return S_OK;
}

HRESULT CTabs::Add(VARIANT* Caption, VARIANT* Key, VARIANT* Icon, VARIANT* Enabled, VARIANT* Visible, VARIANT* sKey,
    _CTab** pVal)
{
    if (pVal)
        *pVal = nullptr;
    Bstr caption;
    Bstr listKey;
    ComPtr<IPictureDisp> icon;
    VARIANT_BOOL enabled = VARIANT_TRUE;
    VARIANT_BOOL visible = VARIANT_TRUE;
    // The braces run all five helpers from left to right before the first result is looked at, and
    // the leftmost failure is returned. If both sKey and Enabled cannot be converted, the caller
    // gets the error for sKey.
    for (HRESULT hr : {textArgument(Caption, caption), textArgument(sKey, listKey), pictureArgument(Icon, icon),
             flagArgument(Enabled, enabled), flagArgument(Visible, visible)}) {
        if (FAILED(hr))
            return hr;
    }
    auto tab = ComObject<CTab>::make();
    if (!tab)
        return E_OUTOFMEMORY;
    tab->put_Caption(caption.get());
    // Without this check the missing-argument marker itself would be stored as the tab's key.
    if (given(Key)) {
        if (HRESULT hr = tab->put_Key(*Key); FAILED(hr))
            return hr;
    }
    tab->putref_Icon(icon.get());
    tab->put_Enabled(enabled);
    tab->put_Visible(visible);
    auto* item = static_cast<_CTab*>(tab.get());
    // The tab is complete before it enters the list, and the event comes after, so a listener that
    // reads the list finds the new tab with all its fields.
    if (HRESULT hr = m_items.Add(item, listKey.view()); FAILED(hr))
        return hr;
    Fire_TabsChanged();
    if (pVal) {
        *pVal = item;
        // The caller's own reference, to be released by the caller, apart from the one tab drops
        // on return.
        item->AddRef();
    }
    return S_OK;
}

HRESULT CTabs::get_Item(VARIANT* vntIndexKey, _CTab** pVal)
{
    if (!pVal || !vntIndexKey)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    if (HRESULT hr = m_items.Item(*vntIndexKey, item.put()); FAILED(hr))
        return hr;
    return item->QueryInterface(_CTab::iid, reinterpret_cast<void**>(pVal));
}

HRESULT CTabs::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

HRESULT CTabs::Remove(VARIANT* vntIndexKey)
{
    if (!vntIndexKey)
        return E_POINTER;
    if (HRESULT hr = m_items.Remove(*vntIndexKey); FAILED(hr))
        return hr;
    Fire_TabsChanged();
    return S_OK;
}

HRESULT CTabs::get_NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }

// Wraps the position in a variant so that it takes the same lookup as get_Item; a failed lookup
// goes back to the caller unchanged.
HRESULT CTabs::itemAt(LONG position, ComPtr<_CTab>& item) const
{
    Variant index(position);
    ComPtr<IDispatch> found;
    if (HRESULT hr = m_items.Item(*index.get(), found.put()); FAILED(hr))
        return hr;
    item = comQuery<_CTab>(found.get());
    return item ? S_OK : E_NOINTERFACE;
}

HRESULT CTabs::get_TabItemEnabled(LONG TabIndex, VARIANT_BOOL* pVal)
{
    ComPtr<_CTab> item;
    if (HRESULT hr = itemAt(TabIndex, item); FAILED(hr))
        return hr;
    return item->get_Enabled(pVal);
}

HRESULT CTabs::put_TabItemEnabled(LONG TabIndex, VARIANT_BOOL newVal)
{
    return changeItem(TabIndex, [newVal](_CTab* item) { return item->put_Enabled(newVal); });
}

HRESULT CTabs::get_TabItemCaption(LONG TabIndex, BSTR* pVal)
{
    ComPtr<_CTab> item;
    if (HRESULT hr = itemAt(TabIndex, item); FAILED(hr))
        return hr;
    return item->get_Caption(pVal);
}

HRESULT CTabs::put_TabItemCaption(LONG TabIndex, BSTR newVal)
{
    // The lambda runs before changeItem returns, so the borrowed string is still valid when the
    // item receives it.
    return changeItem(TabIndex, [newVal](_CTab* item) { return item->put_Caption(newVal); });
}

HRESULT CTabs::get_TabItemIcon(LONG TabIndex, IPictureDisp** pVal)
{
    ComPtr<_CTab> item;
    if (HRESULT hr = itemAt(TabIndex, item); FAILED(hr))
        return hr;
    return item->get_Icon(pVal);
}

HRESULT CTabs::putref_TabItemIcon(LONG TabIndex, IPictureDisp* newVal)
{
    return changeItem(TabIndex, [newVal](_CTab* item) { return item->putref_Icon(newVal); });
}

HRESULT CTabs::get_TabItemVisible(LONG TabIndex, VARIANT_BOOL* pVal)
{
    ComPtr<_CTab> item;
    if (HRESULT hr = itemAt(TabIndex, item); FAILED(hr))
        return hr;
    return item->get_Visible(pVal);
}

HRESULT CTabs::put_TabItemVisible(LONG TabIndex, VARIANT_BOOL newVal)
{
    return changeItem(TabIndex, [newVal](_CTab* item) { return item->put_Visible(newVal); });
}

} // namespace xedgemenu
