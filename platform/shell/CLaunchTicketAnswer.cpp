/*
 * Holds the yes or no that an event sink gives and CShellAppRegistry::askEndSession reads back.
 */
#include "platform/shell/CLaunchTicketAnswer.h"

HRESULT CLaunchTicketAnswer::get_Answer(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_answer;
    return S_OK;
}

HRESULT CLaunchTicketAnswer::SetAnswer(VARIANT_BOOL Answer)
{
    // Any nonzero value is stored as VARIANT_TRUE, so 1 reads back as -1.
    m_answer = Answer ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
