#pragma once
// The contract between a hosted control and its container. A control is a COM object with a
// window: the container gives it a site (its window and ambient properties) and asks it to make,
// move, show and destroy its window; properties and methods go through IDispatch, events through
// a connection point, persistence through IPersistPropertyBag or IPersistStreamInit.
//
// Declared here rather than in an interface description: window handles cross it, which
// automation types cannot carry.

#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

// Ambient properties, with the Windows dispatch identifiers.
inline constexpr DISPID DISPID_AMBIENT_BACKCOLOR = -701;
inline constexpr DISPID DISPID_AMBIENT_DISPLAYNAME = -702;
inline constexpr DISPID DISPID_AMBIENT_FONT = -703;
inline constexpr DISPID DISPID_AMBIENT_FORECOLOR = -704;
inline constexpr DISPID DISPID_AMBIENT_LOCALEID = -705;
inline constexpr DISPID DISPID_AMBIENT_SCALEUNITS = -707;
inline constexpr DISPID DISPID_AMBIENT_USERMODE = -709;

// Stock properties and events of controls, with the Windows dispatch identifiers.
inline constexpr DISPID DISPID_BACKCOLOR = -501;
inline constexpr DISPID DISPID_FONT = -512;
inline constexpr DISPID DISPID_FORECOLOR = -513;
inline constexpr DISPID DISPID_ENABLED = -514;
inline constexpr DISPID DISPID_CAPTION = -518;
inline constexpr DISPID DISPID_REFRESH = -550;
inline constexpr DISPID DISPID_CLICK = -600;

struct IControlSite : IUnknown {
    static constexpr IID iid = makeGuid("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7A01}");
    virtual HRESULT GetContainerWindow(HWND* window) = 0;
    // VT_I4 colours (COLORREF), VT_BSTR names, the font handle as VT_I8 for DISPID_AMBIENT_FONT;
    // DISP_E_MEMBERNOTFOUND for an ambient the container does not offer.
    virtual HRESULT GetAmbientProperty(DISPID dispid, VARIANT* value) = 0;
    // The control's window is gone; the site lets go of the control.
    virtual HRESULT OnControlWindowDestroyed() = 0;
};

struct IHostedControl : IUnknown {
    static constexpr IID iid = makeGuid("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7A02}");
    virtual HRESULT SetSite(IControlSite* site) = 0;
    virtual HRESULT GetSite(IControlSite** site) = 0;
    // A child window of parent at rect (parent's client pixels), with the given control id.
    virtual HRESULT CreateControlWindow(HWND parent, const RECT* rect, UINT id, HWND* window) = 0;
    virtual HRESULT GetControlWindow(HWND* window) = 0;
    virtual HRESULT MoveControl(const RECT* rect) = 0;
    virtual HRESULT ShowControl(BOOL visible) = 0;
    virtual HRESULT AmbientPropertyChanged(DISPID dispid) = 0;
    virtual HRESULT DestroyControlWindow() = 0;
};

// The container hears of a property change of a control through its site: OnChanged with the
// property's dispatch id (DISPID_UNKNOWN when the control's interface has no member by that
// name), so that it saves the control again. OnRequestEdit answers S_OK to let the change go on.
struct IPropertyNotifySink : IUnknown {
    static constexpr IID iid = makeGuid("{9BFBBC02-EFF1-101A-84ED-00AA00303B2B}");
    virtual HRESULT OnChanged(DISPID dispid) = 0;
    virtual HRESULT OnRequestEdit(DISPID dispid) = 0;
};
inline constexpr IID IID_IPropertyNotifySink = IPropertyNotifySink::iid;

// The keys a control takes from its container: its access keys (the characters after "&" in its
// captions) and, for a control that acts like a button, Enter and Escape when the container
// makes it its default or cancel button.
struct IControlKeys : IUnknown {
    static constexpr IID iid = makeGuid("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7A03}");
    // The access-key characters (an empty text for none) and whether the control acts like a button.
    virtual HRESULT GetControlKeys(BSTR* accessKeys, BOOL* actsLikeButton) = 0;
    // One of its access keys was pressed, or Enter (13) or Escape (27) for a default or cancel button.
    virtual HRESULT OnMnemonic(USHORT code) = 0;
};
