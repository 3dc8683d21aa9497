// The gallery's right-hand columns: the button list, the window-size limiter, the control
// container, the monitor tiles, the zoom strip, the navigation bar, the side menu and the launch
// pad.

#include "tools/control-gallery/GalleryWindow.h"

#include "controls/ReraBattery/ReraBattery.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "controls/ReraLaunchPad/ReraLaunchPad.h"
#include "controls/XHostBox/XHostBox.h"
#include "controls/XEdgeMenu/XEdgeMenu.h"
#include "controls/XMagnifier/XMagnifier.h"
#include "controls/XWatchKit/XWatchKit.h"
#include "controls/XYqNavBar/XYqNavBar.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/LateBound.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

namespace {

// Places the gallery's controls at the right of the window and puts each into a state worth seeing
// in the screenshot. Each one is placed at a fixed pixel rectangle, asked for its own interface
// and, when it has that, filled through it; a control without the interface is passed over and the
// following ones still go on. The button lists, the side menu and the batteries are filled by the
// helpers below. Tests read pixels at these positions, so a moved rectangle changes what they see.
constexpr int kLeft = 650;

// Adds one entry per caption, in order, and refreshes once after the last. With no captions the
// loop adds nothing and just the refresh runs, which is how the empty list is made.
void fillButtonList(rerabuttonlist::_ButtonList* list, std::initializer_list<const char16_t*> captions)
{
    ComPtr<rerabuttonlist::_colButtons> entries;
    list->get_ListButtons(entries.put());
    for (const char16_t* caption : captions) {
        const Variant missing = Variant::missing();
        ComPtr<rerabuttonlist::_CButton> added;
        entries->Add(*Variant(caption).get(), *missing.get(), *missing.get(), *missing.get(), *missing.get(), added.put());
    }
    list->RefreshButtons();
}

// Four tabs on the green theme, the second selected and the third disabled.
void fillSideMenu(xedgemenu::_AppSideMenu* menu)
{
    ComPtr<xedgemenu::_CTabs> tabs;
    menu->get_Tabs(tabs.put());
    for (const char16_t* caption : {u"Trace", u"Events", u"Report", u"Setup"}) {
        Variant text(caption);
        ComPtr<xedgemenu::_CTab> added;
        tabs->Add(text.get(), nullptr, nullptr, nullptr, nullptr, nullptr, added.put());
    }
    // Tab indexes count from one: 3 is Report and, below, 2 is Events. Both name tabs that the
    // loop has added, so they have to follow it.
    tabs->put_TabItemEnabled(3, VARIANT_FALSE);
    menu->put_Color(2);
    menu->put_SelectedTab(2);
}

// Sets the value by property name, so the caller needs no more than the IDispatch a container
// hands out.
void showBattery(IDispatch* battery, LONG value)
{
    late_bound::Put(battery, u"Value", *Variant(value).get());
}

} // namespace

// Only the first column follows kLeft. It ends at 650 + 448 = 1098, 18 pixels short of the
// navigation bar, whose position, like that of the side menu and the launch pad, is absolute.
void GalleryWindow::addNavigationControls()
{
    if (auto list = comQuery<rerabuttonlist::_ButtonList>(
            place("ReraButtonList.ButtonList", CRect(kLeft, 28, kLeft + 447, 120), "Button list, scrolled to the start")))
        fillButtonList(list.get(), {u"Acquire", u"Analyse", u"Report", u"Settings"});
    if (auto list = comQuery<rerabuttonlist::_ButtonList>(
            place("ReraButtonList.ButtonList", CRect(kLeft, 146, kLeft + 447, 196), "Button list, empty")))
        fillButtonList(list.get(), {});
    place("XFrameClamp.XLimiter", CRect(kLeft, 222, kLeft + 48, 270), "Size limiter");
    if (auto container = comQuery<_XContainer>(
            place("XHostBox.XContainer", CRect(kLeft + 80, 222, kLeft + 280, 252), "Container with a battery"))) {
        container->CreateControl(Bstr(u"prjReraBattery.ReraBattery").get());
        ComPtr<IDispatch> battery;
        // The container has something to hand out only after CreateControl, and the battery is set
        // only when that succeeded.
        if (SUCCEEDED(container->get_HostedControl(battery.put())))
            showBattery(battery.get(), 70);
    }
    if (auto tile = comQuery<_XMonitorContainer>(
            place("XWatchKit.XMonitorContainer", CRect(kLeft, 296, kLeft + 218, 428), "Monitor tile"))) {
        tile->put_Caption(Bstr(u"Pressure").get());
        tile->CreateChild(Bstr(u"prjReraBattery.ReraBattery").get());
    }
    if (auto tile = comQuery<_XMonitorContainer>(
            place("XWatchKit.XMonitorContainer", CRect(kLeft + 230, 296, kLeft + 448, 428), "Monitor tile, menu open"))) {
        tile->put_Color(4);
        tile->CreateChild(Bstr(u"prjReraBattery.ReraBattery").get());
        HWND window = nullptr;
        if (auto control = comQuery<IHostedControl>(tile.get()))
            control->GetControlWindow(&window);
        // The menu is opened as a user would do it: a press and a release at (5, 5) inside the
        // tile's child with id 1. Sent rather than posted, both are handled before the next
        // control is placed.
        HWND menu = ::GetDlgItem(window, 1);
        ::SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    if (auto strip = comQuery<xmagnifier::_ZoomControl>(
            place("XMagnifier.ZoomControl", CRect(kLeft, 456, kLeft + 333, 526), "Zoom strip, zooming in")))
        strip->put_ZoomMode(xmagnifier::ZOOM_IN);
    if (auto bar = comQuery<xyqnavbar::_XCtrlNavigator>(
            place("XYqNavBar.XCtrlNavigator", CRect(1116, 28, 1266, 576), "Navigation bar, orange"))) {
        bar->put_Color(4);
        bar->put_SelectedItem(1);
    }
    if (auto menu = comQuery<xedgemenu::_AppSideMenu>(
            place("XEdgeMenu.AppSideMenu", CRect(1290, 28, 1422, 566), "Side menu, green")))
        fillSideMenu(menu.get());
    if (auto pad = comQuery<reralaunchpad::_LaunchPad>(
            place("ReraLaunchPad.LaunchPad", CRect(806, 600, 1271, 960), "Launch pad, two tabs"))) {
        // The pad starts with a tab of its own, which is renamed; AddTab then makes the second one
        // the label speaks of.
        pad->SetTabCaption(1, Bstr(u"Measure").get());
        pad->AddTab(*Variant(u"Tools").get(), *Variant::missing().get());
        for (const char16_t* name : {u"OTDR", u"Power meter", u"Light source", u"Fibre scope"}) {
            const Variant text(name);
            // Every button goes on tab 1, so Tools stays empty.
            pad->AddButton(1, *text.get(), *Variant::missing().get(), *text.get(), *text.get());
        }
    }
}
