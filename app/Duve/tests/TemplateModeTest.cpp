// Template mode as a user builds a reference on a simulated link: a measurement taken as the
// reference (one of the link's events left out of it), Template chosen in the setup's Mode page,
// the link measured again: the event the reference lacks is reported new, "Add to Ref." copies it
// into the reference file, and the files saved while the reference is built are analysed again.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/results/CButtonScrollBar.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
namespace fs = std::filesystem;
using setup_testing::ModalStep;
using setup_testing::ShowModePage;
using setup_testing::TapControl;

constexpr LONG kRoles = EndOfFiber | LaunchLevel | SpanStart | SpanEnd;
constexpr LONG kSection = -1;

std::vector<std::string> g_boxes;
// What the new-event dialog listed, one entry per time it came up.
std::vector<std::vector<std::string>> g_newEventLists;

// The new-event dialog is read and closed with OK whenever it comes up.
void answerDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    static HWND answered = nullptr;
    const HWND dialog = ::GetActiveWindow();
    if (!dialog || dialog == answered || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    if (setup_testing::WindowText(dialog) == "New Event(s) Detected") {
        std::vector<std::string> lines;
        const HWND list = ::GetDlgItem(dialog, IDC_NEW_EVENT_LIST);
        const auto count = ::SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char16_t text[128] = {};
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.push_back(utf16ToUtf8(text));
        }
        g_newEventLists.push_back(lines);
        answered = dialog;
        input::tap(::GetDlgItem(dialog, IDOK));
    }
}

std::vector<ComPtr<ITrace>> tracesOf(ITraceStore* document)
{
    std::vector<ComPtr<ITrace>> traces;
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    ComPtr<IFiber> fiber;
    fibers->get_Item(0, fiber.put());
    ComPtr<ITraceCollection> collection;
    fiber->get_Traces(collection.put());
    LONG count = 0;
    collection->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        collection->get_Item(i, trace.put());
        traces.push_back(trace);
    }
    return traces;
}

std::vector<LONG> statusesOf(ITrace* trace)
{
    std::vector<LONG> statuses;
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    if (table)
        table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> event;
        table->get_Item(i, event.put());
        // A fibre section between two events has no status.
        auto physical = object_calls::Query<IPhysicalEvent>(event.get());
        LONG status = kSection;
        if (physical)
            physical->get_Status(&status);
        statuses.push_back(status);
    }
    return statuses;
}

int countWith(const std::vector<LONG>& statuses, LONG bits)
{
    int count = 0;
    for (const LONG status : statuses)
        count += status != kSection && (status & bits) ? 1 : 0;
    return count;
}

ComPtr<ITraceStore> loadFile(const CString& path)
{
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    converter->LoadFromFile(Bstr::fromUtf8(path.GetString()).get(), document.put());
    return document;
}

std::string bytesOf(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int newEventsOf(ITraceStore* document)
{
    int count = 0;
    for (const auto& trace : tracesOf(document))
        count += countWith(statusesOf(trace.get()), NewWhileTemplating);
    return count;
}

ModalStep TapDescendant(int id)
{
    return [id](HWND dialog) { input::tap(input::descendantWithId(dialog, id)); };
}

class TemplateMode : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        const auto data = m_folder / "data" / "DUVE";
        fs::create_directories(data);
        // Save writes under the automatic name, without the browser.
        CDataStorageDuve storage((data.string() + "/").c_str());
        storage.Reload((config() / "DuveSto.cfg").string().c_str(), "", "");
        storage.m_confirmOnSave = 0;
        ASSERT_TRUE(storage.SaveFile());
        everyTick(answerDialogs);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        g_boxes.clear();
        g_newEventLists.clear();
    }

    // Its tick answers the new-event dialog whenever it comes up.
    win::ExpectedModalLoops m_answered;
    int answerBox(const std::string& text) override
    {
        // Save writes again the file the measurement saved: the overwrite is agreed to.
        if (text.find("already exists") != std::string::npos)
            return IDYES;
        g_boxes.push_back(text);
        return IDOK;
    }

    void startDuve() { startFrame(); }
    CTraceStoreInfo* document(int index) { return m_frame->GetDataManager().GetDataInfo(index); }
    // The reference as if built without one of the link's plain events: the first after the launch.
    void leaveOneEventOutOfTheReference()
    {
        for (const auto& trace : tracesOf(document(0)->GetDocument())) {
            const auto statuses = statusesOf(trace.get());
            LONG index = 1;
            while (index < static_cast<LONG>(statuses.size())
                && (statuses[static_cast<std::size_t>(index)] == kSection || (statuses[static_cast<std::size_t>(index)] & kRoles)))
                ++index;
            ASSERT_LT(index, static_cast<LONG>(statuses.size()) - 2) << "the link has a plain event to leave out";
            auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
            management->put_Trace(trace.get());
            ASSERT_EQ(management->DeleteEvent(index), S_OK);
            m_referenceEvents.push_back(static_cast<int>(statusesOf(trace.get()).size()));
            ASSERT_LT(m_referenceEvents.back(), static_cast<int>(statuses.size()));
        }
    }
    // Setup, the Mode page, Template, Reference Update kept on without its switch after a count, OK.
    void chooseTemplateMode()
    {
        setup_testing::tapIntoModal(sideButton(side_bar::kSetup), {ShowModePage(), TapDescendant(IDC_MODE_TEMPLATE),
            TapDescendant(IDC_TEMPLATE_SWITCH), TapControl(IDOK)});
        input::pumpQueued();
    }
    // Setup, the Mode page, the mode's button, OK.
    void chooseMode(int button)
    {
        setup_testing::tapIntoModal(sideButton(side_bar::kSetup), {ShowModePage(), TapDescendant(button), TapControl(IDOK)});
        input::pumpQueued();
    }
    // The event page's row of the first event the reference lacks, tapped, then "Add to Ref.".
    void addFirstNewEventToReference()
    {
        auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
        ASSERT_NE(view, nullptr);
        CPropertyPageEvent* page = view->GetEventPage();
        ASSERT_NE(page, nullptr);
        for (int tab = 0; tab < view->GetTabCount() && !page->IsWindowVisible(); ++tab) {
            if (view->GetTabPage(tab) == page) {
                input::tap(view->GetTabStrip().m_items[static_cast<std::size_t>(tab)].m_pButton->GetSafeHwnd());
                input::pumpQueued();
            }
        }
        ASSERT_TRUE(page->IsWindowVisible());
        CDuveEventGrid* grid = page->GetGrid();
        int row = 1;
        for (; row < grid->GetRowCount(); ++row) {
            const LONG status = statusesOf(page->GetTraceInfo()->GetTrace())[static_cast<std::size_t>(page->RowToEventIndex(row))];
            if (status != kSection && (status & NewWhileTemplating))
                break;
        }
        ASSERT_LT(row, grid->GetRowCount()) << "a new event is listed";
        CRect rect;
        grid->GetList()->GetItemRect(row - 1, &rect);
        input::tap(grid->GetList()->GetSafeHwnd(), {rect.left + 30, (rect.top + rect.bottom) / 2});
        input::pumpQueued();
        const HWND add = page->GetDlgItem(IDC_EVENT_ADD_TO_REF)->GetSafeHwnd();
        ASSERT_TRUE(::IsWindowVisible(add));
        ASSERT_TRUE(::IsWindowEnabled(add));
        // The new reference event's comment is asked for; OK keeps it empty.
        setup_testing::tapIntoModal(add, { setup_testing::TapControl(IDOK) });
        input::pumpQueued();
    }

    std::vector<int> m_referenceEvents;
};

TEST_F(TemplateMode, AnEventAddedToTheReferenceReachesItsFileAndTheFilesAnalysedBefore)
{
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
    const CString referencePath = document(0)->m_strPath;
    ASSERT_FALSE(referencePath.IsEmpty());
    const std::string saved = bytesOf(referencePath);
    leaveOneEventOutOfTheReference();

    chooseTemplateMode();
    ASSERT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kTemplate) << testing::PrintToString(g_boxes);
    ASSERT_TRUE(m_frame->IsReferenceUpdateOn());
    // The reference is the open document, without the left-out event; its file stays as saved.
    EXPECT_TRUE(bytesOf(referencePath) == saved) << "the reference file written when the mode was chosen";

    // The first measurement against the reference, saved: it is recorded for a later update.
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
    ASSERT_EQ(g_newEventLists.size(), 1u) << testing::PrintToString(g_boxes);
    EXPECT_EQ(g_newEventLists[0].size(), m_referenceEvents.size()) << "one line per wavelength";
    for (const auto& trace : tracesOf(document(1)->GetDocument()))
        EXPECT_GE(countWith(statusesOf(trace.get()), NewWhileTemplating), 1);
    const int firstNewBefore = newEventsOf(document(1)->GetDocument());
    input::tap(sideButton(side_bar::kSave));
    input::pumpQueued();
    const CString firstPath = document(1)->m_strPath;
    EXPECT_EQ(m_frame->GetTemplateAnalyse()->GetFileCount(), 1);

    // The second one: its new event goes to the reference; the first file is analysed again.
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
    ASSERT_NE(document(1)->m_strPath, firstPath);
    input::tap(sideButton(side_bar::kSave));
    input::pumpQueued();
    EXPECT_EQ(m_frame->GetTemplateAnalyse()->GetFileCount(), 2);
    const int currentNewBefore = newEventsOf(document(1)->GetDocument());
    addFirstNewEventToReference();

    const auto reference = tracesOf(loadFile(referencePath).get());
    int added = 0;
    for (std::size_t t = 0; t < reference.size(); ++t) {
        const auto statuses = statusesOf(reference[t].get());
        if (static_cast<int>(statuses.size()) > m_referenceEvents[t]) {
            ++added;
            EXPECT_EQ(countWith(statuses, AddedByUser), 1);
            EXPECT_EQ(countWith(statuses, NewWhileTemplating), 0);
        }
    }
    EXPECT_EQ(added, 1) << "one trace of the reference has the event";
    EXPECT_EQ(newEventsOf(document(1)->GetDocument()), currentNewBefore - 1) << "the added event is no longer new";
    // The first file now knows the event: analysed again against the new reference, saved in place.
    EXPECT_EQ(newEventsOf(loadFile(firstPath).get()), firstNewBefore - 1);
    EXPECT_TRUE(g_boxes.empty()) << testing::PrintToString(g_boxes);
}

// In the automatic mode (which saves nothing by itself) a first measurement saved, a second left
// unsaved; Template chosen, the first picked as the reference and No answered to the question for
// the second, on the boxes themselves: the second closes, and the pages that showed its trace take
// the reference's.
TEST_F(TemplateMode, TheUnsavedDocumentClosedForTheReferenceLeavesThePagesOnTheReference)
{
    // The second Start leaves the first measurement open.
    CSrzSetupAcquisition keepFiles;
    keepFiles.SetClearFiles(0);
    ASSERT_TRUE(keepFiles.Save((config() / "SetupAcquisition.cfg").c_str()));
    ASSERT_NO_FATAL_FAILURE(startDuve());
    chooseMode(IDC_MODE_AUTO);
    ASSERT_NO_FATAL_FAILURE(measure());
    input::tap(sideButton(side_bar::kSave));
    input::pumpQueued();
    ASSERT_FALSE(document(0)->m_strPath.IsEmpty());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
    ASSERT_TRUE(document(1)->m_strPath.IsEmpty()) << "the second measurement stays unsaved";
    ASSERT_EQ(m_frame->GetDataManager().GetCurrentIndex(), 1);

    SetMessageBoxHook(nullptr);
    std::string question;
    setup_testing::tapIntoModal(sideButton(side_bar::kSetup), {ShowModePage(), TapDescendant(IDC_MODE_TEMPLATE),
        TapControl(IDOK), TapControl(IDOK), [&question](HWND box) {
            question = setup_testing::WindowText(::GetDlgItem(box, CMultlangMessageBox::kTextId));
            auto* shown = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box));
            ASSERT_NE(shown, nullptr) << "the program's box";
            input::tap(::GetDlgItem(box, shown->ButtonIdFor(IDNO)));
        }});
    input::pumpQueued();

    EXPECT_NE(question.find("Unsaved data"), std::string::npos) << question;
    ASSERT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kTemplate);
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
    CTraceInfo* reference = m_frame->GetDataManager().GetCurrentTraceInfo();
    ASSERT_NE(reference, nullptr);
    auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentTrace(), reference);
}

// How many files the template mode still held recorded when the frame closed.
int g_filesAtClose = -1;

class ClosingFrame : public CMainWinEnhancedToolBar {
public:
    void SaveWorkingContext() override
    {
        g_filesAtClose = GetTemplateAnalyse() ? GetTemplateAnalyse()->GetFileCount() : -1;
        CMainWin::SaveWorkingContext();
    }
};

TEST_F(TemplateMode, ExitLetsGoOfTheRecordedFilesAndLeavesThemOnDisk)
{
    ASSERT_TRUE(createFrame<ClosingFrame>());
    m_frame->ActivateFrame(SW_SHOW);
    ASSERT_NO_FATAL_FAILURE(awaitStart());
    ASSERT_NO_FATAL_FAILURE(measure());
    const CString referencePath = document(0)->m_strPath;
    ASSERT_FALSE(referencePath.IsEmpty());
    chooseTemplateMode();
    ASSERT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kTemplate) << testing::PrintToString(g_boxes);
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
    input::tap(sideButton(side_bar::kSave));
    input::pumpQueued();
    ASSERT_EQ(m_frame->GetTemplateAnalyse()->GetFileCount(), 1) << "the saved measurement is recorded";
    const CString recordedPath = document(1)->m_strPath;
    const std::string reference = bytesOf(referencePath);
    const std::string recorded = bytesOf(recordedPath);
    ASSERT_FALSE(recorded.empty());

    g_filesAtClose = -1;
    input::tap(sideButton(side_bar::kExit));
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return !::IsWindow(m_window); }));
    m_frame = nullptr;
    EXPECT_EQ(g_filesAtClose, 0) << "the recorded files are let go before the frame closes";
    EXPECT_EQ(bytesOf(referencePath), reference);
    EXPECT_EQ(bytesOf(recordedPath), recorded) << "the recorded file stays as it was saved";
    EXPECT_TRUE(g_boxes.empty()) << testing::PrintToString(g_boxes);
}

// Template entered from the mode the user measured in and left again for it, through the setup.
struct ModeCase {
    const char* name;
    SHORT mode;
    int modeButton;
    int variant;
    bool sourceTab;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TemplateRoundTrip : public TemplateMode, public testing::WithParamInterface<ModeCase> {
protected:
    bool sourceTabShown() { return m_frame->GetMainView()->GetSourceTab() >= 0; }
    // The reference keeps its first wavelengths only: a run measuring the setup's slots instead
    // of the reference would measure the last one too.
    void dropLastReferenceTrace()
    {
        CFiberInfo* fiber = document(0)->GetFiberInfo(0);
        ASSERT_GE(fiber->GetTraceCount(), 2) << "the setup measures two wavelengths";
        fiber->RemoveTrace(fiber->GetTraceCount() - 1);
        // The views let go of the trace removed.
        fiber->SetCurrentTrace(0);
        m_frame->UpdateDataViews(0);
        for (const auto& trace : tracesOf(document(0)->GetDocument()))
            m_referenceWavelengths.push_back(wavelengthOf(trace.get()));
    }
    static double wavelengthOf(ITrace* trace)
    {
        double wavelength = 0.0;
        object_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength);
        return wavelength;
    }
    // From the case's mode: a reference measured and saved, its last trace dropped, then Template chosen.
    void enterTemplateFrom(const ModeCase& c)
    {
        ASSERT_NO_FATAL_FAILURE(startDuve());
        if (c.mode != CSrzSetupMode::Advanced)
            chooseMode(c.modeButton);
        ASSERT_EQ(m_frame->GetModeManager().GetVariant(), c.variant);
        ASSERT_NO_FATAL_FAILURE(measure());
        ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
        // The automatic mode saves nothing by itself; the reference must be a file.
        if (document(0)->m_strPath.IsEmpty()) {
            input::tap(sideButton(side_bar::kSave));
            input::pumpQueued();
        }
        ASSERT_FALSE(document(0)->m_strPath.IsEmpty());
        dropLastReferenceTrace();
        chooseMode(IDC_MODE_TEMPLATE);
        ASSERT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kTemplate) << testing::PrintToString(g_boxes);
    }

    std::vector<double> m_referenceWavelengths;
};

TEST_P(TemplateRoundTrip, TemplateMeasuresTheReferenceAndHandsBackTheModeItCameFrom)
{
    const ModeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterTemplateFrom(c));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetMode(), CSrzSetupMode::Template);
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetLastNonTemplateMode(), c.mode);
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), CModeManager::kAdvanced);
    EXPECT_FALSE(sourceTabShown()) << "template mode has no source tab";
    ASSERT_NE(m_frame->GetTemplateAnalyse(), nullptr);
    EXPECT_EQ(m_frame->GetTemplateAnalyse()->GetName(), document(0)->m_strPath);
    EXPECT_NE(dynamic_cast<CTemplateSrzSetupGeneral*>(m_frame->GeneralSetupRecord()), nullptr);
    EXPECT_NE(dynamic_cast<CTemplateSrzSetupAcquisition*>(m_frame->AcquisitionSetupRecord()), nullptr);

    // Measured with the reference's own settings.
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2);
    std::vector<double> measured;
    for (const auto& trace : tracesOf(document(1)->GetDocument()))
        measured.push_back(wavelengthOf(trace.get()));
    EXPECT_EQ(measured, m_referenceWavelengths);

    chooseMode(c.modeButton);
    EXPECT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kNormal);
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetMode(), c.mode);
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), c.variant);
    EXPECT_EQ(sourceTabShown(), c.sourceTab);
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 2) << "leaving keeps the reference and the measurement";
    EXPECT_EQ(dynamic_cast<CTemplateSrzSetupGeneral*>(m_frame->GeneralSetupRecord()), nullptr);
    EXPECT_EQ(dynamic_cast<CAutoSrzSetupGeneral*>(m_frame->GeneralSetupRecord()) != nullptr, c.mode == CSrzSetupMode::Auto);
    EXPECT_TRUE(g_boxes.empty()) << testing::PrintToString(g_boxes);
}

// "SetupMode.cfg" keeps Template; the next start is in the mode it was entered from.
TEST_P(TemplateRoundTrip, ClosedInTemplateStartsAgainInTheModeItCameFrom)
{
    const ModeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterTemplateFrom(c));
    if (HasFatalFailure())
        return;
    m_frame->DestroyWindow();
    input::pumpQueued();
    // Started again; the automatic mode has no source tab to wait for.
    ASSERT_NO_FATAL_FAILURE(showFrame());
    ASSERT_NO_FATAL_FAILURE(awaitInstrument());
    input::pumpQueued();
    EXPECT_EQ(m_frame->ModeSetupRecord()->GetMode(), c.mode);
    EXPECT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kNormal);
    EXPECT_EQ(m_frame->GetModeManager().GetVariant(), c.variant);
    EXPECT_EQ(sourceTabShown(), c.sourceTab);
}

INSTANTIATE_TEST_SUITE_P(Modes, TemplateRoundTrip,
    testing::Values(ModeCase{"Advanced", CSrzSetupMode::Advanced, IDC_MODE_ADVANCED, CModeManager::kAdvanced, true},
        ModeCase{"Auto", CSrzSetupMode::Auto, IDC_MODE_AUTO, CModeManager::kAutomatic, false}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Real time in template mode, then Exit: the close stops the live acquisition, whose end is not
// checked against the reference. The check's report ("must not be acquired in Real-Time mode")
// came from inside the window's destruction, where nobody was left to answer it, and held the
// program open.
TEST_F(TemplateMode, ExitDuringRealTimeEndsWithoutReportingTheLiveTrace)
{
    ASSERT_NO_FATAL_FAILURE(startDuve());
    ASSERT_NO_FATAL_FAILURE(measure());
    chooseTemplateMode();
    ASSERT_EQ(m_frame->GetModeManager().GetApplicationMode(), CModeManager::kTemplate) << testing::PrintToString(g_boxes);
    // Real time needs a range.
    ASSERT_NO_FATAL_FAILURE(tapDistanceLabel(frame_testing::k40Kilometres));
    tapSideButton(side_bar::kRealTime);
    ASSERT_TRUE(frame_testing::pumpUntil([this] {
        const CTraceInfo* record = m_frame->GetDataManager().GetCurrentTraceInfo();
        return record && CMainWin::IsLiveTrace(record->GetTrace());
    })) << "the live trace is shown";
    ASSERT_GT(m_frame->GetDataManager().GetDataInfoCount(), 1) << "the live document beside the reference";
    ASSERT_TRUE(g_boxes.empty()) << testing::PrintToString(g_boxes);

    input::tap(sideButton(side_bar::kExit));
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return !::IsWindow(m_window); }));
    m_frame = nullptr;
    EXPECT_TRUE(g_boxes.empty()) << testing::PrintToString(g_boxes);
}

} // namespace
