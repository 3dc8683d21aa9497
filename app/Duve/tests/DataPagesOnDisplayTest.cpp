// The data view's pages as the technician meets them on the display, every tap given from outside
// (xdotool): the event page offers its own buttons again once Template is left, what a
// measurement greys on the acquisition page stays grey however the page is reached during it, and
// the empty graph of a new run, and of one stopped before its first trace, shows its help.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CButtonScrollBar.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/controls/DialogApi.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

namespace {

namespace display = duve::testing::display;
using duve::testing::displayTap;
using Selector = CPropertyPageDuveAdvanced::Selector;

POINT middleOf(HWND window)
{
    RECT client {};
    ::GetClientRect(window, &client);
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

bool tapped(HWND window)
{
    return window && displayTap(window, middleOf(window));
}

class DataPagesOnDisplay : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        if (!duve::testing::onXDisplay())
            GTEST_SKIP() << "needs an X display";
        // A measurement is saved under its automatic name, without the browser: Template takes it
        // as the reference.
        const auto data = m_folder / "data" / "DUVE";
        std::filesystem::create_directories(data);
        CDataStorageDuve storage((data.string() + "/").c_str());
        storage.Reload((config() / "DuveSto.cfg").string().c_str(), "", "");
        storage.m_confirmOnSave = 0;
        ASSERT_TRUE(storage.SaveFile());
    }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startFrame());
        ASSERT_TRUE(display::shown(m_window));
    }
    CDataViewDuve& view() { return *dynamic_cast<CDataViewDuve*>(m_frame->GetDataView()); }
    int tabIndex(const char* caption)
    {
        for (int tab = 0; tab < view().GetTabCount(); ++tab) {
            if (view().GetTabCaption(tab) == caption)
                return tab;
        }
        return -1;
    }
    // A tap on the data view's tab of that caption; the page it shows is then current.
    void tapTab(const char* caption)
    {
        const int tab = tabIndex(caption);
        ASSERT_GE(tab, 0) << "a tab \"" << caption << "\"";
        ASSERT_TRUE(tapped(view().GetTabStrip().m_items[static_cast<size_t>(tab)].m_pButton->GetSafeHwnd()));
        ASSERT_TRUE(display::waitFor([this, tab] { return view().GetCurrentTab() == tab; })) << caption;
    }
    void tapStart() { ASSERT_TRUE(tapped(sideButton(side_bar::kStart))); }
    void measure()
    {
        ASSERT_NO_FATAL_FAILURE(tapStart());
        ASSERT_TRUE(display::waitFor([this] { return m_frame->IsMeasuring(); }));
        ASSERT_TRUE(display::waitFor([this] { return idle(); }));
    }
    // Setup, its Mode page, the mode's button, OK; the frame is then in that mode.
    void chooseMode(int button, SHORT mode)
    {
        const auto control = [button](HWND dialog) {
            CWnd* found = CWnd::FromHandle(dialog)->GetDescendantWindow(button);
            return found ? found->GetSafeHwnd() : nullptr;
        };
        const auto shown = [control](HWND dialog) { return ::IsWindowVisible(control(dialog)) != FALSE; };
        const auto chosen = [control](HWND dialog) {
            return ::SendMessageW(control(dialog), BM_GETCHECK, 0, 0) == BST_CHECKED;
        };
        display::DialogSteps steps(WC_DIALOGW, u"Setup",
            {{"the Mode page shown", tapModeTab, shown},
                {"the mode chosen", [control](HWND dialog) { return tapped(control(dialog)); }, chosen},
                {"the setup closed", [](HWND dialog) { return tapped(::GetDlgItem(dialog, IDOK)); },
                    [](HWND dialog) { return !::IsWindow(dialog); }}});
        ASSERT_TRUE(tapped(sideButton(side_bar::kSetup)));
        const auto done = [&] { return steps.failure().empty() && m_frame->ModeSetupRecord()->GetMode() == mode; };
        ASSERT_TRUE(display::waitFor(done)) << steps.failure() << "; boxes: " << testing::PrintToString(m_boxes);
    }
    // A tap on the setup sheet's tab of its Mode page.
    static bool tapModeTab(HWND dialog)
    {
        CPropertySheetSetup& sheet = *dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandle(dialog))->GetSheet();
        for (int index = 0; index < sheet.GetPageCount(); ++index) {
            if (sheet.GetSetupPage(index)->PageName() != "Mode")
                continue;
            RECT tab {};
            sheet.GetTabControl()->GetItemRect(index, &tab);
            return displayTap(sheet.GetTabControl()->GetSafeHwnd(),
                POINT {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        }
        return false;
    }
};

// The event page's buttons as a mode lays them out: shown, or hidden.
struct EventButtons {
    bool change, insert, remove, analyze, addToReference;
};

EventButtons shownButtons(CPropertyPageEvent& page)
{
    const auto shown = [&page](int id) { return ::IsWindowVisible(page.GetDlgItem(id)->GetSafeHwnd()) != FALSE; };
    return {shown(IDC_EVENT_CHANGE), shown(IDC_EVENT_INSERT), shown(IDC_EVENT_DELETE), shown(IDC_EVENT_ANALYZE),
        shown(IDC_EVENT_ADD_TO_REF)};
}

std::string describe(const EventButtons& b)
{
    std::string text;
    const std::pair<bool, const char*> buttons[] = {{b.change, "Change..."}, {b.insert, "Insert..."},
        {b.remove, "Delete"}, {b.analyze, "Analyze"}, {b.addToReference, "Add to Ref."}};
    for (const auto& [shown, name] : buttons) {
        if (shown)
            text += text.empty() ? name : std::string(", ") + name;
    }
    return "{" + text + "}";
}

// A mode that lays the event page out without its own buttons, left for Advanced again.
struct ModeCase {
    const char* name;
    int button;
    SHORT mode;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventPageBackInAdvanced : public DataPagesOnDisplay, public testing::WithParamInterface<ModeCase> { };

// Measured in Advanced, the mode chosen (Template with that measurement as its reference), then
// Advanced again: the event page shows Change, Insert, Delete and Analyze, not the other mode's
// buttons, and still after a new measurement.
TEST_P(EventPageBackInAdvanced, TheEventPageOffersItsOwnButtonsAgain)
{
    const ModeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_NO_FATAL_FAILURE(chooseMode(c.button, c.mode));
    ASSERT_NO_FATAL_FAILURE(tapTab("Event"));
    ASSERT_NE(view().GetEventPage(), nullptr);
    CPropertyPageEvent& page = *view().GetEventPage();
    ASSERT_FALSE(shownButtons(page).change) << c.name << " hides Change: " << describe(shownButtons(page));

    const std::string advanced = describe({true, true, true, true, false});
    ASSERT_NO_FATAL_FAILURE(chooseMode(IDC_MODE_ADVANCED, CSrzSetupMode::Advanced));
    ASSERT_NO_FATAL_FAILURE(tapTab("Event"));
    EXPECT_EQ(describe(shownButtons(page)), advanced) << "Advanced again";
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_NO_FATAL_FAILURE(tapTab("Event"));
    EXPECT_EQ(describe(shownButtons(page)), advanced) << "after a new measurement";
    EXPECT_TRUE(m_boxes.empty()) << testing::PrintToString(m_boxes);
}

INSTANTIATE_TEST_SUITE_P(Modes, EventPageBackInAdvanced,
    testing::Values(ModeCase {"Template", IDC_MODE_TEMPLATE, CSrzSetupMode::Template},
        ModeCase {"Auto", IDC_MODE_AUTO, CSrzSetupMode::Auto}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// During a measurement the wavelengths, the check boxes and "Auto" are locked on the acquisition
// page: as Start left it, and again after the Event tab and the DUVE tab were tapped. Taps on
// "Apply Settings to All Wavelengths" and on "Auto" change nothing; each round ends with a tap on
// the Event tab, whose page shown says that the taps before it were handled.
TEST_F(DataPagesOnDisplay, WhatAMeasurementLocksStaysLockedWhicheverWayThePageIsReached)
{
    ASSERT_NO_FATAL_FAILURE(start());
    auto* advanced = dynamic_cast<CPropertyPageDuveAdvanced*>(view().GetAcquisitionPage(false, 0));
    ASSERT_NE(advanced, nullptr);
    CPropertyPageDuveAdvanced& page = *advanced;
    ASSERT_NE(page.GetSettings(), nullptr);
    CAcquisitionSettings& settings = *page.GetSettings();
    ASSERT_GE(settings.GetSlotCount(), 2) << "\"Apply Settings to All Wavelengths\" is offered";
    // Every wavelength on its longest time, without the automatic search: the run goes on until it
    // is stopped.
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
        settings.SetRangeIndex(slot, 0);
        settings.SetPulseIndex(slot, 0);
        settings.SetTimeIndex(slot, settings.GetTimeCount(slot) - 1);
    }
    page.FillFromSettings();
    const bool applied = settings.IsApplyToAll();
    const UINT checked = ::IsDlgButtonChecked(page.GetSafeHwnd(), IDC_APPLY_TO_ALL);
    CXSelButton& distance = *page.GetSelector(Selector::Distance);
    const int range = distance.GetSelection();
    ASSERT_GT(range, 0);

    ASSERT_NO_FATAL_FAILURE(tapStart());
    // The run's trace is shown as it is acquired.
    ASSERT_TRUE(
        display::waitFor([this] { return m_frame->IsMeasuring() && m_frame->GetDataManager().GetCurrentTraceInfo(); }));
    const struct {
        const char* route;
        bool throughTabs;
    } rounds[] = {{"as Start left the page", false}, {"after Event and DUVE", true}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.route);
        if (round.throughTabs) {
            ASSERT_NO_FATAL_FAILURE(tapTab("DUVE"));
        }
        for (const int id : {IDC_ADVANCED_WAVELENGTHS, IDC_APPLY_TO_ALL, IDC_HIGH_RESOLUTION})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.GetSafeHwnd(), id))) << "control " << id;
        ASSERT_TRUE(tapped(::GetDlgItem(page.GetSafeHwnd(), IDC_APPLY_TO_ALL)));
        ASSERT_TRUE(displayTap(distance.GetSafeHwnd(), distance.LabelCentre(0)));
        ASSERT_NO_FATAL_FAILURE(tapTab("Event"));
        ASSERT_TRUE(m_frame->IsMeasuring()) << "the taps came during the run";
        EXPECT_EQ(settings.IsApplyToAll(), applied);
        EXPECT_EQ(::IsDlgButtonChecked(page.GetSafeHwnd(), IDC_APPLY_TO_ALL), checked);
        EXPECT_EQ(distance.GetSelection(), range) << "Auto stays out of reach";
    }
    ASSERT_NO_FATAL_FAILURE(tapStart());
    ASSERT_TRUE(display::waitFor([this] { return idle(); }));
}

// Start tapped after a measurement that saved its traces: while the new run has no trace yet, the
// empty graph shows its help, not the last run's count and the files it closed; Start tapped
// again stops the run before its first trace, and the graph still shows its help.
TEST_F(DataPagesOnDisplay, TheEmptyGraphOfANewRunShowsItsHelp)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_FALSE(m_frame->GetSavedFiles().empty()) << "the run saved its traces";
    const CGraphWnd& graph = *m_frame->GetMainView()->GetGraphWnd();
    const std::string help = m_frame->LoadText(IDS_HELP_INSTRUMENT).str();
    ASSERT_FALSE(help.empty());

    ASSERT_NO_FATAL_FAILURE(tapStart());
    ASSERT_TRUE(display::waitFor([&] { return m_frame->IsMeasuring() && !graph.HasCurve(0); }))
        << "the new run keeps the last one's traces";
    EXPECT_EQ(m_frame->GetMainView()->GetTitle().str(), help) << "the new run's empty graph";
    ASSERT_NO_FATAL_FAILURE(tapStart());
    ASSERT_TRUE(display::waitFor([this] { return idle(); }));
    ASSERT_FALSE(graph.HasCurve(0)) << "the stop came after the first trace";
    EXPECT_EQ(m_frame->GetMainView()->GetTitle().str(), help) << "the graph of a run stopped before its first trace";
}

} // namespace
