/*
 * Answers count and charge queries from a list of percentages handed in beforehand, so later power
 * readings do not alter it.
 */
#include "platform/power/CBatteries.h"

HRESULT CBatteries::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(m_charges.size());
    return S_OK;
}

HRESULT CBatteries::get_Charge(LONG Index, LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    if (Index < 0 || static_cast<std::size_t>(Index) >= m_charges.size())
        return E_INVALIDARG;
    *pVal = m_charges[static_cast<std::size_t>(Index)];
    return S_OK;
}
