#pragma once
// The main program's status bar: the status text, the battery indicator, the lockout mode, the
// date and the time as constituent controls in one row, and a one-second clock that rewrites the
// date and time when the minute or the day changes. A click on the battery is BatteryClick.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraBattery/ReraBattery.h"
#include "controls/ReraQvtStatusBar/ReraQvtStatusBar.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"

#include <array>
#include <ctime>
#include <string>

class CQvtStatusBar : public StockProperties<COleControl<CQvtStatusBar, _QvtStatusBar, __QvtStatusBar>> {
public:
    static constexpr const CLSID& kClassId = CLSID_QvtStatusBar;
    static ServerModule& serverModule();

    CQvtStatusBar();

    HRESULT get_BatteryPlugged(VARIANT_BOOL* pVal) override;
    HRESULT put_BatteryPlugged(VARIANT_BOOL newVal) override;
    HRESULT get_BatteryValue(LONG* pVal) override;
    HRESULT put_BatteryValue(LONG newVal) override;
    HRESULT get_StatusText(BSTR* pVal) override;
    HRESULT put_StatusText(BSTR newVal) override;
    HRESULT get_LockoutModeText(BSTR* pVal) override;
    HRESULT put_LockoutModeText(BSTR newVal) override;
    HRESULT get_BatteryVisible(VARIANT_BOOL* pVal) override;
    HRESULT put_BatteryVisible(VARIANT_BOOL newVal) override;
    HRESULT put_HelpFile(BSTR newVal) override;
    HRESULT get_HelpFile(BSTR* pVal) override;
    HRESULT get_HelpID(LONG* pVal) override;
    HRESULT put_HelpID(LONG newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The clock's tick, as the timer calls it every second.
    void Tick();

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT enableChildren();
    // The values that live in the children, kept until the children exist.
    struct ChildValues {
        bool plugged = false;
        LONG value = 100;
        std::u16string status = u"Ready";
        std::u16string lockout;
    };

    bool createChildren();
    void layout();
    void writeClockPanels();
    HWND childWindow(std::size_t index) const;
    double childWidth(std::size_t index) const;
    void moveChild(std::size_t index, double left, double top, double width, double height);

    std::array<ComPtr<CControlSite>, 5> m_sites;
    std::array<ComPtr<rera3d::_ReraPanel>, 4> m_panels;
    ComPtr<_ReraBattery> m_battery;
    ComPtr<DispatchSink<__ReraBattery>> m_batterySink;
    DWORD m_batteryCookie = 0;
    ChildValues m_pending;
    bool m_batteryVisible = true;
    bool m_newInstance = false;
    std::string m_lastMinute;
    std::time_t m_lastDate = 0;
    LONG m_helpId = 0;
};
