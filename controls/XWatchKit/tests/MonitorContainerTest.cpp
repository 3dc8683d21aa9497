/*
 * Runs the tile as a real control in a real window and checks its menu, title, errors and
 * persistence. The fixture registers the built servers plus a small scripted monitor, which the
 * tile creates by name as it would any other. Tests steer that monitor and read what reached it
 * through the shared script(), and they reach the tile both through its COM interface and through
 * the class pointer m_tile. SetUp resets the script, so no test sees the answers of another.
 */
#include "controls/XWatchKit/CXMonitorContainer.h"
#include "controls/XWatchKit/tests/TestMonitor.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using duve::testing::MemoryBag;
using duve::testing::click;

// What the test monitor answers and what it was asked.
struct MonitorScript {
    // The two answers differ by default, so a tile that mixed up the questions would fail the
    // first test.
    bool hasController = true;
    bool hasQuickTools = false;
    int quickTools = 0;
    // Kept without a reference; it serves only to compare addresses.
    IDispatch* instrument = nullptr;
    short borderStyle = 1;
};
// Shared state, because the monitor is created by name through COM and a test has no other way to
// hand it its answers.
MonitorScript& script()
{
    static MonitorScript current;
    return current;
}

// Stands in for a monitor: it answers from the script and records calls there, and it neither
// stores nor draws anything.
class CTestMonitor : public COleControl<CTestMonitor, _TestMonitor, __TestMonitor> {
public:
    static constexpr const CLSID& kClassId = CLSID_TestMonitor;
    static ServerModule& serverModule()
    {
        static ServerModule module;
        return module;
    }
    HRESULT get_HasController(VARIANT_BOOL* pVal) override { return flag(script().hasController, pVal); }
    HRESULT get_HasQuickTools(VARIANT_BOOL* pVal) override { return flag(script().hasQuickTools, pVal); }
    HRESULT ShowQuickTools() override
    {
        ++script().quickTools;
        return S_OK;
    }
    HRESULT Initialize(IDispatch* oInstrument) override
    {
        script().instrument = oInstrument;
        return S_OK;
    }
    HRESULT get_BorderStyle(SHORT* pVal) override
    {
        *pVal = script().borderStyle;
        return S_OK;
    }
    HRESULT put_BorderStyle(SHORT newVal) override
    {
        script().borderStyle = newVal;
        return S_OK;
    }
    void DoPropExchange(CPropExchange*) override { }
    void OnDraw(CDC*, const CRect&) override { }

private:
    static HRESULT flag(bool value, VARIANT_BOOL* pVal)
    {
        *pVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
};

// The program name here is the one the tests pass to CreateChild.
const server::ClassEntry kTestClasses[] = {
    {CLSID_TestMonitor, "WatchKitTest.TestMonitor", "", "TestMonitor", "Apartment", true,
        ClassFactory<CTestMonitor>::getClassObject},
};

// IsWindowEnabled reads the item's own state, so it works while the menu is closed and the items
// are hidden.
bool enabled(HWND window) { return window && ::IsWindowEnabled(window); }

class MonitorTile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"XWatchKit", "ReraBattery", "Rera3DCtrl", "XHostBox"});
        // The test's own class has to be registered and then served from this process before
        // CreateChild can find it by name.
        ASSERT_EQ(server::registerServer(kTestClasses, server::modulePathOf(&kTestClasses)), S_OK);
        ASSERT_EQ(server::serveClasses(kTestClasses, CLSCTX_INPROC_SERVER), S_OK);
    }
    void SetUp() override
    {
        script() = MonitorScript{};
        // The form must be visible, because IsMenuOpen and the header checks use IsWindowVisible,
        // which is false below a hidden parent.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Creates a tile by program name or class id, loading it from the bag if one is given, and
    // sets m_window and m_tile for the helpers.
    ComPtr<_XMonitorContainer> place(IPropertyBag* bag = nullptr, LPCTSTR name = "XWatchKit.XMonitorContainer")
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, 218, 132), 9, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        // The cast to the class works because the tile runs in this process. The pointer holds no
        // reference, so it must not be used after the window is destroyed.
        m_tile = static_cast<CXMonitorContainer*>(comQuery<IHostedControl>(control).get());
        return comQuery<_XMonitorContainer>(control);
    }
    ComPtr<DispatchSink<__XMonitorContainer>> listen(_XMonitorContainer* tile)
    {
        auto sink = DispatchSink<__XMonitorContainer>::create();
        // Each handler captures its own id by value, so m_events lists the event ids in the order
        // they were raised.
        for (DISPID id = 1; id <= 5; ++id)
            sink->on(id, [this, id](const EventArgs&) { m_events.push_back(id); });
        ComPtr<IConnectionPoint> point;
        comQuery<IConnectionPointContainer>(tile)->FindConnectionPoint(IID___XMonitorContainer, point.put());
        point->Advise(static_cast<__XMonitorContainer*>(sink.get()), &m_cookie);
        return sink;
    }
    void openMenu()
    {
        click(m_tile->MenuButtonWindow());
        // A failed assertion here ends only this helper; the calling test goes on.
        ASSERT_TRUE(m_tile->IsMenuOpen());
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    CXMonitorContainer* m_tile = nullptr;
    std::vector<DISPID> m_events;
    DWORD m_cookie = 0;
};

TEST_F(MonitorTile, TheMenuFollowsWhatTheMonitorSupports)
{
    for (LPCTSTR name : {"XWatchKit.XMonitorContainer", "{AB9D6A3B-5526-4807-B964-C5FD0DCE600E}"}) {
        auto tile = place(nullptr, name);
        ASSERT_TRUE(tile) << name;
        EXPECT_FALSE(enabled(m_tile->MenuItemWindow(0))) << "nothing hosted yet";
        EXPECT_FALSE(enabled(m_tile->MenuItemWindow(1)));
        EXPECT_TRUE(enabled(m_tile->MenuItemWindow(2)));
        ASSERT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), S_OK);
        // Only item 0 changes: the script says yes for the controller and no for the quick tools.
        EXPECT_TRUE(enabled(m_tile->MenuItemWindow(0)));
        EXPECT_FALSE(enabled(m_tile->MenuItemWindow(1)));
        ::DestroyWindow(m_window);
    }
}

TEST_F(MonitorTile, AMonitorWithoutTheQuestionsLeavesTheItemsAsTheyWere)
{
    auto tile = place();
    // Both items are first enabled by a monitor that says yes. If the second monitor's missing
    // answers were taken as false, the items would turn disabled and the checks below would
    // notice.
    script().hasQuickTools = true;
    ASSERT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), S_OK);
    ASSERT_EQ(tile->RemoveControl(), S_OK);
    EXPECT_TRUE(enabled(m_tile->MenuItemWindow(1))) << "removal keeps the items' states";
    ASSERT_EQ(tile->CreateChild(Bstr(u"prjReraBattery.ReraBattery").get()), S_OK);
    EXPECT_TRUE(enabled(m_tile->MenuItemWindow(0)));
    EXPECT_TRUE(enabled(m_tile->MenuItemWindow(1)));
}

TEST_F(MonitorTile, TheMenuClosesByItselfWhenItsTimerFires)
{
    auto tile = place();
    openMenu();
    ::SendMessageW(m_window, WM_TIMER, CXMonitorContainer::kMenuTimer, 0);
    EXPECT_FALSE(m_tile->IsMenuOpen());
    // Starts as down, so a read that changes nothing cannot pass for a raised toggle.
    VARIANT_BOOL down = VARIANT_TRUE;
    comQuery<rera3d::_ToggleButton>(CControlHost::GetControlUnknown(m_tile->MenuButtonWindow()))->get_Value(&down);
    EXPECT_EQ(down, VARIANT_FALSE) << "the toggle goes up";
    EXPECT_EQ(CXMonitorContainer::kMenuTimeout, 4000u);
}

TEST_F(MonitorTile, TheMenuTimerIsARealWindowTimer)
{
    auto tile = place();
    openMenu();
    // The platform's timer reaches the tile through the message loop; no real wait is needed to
    // see it armed: killing it answers TRUE only for a running timer.
    EXPECT_TRUE(::KillTimer(m_window, CXMonitorContainer::kMenuTimer));
    click(m_tile->MenuButtonWindow());
    EXPECT_FALSE(m_tile->IsMenuOpen()) << "a second click closes the menu";
    EXPECT_FALSE(::KillTimer(m_window, CXMonitorContainer::kMenuTimer)) << "and stops the timer";
}

// The area follows from kMenuPanel at 15 twips to the pixel: 285 / 15 = 19, 1695 / 15 = 113 and
// 1575 / 15 = 105.
TEST_F(MonitorTile, TheOpenMenuCoversTheHostedArea)
{
    auto tile = place();
    ASSERT_EQ(tile->CreateChild(Bstr(u"prjReraBattery.ReraBattery").get()), S_OK);
    // The menu panel's place: 0, 19, 113 x 105 pixels; the battery's green segments lie under it.
    const QRect menuArea(0, 19, 113, 105);
    const QRgb green = qRgb(0, 255, 0);
    const QImage closed = duve::testing::captureWindow(m_window).copy(menuArea);
    // Green must be there before the menu opens, or finding none afterwards would prove nothing.
    ASSERT_GT(duve::testing::countColour(closed, green), 0);
    openMenu();
    const QImage open = duve::testing::captureWindow(m_window).copy(menuArea);
    EXPECT_EQ(duve::testing::countColour(open, green), 0);
}

TEST_F(MonitorTile, ChoosingAnItemClosesTheMenuAndRaisesItsEvent)
{
    auto tile = place();
    auto sink = listen(tile.get());
    // Set before CreateChild, the only moment the tile asks; otherwise item 1 would stay disabled
    // and could not be clicked.
    script().hasQuickTools = true;
    ASSERT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), S_OK);
    struct Case {
        int item;
        std::vector<DISPID> events;
        int quickTools;
    };
    // Item 0 raises event 1 and item 2 raises event 3. Item 1 raises none and calls the monitor
    // instead, and its count of 1 is still there in the third case because the script is not reset
    // in between.
    const Case cases[] = {{0, {1}, 0}, {1, {}, 1}, {2, {3}, 1}};
    for (const auto& c : cases) {
        m_events.clear();
        openMenu();
        click(m_tile->MenuItemWindow(c.item));
        EXPECT_FALSE(m_tile->IsMenuOpen()) << "item " << c.item;
        // KillTimer answers FALSE only if closeMenu has already stopped the timer.
        EXPECT_FALSE(::KillTimer(m_window, CXMonitorContainer::kMenuTimer)) << "item " << c.item;
        EXPECT_EQ(m_events, c.events) << "item " << c.item;
        EXPECT_EQ(script().quickTools, c.quickTools) << "item " << c.item;
    }
    ComPtr<IDispatch> hosted;
    EXPECT_EQ(tile->get_HostedControl(hosted.put()), S_OK) << "Remove Monitor removes nothing by itself";
}

TEST_F(MonitorTile, OnlyTheHeaderRaisesClick)
{
    auto tile = place();
    auto sink = listen(tile.get());
    // The tile is inactive here, so its title is only painted and there is no header window to
    // take the click.
    click(m_window);
    EXPECT_TRUE(m_events.empty()) << "the plain title bar is no header";
    ::SetFocus(m_window);
    ASSERT_TRUE(m_tile->IsTitleActive());
    EXPECT_TRUE(::IsWindowVisible(m_tile->HeaderWindow()));
    // The header's Click is passed on by the tile as its own event 4.
    click(m_tile->HeaderWindow());
    EXPECT_EQ(m_events, std::vector<DISPID>{4});
}

TEST_F(MonitorTile, ASecondChildFailsWithTheSourceCreateChild)
{
    auto tile = place();
    ASSERT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), S_OK);
    EXPECT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), hresultOf(0x800A7530));
    // Read directly after the failing call, before another COM call can replace the thread's
    // error.
    const ErrorText error = TakeErrorText();
    EXPECT_EQ(error.source, u"CreateChild");
    EXPECT_EQ(error.description, u"Cannot create another control since another one was already created.");
}

TEST_F(MonitorTile, InitializeAndTheBorderStyleReachTheMonitorByName)
{
    auto tile = place();
    ComPtr<IDispatch> instrument;
    EXPECT_EQ(tile->Initialize(instrument.get()), hresultOf(0x800A005B)) << "no monitor yet";
    TakeErrorText();
    // Starts as a value other than 0, so the check shows that the getter really wrote its answer.
    EBORDER_STYLE style = FixedSingle;
    EXPECT_EQ(tile->get_MonitorBorderStyle(&style), S_OK);
    EXPECT_EQ(style, 0) << "no monitor reads 0";
    ASSERT_EQ(tile->CreateChild(Bstr(u"WatchKitTest.TestMonitor").get()), S_OK);
    // The monitor itself serves as the instrument, since any object with IDispatch will do and
    // only its address is compared.
    tile->get_HostedControl(instrument.put());
    EXPECT_EQ(tile->Initialize(instrument.get()), S_OK);
    EXPECT_EQ(script().instrument, instrument.get());
    tile->get_MonitorBorderStyle(&style);
    EXPECT_EQ(style, 1);
    // The tile sends the value as a LONG, and it reaches the monitor's SHORT property by name.
    tile->put_MonitorBorderStyle(static_cast<EBORDER_STYLE>(0));
    EXPECT_EQ(script().borderStyle, 0);
}

// Saves a changed tile, destroys it and loads a second one from the same bag, so the values can
// only have come through the bag.
TEST_F(MonitorTile, TheBagKeepsTheTitleAndANewTileStartsInactive)
{
    auto tile = place();
    tile->put_Caption(Bstr(u"Pressure").get());
    tile->put_Color(rera3d::EFC_ORANGE);
    tile->put_BorderStyle(FixedSingle);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(tile.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // Values equal to their defaults are left out of the bag, even though the save asks for all
    // properties.
    EXPECT_EQ(bag->m_values.count(u"ForeColor"), 0u) << "white is the default";
    EXPECT_EQ(bag->m_values.count(u"Appearance"), 0u);
    ::DestroyWindow(m_window);

    auto loaded = place(bag.get());
    ASSERT_TRUE(loaded);
    Bstr caption;
    loaded->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "Pressure");
    // The header is asked too, since the tile could hold the loaded values without having handed
    // them on.
    auto header = comQuery<rera3d::_HorzHeader>(CControlHost::GetControlUnknown(m_tile->HeaderWindow()));
    Bstr headerCaption;
    header->get_Caption(headerCaption.put());
    EXPECT_EQ(headerCaption.utf8(), "Pressure");
    // This and the style below start as something other than the expected value, so an untouched
    // output would fail.
    rera3d::RERA_FRAME_COLOR color = rera3d::EFC_BLUE;
    header->get_Color(&color);
    EXPECT_EQ(color, rera3d::EFC_ORANGE);
    EBORDER_STYLE style = None;
    loaded->get_BorderStyle(&style);
    EXPECT_EQ(style, FixedSingle);
    EXPECT_FALSE(m_tile->IsTitleActive()) << "a new tile starts inactive";
    EXPECT_FALSE(::IsWindowVisible(m_tile->HeaderWindow()));
}

} // namespace
