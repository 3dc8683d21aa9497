#pragma once
// A form hosting one side menu at its design size (132 x 538 pixels), the events it raises and
// the property changes it reports, and the tab collection filled with captioned items.

#include "controls/XEdgeMenu/CAppSideMenu.h"

#include "platform/framework/CWnd.h"
#include "platform/dispatch/DispatchSink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace xedgemenu::testing {

// An event as (dispatch id, argument): OnHelp 1, OnExit 2, OnSelectionChanged 3 with its index.
using Event = std::pair<DISPID, LONG>;

class SideMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    ComPtr<_AppSideMenu> place(IPropertyBag* bag = nullptr, LPCTSTR name = "XEdgeMenu.AppSideMenu");
    void advise(_AppSideMenu* menu);
    ComPtr<_CTabs> tabs() const;
    // Adds items captioned "Tab 1", "Tab 2"... to the menu's collection.
    void addTabs(int count);
    ComPtr<_ColorTab> tab(int index) const;
    std::string caption(int index) const;
    bool selected(int index) const;
    bool visible(HWND window) const { return ::IsWindowVisible(window) != FALSE; }
    bool enabled(int index) const;
    RECT placeOf(HWND window) const;

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_AppSideMenu> m_menuObject;
    CAppSideMenu* m_menu = nullptr;
    ComPtr<DispatchSink<__AppSideMenu>> m_sink;
    std::vector<Event> m_events;
    std::vector<DISPID> m_changes;
};

} // namespace xedgemenu::testing
