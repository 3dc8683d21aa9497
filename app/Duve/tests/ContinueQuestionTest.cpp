// A stop during a measurement repeated until stopped, as a user gives it: the start button is
// tapped, then tapped again while the acquisition runs; the box "Continue with next operation?"
// answered Yes keeps the sequence going, answered No ends the measurement.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kStartButton = 10;

bool pumpForQuestionUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// What the user does when a box comes up: reads it and taps one of its buttons.
struct BoxAnswer {
    HWND frame = nullptr;
    int button = IDNO;
    std::u16string caption;
    bool answered = false;
};
BoxAnswer* g_answer = nullptr;

void answerOpenBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_answer || g_answer->answered)
        return;
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM param) -> BOOL {
        if (window == g_answer->frame || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
            return TRUE;
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&box));
    HWND button = box ? ::GetDlgItem(box, g_answer->button) : nullptr;
    if (!button)
        return;
    char16_t caption[128] = {};
    ::GetWindowTextW(box, caption, 128);
    g_answer->caption = caption;
    g_answer->answered = true;
    duve::testing::tap(button);
}

class ContinueQuestionTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("duve-continue");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (m_folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (m_folder / "data").string() + "/");
        m_timer = SetTimer(nullptr, 0, 20, answerOpenBox);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_timer);
        g_answer = nullptr;
        if (m_frame && IsWindow(m_frameWindow))
            m_frame->DestroyWindow();
        duve::testing::pumpQueued();
        std::filesystem::remove_all(m_folder);
    }

    // The frame bound to the default simulated module, its sequence repeated until stopped.
    bool startRepeatingFrame()
    {
        ProgramCommandLine() = "SLOT:1 NOSHELL /URL:0.0.0.1";
        m_frame = new CMainWin;
        if (!m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
            m_frame = nullptr;
            return false;
        }
        m_frameWindow = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
        if (!pumpForQuestionUntil([&] { return !m_frame->IsWaitingForInstrument(); }, std::chrono::seconds(60)))
            return false;
        CSrzSetupSwitch* sequence = m_frame->SwitchSetupRecord();
        if (!sequence)
            return false;
        sequence->SetSwitchControl(0);
        sequence->SetRepetition(1);
        return m_frame->IsRepeatingSequence();
    }
    void tapStartButton() { duve::testing::tap(m_frame->GetButton(kStartButton)->m_hWnd); }

    std::filesystem::path m_folder;
    UINT_PTR m_timer = 0;
    CMainWin* m_frame = nullptr;
    HWND m_frameWindow = nullptr;
};

TEST_F(ContinueQuestionTest, YesGoesOnWithTheSequenceNoEndsIt)
{
    ASSERT_TRUE(startRepeatingFrame());
    tapStartButton();
    ASSERT_TRUE(pumpForQuestionUntil([&] { return m_frame->IsAcquiring(); }, std::chrono::seconds(60)));

    BoxAnswer yes { m_frameWindow, IDYES, {}, false };
    g_answer = &yes;
    tapStartButton();
    ASSERT_TRUE(pumpForQuestionUntil([&] { return yes.answered && !m_frame->IsContinueQuestionOpen(); },
        std::chrono::seconds(60)));
    EXPECT_EQ(yes.caption, u"Next Operation");
    duve::testing::pumpQueued();
    EXPECT_TRUE(m_frame->IsMeasuring()) << "Yes keeps the measurement going";
    EXPECT_NE(m_frame->GetStatusText(), "Acquisition stopped.");
    // The sequence really goes on: a trace is measured after the answer.
    const auto traces = [&] {
        const CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
        return fiber ? fiber->GetTraceCount() : 0;
    };
    const int before = traces();
    EXPECT_TRUE(pumpForQuestionUntil([&] { return traces() > before; }, std::chrono::seconds(90)));

    BoxAnswer no { m_frameWindow, IDNO, {}, false };
    g_answer = &no;
    tapStartButton();
    ASSERT_TRUE(pumpForQuestionUntil([&] { return no.answered && !m_frame->IsMeasuring(); }, std::chrono::seconds(60)));
    EXPECT_FALSE(m_frame->IsContinueQuestionOpen());
}

TEST_F(ContinueQuestionTest, ASingleMeasurementStopsWithoutAsking)
{
    ASSERT_TRUE(startRepeatingFrame());
    m_frame->SwitchSetupRecord()->SetRepetition(0);
    tapStartButton();
    ASSERT_TRUE(pumpForQuestionUntil([&] { return m_frame->IsAcquiring(); }, std::chrono::seconds(60)));
    BoxAnswer any { m_frameWindow, IDYES, {}, false };
    g_answer = &any;
    tapStartButton();
    ASSERT_TRUE(pumpForQuestionUntil([&] { return !m_frame->IsMeasuring(); }, std::chrono::seconds(60)));
    EXPECT_FALSE(any.answered) << "no question for a measurement that is not repeated";
}

} // namespace
