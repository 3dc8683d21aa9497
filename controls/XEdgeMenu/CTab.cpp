#include "controls/XEdgeMenu/CTab.h"

#include "platform/activex/PropertyOut.h"

namespace xedgemenu {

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

} // namespace xedgemenu
