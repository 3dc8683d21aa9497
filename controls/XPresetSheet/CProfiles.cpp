/*
 * Adds profiles under their key and reports their count; a null key is passed on as empty text.
 */
#include "controls/XPresetSheet/CProfiles.h"

namespace xpresetsheet {

HRESULT CProfiles::Add(IDispatch* Item, BSTR Key)
{
    return m_items.Add(Item, std::u16string_view(Key ? Key : u"", SysStringLen(Key)));
}

HRESULT CProfiles::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

} // namespace xpresetsheet
