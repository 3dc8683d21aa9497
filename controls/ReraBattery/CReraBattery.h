#pragma once
// The battery charge indicator: a battery (or plug) icon, ten segment boxes filled red, yellow
// and green from low to high, and the charge in percent. It draws on every paint, in pixels.

#include "controls/ReraBattery/ReraBattery.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"

class CReraBattery : public StockProperties<COleControl<CReraBattery, _ReraBattery, __ReraBattery>> {
public:
    static constexpr const CLSID& kClassId = CLSID_ReraBattery;
    static ServerModule& serverModule();

    CReraBattery();

    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    HRESULT get_Plugged(VARIANT_BOOL* pVal) override;
    HRESULT put_Plugged(VARIANT_BOOL newVal) override;
    HRESULT get_ActiveControl(IDispatch** pVal) override;
    HRESULT get_BorderSunken(VARIANT_BOOL* pVal) override;
    HRESULT put_BorderSunken(VARIANT_BOOL newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void redraw();

    ComPtr<IPictureDisp> m_batteryIcon;
    ComPtr<IPictureDisp> m_plugIcon;
    LONG m_value = 100;
    bool m_plugged = false;
    bool m_borderSunken = false;
    ClickTracker m_click;
};
