#include "controls/XStepList/CUpDownList.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

namespace xsteplist {

namespace {

constexpr OLE_COLOR kStepWindow = 0x80000005;
constexpr OLE_COLOR kStepWindowText = 0x80000008;
constexpr OLE_COLOR kStepHighlight = 0x8000000D;
constexpr OLE_COLOR kStepHighlightText = 0x8000000E;
constexpr UINT kStepValueAreaId = 1;
constexpr UINT kStepFirstButtonId = 2;
constexpr DISPID kStepClick = -600;
constexpr DISPID kStepMouseUp = -607;
// The command button's class, created by its ProgID as the list was designed with it.
constexpr const char16_t* kCommandButton = u"Threed.SSCommand";

// A put of the command button's property by its dispatch id (by reference for an object).
HRESULT putById(IDispatch* button, DISPID dispid, VARIANT value)
{
    if (!button)
        return E_POINTER;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    const WORD flags = value.vt == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    return button->Invoke(dispid, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr);
}

VARIANT boolValue(bool flag)
{
    VARIANT value;
    value.vt = VT_BOOL;
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

HRESULT putCaption(IDispatch* button, const char16_t* caption)
{
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(caption);
    HRESULT hr = putById(button, DISPID_CAPTION, value);
    SysFreeString(value.bstrVal);
    return hr;
}

HRESULT putFont(IDispatch* button, IFontDisp* font)
{
    VARIANT value;
    value.vt = VT_DISPATCH;
    value.pdispVal = font;
    return putById(button, DISPID_FONT, value);
}

} // namespace

ServerModule& CUpDownList::serverModule()
{
    static ServerModule module;
    return module;
}

CUpDownList::CUpDownList() { m_surface.m_scaleMode = ScaleMode::Twips; }

CUpDownList::~CUpDownList()
{
    for (int i = 0; i < 2; ++i) {
        if (!m_cookies[i])
            continue;
        ComPtr<IConnectionPoint> point;
        auto container = comQuery<IConnectionPointContainer>(m_buttons[i].get());
        if (container && SUCCEEDED(container->FindConnectionPoint(IID_StepButtonEvents, &point)))
            point->Unadvise(m_cookies[i]);
    }
}

HRESULT CUpDownList::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_surface.m_enabled, pVal); }

HRESULT CUpDownList::put_Enabled(VARIANT_BOOL newVal)
{
    SetEnabledState(m_surface.m_enabled, newVal);
    PropertyChanged("Enabled");
    redraw();
    return S_OK;
}

HRESULT CUpDownList::get_Font(IFontDisp** pVal) { return objectOut(m_surface.m_font, pVal); }

HRESULT CUpDownList::putref_Font(IFontDisp* newVal)
{
    m_surface.m_font = newVal;
    PropertyChanged("Font");
    return S_OK;
}

HRESULT CUpDownList::Refresh() { return RefreshControl(); }

HRESULT CUpDownList::get_ActiveControl(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    HWND focus = ::GetFocus();
    for (const auto& site : m_sites) {
        if (site && focus && site->GetControlHwnd() == focus)
            return comQuery<IDispatch>(site->GetControlUnknown()).copyTo(pVal);
    }
    return S_OK;
}

HRESULT CUpDownList::get_List(SHORT Index, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    std::u16string item;
    HRESULT hr = m_items.Item(Index, item);
    if (FAILED(hr))
        return hr;
    return textOut(item, pVal);
}

// The redraw comes before the notification here.
HRESULT CUpDownList::put_List(SHORT Index, BSTR newVal)
{
    HRESULT hr = m_items.SetItem(Index, std::u16string(newVal ? newVal : u"", SysStringLen(newVal)));
    if (FAILED(hr))
        return hr;
    if (m_items.Current() == -1 && m_items.Count() > 0)
        m_items.SetCurrent(0);
    redraw();
    PropertyChanged("List");
    return S_OK;
}

HRESULT CUpDownList::get_Text(BSTR* pVal) { return textOut(m_text, pVal); }

HRESULT CUpDownList::put_Text(BSTR)
{
    return AmbientUserMode() ? CTL_E_SETNOTSUPPORTEDATRUNTIME : CTL_E_SETNOTPERMITTED;
}

HRESULT CUpDownList::get_ListIndex(SHORT* pVal) { return valueOut(m_items.Current(), pVal); }

HRESULT CUpDownList::put_ListIndex(SHORT newVal)
{
    HRESULT hr = m_items.SetCurrent(newVal);
    if (FAILED(hr))
        return hr;
    PropertyChanged("ListIndex");
    redraw();
    return S_OK;
}

HRESULT CUpDownList::get_ListCount(SHORT* pVal) { return valueOut(m_items.Count(), pVal); }

// What step button 0 reports: a disabled button has its repeat switched off.
HRESULT CUpDownList::get_AutoRepeat(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_FALSE;
    if (!m_buttons[0])
        return S_OK;
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = m_buttons[0]->Invoke(kAutoRepeat, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    if (FAILED(hr))
        return hr;
    *pVal = result.vt == VT_BOOL && result.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CUpDownList::put_AutoRepeat(VARIANT_BOOL newVal)
{
    const bool repeat = newVal != VARIANT_FALSE;
    for (int i = 0; i < 2; ++i) {
        HRESULT hr = setAutoRepeat(i, repeat);
        if (FAILED(hr))
            return hr;
    }
    m_autoRepeat = repeat;
    PropertyChanged("AutoRepeat");
    return S_OK;
}

HRESULT CUpDownList::get_ButtonStyle(UDL_BUTTONSTYLE* pVal)
{
    return valueOut(static_cast<UDL_BUTTONSTYLE>(m_buttonStyle), pVal);
}

HRESULT CUpDownList::put_ButtonStyle(UDL_BUTTONSTYLE newVal)
{
    m_buttonStyle = newVal;
    applyButtonStyle();
    PropertyChanged("ButtonStyle");
    return S_OK;
}

HRESULT CUpDownList::ClearList()
{
    m_items.Clear();
    redraw();
    return S_OK;
}

HRESULT CUpDownList::AddItem(BSTR sItem, SHORT iIndex)
{
    return m_items.Add(std::u16string(sItem ? sItem : u"", SysStringLen(sItem)), iIndex);
}

HRESULT CUpDownList::get_Alignment(AlignmentConstants* pVal)
{
    return valueOut(static_cast<AlignmentConstants>(m_alignment), pVal);
}

HRESULT CUpDownList::put_Alignment(AlignmentConstants newVal)
{
    m_alignment = newVal;
    redraw();
    return S_OK;
}

HRESULT CUpDownList::SelectByName(BSTR sName)
{
    m_items.SelectByName(std::u16string(sName ? sName : u"", SysStringLen(sName)));
    redraw();
    return S_OK;
}

HRESULT CUpDownList::get_ContinuousLoop(VARIANT_BOOL* pVal) { return flagOut(m_loop, pVal); }

HRESULT CUpDownList::put_ContinuousLoop(VARIANT_BOOL newVal)
{
    m_loop = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CUpDownList::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_text.clear();
    m_boxColor = kStepWindow;
    m_textColor = kStepWindowText;
    m_items.Clear();
    m_buttonStyle = BS_Arrows;
    m_autoRepeat = false;
    m_loop = true;
    return hr;
}

// As in the list it stands for, a stored ListIndex that names no item is dropped.
void CUpDownList::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    BOOL enabled = m_surface.m_enabled;
    BOOL loop = m_loop;
    BOOL repeat = m_autoRepeat;
    SHORT count = m_items.Count();
    SHORT index = m_items.Current();
    CString text{std::u16string_view(m_text)};
    PX_Bool(px, "Enabled", enabled, TRUE);
    PX_Long(px, "Alignment", m_alignment, 0);
    PX_Font(px, "Font", m_surface.m_font, AmbientFontObject().get());
    PX_Short(px, "NbItemsInList", count, -1);
    PX_String(px, "Text", text, "");
    PX_Short(px, "ListIndex", index, loading ? -1 : 0);
    PX_Bool(px, "AutoRepeat", repeat, FALSE);
    PX_Long(px, "ButtonStyle", m_buttonStyle, 0);
    PX_Bool(px, "ContinuousLoop", loop, TRUE);
    if (!loading)
        return;
    m_surface.m_enabled = enabled != FALSE;
    m_loop = loop != FALSE;
    m_text = text.toUtf16();
    if (FAILED(m_items.SetCurrent(index)))
        m_items.SetCurrent(-1);
    m_autoRepeat = repeat != FALSE;
    for (int i = 0; i < 2; ++i)
        setAutoRepeat(i, m_autoRepeat);
    if (m_window.m_hWnd)
        m_window.EnableWindow(m_surface.m_enabled);
    applyButtonStyle();
}

// A paint of the surface redraws the value area.
void CUpDownList::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, GetSysColor(COLOR_BTNFACE));
    redraw();
}

void CUpDownList::OnCreateControlWindow()
{
    m_valueArea.Create(m_window.m_hWnd, kStepValueAreaId);
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(kCommandButton, &clsid)))
        return;
    for (int i = 0; i < 2; ++i) {
        auto site = ComObject<CControlSite>::make();
        const UINT id = kStepFirstButtonId + static_cast<UINT>(i);
        if (!site || FAILED(site->CreateControl(clsid, m_window.m_hWnd, CRect(0, 0, 0, 0), id, true)))
            continue;
        m_sites[i] = ComPtr<CControlSite>(site.get());
        m_buttons[i] = comQuery<IDispatch>(site->GetControlUnknown());
        putCaption(m_buttons[i].get(), StepButtonCaption(BS_Arrows, i));
        putFont(m_buttons[i].get(), DesignedStepButtonFont().get());
        m_sinks[i] = DispatchSink<StepButtonEvents>::create();
        m_sinks[i]->on(kStepClick, [this, i](const EventArgs&) { step(i); });
        m_sinks[i]->on(kStepMouseUp, [this](const EventArgs&) { onButtonMouseUp(); });
        ComPtr<IConnectionPoint> point;
        auto container = comQuery<IConnectionPointContainer>(m_buttons[i].get());
        if (container && SUCCEEDED(container->FindConnectionPoint(IID_StepButtonEvents, &point)))
            point->Advise(static_cast<StepButtonEvents*>(m_sinks[i].get()), &m_cookies[i]);
        setAutoRepeat(i, m_autoRepeat);
    }
    applyButtonStyle();
    // The window's first size came before its parts: it is laid out and drawn now.
    layout();
    redraw();
}

void CUpDownList::applyButtonStyle()
{
    ComPtr<IFontDisp> font = StepButtonFont(m_buttonStyle);
    if (!font)
        return;
    for (int i = 0; i < 2; ++i) {
        putFont(m_buttons[i].get(), font.get());
        putCaption(m_buttons[i].get(), StepButtonCaption(m_buttonStyle, i));
    }
}

void CUpDownList::layout()
{
    CRect client;
    m_window.GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const RECT places[2] = {{0, 0, h, h}, {w - h, 0, w, h}};
    for (int i = 0; i < 2; ++i) {
        if (auto control = comQuery<IHostedControl>(m_buttons[i].get()))
            control->MoveControl(&places[i]);
    }
    if (m_valueArea.m_hWnd)
        m_valueArea.MoveWindow(h, 0, std::max(0, w - 2 * h), h);
}

void CUpDownList::redraw()
{
    if (m_redrawBusy || !m_valueArea.m_hWnd)
        return;
    ScopedFlag guard(m_redrawBusy);
    m_surface.m_scaleMode = ScaleMode::Pixels;
    const std::u16string previous = m_text;
    m_text = m_items.CurrentText();
    const ValueLook look{m_surface.m_enabled, m_boxColor, m_textColor, m_alignment, m_surface.m_font.get()};
    m_valueArea.DrawValue(look, previous, m_text);
    enableButton(UpDownItems::kPrevious, m_items.CanStep(UpDownItems::kPrevious, m_loop));
    enableButton(UpDownItems::kNext, m_items.CanStep(UpDownItems::kNext, m_loop));
}

HRESULT CUpDownList::setAutoRepeat(int index, bool repeat)
{
    if (!m_buttons[index])
        return S_OK;
    return putById(m_buttons[index].get(), kAutoRepeat, boolValue(repeat));
}

// An enabled button gets the list's repeat back; a disabled one stops repeating first.
void CUpDownList::enableButton(int index, bool enabled)
{
    if (!m_sites[index])
        return;
    if (enabled) {
        m_sites[index]->put_Enabled(m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
        setAutoRepeat(index, m_autoRepeat);
        return;
    }
    setAutoRepeat(index, false);
    m_sites[index]->put_Enabled(VARIANT_FALSE);
}

void CUpDownList::step(int index)
{
    m_items.Step(index, m_loop);
    m_text = m_items.CurrentText();
    redraw();
    Fire_Scroll();
}

void CUpDownList::stepIfEnabled(int index)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (m_sites[index] && SUCCEEDED(m_sites[index]->get_Enabled(&enabled)) && enabled)
        step(index);
}

void CUpDownList::focusChanged(bool focused)
{
    m_boxColor = focused ? kStepHighlight : kStepWindow;
    m_textColor = focused ? kStepHighlightText : kStepWindowText;
    redraw();
}

void CUpDownList::onButtonMouseUp()
{
    VARIANT_BOOL visible = VARIANT_TRUE;
    if (auto extender = Extender())
        extender->get_Visible(&visible);
    if (visible && m_surface.m_enabled)
        m_window.SetFocus();
}

bool CUpDownList::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        layout();
        redraw();
        return false;
    case WM_SETFOCUS:
        focusChanged(true);
        return false;
    case WM_KILLFOCUS:
        focusChanged(false);
        return false;
    case WM_KEYDOWN:
        if (int button = StepOfKey(static_cast<unsigned>(wParam)); button >= 0)
            stepIfEnabled(button);
        return false;
    default:
        return false;
    }
}

} // namespace xsteplist
