#pragma once
// The monitor tile: a menu toggle and a title (a coloured header while the tile has the focus, a
// plain title bar otherwise) above a control container that hosts one monitor control. The menu
// offers "Show Controller", "QuickTools" and "Remove Monitor", the first two as the monitor says
// it supports them, and closes by itself four seconds after it opened.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/XHostBox/XHostBox.h"
#include "controls/XWatchKit/XWatchKit.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/OleColor.h"
#include "platform/com/ServerModule.h"
#include "platform/framework/CWnd.h"

#include <array>
#include <string>

class CXMonitorContainer
    : public StockProperties<COleControl<CXMonitorContainer, _XMonitorContainer, __XMonitorContainer>> {
    using Stock = StockProperties<COleControl<CXMonitorContainer, _XMonitorContainer, __XMonitorContainer>>;

public:
    static constexpr const CLSID& kClassId = CLSID_XMonitorContainer;
    static ServerModule& serverModule();
    // The menu's timer and how long the menu stays open without a choice.
    static constexpr UINT_PTR kMenuTimer = 1;
    static constexpr UINT kMenuTimeout = 4000;

    CXMonitorContainer();

    HRESULT get_BorderStyle(EBORDER_STYLE* pVal) override;
    HRESULT put_BorderStyle(EBORDER_STYLE newVal) override;
    HRESULT get_Appearance(EAPPEARENCE* pVal) override;
    HRESULT put_Appearance(EAPPEARENCE newVal) override;
    HRESULT CreateChild(BSTR sProgId) override;
    HRESULT get_HostedControl(IDispatch** pVal) override;
    HRESULT RemoveControl() override;
    HRESULT get_Color(LONG* pVal) override;
    HRESULT put_Color(LONG newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_MonitorBorderStyle(EBORDER_STYLE* pVal) override;
    HRESULT put_MonitorBorderStyle(EBORDER_STYLE newVal) override;
    HRESULT Initialize(IDispatch* oInstrument) override;
    HRESULT ShowAbout() override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;
    std::vector<CLSID> PropertyPages() const override;

    // What the tile's parts show, for its container and its tests.
    bool IsMenuOpen() const;
    bool IsTitleActive() const { return m_active; }
    HWND MenuItemWindow(int index) const;
    HWND MenuButtonWindow() const;
    HWND HeaderWindow() const;

private:
    // The header's values, kept here too until the header exists.
    struct Title {
        rera3d::RERA_FRAME_COLOR color = rera3d::EFC_BLUE;
        std::u16string caption = u"Monitor";
    };

    // The header shows the font and the fore colour.
    HRESULT StockPropertyChanged(StockProperty property) override;
    bool createChildren();
    ComPtr<CControlSite> addChild(REFCLSID clsid, HWND parent, const RECT& twips, UINT id, bool visible);
    void connectEvents();
    void applyTitle();
    void layout();
    void setActive(bool active);
    void onMenuToggle();
    void closeMenu();
    void onMenuItem(int index);
    HRESULT showQuickTools();
    ComPtr<IDispatch> hostedMonitor() const;

    Title m_title;
    short m_borderStyle = 0;
    short m_appearance = 1;
    bool m_active = false;
    CWnd m_menuPanel;
    ComPtr<CControlSite> m_menuSite;
    ComPtr<CControlSite> m_headerSite;
    ComPtr<CControlSite> m_containerSite;
    std::array<ComPtr<CControlSite>, 3> m_itemSites;
    ComPtr<rera3d::_ToggleButton> m_menu;
    ComPtr<rera3d::_HorzHeader> m_header;
    ComPtr<_XContainer> m_container;
    std::array<ComPtr<rera3d::_PushButton>, 3> m_items;
    std::array<ComPtr<IUnknown>, 5> m_sinks;
    std::array<EventConnection, 5> m_connections;
};
