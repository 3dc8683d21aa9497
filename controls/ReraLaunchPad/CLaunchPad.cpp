/*
 * Runs a tabbed pad of buttons as an ActiveX control, keeping a COM collection of tabs and entries
 * apart from the child windows that show it. Methods that change tabs or entries update the
 * collection first, then bring the strip, page and buttons into line where those windows exist.
 * Selecting a tab leads through UpdateButtonList, which rebuilds the page's buttons from that
 * tab's entries, to arrangeButtons, which places them. A click comes back through the button's
 * sink to onButtonClick, which fires the event. Collections count from 1, the strip and m_buttons
 * from 0.
 */
#include "controls/ReraLaunchPad/CLaunchPad.h"

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace reralaunchpad {

namespace {

constexpr UINT kStripId = 1;
constexpr UINT kPageId = 2;
constexpr UINT kFirstButtonId = 100;
// Button 0's design place in the page (twips); every button keeps its height.
constexpr double kButtonLeft = 105;
constexpr double kButtonTop = 105;
constexpr double kButtonHeight = 990;

int px(double twips) { return TwipsToPixels(twips, Axis::Horizontal); }
int py(double twips) { return TwipsToPixels(twips, Axis::Vertical); }

// The variant borrows the caller's string rather than copying it, so it must not outlive that
// string or be passed to VariantClear, which would free it.
VARIANT textVariant(BSTR text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text;
    return value;
}

} // namespace

CLaunchPad::CLaunchPad()
{
    if (auto tabs = ComObject<colTabs>::make())
        m_tabs = static_cast<_colTabs*>(tabs.get());
    // One tab from the start; the strip keeps its own caption until a second tab comes.
    VARIANT empty;
    VariantInit(&empty);
    ComPtr<_CTab> first;
    m_tabs->Add(empty, empty, first.put());
}

LONG CLaunchPad::tabCount() const
{
    LONG count = 0;
    if (m_tabs)
        m_tabs->get_Count(&count);
    return count;
}

// The index counts from 1. A failed lookup gives a null pointer, so callers test the result
// instead of a status.
ComPtr<_CTab> CLaunchPad::tabAt(LONG index) const
{
    ComPtr<_CTab> tab;
    if (m_tabs)
        m_tabs->get_Item(*Variant(index).get(), tab.put());
    return tab;
}

ComPtr<_colButtons> CLaunchPad::buttonsOf(LONG tabIndex) const
{
    ComPtr<_colButtons> buttons;
    if (auto tab = tabAt(tabIndex))
        tab->get_Buttons(buttons.put());
    return buttons;
}

HRESULT CLaunchPad::SetTabCaption(LONG Index, BSTR Caption)
{
    // An index past the last tab is quietly accepted and changes nothing; any other index goes to
    // the lookup, whose failure is returned.
    if (Index > tabCount())
        return S_OK;
    ComPtr<_CTab> tab;
    if (HRESULT hr = m_tabs->get_Item(*Variant(Index).get(), tab.put()); FAILED(hr))
        return hr;
    tab->put_Caption(Caption);
    // The strip counts tabs from 0, so Index 2 writes the strip's caption 1.
    return m_strip ? m_strip->put_TabCaption(static_cast<SHORT>(Index - 1), Caption) : S_OK;
}

HRESULT CLaunchPad::GetCurrentTab(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    // The answer counts from 0, unlike the TabIndex arguments elsewhere, so callers here add 1.
    // Before the strip exists it is 0, which stands for the first tab.
    SHORT current = 0;
    if (m_strip)
        m_strip->get_Tab(&current);
    *pVal = current;
    return S_OK;
}

HRESULT CLaunchPad::AddTab(VARIANT Caption, VARIANT sKey)
{
    ComPtr<_CTab> tab;
    // The collection decides first: when it refuses the tab, the strip and the layout stay as they
    // were.
    if (HRESULT hr = m_tabs->Add(Caption, sKey, tab.put()); FAILED(hr))
        return hr;
    if (tabCount() > 1)
        writeTabCaptions();
    layoutPad();
    return S_OK;
}

// The last tab stays.
HRESULT CLaunchPad::RemoveTab(BSTR sKey)
{
    if (tabCount() > 1) {
        if (HRESULT hr = m_tabs->Remove(textVariant(sKey)); FAILED(hr))
            return hr;
        // Runs even when one tab is left, so the strip then shows that tab's stored caption and
        // not the one it started with.
        writeTabCaptions();
    }
    layoutPad();
    return S_OK;
}

HRESULT CLaunchPad::AddButton(LONG TabIndex, VARIANT Caption, VARIANT Picture, VARIANT AppName, VARIANT sKey)
{
    if (TabIndex > tabCount())
        return S_OK;
    ComPtr<_CTab> tab;
    if (HRESULT hr = m_tabs->get_Item(*Variant(TabIndex).get(), tab.put()); FAILED(hr))
        return hr;
    ComPtr<_colButtons> buttons;
    tab->get_Buttons(buttons.put());
    ComPtr<_CButton> added;
    // The key is the entry's application id as well.
    if (HRESULT hr = buttons->Add(Caption, Picture, AppName, sKey, sKey, added.put()); FAILED(hr))
        return hr;
    // Windows are rebuilt only if this tab is showing; another tab's entries appear when it is
    // selected.
    refreshIfCurrent(TabIndex);
    return S_OK;
}

HRESULT CLaunchPad::RemoveButton(LONG TabIndex, BSTR sKey)
{
    if (TabIndex > tabCount())
        return S_OK;
    ComPtr<_CTab> tab;
    if (HRESULT hr = m_tabs->get_Item(*Variant(TabIndex).get(), tab.put()); FAILED(hr))
        return hr;
    ComPtr<_colButtons> buttons;
    tab->get_Buttons(buttons.put());
    if (HRESULT hr = buttons->Remove(textVariant(sKey)); FAILED(hr))
        return hr;
    refreshIfCurrent(TabIndex);
    return S_OK;
}

HRESULT CLaunchPad::ClearButtons(LONG TabIndex)
{
    if (TabIndex > tabCount())
        return S_OK;
    ComPtr<_CTab> tab;
    if (HRESULT hr = m_tabs->get_Item(*Variant(TabIndex).get(), tab.put()); FAILED(hr))
        return hr;
    ComPtr<_colButtons> buttons;
    tab->get_Buttons(buttons.put());
    buttons->Clear();
    refreshIfCurrent(TabIndex);
    return S_OK;
}

HRESULT CLaunchPad::get_TabsPerRow(LONG* pVal) { return valueOut(m_tabsPerRow, pVal); }

// The strip takes the value at once; the page moves at the next layout.
HRESULT CLaunchPad::put_TabsPerRow(LONG newVal)
{
    m_tabsPerRow = newVal;
    PropertyChanged("TabsPerRow");
    return m_strip ? m_strip->put_TabsPerRow(static_cast<SHORT>(newVal)) : S_OK;
}

// Any failure ends the rebuild quietly, leaving what was built.
HRESULT CLaunchPad::UpdateButtonList(LONG Index)
{
    // Button 0 is made together with the page, so an empty list means there is nothing to fill
    // yet.
    if (m_buttons.empty())
        return S_OK;
    // Button 0 is kept and reused. The others go from the back, each window destroyed before its
    // element drops the site that knows the handle.
    while (m_buttons.size() > 1) {
        ::DestroyWindow(m_buttons.back().site->GetControlHwnd());
        m_buttons.pop_back();
    }
    // An index outside 1 to tabCount() skips the lookup, and the rebuild ends once the extra
    // buttons are gone.
    auto buttons = Index >= 1 && Index <= tabCount() ? buttonsOf(Index) : nullptr;
    // Clears the thread's COM error object, so that an error left by the lookup does not linger
    // after this method returns S_OK.
    SetErrorInfo(0, nullptr);
    if (!buttons)
        return S_OK;
    LONG count = 0;
    buttons->get_Count(&count);
    // With no entries the one remaining button is hidden, not destroyed, since later buttons copy
    // its place.
    if (count == 0) {
        ::ShowWindow(ButtonWindow(0), SW_HIDE);
        return S_OK;
    }
    for (LONG j = 0; j < count; ++j) {
        // Button 0 is already there, so three entries add two windows. The list was cut to one
        // element above, so each new element lands at position j.
        if (j > 0 && !addPageButton())
            return S_OK;
        ComPtr<_CButton> entry;
        if (FAILED(buttons->get_Item(*Variant(j + 1).get(), entry.put())))
            return S_OK;
        Bstr caption;
        entry->get_Caption(caption.put());
        ComPtr<IPictureDisp> picture;
        entry->get_Picture(picture.put());
        LONG helpId = 0;
        entry->get_WhatsThisHelpID(&helpId);
        Button& part = m_buttons[static_cast<size_t>(j)];
        part.button->put_Caption(caption.get());
        part.button->putref_Picture(picture.get());
        CWnd::FromHandle(part.site->GetControlHwnd())->SetWindowContextHelpId(static_cast<DWORD>(helpId));
        ::ShowWindow(part.site->GetControlHwnd(), SW_SHOW);
    }
    arrangeButtons();
    return S_OK;
}

// Every button takes the pad's font.
HRESULT CLaunchPad::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    // Runs for each stock property, not just the font; without a font applyFont does nothing.
    applyFont();
    return S_OK;
}

HRESULT CLaunchPad::InitNew()
{
    // A new pad starts with the host's ambient font, set after the base class has finished.
    HRESULT hr = COleControl::InitNew();
    m_surface.m_font = AmbientFontObject();
    return hr;
}

// Serves both loading and saving. Inside this body the parameter px hides the pixel helper of the
// same name.
void CLaunchPad::DoPropExchange(CPropExchange* px)
{
    CString helpFile(m_helpFile);
    PX_Long(px, "TabsPerRow", m_tabsPerRow, 3);
    PX_String(px, "HelpFile", helpFile, "");
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Float(px, "ButtonWidth", m_buttonWidth, 2025);
    PX_Long(px, "HelpID", m_helpId, 0);
    // Saving ends here. Loading copies the help file back from its temporary string and hands the
    // new values to whichever windows already exist.
    if (!px->IsLoading())
        return;
    m_helpFile = helpFile.toUtf16();
    if (m_strip)
        m_strip->put_TabsPerRow(static_cast<SHORT>(m_tabsPerRow));
    applyHelpId();
}

HWND CLaunchPad::ButtonWindow(size_t index) const
{
    return index < m_buttons.size() ? m_buttons[index].site->GetControlHwnd() : nullptr;
}

// A new element starts as a copy of button 0's place, hidden.
bool CLaunchPad::addPageButton()
{
    const size_t index = m_buttons.size();
    // At 15 twips to the pixel the default place runs from 105 to 105 + 2025 = 2130 twips, or
    // pixel 7 to 142. It serves button 0 only; later buttons overwrite it below.
    RECT place{px(kButtonLeft), py(kButtonTop), px(kButtonLeft + m_buttonWidth), py(kButtonTop + kButtonHeight)};
    if (index > 0) {
        // GetWindowRect gives screen coordinates, while a child window is placed in its parent's,
        // so the rectangle's two corners are mapped into the page.
        HWND first = ButtonWindow(0);
        ::GetWindowRect(first, &place);
        ::MapWindowPoints(nullptr, m_page.m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    }
    auto site = CreateChildControl(rera3d::CLSID_PushButton, m_page.m_hWnd, place, kFirstButtonId + static_cast<UINT>(index), false);
    if (!site)
        return false;
    Button part;
    part.site = site.get();
    part.button = comQuery<rera3d::_PushButton>(site->GetControlUnknown());
    auto sink = DispatchSink<rera3d::__PushButton>::create();
    // The handler keeps its own copy of the index. Elements are added and removed only at the
    // back, so the index stays the button's place in m_buttons.
    sink->on(rera3d::dispid::__PushButton::Click, [this, index](const EventArgs&) { onButtonClick(index); });
    part.sink = static_cast<rera3d::__PushButton*>(sink.get());
    part.connection = EventConnection(part.button.get(), rera3d::IID___PushButton, part.sink.get());
    m_buttons.push_back(std::move(part));
    if (m_surface.m_font)
        m_buttons.back().button->putref_Font(m_surface.m_font.get());
    return true;
}

// Builds the strip, then the page, then button 0. If one of them cannot be made the remaining
// steps are left out, and layoutPad and arrangeButtons test for what is missing.
void CLaunchPad::OnCreateControlWindow()
{
    // A starting size only; layoutPad at the end fits the strip and the page to the control.
    const RECT strip{px(60), py(300), px(60 + 6750), py(300 + 750)};
    auto site = CreateChildControl(CLSID_SSTab, m_window.m_hWnd, strip, kStripId, true);
    if (!site)
        return;
    m_stripSite = site.get();
    m_strip = comQuery<_SSTab>(site->GetControlUnknown());
    m_strip->put_Tabs(1);
    m_strip->put_TabCaption(0, Bstr(u"General").get());
    m_strip->put_TabsPerRow(static_cast<SHORT>(m_tabsPerRow));
    auto sink = DispatchSink<__SSTab>::create();
    sink->on(dispid::__SSTab::Click, [this](const EventArgs&) {
        LONG current = 0;
        GetCurrentTab(&current);
        UpdateButtonList(current + 1);
    });
    m_stripSink = static_cast<__SSTab*>(sink.get());
    m_stripConnection = EventConnection(m_strip.get(), IID___SSTab, m_stripSink.get());
    const RECT page{px(60), py(990), px(60 + 6750), py(990 + 4260)};
    if (!m_page.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, page, &m_window, kPageId) || !addPageButton())
        return;
    // Tabs may have been added before the window existed; their captions reach the strip now.
    if (tabCount() > 1)
        writeTabCaptions();
    applyFont();
    applyHelpId();
    layoutPad();
}

void CLaunchPad::writeTabCaptions()
{
    if (!m_strip)
        return;
    const LONG count = tabCount();
    // The count goes first so that the strip has a tab for each caption index set below.
    m_strip->put_Tabs(static_cast<SHORT>(count));
    for (LONG i = 0; i < count; ++i) {
        Bstr caption;
        if (auto tab = tabAt(i + 1))
            tab->get_Caption(caption.put());
        m_strip->put_TabCaption(static_cast<SHORT>(i), caption.get());
    }
}

// Before the strip exists tab 1 counts as current, and UpdateButtonList then stops because there
// are no buttons.
void CLaunchPad::refreshIfCurrent(LONG tabIndex)
{
    LONG current = 0;
    GetCurrentTab(&current);
    if (current + 1 == tabIndex)
        UpdateButtonList(tabIndex);
}

// The strip fills the control; the page starts under its rows of tabs and narrows by 10 pixels
// for each row after the first.
void CLaunchPad::layoutPad()
{
    if (!m_strip || !m_page.m_hWnd)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    ::MoveWindow(TabStripWindow(), 0, 0, client.Width(), client.Height(), TRUE);
    SHORT tabs = 1;
    SHORT perRow = 1;
    float rowHeight = 0;
    m_strip->get_Tabs(&tabs);
    m_strip->get_TabsPerRow(&perRow);
    m_strip->get_TabHeight(&rowHeight);
    // Rounds up to whole rows: 7 tabs at 3 per row give (7 - 1) / 3 + 1 = 3. The lower limits of 1
    // prevent a division by zero and keep at least one row.
    const int rows = (std::max<int>(tabs, 1) - 1) / std::max<int>(perRow, 1) + 1;
    // Worked out in twips: three rows put the page 5 pixels below three row heights and make it 20
    // pixels narrower than the control.
    const double pageTop = rowHeight * rows + 5 * TwipsPerPixelY();
    const double pageWidth = PixelsToTwips(client.Width(), Axis::Horizontal) - 10 * TwipsPerPixelX() * (rows - 1);
    const double pageHeight = PixelsToTwips(client.Height(), Axis::Vertical) - pageTop;
    ::MoveWindow(m_page.m_hWnd, 0, py(pageTop), px(pageWidth), py(pageHeight), TRUE);
    arrangeButtons();
    ::InvalidateRect(TabStripWindow(), nullptr, TRUE);
}

// Buttons flow left to right in rows; the wrap test runs before every button, the first too.
void CLaunchPad::arrangeButtons()
{
    if (m_buttons.empty() || !m_page.m_hWnd)
        return;
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    // A pitch is one button and a gap of 5 pixels. At 15 twips to the pixel and the default width
    // it is 2025 + 75 = 2100, so a page 6750 twips wide takes buttons at 120, 2220 and 4320; a
    // fourth at 6420 would pass the edge and wraps.
    const double pitch = m_buttonWidth + 5 * tx;
    RECT page{};
    ::GetClientRect(m_page.m_hWnd, &page);
    double usable = PixelsToTwips(page.right, Axis::Horizontal);
    // On a page narrower than one pitch the limit is raised to just above it. The left margin of 8
    // pixels still passes that limit, so each button gets a row of its own.
    if (usable < pitch)
        usable = pitch + tx;
    double x = 8 * tx;
    double y = 5 * ty;
    for (auto& part : m_buttons) {
        if (x + pitch > usable) {
            x = 8 * tx;
            y += kButtonHeight + 5 * ty;
        }
        ::MoveWindow(part.site->GetControlHwnd(), px(x), py(y), px(m_buttonWidth), py(kButtonHeight), TRUE);
        x += pitch;
    }
    applyFont();
}

void CLaunchPad::applyFont()
{
    if (!m_surface.m_font)
        return;
    for (auto& part : m_buttons)
        part.button->putref_Font(m_surface.m_font.get());
    if (m_strip)
        m_strip->putref_Font(m_surface.m_font.get());
}

void CLaunchPad::applyHelpId()
{
    // Windows not yet made are skipped, so this can run while properties load before the control
    // has a window.
    for (HWND window : {TabStripWindow(), m_page.m_hWnd}) {
        if (window)
            CWnd::FromHandle(window)->SetWindowContextHelpId(static_cast<DWORD>(m_helpId));
    }
}

// Turns the button's place into the event's numbers, which count from 1. If the entry cannot be
// found the event still fires, with no application name filled in.
void CLaunchPad::onButtonClick(size_t index)
{
    LONG current = 0;
    GetCurrentTab(&current);
    Bstr appName;
    if (auto buttons = buttonsOf(current + 1)) {
        ComPtr<_CButton> entry;
        if (SUCCEEDED(buttons->get_Item(*Variant(static_cast<LONG>(index) + 1).get(), entry.put())))
            entry->get_AppName(appName.put());
    }
    Fire_ButtonClick(static_cast<LONG>(index) + 1, current + 1, appName.get());
}

void CLaunchPad::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, ::GetSysColor(COLOR_BTNFACE));
}

bool CLaunchPad::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    // The children follow each size change; layoutPad returns at once if they are not there yet.
    case WM_SIZE:
        layoutPad();
        return false;
    case WM_DESTROY:
        // WM_DESTROY reaches the parent before its child windows are destroyed, so the sinks,
        // whose handlers hold a raw this, are cut off while the children still exist.
        m_stripConnection.Disconnect();
        for (auto& part : m_buttons)
            part.connection.Disconnect();
        return false;
    default:
        return false;
    }
}

} // namespace reralaunchpad
