#include "controls/XFrameClamp/SizeRecord.h"

#include "platform/activex/PropertyOut.h"

HRESULT CSpec::get_Key(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_key);
}

HRESULT CSpec::put_Key(VARIANT newVal) { return VariantCopyInd(&m_key, &newVal); }
