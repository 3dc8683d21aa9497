// The setup records' classes follow the test mode: chosen from "SetupMode.cfg" at the start and
// replaced, values kept, when the user changes the mode in the setup; whatever showed the old
// records shows the new ones, and a measurement goes on with them.

#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CButtonScrollBar.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace input = duve::testing;
using setup_testing::ModalStep;
using setup_testing::ShowModePage;
using setup_testing::TapControl;
using Setting = CSerializableSetupAcceptance::Setting;

// Given to showFrame by the tests that run without an instrument. With it the frame has no
// acquisition or switch record, and both getters are expected to return null.
constexpr const char* kNoInstrument = "NOSHELL";

// The class sets a test can expect. A mixture has no value here, so a frame whose records disagree
// matches no expected case.
enum class Classes { Plain, Automatic, Template };

// The tests compare names rather than enum values, so a failure prints words, and the "mixed" that
// classesOf can return differs from each name given here.
const char* nameOf(Classes classes)
{
    switch (classes) {
    case Classes::Automatic: return "automatic";
    case Classes::Template: return "template";
    default: return "plain";
    }
}

// Which classes the frame's four mode-bound records have, or why they are mixed.
std::string classesOf(CMainWin& frame)
{
    // All four records must be of the automatic kind; one record left behind by a change of mode
    // is enough to make this false. dynamic_cast also accepts classes derived from the named one,
    // which is why the order of the checks below matters.
    const bool automatic = dynamic_cast<CAutoSrzSetupMode*>(frame.ModeSetupRecord())
        && dynamic_cast<CAutoSrzSetupGeneral*>(frame.GeneralSetupRecord())
        && dynamic_cast<CAutoSrzSetupAcceptance*>(frame.AcceptanceSetupRecord())
        && dynamic_cast<CAutoSrzSetupEventTable*>(frame.EventTableSetupRecord());
    const bool templ = dynamic_cast<CTemplateSrzSetupMode*>(frame.ModeSetupRecord())
        && dynamic_cast<CTemplateSrzSetupGeneral*>(frame.GeneralSetupRecord())
        && dynamic_cast<CTemplateSrzSetupAcceptance*>(frame.AcceptanceSetupRecord())
        && dynamic_cast<CTemplateSrzSetupEventTable*>(frame.EventTableSetupRecord());
    // The four records must exist before this is called, because the pointers are dereferenced
    // without a test. References are taken so that typeid below looks at the object's real class.
    const CSrzSetupMode& mode = *frame.ModeSetupRecord();
    const CSrzSetupGeneral& general = *frame.GeneralSetupRecord();
    const CSerializableSetupAcceptance& acceptance = *frame.AcceptanceSetupRecord();
    const CSerializableSetupEventTable& eventTable = *frame.EventTableSetupRecord();
    // typeid asks for the exact class. A dynamic_cast to the plain class would also succeed for an
    // automatic or template record derived from it, and would call it plain.
    const bool plain = typeid(mode) == typeid(CSrzSetupMode) && typeid(general) == typeid(CSrzSetupGeneral)
        && typeid(acceptance) == typeid(CSerializableSetupAcceptance)
        && typeid(eventTable) == typeid(CSerializableSetupEventTable);
    // The template acceptance and general records are automatic ones too.
    if (templ)
        return nameOf(Classes::Template);
    if (automatic)
        return nameOf(Classes::Automatic);
    // Reached when neither variant fits all four records. For example, an automatic mode record
    // beside a plain general record gives "mixed", which fails the comparison with any expected
    // name.
    return plain ? nameOf(Classes::Plain) : "mixed";
}

// Every value of the four mode-bound records, as their files would hold them.
std::vector<std::vector<BYTE>> imagesOf(CMainWin& frame)
{
    // The order is part of the contract: the mode record's image is at index 0, and the mode
    // change test replaces that element by position before it compares the rest.
    return {frame.ModeSetupRecord()->SaveImage(), frame.GeneralSetupRecord()->SaveImage(),
        frame.AcceptanceSetupRecord()->SaveImage(), frame.EventTableSetupRecord()->SaveImage()};
}

// Puts setup files in the test's config folder for the frame to read. The helpers have to run
// before the frame is shown, since it chooses its record classes and loads its values at the
// start.
class SetupVariants : public frame_testing::FrameTest {
protected:
    // The arguments are the mode word, the remembered mode that is not Template, and the
    // always-start-in-auto flag. They go through the record's own setters and Save, so the file
    // has the layout the frame reads; 7, 1, 0 writes an unknown mode whose remembered mode is
    // Auto.
    void writeModeFile(SHORT word, SHORT second, LONG fourth)
    {
        CSrzSetupMode mode;
        mode.SetMode(word);
        mode.SetLastNonTemplateMode(second);
        mode.SetAlwaysStartInAuto(fourth);
        ASSERT_TRUE(mode.Save((config() / "SetupMode.cfg").c_str()));
    }
    // Values other than the defaults, so that a record made anew with its defaults shows.
    void writeChangedRecords()
    {
        // A failed Save ends this helper but not the test that called it, so the callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        CSrzSetupGeneral general;
        general.SetGrid(0);
        general.SetDistanceUnit(2);
        general.SetLossDecimals(2);
        ASSERT_TRUE(general.Save((config() / "SetupGeneral.cfg").c_str()));
        // The tests and their switches; the verdict is not shown, so no dialog holds a measurement.
        CSerializableSetupAcceptance acceptance;
        // Even settings get 1 and odd ones 0: setting 0 becomes 1, setting 1 becomes 0, setting 2
        // becomes 1. Neighbours differ, so a value copied to the place beside it would show. The
        // loop stops before ShowOnPass, which keeps its default along with what follows it.
        for (int setting = 0; setting < CSerializableSetupAcceptance::ShowOnPass; ++setting)
            acceptance.Set(static_cast<Setting>(setting), (setting % 2) == 0 ? 1 : 0);
        ASSERT_TRUE(acceptance.Save((config() / "SetupAcceptance.cfg").c_str()));
        CSerializableSetupEventTable eventTable;
        eventTable.Set(CSerializableSetupEventTable::ShowMergedEvents, 0);
        eventTable.Set(CSerializableSetupEventTable::SpanEndMemory, 1);
        ASSERT_TRUE(eventTable.Save((config() / "SetupEventTable.cfg").c_str()));
    }
};

// One row of the start table. The first three values after the name go into the mode file; the
// last three are what the frame must show once it has started.
struct StartCase {
    const char* name;
    SHORT word;
    SHORT second;
    LONG fourth;
    SHORT startMode;
    Classes classes;
    // Whether the frame must report that it replaced the mode it read. Starting in another mode
    // than the file's word is not enough: word 2 entered from Auto starts in mode 1 with this
    // false.
    bool corrected;
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same namespace as
// StartCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the frame fixture already has.
class SetupVariantsAtStart : public SetupVariants, public testing::WithParamInterface<StartCase> { };

// Writes the mode file, starts the frame and checks every result of that choice: the mode, the
// corrected flag, the record classes and the view variant. The last check tries a setter, to show
// that the class behaves as its name says.
TEST_P(SetupVariantsAtStart, TheModeFileChoosesTheStartModeAndTheRecordsClasses)
{
    const StartCase& c = GetParam();
    writeModeFile(c.word, c.second, c.fourth);
    ASSERT_NO_FATAL_FAILURE(showFrame(kNoInstrument));
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetMode(), c.startMode);
    EXPECT_EQ(m_frame->IsModeCorrected(), c.corrected);
    EXPECT_EQ(classesOf(*m_frame), nameOf(c.classes));
    // Two variants are enough here because no row starts in Template: a template word falls back
    // to the mode it was entered from.
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(),
        c.startMode == CSrzSetupMode::Auto ? CModeManager::kAutomatic : CModeManager::kAdvanced);
    // The general setup's first value: the automatic variant keeps it whatever its setter is given.
    CSrzSetupGeneral& general = *m_frame->GeneralSetupRecord();
    // The value written always differs from the one read: 0 becomes 1 and anything else becomes 0.
    // If the getter still returns the old value, the setter was ignored, which is expected for the
    // automatic class and not for the plain one.
    const LONG grid = general.GetGrid();
    general.SetGrid(grid == 0 ? 1 : 0);
    EXPECT_EQ(general.GetGrid() == grid, c.classes == Classes::Automatic);
}

// The rows cover each source of the start mode. Word 2 with remembered mode 1 starts in 1; word 7
// with remembered mode 0 starts in 0, but in 1 when the always-auto flag is set. The names become
// part of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ModeFiles, SetupVariantsAtStart,
    testing::Values(StartCase{"Advanced", 0, 0, 0, 0, Classes::Plain, false},
        StartCase{"Auto", 1, 0, 0, 1, Classes::Automatic, false},
        StartCase{"TemplateEnteredFromAuto", 2, 1, 0, 1, Classes::Automatic, false},
        StartCase{"TemplateEnteredFromAdvanced", 2, 0, 0, 0, Classes::Plain, false},
        StartCase{"UnknownWordLastAdvanced", 7, 0, 0, 0, Classes::Plain, true},
        StartCase{"UnknownWordLastAuto", 7, 1, 0, 1, Classes::Automatic, true},
        StartCase{"UnknownWordAlwaysAuto", 7, 0, 1, 1, Classes::Automatic, true},
        // A template word remembering Template would start without a reference.
        StartCase{"TemplateRememberingTemplate", 2, 2, 0, 0, Classes::Plain, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The mode handed to RebuildSetupVariants and the classes that the four records must have
// afterwards.
struct RebuildCase {
    const char* name;
    SHORT mode;
    Classes classes;
};

void PrintTo(const RebuildCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupVariantsRebuilt : public SetupVariants, public testing::WithParamInterface<RebuildCase> { };

// Starts with plain records holding changed values, rebuilds them for one mode and checks two
// things in turn: that no value was lost, and which settings the new class refuses to change.
TEST_P(SetupVariantsRebuilt, EveryValueIsKeptAndTheNewClassFreezesWhatItKeeps)
{
    const RebuildCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeChangedRecords());
    ASSERT_NO_FATAL_FAILURE(showFrame(kNoInstrument));
    ASSERT_EQ(classesOf(*m_frame), nameOf(Classes::Plain));
    // Taken before the rebuild and compared before the loop below, which changes settings. The
    // mode image must match too: the rebuild is given a mode for choosing classes, but the mode
    // word stored in the record stays as it was.
    const auto before = imagesOf(*m_frame);
    m_frame->RebuildSetupVariants(c.mode);
    EXPECT_EQ(classesOf(*m_frame), nameOf(c.classes));
    EXPECT_EQ(imagesOf(*m_frame), before) << "the records' values as their files hold them";
    // Settings words 4 to 10 of the acceptance setup are the ones the variants keep.
    CSerializableSetupAcceptance& acceptance = *m_frame->AcceptanceSetupRecord();
    for (int setting = 0; setting < CSerializableSetupAcceptance::SettingCount; ++setting) {
        // The trace shows the word number counted from one, so index 3 is reported as word 4.
        SCOPED_TRACE(setting + 1);
        const auto word = static_cast<Setting>(setting);
        const LONG value = acceptance.Get(word);
        acceptance.Set(word, value == 0 ? 1 : 0);
        // Indexes 3 to 9 are words 4 to 10. After a rebuild for Auto, flipping index 2 takes
        // effect, flipping index 3 leaves the old value, and index 10 can be changed again. With
        // plain records every flip must take effect.
        const bool frozen = c.classes != Classes::Plain && setting >= 3 && setting <= 9;
        EXPECT_EQ(acceptance.Get(word) == value, frozen);
    }
    EXPECT_EQ(m_frame->AcquisitionSetupRecord(), nullptr) << "no instrument, no acquisition record";
    EXPECT_EQ(m_frame->SwitchSetupRecord(), nullptr);
}

// Template classes are reached by this direct rebuild; the start table has no row that ends with
// them.
INSTANTIATE_TEST_SUITE_P(Modes, SetupVariantsRebuilt,
    testing::Values(RebuildCase{"Advanced", CSrzSetupMode::Advanced, Classes::Plain},
        RebuildCase{"Auto", CSrzSetupMode::Auto, Classes::Automatic},
        RebuildCase{"Template", CSrzSetupMode::Template, Classes::Template}),
    [](const testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });

// Looks at the records twice: in the frame, and in the working setup that the dialog edits. Cancel
// then closes the dialog without applying anything.
TEST_F(SetupVariants, WithoutAnInstrumentTheWholeSetupHoldsNoAcquisitionOrSwitchRecord)
{
    ASSERT_NO_FATAL_FAILURE(showFrame(kNoInstrument));
    EXPECT_EQ(m_frame->AcquisitionSetupRecord(), nullptr);
    EXPECT_EQ(m_frame->SwitchSetupRecord(), nullptr);
    // The checks run inside the dialog's modal loop. An ASSERT there leaves just the lambda, and a
    // dialog that did not open would run no check at all, so the flag shows that the step reached
    // its end.
    bool seen = false;
    setup_testing::tapIntoModal(sideButton(side_bar::kSetup), {[&seen](HWND dialog) {
                                                                   auto* sheet = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandle(dialog));
                                                                   ASSERT_NE(sheet, nullptr);
                                                                   CSrzSetup& whole = *sheet->GetWorkingSetup();
                                                                   EXPECT_EQ(whole.GetPart(CSrzSetup::Acquisition), nullptr);
                                                                   EXPECT_EQ(whole.GetPart(CSrzSetup::AcquisitionSpecific), nullptr);
                                                                   EXPECT_EQ(whole.GetPart(CSrzSetup::Switch), nullptr);
                                                                   // A part that must be present shows that the nulls
                                                                   // above come from the absent instrument and not from
                                                                   // an empty setup.
                                                                   EXPECT_NE(whole.GetPart(CSrzSetup::Mode), nullptr);
                                                                   seen = true;
                                                               },
                                                                  TapControl(IDCANCEL)});
    input::pumpQueued();
    EXPECT_TRUE(seen);
}

// Makes a step that taps a control on the setup sheet's active page. The page is looked up when
// the step runs, so an earlier step must already have brought the mode page to the front.
ModalStep TapModePageControl(int id)
{
    // The id is captured by value because the step runs after this function has returned.
    return [id](HWND dialog) {
        auto* setup = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandle(dialog));
        ASSERT_NE(setup, nullptr);
        CPropertySheetSetup& sheet = *setup->GetSheet();
        CSetupPage* page = sheet.GetSetupPage(sheet.GetActivePage());
        input::tap(::GetDlgItem(page->GetSafeHwnd(), id));
    };
}

// Runs the mode change as a user does it, with real measurements before and after. The helpers
// change the mode, make the pages draw and check which records the event page holds.
class SetupVariantsRoad : public SetupVariants {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    // Takes the control id of a mode button. The steps depend on their order: the mode page is
    // shown, its button tapped, then OK applies the choice, and the frame replaces its records.
    void chooseMode(int button)
    {
        setup_testing::tapIntoModal(sideButton(side_bar::kSetup), {ShowModePage(), TapModePageControl(button), TapControl(IDOK)});
        input::pumpQueued();
    }
    // Each tab of the main view and of the data view tapped in turn: every page draws with what it holds.
    void showEveryPage()
    {
        CMainView& main = *m_frame->GetMainView();
        CXCustomTab& tabs = main.GetSheet().GetTabCtrl();
        for (const int tab : {main.GetResultTab(), main.GetGraphTab()}) {
            RECT rect{};
            tabs.GetItemRect(tab, &rect);
            // The tap goes to the middle of the tab: edges at 10 and 50 give x = 30. It passes
            // through the tab control's own input handling, and the active index is then checked.
            input::tap(tabs.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            input::pumpQueued();
            EXPECT_EQ(main.GetSheet().GetActiveIndex(), tab);
        }
        auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        ASSERT_NE(view, nullptr);
        for (int tab = 0; tab < view->GetTabCount(); ++tab) {
            CWnd* button = view->GetTabStrip().m_items[static_cast<std::size_t>(tab)].m_pButton;
            // A tab with no button, or with one that is hidden or disabled, cannot be tapped by a
            // user and is passed over.
            if (!button || !button->IsWindowVisible() || !button->IsWindowEnabled())
                continue;
            input::tap(button->GetSafeHwnd());
            input::pumpQueued();
            // Paints now, while this page is the one in front. Otherwise the next tap could change
            // the page before it had drawn with the new records.
            m_frame->GetMainView()->UpdateWindow();
        }
    }
    // The records the event page and its formatter use are the frame's own.
    void expectHoldersOnTheFramesRecords()
    {
        auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        ASSERT_NE(view, nullptr);
        CPropertyPageEvent* page = view->GetEventPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetFormatter(), nullptr);
        // Addresses are compared, not values. A rebuild copies the values into new objects, so a
        // formatter still holding a replaced record would look right if only its contents were
        // checked.
        EXPECT_EQ(page->GetFormatter()->GetAcceptanceSetup(), m_frame->AcceptanceSetupRecord());
        EXPECT_EQ(page->GetFormatter()->GetGeneralSetup(), m_frame->GeneralSetupRecord());
    }
};

// Measures once in Advanced, then changes to Auto and back. After each change it checks the
// classes, the kept values and the holders, draws every page, measures again and draws once more
// with the new traces.
TEST_F(SetupVariantsRoad, AModeChosenInTheSetupReachesTheRecordsTheViewsAndTheNextMeasurement)
{
    ASSERT_NO_FATAL_FAILURE(writeChangedRecords());
    ASSERT_NO_FATAL_FAILURE(startFrame());
    // Each Start drops the last run's unsaved traces without asking, as the storage setting allows.
    m_frame->DataStorage().m_promptBeforeDiscarding = 0;
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_TRUE(m_frame->HasDocuments());
    ASSERT_NE(m_frame->AcquisitionSetupRecord(), nullptr);
    ASSERT_NE(m_frame->SwitchSetupRecord(), nullptr);
    // The reference images are taken after the first measurement, so that anything it may write to
    // the records is not mistaken for an effect of the mode change.
    const auto values = imagesOf(*m_frame);
    const auto acquisition = m_frame->AcquisitionSetupRecord()->SaveImage();
    const auto switchValues = m_frame->SwitchSetupRecord()->SaveImage();

    struct Step {
        const char* name;
        int button;
        Classes classes;
        int variant;
    };
    // The order matters: the second step starts from the automatic records left by the first, and
    // so tests the way back to the plain classes.
    const Step steps[] = {
        {"to Auto", IDC_MODE_AUTO, Classes::Automatic, CModeManager::kAutomatic},
        {"back to Advanced", IDC_MODE_ADVANCED, Classes::Plain, CModeManager::kAdvanced},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        chooseMode(step.button);
        EXPECT_EQ(m_frame->GetModeManager().GetVariant(), step.variant);
        EXPECT_EQ(classesOf(*m_frame), nameOf(step.classes));
        const bool automatic = step.classes == Classes::Automatic;
        // Compared with the flag instead of simply expected, so the same line requires the
        // automatic class after the first step and its absence after the second.
        EXPECT_EQ(dynamic_cast<CAutoSrzSetupAcquisition*>(m_frame->AcquisitionSetupRecord()) != nullptr, automatic);
        EXPECT_EQ(dynamic_cast<CAutoSrzSetupSwitch*>(m_frame->SwitchSetupRecord()) != nullptr, automatic);
        // The mode word and the remembered mode are the change itself; the rest is as it was.
        auto now = imagesOf(*m_frame);
        // Puts the old mode image in place of the new one, so that the comparison covers the
        // general, acceptance and event table records.
        now[0] = values[0];
        EXPECT_EQ(now, values);
        EXPECT_EQ(m_frame->AcquisitionSetupRecord()->SaveImage(), acquisition);
        EXPECT_EQ(m_frame->SwitchSetupRecord()->SaveImage(), switchValues);
        expectHoldersOnTheFramesRecords();
        showEveryPage();
        ASSERT_NO_FATAL_FAILURE(measure());
        EXPECT_TRUE(m_frame->HasDocuments());
        showEveryPage();
    }
    // Any message box raised during the mode changes, the drawing or the measurements fails the
    // test here.
    EXPECT_TRUE(m_boxes.empty()) << testing::PrintToString(m_boxes);
}

} // namespace
