#pragma once
// The constituent controls of a composite, made through the control host by class id: the
// composite drives them through their interfaces and never builds another server's class.

#include "platform/activex/CControlSite.h"

// The control made as a child window of parent, hosted by a site that stays with the control's
// window; null when the class cannot be made or its window fails, with the code in *result.
ComPtr<CControlSite> CreateChildControl(
    REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible, HRESULT* result = nullptr);
