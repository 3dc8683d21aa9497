// A stop during a measurement repeated until stopped, as a user gives it: the start button is
// tapped, then tapped again while the acquisition runs; the box "Continue with next operation?"
// answered Yes keeps the sequence going, answered No ends the measurement; a close ends it without
// asking.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frame_testing::pumpUntil;

// What the user does when a box comes up: reads it and taps one of its buttons.
// The program's box numbers its buttons from the first: Yes, then No.
constexpr int kYesButton = CMultlangMessageBox::kFirstButtonId;
constexpr int kNoButton = CMultlangMessageBox::kFirstButtonId + 1;

struct BoxAnswer {
    HWND frame = nullptr;
    int button = kNoButton;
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

class ContinueQuestionTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        // The question is the real box, answered with a tap.
        SetMessageBoxHook(nullptr);
        everyTick(answerOpenBox);
    }
    void TearDown() override
    {
        g_answer = nullptr;
        FrameTest::TearDown();
    }

    // Its tick answers the box on top.
    win::ExpectedModalLoops m_answered;

    // The frame bound to the default simulated module, its sequence repeated until stopped.
    void startRepeatingFrame()
    {
        ASSERT_NO_FATAL_FAILURE(showFrame("SLOT:1 NOSHELL /URL:0.0.0.1"));
        ASSERT_TRUE(pumpUntil([&] { return !m_frame->IsWaitingForInstrument(); }));
        CSrzSetupSwitch* sequence = m_frame->SwitchSetupRecord();
        ASSERT_TRUE(sequence);
        sequence->SetSwitchControl(0);
        sequence->SetRepetition(1);
        ASSERT_TRUE(m_frame->IsRepeatingSequence());
    }
    void tapStartButton() { duve::testing::tap(m_frame->GetButton(side_bar::kStart)->m_hWnd); }
    void startRepeatedMeasurement()
    {
        ASSERT_NO_FATAL_FAILURE(startRepeatingFrame());
        tapStartButton();
        ASSERT_TRUE(pumpUntil([&] { return m_frame->IsAcquiring(); }));
    }
};

TEST_F(ContinueQuestionTest, YesGoesOnWithTheSequenceNoEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(startRepeatedMeasurement());

    BoxAnswer yes { m_window, kYesButton, {}, false };
    g_answer = &yes;
    tapStartButton();
    ASSERT_TRUE(pumpUntil([&] { return yes.answered && !m_frame->IsContinueQuestionOpen(); }));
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
    EXPECT_TRUE(pumpUntil([&] { return traces() > before; }));

    BoxAnswer no { m_window, kNoButton, {}, false };
    g_answer = &no;
    tapStartButton();
    ASSERT_TRUE(pumpUntil([&] { return no.answered && !m_frame->IsMeasuring(); }));
    EXPECT_FALSE(m_frame->IsContinueQuestionOpen());
}

TEST_F(ContinueQuestionTest, ASingleMeasurementStopsWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(startRepeatingFrame());
    m_frame->SwitchSetupRecord()->SetRepetition(0);
    tapStartButton();
    ASSERT_TRUE(pumpUntil([&] { return m_frame->IsAcquiring(); }));
    BoxAnswer any { m_window, kYesButton, {}, false };
    g_answer = &any;
    tapStartButton();
    ASSERT_TRUE(pumpUntil([&] { return !m_frame->IsMeasuring(); }));
    EXPECT_FALSE(any.answered) << "no question for a measurement that is not repeated";
}

TEST_F(ContinueQuestionTest, ExitEndsARepeatedSequenceWithoutAsking)
{
    ASSERT_NO_FATAL_FAILURE(startRepeatedMeasurement());
    BoxAnswer any { m_window, kYesButton, {}, false };
    g_answer = &any;
    duve::testing::tap(m_frame->GetButton(side_bar::kExit)->m_hWnd);
    ASSERT_TRUE(pumpUntil([&] { return !::IsWindow(m_window); }));
    m_frame = nullptr;
    EXPECT_FALSE(any.answered) << "the close asked whether to go on";
}

} // namespace
