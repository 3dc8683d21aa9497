// The frame closed, and Start tapped, while a question of its own is open, in one process with the
// shell stand-in and real taps: a stopped measurement leaves an unsaved trace, and the next Start
// asks whether to save it.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/results/CResultListCtrl.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/controls/DialogApi.h"
#include "platform/shell/ShellStandIn.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;

// The button of the program's box in front that gives `answer` (IDNO...); null when no such box.
HWND answerButton(HWND box, int answer)
{
    auto* shown = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box));
    return shown ? ::GetDlgItem(box, shown->ButtonIdFor(answer)) : nullptr;
}

class FrameClosing : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        // The questions are real boxes, answered (or closed) while they are up.
        SetMessageBoxHook(nullptr);
        s_current = this;
    }
    void TearDown() override
    {
        s_current = nullptr;
        FrameTest::TearDown();
        m_shell.reset();
    }

    CTraceStoreManager& data() { return m_frame->GetDataManager(); }
    // Start, then Stop once the first wavelength is measured and the second started: the first
    // wavelength's trace stays, never saved.
    void leaveUnsavedTrace()
    {
        input::tap(sideButton(side_bar::kStart));
        ASSERT_TRUE(pumpUntil([this] {
            return m_frame->IsMeasuring() && data().GetCurrentFiberInfo() && data().GetCurrentFiberInfo()->GetTraceCount() >= 2;
        }));
        input::tap(sideButton(side_bar::kStart));
        ASSERT_TRUE(pumpUntil([this] { return idle(); }));
        input::pumpQueued();
        ASSERT_NE(data().GetCurrentDataInfo(), nullptr);
        ASSERT_TRUE(data().GetCurrentDataInfo()->m_strPath.IsEmpty()) << "the stopped trace is not saved";
    }
    // What the box in front says; empty when the window in front is no box of the program's.
    static std::string questionInFront()
    {
        HWND box = ::GetActiveWindow();
        HWND text = box ? ::GetDlgItem(box, CMultlangMessageBox::kTextId) : nullptr;
        if (!text)
            return {};
        char16_t shown[512] = {};
        ::GetWindowTextW(text, shown, 512);
        return utf16ToUtf8(shown);
    }
    // Once the question is up (seen from a tick of its loop), the action runs, once.
    void whenAsked(std::function<void(HWND box)> action)
    {
        m_whenAsked = std::move(action);
        if (!m_asking)
            m_asking.emplace();
        everyTick([](HWND, UINT, UINT_PTR, DWORD) {
            FrameClosing* test = s_current;
            if (!test || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
                return;
            const std::string question = questionInFront();
            if (question.find("Unsaved data") == std::string::npos)
                return;
            // The frame gone under its own question: the question is answered so that the test
            // goes on to what its handler does next.
            if (!::IsWindow(test->m_window)) {
                test->m_frameGoneWhileAsked = true;
                input::tap(answerButton(::GetActiveWindow(), IDCANCEL));
                return;
            }
            if (!test->m_whenAsked)
                return;
            test->m_question = question;
            auto action = std::move(test->m_whenAsked);
            test->m_whenAsked = nullptr;
            action(::GetActiveWindow());
        });
    }

    std::unique_ptr<ShellStandIn> m_shell;
    std::function<void(HWND)> m_whenAsked;
    // From the first question on, the tick answers the questions.
    std::optional<win::ExpectedModalLoops> m_asking;
    std::string m_question;
    bool m_frameGoneWhileAsked = false;
    static FrameClosing* s_current;
};

FrameClosing* FrameClosing::s_current = nullptr;

// How the shell, or the window system, closes the program.
struct CloseCase {
    const char* name;
    void (*close)(const ShellStandIn& shell, HWND frame);
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseWhileAsked : public FrameClosing, public testing::WithParamInterface<CloseCase> { };

// Start with an unsaved trace; while "Unsaved data" is open the program is told to close: the
// question goes first, unanswered, then the frame, which tells the shell it leaves; nothing of the
// frame runs after its window is gone, and no measurement starts.
TEST_P(CloseWhileAsked, TheQuestionClosesThenTheFrame)
{
    m_shell = ShellStandIn::create();
    ASSERT_NE(m_shell, nullptr);
    ASSERT_NO_FATAL_FAILURE(startFrame("SLOT:1 /URL:0.0.0.1"));
    ASSERT_NO_FATAL_FAILURE(leaveUnsavedTrace());
    ASSERT_EQ(m_frame->GetShellWindow(), m_shell->window());

    bool measured = false;
    const CloseCase& c = GetParam();
    whenAsked([this, &c](HWND) { c.close(*m_shell, m_window); });
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([&] {
        measured = measured || (::IsWindow(m_window) && m_frame->IsMeasuring());
        return !::IsWindow(m_window);
    }));
    m_frame = nullptr;
    input::pumpQueued();
    EXPECT_NE(m_question, "") << "the question was asked";
    EXPECT_FALSE(m_frameGoneWhileAsked) << "the frame closed under its open question";
    EXPECT_FALSE(measured);
    ASSERT_EQ(m_shell->leavingNotices().size(), 1u);
    EXPECT_EQ(m_shell->leavingNotices()[0].slot, 1u);
}

INSTANTIATE_TEST_SUITE_P(Frame, CloseWhileAsked,
    testing::Values(CloseCase{"ShellClose", [](const ShellStandIn& shell, HWND frame) { shell.close(frame); }},
        CloseCase{"ShellRequestClose", [](const ShellStandIn& shell, HWND frame) { shell.requestClose(frame); }},
        CloseCase{"WindowClose", [](const ShellStandIn&, HWND frame) { ::PostMessageW(frame, WM_CLOSE, 0, 0); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// An unsaved trace is named alike wherever it shows: on the result page and in the question that
// Close asks, by the automatic name its save takes (the default cable's first, "Fiber0001.trc").
TEST_F(FrameClosing, AnUnsavedTraceHasOneNameOnTheResultPageAndInTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(leaveUnsavedTrace());
    const std::string expected = "Fiber0001.trc";
    showResultPage();
    const CResultListCtrl& list = m_frame->GetMainView()->GetResultPage().GetList();
    ASSERT_GT(list.GetRowCount(), 0);
    EXPECT_EQ(std::string(list.GetText(0, 0)), expected) << "the document's row";
    whenAsked([](HWND box) { input::tap(answerButton(box, IDNO)); });
    input::tap(sideButton(side_bar::kClose));
    ASSERT_TRUE(pumpUntil([this] { return !m_whenAsked && data().GetDataInfoCount() == 0; }));
    EXPECT_NE(m_question.find("\"" + expected + "\""), std::string::npos) << m_question;
}

// Two quick taps on Start with an unsaved trace, No to the question: the measurement runs with
// Start on its Stop face and the buttons that would change the documents held, from the first tap.
TEST_F(FrameClosing, StartShowsItsRunningFaceFromTheTapThatStartedIt)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(leaveUnsavedTrace());

    bool heldWhileAsked = false;
    whenAsked([this, &heldWhileAsked](HWND box) {
        heldWhileAsked = faceShare(side_bar::kStart, frame_testing::kRunningFace) > 0.3;
        for (const int button : {side_bar::kOpen, side_bar::kSave, side_bar::kClose, side_bar::kSetup})
            heldWhileAsked = heldWhileAsked && !::IsWindowEnabled(sideButton(button));
        input::tap(answerButton(box, IDNO));
    });
    input::tap(sideButton(side_bar::kStart));
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring() || (!m_whenAsked && idle()); }));
    EXPECT_NE(m_question, "") << "the question was asked";
    EXPECT_TRUE(heldWhileAsked) << "Start on its Stop face and the file buttons held while the question is open";
    ASSERT_TRUE(m_frame->IsMeasuring()) << "one start for the two taps";
    EXPECT_GT(faceShare(side_bar::kStart, frame_testing::kRunningFace), 0.3) << "Start shows Stop while it measures";
    for (const int button : {side_bar::kOpen, side_bar::kSave, side_bar::kClose, side_bar::kSetup})
        EXPECT_FALSE(::IsWindowEnabled(sideButton(button))) << button;
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    input::pumpQueued();
    EXPECT_GT(faceShare(side_bar::kStart, frame_testing::kReadyFace), 0.3) << "Start ready again";
}

// A dialog of the frame whose handler asks the frame's question, and the program told to close
// while the question is up: what the handler meets when each loop returns.
struct NestedQuestion {
    CBaseWinQvtDuve* frame = nullptr;
    HWND window = nullptr;
    bool opened = false;
    HWND dialog = nullptr;
    bool closePosted = false;
    int answer = 0;
    bool frameAfterQuestion = false;
    bool frameAfterDialog = false;
    // Its steps open the loops, and the close they end with ends them.
    win::ExpectedModalLoops answering;
};
NestedQuestion* g_nested = nullptr;

// From the loop running on top, each step once what it waits for is in front.
void nestedStep(HWND, UINT, UINT_PTR, DWORD)
{
    NestedQuestion* nested = g_nested;
    if (!nested)
        return;
    HWND front = ::GetActiveWindow();
    HWND frame = nested->window;
    if (!::IsWindow(frame))
        return;
    if (!nested->opened) {
        nested->opened = true;
        CMultlangMessageBox dialog("Working on the traces", nullptr, MB_OK, 0, nullptr, nullptr);
        dialog.DoModal(nested->frame);
        nested->frameAfterDialog = ::IsWindow(frame);
        return;
    }
    if (!nested->dialog && front && front != frame) {
        nested->dialog = front;
        nested->answer = nested->frame->MessageBox("Save the trace?", nullptr, MB_YESNO);
        nested->frameAfterQuestion = ::IsWindow(frame);
        return;
    }
    if (!nested->closePosted && front && front != nested->dialog) {
        nested->closePosted = true;
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
    }
}

// The question goes first, answered No (it keeps what it asked about), then the dialog, and the
// frame only once both handlers have returned: nothing of the frame runs after its window is gone.
TEST_F(FrameClosing, AQuestionAskedInsideADialogClosesBeforeTheDialogAndTheFrameLast)
{
    ASSERT_NO_FATAL_FAILURE(showFrame("SLOT:1 NOSHELL"));
    NestedQuestion nested;
    nested.frame = m_frame;
    nested.window = m_window;
    g_nested = &nested;
    everyTick(nestedStep);
    const bool closed = pumpUntil([this] { return !::IsWindow(m_window); });
    g_nested = nullptr;
    ASSERT_TRUE(closed);
    m_frame = nullptr;
    EXPECT_TRUE(nested.closePosted);
    EXPECT_EQ(nested.answer, IDNO);
    EXPECT_TRUE(nested.frameAfterQuestion) << "the frame outlives the question asked in its dialog";
    EXPECT_TRUE(nested.frameAfterDialog) << "the frame outlives its dialog";
}

} // namespace
