// The setup dialog's questions on a real X display, tapped from outside as a finger taps
// (xdotool): the thresholds page's question whether to apply the shown settings to every
// wavelength comes up captioned with the program's name, the tapped answer is the one taken, and
// the dialog takes taps again once the question has closed.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/framework/CWinApp.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/TapInFront.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace display = duve::testing::display;
using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::WindowText;

constexpr const char* kProgramName = "Duve";
constexpr int kSlots = 2;

struct Question {
    std::string caption;
    std::string text;
};

class SetupQuestionsOnDisplay : public testing::Test {
protected:
    SetupQuestionsOnDisplay() : m_records(m_folder.folder()) { }

    // The sheet open on its thresholds page, chosen by a tap on its tab; its questions shown as
    // the program shows them, not answered by the test's hook.
    void openThresholds()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->sheet().SetQuestion(nullptr);
        ASSERT_TRUE(display::shown(sheetWindow()));
        ASSERT_TRUE(display::tap(m_opened->sheet().GetTabControl()->GetSafeHwnd(), m_opened->tabCentre("Acceptance")));
        ASSERT_TRUE(display::waitFor([this] { return m_opened->activePageName() == "Acceptance"; }));
    }
    HWND sheetWindow() { return m_opened->dialog().GetSafeHwnd(); }
    // A reader of the box in front: what it shows, and the button of `answer` to tap.
    display::TapInFront::Reader answering(int answer)
    {
        return [this, answer](HWND box) {
            const auto* question = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box));
            m_questions.push_back({WindowText(box), WindowText(::GetDlgItem(box, CMultlangMessageBox::kTextId))});
            return question ? question->ButtonIdFor(answer) : 0;
        };
    }

    CWinApp m_program{kProgramName};
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
    std::vector<Question> m_questions;
};

// Each answer of the question: No keeps the other wavelengths' thresholds, Yes gives them the
// shown one's; then OK, tapped, closes the dialog.
TEST_F(SetupQuestionsOnDisplay, ApplyToAllAsksUnderTheProgramsNameAndTheTappedAnswerIsTaken)
{
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        m_questions.clear();
        for (int slot = 0; slot < kSlots; ++slot)
            m_records.acceptance.GetFailThreshold(slot).m_spliceLoss = 0.5 + slot;
        ASSERT_NO_FATAL_FAILURE(openThresholds());
        {
            display::TapInFront taps(sheetWindow(), {answering(answer)});
            ASSERT_TRUE(display::tap(m_opened->pageControl(IDC_APPLY_ALL_WAVELENGTHS)));
            ASSERT_TRUE(display::waitFor([&] { return taps.read() == 1 && ::GetActiveWindow() == sheetWindow(); }))
                << "the question did not come up and close";
        }
        ASSERT_EQ(m_questions.size(), 1u);
        EXPECT_EQ(m_questions[0].caption, kProgramName);
        EXPECT_EQ(m_questions[0].text, "Are you sure you want to apply these settings to all wavelengths?");
        ASSERT_TRUE(display::tap(::GetDlgItem(sheetWindow(), IDOK)));
        ASSERT_TRUE(display::waitFor([this] { return !::IsWindowVisible(sheetWindow()); })) << "OK did not close it";
        m_opened.reset();
        // The first wavelength is the one shown.
        EXPECT_DOUBLE_EQ(m_records.acceptance.GetFailThreshold(1).m_spliceLoss, answer == IDYES ? 0.5 : 1.5);
    }
}

} // namespace
