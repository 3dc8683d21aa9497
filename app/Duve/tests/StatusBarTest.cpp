// Duve's status bar in the frame: the lockout mode the shell's application registry reports
// becomes "Local" or "Remote" (or nothing), the shell's battery reports and the platform's power
// status drive the battery indicator, and the status text reaches the hosted control.

#include "app/Duve/frame/CCustomStatusBarDuve.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/power/PowerSupplies.h"
#include "platform/power/ServerClasses.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/shell/ShellStandIn.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool pumpForStatusUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!condition()) {
        // The limit is looked at only between two drains of the queue, so a handler that blocks is
        // not interrupted by it.
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// Answers OK at once, so that a message box cannot hold up an unattended run.
int answerStatusBox(HWND, std::u16string_view, std::u16string_view, UINT) { return IDOK; }

// A power-supply folder of the test's own, as the kernel would list the supplies.
class PowerFolder {
public:
    using Files = std::map<std::string, std::string>;

    // The process id keeps parallel runs apart. Two objects alive at once in one process would
    // share the folder, so they must follow one another.
    PowerFolder() : m_folder(fs::temp_directory_path() / ("duve-status-power-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
        m_previous = power::SetPowerSupplyFolder(m_folder.string());
    }
    ~PowerFolder()
    {
        // The earlier folder is put back first, so the setting never names a deleted one.
        power::SetPowerSupplyFolder(m_previous);
        fs::remove_all(m_folder);
    }
    void add(const std::string& name, const Files& files)
    {
        fs::create_directories(m_folder / name);
        for (const auto& [file, text] : files)
            std::ofstream(m_folder / name / file) << text << "\n";
    }

private:
    fs::path m_folder;
    std::string m_previous;
};

// Serves both as a reading and as an expected row; the brace lists in the tests depend on the
// member order.
struct Battery {
    bool visible = false;
    LONG value = -1;
    bool plugged = false;
};

// The getters' results are not checked: one that fails without writing leaves hidden, unplugged or
// -1, which is no valid percentage.
Battery batteryOf(_QvtStatusBar* bar)
{
    VARIANT_BOOL visible = VARIANT_FALSE;
    VARIANT_BOOL plugged = VARIANT_FALSE;
    Battery battery;
    bar->get_BatteryVisible(&visible);
    bar->get_BatteryPlugged(&plugged);
    bar->get_BatteryValue(&battery.value);
    battery.visible = visible != VARIANT_FALSE;
    battery.plugged = plugged != VARIANT_FALSE;
    return battery;
}

class StatusBarTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers(
            {"HiveFile", "LaunchTicket", "ReraQvtStatusBar", "Rera3DCtrl", "ReraBattery"});
        // The power status is served from this program: the supply folder the test names is this copy's.
        ASSERT_EQ(server::registerInProcess(power::serverClasses(), power::serverTypeLib()), S_OK);
    }
    void SetUp() override { SetMessageBoxHook(answerStatusBox); }
    // The frame goes first, while the shell and the hook still exist; the hook is removed last so
    // that boxes raised on the way are still answered.
    void TearDown() override
    {
        if (m_frame && IsWindow(m_frameWindow))
            m_frame->DestroyWindow();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        m_shell.reset();
        registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
        SetMessageBoxHook(nullptr);
    }

    // True means the bar and its hosted control both exist, which the tests rely on when they
    // dereference them. The command line is set before the frame is constructed.
    bool createFrame(const char* commandLine)
    {
        ProgramCommandLine() = commandLine;
        m_frame = new CMainWinEnhancedToolBar;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
            m_frame = nullptr;
            return false;
        }
        m_frameWindow = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
        return m_frame->GetDuveStatusBar() && m_frame->GetDuveStatusBar()->GetControl();
    }
    CCustomStatusBarDuve& bar() { return *m_frame->GetDuveStatusBar(); }

    std::unique_ptr<ShellStandIn> m_shell;
    CMainWin* m_frame = nullptr;
    // A copy of the handle, so TearDown can ask whether the window still exists without reading it
    // from the frame object.
    HWND m_frameWindow = nullptr;
};

TEST_F(StatusBarTest, TheShellsLockoutModeShowsAsLocalOrRemote)
{
    m_shell = ShellStandIn::create();
    ASSERT_TRUE(m_shell);
    ASSERT_TRUE(createFrame("SLOT:1 /RUNAPPID:5"));
    EXPECT_EQ(bar().GetLockoutText(), "Local") << "before the shell reports a mode";
    // The lockout mode is addressed to application id 5, the one on the command line, so the
    // registration must have arrived before anything is sent.
    ASSERT_TRUE(pumpForStatusUntil([&] { return !m_shell->registrations().empty(); }));

    // Neighbouring rows expect different texts, and the first differs from the initial "Local", so
    // a bar that kept its old text would fail at every row.
    const struct {
        long mode;
        const char* text;
    } cases[] = {
        { 2, "Remote" }, { 3, "Local" }, { 1, "Remote" }, { 4, "" }, { 0, "Local" }, { -1, "" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_shell->sendLockoutMode(5, c.mode)) << c.mode;
        // Waits for the stored mode rather than the text, so a wrong text shows up in the
        // comparison below and not as a timeout.
        ASSERT_TRUE(pumpForStatusUntil([&] { return m_frame->GetShellLockoutMode() == c.mode; })) << c.mode;
        EXPECT_EQ(bar().GetLockoutText(), c.text) << "mode " << c.mode;
    }
}

TEST_F(StatusBarTest, TheStatusTextReachesTheControl)
{
    ASSERT_TRUE(createFrame("SLOT:1 NOSHELL"));
    m_frame->ReportStatus("Acquisition in progress");
    EXPECT_EQ(bar().GetStatusText(), "Acquisition in progress");
    EXPECT_EQ(m_frame->GetStatusText(), "Acquisition in progress");
}

TEST_F(StatusBarTest, TheShellsBatteryReportShowsTheIndicator)
{
    // An empty folder hides the batteries of the machine running the test.
    PowerFolder folder;
    ASSERT_TRUE(createFrame("SLOT:1 NOSHELL"));
    ASSERT_FALSE(batteryOf(bar().GetControl()).visible) << "no battery listed";
    // Plug value 2 expects unplugged, so treating every nonzero value as plugged would fail.
    const struct {
        WPARAM plug;
        LPARAM percent;
        bool plugged;
    } reports[] = { { 1, 37, true }, { 0, 80, false }, { 2, 5, false } };
    for (const auto& report : reports) {
        // SendMessage returns after the handler has run, so the control can be read without
        // pumping.
        m_frame->SendMessage(shell::kBatteryMessage, report.plug, report.percent);
        const auto battery = batteryOf(bar().GetControl());
        EXPECT_TRUE(battery.visible) << report.percent;
        EXPECT_EQ(battery.value, report.percent);
        EXPECT_EQ(battery.plugged, report.plugged) << "plug value " << report.plug;
    }
}

TEST_F(StatusBarTest, ThePowerStatusShowsTheBatteryOnlyWhenOneIsListed)
{
    // Both battery rows write the status "Discharging", so the expected plugged flag follows the
    // mains alone: online "1" gives true, "0" gives false.
    const struct {
        const char* name;
        bool withBattery;
        bool mainsOnline;
        Battery expected;
    } cases[] = {
        { "mains alone: no indicator", false, true, { false, -1, false } },
        { "a battery on the mains", true, true, { true, 64, true } },
        { "a battery without the mains", true, false, { true, 64, false } },
    };
    for (const auto& c : cases) {
        PowerFolder folder;
        folder.add("AC", { { "type", "Mains" }, { "online", c.mainsOnline ? "1" : "0" } });
        if (c.withBattery)
            folder.add("BAT0", { { "type", "Battery" }, { "present", "1" }, { "capacity", "64" }, { "status", "Discharging" } });
        ASSERT_TRUE(createFrame("SLOT:1 NOSHELL")) << c.name;
        const auto battery = batteryOf(bar().GetControl());
        EXPECT_EQ(battery.visible, c.expected.visible) << c.name;
        // With no indicator the value and plug state are not compared, so the -1 in the first row
        // is only a filler.
        if (c.expected.visible) {
            EXPECT_EQ(battery.value, c.expected.value) << c.name;
            EXPECT_EQ(battery.plugged, c.expected.plugged) << c.name;
        }
        // The next case overwrites the pointer, so this frame is closed here, before its supply
        // folder is removed; a case that stops early leaves it to TearDown.
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

} // namespace
