/*
 * Runs a list control made of a value area and two hosted push buttons. OnCreateControlWindow
 * builds these parts and connects each button's Click to step, while the mouse wheel arrives
 * through WindowProc once focusChanged has attached the subclassing. Loading properties can come
 * before the buttons exist, so the code that touches them tolerates empty slots, and the button
 * style is applied again once they are made. The wheel must be detached on losing the focus or on
 * WM_DESTROY, whichever comes first; m_wheelAttached keeps the two from doing it twice.
 */
#include "controls/Rera3DCtrl/CUpDownList.h"

#include "controls/Rera3DCtrl/CPushButton.h"
#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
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
// The button at index i gets the id 2 + i, so the two follow the value area's id 1.
constexpr UINT kListFirstButtonId = 2;

} // namespace

HRESULT CUpDownList::put_List(SHORT Index, BSTR newVal)
{
    // An index the list refuses returns its error before any notification or repaint.
    HRESULT hr = m_items.SetItem(Index, textOf(newVal));
    if (FAILED(hr))
        return hr;
    PropertyChanged("List");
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

// The value is accepted and dropped; get_MsgResponse goes on answering emrPreprocess.
HRESULT CUpDownList::put_MsgResponse(EMsgResponse) { return S_OK; }

// Turned towards the user (a negative wParam) the wheel steps to the next item.
HRESULT CUpDownList::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
    if (result)
        *result = 0;
    // The wheel's movement is in the high word, so the low 32 bits are read as signed: 0xFF880000
    // is negative and steps to the next item, 0x00780000 steps to the previous one.
    if (message == kWheelMessage)
        stepIfEnabled(static_cast<LONG>(static_cast<ULONG>(wParam)) < 0 ? UpDownItems::kNext : UpDownItems::kPrevious);
    return S_OK;
}

HRESULT CUpDownList::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    resetList(kListWindow, kListWindowText, rera3d::BS_Arrows);
    // A new list stops at its ends, whereas one loaded from a bag without ContinuousLoop wraps,
    // because PX_Bool defaults to TRUE there.
    m_loop = false;
    return hr;
}

void CUpDownList::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    BOOL loop = m_loop;
    SHORT count = m_items.Count();
    SHORT index = m_items.Current();
    CString text{std::u16string_view(m_text)};
    PX_Enabled(px, m_surface);
    PX_Long(px, "Alignment", m_alignment, 0);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Short(px, "NbItemsInList", count, -1);
    PX_String(px, "Text", text, "");
    PX_Short(px, "ListIndex", index, loading ? -1 : 0);
    PX_Long(px, "ButtonStyle", m_buttonStyle, 0);
    PX_Bool(px, "ContinuousLoop", loop, TRUE);
    if (!loading)
        return;
    m_loop = loop != FALSE;
    m_text = text.toUtf16();
    selectLoadedIndex(index);
    ApplyEnabledToWindow();
    // m_buttonStyle was exchanged directly, without its property setter, so the buttons have to be
    // brought in line here.
    applyButtonStyle();
}

void CUpDownList::OnDraw(CDC* dc, const CRect& bounds)
{
    // Only the background is painted here; the buttons are child windows with their own drawing.
    FillSolidRect(dc->GetSafeHdc(), &bounds, GetSysColor(COLOR_BTNFACE));
}

// The step buttons as designed: Marlett 12 points, a triangle down and a triangle up.
void CUpDownList::OnCreateControlWindow()
{
    m_valueArea.Create(m_window.m_hWnd, kListValueAreaId);
    for (int i = 0; i < 2; ++i) {
        auto button = ComObject<CPushButton>::make();
        auto site = ComObject<CControlSite>::make();
        // If a button cannot be made its slot stays null and the loop goes on; enableButton,
        // buttonEnabled and applyButtonStyle test for that.
        if (!button || !site
            || FAILED(site->CreateControl(static_cast<rera3d::_PushButton*>(button.get()), m_window.m_hWnd,
                CRect(0, 0, 0, 0), kListFirstButtonId + static_cast<UINT>(i), true)))
            continue;
        m_sites[i] = ComPtr<CControlSite>(site.get());
        m_buttons[i] = comQuery<rera3d::_PushButton>(site->GetControlUnknown());
        m_buttons[i]->put_Caption(Bstr(std::u16string_view(StepButtonCaption(rera3d::BS_Arrows, i))).get());
        m_buttons[i]->putref_Font(DesignedStepButtonFont().get());
        m_sinks[i] = DispatchSink<rera3d::__PushButton>::create();
        // The index is captured by value because the handler outlives the loop: 0 steps back and 1
        // steps forward.
        m_sinks[i]->on(rera3d::dispid::__PushButton::Click, [this, i](const EventArgs&) { step(i); });
        m_sinks[i]->on(rera3d::dispid::__PushButton::MouseUp, [this](const EventArgs&) { onButtonMouseUp(); });
        m_connections[i] = EventConnection(
            m_buttons[i].get(), rera3d::IID___PushButton, static_cast<rera3d::__PushButton*>(m_sinks[i].get()));
    }
    applyButtonStyle();
    // The window's first size came before its parts: it is laid out and drawn now.
    layout();
    redraw();
}

void CUpDownList::applyButtonStyle()
{
    // A style without a font leaves the buttons with the font and captions they already have.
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

void CUpDownList::enableButton(int index, bool enabled)
{
    // A disabled control keeps its buttons disabled whatever the caller asks.
    if (m_buttons[index])
        m_buttons[index]->put_Enabled(enabled && m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
}

bool CUpDownList::buttonEnabled(int index)
{
    // A missing button or a failed read counts as disabled.
    VARIANT_BOOL enabled = VARIANT_FALSE;
    return m_buttons[index] && SUCCEEDED(m_buttons[index]->get_Enabled(&enabled)) && enabled;
}

void CUpDownList::focusChanged(bool focused)
{
    const bool enabled = m_surface.m_enabled;
    m_boxColor = !enabled ? kListButtonShadow : focused ? kListHighlight : kListWindow;
    m_textColor = !enabled ? kListDarkShadow : focused ? kListHighlightText : kListWindowText;
    // The flag records only a successful attach, so a failure is tried again at the next focus and
    // is never followed by a detach.
    if (focused && !m_wheelAttached)
        m_wheelAttached = SUCCEEDED(SubclassManager::AttachMessage(this, m_window.m_hWnd, kWheelMessage));
    if (!focused && m_wheelAttached) {
        SubclassManager::DetachMessage(this, m_window.m_hWnd, kWheelMessage);
        m_wheelAttached = false;
    }
    redraw();
}

// The wheel's subclassing ends with the window.
bool CUpDownList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_DESTROY && m_wheelAttached) {
        SubclassManager::DetachMessage(this, m_window.m_hWnd, kWheelMessage);
        m_wheelAttached = false;
    }
    return UpDownListControl::OnMessage(message, wParam, lParam, result);
}
