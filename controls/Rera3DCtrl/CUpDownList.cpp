#include "controls/Rera3DCtrl/CUpDownList.h"

#include "controls/Rera3DCtrl/CPushButton.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace {

constexpr OLE_COLOR kListWindow = 0x80000005;
constexpr OLE_COLOR kListWindowText = 0x80000008;
constexpr OLE_COLOR kListHighlight = 0x8000000D;
constexpr OLE_COLOR kListHighlightText = 0x8000000E;
constexpr OLE_COLOR kListButtonShadow = 0x80000010;
constexpr OLE_COLOR kListDarkShadow = 0x80000015;
constexpr UINT kListValueAreaId = 1;
constexpr UINT kListFirstButtonId = 2;
constexpr DISPID kListButtonClick = 1;
constexpr DISPID kListButtonMouseUp = 8;

} // namespace

CUpDownList::CUpDownList() { m_surface.m_scaleMode = ScaleMode::Twips; }

CUpDownList::~CUpDownList()
{
    for (int i = 0; i < 2; ++i) {
        if (!m_cookies[i])
            continue;
        ComPtr<IConnectionPoint> point;
        auto container = comQuery<IConnectionPointContainer>(m_buttons[i].get());
        if (container && SUCCEEDED(container->FindConnectionPoint(rera3d::IID___PushButton, &point)))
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

// The value area takes the font at the next redraw.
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

HRESULT CUpDownList::put_List(SHORT Index, BSTR newVal)
{
    HRESULT hr = m_items.SetItem(Index, std::u16string(newVal ? newVal : u"", SysStringLen(newVal)));
    if (FAILED(hr))
        return hr;
    PropertyChanged("List");
    redraw();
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

HRESULT CUpDownList::AddItem(BSTR sItem, SHORT iIndex)
{
    return m_items.Add(std::u16string(sItem ? sItem : u"", SysStringLen(sItem)), iIndex);
}

HRESULT CUpDownList::get_ContinuousLoop(VARIANT_BOOL* pVal) { return flagOut(m_loop, pVal); }

HRESULT CUpDownList::put_ContinuousLoop(VARIANT_BOOL newVal)
{
    m_loop = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CUpDownList::get_Alignment(rera3d::AlignmentConstants* pVal)
{
    return valueOut(static_cast<rera3d::AlignmentConstants>(m_alignment), pVal);
}

HRESULT CUpDownList::put_Alignment(rera3d::AlignmentConstants newVal)
{
    m_alignment = newVal;
    redraw();
    return S_OK;
}

HRESULT CUpDownList::ClearList()
{
    m_items.Clear();
    redraw();
    return S_OK;
}

HRESULT CUpDownList::get_ButtonStyle(rera3d::UDL_BUTTONSTYLE* pVal)
{
    return valueOut(static_cast<rera3d::UDL_BUTTONSTYLE>(m_buttonStyle), pVal);
}

HRESULT CUpDownList::put_ButtonStyle(rera3d::UDL_BUTTONSTYLE newVal)
{
    m_buttonStyle = newVal;
    applyButtonStyle();
    PropertyChanged("ButtonStyle");
    return S_OK;
}

HRESULT CUpDownList::SelectByName(BSTR sName)
{
    m_items.SelectByName(std::u16string(sName ? sName : u"", SysStringLen(sName)));
    redraw();
    return S_OK;
}

// The library calls the control first, then the window's own procedure.
HRESULT CUpDownList::get_MsgResponse(EMsgResponse* response)
{
    if (!response)
        return E_POINTER;
    *response = emrPreprocess;
    return S_OK;
}

HRESULT CUpDownList::put_MsgResponse(EMsgResponse) { return S_OK; }

// Turned towards the user (a negative wParam) the wheel steps to the next item.
HRESULT CUpDownList::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
    if (result)
        *result = 0;
    if (message == kWheelMessage)
        stepIfEnabled(static_cast<LONG>(static_cast<ULONG>(wParam)) < 0 ? UpDownItems::kNext : UpDownItems::kPrevious);
    return S_OK;
}

HRESULT CUpDownList::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_text.clear();
    m_boxColor = kListWindow;
    m_textColor = kListWindowText;
    m_items.Clear();
    m_buttonStyle = rera3d::BS_Arrows;
    m_loop = false;
    return hr;
}

// A stored ListIndex meets an empty list: one that names no item is dropped rather than making the
// whole load fail, so that a saved control can always be loaded again.
void CUpDownList::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    BOOL enabled = m_surface.m_enabled;
    BOOL loop = m_loop;
    SHORT count = m_items.Count();
    SHORT index = m_items.Current();
    CString text{std::u16string_view(m_text)};
    PX_Bool(px, "Enabled", enabled, TRUE);
    PX_Long(px, "Alignment", m_alignment, 0);
    PX_Font(px, "Font", m_surface.m_font, AmbientFontObject().get());
    PX_Short(px, "NbItemsInList", count, -1);
    PX_String(px, "Text", text, "");
    PX_Short(px, "ListIndex", index, loading ? -1 : 0);
    PX_Long(px, "ButtonStyle", m_buttonStyle, 0);
    PX_Bool(px, "ContinuousLoop", loop, TRUE);
    if (!loading)
        return;
    m_surface.m_enabled = enabled != FALSE;
    m_loop = loop != FALSE;
    m_text = text.toUtf16();
    if (FAILED(m_items.SetCurrent(index)))
        m_items.SetCurrent(-1);
    if (m_window.m_hWnd)
        m_window.EnableWindow(m_surface.m_enabled);
    applyButtonStyle();
}

void CUpDownList::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, GetSysColor(COLOR_BTNFACE));
}

// The step buttons as designed: Marlett 12 points, a triangle down and a triangle up.
void CUpDownList::OnCreateControlWindow()
{
    m_valueArea.Create(m_window.m_hWnd, kListValueAreaId);
    for (int i = 0; i < 2; ++i) {
        auto button = ComObject<CPushButton>::make();
        auto site = ComObject<CControlSite>::make();
        if (!button || !site
            || FAILED(site->CreateControl(static_cast<rera3d::_PushButton*>(button.get()), m_window.m_hWnd,
                CRect(0, 0, 0, 0), kListFirstButtonId + static_cast<UINT>(i), true)))
            continue;
        m_sites[i] = ComPtr<CControlSite>(site.get());
        m_buttons[i] = comQuery<rera3d::_PushButton>(site->GetControlUnknown());
        m_buttons[i]->put_Caption(Bstr(std::u16string_view(StepButtonCaption(rera3d::BS_Arrows, i))).get());
        m_buttons[i]->putref_Font(DesignedStepButtonFont().get());
        m_sinks[i] = DispatchSink<rera3d::__PushButton>::create();
        m_sinks[i]->on(kListButtonClick, [this, i](const EventArgs&) { step(i); });
        m_sinks[i]->on(kListButtonMouseUp, [this](const EventArgs&) { onButtonMouseUp(); });
        ComPtr<IConnectionPoint> point;
        if (SUCCEEDED(comQuery<IConnectionPointContainer>(m_buttons[i].get())
                    ->FindConnectionPoint(rera3d::IID___PushButton, &point)))
            point->Advise(static_cast<rera3d::__PushButton*>(m_sinks[i].get()), &m_cookies[i]);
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
        if (!m_buttons[i])
            continue;
        m_buttons[i]->putref_Font(font.get());
        m_buttons[i]->put_Caption(Bstr(std::u16string_view(StepButtonCaption(m_buttonStyle, i))).get());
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
    const int b = h;
    if (m_valueArea.m_hWnd)
        m_valueArea.MoveWindow(b, 0, std::max(0, w - 2 * b), h);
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

void CUpDownList::enableButton(int index, bool enabled)
{
    if (m_buttons[index])
        m_buttons[index]->put_Enabled(enabled && m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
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
    if (m_buttons[index] && SUCCEEDED(m_buttons[index]->get_Enabled(&enabled)) && enabled)
        step(index);
}

void CUpDownList::focusChanged(bool focused)
{
    const bool enabled = m_surface.m_enabled;
    m_boxColor = !enabled ? kListButtonShadow : focused ? kListHighlight : kListWindow;
    m_textColor = !enabled ? kListDarkShadow : focused ? kListHighlightText : kListWindowText;
    if (focused && !m_wheelAttached)
        m_wheelAttached = SUCCEEDED(SubclassManager::AttachMessage(this, m_window.m_hWnd, kWheelMessage));
    if (!focused && m_wheelAttached) {
        SubclassManager::DetachMessage(this, m_window.m_hWnd, kWheelMessage);
        m_wheelAttached = false;
    }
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
    case WM_DESTROY:
        if (m_wheelAttached)
            SubclassManager::DetachMessage(this, m_window.m_hWnd, kWheelMessage);
        m_wheelAttached = false;
        return false;
    case WM_KEYDOWN:
        if (int button = StepOfKey(static_cast<unsigned>(wParam)); button >= 0)
            stepIfEnabled(button);
        return false;
    default:
        return false;
    }
}
