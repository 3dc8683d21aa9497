// A setup change as a user makes it: the side bar's Setup tapped, a page of the dialog chosen, a
// choice tapped or picked with the keys, OK; the frame shows the change as soon as the dialog ends.

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using setup_testing::ModalStep;
using setup_testing::TapControl;

CPropertySheetSetup* sheetOf(HWND dialog)
{
    auto* owner = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandlePermanent(dialog));
    return owner ? owner->GetSheet() : nullptr;
}

// Steps inside the setup dialog: a page's tab tapped, a control of the shown page tapped, a line
// of a drop-down list picked with the keys once the list is open.
ModalStep ShowPage(std::string name)
{
    return [name = std::move(name)](HWND dialog) {
        CPropertySheetSetup* sheet = sheetOf(dialog);
        for (int index = 0; sheet && index < sheet->GetPageCount(); ++index) {
            if (sheet->GetSetupPage(index)->PageName().GetString() != name)
                continue;
            RECT tab{};
            sheet->GetTabControl()->GetItemRect(index, &tab);
            input::tap(sheet->GetTabControl()->GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
            return;
        }
        ADD_FAILURE() << "no page " << name;
    };
}

HWND pageControl(HWND dialog, int id)
{
    CPropertySheetSetup* sheet = sheetOf(dialog);
    CSetupPage* page = sheet ? sheet->GetSetupPage(sheet->GetActivePage()) : nullptr;
    return page ? ::GetDlgItem(page->GetSafeHwnd(), id) : nullptr;
}

ModalStep TapPageControl(int id)
{
    return [id](HWND dialog) { input::tap(pageControl(dialog, id)); };
}

// The list opened by a touch, then the line taken with the keys once the touch was handled.
std::vector<ModalStep> PickLine(int id, int line)
{
    return {TapPageControl(id), [line](HWND) {
                // Up past the first line: the list starts from wherever it was.
                for (int i = 0; i < 3; ++i)
                    input::pressKey(VK_UP);
                for (int i = 0; i < line; ++i)
                    input::pressKey(VK_DOWN);
                input::pressKey(VK_RETURN);
            }};
}

class SetupChanges : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        startFrame();
    }
    void setup(std::vector<ModalStep> steps)
    {
        steps.push_back(TapControl(IDOK));
        setup_testing::tapIntoModal(sideButton(side_bar::kSetup), std::move(steps));
    }
    bool sourceTabShown() const { return m_frame->GetMainView()->GetSourceTab() >= 0; }
};

TEST_F(SetupChanges, TheTestModeChosenInTheSetupTakesTheFrameAtOnce)
{
    ASSERT_TRUE(sourceTabShown());
    setup({ShowPage("Mode"), TapPageControl(IDC_MODE_AUTO)});
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetMode(), CSrzSetupMode::Auto);
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), CModeManager::kAutomatic);
    EXPECT_FALSE(sourceTabShown()) << "the automatic mode has no source tab";

    setup({ShowPage("Mode"), TapPageControl(IDC_MODE_ADVANCED)});
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), CModeManager::kAdvanced);
    EXPECT_TRUE(sourceTabShown());
    EXPECT_EQ(m_frame->GetButtonBar()->GetState(side_bar::kSetup), 0) << "Setup back to its released look";
}

// The measured curve's length as the graph shows it.
double curveLength(CMainWin& frame)
{
    CGraphWnd* graph = frame.GetGraphWnd();
    double start = 0.0;
    double end = 0.0;
    if (graph && graph->GetEngine()->GetCurveCount() > 0)
        graph->GetEngine()->GetCurveRange(graph->GetCurrentCurve(), start, end);
    return end - start;
}

struct UnitCase {
    const char* name;
    int line;
    double perKilometre;
};

TEST_F(SetupChanges, TheGraphShowsTheMeasurementInTheUnitChosen)
{
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return !m_frame->IsMeasuring() && m_frame->HasDocuments(); }));
    const double kilometres = curveLength(*m_frame);
    ASSERT_GT(kilometres, 1.0);
    const UnitCase cases[] = {
        {"miles", 1, 0.621371},
        {"kilofeet", 2, 3.28084},
        {"kilometres again", 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ModalStep> steps{ShowPage("General")};
        for (auto& step : PickLine(IDC_DISTANCE_UNIT, c.line))
            steps.push_back(std::move(step));
        setup(std::move(steps));
        EXPECT_EQ(m_frame->GeneralSetupRecord()->GetDistanceUnit(), c.line);
        EXPECT_NEAR(curveLength(*m_frame), kilometres * c.perKilometre, kilometres * 0.002);
    }
}

} // namespace
