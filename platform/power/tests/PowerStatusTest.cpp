// The power status over a power-supply folder of the test's own: what the kernel's files say,
// the object's properties and batteries, and the events a change raises.

#include "platform/power/CPowerStatus.h"
#include "platform/power/PowerStatusDispids.h"
#include "platform/power/PowerSupplies.h"
#include "platform/power/ServerClasses.h"

#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One supply: its name and its files.
using Supply = std::pair<std::string, std::map<std::string, std::string>>;

// Points the process-wide supply folder at a temporary one for its lifetime and puts the previous
// path back afterwards. The process id in the name keeps test programs running side by side apart.
class PowerFolder {
public:
    PowerFolder() : m_folder(fs::temp_directory_path() / ("duve-power-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
        m_previous = power::SetPowerSupplyFolder(m_folder.string());
    }
    ~PowerFolder()
    {
        // Restored before the files go, so the reader is no longer pointed at a folder being
        // deleted.
        power::SetPowerSupplyFolder(m_previous);
        fs::remove_all(m_folder);
    }
    void write(const std::vector<Supply>& supplies)
    {
        // Starts from nothing, so a supply left out of the new list disappears as if unplugged.
        // With an empty list the folder itself stays missing, which the reader treats like an
        // empty one.
        fs::remove_all(m_folder);
        for (const auto& [name, files] : supplies) {
            fs::create_directories(m_folder / name);
            for (const auto& [file, text] : files)
                std::ofstream(m_folder / name / file) << text << "\n";
        }
    }

private:
    fs::path m_folder;
    std::string m_previous;
};

// The reader takes only "1" in the online file as connected.
Supply mains(bool online)
{
    return {"AC", {{"type", "Mains"}, {"online", online ? "1" : "0"}}};
}

// The status matters only when no mains or USB supply is listed; beside one, its online file
// decides.
Supply battery(const std::string& name, const std::string& capacity, const std::string& status = "Discharging")
{
    return {name, {{"type", "Battery"}, {"present", "1"}, {"capacity", capacity}, {"status", status}}};
}

// Each row replaces the whole folder, so the rows do not depend on one another. The comparison
// covers the mains flag and the charges in order, which is why the row that lists BAT1 before BAT0
// still expects 81 first.
TEST(PowerSupplies, WhatTheKernelsFilesSay)
{
    PowerFolder folder;
    const struct {
        const char* name;
        std::vector<Supply> supplies;
        power::PowerReading expected;
    } cases[] = {
        {"nothing listed: a desktop on the mains", {}, {true, {}}},
        {"mains online, one battery", {mains(true), battery("BAT0", "75")}, {true, {75}}},
        {"mains offline", {mains(false), battery("BAT0", "40")}, {false, {40}}},
        {"no mains supply, battery discharging", {battery("BAT0", "40")}, {false, {40}}},
        {"no mains supply, battery charging", {battery("BAT0", "40", "Charging")}, {true, {40}}},
        {"two batteries in name order", {battery("BAT1", "20"), battery("BAT0", "81"), mains(true)}, {true, {81, 20}}},
        {"capacity beyond 100 is full", {mains(true), battery("BAT0", "140")}, {true, {100}}},
        {"unreadable capacity leaves the battery out", {mains(true), battery("BAT0", "n/a")}, {true, {}}},
        {"absent battery", {mains(true), {"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "50"}}}},
            {true, {}}},
        {"USB power counts as external", {{"usb", {{"type", "USB"}, {"online", "1"}}}, battery("BAT0", "9")},
            {true, {9}}},
    };
    for (const auto& test : cases) {
        folder.write(test.supplies);
        EXPECT_EQ(power::ReadPowerSupplies(), test.expected) << test.name;
    }
}

// Covers the empty list, which must not divide by zero, and rounding both ways: 1 and 2 give (3 +
// 1) / 2 = 2, while 100, 0 and 0 give (100 + 1) / 3 = 33.
TEST(PowerSupplies, TheChargeIsTheRoundedMeanOfTheBatteries)
{
    const struct {
        std::vector<int> charges;
        int expected;
    } cases[] = {{{}, 0}, {{75}, 75}, {{81, 20}, 51}, {{1, 2}, 2}, {{100, 0, 0}, 33}};
    for (const auto& test : cases)
        EXPECT_EQ((power::PowerReading{true, test.charges}.charge()), test.expected);
}

// Creates the object through COM as a client would and records its events as short strings, so
// that a step can compare both their values and their order.
class PowerStatusObject : public testing::Test {
protected:
    // Served from this program: the supply folder the test names is this copy's.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(server::registerInProcess(power::serverClasses(), power::serverTypeLib()), S_OK);
    }

    // Write the folder before calling this: the object takes its first reading while it is being
    // created, and later events are differences from that reading.
    ComPtr<IStatusBarHost> create()
    {
        ComPtr<IStatusBarHost> host;
        EXPECT_EQ(CoCreateInstance(CLSID_PowerStatus, nullptr, CLSCTX_ALL, IStatusBarHost::iid, host.putVoid()), S_OK);
        return host;
    }

    void advise(IStatusBarHost* host)
    {
        // The handlers capture the fixture and append to its event list, so the connection has to
        // end before the fixture does; TearDown sees to that.
        m_sink = DispatchSink<_IStatusBarHostEvents>::create();
        m_sink->on(dispid::_IStatusBarHostEvents::MainsChanged,
            [this](const EventArgs& args) { m_events.push_back("mains " + std::to_string(args.toLong(0))); });
        m_sink->on(dispid::_IStatusBarHostEvents::ChargeChanged,
            [this](const EventArgs& args) { m_events.push_back("charge " + std::to_string(args.toLong(0))); });
        m_sink->on(dispid::_IStatusBarHostEvents::BatteryCountChanged,
            [this](const EventArgs& args) { m_events.push_back("batteries " + std::to_string(args.toLong(0))); });
        m_sink->on(dispid::_IStatusBarHostEvents::LowCharge, [this](const EventArgs&) { m_events.push_back("low"); });
        ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(host->QueryInterface(IConnectionPointContainer::iid, container.putVoid()), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(_IStatusBarHostEvents::iid, m_point.put()), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<IDispatch*>(m_sink.get()), &m_cookie), S_OK);
    }

    void TearDown() override
    {
        // The point is null in tests that never called advise, and there is nothing to disconnect
        // then.
        if (m_point)
            m_point->Unadvise(m_cookie);
    }

    // Declared first and so destroyed last, after the sink and the connection point are released.
    PowerFolder m_folder;
    ComPtr<DispatchSink<_IStatusBarHostEvents>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

// Two batteries tell the mean from the single charges: 75 and 25 give 50, while the collection
// still reports each one by index.
TEST_F(PowerStatusObject, ReadsMainsChargeAndBatteriesAsTheStatusBarDoes)
{
    m_folder.write({mains(true), battery("BAT0", "75"), battery("BAT1", "25")});
    auto host = create();
    ASSERT_TRUE(host);
    VARIANT_BOOL connected = VARIANT_FALSE;
    LONG charge = -1;
    ASSERT_EQ(host->get_MainsConnected(&connected), S_OK);
    ASSERT_EQ(host->get_Charge(&charge), S_OK);
    EXPECT_EQ(connected, VARIANT_TRUE);
    EXPECT_EQ(charge, 50);
    ComPtr<IBatteries> batteries;
    ASSERT_EQ(host->get_Batteries(batteries.put()), S_OK);
    LONG count = 0;
    LONG second = 0;
    ASSERT_EQ(batteries->get_Count(&count), S_OK);
    // Index 1 is BAT1, as supplies are sorted by path.
    ASSERT_EQ(batteries->get_Charge(1, &second), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(second, 25);
    // With two batteries, 2 is the first index past the end; a negative index is refused the same
    // way.
    EXPECT_EQ(batteries->get_Charge(2, &second), E_INVALIDARG);
    EXPECT_EQ(batteries->get_Charge(-1, &second), E_INVALIDARG);
    // The E_POINTER thrown inside the getter's method frame reaches the caller as an ordinary
    // return value.
    EXPECT_EQ(host->get_Charge(nullptr), E_POINTER);
}

// Walks one object through a series of supply states. Each row is compared with the row before it,
// so their order matters, and the first repeats the state at creation to show that no change
// raises no event.
TEST_F(PowerStatusObject, ARefreshRaisesAnEventForEachChangeAndLowChargeOnceOnBattery)
{
    m_folder.write({mains(true), battery("BAT0", "60")});
    auto host = create();
    ASSERT_TRUE(host);
    advise(host.get());
    // "mains -1" is VARIANT_TRUE read as a long. Low charge comes at exactly 10, not again at 8,
    // and once more when the mains goes off at 8. Removing the battery drops the charge to 0
    // without a low event, because that needs at least one battery.
    const struct {
        std::vector<Supply> supplies;
        std::vector<std::string> expected;
    } steps[] = {
        {{mains(true), battery("BAT0", "60")}, {}},
        {{mains(false), battery("BAT0", "60")}, {"mains 0"}},
        {{mains(false), battery("BAT0", "10")}, {"charge 10", "low"}},
        {{mains(false), battery("BAT0", "8")}, {"charge 8"}},
        {{mains(true), battery("BAT0", "8")}, {"mains -1"}},
        {{mains(false), battery("BAT0", "8")}, {"mains 0", "low"}},
        {{mains(false)}, {"charge 0", "batteries 0"}},
    };
    for (const auto& step : steps) {
        // Cleared for each step, so the list holds only what this Refresh raised.
        m_events.clear();
        m_folder.write(step.supplies);
        ASSERT_EQ(host->Refresh(), S_OK);
        // Can be checked at once because Refresh raises its events before it returns. The expected
        // order follows update: mains, charge, battery count, then low charge.
        EXPECT_EQ(m_events, step.expected);
    }
}

} // namespace
