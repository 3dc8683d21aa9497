/*
 * Declares a control that holds the captions, pictures, theme and selection itself and mirrors
 * them into child controls it hosts. Because the members are the primary copy, properties can be
 * read and written before any window exists. Once the parts are created the apply functions bring
 * them up to date, and each later change goes to the member and then to the part. Sites host the
 * parts, typed interface pointers drive them, and event connections carry their clicks back.
 */
#pragma once
// The navigation bar: a frame along the left edge, a logo of the colour theme, four fixed colour
// tabs ("Instrument", "Module", "Settings", "About") and Help and Exit buttons at the bottom. The
// background follows the theme; the selected tab's text is white, the others' the background.

#include "controls/OuterControls/OuterControls.h"
#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/XYqNavBar/XYqNavBar.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

#include <array>

namespace xyqnavbar {

class CXCtrlNavigator : public StockProperties<COleControl<CXCtrlNavigator, _XCtrlNavigator, __XCtrlNavigator>> {
public:
    static constexpr const CLSID& kClassId = CLSID_XCtrlNavigator;
    static ServerModule& serverModule();

    CXCtrlNavigator();

    // Property names count from 1 and the arrays from 0: TabCaption3 is tabs[2], the tab that
    // SelectedItem calls 2. These wrappers are what keeps the index in range for the helpers.
    HRESULT get_TabCaption1(BSTR* pVal) override { return tabCaption(0, pVal); }
    HRESULT put_TabCaption1(BSTR newVal) override { return setTabCaption(0, newVal, "TabCaption1"); }
    HRESULT get_TabCaption2(BSTR* pVal) override { return tabCaption(1, pVal); }
    HRESULT put_TabCaption2(BSTR newVal) override { return setTabCaption(1, newVal, "TabCaption2"); }
    HRESULT get_TabCaption3(BSTR* pVal) override { return tabCaption(2, pVal); }
    HRESULT put_TabCaption3(BSTR newVal) override { return setTabCaption(2, newVal, "TabCaption3"); }
    HRESULT get_TabCaption4(BSTR* pVal) override { return tabCaption(3, pVal); }
    HRESULT put_TabCaption4(BSTR newVal) override { return setTabCaption(3, newVal, "TabCaption4"); }
    HRESULT get_HelpCaption(BSTR* pVal) override;
    HRESULT put_HelpCaption(BSTR newVal) override;
    HRESULT get_ExitCaption(BSTR* pVal) override;
    HRESULT put_ExitCaption(BSTR newVal) override;
    // The trailing arguments are the steps that go with a change. Color lists applyColor before
    // applySelection because the text of unselected tabs uses the saved background. Neither list
    // fires OnSelectionChanged; onTabClick does that for a user's click.
    DUVE_STORED_PROPERTY(_XCtrlNavigator, SelectedItem, m_selected, applySelection(), PropertyChanged("SelectedItem"))
    DUVE_STORED_PROPERTY(_XCtrlNavigator, Color, m_color, applyColor(), applySelection(), PropertyChanged("Color"))
    HRESULT get_PictureInstrument(IPictureDisp** pVal) override { return tabPicture(0, pVal); }
    // The picture index follows the tab order, from Instrument at 0 to About at 3.
    HRESULT putref_PictureInstrument(IPictureDisp* newVal) override { return setTabPicture(0, newVal, "PictureInstrument"); }
    HRESULT get_PictureModule(IPictureDisp** pVal) override { return tabPicture(1, pVal); }
    HRESULT putref_PictureModule(IPictureDisp* newVal) override { return setTabPicture(1, newVal, "PictureModule"); }
    HRESULT get_PictureSettings(IPictureDisp** pVal) override { return tabPicture(2, pVal); }
    HRESULT putref_PictureSettings(IPictureDisp* newVal) override { return setTabPicture(2, newVal, "PictureSettings"); }
    HRESULT get_PictureAbout(IPictureDisp** pVal) override { return tabPicture(3, pVal); }
    HRESULT putref_PictureAbout(IPictureDisp* newVal) override { return setTabPicture(3, newVal, "PictureAbout"); }

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;
    std::vector<CLSID> PropertyPages() const override;

    // The parts' windows and the logo shown (-1: none), for the tests and the gallery.
    HWND TabWindow(int index) const { return index >= 0 && index < 4 ? windowOf(m_tabSites[index]) : nullptr; }
    HWND FrameWindow() const { return windowOf(m_frameSite); }
    HWND HelpWindow() const { return windowOf(m_helpSite); }
    HWND ExitWindow() const { return windowOf(m_exitSite); }
    // Theme 6 gives logo 6 and theme 7 gives -1. The upper limit must match the size of m_logos,
    // which OnDraw indexes with the result.
    int VisibleLogo() const { return m_color >= 0 && m_color <= 6 ? static_cast<int>(m_color) : -1; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    // What lives in the parts, kept here as well until the parts exist.
    struct Texts {
        // These repeat the default strings in DoPropExchange. Change both together, or a bar that
        // has loaded no state would differ from one loaded from a state without captions.
        std::array<std::u16string, 4> tabs{u"Instrument", u"Module", u"Settings", u"About"};
        std::u16string help = u"Help";
        std::u16string exit = u"Exit";
        std::array<ComPtr<IPictureDisp>, 4> pictures;
    };

    // A missing site gives a null window, so the accessors above can be called before the parts
    // are created.
    static HWND windowOf(const ComPtr<CControlSite>& site) { return site ? site->GetControlHwnd() : nullptr; }
    HRESULT tabCaption(int index, BSTR* pVal);
    HRESULT setTabCaption(int index, BSTR newVal, LPCTSTR name);
    HRESULT tabPicture(int index, IPictureDisp** pVal);
    HRESULT setTabPicture(int index, IPictureDisp* newVal, LPCTSTR name);
    bool createChildren();
    void connectEvents();
    void applyTexts();
    void applyColor();
    void applySelection();
    void applyFont();
    void applyEnabled();
    void arrangeTabs();
    void onTabClick(int index);

    Texts m_texts;
    LONG m_selected = 0;
    LONG m_color = 0;
    // The translated background from the last applyColor, used as the text colour of unselected
    // tabs.
    COLORREF m_savedBackColor = 0x00F0A675;
    // One picture for each theme from 0 to 6, drawn once in the constructor.
    std::array<ComPtr<IPictureDisp>, 7> m_logos;
    ComPtr<CControlSite> m_frameSite;
    std::array<ComPtr<CControlSite>, 4> m_tabSites;
    ComPtr<CControlSite> m_helpSite;
    ComPtr<CControlSite> m_exitSite;
    ComPtr<_VertTabFrame> m_frame;
    std::array<ComPtr<_ColorTab>, 4> m_tabs;
    ComPtr<_SSCommand> m_help;
    ComPtr<_SSCommand> m_exit;
    // Slots match m_connections: 0 to 3 for the tabs, 4 for Help, 5 for Exit. The frame has none,
    // as no event of it is handled.
    std::array<ComPtr<IUnknown>, 6> m_sinks;
    // Declared last and so destroyed first, while the sinks and parts they refer to are still
    // held.
    std::array<EventConnection, 6> m_connections;
};

} // namespace xyqnavbar
