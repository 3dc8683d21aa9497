#pragma once
// The stock members of a control (BackColor, ForeColor, Enabled, Font, Refresh) over its drawing
// surface, written once. A control derives from StockProperties<COleControl<...>>; members its
// interface does not declare stay unused. After a put, StockPropertyChanged runs: by default the
// container hears of it and the control repaints; a control whose drawing or children follow the
// property overrides it.

#include "controls/common/StockProperty.h"
#include "platform/activex/CControlSurface.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"

template <class Base>
class StockProperties : public Base {
public:
    HRESULT get_BackColor(ULONG* pVal) { return colorOut(m_surface.m_backColor, pVal); }
    HRESULT put_BackColor(ULONG newVal)
    {
        m_surface.m_backColor = newVal;
        return StockPropertyChanged(StockProperty::BackColor);
    }
    HRESULT get_ForeColor(ULONG* pVal) { return colorOut(m_surface.m_foreColor, pVal); }
    HRESULT put_ForeColor(ULONG newVal)
    {
        m_surface.m_foreColor = newVal;
        return StockPropertyChanged(StockProperty::ForeColor);
    }
    HRESULT get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_surface.m_enabled, pVal); }
    HRESULT put_Enabled(VARIANT_BOOL newVal)
    {
        if (EnabledGoesToWindow())
            this->SetEnabledState(m_surface.m_enabled, newVal);
        else
            m_surface.m_enabled = newVal != VARIANT_FALSE;
        return StockPropertyChanged(StockProperty::Enabled);
    }
    HRESULT get_Font(IFontDisp** pVal) { return objectOut(m_surface.m_font, pVal); }
    // A control always has a font to measure its text with.
    HRESULT putref_Font(IFontDisp* newVal)
    {
        if (!newVal)
            return CTL_E_INVALIDPROPERTYVALUE;
        m_surface.m_font = newVal;
        return StockPropertyChanged(StockProperty::Font);
    }
    HRESULT Refresh() { return this->RefreshControl(); }

protected:
    // A control that hands Enabled to some of its children only keeps its own window enabled.
    virtual bool EnabledGoesToWindow() const { return true; }
    // The window takes the enabled state, as after a load.
    void ApplyEnabledToWindow()
    {
        if (this->m_window.m_hWnd)
            this->m_window.EnableWindow(m_surface.m_enabled);
    }
    virtual HRESULT StockPropertyChanged(StockProperty property)
    {
        this->PropertyChanged(StockPropertyName(property));
        this->InvalidateControl();
        return S_OK;
    }

    CControlSurface m_surface;
};
