/*
 * Stands between one hosted control and its container window. Creation gives the control this
 * site, then its properties, then its window, and finally registers the site with CControlHost,
 * which holds it until the window is destroyed. Callers position the control in twips; these
 * become pixels in the parent's client area and go to the control itself, which moves its own
 * window. In the other direction the control asks the site for ambient values and reports its
 * changes. Without a control, reading or changing its place gives E_UNEXPECTED.
 */
#include "platform/activex/CControlSite.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/VariantValue.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

#include <cmath>

HRESULT CControlSite::CreateControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible,
    IPropertyBag* bag, IStream* stream)
{
    // A site serves one control at a time; checking here avoids creating an object that the second
    // overload would refuse.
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
    // The site comes first so that the control can already ask for ambient values while it loads
    // its properties and makes its window.
    control->SetSite(this);
    // A bag takes precedence over a stream. A control that cannot load from the one given fails
    // with E_NOINTERFACE; with neither, it is initialised as new if it supports property bags, and
    // otherwise goes on as it is.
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
        // Cuts the control's link back to this site. m_control has not been set yet, so the site
        // can be used for another attempt.
        control->SetSite(nullptr);
        return hr;
    }
    m_control = control;
    m_window = window;
    // From here the host's table holds a reference, so the site outlives the caller's own pointer.
    // The control is shown only after it can be found by its window.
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

void CControlSite::SetExtenderName(LPCTSTR name, SHORT index)
{
    // Set before the name, because the name change notifies the control, which may then read the
    // index.
    m_index = index;
    SetAmbientDisplayName(name);
}

HRESULT CControlSite::get_Name(BSTR* pVal) { return textOut(m_displayName.toUtf16(), pVal); }

HRESULT CControlSite::get_Index(SHORT* pVal) { return valueOut(m_index, pVal); }

// Gives the window's rectangle in the client coordinates of its parent, the same coordinates
// MoveControl is given. The mapping treats the rectangle as two points, its top left and bottom
// right corners.
bool CControlSite::GetPlacement(RECT& rect) const
{
    if (!m_window || !::GetWindowRect(m_window, &rect))
        return false;
    ::MapWindowPoints(nullptr, ::GetParent(m_window), reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

HRESULT CControlSite::place(const RECT& rect)
{
    if (!m_control)
        return E_UNEXPECTED;
    return m_control->MoveControl(&rect);
}

namespace {

int pixelsOf(float twips, Axis axis) { return TwipsToPixels(twips, axis); }

// One side of the control's place, in twips.
HRESULT twipsOut(const CControlSite& site, LONG RECT::*from, LONG RECT::*to, Axis axis, float* pVal)
{
    if (!pVal)
        return E_POINTER;
    RECT rect{};
    if (!site.GetPlacement(rect))
        return E_UNEXPECTED;
    // Without a start side the distance is measured from the parent's origin, which gives Left and
    // Top. With one it is an extent: left 10 and right 110 give a width of 100 pixels to convert.
    LONG start = from ? rect.*from : 0;
    *pVal = static_cast<float>(PixelsToTwips(rect.*to - start, axis));
    return S_OK;
}

} // namespace

HRESULT CControlSite::get_Left(float* pVal) { return twipsOut(*this, nullptr, &RECT::left, Axis::Horizontal, pVal); }

HRESULT CControlSite::get_Top(float* pVal) { return twipsOut(*this, nullptr, &RECT::top, Axis::Vertical, pVal); }

HRESULT CControlSite::get_Width(float* pVal)
{
    return twipsOut(*this, &RECT::left, &RECT::right, Axis::Horizontal, pVal);
}

HRESULT CControlSite::get_Height(float* pVal)
{
    return twipsOut(*this, &RECT::top, &RECT::bottom, Axis::Vertical, pVal);
}

HRESULT CControlSite::put_Left(float newVal)
{
    // The current place is read first because the control is always given a whole rectangle.
    // Shifting keeps the size: 10 to 110 with a new left of 40 pixels becomes 40 to 140.
    RECT rect{};
    if (!GetPlacement(rect))
        return E_UNEXPECTED;
    ::OffsetRect(&rect, pixelsOf(newVal, Axis::Horizontal) - rect.left, 0);
    return place(rect);
}

HRESULT CControlSite::put_Top(float newVal)
{
    RECT rect{};
    if (!GetPlacement(rect))
        return E_UNEXPECTED;
    ::OffsetRect(&rect, 0, pixelsOf(newVal, Axis::Vertical) - rect.top);
    return place(rect);
}

HRESULT CControlSite::put_Width(float newVal)
{
    RECT rect{};
    if (!GetPlacement(rect))
        return E_UNEXPECTED;
    // The left side stays where it is, and a negative width becomes 0 so that the right side never
    // lies before the left.
    rect.right = rect.left + std::max(0, pixelsOf(newVal, Axis::Horizontal));
    return place(rect);
}

HRESULT CControlSite::put_Height(float newVal)
{
    RECT rect{};
    if (!GetPlacement(rect))
        return E_UNEXPECTED;
    rect.bottom = rect.top + std::max(0, pixelsOf(newVal, Axis::Vertical));
    return place(rect);
}

HRESULT CControlSite::Move(float Left, float Top, float Width, float Height)
{
    int left = pixelsOf(Left, Axis::Horizontal);
    int top = pixelsOf(Top, Axis::Vertical);
    // Negative sizes become 0 here as well. The current place is not needed, since all four values
    // are given.
    RECT rect{left, top, left + std::max(0, pixelsOf(Width, Axis::Horizontal)),
        top + std::max(0, pixelsOf(Height, Axis::Vertical))};
    return place(rect);
}

HRESULT CControlSite::get_Visible(VARIANT_BOOL* pVal)
{
    // Reads the window's own style bit, so a control in a hidden container still counts as visible
    // here, unlike in OfferKey.
    return flagOut(m_window && (::GetWindowLongW(m_window, GWL_STYLE) & WS_VISIBLE), pVal);
}

HRESULT CControlSite::put_Visible(VARIANT_BOOL newVal)
{
    if (!m_control)
        return E_UNEXPECTED;
    return m_control->ShowControl(newVal != VARIANT_FALSE);
}

HRESULT CControlSite::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_window && ::IsWindowEnabled(m_window), pVal); }

// A control with the standard Enabled property keeps its own state and look; any other gets its
// window enabled or disabled.
HRESULT CControlSite::put_Enabled(VARIANT_BOOL newVal)
{
    if (!m_control)
        return E_UNEXPECTED;
    if (auto dispatch = comQuery<IDispatch>(m_control.get())) {
        Variant argument(newVal != VARIANT_FALSE);
        // A property put has to name its single argument DISPID_PROPERTYPUT, or IDispatch
        // implementations reject the call.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{argument.get(), &named, 1, 1};
        HRESULT hr
            = dispatch->Invoke(DISPID_ENABLED, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
        // Only a missing Enabled property leads on to the window. Any other result, failures
        // included, is the control's own answer and is returned.
        if (hr != DISP_E_MEMBERNOTFOUND)
            return hr;
    }
    ::EnableWindow(m_window, newVal != VARIANT_FALSE);
    return S_OK;
}

HRESULT CControlSite::get_ToolTipText(BSTR* pVal) { return textOut(m_toolTip, pVal); }

HRESULT CControlSite::put_ToolTipText(BSTR newVal)
{
    // A null BSTR has length 0 and clears the text. Taking the length from the BSTR keeps embedded
    // null characters.
    m_toolTip.assign(newVal ? newVal : u"", SysStringLen(newVal));
    return S_OK;
}

HRESULT CControlSite::get_HelpContextID(LONG* pVal) { return valueOut(m_helpContext, pVal); }

HRESULT CControlSite::put_HelpContextID(LONG newVal)
{
    m_helpContext = newVal;
    // The field answers the getter, and the window gets its copy only while there is one.
    if (m_window)
        CWnd::FromHandle(m_window)->SetWindowContextHelpId(static_cast<DWORD>(newVal));
    return S_OK;
}

HRESULT CControlSite::get_WhatsThisHelpID(LONG* pVal) { return valueOut(m_whatsThisHelp, pVal); }

HRESULT CControlSite::put_WhatsThisHelpID(LONG newVal)
{
    m_whatsThisHelp = newVal;
    return S_OK;
}

HRESULT CControlSite::get_Tag(BSTR* pVal) { return textOut(m_tag, pVal); }

HRESULT CControlSite::put_Tag(BSTR newVal)
{
    m_tag.assign(newVal ? newVal : u"", SysStringLen(newVal));
    return S_OK;
}

HRESULT CControlSite::get_Object(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    // A control without IDispatch gives null together with S_OK. Otherwise the reference passes to
    // the caller, who releases it.
    if (auto dispatch = comQuery<IDispatch>(m_control.get()))
        *pVal = dispatch.detach();
    return S_OK;
}

// 0 brings the control in front of its siblings, 1 sends it behind them.
HRESULT CControlSite::ZOrder(SHORT Position)
{
    if (!m_window)
        return E_UNEXPECTED;
    // Checked before the window is touched, so any other value leaves the order unchanged.
    if (Position != 0 && Position != 1)
        return E_INVALIDARG;
    ::SetWindowPos(m_window, Position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return S_OK;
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
    // Leaves the value empty for the cases that end in DISP_E_MEMBERNOTFOUND.
    VariantInit(value);
    switch (dispid) {
    case DISPID_AMBIENT_BACKCOLOR:
        *value = Variant(static_cast<LONG>(m_hasColors ? m_backColor : ::GetSysColor(COLOR_BTNFACE))).detach();
        return S_OK;
    case DISPID_AMBIENT_FORECOLOR:
        *value = Variant(static_cast<LONG>(m_hasColors ? m_foreColor : ::GetSysColor(COLOR_BTNTEXT))).detach();
        return S_OK;
    case DISPID_AMBIENT_FONT: {
        // Without a font of its own the site takes the container window's. If that has none
        // either, the property counts as missing and the control has to choose for itself.
        HFONT font = m_font ? m_font : reinterpret_cast<HFONT>(::SendMessageW(m_container, WM_GETFONT, 0, 0));
        if (!font)
            return DISP_E_MEMBERNOTFOUND;
        // The font handle travels as a 64-bit integer, so a reader must expect VT_I8 here and not
        // a font object.
        value->vt = VT_I8;
        value->llVal = static_cast<LONGLONG>(reinterpret_cast<ULONG_PTR>(font));
        return S_OK;
    }
    case DISPID_AMBIENT_DISPLAYNAME:
        *value = Variant(Bstr::attach(m_displayName.AllocSysString())).detach();
        return S_OK;
    case DISPID_AMBIENT_USERMODE:
        *value = Variant(true).detach();
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

bool CControlSite::OfferKey(char16_t key, bool accessKey)
{
    auto keys = comQuery<IControlKeys>(m_control.get());
    // A disabled or hidden control takes no keys. IsWindowVisible also looks at the parents, so a
    // control in a hidden container is passed over.
    if (!keys || !m_window || !::IsWindowEnabled(m_window) || !::IsWindowVisible(m_window))
        return false;
    BSTR accessKeys = nullptr;
    BOOL actsLikeButton = FALSE;
    if (FAILED(keys->GetControlKeys(&accessKeys, &actsLikeButton)))
        return false;
    std::u16string_view characters(accessKeys ? accessKeys : u"", SysStringLen(accessKeys));
    // An access key must be one of the control's characters, compared exactly. Otherwise the
    // control must act like a button and be marked for the key: 13 needs m_default and 27 needs
    // m_cancel.
    bool mine = accessKey ? characters.find(key) != std::u16string_view::npos
                          : actsLikeButton && ((key == 13 && m_default) || (key == 27 && m_cancel));
    // The view points into this string, so it may be freed only after the search is done.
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
    // Removing the table entry may drop the last reference to this site, so the local one keeps it
    // alive until the method ends.
    ComPtr<CControlSite> keep(this);
    // The window is the key of the entry, so it is cleared only after the removal.
    CControlHost::remove(m_window);
    m_window = nullptr;
    // The control is taken out of the member first, so the site no longer refers to it when the
    // link back is cut.
    if (auto control = std::move(m_control))
        control->SetSite(nullptr);
    return S_OK;
}

void CControlSite::notify(DISPID dispid)
{
    if (dispid == DISPID_AMBIENT_BACKCOLOR || dispid == DISPID_AMBIENT_FORECOLOR) {
        // The first colour set switches both from the system's colours to the stored ones, so the
        // other must be filled in here. Setting only a back colour stores the button text colour
        // as the fore colour; without this, GetAmbientProperty would return a colour nobody had
        // set.
        if (!m_hasColors) {
            m_hasColors = true;
            if (dispid == DISPID_AMBIENT_BACKCOLOR)
                m_foreColor = ::GetSysColor(COLOR_BTNTEXT);
            else
                m_backColor = ::GetSysColor(COLOR_BTNFACE);
        }
    }
    // Before creation there is nobody to tell; a control created later asks for the values itself.
    if (m_control)
        m_control->AmbientPropertyChanged(dispid);
}
