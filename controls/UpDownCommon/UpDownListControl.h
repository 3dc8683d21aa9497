#pragma once
// What the two up-down lists do alike over their own interfaces: the current item of a list of
// texts in a value area between two hosted step buttons (previous at the left, next at the right),
// the list's properties and methods, the layout, the drawing of the value and the step through the
// items. A list supplies its step buttons, how they are enabled and how the focus shows.

#include "controls/UpDownCommon/CValueArea.h"
#include "controls/UpDownCommon/UpDownItems.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/activex/StoredProperty.h"

#include <algorithm>
#include <array>
#include <string>

template <class Derived, class I, class Events, class Button>
class UpDownListControl : public StockProperties<COleControl<Derived, I, Events>> {
public:
    UpDownListControl() { m_surface.m_scaleMode = ScaleMode::Twips; }

    // The value area takes the font at the next redraw; a list takes any font, none included.
    HRESULT putref_Font(IFontDisp* newVal) override
    {
        m_surface.m_font = newVal;
        this->PropertyChanged("Font");
        return S_OK;
    }
    HRESULT get_ActiveControl(IDispatch** pVal) override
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
    HRESULT get_List(SHORT Index, BSTR* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        std::u16string item;
        HRESULT hr = m_items.Item(Index, item);
        if (FAILED(hr))
            return hr;
        return textOut(item, pVal);
    }
    HRESULT get_Text(BSTR* pVal) override { return textOut(m_text, pVal); }
    HRESULT put_Text(BSTR) override
    {
        return this->AmbientUserMode() ? CTL_E_SETNOTSUPPORTEDATRUNTIME : CTL_E_SETNOTPERMITTED;
    }
    HRESULT get_ListIndex(SHORT* pVal) override { return valueOut(m_items.Current(), pVal); }
    HRESULT put_ListIndex(SHORT newVal) override
    {
        HRESULT hr = m_items.SetCurrent(newVal);
        if (FAILED(hr))
            return hr;
        this->PropertyChanged("ListIndex");
        redraw();
        return S_OK;
    }
    HRESULT get_ListCount(SHORT* pVal) override { return valueOut(m_items.Count(), pVal); }
    HRESULT AddItem(BSTR sItem, SHORT iIndex) override { return m_items.Add(textOf(sItem), iIndex); }
    DUVE_STORED_PROPERTY(I, ContinuousLoop, m_loop)
    HRESULT ClearList() override
    {
        m_items.Clear();
        redraw();
        return S_OK;
    }
    HRESULT SelectByName(BSTR sName) override
    {
        m_items.SelectByName(textOf(sName));
        redraw();
        return S_OK;
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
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

    HWND ValueAreaWindow() const { return m_valueArea.m_hWnd; }

protected:
    using StockProperties<COleControl<Derived, I, Events>>::m_surface;

    // Only the enabled state shows in the value area at once.
    HRESULT StockPropertyChanged(StockProperty property) override
    {
        this->PropertyChanged(StockPropertyName(property));
        if (property == StockProperty::Enabled)
            redraw();
        return S_OK;
    }

    static std::u16string textOf(BSTR text) { return std::u16string(text ? text : u"", SysStringLen(text)); }

    // The step button of that index enabled (or not) as the list's state allows it.
    virtual void enableButton(int index, bool enabled) = 0;
    // Whether that step button is enabled now: a key steps only where the button would.
    virtual bool buttonEnabled(int index) = 0;
    // The list got or lost the focus: its colours show it.
    virtual void focusChanged(bool focused) = 0;

    // The text, colours and items of a new list (the loop is the list's own).
    void resetList(OLE_COLOR boxColor, OLE_COLOR textColor, LONG buttonStyle)
    {
        m_text.clear();
        m_boxColor = boxColor;
        m_textColor = textColor;
        m_items.Clear();
        m_buttonStyle = buttonStyle;
    }

    // A stored ListIndex that names no item is dropped rather than making the whole load fail,
    // so that a saved control can always be loaded again.
    void selectLoadedIndex(SHORT index)
    {
        if (FAILED(m_items.SetCurrent(index)))
            m_items.SetCurrent(-1);
    }

    // Square step buttons at both ends, the value area between them.
    void layout()
    {
        CRect client;
        this->m_window.GetClientRect(&client);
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

    void redraw()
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

    void step(int index)
    {
        m_items.Step(index, m_loop);
        m_text = m_items.CurrentText();
        redraw();
        this->Fire_Scroll();
    }

    void stepIfEnabled(int index)
    {
        if (buttonEnabled(index))
            step(index);
    }

    // A click released on a step button gives the list the focus when it can take it.
    void onButtonMouseUp()
    {
        VARIANT_BOOL visible = VARIANT_TRUE;
        if (auto extender = this->Extender())
            extender->get_Visible(&visible);
        if (visible && m_surface.m_enabled)
            this->m_window.SetFocus();
    }

    CValueArea m_valueArea;
    UpDownItems m_items;
    std::array<ComPtr<CControlSite>, 2> m_sites;
    std::array<ComPtr<Button>, 2> m_buttons;
    // Cut when the list goes.
    std::array<EventConnection, 2> m_connections;
    std::u16string m_text;
    LONG m_buttonStyle = 0;
    OLE_COLOR m_boxColor = 0x80000005;
    OLE_COLOR m_textColor = 0;
    LONG m_alignment = 0;
    bool m_loop = false;
    bool m_redrawBusy = false;
};
