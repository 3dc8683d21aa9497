#pragma once
// The container's side of one hosted control: it makes the control (by class id), gives it its
// ambient properties and keeps it until the control's window is destroyed.

#include "platform/activex/ControlInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/framework/CString.h"

#include <functional>

class CControlSite : public ObjectRoot, public IControlSite, public IPropertyNotifySink {
public:
    using Interfaces = InterfaceList<IControlSite, IPropertyNotifySink>;
    using PropertyChangedHandler = std::function<void(DISPID)>;

    // One IUnknown for both interfaces, so that a pointer to the site counts references.
    HRESULT QueryInterface(REFIID riid, void** ppv) override = 0;
    ULONG AddRef() override = 0;
    ULONG Release() override = 0;

    // Creates the control, restores its properties from the bag or the stream (or makes it new)
    // and its window as a child of parent. The window is shown when visible is set.
    HRESULT CreateControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible,
        IPropertyBag* bag = nullptr, IStream* stream = nullptr);

    // The same for a control object made already (a constituent control its container creates
    // directly).
    HRESULT CreateControl(IUnknown* control, HWND parent, const RECT& rect, UINT id, bool visible,
        IPropertyBag* bag = nullptr, IStream* stream = nullptr);

    IUnknown* GetControlUnknown() const { return m_control.get(); }
    HWND GetControlHwnd() const { return m_window; }

    // Ambient properties; the control hears of each change.
    void SetAmbientBackColor(COLORREF color);
    void SetAmbientForeColor(COLORREF color);
    void SetAmbientFont(HFONT font);
    void SetAmbientDisplayName(LPCTSTR name);

    // Called with each property change the control reports; the site also remembers that the
    // control needs saving until ClearModified.
    void SetPropertyChangedHandler(PropertyChangedHandler handler) { m_onChanged = std::move(handler); }
    bool IsModified() const { return m_modified; }
    // The extender's Default and Cancel: the control gets Enter or Escape pressed in its
    // container (when it acts like a button).
    void SetDefault(bool isDefault) { m_default = isDefault; }
    void SetCancel(bool isCancel) { m_cancel = isCancel; }
    bool IsDefault() const { return m_default; }
    bool IsCancel() const { return m_cancel; }
    // Hands the control a key meant for it: a character among its access keys, or Enter or Escape
    // when it is the default or cancel button. False when the key is not the control's.
    bool OfferKey(char16_t key, bool accessKey);
    void ClearModified() { m_modified = false; }

    HRESULT GetContainerWindow(HWND* window) override;
    HRESULT OnChanged(DISPID dispid) override;
    HRESULT OnRequestEdit(DISPID) override { return S_OK; }
    HRESULT GetAmbientProperty(DISPID dispid, VARIANT* value) override;
    HRESULT OnControlWindowDestroyed() override;

private:
    void notify(DISPID dispid);

    ComPtr<IHostedControl> m_control;
    HWND m_container = nullptr;
    HWND m_window = nullptr;
    COLORREF m_backColor = 0;
    COLORREF m_foreColor = 0;
    HFONT m_font = nullptr;
    CString m_displayName;
    bool m_hasColors = false;
    bool m_modified = false;
    bool m_default = false;
    bool m_cancel = false;
    PropertyChangedHandler m_onChanged;
};
