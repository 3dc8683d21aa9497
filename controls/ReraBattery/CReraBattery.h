#pragma once
// The battery charge indicator: a battery (or plug) icon, ten segment boxes filled red, yellow
// and green from low to high, and the charge in percent. It draws on every paint, in pixels.

#include "controls/ReraBattery/ReraBattery.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

class CReraBattery : public StockProperties<COleControl<CReraBattery, _ReraBattery, __ReraBattery>> {
public:
    static constexpr const CLSID& kClassId = CLSID_ReraBattery;
    static ServerModule& serverModule();

    CReraBattery();

    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    DUVE_STORED_PROPERTY(_ReraBattery, Plugged, m_plugged, PropertyChanged("Plugged"), InvalidateControl())
    HRESULT get_ActiveControl(IDispatch** pVal) override;
    DUVE_STORED_PROPERTY(_ReraBattery, BorderSunken, m_borderSunken, PropertyChanged("BorderSunken"), InvalidateControl())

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
