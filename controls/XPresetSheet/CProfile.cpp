/*
 * Forwards the profile's collection calls to one keyed ItemCollection and builds the key text its
 * members are stored under. Exists alone adds logic of its own, choosing its way of searching by
 * the argument's type.
 */
#include "controls/XPresetSheet/CProfile.h"

#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <string>

namespace xpresetsheet {

HRESULT CProfile::Add(IDispatch* oItem, BSTR sKey)
{
    // SysStringLen gives 0 for a null BSTR, so a null key goes in as empty text.
    return m_items.Add(oItem, std::u16string_view(sKey ? sKey : u"", SysStringLen(sKey)));
}

HRESULT CProfile::get_Item(VARIANT vIndexKey, IDispatch** pVal) { return m_items.Item(vIndexKey, pVal); }

HRESULT CProfile::get_Count(LONG* pVal) { return valueOut(m_items.Count(), pVal); }

// An object is looked for by identity; anything else as a position or key, a miss being False.
HRESULT CProfile::Exists(VARIANT vIndexKey, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    VARIANT value;
    VariantInit(&value);
    // VariantCopyInd follows a by-reference argument, so the type test below sees the value
    // itself.
    VariantCopyInd(&value, &vIndexKey);
    bool found = false;
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
        for (size_t i = 0; i < static_cast<size_t>(m_items.Count()) && !found; ++i)
            found = isSameObject(m_items.At(i), value.punkVal);
    } else {
        size_t position = 0;
        found = SUCCEEDED(m_items.Find(value, position));
    }
    VariantClear(&value);
    *pVal = found ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CProfile::Remove(VARIANT vIndexKey) { return m_items.Remove(vIndexKey); }

HRESULT CProfile::Clear()
{
    m_items.Clear();
    return S_OK;
}

HRESULT CProfile::get_NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }

std::u16string MemberKey(const std::u16string& name, SHORT index)
{
    // Index 0 is a real array element: Text1 with 0 gives Text1|0, while -1 gives plain Text1.
    if (index < 0)
        return name;
    return name + u"|" + utf8ToUtf16(std::to_string(index));
}

} // namespace xpresetsheet
