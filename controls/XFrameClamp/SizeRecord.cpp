#include "controls/XFrameClamp/SizeRecord.h"

#include "platform/activex/PropertyOut.h"

HRESULT CSpec::get_hWnd(LONG* pVal) { return valueOut(m_hWnd, pVal); }

HRESULT CSpec::put_hWnd(LONG newVal)
{
    m_hWnd = newVal;
    return S_OK;
}

HRESULT CSpec::get_MinWidth(LONG* pVal) { return valueOut(m_minWidth, pVal); }

HRESULT CSpec::put_MinWidth(LONG newVal)
{
    m_minWidth = newVal;
    return S_OK;
}

HRESULT CSpec::get_MinHeight(LONG* pVal) { return valueOut(m_minHeight, pVal); }

HRESULT CSpec::put_MinHeight(LONG newVal)
{
    m_minHeight = newVal;
    return S_OK;
}

HRESULT CSpec::get_MaxWidth(LONG* pVal) { return valueOut(m_maxWidth, pVal); }

HRESULT CSpec::put_MaxWidth(LONG newVal)
{
    m_maxWidth = newVal;
    return S_OK;
}

HRESULT CSpec::get_MaxHeight(LONG* pVal) { return valueOut(m_maxHeight, pVal); }

HRESULT CSpec::put_MaxHeight(LONG newVal)
{
    m_maxHeight = newVal;
    return S_OK;
}

HRESULT CSpec::get_LimitMin(VARIANT_BOOL* pVal) { return flagOut(m_limitMin, pVal); }

HRESULT CSpec::put_LimitMin(VARIANT_BOOL newVal)
{
    m_limitMin = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CSpec::get_LimitMax(VARIANT_BOOL* pVal) { return flagOut(m_limitMax, pVal); }

HRESULT CSpec::put_LimitMax(VARIANT_BOOL newVal)
{
    m_limitMax = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CSpec::get_PrevHwnd(LONG* pVal) { return valueOut(m_prevHwnd, pVal); }

HRESULT CSpec::put_PrevHwnd(LONG newVal)
{
    m_prevHwnd = newVal;
    return S_OK;
}

HRESULT CSpec::get_Key(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, &m_key);
}

HRESULT CSpec::put_Key(VARIANT newVal) { return VariantCopyInd(&m_key, &newVal); }
