#pragma once
// The battery charge indicator: a battery (or plug) icon, ten segment boxes filled red, yellow
// and green from low to high, and the charge in percent. It draws on every paint, in pixels.

#include "controls/ReraBattery/ReraBattery.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSurface.h"
#include "platform/com/ServerModule.h"

class CReraBattery : public COleControl<CReraBattery, _ReraBattery, __ReraBattery> {
public:
    static constexpr const CLSID& kClassId = CLSID_ReraBattery;
    static ServerModule& serverModule();

    CReraBattery();

    HRESULT get_BackColor(ULONG* pVal) override;
    HRESULT put_BackColor(ULONG newVal) override;
    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    HRESULT get_Plugged(VARIANT_BOOL* pVal) override;
    HRESULT put_Plugged(VARIANT_BOOL newVal) override;
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT Refresh() override;
    HRESULT get_ForeColor(ULONG* pVal) override;
    HRESULT put_ForeColor(ULONG newVal) override;
    HRESULT get_ActiveControl(IDispatch** pVal) override;
    HRESULT get_BorderSunken(VARIANT_BOOL* pVal) override;
    HRESULT put_BorderSunken(VARIANT_BOOL newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void redraw();
    void fireMouse(UINT message, WPARAM wParam, LPARAM lParam);

    CControlSurface m_surface;
    ComPtr<IPictureDisp> m_batteryIcon;
    ComPtr<IPictureDisp> m_plugIcon;
    LONG m_value = 100;
    bool m_plugged = false;
    bool m_borderSunken = false;
    bool m_pressed = false;
};
