// Start as a user presses it on the simulated platform: on the source tab it lights the module's
// laser and a second press (or Exit) puts it out; in the automatic variant every enabled wavelength is
// measured; through an optical switch the channel chosen in the channel dialog is the one
// measured; a cancelled choice, or a switch plan whose channels name none of the switch's, starts
// nothing. Which processes a start lists for each view, source and variant; the shell told which
// source runs; the trace navigator held while a measurement runs; "Save As..." of a measured
// document from the result page.

#include "app/Duve/core/CProcessDuve1Khz.h"
#include "app/Duve/core/CProcessDuve2Khz.h"
#include "app/Duve/core/CProcessDuveCW.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CProcessDuveNovice.h"
#include "app/Duve/core/CProcessDuveTestFirstConn.h"
#include "app/Duve/core/CProcessDuveVFL1Hz.h"
#include "app/Duve/core/CProcessDuveVFLCW.h"
#include "app/Duve/core/CProcessManager.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CGraphMainPage.h"
#include "app/Duve/display/DisplayResource.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/Duve/dialogs/CDialogSelectChannel.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/shell/ShellStandIn.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;
using setup_testing::ModalStep;
using setup_testing::TapControl;

class Starts : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerSwitchingServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        writePlatform(frame_testing::kSwitchPlatform);
    }
    void pressStart() { tapSideButton(side_bar::kStart); }
    void showSourceTab()
    {
        CXCustomTab& tabs = m_frame->GetMainView()->GetSheet().GetTabCtrl();
        RECT item{};
        ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, m_frame->GetMainView()->GetSourceTab(),
            reinterpret_cast<LPARAM>(&item));
        input::tap(tabs.GetSafeHwnd(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        input::pumpQueued();
    }
    bool laserOn()
    {
        ComPtr<instrument_orca::ILaser> laser;
        VARIANT_BOOL on = VARIANT_FALSE;
        ComPtr<IUnknown> instrument = m_frame->GetInstrument();
        if (FAILED(instrument->QueryInterface(instrument_orca::ILaser::iid, laser.putVoid())))
            return false;
        return SUCCEEDED(laser->get_Enable(&on)) && on != VARIANT_FALSE;
    }
    // Start tapped, and the channel dialog it opens given `steps`.
    void pressStartInto(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(sideButton(side_bar::kStart), std::move(steps));
    }
};

TEST_F(Starts, OnTheSourceTabStartLightsTheLaserAndASecondPressPutsItOut)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    showSourceTab();
    ASSERT_EQ(m_frame->GetMainView()->GetSelectedPageKind(), CMainView::kSourcePage);
    ASSERT_GT(m_frame->GetSourcePage()->GetSettings()->GetWavelengthCount(), 0);
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return laserOn(); }));
    EXPECT_FALSE(m_frame->GetSourcePage()->IsPositionEnabled(CSourceMainPage::kCw)) << "no choice while it runs";
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return !laserOn() && idle(); }));
    EXPECT_TRUE(m_frame->GetSourcePage()->IsPositionEnabled(CSourceMainPage::k2kHz));
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 0) << "a source run measures nothing";
}

// Exit with the laser on: the laser goes out and the program ends.
TEST_F(Starts, ExitWithTheLaserOnPutsItOut)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    showSourceTab();
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return laserOn(); }));
    const ComPtr<IUnknown> instrument = m_frame->GetInstrument();
    tapSideButton(side_bar::kExit);
    ASSERT_TRUE(pumpUntil([this] { return !::IsWindow(m_window); }));
    m_frame = nullptr;
    ComPtr<instrument_orca::ILaser> laser;
    ASSERT_EQ(instrument->QueryInterface(instrument_orca::ILaser::iid, laser.putVoid()), S_OK);
    VARIANT_BOOL on = VARIANT_TRUE;
    EXPECT_EQ(laser->get_Enable(&on), S_OK);
    EXPECT_EQ(on, VARIANT_FALSE);
}

TEST_F(Starts, TheChannelChosenInTheDialogIsTheOneMeasured)
{
    writeSwitchPlan(1, {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 1}});
    ASSERT_NO_FATAL_FAILURE(startFrame());
    // Channels 1, 3 and 4 are offered; two taps on the list's down arrow choose 4.
    const auto down = [](HWND dialog) {
        input::tap(::GetDlgItem(::GetDlgItem(dialog, IDC_CHANNEL_LIST), CBigList::kDownButtonId));
    };
    pressStartInto({down, down, TapControl(IDOK)});
    EXPECT_EQ(m_frame->GetChannelList(), std::vector<LONG>{4});
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    EXPECT_EQ(switchPosition(), 4);
    EXPECT_FALSE(m_frame->GetSavedFiles().empty());
}

TEST_F(Starts, TheAutomaticVariantMeasuresEveryEnabledWavelength)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    m_frame->GetModeManager().SetVariant(CModeManager::kAutomatic);
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
    EXPECT_EQ(m_frame->GetDataManager().GetCurrentFiberInfo()->GetTraceCount(), 2);
    EXPECT_TRUE(m_frame->GetChannelList().empty());
}

struct RefusedCase {
    const char* name;
    std::vector<CSrzSetupSwitch::Channel> channels;
    std::vector<int> taps;
};

class StartsRefused : public Starts, public testing::WithParamInterface<RefusedCase> { };

TEST_P(StartsRefused, NothingIsMeasured)
{
    writeSwitchPlan(1, GetParam().channels);
    ASSERT_NO_FATAL_FAILURE(startFrame());
    bool okEnabled = true;
    std::vector<ModalStep> steps{[&okEnabled](HWND dialog) { okEnabled = setup_testing::ControlEnabled(dialog, IDOK); }};
    for (int id : GetParam().taps)
        steps.push_back(TapControl(id));
    pressStartInto(steps);
    EXPECT_TRUE(idle());
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 0);
    EXPECT_TRUE(m_frame->GetSavedFiles().empty());
    if (GetParam().channels.front().name == "x") {
        EXPECT_FALSE(okEnabled) << "no channel to choose";
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, StartsRefused,
    testing::Values(RefusedCase{"Cancelled", {{"1", 1}, {"2", 1}}, {IDCANCEL}},
        // OK cannot be pressed: only Cancel ends the dialog.
        RefusedCase{"NoChannel", {{"x", 1}}, {IDOK, IDCANCEL}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// What a start lists, by view, source choice, variant and the first-connector check: the source
// view runs the chosen source alone (none for a choice the source has not), a measurement runs
// behind the check when the acquisition setup asks for it.
struct ProcessListCase {
    const char* name;
    bool sourceView;
    bool locator;
    LONG modulation;
    int variant;
    LONG firstConnectorCheck;
    std::vector<std::string> expected;
};

std::string kindOf(CBaseProcess* process)
{
    if (dynamic_cast<CProcessDuveTestFirstConn*>(process))
        return "first connector";
    if (dynamic_cast<CProcessDuveExpert*>(process))
        return "expert";
    if (dynamic_cast<CProcessDuveNovice*>(process))
        return "novice";
    if (dynamic_cast<CProcessDuve2Khz*>(process))
        return "2 kHz";
    if (dynamic_cast<CProcessDuve1Khz*>(process))
        return "1 kHz";
    if (dynamic_cast<CProcessDuveCW*>(process))
        return "CW";
    if (dynamic_cast<CProcessDuveVFL1Hz*>(process))
        return "locator 1 Hz";
    if (dynamic_cast<CProcessDuveVFLCW*>(process))
        return "locator CW";
    return "unknown";
}

class StartsProcessList : public Starts, public testing::WithParamInterface<ProcessListCase> { };

TEST_P(StartsProcessList, ListsTheProcessesOfTheChoice)
{
    const ProcessListCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CModeManager& modes = m_frame->GetModeManager();
    CSourceSettings* source = m_frame->GetSourcePage()->GetSettings();
    ASSERT_GT(source->GetWavelengthCount(), 0);
    source->SetVflSelected(c.locator ? 1 : 0);
    if (c.locator)
        source->SetVflModulation(c.modulation);
    else
        source->SetLaserModulation(c.modulation);
    if (c.sourceView)
        modes.SetViewStateValue(CSourceMainPage::kSourceViewState);
    modes.SetVariant(c.variant);
    m_frame->AcquisitionSetupRecord()->SetFirstConnectorCheck(c.firstConnectorCheck);
    const bool started = m_frame->StartMeasurement();
    CProcessManager& processes = m_frame->GetSequenceManager().GetProcessManager();
    std::vector<std::string> listed;
    for (int i = 0; i < processes.GetProcessCount(); ++i)
        listed.push_back(kindOf(processes.GetProcess(i)));
    EXPECT_EQ(listed, c.expected);
    EXPECT_EQ(started, !c.expected.empty());
    processes.RemoveAllProcesses();
}

INSTANTIATE_TEST_SUITE_P(Table, StartsProcessList,
    testing::Values(ProcessListCase{"Laser2kHz", true, false, CSourceSettings::Laser2kHz, 1, 1, {"2 kHz"}},
        ProcessListCase{"LaserCw", true, false, CSourceSettings::LaserCw, 1, 0, {"CW"}},
        ProcessListCase{"Laser1kHz", true, false, CSourceSettings::Laser1kHz, 2, 0, {"1 kHz"}},
        ProcessListCase{"LaserOfNoKind", true, false, 3, 1, 0, {}},
        ProcessListCase{"Locator1Hz", true, true, CSourceSettings::VflBlink1Hz, 1, 1, {"locator 1 Hz"}},
        ProcessListCase{"LocatorCw", true, true, CSourceSettings::VflCw, 1, 0, {"locator CW"}},
        ProcessListCase{"LocatorOfNoKind", true, true, 2, 1, 0, {}},
        ProcessListCase{"Automatic", false, false, 0, CModeManager::kAutomatic, 0, {"novice"}},
        ProcessListCase{"AutomaticChecked", false, false, 0, CModeManager::kAutomatic, 1, {"first connector", "novice"}},
        ProcessListCase{"Advanced", false, false, 0, CModeManager::kAdvanced, 0, {"expert"}},
        ProcessListCase{"AdvancedChecked", false, false, 0, CModeManager::kAdvanced, 1, {"first connector", "expert"}},
        ProcessListCase{"OtherVariant", false, false, 0, 3, 1, {}}),
    [](const testing::TestParamInfo<ProcessListCase>& info) { return std::string(info.param.name); });

// Under the shell, a source started on the source tab tells the shell it is on: the lasers as a
// source, the locators as the VFL.
struct SourceStatusCase {
    const char* name;
    bool locator;
    LONG modulation;
    const char* status;
};

class StartsSourceStatus : public Starts, public testing::WithParamInterface<SourceStatusCase> {
protected:
    void SetUp() override
    {
        Starts::SetUp();
        m_shell = ShellStandIn::create();
        ASSERT_TRUE(m_shell);
    }
    void TearDown() override
    {
        // The frame says goodbye to the shell before the shell goes.
        Starts::TearDown();
        m_shell.reset();
        registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
    }
    bool shellHeard(const std::string& text) const
    {
        const auto& statuses = m_shell->statuses();
        return std::any_of(statuses.begin(), statuses.end(), [&](const shell::Status& s) { return s.text == text; });
    }

    std::unique_ptr<ShellStandIn> m_shell;
};

TEST_P(StartsSourceStatus, TellsTheShellWhichSourceRuns)
{
    const SourceStatusCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFrame("SLOT:1 /DUVE:7/ /URL:0.0.0.1"));
    m_frame->PostMessage(CMainWin::kFirstIdleMessage);
    ASSERT_TRUE(pumpUntil([this] { return !m_shell->statuses().empty(); })) << "status reports on";
    showSourceTab();
    CSourceSettings* source = m_frame->GetSourcePage()->GetSettings();
    source->SetVflSelected(c.locator ? 1 : 0);
    if (c.locator)
        source->SetVflModulation(c.modulation);
    else
        source->SetLaserModulation(c.modulation);
    EXPECT_FALSE(shellHeard(c.status)) << "not before the source starts";
    pressStart();
    ASSERT_TRUE(pumpUntil([&] { return shellHeard(c.status); }));
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
}

INSTANTIATE_TEST_SUITE_P(Table, StartsSourceStatus,
    testing::Values(SourceStatusCase{"Laser1kHz", false, CSourceSettings::Laser1kHz, "Source in operation..."},
        SourceStatusCase{"Laser2kHz", false, CSourceSettings::Laser2kHz, "Source in operation..."},
        SourceStatusCase{"LaserCw", false, CSourceSettings::LaserCw, "Source in operation..."},
        SourceStatusCase{"Locator1Hz", true, CSourceSettings::VflBlink1Hz, "VFL in Operation..."},
        SourceStatusCase{"LocatorCw", true, CSourceSettings::VflCw, "VFL in Operation..."}),
    [](const testing::TestParamInfo<SourceStatusCase>& info) { return std::string(info.param.name); });

// While a measurement runs the trace navigator cannot step away from the trace being measured;
// once it ends the traces can be stepped through again.
TEST_F(Starts, TheTraceNavigatorIsHeldWhileAMeasurementRuns)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CDialogTraceNavigator* navigator
        = m_frame->GetMainView()->GetGraphPage().GetDataManagerView()->GetTraceNavigator();
    ASSERT_NE(navigator, nullptr);
    HWND nextTrace = ::GetDlgItem(navigator->GetSafeHwnd(), IDC_NEXT_TRACE);
    HWND previousTrace = ::GetDlgItem(navigator->GetSafeHwnd(), IDC_PREVIOUS_TRACE);
    pressStart();
    // The second wavelength's trace joins the first while the measurement goes on.
    ASSERT_TRUE(pumpUntil([this] {
        const CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
        return idle() || (fiber && fiber->GetTraceCount() >= 2);
    }));
    ASSERT_FALSE(idle()) << "boxes: " << testing::PrintToString(m_boxes);
    EXPECT_FALSE(::IsWindowEnabled(nextTrace));
    EXPECT_FALSE(::IsWindowEnabled(previousTrace));
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    EXPECT_TRUE(::IsWindowEnabled(nextTrace) || ::IsWindowEnabled(previousTrace));
}

int answerYes(HWND, std::u16string_view, std::u16string_view, UINT)
{
    return IDYES;
}

// "Save As..." on a result row saves that row's document, not the current one, through the save
// dialog, and leaves it the current document.
TEST_F(Starts, SaveAsOnAResultRowSavesThatRowsDocument)
{
    // The second Start leaves the first measurement open.
    CSrzSetupAcquisition keepFiles;
    keepFiles.SetClearFiles(0);
    ASSERT_TRUE(keepFiles.Save((config() / "SetupAcquisition.cfg").c_str()));
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CTraceStoreManager& data = m_frame->GetDataManager();
    for (int run = 0; run < 2; ++run) {
        // The frame is idle once its run ended, the instrument only once it has ended its own
        // acquisition as well: a start before that is refused.
        ASSERT_TRUE(pumpUntil([this] { return idle() && instrumentIdle(); }));
        pressStart();
        ASSERT_TRUE(pumpUntil([&] { return data.GetDataInfoCount() == run + 1 && idle(); }))
            << "run " << run << "; boxes: " << testing::PrintToString(m_boxes);
    }
    ASSERT_EQ(data.GetDataInfoCount(), 2);
    ASSERT_EQ(data.GetCurrentIndex(), 1);
    CMainView& view = *m_frame->GetMainView();
    CXCustomTab& tabs = view.GetSheet().GetTabCtrl();
    RECT item{};
    ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, view.GetResultTab(), reinterpret_cast<LPARAM>(&item));
    input::tap(tabs.GetSafeHwnd(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    input::pumpQueued();
    CResultMainPage& page = view.GetResultPage();
    CResultListCtrl& list = page.GetList();
    int firstRow = -1;
    for (int row = 0; row < list.GetRowCount() && firstRow < 0; ++row)
        if (list.GetDocumentIndex(row) == 0 && list.GetTraceIndex(row) >= 0)
            firstRow = row;
    ASSERT_GE(firstRow, 0);
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(firstRow), reinterpret_cast<LPARAM>(&row));
    input::tap(list.GetSafeHwnd(), POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    input::pumpQueued();
    HWND saveAs = page.GetDlgItem(IDC_RESULT_SAVE_AS)->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowEnabled(saveAs));
    SetMessageBoxHook(answerYes);
    std::string offered;
    setup_testing::tapIntoModal(saveAs,
        {[&offered](HWND dialog) { offered = setup_testing::WindowText(::GetDlgItem(dialog, IDC_SAVE_NAME)); },
            TapControl(IDOK)});
    ASSERT_FALSE(offered.empty()) << "no save dialog";
    EXPECT_EQ(data.GetCurrentIndex(), 0);
    const std::filesystem::path saved = data.GetDataInfo(0)->m_strPath.GetString();
    EXPECT_EQ(saved.filename().string(), offered);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_NE(data.GetDataInfo(1)->m_strPath, data.GetDataInfo(0)->m_strPath);
}

} // namespace
