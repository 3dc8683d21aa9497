// The documents Duve keeps open and the files it writes, as a technician meets them on a real
// display, tapped from outside (xdotool): what a new Start closes by the acquisition setup's
// "Clear all files..." tick, what Print prints when every document is in its range, and the file
// of a trace chosen as the template; each checked on the disk as well as on the screen.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/PrintDialogsResource.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/Duve/tests/ShownBox.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ObjectCalls.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/RealInput.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/TapInFront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;
using frame_testing::DialogTap;

// Every file under a folder with its bytes.
using Files = std::map<fs::path, std::string>;

constexpr int kCurrentTrace = 2;

Files filesUnder(const fs::path& folder)
{
    Files files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string namesOf(const Files& files)
{
    std::string names;
    for (const auto& [path, bytes] : files)
        names += path.filename().string() + " ";
    return names;
}

// The files of `before` that are gone or hold other bytes in `after`, and those `after` adds.
std::string changes(const Files& before, const Files& after)
{
    std::string changed;
    for (const auto& [path, bytes] : before) {
        const auto now = after.find(path);
        if (now == after.end() || now->second != bytes)
            changed += path.filename().string() + (now == after.end() ? " gone " : " written ");
    }
    for (const auto& [path, bytes] : after) {
        if (!before.count(path))
            changed += path.filename().string() + " added ";
    }
    return changed;
}

// On the page in front: a sheet's other pages are disabled under it.
bool shownAndChecked(HWND control)
{
    return control && ::IsWindowVisible(control) && ::IsWindowEnabled(::GetParent(control))
        && ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A step that taps a control of the dialog once it shows, and waits for `done`.
display::DialogStep tapStep(std::string awaited, int id, std::function<bool(HWND)> done)
{
    return {std::move(awaited),
        [id](HWND dialog) {
            const HWND control = duve::testing::descendantWithId(dialog, id);
            return control && ::IsWindowVisible(control) && display::tap(control);
        },
        std::move(done)};
}

display::DialogStep closedBy(std::string awaited, int id)
{
    return tapStep(std::move(awaited), id, [](HWND dialog) { return !::IsWindowVisible(dialog); });
}

class OpenDocuments : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        m_reports = m_folder / "reports";
        fs::create_directories(m_reports);
        registry::writeString(HKEY_CURRENT_USER, "Software\\DUVE\\Printing", "PdfFolder", m_reports.string());
    }

    void writeClearFiles(LONG tick)
    {
        CSrzSetupAcquisition setup;
        setup.SetClearFiles(tick);
        ASSERT_TRUE(setup.Save((config() / "SetupAcquisition.cfg").c_str()));
    }
    void startOnDisplay()
    {
        ASSERT_NO_FATAL_FAILURE(startFrame());
        ASSERT_TRUE(display::shown(m_window));
    }
    // Start tapped on the display and the measurement waited for to its end.
    void measureByTap()
    {
        ASSERT_TRUE(display::tap(sideButton(side_bar::kStart)));
        ASSERT_TRUE(display::waitFor([this] { return m_frame->IsMeasuring() || !m_boxes.empty(); }))
            << testing::PrintToString(m_boxes);
        ASSERT_TRUE(display::waitFor([this] { return !m_frame->IsMeasuring(); }));
        duve::testing::pumpQueued();
    }
    // Start tapped, and tapped again once the first wavelength has been measured.
    void stopByTap()
    {
        ASSERT_TRUE(display::tap(sideButton(side_bar::kStart)));
        ASSERT_TRUE(display::waitFor([this] { return m_frame->IsMeasuring(); }));
        // The second wavelength begun: the first one's trace is complete.
        ASSERT_TRUE(display::waitFor([this] {
            const CTraceStoreInfo* current = data().GetCurrentDataInfo();
            const CFiberInfo* fiber = current ? current->GetFirstFiberInfo() : nullptr;
            const bool traced = current && current->m_strPath.IsEmpty() && fiber && fiber->GetTraceCount() > 1;
            return !m_frame->IsMeasuring() || traced;
        }));
        ASSERT_TRUE(m_frame->IsMeasuring()) << "a trace of more than one wavelength";
        ASSERT_TRUE(display::tap(sideButton(side_bar::kStart)));
        ASSERT_TRUE(display::waitFor([this] { return !m_frame->IsMeasuring() && instrumentIdle(); }));
        duve::testing::pumpQueued();
    }
    CTraceStoreManager& data() { return m_frame->GetDataManager(); }
    Files dataFiles() const { return filesUnder(m_folder / "data"); }
    int reports() const { return static_cast<int>(filesUnder(m_reports).size()); }

    // The print range the print settings file holds: its last field but one (32-bit).
    int savedPrintRange() const
    {
        for (const auto& [path, bytes] : filesUnder(m_folder / "config")) {
            if (path.filename() != "OTDRPRINT.CFG" || bytes.size() < 8)
                continue;
            std::int32_t range = -1;
            std::memcpy(&range, bytes.data() + bytes.size() - 8, sizeof range);
            return range;
        }
        return -1;
    }

    fs::path m_reports;
};

struct ClearFilesCase {
    const char* name;
    LONG tick;
    // Open after the third Start: the new measurement alone, or the saved first one beside it.
    int documents;
};

std::ostream& operator<<(std::ostream& out, const ClearFilesCase& c)
{
    return out << c.name;
}

class ClearFilesAtStart : public OpenDocuments, public testing::WithParamInterface<ClearFilesCase> { };

// A measurement saved, a second stopped before its end (never saved), a third started: the tick
// closes every document but the reference, asking first about the unsaved one (No tapped); without
// it the saved measurement stays. Nothing is written but the new measurement's file.
TEST_P(ClearFilesAtStart, TheTickClosesWhatItsLabelSays)
{
    const ClearFilesCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeClearFiles(c.tick));
    ASSERT_NO_FATAL_FAILURE(startOnDisplay());
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    ASSERT_EQ(data().GetDataInfoCount(), 1);
    ASSERT_FALSE(data().GetDataInfo(0)->m_strPath.IsEmpty()) << "saved after its measurement";
    const Files first = dataFiles();
    ASSERT_FALSE(first.empty());
    ASSERT_NO_FATAL_FAILURE(stopByTap());
    const int open = data().GetDataInfoCount();

    // The question about the stopped measurement is the program's box, answered on the display.
    SetMessageBoxHook(nullptr);
    std::vector<ShownBox> boxes;
    display::TapInFront taps(m_window, {[&boxes](HWND box) {
        boxes.push_back(ShownBox::Read(box));
        const auto& words = boxes.back().words;
        const auto no = std::find(words.begin(), words.end(), "No");
        return no == words.end() ? 0 : boxes.back().buttons[static_cast<std::size_t>(no - words.begin())];
    }});
    ASSERT_NO_FATAL_FAILURE(measureByTap());

    EXPECT_EQ(data().GetDataInfoCount(), c.documents) << open << " open before the Start";
    EXPECT_EQ(boxes.size(), 1u) << "the stopped measurement offered for saving";
    EXPECT_FALSE(data().GetCurrentDataInfo()->m_strPath.IsEmpty()) << "the new measurement saved";
    const Files after = dataFiles();
    EXPECT_EQ(after.size(), 2 * first.size()) << namesOf(after);
    Files kept = after;
    std::erase_if(kept, [&first](const auto& file) { return !first.count(file.first); });
    EXPECT_EQ(changes(first, kept), "") << "the first measurement's files as they were";
}

INSTANTIATE_TEST_SUITE_P(Frame, ClearFilesAtStart,
    testing::Values(ClearFilesCase {"ticked", 1, 1}, ClearFilesCase {"unticked", 0, 2}),
    [](const testing::TestParamInfo<ClearFilesCase>& info) { return std::string(info.param.name); });

// Two saved measurements open and the print range at "Print All Traces", its default: the Print
// Configuration dialog opens on that choice; "Print Current Trace" tapped, then "Print": one
// report, and no trace file touched.
TEST_F(OpenDocuments, PrintShowsTheRangeOfEveryDocumentBeforeItPrints)
{
    ASSERT_NO_FATAL_FAILURE(writeClearFiles(0));
    ASSERT_NO_FATAL_FAILURE(startOnDisplay());
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    ASSERT_EQ(data().GetDataInfoCount(), 2);
    const Files traces = dataFiles();

    bool shown = false;
    // A dialog that hides the range is left with Cancel: nothing prints.
    bool rangeShown = false;
    display::DialogSteps steps(WC_DIALOGW, u"Print Configuration",
        {{"the print range shown", [&shown](HWND) { return shown = true; },
             [](HWND dialog) { return ::IsWindowVisible(dialog) != FALSE; }},
            {"the current trace tapped where every trace shows chosen",
                [&rangeShown](HWND dialog) {
                    rangeShown = shownAndChecked(duve::testing::descendantWithId(dialog, IDC_PRINT_ALL_TRACES));
                    return display::tap(duve::testing::descendantWithId(dialog, rangeShown ? IDC_PRINT_CURRENT_TRACE : IDCANCEL));
                },
                [&rangeShown](HWND dialog) {
                    return rangeShown ? shownAndChecked(duve::testing::descendantWithId(dialog, IDC_PRINT_CURRENT_TRACE))
                                      : !::IsWindowVisible(dialog);
                }},
            closedBy("Print closed the dialog", IDC_PRINT_CFG_PRINT)});
    ASSERT_TRUE(display::tap(sideButton(side_bar::kPrint)));
    // The dialog and the job it starts run inside the tap's handling.
    ASSERT_TRUE(display::waitFor([&] {
        return shown && !::FindWindowW(WC_DIALOGW, u"Print Configuration") && !m_frame->IsPrinting()
            && (reports() > 0 || !steps.failure().empty());
    }));
    ASSERT_TRUE(rangeShown) << "the dialog opened on another page";
    ASSERT_EQ(steps.failure(), "");
    EXPECT_EQ(reports(), 1) << "the current trace alone";
    EXPECT_EQ(savedPrintRange(), kCurrentTrace) << "the range tapped is kept";
    EXPECT_EQ(changes(traces, dataFiles()), "");
    EXPECT_EQ(data().GetDataInfoCount(), 2);
}

// A saved measurement with one event deleted and not saved again, chosen as the template through
// the setup's Mode page: the mode starts on the open document, and its file stays as it was.
TEST_F(OpenDocuments, ChoosingTheTemplateWritesNoFile)
{
    ASSERT_NO_FATAL_FAILURE(startOnDisplay());
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    ASSERT_EQ(data().GetDataInfoCount(), 1);
    const Files saved = dataFiles();
    ASSERT_FALSE(saved.empty());
    ITraceStore* document = data().GetDataInfo(0)->GetDocument();
    {
        ComPtr<ITrace> trace;
        ASSERT_TRUE(data().GetCurrentTraceInfo());
        trace = data().GetCurrentTraceInfo()->GetTrace();
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        LONG count = 0;
        table->get_Count(&count);
        ASSERT_GT(count, 4);
        auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
        management->put_Trace(trace.get());
        ASSERT_EQ(management->DeleteEvent(1), S_OK);
    }

    bool shown = false;
    display::DialogSteps steps(WC_DIALOGW, u"Setup",
        {{"the Mode page shown",
             [&shown](HWND dialog) {
                 shown = true;
                 auto* setup = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandle(dialog));
                 CPropertySheetSetup* sheet = setup ? setup->GetSheet() : nullptr;
                 for (int index = 0; sheet && index < sheet->GetPageCount(); ++index) {
                     if (std::string(sheet->GetSetupPage(index)->PageName().GetString()) != "Mode")
                         continue;
                     RECT tab {};
                     sheet->GetTabControl()->GetItemRect(index, &tab);
                     return display::tap(sheet->GetTabControl()->GetSafeHwnd(),
                         POINT {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
                 }
                 return false;
             },
             [](HWND dialog) {
                 const HWND choice = duve::testing::descendantWithId(dialog, IDC_MODE_TEMPLATE);
                 return choice && ::IsWindowVisible(choice);
             }},
            tapStep("Template chosen", IDC_MODE_TEMPLATE,
                [](HWND dialog) { return shownAndChecked(duve::testing::descendantWithId(dialog, IDC_MODE_TEMPLATE)); }),
            closedBy("OK closed the setup", IDOK)});
    ASSERT_TRUE(display::tap(sideButton(side_bar::kSetup)));
    ASSERT_TRUE(display::waitFor([&] { return shown && !::FindWindowW(WC_DIALOGW, u"Setup"); }));
    ASSERT_EQ(steps.failure(), "");
    ASSERT_TRUE(m_frame->IsTemplateMode()) << testing::PrintToString(m_boxes);
    EXPECT_EQ(data().GetDataInfo(0)->GetDocument(), document) << "the open document is the reference";
    EXPECT_EQ(changes(saved, dataFiles()), "") << "no file written";
}

} // namespace
