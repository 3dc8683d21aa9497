// The setup dialog on a real X display, tapped from outside as a finger taps (xdotool): the
// thresholds page's question whether to apply the shown settings to every wavelength comes up
// captioned with the program's name, the tapped answer is the one taken, and the dialog takes taps
// again once the question has closed; the mode page shows the settings of the mode tapped inside
// its whole "Settings" frame, under the frame's caption.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/framework/CWinApp.h"
#include "platform/win/Capture.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/TapInFront.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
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

// ---- The mode page ----------------------------------------------------------------------------

struct SettingsCase {
    const char* name;
    int mode;
    // A control of the mode's settings panel, which finds the panel.
    int panelControl;
    const char* caption;
};

void PrintTo(const SettingsCase& c, std::ostream* out)
{
    *out << c.name;
}

// The page's child window that holds the control: the settings panel it made.
HWND panelHolding(HWND page, int control)
{
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, control))
            return child;
    }
    return nullptr;
}

RECT rectInPage(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool dark(const QImage& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width() && y < picture.height() && qGray(picture.pixel(x, y)) < 160;
}

class ModeSettingsOnDisplay : public testing::TestWithParam<SettingsCase> { };

// The mode tapped on a sheet that opened in Advanced mode, while documents are open (Template is
// offered then), and a sheet that opened in that mode: the panel's controls lie inside the
// group's frame, and the frame shows whole round them, its caption the mode's settings.
TEST_P(ModeSettingsOnDisplay, TheChosenModesSettingsShowInsideTheWholeSettingsFrame)
{
    const SettingsCase& c = GetParam();
    for (const bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "mode tapped" : "opened in the mode");
        ScratchFolder folder;
        CallerRecords records(folder.folder(), static_cast<SHORT>(tapped ? int(CSrzSetupMode::Advanced) : c.mode));
        OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal, nullptr, true);
        ASSERT_TRUE(display::shown(opened.dialog().GetSafeHwnd()));
        ASSERT_TRUE(display::tap(opened.sheet().GetTabControl()->GetSafeHwnd(), opened.tabCentre("Mode")));
        ASSERT_TRUE(display::waitFor([&] { return opened.activePageName() == "Mode"; }));
        if (tapped) {
            ASSERT_TRUE(display::tap(opened.pageControl(c.mode == CSrzSetupMode::Auto ? IDC_MODE_AUTO : IDC_MODE_TEMPLATE)));
        }
        const HWND group = opened.pageControl(IDC_SETTINGS_GROUP);
        const HWND page = ::GetParent(group);
        HWND panel = nullptr;
        ASSERT_TRUE(display::waitFor([&] {
            panel = panelHolding(page, c.panelControl);
            return panel && ::IsWindowVisible(panel);
        })) << "no settings shown";
        EXPECT_EQ(WindowText(group), c.caption);
        // Every control of the panel inside the frame, below its caption's line.
        const RECT frame = rectInPage(group);
        for (HWND control = ::GetWindow(panel, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
            RECT rect{};
            ::GetWindowRect(control, &rect);
            ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
            EXPECT_TRUE(rect.left > frame.left + 1 && rect.right < frame.right - 2 && rect.top > frame.top + 8
                && rect.bottom < frame.bottom - 2)
                << "control " << ::GetDlgCtrlID(control) << " at " << rect.left << "," << rect.top << " " << rect.right
                << "," << rect.bottom << ", the frame at " << frame.left << "," << frame.top << " " << frame.right
                << "," << frame.bottom;
        }
        const auto file = std::filesystem::path(::testing::TempDir()) / (std::string("mode-") + c.name + ".png");
        ASSERT_TRUE(captureWindowToPng(page, file.string()));
        const QImage picture = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
        RECT client{};
        ::GetClientRect(page, &client);
        RECT outer{};
        ::GetWindowRect(page, &outer);
        const int border = (outer.right - outer.left - client.right) / 2;
        const auto at = [&](int x, int y) { return dark(picture, border + x, border + y); };
        // The frame's etched bottom along its middle, and its two sides down to the bottom.
        int bottom = 0;
        int sides = 0;
        const int width = frame.right - frame.left;
        for (int x = frame.left + width / 4; x < frame.right - width / 4; ++x)
            bottom += at(x, frame.bottom - 2) || at(x, frame.bottom - 1) ? 1 : 0;
        for (int y = (frame.top + frame.bottom) / 2; y < frame.bottom - 2; ++y)
            sides += (at(frame.left, y) || at(frame.left + 1, y)) && (at(frame.right - 2, y) || at(frame.right - 1, y)) ? 1 : 0;
        EXPECT_GE(bottom, width / 2 - 2) << "the frame's bottom, in " << file;
        EXPECT_GE(sides, (frame.bottom - frame.top) / 2 - 4) << "the frame's sides, in " << file;
        // The caption's letters, at the frame's top left.
        int letters = 0;
        for (int y = frame.top; y < frame.top + 12; ++y) {
            for (int x = frame.left + 9; x < frame.left + 60; ++x)
                letters += at(x, y) ? 1 : 0;
        }
        EXPECT_GT(letters, 20) << "the caption, in " << file;
        opened.tapDialogButton(IDCANCEL);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSettingsOnDisplay,
    testing::Values(SettingsCase{"Template", CSrzSetupMode::Template, IDC_TEMPLATE_REFERENCE_UPDATE, "Template Settings"},
        SettingsCase{"Auto", CSrzSetupMode::Auto, IDC_EDIT_CURRENT_TRACE, "Auto Settings"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
