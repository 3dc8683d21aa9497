#include "platform/activex/CControlSite.h"

#include "platform/activex/CControlHost.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

HRESULT CControlSite::CreateControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible,
    IPropertyBag* bag, IStream* stream)
{
    if (m_control)
        return E_UNEXPECTED;
    ComPtr<IHostedControl> control;
    HRESULT hr = createInstance(clsid, control);
    if (FAILED(hr))
        return hr;
    return CreateControl(control.get(), parent, rect, id, visible, bag, stream);
}

HRESULT CControlSite::CreateControl(IUnknown* object, HWND parent, const RECT& rect, UINT id, bool visible,
    IPropertyBag* bag, IStream* stream)
{
    if (m_control)
        return E_UNEXPECTED;
    auto control = comQuery<IHostedControl>(object);
    if (!control)
        return E_NOINTERFACE;
    HRESULT hr = S_OK;
    m_container = parent;
    control->SetSite(this);
    if (bag) {
        auto persist = control.as<IPersistPropertyBag>();
        hr = persist ? persist->Load(bag, nullptr) : E_NOINTERFACE;
    } else if (stream) {
        auto persist = control.as<IPersistStreamInit>();
        hr = persist ? persist->Load(stream) : E_NOINTERFACE;
    } else if (auto persist = control.as<IPersistPropertyBag>()) {
        hr = persist->InitNew();
    }
    HWND window = nullptr;
    if (SUCCEEDED(hr))
        hr = control->CreateControlWindow(parent, &rect, id, &window);
    if (FAILED(hr)) {
        control->SetSite(nullptr);
        return hr;
    }
    m_control = control;
    m_window = window;
    CControlHost::add(window, this);
    control->ShowControl(visible);
    return S_OK;
}

void CControlSite::SetAmbientBackColor(COLORREF color)
{
    m_backColor = color;
    notify(DISPID_AMBIENT_BACKCOLOR);
}

void CControlSite::SetAmbientForeColor(COLORREF color)
{
    m_foreColor = color;
    notify(DISPID_AMBIENT_FORECOLOR);
}

void CControlSite::SetAmbientFont(HFONT font)
{
    m_font = font;
    notify(DISPID_AMBIENT_FONT);
}

void CControlSite::SetAmbientDisplayName(LPCTSTR name)
{
    m_displayName = name;
    notify(DISPID_AMBIENT_DISPLAYNAME);
}

HRESULT CControlSite::GetContainerWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = m_container;
    return S_OK;
}

HRESULT CControlSite::GetAmbientProperty(DISPID dispid, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    VariantInit(value);
    switch (dispid) {
    case DISPID_AMBIENT_BACKCOLOR:
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(m_hasColors ? m_backColor : ::GetSysColor(COLOR_BTNFACE));
        return S_OK;
    case DISPID_AMBIENT_FORECOLOR:
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(m_hasColors ? m_foreColor : ::GetSysColor(COLOR_BTNTEXT));
        return S_OK;
    case DISPID_AMBIENT_FONT: {
        HFONT font = m_font ? m_font : reinterpret_cast<HFONT>(::SendMessageW(m_container, WM_GETFONT, 0, 0));
        if (!font)
            return DISP_E_MEMBERNOTFOUND;
        value->vt = VT_I8;
        value->llVal = static_cast<LONGLONG>(reinterpret_cast<ULONG_PTR>(font));
        return S_OK;
    }
    case DISPID_AMBIENT_DISPLAYNAME:
        value->vt = VT_BSTR;
        value->bstrVal = m_displayName.AllocSysString();
        return S_OK;
    case DISPID_AMBIENT_USERMODE:
        value->vt = VT_BOOL;
        value->boolVal = VARIANT_TRUE;
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

bool CControlSite::OfferKey(char16_t key, bool accessKey)
{
    auto keys = comQuery<IControlKeys>(m_control.get());
    if (!keys || !m_window || !::IsWindowEnabled(m_window) || !::IsWindowVisible(m_window))
        return false;
    BSTR accessKeys = nullptr;
    BOOL actsLikeButton = FALSE;
    if (FAILED(keys->GetControlKeys(&accessKeys, &actsLikeButton)))
        return false;
    std::u16string_view characters(accessKeys ? accessKeys : u"", SysStringLen(accessKeys));
    bool mine = accessKey ? characters.find(key) != std::u16string_view::npos
                          : actsLikeButton && ((key == 13 && m_default) || (key == 27 && m_cancel));
    SysFreeString(accessKeys);
    if (mine)
        keys->OnMnemonic(key);
    return mine;
}

HRESULT CControlSite::OnChanged(DISPID dispid)
{
    m_modified = true;
    if (m_onChanged)
        m_onChanged(dispid);
    return S_OK;
}

HRESULT CControlSite::OnControlWindowDestroyed()
{
    ComPtr<CControlSite> keep(this);
    CControlHost::remove(m_window);
    m_window = nullptr;
    if (auto control = std::move(m_control))
        control->SetSite(nullptr);
    return S_OK;
}

void CControlSite::notify(DISPID dispid)
{
    if (dispid == DISPID_AMBIENT_BACKCOLOR || dispid == DISPID_AMBIENT_FORECOLOR) {
        if (!m_hasColors) {
            m_hasColors = true;
            if (dispid == DISPID_AMBIENT_BACKCOLOR)
                m_foreColor = ::GetSysColor(COLOR_BTNTEXT);
            else
                m_backColor = ::GetSysColor(COLOR_BTNFACE);
        }
    }
    if (m_control)
        m_control->AmbientPropertyChanged(dispid);
}
