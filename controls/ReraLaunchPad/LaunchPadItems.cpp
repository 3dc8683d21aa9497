/*
 * Implements the tab objects, their collection and the module object the item classes share.
 * colTabs::Add builds a tab, whose constructor gives it a button list of its own, and stores it
 * under its key for get_Item to find.
 */
#include "controls/ReraLaunchPad/LaunchPadItems.h"

#include "platform/activex/PropertyOut.h"
#include "platform/com/ComObject.h"

namespace reralaunchpad {

ServerModule& LaunchPadObject::serverModule()
{
    // Made on the first call and shared by the classes derived from LaunchPadObject.
    static ServerModule module;
    return module;
}

CTab::CTab()
{
    if (auto buttons = ComObject<colButtons>::make())
        m_buttons = static_cast<_colButtons*>(buttons.get());
}

HRESULT colTabs::Add(VARIANT Caption, VARIANT sKey, _CTab** pVal)
{
    auto tab = ComObject<CTab>::make();
    if (!tab)
        return E_OUTOFMEMORY;
    tab->put_Caption(rerabuttonlist::OptionalText(Caption).get());
    const Bstr key = rerabuttonlist::OptionalText(sKey);
    auto* entry = static_cast<_CTab*>(tab.get());
    // When the collection refuses the tab, pVal is left untouched.
    if (HRESULT hr = m_items.Add(entry, key.view()); FAILED(hr))
        return hr;
    if (pVal) {
        *pVal = entry;
        // The local pointer drops its reference on return, so the caller needs one of its own.
        entry->AddRef();
    }
    return S_OK;
}

HRESULT colTabs::get_Item(VARIANT vntIndexKey, _CTab** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    if (HRESULT hr = m_items.Item(vntIndexKey, item.put()); FAILED(hr))
        return hr;
    return item->QueryInterface(IID__CTab, reinterpret_cast<void**>(pVal));
}

HRESULT colTabs::get_Count(LONG* pVal) { return valueOut(m_items.Count(), pVal); }

} // namespace reralaunchpad
