#include "app/Duve/tests/MeasuredFrameRoad.h"

#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/results/CXCustomTab.h"
#include "platform/controls/ControlConstants.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CWinApp.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"


namespace measured_frame {

namespace fs = std::filesystem;
namespace input = duve::testing;
using namespace browser_testing;

namespace {

// The Cancel of the browser's warning box.
constexpr int kWarningCancel = 1002;

// The row of the browser's format list whose text starts with `wanted`, -1 when none.
int formatRow(HWND combo, const std::string& wanted)
{
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t text[128] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (utf16ToUtf8(text).rfind(wanted, 0) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

HWND formatsOfFront()
{
    auto* browser = activeDialog<CBrowserSaveFileDuve>();
    return browser ? ::GetDlgItem(browser->GetSafeHwnd(), IDC_SAVE_FORMAT) : nullptr;
}

} // namespace

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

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

CBigQvtListCtrlDuve* listOf(HWND dialog, int id)
{
    return dynamic_cast<CBigQvtListCtrlDuve*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}

void addFormatTapped(Steps& steps, const std::string& wanted)
{
    steps.add([] {
        ASSERT_NE(formatsOfFront(), nullptr) << "no save browser";
        input::tap(formatsOfFront());
    });
    steps.add([wanted] {
        HWND combo = formatsOfFront();
        ASSERT_NE(combo, nullptr) << "no save browser";
        ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the list did not drop";
        const int row = formatRow(combo, wanted);
        ASSERT_GE(row, 0) << "no format row " << wanted;
        RECT field{};
        ::GetWindowRect(combo, &field);
        HWND list = ::WindowFromPoint(POINT{field.left + 10, field.bottom + 2});
        ASSERT_NE(list, nullptr);
        char16_t kind[32] = {};
        ::GetClassNameW(list, kind, 32);
        ASSERT_EQ(std::u16string(kind), u"ComboLBox") << "no dropped list under the field";
        RECT item{};
        ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), LB_ERR);
        // A row below the list's foot is brought up with taps on the lower arrow of its bar.
        RECT client {};
        ::GetClientRect(list, &client);
        for (int rows = 0; item.bottom > client.bottom && rows <= row; ++rows) {
            input::tap(list, POINT {client.right - 4, client.bottom - 4});
            input::pumpQueued();
            ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
        ASSERT_LE(item.bottom, client.bottom) << "the row stays out of sight";
        input::tap(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    });
}

ScratchMachine* MeasuredFrameRoad::s_machine = nullptr;
fs::path MeasuredFrameRoad::s_data;
CMainWin* MeasuredFrameRoad::s_frame = nullptr;
CMainApp* MeasuredFrameRoad::s_app = nullptr;

void MeasuredFrameRoad::SetUpTestSuite()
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
    s_frame = new CMainWinEnhancedToolBar;
    ASSERT_TRUE(s_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    // As in the program: a dialog opened without a parent (the keyboard) is owned by the window
    // it was opened over and gives the activation back to it, and the framework's boxes are the
    // frame's.
    s_app = new CMainApp;
    s_app->m_pMainWnd = s_frame;
    s_frame->ActivateFrame(SW_SHOW);
    ASSERT_TRUE(input::pumpUntil([] { return s_frame->GetSourcePage() != nullptr; }, kRunLimit));
    input::tap(s_frame->GetButtonBar()->GetButton(side_bar::kStart)->GetSafeHwnd());
    ASSERT_TRUE(input::pumpUntil([] { return s_frame->IsMeasuring(); }, kRunLimit));
    ASSERT_TRUE(input::pumpUntil([] { return !s_frame->IsMeasuring(); }, kRunLimit));
    input::pumpQueued();
}

void MeasuredFrameRoad::TearDownTestSuite()
{
    if (s_frame && ::IsWindow(s_frame->GetSafeHwnd()))
        s_frame->DestroyWindow();
    input::pumpQueued();
    delete s_app;
    s_app = nullptr;
    delete s_machine;
    s_machine = nullptr;
}

void MeasuredFrameRoad::SetUp()
{
    ASSERT_TRUE(s_frame && ::IsWindow(s_frame->GetSafeHwnd())) << "Duve did not start";
}

void MeasuredFrameRoad::play(int button, Steps& steps)
{
    HWND frame = s_frame->GetSafeHwnd();
    for (int i = 0; i < 4; ++i) {
        steps.add([frame] {
            HWND left = ActiveWindow();
            if (!left || left == frame)
                return;
            char16_t title[128] = {};
            ::GetWindowTextW(left, title, 128);
            ADD_FAILURE() << "a window was left open: \"" << utf16ToUtf8(title) << "\" "
                          << TextOf(left, CMultlangMessageBox::kTextId);
            auto* box = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(left));
            if (const int cancel = box ? box->ButtonIdFor(IDCANCEL) : 0)
                return input::tap(::GetDlgItem(left, cancel));
            for (int id : {IDCANCEL, kWarningCancel, IDOK})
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

void MeasuredFrameRoad::addBoxAnswer(Steps& steps, std::string& text, int id)
{
    steps.add([&text, id] {
        HWND box = ActiveWindow();
        auto* shown = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box));
        ASSERT_NE(shown, nullptr) << "no box of the program's";
        text = TextOf(box, CMultlangMessageBox::kTextId);
        TapControl(box, shown->ButtonIdFor(id));
    });
}

void MeasuredFrameRoad::tapMainTab(int tab)
{
    CXCustomTab& tabs = s_frame->GetMainView()->GetSheet().GetTabCtrl();
    RECT item{};
    ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    input::tap(tabs.GetSafeHwnd(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    input::pumpQueued();
}

} // namespace measured_frame
