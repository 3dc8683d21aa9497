/*
 * Declares the control class that joins the automation interface, the stored properties and the
 * child windows. m_tabs holds the content and does not depend on a window; the strip, page and
 * button members are filled in OnCreateControlWindow and are null or empty before that. The
 * private helpers carry content over to those windows and return early when they are missing.
 */
#pragma once
// The launch pad: a tab strip whose tabs are groups of application buttons. The page under the
// strip shows the current tab's buttons in rows, left to right; a click reports the button's
// place on its tab, the tab and the application's name.

#include "controls/OuterControls/OuterControls.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraLaunchPad/LaunchPadItems.h"
#include "controls/ReraLaunchPad/PageArea.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/StoredProperty.h"

#include <vector>

namespace reralaunchpad {

class CLaunchPad : public StockProperties<COleControl<CLaunchPad, _LaunchPad, __LaunchPad>>, public LaunchPadObject {
public:
    static constexpr const CLSID& kClassId = CLSID_LaunchPad;

    CLaunchPad();

    DUVE_STORED_PROPERTY_REF(_LaunchPad, LaunchTabs, m_tabs)
    HRESULT SetTabCaption(LONG Index, BSTR Caption) override;
    HRESULT GetCurrentTab(LONG* pVal) override;
    HRESULT AddTab(VARIANT Caption, VARIANT sKey) override;
    HRESULT RemoveTab(BSTR sKey) override;
    HRESULT AddButton(LONG TabIndex, VARIANT Caption, VARIANT Picture, VARIANT AppName, VARIANT sKey) override;
    HRESULT RemoveButton(LONG TabIndex, BSTR sKey) override;
    HRESULT ClearButtons(LONG TabIndex) override;
    HRESULT get_TabsPerRow(LONG* pVal) override;
    HRESULT put_TabsPerRow(LONG newVal) override;
    HRESULT UpdateButtonList(LONG Index) override;
    // The width is in twips and shared by all buttons; setting it also places the existing buttons
    // again.
    DUVE_STORED_PROPERTY(_LaunchPad, ButtonWidth, m_buttonWidth, PropertyChanged("ButtonWidth"), arrangeButtons())
    DUVE_STORED_PROPERTY(_LaunchPad, HelpFile, m_helpFile, PropertyChanged("HelpFile"))
    DUVE_STORED_PROPERTY(_LaunchPad, HelpID, m_helpId, PropertyChanged("HelpID"), applyHelpId())

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The parts' windows, for the tests and the gallery.
    HWND TabStripWindow() const { return m_stripSite ? m_stripSite->GetControlHwnd() : nullptr; }
    HWND PageWindow() const { return m_page.m_hWnd; }
    size_t ButtonCount() const { return m_buttons.size(); }
    // Null when the index is past the last button.
    HWND ButtonWindow(size_t index) const;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    // One button on the page. Its position in m_buttons is the entry's position on the tab less 1.
    // The sink carries the click handler, and the connection ties it to the button's events.
    struct Button {
        ComPtr<CControlSite> site;
        ComPtr<rera3d::_PushButton> button;
        ComPtr<IUnknown> sink;
        EventConnection connection;
    };

    ComPtr<_CTab> tabAt(LONG index) const;
    ComPtr<_colButtons> buttonsOf(LONG tabIndex) const;
    LONG tabCount() const;
    // Returns false when the child control cannot be created; m_buttons is then unchanged.
    bool addPageButton();
    void writeTabCaptions();
    void refreshIfCurrent(LONG tabIndex);
    void layoutPad();
    void arrangeButtons();
    void applyFont();
    void applyHelpId();
    void onButtonClick(size_t index);

    // The order here is the order of the tabs on the strip, with item 1 at strip position 0.
    ComPtr<_colTabs> m_tabs;
    LONG m_tabsPerRow = 3;
    float m_buttonWidth = 2025;
    std::u16string m_helpFile;
    LONG m_helpId = 0;
    ComPtr<CControlSite> m_stripSite;
    // Null until the strip control has been created.
    ComPtr<_SSTab> m_strip;
    ComPtr<IUnknown> m_stripSink;
    EventConnection m_stripConnection;
    PageArea m_page;
    // Once the page is set up this keeps at least button 0, which a rebuild reuses or hides.
    std::vector<Button> m_buttons;
};

} // namespace reralaunchpad
