/*
 * Creates a control in a new site and stores the code, success included, before a failure drops
 * the site and returns null.
 */
#include "controls/common/ChildControls.h"

ComPtr<CControlSite> CreateChildControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible, HRESULT* result)
{
    auto site = ComObject<CControlSite>::make();
    HRESULT hr = site ? site->CreateControl(clsid, parent, rect, id, visible) : E_OUTOFMEMORY;
    if (result)
        *result = hr;
    if (FAILED(hr))
        return nullptr;
    return ComPtr<CControlSite>(site.get());
}
