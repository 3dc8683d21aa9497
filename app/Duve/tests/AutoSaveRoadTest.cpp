// The automatic save after a measurement as a technician meets it on the instrument's screen, a
// real X display, every tap given from outside (xdotool): the files each measurement writes in
// the default format, named as the cable's naming gives; the document then saved under their
// name (the frame's title, the result list, the close list), so that closing it asks nothing;
// and the folder they go to, the data folder whatever the open browser opened last, also once
// the data folder changed and Duve started again. Runs only on a display (ctest -C xvfb).

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/CXCustomTab.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/Duve/tests/ShownBox.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/SetupPath.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlTypes.h"
#include "platform/framework/CRect.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;
using browser_testing::RowNamed;
using frame_testing::pumpUntil;

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    }
    return names;
}

std::string windowText(HWND window)
{
    char16_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return utf16ToUtf8(text);
}

// A row of a browser's list tapped as a finger does, once it is scrolled into view.
bool tapRow(CBigQvtListCtrlDuve& list, int row)
{
    if (row < 0)
        return false;
    list.EnsureVisible(row, FALSE);
    CRect rect;
    if (!list.GetItemRect(row, &rect, LVIR_BOUNDS))
        return false;
    return display::tap(list.GetSafeHwnd(),
        POINT {rect.left + 20 * list.GetEntry(row)->level + 45, rect.CenterPoint().y});
}

// The shown control of that id among the window's descendants; null when there is none.
HWND descendant(HWND window, int id)
{
    struct Search {
        int id;
        HWND found;
    } search {id, nullptr};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(child) != wanted.id || !::IsWindowVisible(child))
                return TRUE;
            wanted.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The row of a drop-down list whose text begins with the text; -1 when none does.
int comboRow(HWND combo, const std::string& text)
{
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        char16_t shown[128] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(shown));
        if (utf16ToUtf8(shown).rfind(text, 0) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

// The list a drop-down list shows under its field while dropped, once the display shows it;
// null until then.
HWND droppedList(HWND combo)
{
    RECT field {};
    if (::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0 || !::GetWindowRect(combo, &field))
        return nullptr;
    HWND list = ::WindowFromPoint(POINT {field.left + 10, field.bottom + 2});
    QWindow* shown = list ? qtWindowOf(list) : nullptr;
    return shown && shown->isExposed() ? list : nullptr;
}

// The row of the dropped list chosen with the keys, as the setup's lists are: from the row chosen
// before, then Return.
bool chooseDroppedRow(HWND combo, int row)
{
    const int from = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (row < 0 || from < 0)
        return false;
    std::vector<std::string> keys(static_cast<std::size_t>(std::abs(row - from)), row > from ? "Down" : "Up");
    keys.emplace_back("Return");
    return display::keys(combo, keys);
}

CBigQvtListCtrlDuve& openList(HWND browser)
{
    return dynamic_cast<CBrowserOpenFilePreviewDuve&>(*CWnd::FromHandlePermanent(browser)).List();
}

class AutoSaveRoad : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        s_road = this;
        everyTick(answerShownBox);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        s_road = nullptr;
    }

    // Every box is left to the display, where it is answered by a tap.
    int answerBox(const std::string&) override { return 0; }

    fs::path dataFolder() const { return m_folder / "data" / "DUVE"; }
    CTraceStoreManager& documents() const { return m_frame->GetDataManager(); }

    static void tap(HWND window)
    {
        ASSERT_TRUE(display::shown(window));
        ASSERT_TRUE(display::tap(window));
    }

    // Start tapped, and the measurement waited for to its end.
    void measureByTap()
    {
        ASSERT_NO_FATAL_FAILURE(tap(sideButton(side_bar::kStart)));
        ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
        ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
        duve::testing::pumpQueued();
    }

    // The paths the result list shows for its documents, in their order.
    std::vector<std::string> resultListNames()
    {
        CXCustomTab& tabs = m_frame->GetMainView()->GetSheet().GetTabCtrl();
        RECT item {};
        ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, m_frame->GetMainView()->GetResultTab(),
            reinterpret_cast<LPARAM>(&item));
        EXPECT_TRUE(display::shown(tabs.GetSafeHwnd()));
        EXPECT_TRUE(
            display::tap(tabs.GetSafeHwnd(), POINT {(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
        CResultMainPage& page = m_frame->GetMainView()->GetResultPage();
        EXPECT_TRUE(pumpUntil([&] { return page.IsWindowVisible() && page.GetList().GetRowCount() > 0; }));
        std::vector<std::string> names;
        CResultListCtrl& list = page.GetList();
        for (int row = 0; row < list.GetRowCount(); ++row) {
            if (list.GetTraceIndex(row) < 0)
                names.push_back(std::string(list.GetText(row, 0)));
        }
        return names;
    }

    // Setup tapped; on its general page, where it opens at first, the default format's list
    // tapped open and the format's row chosen; then OK.
    void chooseDefaultFormatByTap(const std::string& format)
    {
        const auto formats = [](HWND setup) { return descendant(setup, IDC_DEFAULT_FORMAT); };
        HWND shown = nullptr;
        display::DialogSteps steps(nullptr, u"Setup",
            {{"the formats dropped",
                 [&](HWND setup) {
                     shown = setup;
                     return formats(setup) && display::tap(formats(setup));
                 },
                 [&](HWND setup) { return droppedList(formats(setup)) != nullptr; }},
                {"the format chosen",
                    [&](HWND setup) { return chooseDroppedRow(formats(setup), comboRow(formats(setup), format)); },
                    [&](HWND setup) {
                        HWND list = formats(setup);
                        return ::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) == 0
                            && ::SendMessageW(list, CB_GETCURSEL, 0, 0) == comboRow(list, format);
                    }},
                {"the setup closed", [](HWND setup) { return display::tap(::GetDlgItem(setup, IDOK)); },
                    [](HWND setup) { return !::IsWindow(setup); }}});
        ASSERT_NO_FATAL_FAILURE(tap(sideButton(side_bar::kSetup)));
        ASSERT_TRUE(pumpUntil([&] { return shown && !::IsWindow(shown); })) << steps.failure();
        duve::testing::pumpQueued();
        ASSERT_EQ(steps.failure(), "");
    }

    // Open tapped; in its browser the folder of the file opened (from the data folder, where it
    // opens at first), the file's row tapped, then OK.
    void openByTap(const fs::path& file)
    {
        const std::string folder = file.parent_path().filename().string();
        const std::string name = file.filename().string();
        const auto listed = [](HWND browser, const std::string& row) { return RowNamed(openList(browser), row) >= 0; };
        display::DialogSteps steps(WC_DIALOGW, u"Open",
            {{"the folder listed",
                 [&](HWND browser) {
                     // The data folder's row opens it when its entries are not listed yet.
                     return listed(browser, folder) || listed(browser, name)
                         || tapRow(openList(browser), RowNamed(openList(browser), "DUVE"));
                 },
                 [&](HWND browser) { return listed(browser, folder) || listed(browser, name); }},
                {"the file listed",
                    [&](HWND browser) {
                        return listed(browser, name) || tapRow(openList(browser), RowNamed(openList(browser), folder));
                    },
                    [&](HWND browser) { return listed(browser, name); }},
                {"the file chosen",
                    [&](HWND browser) { return tapRow(openList(browser), RowNamed(openList(browser), name)); },
                    [](HWND browser) { return ::IsWindowEnabled(::GetDlgItem(browser, IDOK)) != FALSE; }},
                {"the browser closed", [](HWND browser) { return display::tap(::GetDlgItem(browser, IDOK)); },
                    [](HWND browser) { return !::IsWindow(browser); }}});
        const int before = documents().GetDataInfoCount();
        ASSERT_NO_FATAL_FAILURE(tap(sideButton(side_bar::kOpen)));
        ASSERT_TRUE(pumpUntil([&] { return documents().GetDataInfoCount() > before || !steps.failure().empty(); }));
        duve::testing::pumpQueued();
        ASSERT_EQ(steps.failure(), "");
        ASSERT_EQ(FileSystemPath(documents().GetCurrentDataInfo()->m_strPath), file.string());
    }

    static bool isDirty(CTraceStoreInfo* document)
    {
        ComPtr<IPersistStreamInit> state;
        EXPECT_EQ(document->GetDocument()->QueryInterface(IPersistStreamInit::iid, state.putVoid()), S_OK);
        return state && state->IsDirty() == S_OK;
    }

    // The program's box shown on the display answered No (or, without a No, by its last button):
    // nothing is written that the case did not ask for.
    static void answerShownBox(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND front = ::GetActiveWindow();
        if (!s_road || !front || front == s_road->m_answered)
            return;
        QWindow* shown = qtWindowOf(front);
        if (!shown || !shown->isExposed())
            return;
        const ShownBox box = ShownBox::Read(front);
        if (box.buttons.empty())
            return;
        std::size_t chosen = box.buttons.size() - 1;
        for (std::size_t i = 0; i < box.words.size(); ++i) {
            if (box.words[i] == "No")
                chosen = i;
        }
        if (display::tap(::GetDlgItem(front, box.buttons[chosen])))
            s_road->m_answered = front;
    }

    // A file of an earlier job in the data folder, under that name.
    void leaveEarlierFile(const std::string& name)
    {
        fs::create_directories(dataFolder());
        ComPtr<ITraceTranscoder> converter;
        ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        const auto trace = transcoder_test::buildDocument({{1550e-9}});
        const fs::path file = dataFolder() / name;
        ASSERT_EQ(converter->SaveToFile(trace.get(), Bstr::fromUtf8(file.string()).get(),
                      file.extension() == ".sor" ? Bellcore : TraceStoreFormat, 1),
            S_OK);
    }

    // The identifier of each fibre the file holds, as the converter reads it back.
    static std::vector<std::string> fibreNamesIn(const fs::path& file)
    {
        ComPtr<ITraceTranscoder> converter;
        EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        ComPtr<ITraceStore> document;
        EXPECT_TRUE(SUCCEEDED(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()))) << file;
        std::vector<std::string> names;
        ComPtr<IFiberCollection> fibers;
        if (!document || FAILED(document->get_Fibers(fibers.put())) || !fibers)
            return names;
        LONG count = 0;
        fibers->get_Count(&count);
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IFiber> fiber;
            fibers->get_Item(i, fiber.put());
            Bstr name;
            fiber->get_Identifier(name.put());
            names.push_back(name.utf8());
        }
        return names;
    }

    HWND m_answered = nullptr;
    static AutoSaveRoad* s_road;
};

AutoSaveRoad* AutoSaveRoad::s_road = nullptr;

// An earlier job's files in the data folder: the save goes past their names, and the fibre each
// new file holds is named as the file is, not as the name it went past.
struct EarlierJob {
    const char* name;
    const char* format; // the setup's row; empty for the default
    std::vector<std::string> earlier;
    std::vector<std::string> written;
    const char* fibre;
};

void PrintTo(const EarlierJob& c, std::ostream* out)
{
    *out << c.name;
}

class AutoSaveAfterEarlierJob : public AutoSaveRoad, public testing::WithParamInterface<EarlierJob> { };

TEST_P(AutoSaveAfterEarlierJob, TheFibreIsNamedAsTheFilesItIsSavedIn)
{
    const EarlierJob& c = GetParam();
    for (const auto& name : c.earlier)
        ASSERT_NO_FATAL_FAILURE(leaveEarlierFile(name));
    ASSERT_NO_FATAL_FAILURE(startFrame());
    if (*c.format) {
        ASSERT_NO_FATAL_FAILURE(chooseDefaultFormatByTap(c.format));
    }
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    std::set<std::string> expected(c.earlier.begin(), c.earlier.end());
    expected.insert(c.written.begin(), c.written.end());
    ASSERT_EQ(filesIn(dataFolder()), expected);
    for (const auto& name : c.written)
        EXPECT_EQ(fibreNamesIn(dataFolder() / name), std::vector<std::string>{c.fibre}) << name;
}

INSTANTIATE_TEST_SUITE_P(Formats, AutoSaveAfterEarlierJob,
    testing::Values(EarlierJob{"Native", "", {"Fiber0001.trc", "Fiber0002.trc"}, {"Fiber0003.trc"}, "Fiber0003"},
        EarlierJob{"Sor", "Bellcore Version 200 (.sor)", {"Fiber0001_1550.sor"},
            {"Fiber0002_1310.sor", "Fiber0002_1550.sor"}, "Fiber0002"}),
    [](const testing::TestParamInfo<EarlierJob>& info) { return std::string(info.param.name); });

// With "Bellcore Version 200 (.sor)" the default format, each measurement of the two-wavelength
// fibre writes its two SOR files, named as the cable's naming gives, and nothing else. Each
// document is left saved under the name those files were saved as, in that format: the title
// shows it without the unsaved mark and the result list names it. The second Start closes the
// first document without a question (the setup's "Clear all files…" tick, saved documents), and
// closing the last one asks nothing either; nothing more is written.
TEST_F(AutoSaveRoad, MeasurementsSavedAsSorAreLeftSavedUnderTheirFiles)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(chooseDefaultFormatByTap("Bellcore Version 200 (.sor)"));
    std::set<std::string> expected;
    std::vector<std::string> paths;
    for (const std::string fibre : {"Fiber0001", "Fiber0002"}) {
        SCOPED_TRACE(fibre);
        ASSERT_NO_FATAL_FAILURE(measureByTap());
        for (const char* wavelength : {"_1310.sor", "_1550.sor"})
            expected.insert(fibre + wavelength);
        EXPECT_EQ(filesIn(dataFolder()), expected);
        CTraceStoreInfo* document = documents().GetCurrentDataInfo();
        ASSERT_NE(document, nullptr);
        paths.push_back((dataFolder() / (fibre + ".sor")).string());
        EXPECT_EQ(std::string(document->m_strPath), paths.back());
        EXPECT_EQ(document->m_nFormat, Bellcore);
        EXPECT_FALSE(isDirty(document));
        const std::string title = windowText(m_window);
        EXPECT_NE(title.find(" - " + fibre + ".sor ("), std::string::npos) << title;
        EXPECT_FALSE(title.ends_with("*")) << title;
    }
    EXPECT_EQ(resultListNames(), std::vector<std::string> {paths.back()});
    EXPECT_NO_FATAL_FAILURE(tap(sideButton(side_bar::kClose)));
    EXPECT_TRUE(pumpUntil([this] { return documents().GetDataInfoCount() == 0; }));
    EXPECT_EQ(m_boxes, std::vector<std::string> {}) << "the questions asked";
    EXPECT_EQ(filesIn(dataFolder()), expected);
}

// A trace opened through the browser from a folder of its own, bad/, is where the browser opens
// next; the measurements after it are saved in the data folder all the same, and, once the data
// folder changed and Duve started again, in the new one.
TEST_F(AutoSaveRoad, AutomaticSavesGoToTheDataFolderWhateverTheBrowserOpenedLast)
{
    const fs::path elsewhere = dataFolder() / "bad";
    fs::create_directories(elsewhere);
    const fs::path opened = elsewhere / "x.sor";
    {
        ComPtr<ITraceTranscoder> converter;
        ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        const auto trace = transcoder_test::buildDocument({{1550e-9}});
        ASSERT_EQ(converter->SaveToFile(trace.get(), Bstr::fromUtf8(opened.string()).get(), Bellcore, 1), S_OK);
    }
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(openByTap(opened));
    CDataStorageDuve storage("");
    storage.Reload((config() / "DuveSto.cfg").string().c_str(), "TRACE", "TRC");
    ASSERT_EQ(FileSystemPath(storage.GetSecondFolder()), (elsewhere / "").string()) << "the browser opens in bad/ next";

    ASSERT_NO_FATAL_FAILURE(measureByTap());
    EXPECT_EQ(filesIn(dataFolder()), std::set<std::string> {"Fiber0001.trc"});
    EXPECT_EQ(filesIn(elsewhere), std::set<std::string> {"x.sor"});

    // Duve started again on another data folder; the browser still remembers bad/.
    m_frame->DestroyWindow();
    duve::testing::pumpQueued();
    const fs::path otherData = m_folder / "second site";
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", otherData.string() + "/");
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NO_FATAL_FAILURE(measureByTap());
    EXPECT_EQ(filesIn(otherData / "DUVE"), std::set<std::string> {"Fiber0002.trc"});
    EXPECT_EQ(filesIn(dataFolder()), std::set<std::string> {"Fiber0001.trc"});
    EXPECT_EQ(filesIn(elsewhere), std::set<std::string> {"x.sor"});
}

} // namespace
