// Duve's file side as a user meets it after a measurement, in one process with real taps on the
// side bar, the save browser and the boxes: an existing file overwritten only after Yes, and a
// read-only folder refused with nothing lost. One measurement serves them all, in that order.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "app/Duve/frame/CSideButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace input = duve::testing;
using namespace browser_testing;

// The side bar's buttons by index, and the text control of a message box.
constexpr int kOpenButton = 3;
constexpr int kSaveButton = 4;
constexpr int kStartButton = 10;
constexpr int kBoxText = 0xFFFF;
// The Cancel of the browser's warning box.
constexpr int kWarningCancel = 1002;
constexpr auto kRunLimit = std::chrono::minutes(4);

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

// The traces of each fibre of a file, read as Duve opens it; empty when it cannot be read.
std::vector<LONG> tracesPerFibre(const fs::path& file)
{
    std::vector<LONG> counts;
    ComPtr<ITraceTranscoder> converter;
    ComPtr<ITraceStore> document;
    ComPtr<IFiberCollection> fibers;
    LONG count = 0;
    if (createInstance(CLSID_TraceTranscoder, converter) != S_OK
        || FAILED(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put())) || !document
        || FAILED(document->get_Fibers(fibers.put())) || !fibers || FAILED(fibers->get_Count(&count)))
        return counts;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IFiber> fiber;
        ComPtr<ITraceCollection> traces;
        LONG traceCount = 0;
        if (SUCCEEDED(fibers->get_Item(i, fiber.put())) && fiber && SUCCEEDED(fiber->get_Traces(traces.put())) && traces)
            traces->get_Count(&traceCount);
        counts.push_back(traceCount);
    }
    return counts;
}

template <class Dialog>
Dialog* activeDialog()
{
    return dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(ActiveWindow()));
}

CBigQvtListCtrlDuve* listOf(HWND dialog, int id)
{
    return dynamic_cast<CBigQvtListCtrlDuve*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}

class FileBrowserRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
        s_machine = new ScratchMachine;
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            s_machine->homePath() + "config/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath",
            s_machine->homePath() + "data/");
        s_machine->makeFolder("config/DUVE");
        s_data = s_machine->makeFolder("data/DUVE");
        ProgramCommandLine() = "NOSHELL /URL:0.0.0.1";
        s_frame = new CMainWin;
        ASSERT_TRUE(s_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        s_frame->ActivateFrame(SW_SHOW);
        ASSERT_TRUE(input::pumpUntil([] { return s_frame->GetSourcePage() != nullptr; }, kRunLimit));
        input::tap(s_frame->GetButtonBar()->GetButton(kStartButton)->GetSafeHwnd());
        ASSERT_TRUE(input::pumpUntil([] { return s_frame->IsMeasuring(); }, kRunLimit));
        ASSERT_TRUE(input::pumpUntil([] { return !s_frame->IsMeasuring(); }, kRunLimit));
        input::pumpQueued();
    }
    static void TearDownTestSuite()
    {
        if (s_frame && ::IsWindow(s_frame->GetSafeHwnd()))
            s_frame->DestroyWindow();
        input::pumpQueued();
        delete s_machine;
        s_machine = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_frame && ::IsWindow(s_frame->GetSafeHwnd())) << "Duve did not start";
        ASSERT_EQ(s_frame->GetDataManager().GetDataInfoCount(), 1) << "the measured fibre";
    }

    static CTraceStoreInfo* document() { return s_frame->GetDataManager().GetCurrentDataInfo(); }

    // A tap on a side button, then the steps, each once the one before has been handled; a window
    // the steps left open is reported and closed.
    static void play(int button, Steps& steps)
    {
        HWND frame = s_frame->GetSafeHwnd();
        for (int i = 0; i < 4; ++i) {
            steps.add([frame] {
                HWND left = ActiveWindow();
                if (!left || left == frame)
                    return;
                ADD_FAILURE() << "a window was left open";
                for (int id : {IDCANCEL, IDNO, kWarningCancel, IDOK})
                    if (HWND control = ::GetDlgItem(left, id); control && ::IsWindowVisible(control))
                        return input::tap(control);
                input::pressKey(VK_ESCAPE);
            });
        }
        input::tap(s_frame->GetButtonBar()->GetButton(button)->GetSafeHwnd());
        steps.start();
        EXPECT_TRUE(input::pumpUntil([&] { return steps.done() && ActiveWindow() == frame; }, kRunLimit));
        input::pumpQueued();
    }
    // The box in front: its text, and a tap on its button `id`.
    static void addBoxAnswer(Steps& steps, std::string& text, int id)
    {
        steps.add([&text, id] {
            HWND box = ActiveWindow();
            ASSERT_NE(::GetDlgItem(box, kBoxText), nullptr) << "no box";
            text = TextOf(box, kBoxText);
            TapControl(box, id);
        });
    }

    static ScratchMachine* s_machine;
    static fs::path s_data;
    static CMainWin* s_frame;
};

ScratchMachine* FileBrowserRoad::s_machine = nullptr;
fs::path FileBrowserRoad::s_data;
CMainWin* FileBrowserRoad::s_frame = nullptr;

// The file saved after the measurement holds other bytes; Save, the browser's OK as it offers the
// file, No in the question: the browser is back, Cancel, the file is as it was. The same again
// with Yes: the file holds the measured fibre.
TEST_F(FileBrowserRoad, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    const fs::path file = std::string(document()->m_strPath);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "the user's own";
    struct Answer {
        int button;
        bool replaced;
    };
    for (const Answer answer : {Answer{IDNO, false}, Answer{IDYES, true}}) {
        SCOPED_TRACE(answer.button == IDYES ? "Yes" : "No");
        Steps steps;
        std::string question;
        steps.add([] {
            ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
            TapControl(ActiveWindow(), IDOK);
        });
        addBoxAnswer(steps, question, answer.button);
        bool browserAgain = false;
        if (!answer.replaced) {
            steps.add([&] {
                browserAgain = activeDialog<CBrowserSaveFileDuve>() != nullptr;
                TapControl(ActiveWindow(), IDCANCEL);
            });
        }
        play(kSaveButton, steps);
        EXPECT_NE(question.find(file.filename().string()), std::string::npos) << question;
        EXPECT_EQ(browserAgain, !answer.replaced);
        if (answer.replaced)
            EXPECT_EQ(tracesPerFibre(file), std::vector<LONG>{2}) << "the measured fibre, both wavelengths";
        else
            EXPECT_EQ(contentOf(file), "the user's own");
    }
}

// Save into a folder nobody may write to, tapped in the browser's list: the error box names the
// file; the document keeps its file and the folder stays empty.
TEST_F(FileBrowserRoad, AReadOnlyFolderGivesTheErrorAndLosesNothing)
{
    const fs::path trace = std::string(document()->m_strPath);
    const std::string before = contentOf(trace);
    const fs::path locked = s_data / "locked";
    fs::create_directory(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    Steps steps;
    steps.add([] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        CBigQvtListCtrlDuve* list = listOf(ActiveWindow(), IDC_SAVE_LIST);
        ASSERT_NE(list, nullptr);
        TapRowNamed(*list, "locked");
    });
    std::string folderShown;
    steps.add([&] {
        folderShown = TextOf(ActiveWindow(), IDC_SAVE_PATH);
        TapControl(ActiveWindow(), IDOK);
    });
    std::string error;
    addBoxAnswer(steps, error, IDOK);
    play(kSaveButton, steps);
    ::chmod(locked.c_str(), 0755);
    EXPECT_NE(folderShown.find("locked"), std::string::npos) << folderShown;
    EXPECT_FALSE(error.empty()) << "an error box";
    EXPECT_NE(error.find(trace.filename().string()), std::string::npos) << error;
    EXPECT_TRUE(filesIn(locked).empty());
    EXPECT_EQ(std::string(document()->m_strPath), trace.string());
    EXPECT_EQ(contentOf(trace), before);
}

} // namespace
