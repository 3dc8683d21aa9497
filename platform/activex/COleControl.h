#pragma once
// The base of a hosted control: the object (dual interface I through IDispatch, events Events
// through a connection point), its window, and the persistence of the properties that
// DoPropExchange names. A control writes its properties and methods, DoPropExchange and OnDraw:
//
//   class CGauge : public COleControl<CGauge, IGauge, _IGaugeEvents> {
//   public:
//       static constexpr const CLSID& kClassId = CLSID_Gauge;
//       HRESULT put_Level(LONG level) override { m_level = level; SetModifiedFlag(); InvalidateControl(); return S_OK; }
//       void DoPropExchange(CPropExchange* px) override { PX_Long(px, "Level", m_level, 0); }
//       void OnDraw(CDC* dc, const CRect& bounds) override;
//   };
//
// A load that fails (a short stream) leaves the properties as they were.

#include "platform/activex/CBagPropExchange.h"
#include "platform/activex/CControlWindow.h"
#include "platform/activex/CDefaultPropExchange.h"
#include "platform/activex/CStreamPropExchange.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/ControlToolTip.h"
#include "platform/activex/Extender.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyPageInterfaces.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/ComObject.h"
#include "platform/com/MemoryStream.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"

#include <algorithm>
#include <vector>

// The interface map of a control that implements further interfaces:
//   using Interfaces = WithInterfaces<COleControl::Interfaces, ISubclass>::type;
template <class List, class... More>
struct WithInterfaces;
template <class... Entries, class... More>
struct WithInterfaces<InterfaceList<Entries...>, More...> {
    using type = InterfaceList<Entries..., More...>;
};

template <class Derived, class I, class Events>
class COleControl : public ObjectRoot,
                    public DispatchImpl<I>,
                    public ConnectionPointContainerImpl<Events>,
                    public IHostedControl,
                    public IPersistPropertyBag,
                    public IPersistStreamInit,
                    public IControlKeys,
                    public ISpecifyPropertyPages,
                    private CControlWindowOwner {
public:
    using Interfaces = InterfaceList<I, Entry<IDispatch, I>, IConnectionPointContainer, IHostedControl,
        IPersistPropertyBag, IPersistStreamInit, Entry<IPersist, IPersistPropertyBag>, IControlKeys,
        ISpecifyPropertyPages>;
    // The control's own interface, for the bases that serve its members (DUVE_STORED_PROPERTY).
    using DispatchInterface = I;

    COleControl() : m_window(*this) { }
    // The window goes with the object, without calling back into a half-destroyed control.
    ~COleControl() { m_site = nullptr; }

    virtual void DoPropExchange(CPropExchange* px) = 0;
    void OnDraw(CDC* dc, const CRect& bounds) override = 0;
    // Messages of the control's window before the default handling; true when handled.
    virtual bool OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    virtual void OnAmbientPropertyChange(DISPID) { }
    // The control's window exists: the place to create its constituent controls.
    virtual void OnCreateControlWindow() { }
    // The user pressed one of the control's access keys, or Enter or Escape when it is the
    // container's default or cancel button.
    virtual void OnMnemonicKey(char16_t) { }
    // A control that acts like a button may be its container's default or cancel button.
    virtual bool ActsLikeButton() const { return false; }

    // The control's property pages in the order a property frame shows them.
    virtual std::vector<CLSID> PropertyPages() const { return {}; }

    HRESULT GetPages(CAUUID* pages) override
    {
        if (!pages)
            return E_POINTER;
        std::vector<CLSID> ids = PropertyPages();
        pages->cElems = 0;
        pages->pElems = nullptr;
        if (ids.empty())
            return S_OK;
        pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(ids.size() * sizeof(GUID)));
        if (!pages->pElems)
            return E_OUTOFMEMORY;
        std::copy(ids.begin(), ids.end(), pages->pElems);
        pages->cElems = static_cast<ULONG>(ids.size());
        return S_OK;
    }

    HRESULT GetControlKeys(BSTR* accessKeys, BOOL* actsLikeButton) override
    {
        if (!accessKeys || !actsLikeButton)
            return E_POINTER;
        *accessKeys = SysAllocStringLen(m_accessKeys.data(), static_cast<UINT>(m_accessKeys.size()));
        *actsLikeButton = ActsLikeButton() ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT OnMnemonic(USHORT code) override
    {
        OnMnemonicKey(static_cast<char16_t>(code));
        return S_OK;
    }

    HRESULT SetSite(IControlSite* site) override
    {
        m_site = site;
        return S_OK;
    }
    HRESULT GetSite(IControlSite** site) override { return m_site.copyTo(site); }
    HRESULT CreateControlWindow(HWND parent, const RECT* rect, UINT id, HWND* window) override
    {
        if (!rect || !window)
            return E_POINTER;
        *window = nullptr;
        if (m_window.m_hWnd)
            return E_UNEXPECTED;
        if (!m_window.CreateControlWindow(parent, *rect, id))
            return E_FAIL;
        OnCreateControlWindow();
        *window = m_window.m_hWnd;
        return S_OK;
    }
    HRESULT GetControlWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_window.m_hWnd;
        return S_OK;
    }
    HRESULT MoveControl(const RECT* rect) override
    {
        if (!rect)
            return E_POINTER;
        if (!m_window.m_hWnd)
            return E_UNEXPECTED;
        m_window.MoveWindow(rect);
        return S_OK;
    }
    HRESULT ShowControl(BOOL visible) override
    {
        if (!m_window.m_hWnd)
            return E_UNEXPECTED;
        m_window.ShowWindow(visible ? SW_SHOW : SW_HIDE);
        return S_OK;
    }
    HRESULT AmbientPropertyChanged(DISPID dispid) override
    {
        OnAmbientPropertyChange(dispid);
        InvalidateControl();
        return S_OK;
    }
    HRESULT DestroyControlWindow() override
    {
        if (m_window.m_hWnd)
            m_window.DestroyWindow();
        return S_OK;
    }

    HRESULT GetClassID(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = Derived::kClassId;
        return S_OK;
    }
    HRESULT IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    HRESULT InitNew() override
    {
        CDefaultPropExchange px;
        DoPropExchange(&px);
        m_dirty = false;
        InvalidateControl();
        return S_OK;
    }
    HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) override
    {
        if (!bag)
            return E_POINTER;
        CBagPropExchange px(bag, errorLog, true);
        DoPropExchange(&px);
        m_dirty = false;
        InvalidateControl();
        return S_OK;
    }
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override
    {
        if (!bag)
            return E_POINTER;
        CBagPropExchange px(bag, nullptr, false);
        DoPropExchange(&px);
        if (clearDirty)
            m_dirty = false;
        return S_OK;
    }
    HRESULT Load(IStream* stream) override
    {
        if (!stream)
            return E_POINTER;
        ComPtr<IStream> snapshot = createMemoryStream();
        CStreamPropExchange keep(snapshot, false);
        DoPropExchange(&keep);
        CStreamPropExchange px(stream, true);
        DoPropExchange(&px);
        if (FAILED(px.result())) {
            LARGE_INTEGER start{};
            snapshot->Seek(start, STREAM_SEEK_SET, nullptr);
            CStreamPropExchange restore(snapshot, true);
            DoPropExchange(&restore);
            return px.result();
        }
        m_dirty = false;
        InvalidateControl();
        return S_OK;
    }
    HRESULT Save(IStream* stream, BOOL clearDirty) override
    {
        if (!stream)
            return E_POINTER;
        CStreamPropExchange px(stream, false);
        DoPropExchange(&px);
        if (SUCCEEDED(px.result()) && clearDirty)
            m_dirty = false;
        return px.result();
    }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

protected:
    void SetModifiedFlag(bool modified = true) { m_dirty = modified; }
    // The characters that are the control's access keys (empty: none).
    void SetAccessKeys(std::u16string keys) { m_accessKeys = std::move(keys); }
    // The property of that persisted name changed: the control needs saving and the container hears
    // of it with the member's dispatch id.
    void PropertyChanged(LPCTSTR name)
    {
        SetModifiedFlag();
        auto sink = comQuery<IPropertyNotifySink>(m_site.get());
        if (!sink)
            return;
        std::u16string text = CString(name).toUtf16();
        LPOLESTR names[] = {text.data()};
        DISPID dispid = DISPID_UNKNOWN;
        if (FAILED(DispatchTraits<I>::typeInfo().GetIDsOfNames(names, 1, &dispid)))
            dispid = DISPID_UNKNOWN;
        sink->OnChanged(dispid);
    }
    // The container's font as a font object of the control's own (a copy), MS Sans Serif 8.25
    // when the container has none.
    ComPtr<IFontDisp> AmbientFontObject() const
    {
        if (auto font = FontFromHFont(AmbientFont()))
            return font;
        std::u16string face = u"MS Sans Serif";
        FONTDESC description;
        description.lpstrName = face.c_str();
        description.cySize.int64 = 82500;
        ComPtr<IFontDisp> font;
        OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
        return font;
    }
    // The name the container gave the control (its extender Name); empty when it gave none.
    std::u16string AmbientDisplayName() const
    {
        VARIANT value;
        if (!GetAmbientProperty(DISPID_AMBIENT_DISPLAYNAME, value) || value.vt != VT_BSTR)
            return {};
        std::u16string name(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal));
        VariantClear(&value);
        return name;
    }
    // What the container adds to the control (name, index, place, visibility, tooltip...); null
    // outside a container.
    ComPtr<IControlExtender> Extender() const { return comQuery<IControlExtender>(m_site.get()); }
    bool AmbientUserMode() const
    {
        VARIANT value;
        if (!GetAmbientProperty(DISPID_AMBIENT_USERMODE, value) || value.vt != VT_BOOL)
            return true;
        return value.boolVal != VARIANT_FALSE;
    }
    // The stock Refresh: the control repainted at once.
    HRESULT RefreshControl()
    {
        InvalidateControl();
        if (m_window.m_hWnd)
            m_window.UpdateWindow();
        return S_OK;
    }
    // The stock Enabled put: the state and the window's with it (a disabled control gets no mouse
    // or keys); the control notifies and draws in the order its members give.
    void SetEnabledState(bool& enabled, VARIANT_BOOL value)
    {
        enabled = value != VARIANT_FALSE;
        if (m_window.m_hWnd)
            m_window.EnableWindow(enabled);
    }
    void InvalidateControl()
    {
        if (m_window.m_hWnd)
            m_window.Invalidate();
    }
    // An ambient property of the container; empty when it has none.
    bool GetAmbientProperty(DISPID dispid, VARIANT& value) const
    {
        VariantInit(&value);
        return m_site && SUCCEEDED(m_site->GetAmbientProperty(dispid, &value));
    }
    COLORREF AmbientBackColor(COLORREF fallback) const { return ambientColor(DISPID_AMBIENT_BACKCOLOR, fallback); }
    COLORREF AmbientForeColor(COLORREF fallback) const { return ambientColor(DISPID_AMBIENT_FORECOLOR, fallback); }
    HFONT AmbientFont() const
    {
        VARIANT value;
        if (!GetAmbientProperty(DISPID_AMBIENT_FONT, value) || value.vt != VT_I8)
            return nullptr;
        return reinterpret_cast<HFONT>(static_cast<ULONG_PTR>(value.llVal));
    }

    CControlWindow m_window;

private:
    COLORREF ambientColor(DISPID dispid, COLORREF fallback) const
    {
        VARIANT value;
        if (!GetAmbientProperty(dispid, value) || value.vt != VT_I4)
            return fallback;
        return static_cast<COLORREF>(value.lVal);
    }
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (m_site && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN))
            ControlToolTip::RelayMouse(m_window.m_hWnd, message);
        return OnMessage(message, wParam, lParam, result);
    }
    void OnWindowDestroyed() override
    {
        // The site may hold the last reference to this object.
        if (ComPtr<IControlSite> site = std::move(m_site))
            site->OnControlWindowDestroyed();
    }

    ComPtr<IControlSite> m_site;
    std::u16string m_accessKeys;
    bool m_dirty = false;
};
