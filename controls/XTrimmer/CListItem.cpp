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

} // namespace xtrimmer
