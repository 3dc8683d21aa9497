#pragma once
// The container's side of one hosted control: it makes the control (by class id), gives it its
// ambient properties and keeps it until the control's window is destroyed. It is also the
// control's extender: what the container adds to the control (name, array index, place in twips,
// visibility, tooltip, help ids, tag, z-order), which the control finds by asking its site.

#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/Extender.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/framework/CString.h"

#include <functional>

class CControlSite : public ObjectRoot,
                     public IControlSite,
                     public IPropertyNotifySink,
                     public DispatchImpl<IControlExtender> {
public:
    using Interfaces
        = InterfaceList<IControlSite, IPropertyNotifySink, IControlExtender, Entry<IDispatch, IControlExtender>>;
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
    // The extender's Name (also the control's ambient display name) and its index in a control
    // array (-1 outside one).
    void SetExtenderName(LPCTSTR name, SHORT index = -1);
    CString GetExtenderName() const { return m_displayName; }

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

    HRESULT get_Name(BSTR* pVal) override;
    HRESULT get_Index(SHORT* pVal) override;
    HRESULT get_Left(float* pVal) override;
    HRESULT put_Left(float newVal) override;
    HRESULT get_Top(float* pVal) override;
    HRESULT put_Top(float newVal) override;
    HRESULT get_Width(float* pVal) override;
    HRESULT put_Width(float newVal) override;
    HRESULT get_Height(float* pVal) override;
    HRESULT put_Height(float newVal) override;
    HRESULT get_Visible(VARIANT_BOOL* pVal) override;
    HRESULT put_Visible(VARIANT_BOOL newVal) override;
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_ToolTipText(BSTR* pVal) override;
    HRESULT put_ToolTipText(BSTR newVal) override;
    HRESULT get_HelpContextID(LONG* pVal) override;
    HRESULT put_HelpContextID(LONG newVal) override;
    HRESULT get_WhatsThisHelpID(LONG* pVal) override;
    HRESULT put_WhatsThisHelpID(LONG newVal) override;
    HRESULT get_Tag(BSTR* pVal) override;
    HRESULT put_Tag(BSTR newVal) override;
    HRESULT get_Object(IDispatch** pVal) override;
    HRESULT Move(float Left, float Top, float Width, float Height) override;
    HRESULT ZOrder(SHORT Position) override;

    // The control's window in the container's client pixels; false without a window.
    bool GetPlacement(RECT& rect) const;

private:
    HRESULT place(const RECT& rect);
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
    SHORT m_index = -1;
    std::u16string m_toolTip;
    std::u16string m_tag;
    LONG m_helpContext = 0;
    LONG m_whatsThisHelp = 0;
    PropertyChangedHandler m_onChanged;
};
