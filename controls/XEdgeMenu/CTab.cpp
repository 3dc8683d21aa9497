#include "controls/XEdgeMenu/CTab.h"

#include "platform/activex/PropertyOut.h"

namespace xedgemenu {

HRESULT CTab::put_Visible(VARIANT_BOOL newVal)
{
    m_visible = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CTab::get_Visible(VARIANT_BOOL* pVal) { return flagOut(m_visible, pVal); }

HRESULT CTab::put_Enabled(VARIANT_BOOL newVal)
{
    m_enabled = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CTab::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_enabled, pVal); }

HRESULT CTab::putref_Icon(IPictureDisp* newVal)
{
    m_icon = newVal;
    return S_OK;
}

HRESULT CTab::get_Icon(IPictureDisp** pVal) { return objectOut(m_icon, pVal); }

// The value the caller's variant holds (through a by-reference form): an object stays the
// object itself, anything else is copied.
HRESULT CTab::put_Key(VARIANT newVal)
{
    Variant key;
    if (HRESULT hr = VariantCopyInd(key.put(), &newVal); FAILED(hr))
        return hr;
    m_key = std::move(key);
    return S_OK;
}

HRESULT CTab::putref_Key(VARIANT newVal) { return put_Key(newVal); }

HRESULT CTab::get_Key(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, m_key.get());
}

HRESULT CTab::put_Caption(BSTR newVal)
{
    m_caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
    return S_OK;
}

HRESULT CTab::get_Caption(BSTR* pVal) { return textOut(m_caption, pVal); }

} // namespace xedgemenu
