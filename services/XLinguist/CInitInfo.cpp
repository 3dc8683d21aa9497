/*
 * Hands out the stored initialization values through COM getters, each of which writes to the
 * caller's out parameter. Texts go through copyText, so the caller receives a string of its own to
 * free, and a null out pointer gives E_POINTER.
 */
#include "services/XLinguist/CInitInfo.h"

#include "services/XLinguist/CLanguage.h"

namespace xlinguist {

HRESULT CInitInfo::get_DictionaryFileName(BSTR* pVal)
{
    return copyText(m_values.dictionaryFileName, pVal);
}

HRESULT CInitInfo::get_LanguageFileName(BSTR* pVal)
{
    return copyText(m_values.languageFileName, pVal);
}

HRESULT CInitInfo::get_LanguageID(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_values.languageId;
    return S_OK;
}

HRESULT CInitInfo::get_LanguageName(BSTR* pVal)
{
    return copyText(m_values.languageName, pVal);
}

HRESULT CInitInfo::get_ChineseFontName(BSTR* pVal)
{
    return copyText(m_values.chineseFontName, pVal);
}

HRESULT CInitInfo::get_ChineseFontSize(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Currency counts ten-thousandths.
    *pVal = static_cast<double>(m_values.chineseFontSize.int64) / 10000.0;
    return S_OK;
}

} // namespace xlinguist
