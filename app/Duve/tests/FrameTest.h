#pragma once
// Duve's main window in the test's own process, started as the frame tests start it: shell folders
// of a scratch folder, message boxes answered and kept, dialogs answered with queued real taps.

#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/mainwin/SideBarRights.h"
#include "app/Duve/tests/WindowEndWatch.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <QColor>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPropertyPageDuveAdvanced;

namespace frame_testing {

// Only a hang reaches it, on a loaded machine as well.
inline constexpr auto kRunLimit = duve::testing::kHangLimit;
inline constexpr const char* kCommandLine = "NOSHELL /URL:0.0.0.1";
// The default module beside the four-channel single-mode switch "OSW42".
inline constexpr const char* kSwitchPlatform = "module slot=1\nswitch serial=OSW42 channels=4 fibre-code=5\n";
// The face of Start and of the real-time button: red while it stops what runs, green while it starts it.
inline constexpr QRgb kRunningFace = qRgb(255, 0, 0);
inline constexpr QRgb kReadyFace = qRgb(0, 255, 0);
// The acquisition page's distance knob, its labels from "Auto": 1.2, 2.5, 5, 10, 20, 40, 80 km.
inline constexpr int k40Kilometres = 6;
inline constexpr int k80Kilometres = 7;

// A tap on a control of the dialog on top of the frame, or on a row's check box of its list (row >= 0).
struct DialogTap {
    int control;
    int row = -1;
};

bool pumpUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = kRunLimit);

class FrameTest : public testing::Test {
protected:
    // What a measurement needs; a suite wanting more registers it after these.
    static void registerMeasuringServers();
    // Those and the optical switch's.
    static void registerSwitchingServers();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A start and measurement take minutes: a case that leaves a state the next may go on from
    // keeps its frame (when it passed), and the next takes it, folders and all, with adoptKeptFrame().
    void keepFrameForNextCase() { m_keep = true; }
    bool adoptKeptFrame();

    // The answer to a message box; by default OK. Every box's text is kept in m_boxes.
    virtual int answerBox(const std::string& text);

    std::filesystem::path config() const { return m_folder / "config" / "DUVE"; }
    // The module bus of this process made of `lines` (as "module slot=1\n").
    void writePlatform(const std::string& lines);
    // The switch plan for the four-channel switch "OSW42": its channels by name, ticked or not,
    // and how they are used.
    void writeSwitchPlan(SHORT control, std::vector<CSrzSetupSwitch::Channel> channels);
    // Where the switch "OSW42" stands.
    static LONG switchPosition();

    // The frame loaded with the command line, not yet shown; null when it cannot load.
    template <class Frame = CMainWinEnhancedToolBar>
    Frame* createFrame(const std::string& commandLine = kCommandLine)
    {
        // One frame at a time: it owns the instrument.
        if (s_kept)
            m_shellFolders = destroyKeptFrame();
        ProgramCommandLine() = commandLine;
        auto* frame = new Frame;
        m_frame = frame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            return nullptr;
        m_window = frame->m_hWnd;
        m_endWatch.watch(m_window);
        return frame;
    }
    // The frame loaded and shown.
    void showFrame(const std::string& commandLine = kCommandLine);
    // The frame shown and initialised: its source page is there and the instrument has started.
    void startFrame(const std::string& commandLine = kCommandLine);
    // The frame shown is initialised.
    void awaitStart();
    // The frame shown has its instrument started; all a mode without a source page waits for.
    void awaitInstrument();

    HWND sideButton(int index) const;
    // A tap on the side bar's button, then what it queued handled.
    void tapSideButton(int index);
    bool idle() const { return !m_frame->IsMeasuring(); }
    // The share of a side button's face in that colour, from its picture.
    double faceShare(int index, QRgb colour);
    // The instrument reports no acquisition.
    bool instrumentIdle();
    // A tap on the main view's result tab, then what it queued handled.
    void showResultPage();
    // The acquisition page of the current slot; null before the data view has it.
    CPropertyPageDuveAdvanced* acquisitionPage();
    // A tap on that label of the acquisition page's distance knob, which it then holds.
    void tapDistanceLabel(int position);
    // Start tapped, and the measurement it starts waited for to its end.
    void measure();
    // The taps the next dialogs get, one each time the dialog on top shows the control.
    void queueDialogTaps(std::deque<DialogTap> taps);
    // A dialog at that place stands centred on the frame, inside the screen.
    bool centredOnFrame(const RECT& place) const;
    // A callback run from the frame's loop every 20 ms until the frame is gone.
    void everyTick(TIMERPROC callback);

    std::filesystem::path m_folder;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
    std::vector<std::string> m_boxes;
    // The caption bar of each of those boxes.
    std::vector<std::string> m_boxCaptions;
    std::deque<DialogTap> m_taps;
    // The captions of the dialogs tapped, once while each stays up.
    std::vector<std::string> m_dialogs;
    // Where each of those dialogs stood on the screen.
    std::vector<RECT> m_dialogPlaces;
    // A frame that went by itself says how.
    WindowEndWatch m_endWatch;

private:
    using ShellFolders = std::vector<std::optional<std::string>>;
    struct KeptFrame {
        std::filesystem::path folder;
        CMainWin* frame;
        HWND window;
        ShellFolders shellFolders;
    };
    // The kept frame gone with its folder; the shell folders as they were before it.
    static ShellFolders destroyKeptFrame();
    static void restoreShellFolders(const ShellFolders& folders);
    static int hookedBox(HWND, std::u16string_view text, std::u16string_view, UINT);
    static void tapOnDialog(HWND, UINT, UINT_PTR, DWORD);

    static FrameTest* s_current;
    static std::optional<KeptFrame> s_kept;
    std::vector<UINT_PTR> m_timers;
    ShellFolders m_shellFolders;
    // While taps wait, the dialogs that come up are the case's to answer.
    std::optional<win::ExpectedModalLoops> m_tapsExpected;
    bool m_tapping = false;
    bool m_keep = false;
};

} // namespace frame_testing
