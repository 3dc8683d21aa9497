// The main window's state as the user meets it, in one process with the frame on the simulated
// platform and real input: Start's colour and the real-time button through a measurement, the title
// after a change of mode in the setup, and the side buttons pressed from the keyboard.

#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CSideButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/Capture.h"
#include "platform/win/HookApi.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using setup_testing::ModalStep;
using setup_testing::TapControl;

constexpr int kRealTime = 2;
constexpr int kOpen = 3;
constexpr int kSave = 4;
constexpr int kSetup = 6;
constexpr int kStart = 10;
constexpr auto kRunLimit = std::chrono::minutes(4);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

int answerBox(HWND, std::u16string_view, std::u16string_view, UINT)
{
    return IDOK;
}

// What the bar drew for one button, in order: pressed or not, and which face.
struct Drawn {
    bool pressed;
    int face;
};
CSideButtonBar* g_bar = nullptr;
int g_watched = -1;
std::vector<Drawn> g_drawn;

LRESULT watchDrawing(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && g_bar && sent->hwnd == g_bar->GetSafeHwnd() && sent->message == WM_DRAWITEM
        && static_cast<int>(sent->wParam) == static_cast<int>(CSideButtonBar::kFirstCommand) + g_watched)
        g_drawn.push_back({g_bar->IsPressed(g_watched), g_bar->GetState(g_watched)});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MainWinState : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
    }
    void SetUp() override
    {
        SetMessageBoxHook(answerBox);
        m_folder = input::makeScratchFolder("duve-main-win-state");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (m_folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            (m_folder / "data").string() + "/");
    }
    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_window))
            m_frame->DestroyWindow();
        SetMessageBoxHook(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Duve's main window on the default module, shown and initialised.
    void start()
    {
        ProgramCommandLine() = "NOSHELL /URL:0.0.0.1";
        m_frame = new CMainWin;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_window = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
        ASSERT_TRUE(input::pumpUntil([this] { return m_frame->GetSourcePage() != nullptr; }, kRunLimit));
    }
    CSideButtonBar& bar() { return *m_frame->GetButtonBar(); }
    HWND button(int index) { return bar().GetButton(index)->GetSafeHwnd(); }
    bool idle() const { return !m_frame->IsMeasuring(); }
    void measure()
    {
        input::tap(button(kStart));
        input::pumpQueued();
        ASSERT_TRUE(input::pumpUntil([this] { return idle(); }, kRunLimit));
    }
    std::string title() { return std::string(m_frame->GetWindowText()); }
    // The share of a button's face in that colour, from its picture.
    double faceShare(int index, QRgb colour)
    {
        const auto path = m_folder / "button.png";
        EXPECT_TRUE(captureWindowToPng(button(index), path.string()));
        const QImage shot(QString::fromStdString(path.string()));
        return shot.isNull() ? 0.0
                             : double(input::countColour(shot, shot.rect(), colour)) / (shot.width() * shot.height());
    }
    // The queue handled as the program's loop does: the frame's keyboard commands first.
    void pumpWithAccelerators()
    {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (m_frame->PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    std::filesystem::path m_folder;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
};

TEST_F(MainWinState, StartIsRedWhileItMeasuresAndRealTimeWaitsForTheMeasurement)
{
    start();
    EXPECT_GT(faceShare(kStart, kGreen), 0.5);
    EXPECT_TRUE(::IsWindowVisible(button(kRealTime)));
    EXPECT_FALSE(::IsWindowEnabled(button(kRealTime))) << "no range chosen yet";
    input::tap(button(kStart));
    input::pumpQueued();
    ASSERT_FALSE(idle());
    EXPECT_GT(faceShare(kStart, kRed), 0.5) << "measuring";
    EXPECT_FALSE(::IsWindowEnabled(button(kRealTime))) << "held by the measurement";
    ASSERT_TRUE(input::pumpUntil([this] { return idle(); }, kRunLimit));
    EXPECT_GT(faceShare(kStart, kGreen), 0.5) << "measured";
    // The measurement chose the range that real time needs.
    EXPECT_TRUE(::IsWindowEnabled(button(kRealTime))) << "measured";
}

// The mode chosen in the setup is the title's and the side bar's at once, not at the next start.
TEST_F(MainWinState, TheTitleAndTheSideBarFollowAModeChosenInTheSetup)
{
    start();
    EXPECT_EQ(title().rfind("DUVE Advanced", 0), 0u) << title();
    const auto showModePage = [](HWND dialog) {
        auto* sheet = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandlePermanent(dialog))->GetSheet();
        for (int index = 0; index < sheet->GetPageCount(); ++index) {
            if (sheet->GetSetupPage(index)->GetSafeHwnd() && ::GetDlgItem(sheet->GetSetupPage(index)->GetSafeHwnd(), IDC_MODE_AUTO)) {
                RECT tab{};
                sheet->GetTabControl()->GetItemRect(index, &tab);
                input::tap(sheet->GetTabControl()->GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
                return;
            }
        }
    };
    const auto tapAuto = [](HWND dialog) {
        auto* sheet = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandlePermanent(dialog))->GetSheet();
        for (int index = 0; index < sheet->GetPageCount(); ++index) {
            if (HWND page = sheet->GetSetupPage(index)->GetSafeHwnd(); page && ::IsWindowVisible(page)) {
                if (HWND automatic = ::GetDlgItem(page, IDC_MODE_AUTO))
                    input::tap(automatic);
            }
        }
    };
    setup_testing::tapIntoModal(button(kSetup), {showModePage, tapAuto, TapControl(IDOK)});
    EXPECT_EQ(title().rfind("DUVE Auto", 0), 0u) << title();
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), CModeManager::kAutomatic);
    EXPECT_FALSE(::IsWindowVisible(button(kRealTime))) << "no real time in the automatic test mode";
}

// Save is pressed for a moment by its key and comes back up; Open's key turns it to its other face
// without a press shown.
TEST_F(MainWinState, AKeyShowsAMomentaryPressOnlyOnTheButtonsOfThatMode)
{
    start();
    measure();
    const struct {
        const char* name;
        int key;
        int button;
        // A momentary press is drawn down on its face and only then turns; a toggle turns as it goes down.
        bool momentary;
    } cases[] = {
        {"Save", 'S', kSave, true},
        {"Open", 'O', kOpen, false},
    };
    g_bar = &bar();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, watchDrawing, nullptr, GetCurrentThreadId());
    for (const auto& c : cases) {
        ASSERT_TRUE(::IsWindowEnabled(button(c.button))) << c.name;
        const int face = bar().GetState(c.button);
        g_watched = c.button;
        g_drawn.clear();
        // A dialog the command opens is left at once.
        const UINT_PTR closer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            if (HWND active = ::GetActiveWindow(); active && active != ::GetAncestor(g_bar->GetSafeHwnd(), GA_ROOT))
                ::PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        });
        INPUT keys[4];
        keys[0].ki.wVk = VK_CONTROL;
        keys[1].ki.wVk = static_cast<WORD>(c.key);
        keys[2].ki.wVk = static_cast<WORD>(c.key);
        keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
        keys[3].ki.wVk = VK_CONTROL;
        keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(4, keys, sizeof(INPUT));
        pumpWithAccelerators();
        ::KillTimer(nullptr, closer);
        ASSERT_FALSE(g_drawn.empty()) << c.name;
        EXPECT_TRUE(g_drawn.front().pressed) << c.name << ": drawn pressed first";
        EXPECT_EQ(g_drawn.front().face, c.momentary ? face : 1 - face) << c.name << ": the face first drawn pressed";
        // The command done, the frame sets the button back.
        EXPECT_EQ(bar().GetState(c.button), face) << c.name;
        EXPECT_FALSE(bar().IsPressed(c.button)) << c.name;
        EXPECT_FALSE(g_drawn.back().pressed) << c.name << ": drawn up at the end";
    }
    UnhookWindowsHookEx(hook);
    g_bar = nullptr;
}

} // namespace
