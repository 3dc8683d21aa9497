/*
 * Hosts a real side menu on a popup form and gives the tests short ways to fill it and read it
 * back. SetUpTestSuite registers the control classes, SetUp makes the form, and place creates the
 * menu and connects its events, so the other helpers need place to have run. tabs and addTabs work
 * on the menu's collection, whereas tab, caption, selected and enabled ask the tab controls inside
 * the menu, which shows whether a change has got through to them.
 */
#include "controls/XEdgeMenu/XEdgeMenuDispids.h"
#include "controls/XEdgeMenu/tests/SideMenuFixture.h"

#include "controls/OuterControls/ServerClasses.h"
#include "controls/XEdgeMenu/ServerClasses.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/testing/BuiltServers.h"

namespace xedgemenu::testing {

void SideMenuTest::SetUpTestSuite()
{
    duve::testing::registerBuiltServers({"ReraTabCtrl", "Rera3DCtrl"});
    // Served from this program: the tests reach into the menu and its pages, and answer the common
    // dialog, through this copy of their classes.
    ASSERT_EQ(server::registerInProcess(xedgemenu::serverClasses(), xedgemenu::serverTypeLib()), S_OK);
    ASSERT_EQ(server::registerInProcess(outercontrols::serverClasses(), outercontrols::serverTypeLib()), S_OK);
}

void SideMenuTest::SetUp()
{
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr, nullptr));
}

void SideMenuTest::TearDown() { m_parent.DestroyWindow(); }

// Creates the menu, loading it from the bag if one is given, and points m_window, m_menu and
// m_menuObject at it. A later call replaces all three, so a test that places twice then works with
// the newer menu. Returns null if no window was created.
ComPtr<_AppSideMenu> SideMenuTest::place(IPropertyBag* bag, LPCTSTR name)
{
    HRESULT hr = E_FAIL;
    m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, 132, 538), 8, bag, nullptr, &hr);
    EXPECT_EQ(hr, S_OK);
    if (!m_window)
        return nullptr;
    IUnknown* control = CControlHost::GetControlUnknown(m_window);
    // A plain pointer that holds no reference. The cast depends on the control coming from this
    // program's own classes.
    m_menu = static_cast<CAppSideMenu*>(comQuery<IHostedControl>(control).get());
    m_menuObject = comQuery<_AppSideMenu>(control);
    CControlHost::GetSite(m_window)->SetPropertyChangedHandler([this](DISPID id) { m_changes.push_back(id); });
    advise(m_menuObject.get());
    return m_menuObject;
}

// Starts from an empty event list and a new sink, so anything raised while the menu was being
// created is not recorded. The cookie is not kept, and the helpers never disconnect the sink.
void SideMenuTest::advise(_AppSideMenu* menu)
{
    m_events.clear();
    m_sink = DispatchSink<__AppSideMenu>::create();
    m_sink->on(xedgemenu::dispid::__AppSideMenu::OnHelp, [this](const EventArgs&) { m_events.emplace_back(1, 0); });
    m_sink->on(xedgemenu::dispid::__AppSideMenu::OnExit, [this](const EventArgs&) { m_events.emplace_back(2, 0); });
    m_sink->on(xedgemenu::dispid::__AppSideMenu::OnSelectionChanged,
        [this](const EventArgs& args) { m_events.emplace_back(3, args.toLong(0)); });
    ComPtr<IConnectionPoint> point;
    comQuery<IConnectionPointContainer>(menu)->FindConnectionPoint(IID___AppSideMenu, point.put());
    DWORD cookie = 0;
    point->Advise(static_cast<__AppSideMenu*>(m_sink.get()), &cookie);
}

ComPtr<_CTabs> SideMenuTest::tabs() const
{
    ComPtr<_CTabs> list;
    m_menuObject->get_Tabs(list.put());
    return list;
}

// Passes a caption and nothing else. Such a tab has an empty key, not the default "K1" that
// loading gives, and the persistence tests depend on the difference.
void SideMenuTest::addTabs(int count)
{
    auto list = tabs();
    for (int i = 1; i <= count; ++i) {
        const std::string text = "Tab " + std::to_string(i);
        Variant text16(Bstr(std::u16string(text.begin(), text.end())));
        ComPtr<_CTab> added;
        ASSERT_EQ(list->Add(text16.get(), nullptr, nullptr, nullptr, nullptr, nullptr, added.put()), S_OK);
    }
}

// The index counts from 0 here, one less than the position in the collection.
ComPtr<_ColorTab> SideMenuTest::tab(int index) const
{
    return comQuery<_ColorTab>(CControlHost::GetControlUnknown(m_menu->TabWindow(index)));
}

std::string SideMenuTest::caption(int index) const
{
    Bstr text;
    tab(index)->get_Caption(text.put());
    return text.utf8();
}

bool SideMenuTest::selected(int index) const
{
    // Starts as false, so a getter that fails without writing a value reads as not selected.
    VARIANT_BOOL value = VARIANT_FALSE;
    tab(index)->get_Selected(&value);
    return value != VARIANT_FALSE;
}

bool SideMenuTest::enabled(int index) const
{
    VARIANT_BOOL value = VARIANT_FALSE;
    tab(index)->get_Enabled(&value);
    return value != VARIANT_FALSE;
}

RECT SideMenuTest::placeOf(HWND window) const { return duve::testing::rectIn(window); }

} // namespace xedgemenu::testing
