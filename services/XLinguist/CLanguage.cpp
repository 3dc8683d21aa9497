/*
 * Returns the fields of one language entry to COM callers, and supplies copyText, which CInitInfo
 * shares for its own text getters.
 */
#include "services/XLinguist/CLanguage.h"

namespace xlinguist {

HRESULT copyText(const std::u16string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still yields an allocated, zero-length string, so null here means failure
    // alone.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CLanguage::get_LanguageID(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_entry.languageId;
    return S_OK;
}

HRESULT CLanguage::get_EnglishName(BSTR* pVal)
{
    return copyText(m_entry.englishName, pVal);
}

HRESULT CLanguage::get_NativeName(BSTR* pVal)
{
    return copyText(m_entry.nativeName, pVal);
}

} // namespace xlinguist
