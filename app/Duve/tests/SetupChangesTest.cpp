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
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/uitesting/ProgramRuns.h"
#include "platform/win/Capture.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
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

// The list opened by a touch, then the line of that text taken with the keys.
std::vector<ModalStep> PickLineNamed(int id, std::string text)
{
    return {TapPageControl(id), [id, text](HWND dialog) {
                const HWND list = pageControl(dialog, id);
                const auto count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
                LRESULT line = 0;
                for (; line < count; ++line) {
                    char16_t shown[128] = {};
                    ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(shown));
                    if (utf16ToUtf8(shown) == text)
                        break;
                }
                ASSERT_LT(line, count) << "no line " << text;
                for (LRESULT i = 0; i < count; ++i)
                    input::pressKey(VK_UP);
                for (LRESULT i = 0; i < line; ++i)
                    input::pressKey(VK_DOWN);
                input::pressKey(VK_RETURN);
            }};
}

// What the General page shows of the data storage.
struct StorageShown {
    std::string format;
    bool confirmOnSave = false;
    bool promptBeforeDiscarding = false;
};

ModalStep ReadStorageShown(StorageShown& shown)
{
    return [&shown](HWND dialog) {
        const HWND formats = pageControl(dialog, IDC_DEFAULT_FORMAT);
        const auto line = ::SendMessageW(formats, CB_GETCURSEL, 0, 0);
        char16_t text[128] = {};
        if (line >= 0)
            ::SendMessageW(formats, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        shown.format = utf16ToUtf8(text);
        shown.confirmOnSave = ::SendMessageW(pageControl(dialog, IDC_CONFIRM_SAVE), BM_GETCHECK, 0, 0) == BST_CHECKED;
        shown.promptBeforeDiscarding = ::SendMessageW(pageControl(dialog, IDC_PROMPT_DISCARD), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
}

class SetupChanges : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startFrame());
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

// Setup, General: Bellcore Version 200 picked as the format for new files, the two save questions
// turned over, OK: the data storage keeps them, the page shows them the next time, and the next
// measurement is saved in that format, one SOR file per wavelength.
TEST_F(SetupChanges, TheGeneralPageKeepsTheFormatAndTheQuestionsOfTheSaves)
{
    StorageShown first;
    setup({ShowPage("General"), ReadStorageShown(first)});
    EXPECT_EQ(first.format, "Native") << "the remembered format shown";
    std::vector<ModalStep> steps{ShowPage("General")};
    for (auto& step : PickLineNamed(IDC_DEFAULT_FORMAT, "Bellcore Version 200 (.sor)"))
        steps.push_back(std::move(step));
    steps.push_back(TapPageControl(IDC_CONFIRM_SAVE));
    steps.push_back(TapPageControl(IDC_PROMPT_DISCARD));
    setup(std::move(steps));

    CDataStorageDuve stored((m_folder / "data" / "DUVE").string().c_str());
    ASSERT_TRUE(stored.Reload((config() / "DuveSto.cfg").string().c_str(), "", ""));
    EXPECT_EQ(stored.m_saveFormat, Bellcore);
    EXPECT_EQ(stored.m_confirmOnSave != 0, !first.confirmOnSave);
    EXPECT_EQ(stored.m_promptBeforeDiscarding != 0, !first.promptBeforeDiscarding);
    StorageShown again;
    setup({ShowPage("General"), ReadStorageShown(again)});
    EXPECT_EQ(again.format, "Bellcore Version 200 (.sor)");
    EXPECT_EQ(again.confirmOnSave, !first.confirmOnSave);
    EXPECT_EQ(again.promptBeforeDiscarding, !first.promptBeforeDiscarding);

    ASSERT_NO_FATAL_FAILURE(measure());
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder / "data"))
        if (entry.is_regular_file())
            saved.push_back(entry.path().extension().string());
    EXPECT_EQ(saved, (std::vector<std::string>{".sor", ".sor"})) << "one SOR file per wavelength";
}

// The share of the graph in the grid's colour.
double gridShare(CMainWin& frame, const std::filesystem::path& folder)
{
    const auto path = folder / "graph.png";
    EXPECT_TRUE(captureWindowToPng(frame.GetGraphWnd()->GetSafeHwnd(), path.string()));
    const QImage shot(QString::fromStdString(path.string()));
    return shot.isNull() ? 0.0 : double(input::countColour(shot, shot.rect(), qRgb(0xE8, 0xE8, 0xE8))) / (shot.width() * shot.height());
}

// Setup, General, Grid: the measured graph drops its grid, and takes it again.
TEST_F(SetupChanges, TheGridChosenInTheSetupShowsOnTheGraph)
{
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_NE(m_frame->GeneralSetupRecord()->GetGrid(), 0) << "the grid is on by default";
    EXPECT_GT(gridShare(*m_frame, m_folder), 0.002) << "the grid on the measured graph";
    setup({ShowPage("General"), TapPageControl(IDC_GRID)});
    EXPECT_EQ(m_frame->GeneralSetupRecord()->GetGrid(), 0);
    EXPECT_EQ(gridShare(*m_frame, m_folder), 0.0);
    setup({ShowPage("General"), TapPageControl(IDC_GRID)});
    EXPECT_GT(gridShare(*m_frame, m_folder), 0.002);
}

} // namespace
