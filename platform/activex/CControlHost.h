#pragma once
// Hosting controls in framework windows and dialogs: by class id ("{...}") or ProgID, with
// their properties from a property bag or a stream. The host keeps each control's site until
// the control's window is destroyed, and finds it again by that window.

#include "platform/activex/CControlSite.h"
#include "platform/framework/CWnd.h"

#include <unordered_map>

class CControlHost {
public:
    // The control's window, or null with the failure in *result (CO_E_CLASSSTRING for an unknown
    // ProgID, the control's own code otherwise).
    static HWND CreateControl(LPCTSTR classIdOrProgId, CWnd* parent, const RECT& rect, UINT id,
        IPropertyBag* bag = nullptr, IStream* stream = nullptr, HRESULT* result = nullptr);
    static HWND CreateControl(REFCLSID clsid, CWnd* parent, const RECT& rect, UINT id, IPropertyBag* bag = nullptr,
        IStream* stream = nullptr, HRESULT* result = nullptr);

    static CControlSite* GetSite(HWND controlWindow);
    // The class id of a "{...}" text or a ProgID; CO_E_CLASSSTRING for an empty or unknown one.
    static HRESULT ClassIdOf(LPCTSTR classIdOrProgId, CLSID& clsid);
    // The keyboard interface of a container: Alt with a character (WM_SYSCHAR) goes to the first
    // hosted control in it with that access key, Enter and Escape (WM_KEYDOWN) to its default and
    // cancel buttons. True when a control took the message; a container calls it from its
    // message loop or PreTranslateMessage.
    static bool PreTranslateKey(HWND container, const MSG& msg);
    // The control object of a hosted control's window (no reference added); null for any other window.
    static IUnknown* GetControlUnknown(HWND controlWindow);

private:
    friend class CControlSite;
    static void add(HWND controlWindow, CControlSite* site);
    static void remove(HWND controlWindow);
};

// Lets dialog templates name hosted controls by class id or ProgID (made new, shown as the
// item's style says).
void AfxEnableControlContainer();
