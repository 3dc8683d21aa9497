// The main window's state as the user meets it, in one process with the frame on the simulated
// platform and real input: Start's colour and the real-time button through a measurement, the title
// after a change of mode in the setup, and the side buttons pressed from the keyboard.

#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/HookApi.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::kReadyFace;
using frame_testing::kRunningFace;
using setup_testing::ModalStep;
using setup_testing::TapControl;

// What the bar drew for one button, in order: pressed or not, and which face.
struct Drawn {
    bool pressed;
    int face;
};
CXQvtButtonBar* g_bar = nullptr;
int g_watched = -1;
std::vector<Drawn> g_drawn;

LRESULT watchDrawing(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && g_bar && sent->hwnd == g_bar->GetSafeHwnd() && sent->message == WM_DRAWITEM
        && static_cast<int>(sent->wParam) == static_cast<int>(CXQvtButtonBar::kFirstCommand) + g_watched)
        g_drawn.push_back({g_bar->IsPressed(g_watched), g_bar->GetState(g_watched)});
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MainWinState : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // Duve's main window on the default module, shown and initialised.
    void start() { ASSERT_NO_FATAL_FAILURE(startFrame()); }
    CXQvtButtonBar& bar() { return *m_frame->GetButtonBar(); }
    HWND button(int index) { return sideButton(index); }
    std::string title() { return std::string(m_frame->GetWindowText()); }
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
};

TEST_F(MainWinState, StartIsRedWhileItMeasuresAndRealTimeWaitsForTheMeasurement)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Start shows once the instrument is ready, drawn green.
    EXPECT_TRUE(frame_testing::pumpUntil([this] { return faceShare(side_bar::kStart, kReadyFace) > 0.5; }));
    EXPECT_TRUE(::IsWindowVisible(button(side_bar::kRealTime)));
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kRealTime))) << "no range chosen yet";
    input::tap(button(side_bar::kStart));
    input::pumpQueued();
    ASSERT_FALSE(idle());
    EXPECT_GT(faceShare(side_bar::kStart, kRunningFace), 0.5) << "measuring";
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kRealTime))) << "held by the measurement";
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return idle(); }));
    EXPECT_GT(faceShare(side_bar::kStart, kReadyFace), 0.5) << "measured";
    // The measurement chose the range that real time needs.
    EXPECT_TRUE(::IsWindowEnabled(button(side_bar::kRealTime))) << "measured";
}

// The mode chosen in the setup is the title's and the side bar's at once, not at the next start.
TEST_F(MainWinState, TheTitleAndTheSideBarFollowAModeChosenInTheSetup)
{
    ASSERT_NO_FATAL_FAILURE(start());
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
    setup_testing::tapIntoModal(button(side_bar::kSetup), {showModePage, tapAuto, TapControl(IDOK)});
    EXPECT_EQ(title().rfind("DUVE Auto", 0), 0u) << title();
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), CModeManager::kAutomatic);
    EXPECT_FALSE(::IsWindowVisible(button(side_bar::kRealTime))) << "no real time in the automatic test mode";
}

// Save is pressed for a moment by its key and comes back up; Open's key turns it to its other face
// without a press shown.
TEST_F(MainWinState, AKeyShowsAMomentaryPressOnlyOnTheButtonsOfThatMode)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(measure());
    const struct {
        const char* name;
        int key;
        int button;
        // A momentary press is drawn down on its face and only then turns; a toggle turns as it goes down.
        bool momentary;
    } cases[] = {
        {"Save", 'S', side_bar::kSave, true},
        {"Open", 'O', side_bar::kOpen, false},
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
        const win::ExpectedModalLoops answered;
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
