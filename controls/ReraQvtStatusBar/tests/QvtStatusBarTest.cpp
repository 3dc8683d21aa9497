/*
 * Hosts the status bar on a plain window and checks it against a clock that the tests set by hand.
 * The fixture installs the clock before a bar is placed, because creating one already reads the
 * time, and tests move it by assigning m_now and calling tick(). Results are read from the child
 * windows by id as well as from the bar's properties, to show that values really arrive there. The
 * ids run from 1: status, lockout, date, time, battery.
 */
#include "controls/ReraQvtStatusBar/CQvtStatusBar.h"
#include "controls/ReraQvtStatusBar/ReraQvtStatusBarDispids.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/vbrt/StatusBarClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using duve::testing::MemoryBag;

std::time_t at(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Lets mktime decide whether daylight saving applies, so the hour given is the hour the bar
    // shows in any time zone.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::string text(HRESULT (_QvtStatusBar::*getter)(BSTR*), _QvtStatusBar* bar)
{
    Bstr value;
    (bar->*getter)(value.put());
    return value.utf8();
}

// Asks the child panel itself and bypasses the bar's getters, which the date and time do not have.
// A child that is not a panel gives an empty text.
std::string windowText(HWND parent, int id)
{
    IUnknown* control = CControlHost::GetControlUnknown(::GetDlgItem(parent, id));
    auto panel = comQuery<rera3d::_ReraPanel>(control);
    Bstr caption;
    if (panel)
        panel->get_Caption(caption.put());
    return caption.utf8();
}

// Positions are relative to the bar's top left corner, so they do not depend on where the parent
// stands on the screen.
RECT childRect(HWND bar, int id)
{
    RECT rect{};
    HWND child = ::GetDlgItem(bar, id);
    ::GetWindowRect(child, &rect);
    RECT origin{};
    ::GetWindowRect(bar, &origin);
    return RECT{rect.left - origin.left, rect.top - origin.top, rect.right - origin.left, rect.bottom - origin.top};
}

class StatusBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ReraQvtStatusBar", "ReraBattery", "Rera3DCtrl"}); }
    void SetUp() override
    {
        m_now = at(2026, 3, 14, 10, 15, 5);
        // The clock reads m_now at each call, so assigning the member is enough to move the time.
        SetStatusBarClock([this] { return m_now; });
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 700, 60, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window goes first, while the clock still works. The clock is then reset because it
        // captures this fixture, which is about to end.
        m_parent.DestroyWindow();
        SetStatusBarClock({});
    }

    ComPtr<_QvtStatusBar> place(int width = 656, int height = 32, IPropertyBag* bag = nullptr,
        LPCTSTR name = "ReraQvtStatusBar.QvtStatusBar")
    {
        HRESULT hr = E_FAIL;
        // The default size of 656 by 32 is what the expected rectangles are computed from. A bag
        // makes the bar load its state; without one it starts as new.
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, width, height), 2822, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return m_window ? comQuery<_QvtStatusBar>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }
    // Delivers the timer message directly, with the id the bar uses, so no test waits for a real
    // second.
    void tick() { ::SendMessageW(m_window, WM_TIMER, 1, 0); }

    CWnd m_parent;
    HWND m_window = nullptr;
    std::time_t m_now = 0;
};

TEST_F(StatusBar, ANewBarShowsReadyTheBatteryAndTheClock)
{
    auto bar = place(656, 32, nullptr, "{EBB182F8-9B90-48CC-B9C2-CB442B2EA020}");
    ASSERT_TRUE(bar);
    EXPECT_EQ(text(&_QvtStatusBar::get_StatusText, bar.get()), "Ready");
    EXPECT_EQ(text(&_QvtStatusBar::get_LockoutModeText, bar.get()), "");
    VARIANT_BOOL visible = VARIANT_FALSE;
    bar->get_BatteryVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE);
    EXPECT_EQ(windowText(m_window, 3), ShortDateText(m_now));
    EXPECT_EQ(windowText(m_window, 4), ClockTimeText(m_now));
    // The minutes are 15 in both the 12-hour and the 24-hour form, so this holds in either locale.
    EXPECT_NE(windowText(m_window, 4).find("15"), std::string::npos);
}

// The row is listed from right to left, as it is computed: the time panel ends at 654, 2 pixels
// short of 656, and each neighbour ends 2 pixels before the next begins. Hiding the battery may
// change the status panel's right edge only, from 263 to 413.
TEST_F(StatusBar, TheRowKeepsTwoPixelsBetweenItsChildrenAndOnlyTheStatusGrows)
{
    auto bar = place();
    ASSERT_TRUE(bar);
    const std::pair<int, RECT> expected[] = {
        {4, {595, 2, 654, 30}}, {3, {504, 2, 593, 30}}, {2, {415, 2, 502, 30}}, {5, {265, 2, 413, 30}}, {1, {2, 2, 263, 30}}};
    for (const auto& [id, rect] : expected) {
        RECT actual = childRect(m_window, id);
        EXPECT_EQ(actual.left, rect.left) << "child " << id;
        EXPECT_EQ(actual.top, rect.top) << "child " << id;
        EXPECT_EQ(actual.right, rect.right) << "child " << id;
        EXPECT_EQ(actual.bottom, rect.bottom) << "child " << id;
    }
    bar->put_BatteryVisible(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_window, 5)));
    EXPECT_EQ(childRect(m_window, 1).right, 413) << "the status reaches to 2 pixels short of the lockout panel";
    bar->put_BatteryVisible(VARIANT_TRUE);
    EXPECT_EQ(childRect(m_window, 1).right, 263);

    ::MoveWindow(m_window, 0, 0, 300, 5, TRUE);
    RECT client{};
    ::GetClientRect(m_window, &client);
    // The width comes from 87 + 89 + 59 + 148 for the fixed children and 50 more. The bar enlarges
    // itself, first to this width and then to 8 pixels in height, which leaves 4 for a child.
    EXPECT_EQ(client.right, 433) << "6495 twips: the fixed children and 50 pixels";
    EXPECT_EQ(client.bottom, 8);
    EXPECT_EQ(childRect(m_window, 4).bottom - childRect(m_window, 4).top, 4);
}

TEST_F(StatusBar, TheClockRewritesThePanelsOnlyWhenTheMinuteOrTheDayChanges)
{
    auto bar = place();
    const std::string firstTime = windowText(m_window, 4);
    auto time = comQuery<rera3d::_ReraPanel>(CControlHost::GetControlUnknown(::GetDlgItem(m_window, 4)));
    ASSERT_TRUE(time);
    // Text written from outside shows whether a tick writes at all: it survives a tick that
    // changes nothing and is replaced by one that does.
    Bstr marker = Bstr::fromUtf8("marker");
    time->put_Caption(marker.get());
    // From 10:15:05 this gives 10:15:35, still the same minute. The next 30 seconds reach
    // 10:16:05.
    m_now += 30;
    tick();
    EXPECT_EQ(windowText(m_window, 4), "marker") << "the same minute writes nothing";
    m_now += 30;
    tick();
    EXPECT_EQ(windowText(m_window, 4), ClockTimeText(m_now));
    EXPECT_NE(windowText(m_window, 4), firstTime);
    const std::string firstDate = windowText(m_window, 3);
    // The time panel last showed 10:16, so the minute text is unchanged and the date alone has to
    // cause the update.
    m_now = at(2026, 3, 15, 10, 16, 10);
    tick();
    EXPECT_EQ(windowText(m_window, 3), ShortDateText(m_now)) << "the next day with the same minute";
    EXPECT_NE(windowText(m_window, 3), firstDate);
}

// Clicks the battery's own window, so the event has to pass from the battery through the bar's
// sink to the test's. The click on the status panel shows that other children do not raise it.
TEST_F(StatusBar, ABatteryClickReachesAnAdvisedSink)
{
    auto bar = place();
    int clicks = 0;
    auto sink = DispatchSink<__QvtStatusBar>::create();
    sink->on(dispid::__QvtStatusBar::BatteryClick, [&](const EventArgs&) { ++clicks; });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(bar.get())->FindConnectionPoint(IID___QvtStatusBar, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__QvtStatusBar*>(sink.get()), &cookie), S_OK);
    HWND battery = ::GetDlgItem(m_window, 5);
    ::SendMessageW(battery, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(battery, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(clicks, 1);
    ::SendMessageW(::GetDlgItem(m_window, 1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(::GetDlgItem(m_window, 1), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(clicks, 1) << "a click on the status text is no battery click";
    point->Unadvise(cookie);
}

// Runs in two halves: puts on a live bar, then a save and a load into a new one. The bag must hold
// what the children show, so the battery value is read back after each limit is tried.
TEST_F(StatusBar, PutsReachTheChildrenAndTheBagKeepsWhatTheyShow)
{
    auto bar = place();
    std::vector<DISPID> changes;
    CControlHost::GetSite(m_window)->SetPropertyChangedHandler([&](DISPID id) { changes.push_back(id); });
    bar->put_StatusText(Bstr::fromUtf8("Acquiring").get());
    bar->put_LockoutModeText(Bstr::fromUtf8("Remote").get());
    bar->put_BatteryValue(150);
    LONG value = 0;
    bar->get_BatteryValue(&value);
    // 150 was put; the bar answers with what the battery accepted, not with the number it was
    // given.
    EXPECT_EQ(value, 100);
    bar->put_BatteryValue(-5);
    bar->get_BatteryValue(&value);
    EXPECT_EQ(value, 0) << "the battery's own limit";
    bar->put_BatteryValue(40);
    bar->put_BatteryPlugged(VARIANT_TRUE);
    // One notification for each put, in the order of the calls: status, lockout, three battery
    // values, plugged. Values that the battery limits are announced too.
    EXPECT_EQ(changes, (std::vector<DISPID>{0x68030002, 0x68030001, 0x68030003, 0x68030003, 0x68030003, 0x68030004}));
    EXPECT_EQ(windowText(m_window, 1), "Acquiring");
    bar->put_HelpFile(Bstr::fromUtf8("duve.hlp").get());
    EXPECT_EQ(text(&_QvtStatusBar::get_HelpFile, bar.get()), "duve.hlp");
    bar->put_HelpID(4711);
    EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(m_window, 5))->GetWindowContextHelpId(), 4711u);
    bar->put_Enabled(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_window, 5)));

    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(bar.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"HelpFile"), 0u);
    // Taking the entry out makes the load use the property's default. VariantClear releases the
    // stored string before the entry goes.
    VariantClear(&bag->m_values[u"LockoutModeText"]);
    bag->m_values.erase(u"LockoutModeText");
    // The bar was saved disabled; without this the loaded one would be disabled too.
    VariantClear(&bag->m_values[u"Enabled"]);
    bag->m_values.erase(u"Enabled");
    // Ends the first bar and its parent, so the loaded bar gets a fresh window. TearDown destroys
    // the second parent.
    m_parent.DestroyWindow();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 700, 60, nullptr, nullptr));
    auto loaded = place(656, 32, bag.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(text(&_QvtStatusBar::get_StatusText, loaded.get()), "Acquiring");
    EXPECT_EQ(text(&_QvtStatusBar::get_LockoutModeText, loaded.get()), "Local") << "missing from the bag";
    loaded->get_BatteryValue(&value);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(windowText(m_window, 4), "") << "a loaded bar waits for its first tick";
    tick();
    EXPECT_EQ(windowText(m_window, 4), ClockTimeText(m_now));
}

} // namespace
