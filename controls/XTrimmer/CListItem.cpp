#include "controls/XTrimmer/CListItem.h"

#include "platform/activex/PropertyOut.h"

namespace xtrimmer {

HRESULT CListItem::get_ItemValue(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, m_value.get());
}

HRESULT CListItem::put_ItemValue(VARIANT newVal)
{
    Variant copy;
    if (HRESULT hr = VariantCopy(copy.put(), &newVal); FAILED(hr))
        return hr;
    m_value = std::move(copy);
    return S_OK;
}

HRESULT CListItem::get_CanBeDeleted(VARIANT_BOOL* pVal) { return flagOut(m_canBeDeleted, pVal); }

HRESULT CListItem::put_CanBeDeleted(VARIANT_BOOL newVal)
{
    m_canBeDeleted = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CListItem::get_Selected(VARIANT_BOOL* pVal) { return flagOut(m_selected, pVal); }

HRESULT CListItem::put_Selected(VARIANT_BOOL newVal)
{
    m_selected = newVal != VARIANT_FALSE;
    return S_OK;
}

} // namespace xtrimmer
