#pragma once
// The side menu: a frame along the left edge, a logo of the colour theme, a column of colour tabs
// mirroring a tab collection (element i shows item i + 1; element 0 always exists) and Help and
// Exit buttons at the bottom. The container loads the control before it makes its window, so the
// routines keep the menu's state (the number of tab elements, the buttons' captions, pictures
// and Help enabled state) and bring the windows in line whenever they exist.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "controls/XEdgeMenu/XEdgeMenu.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/VariantValue.h"
#include "platform/activex/StoredProperty.h"

#include <array>
#include <string>
#include <vector>

namespace xedgemenu {

class CAppSideMenu : public StockProperties<COleControl<CAppSideMenu, _AppSideMenu, __AppSideMenu>>, public EdgeMenuObject {
public:
    static constexpr const CLSID& kClassId = CLSID_AppSideMenu;

    CAppSideMenu();
    ~CAppSideMenu();

    DUVE_STORED_PROPERTY(_AppSideMenu, SelectedTab, m_selectedTab, applySelection())
    HRESULT Refresh() override;
    HRESULT get_Color(LONG* pVal) override;
    HRESULT put_Color(LONG newVal) override;
    DUVE_STORED_PROPERTY(_AppSideMenu, TabHeight, m_tabHeight, arrangeTabs(), PropertyChanged("TabHeight"))
    DUVE_STORED_PROPERTY(_AppSideMenu, TabMargin, m_tabMargin, arrangeTabs(), PropertyChanged("TabMargin"))
    DUVE_STORED_PROPERTY(_AppSideMenu, TabSpacing, m_tabSpacing, arrangeTabs(), PropertyChanged("TabSpacing"))
    HRESULT get_HelpCaption(BSTR* pVal) override;
    HRESULT put_HelpCaption(BSTR newVal) override;
    HRESULT get_HelpIcon(IPictureDisp** pVal) override;
    HRESULT putref_HelpIcon(IPictureDisp* newVal) override;
    HRESULT get_ExitCaption(BSTR* pVal) override;
    HRESULT put_ExitCaption(BSTR newVal) override;
    HRESULT get_ExitIcon(IPictureDisp** pVal) override;
    HRESULT putref_ExitIcon(IPictureDisp* newVal) override;
    HRESULT get_Tabs(_CTabs** pVal) override;
    HRESULT putref_Tabs(_CTabs* newVal) override;
    HRESULT get_HelpEnabled(VARIANT_BOOL* pVal) override;
    HRESULT put_HelpEnabled(VARIANT_BOOL newVal) override;
    DUVE_STORED_PROPERTY(_AppSideMenu, HelpVisible, m_helpVisible, arrangeButtons(), PropertyChanged("HelpVisible"))

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;
    std::vector<CLSID> PropertyPages() const override;

    // The parts' windows and the logo shown (-1: none), for the tests and the gallery.
    int TabElementCount() const { return static_cast<int>(m_elements.size()); }
    HWND TabWindow(int index) const;
    HWND FrameWindow() const { return windowOf(m_frameSite); }
    HWND HelpWindow() const { return windowOf(m_help.site); }
    HWND ExitWindow() const { return windowOf(m_exit.site); }
    int ShownLogo() const { return m_shownLogo; }
    POINT LogoPosition() const { return POINT{m_logoLeft, kLogoTop}; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    static constexpr int kLogoTop = 8;

    // A push button's caption, picture and enabled state, which the menu reads back from it.
    struct ButtonPart {
        std::u16string caption;
        ComPtr<IPictureDisp> picture;
        bool enabled = true;
        ComPtr<CControlSite> site;
        ComPtr<rera3d::_PushButton> button;
        ComPtr<IUnknown> sink;
        EventConnection connection;
    };
    struct TabElement {
        ComPtr<CControlSite> site;
        ComPtr<_ColorTab> tab;
        ComPtr<IUnknown> sink;
        EventConnection connection;
    };

    static HWND windowOf(const ComPtr<CControlSite>& site) { return site ? site->GetControlHwnd() : nullptr; }
    void listenTo(_CTabs* tabs);
    // What the bag holds beside the menu's own fields, and what it holds of one tab.
    struct StoredMenu {
        BOOL enabled;
        CString helpCaption;
        ComPtr<IPictureDisp> helpIcon;
        CString exitCaption;
        ComPtr<IPictureDisp> exitIcon;
        BOOL helpEnabled;
        BOOL helpVisible;
        LONG tabCount;
    };
    struct StoredTab {
        CString caption;
        BOOL enabled = TRUE;
        ComPtr<IPictureDisp> icon;
        Variant key;
        BOOL visible = TRUE;
    };

    void exchangeMenu(CPropExchange* px, StoredMenu& stored);
    static void exchangeTab(CPropExchange* px, LONG position, StoredTab& tab);
    static StoredTab storedTabOf(_CTab* item, LONG position);
    void loadMenu(CPropExchange* px, const StoredMenu& stored);
    HRESULT addStoredTab(StoredTab& tab);

    static HRESULT setCaption(ButtonPart& part, BSTR caption);
    static HRESULT setPicture(ButtonPart& part, IPictureDisp* picture);
    static HRESULT setEnabled(ButtonPart& part, bool enabled);

    bool createParts();
    bool createButton(ButtonPart& part, const RECT& twips, UINT id, DISPID event);
    HRESULT addElement();
    void removeElementsAbove(size_t keep);
    void connectElement(size_t index);

    HRESULT runRefresh();
    void arrangeTabs();
    void arrangeButtons();
    HRESULT applyColor();
    void applyFont();
    HRESULT buildTabs();
    HRESULT fillElement(size_t index, _CTab* item);
    void orderWindows(size_t itemCount);
    void applyEnabled();
    void applySelection();
    void selectElement(size_t index, bool selected);
    void onTabSelected(size_t index);

    LONG m_color = 0;
    ComPtr<IPictureDisp> m_logoToDisplay;
    float m_tabHeight = 55;
    float m_tabMargin = 3;
    float m_tabSpacing = 3;
    LONG m_selectedTab = 1;
    bool m_helpVisible = true;
    ComPtr<_CTabs> m_tabs;
    ComPtr<IUnknown> m_tabsSink;
    EventConnection m_tabsConnection;

    // Tab elements that exist: the windows' count once they are made, and before that the count
    // the routines have built.
    size_t m_elementCount = 1;
    bool m_built = false;
    std::array<ComPtr<IPictureDisp>, 7> m_logoList;
    int m_shownLogo = 0;
    LONG m_logoLeft = 17;
    ButtonPart m_help;
    ButtonPart m_exit;
    ComPtr<CControlSite> m_frameSite;
    ComPtr<_VertTabFrame> m_frame;
    std::vector<TabElement> m_elements;
};

} // namespace xedgemenu
