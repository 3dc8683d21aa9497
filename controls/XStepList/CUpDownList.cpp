#include "controls/XStepList/CUpDownList.h"

#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/VariantValue.h"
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
// The command button's class, created by its ProgID as the list was designed with it.
constexpr const char16_t* kCommandButton = u"Threed.SSCommand";

HRESULT putCaption(IDispatch* button, const char16_t* caption)
{
    return late_bound::PutById(button, ::dispid::_SSCommand::Caption, *Variant(caption).get());
}

HRESULT putFont(IDispatch* button, IFontDisp* font)
{
    return late_bound::PutById(button, ::dispid::_SSCommand::Font, *Variant(font).get());
}

} // namespace

ServerModule& CUpDownList::serverModule()
{
    static ServerModule module;
    return module;
}

// The redraw comes before the notification here.
HRESULT CUpDownList::put_List(SHORT Index, BSTR newVal)
{
    HRESULT hr = m_items.SetItem(Index, textOf(newVal));
    if (FAILED(hr))
        return hr;
    if (m_items.Current() == -1 && m_items.Count() > 0)
        m_items.SetCurrent(0);
    redraw();
    PropertyChanged("List");
    return S_OK;
}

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
    HRESULT hr = m_buttons[0]->Invoke(::dispid::_SSCommand::AutoRepeat, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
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

HRESULT CUpDownList::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    resetList(kStepWindow, kStepWindowText, BS_Arrows);
    m_autoRepeat = false;
    m_loop = true;
    return hr;
}

// As in the list it stands for, a stored ListIndex that names no item is dropped.
void CUpDownList::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    BOOL loop = m_loop;
    BOOL repeat = m_autoRepeat;
    SHORT count = m_items.Count();
    SHORT index = m_items.Current();
    CString text{std::u16string_view(m_text)};
    PX_Enabled(px, m_surface);
    PX_Long(px, "Alignment", m_alignment, 0);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Short(px, "NbItemsInList", count, -1);
    PX_String(px, "Text", text, "");
    PX_Short(px, "ListIndex", index, loading ? -1 : 0);
    PX_Bool(px, "AutoRepeat", repeat, FALSE);
    PX_Long(px, "ButtonStyle", m_buttonStyle, 0);
    PX_Bool(px, "ContinuousLoop", loop, TRUE);
    if (!loading)
        return;
    m_loop = loop != FALSE;
    m_text = text.toUtf16();
    selectLoadedIndex(index);
    m_autoRepeat = repeat != FALSE;
    for (int i = 0; i < 2; ++i)
        setAutoRepeat(i, m_autoRepeat);
    ApplyEnabledToWindow();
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
        m_sinks[i] = DispatchSink<__SSCommand>::create();
        m_sinks[i]->on(::dispid::__SSCommand::Click, [this, i](const EventArgs&) { step(i); });
        m_sinks[i]->on(::dispid::__SSCommand::MouseUp, [this](const EventArgs&) { onButtonMouseUp(); });
        m_connections[i] = EventConnection(
            m_buttons[i].get(), IID___SSCommand, static_cast<__SSCommand*>(m_sinks[i].get()));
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

HRESULT CUpDownList::setAutoRepeat(int index, bool repeat)
{
    if (!m_buttons[index])
        return S_OK;
    return late_bound::PutById(m_buttons[index].get(), ::dispid::_SSCommand::AutoRepeat, *Variant(repeat).get());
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

bool CUpDownList::buttonEnabled(int index)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    return m_sites[index] && SUCCEEDED(m_sites[index]->get_Enabled(&enabled)) && enabled;
}

void CUpDownList::focusChanged(bool focused)
{
    m_boxColor = focused ? kStepHighlight : kStepWindow;
    m_textColor = focused ? kStepHighlightText : kStepWindowText;
    redraw();
}

} // namespace xsteplist
