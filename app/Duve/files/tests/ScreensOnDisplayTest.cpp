// Duve's screens on a real X display, in this process, given input from outside as a finger gives
// it (xdotool): the open browser's preview drawing the trace tapped in its list and saying why a
// file cannot be shown, the folder tree's steps under a long name, the browsers starting on the
// data folder in a list as tall as the screen, a long name reached by the bar across, the save
// browser's format list
// dropped and chosen from by taps, the event table's scroll-bar arrows and wheel, and the graph's labels,
// those of the events of two traces and those of its level axis.

#include "app/Duve/display/CPreviewZoomDuve.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/CXTickManager.h"
#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/display/tests/GraphTestWindow.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "app/Duve/files/tests/TraceDocuments.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/controls/WindowScrollApi.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/DroppedList.h"
#include "platform/win/Capture.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowScrollBars.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;
using browser_testing::ScratchMachine;

// Handles what is queued, through the windows' pre-translation as the program's loop does, until
// the condition holds; false when only a hang would take longer.
bool becomes(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        AfxPumpQueuedMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The left-button releases and wheel notches this thread has taken from its queue: a tap has been
// handled once its release has.
int g_releases = 0;
int g_wheels = 0;

LRESULT countInput(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0) {
        const UINT message = reinterpret_cast<const MSG*>(lParam)->message;
        g_releases += message == WM_LBUTTONUP;
        g_wheels += message == WM_MOUSEWHEEL;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class InputCount {
public:
    InputCount() : m_hook(::SetWindowsHookExW(WH_GETMESSAGE, &countInput, nullptr, ::GetCurrentThreadId())) { }
    ~InputCount() { ::UnhookWindowsHookEx(m_hook); }
    InputCount(const InputCount&) = delete;
    InputCount& operator=(const InputCount&) = delete;

private:
    HHOOK m_hook;
};

// The window's picture, kept in the build folder for a person to look at.
QImage pictureOf(HWND window, const std::string& name)
{
    const fs::path file = duve::testing::buildDir() / ("duve-screens-" + name + ".png");
    if (!captureWindowToPng(window, file.string()))
        return {};
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

// The bands of text rows in a pane's picture inside its border, and whether any text touches the
// right edge of its client area (a line cut there).
struct TextBands {
    int count = 0;
    bool atRightEdge = false;
};

TextBands textBandsOf(const QImage& picture, const CRect& client)
{
    const int border = (picture.width() - client.Width()) / 2;
    TextBands bands;
    bool inBand = false;
    for (int y = border; y < border + client.Height(); ++y) {
        bool dark = false;
        for (int x = border; x < border + client.Width(); ++x)
            dark = dark || qGray(picture.pixel(x, y)) < 100;
        bands.count += dark && !inBand ? 1 : 0;
        inBand = dark;
        bands.atRightEdge = bands.atRightEdge || qGray(picture.pixel(border + client.Width() - 1, y)) < 100;
    }
    return bands;
}

// The width of a text in the window's font, as the display measures it.
int textWidth(CWnd& window, const CString& text)
{
    CClientDC dc(&window);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), window.GetFontHandle());
    const CSize size = dc.GetTextExtent(text);
    ::SelectObject(dc.GetSafeHdc(), old);
    return size.cx;
}

// ---- The open browser -------------------------------------------------------------------------

ComPtr<ITraceStore> load(ITraceTranscoder* converter, const fs::path& file)
{
    ComPtr<ITraceStore> document;
    EXPECT_TRUE(SUCCEEDED(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put())));
    return document;
}

// The 25 km span's trace written in the program's own format with its samples in 1/1536 dB, as
// an instrument may give them.
void writeFinerTrace(const fs::path& from, const fs::path& to)
{
    ComPtr<ITraceTranscoder> converter;
    ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    const auto document = load(converter.get(), from);
    ASSERT_TRUE(document);
    const auto trace = file_flows_test::TraceOf(document.get(), 0, 0);
    double scale = 1024.0;
    trace.as<ISinglePulseTrace2>()->get_ScaleFactor(&scale);
    SAFEARRAY* raw = nullptr;
    trace.as<IRawSamples>()->get_RawSamples(&raw);
    std::vector<USHORT> finer;
    for (const auto sample : SafeArrayValue(raw).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{}))
        finer.push_back(static_cast<USHORT>(std::min(65535.0, sample * 1536.0 / scale)));
    trace.as<IRawSamples>()->put_RawSamples(SafeArrayValue::fromSpan<USHORT>(finer).get());
    trace.as<ISinglePulseTrace2>()->put_ScaleFactor(1536.0);
    ASSERT_TRUE(SUCCEEDED(converter->SaveToFile(document.get(), Bstr::fromUtf8(to.string()).get(), TraceStoreFormat, 1)));
}

// A trace file's levels in dB, read as any reader of it would: its samples over their scale; and
// the top of the level range a preview of it shows: its display range, or its highest level.
struct TraceLevels {
    std::vector<double> levels;
    double top = 0.0;
};

TraceLevels levelsOf(const fs::path& file)
{
    ComPtr<ITraceTranscoder> converter;
    EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    const auto trace = file_flows_test::TraceOf(load(converter.get(), file).get(), 0, 0);
    double scale = 1024.0;
    trace.as<ISinglePulseTrace2>()->get_ScaleFactor(&scale);
    SAFEARRAY* raw = nullptr;
    trace.as<IRawSamples>()->get_RawSamples(&raw);
    TraceLevels result;
    trace->get_DisplayRange(&result.top);
    for (const auto sample : SafeArrayValue(raw).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{})) {
        result.levels.push_back(sample / scale);
        result.top = std::max(result.top, std::ceil(sample / scale));
    }
    return result;
}

class OpenBrowserOnDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder"});
    }
    void SetUp() override
    {
        m_machine = std::make_unique<ScratchMachine>();
        m_data = m_machine->makeFolder("Data");
        fs::copy_file(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"), m_data / "span.sor");
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        becomes([] { return true; });
    }

    // The browser on the display, on the trace-file row, its preview asked for unless not.
    CBrowserOpenFilePreviewDuve& open(bool preview = true)
    {
        m_dialog = std::make_unique<CBrowserOpenFilePreviewDuve>(nullptr, 0x8001, false, true);
        m_dialog->m_nFileTypeChoice = 0x1;
        m_dialog->m_bShowPreview = preview;
        m_dialog->SetFolder(CString(m_data.string() + "/"));
        EXPECT_TRUE(m_dialog->Create(IDD_OPEN_FILE_PREVIEW, nullptr));
        m_dialog->ShowWindow(SW_SHOW);
        EXPECT_TRUE(display::shown(m_dialog->GetSafeHwnd()));
        return *m_dialog;
    }

    // A tap on the file's row, as a finger gives it, handled.
    void tapFile(const std::string& name)
    {
        CBigQvtListCtrlDuve& list = m_dialog->List();
        const int row = browser_testing::RowNamed(list, name);
        ASSERT_GE(row, 0) << "no row " << name;
        list.EnsureVisible(row, FALSE);
        CRect rect;
        ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
        InputCount count;
        const int releases = g_releases;
        ASSERT_TRUE(display::tap(list.GetSafeHwnd(), POINT{rect.left + 20 * list.GetEntry(row)->level + 45,
                                                          (rect.top + rect.bottom) / 2}));
        ASSERT_TRUE(becomes([&] { return g_releases > releases; }));
        becomes([] { return ::GetQueueStatus(QS_ALLINPUT) == 0; });
    }

    std::unique_ptr<ScratchMachine> m_machine;
    fs::path m_data;
    std::unique_ptr<CBrowserOpenFilePreviewDuve> m_dialog;
};

// The curve's row in a column of the picture: the middle of its dark pixels, -1 when none.
int curveRow(const QImage& picture, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
        if (qGray(picture.pixel(x, y)) < 80)
            rows.push_back(y);
    }
    return rows.empty() ? -1 : rows[rows.size() / 2];
}

// A trace whose samples are finer than the usual 1/1024 dB is drawn at its own levels.
TEST_F(OpenBrowserOnDisplay, TheTappedTraceIsDrawnInThePreview)
{
    writeFinerTrace(m_data / "span.sor", m_data / "finer.trc");
    CBrowserOpenFilePreviewDuve& dialog = open();
    tapFile("finer.trc");
    CPreviewGraphDuve& graph = dialog.Preview().Graph();
    ASSERT_TRUE(dialog.Preview().IsWindowVisible() && graph.IsWindowVisible()) << "no preview shown";
    const QImage picture = pictureOf(graph.GetSafeHwnd(), "preview");
    ASSERT_FALSE(picture.isNull());
    const auto [levels, top] = levelsOf(m_data / "finer.trc");
    ASSERT_GT(levels.size(), 100u);
    // Along the fibre each column shows the level of the samples it stands for, from 0 dB at the
    // pane's foot to the top of the level range at its head. The columns lie inside the 25 km
    // span, away from its events.
    CRect client;
    graph.GetClientRect(&client);
    CRect window;
    graph.GetWindowRect(&window);
    const int border = (window.Width() - client.Width()) / 2;
    for (const double at : {0.15, 0.25, 0.35, 0.45, 0.55}) {
        const int column = static_cast<int>(at * (client.Width() - 1));
        const double perColumn = static_cast<double>(levels.size()) / client.Width();
        const auto first = static_cast<size_t>(column * perColumn);
        const auto last = std::min(levels.size(), static_cast<size_t>((column + 1) * perColumn) + 1);
        double sum = 0.0;
        for (size_t i = first; i < last; ++i)
            sum += levels[i];
        const double level = sum / static_cast<double>(last - first);
        const int row = curveRow(picture, border + column);
        ASSERT_GE(row, 0) << "nothing drawn at " << at * 100 << " % of the width";
        EXPECT_NEAR(row - border, (1.0 - level / top) * (client.Height() - 1), 3.0)
            << "at " << at * 100 << " % of the width, " << level << " dB of " << top;
    }
}

// What the preview's place says of a file it cannot show: the reason in the program's words and
// the file's name; nothing can be chosen, and a good file tapped next is shown again.
TEST_F(OpenBrowserOnDisplay, AFileThatCannotBeShownSaysWhyAndNamesTheFile)
{
    m_machine->makeFile("Data/notes.sor", "not a trace at all, only a few words of a note");
    std::ifstream whole(m_data / "span.sor", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    m_machine->makeFile("Data/cut.sor", bytes.substr(0, bytes.size() / 3));
    m_machine->makeFile("Data/empty.sor", "");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"notes.sor", "Incompatible file type."},
        {"cut.sor", "The file or directory is corrupt and unreadable."},
        {"empty.sor", "Incompatible file type."},
    };
    CBrowserOpenFilePreviewDuve& dialog = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        tapFile(c.file);
        CPreviewTextDuve& text = dialog.Preview().Text();
        EXPECT_TRUE(dialog.Preview().IsWindowVisible() && text.IsWindowVisible()) << "nothing said";
        EXPECT_EQ(text.GetLine(0).str(), c.reason);
        EXPECT_EQ(text.GetLine(1).str(), std::string("File: ") + c.file);
        // Drawn whole: a reason wider than the pane goes on below it, and nothing reaches its edge.
        const QImage picture = pictureOf(text.GetSafeHwnd(), std::string("unreadable-") + c.file);
        CRect client;
        text.GetClientRect(&client);
        const bool wider = textWidth(text, text.GetLine(0)) > client.Width();
        const TextBands bands = textBandsOf(picture, client);
        EXPECT_EQ(bands.count, wider ? 3 : 2) << text.GetLine(0).str();
        EXPECT_FALSE(bands.atRightEdge);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(dialog.Preview().Graph().IsWindowVisible());
    }
    tapFile("span.sor");
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TRUE(dialog.Preview().Graph().IsWindowVisible());
    EXPECT_FALSE(dialog.Preview().Text().IsWindowVisible());
    EXPECT_TRUE(fs::exists(m_data / "notes.sor") && fs::exists(m_data / "cut.sor")) << "nothing touched";
}

// A SOR file with one bit flipped in its samples still opens (its checksum doubted); tapped after
// a file that could not be shown, the preview says nothing more of that file: with the preview
// asked for it draws the tapped file's curves, without it the preview's place is empty.
TEST_F(OpenBrowserOnDisplay, AFileTappedAfterOneThatCannotBeShownLeavesNothingOfIt)
{
    m_machine->makeFile("Data/random.sor", std::string("\x5a\xc3\x11\x80random bytes\x07\xff", 18));
    std::ifstream whole(m_data / "span.sor", std::ios::binary);
    std::string bytes {std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
    m_machine->makeFile("Data/flipped.sor", bytes);
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview asked for" : "no preview");
        CBrowserOpenFilePreviewDuve& dialog = open(preview);
        tapFile("random.sor");
        ASSERT_EQ(dialog.Preview().Text().GetLine(1).str(), "File: random.sor");
        tapFile("flipped.sor");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "the flipped file can be opened";
        EXPECT_FALSE(dialog.Preview().Text().IsWindowVisible()) << dialog.Preview().Text().GetLine(1).str();
        EXPECT_EQ(dialog.Preview().IsWindowVisible() != FALSE, preview);
        EXPECT_EQ(dialog.Preview().Graph().IsWindowVisible() != FALSE, preview);
        m_dialog->DestroyWindow();
    }
}

// A file whose name is wider than the list, deep in the tree, leaves the folders stepped in: each
// entry of the tapped folder's path lies one step in from its parent, and siblings line up.
TEST_F(OpenBrowserOnDisplay, ALongNameLeavesChildrenIndentedUnderTheirParents)
{
    m_machine->makeFolder("config");
    m_machine->makeFolder("Data/DUVE");
    const std::string longName = "Cable-North-Trunk-Splice-Closure-Tray-Fibre-0001_1550nm.sor";
    fs::copy_file(m_data / "span.sor", m_data / "DUVE" / longName);
    CBrowserOpenFilePreviewDuve& dialog = open();
    tapFile("DUVE");
    CBigQvtListCtrlDuve& list = dialog.List();
    pictureOf(list.GetSafeHwnd(), "folder-tree");
    // The entries from the home drive down, one level each, as their paths nest.
    const std::vector<std::string> path {"D:", "Data", "DUVE", longName};
    std::vector<int> lefts;
    for (const auto& name : path) {
        const int row = browser_testing::RowNamed(list, name);
        ASSERT_GE(row, 0) << "no row " << name;
        lefts.push_back(list.GetTextRect(row).left);
    }
    for (size_t i = 1; i < lefts.size(); ++i)
        EXPECT_GT(lefts[i], lefts[i - 1]) << path[i] << " is not indented under " << path[i - 1];
    EXPECT_EQ(list.GetTextRect(browser_testing::RowNamed(list, "config")).left, lefts[1]) << "config beside Data";
}

// ---- Where the browsers start and what a finger reaches in them --------------------------------

// The instrument's 800 x 600 screen, which Duve's window fills: the browsers' owner.
class InstrumentScreen {
public:
    InstrumentScreen()
    {
        m_window.CreateEx(0, nullptr, "DUVE", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }
    ~InstrumentScreen() { m_window.DestroyWindow(); }
    CWnd* window() { return &m_window; }

private:
    CWnd m_window;
};

// Whether the row lies whole inside the list's view.
bool rowInView(CBigQvtListCtrlDuve& list, int row)
{
    CRect client;
    list.GetClientRect(&client);
    CRect rect;
    return list.GetItemRect(row, &rect, LVIR_BOUNDS) && rect.top >= 0 && rect.bottom <= client.bottom;
}

// A tap on a row where the list shows it now, the list not scrolled first, handled.
bool tapShownRow(CBigQvtListCtrlDuve& list, int row)
{
    CRect rect;
    if (!list.GetItemRect(row, &rect, LVIR_BOUNDS))
        return false;
    const CRect text = list.GetTextRect(row);
    InputCount count;
    const int releases = g_releases;
    return display::tap(list.GetSafeHwnd(), POINT{text.left + 8, (rect.top + rect.bottom) / 2})
        && becomes([&] { return g_releases > releases; }) && becomes([] { return ::GetQueueStatus(QS_ALLINPUT) == 0; });
}

struct StartCase {
    const char* name;
    bool save;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserStart : public testing::TestWithParam<StartCase> {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder"});
    }
    void TearDown() override
    {
        for (CDialog* dialog : {static_cast<CDialog*>(m_open.get()), static_cast<CDialog*>(m_save.get())}) {
            if (dialog && dialog->GetSafeHwnd())
                dialog->DestroyWindow();
        }
        becomes([] { return true; });
    }
    // The browser of the case over the instrument's screen, opened on the folder, shown.
    CDialog& open(const fs::path& folder)
    {
        const CString path(folder.string() + "/");
        if (GetParam().save) {
            m_save = std::make_unique<CBrowserSaveFileDuve>(m_screen.window(), false, false, Bellcore, false, false);
            m_save->SetNameAndFilter("Fiber0004", "*.sor");
            m_save->SetFolder(path);
            EXPECT_TRUE(m_save->Create(IDD_SAVE_FILE, m_screen.window()));
        } else {
            m_open = std::make_unique<CBrowserOpenFilePreviewDuve>(m_screen.window(), 0x8001, false, true);
            m_open->m_nFileTypeChoice = 0x1;
            m_open->SetFolder(path);
            EXPECT_TRUE(m_open->Create(IDD_OPEN_FILE_PREVIEW, m_screen.window()));
        }
        CDialog& dialog = GetParam().save ? static_cast<CDialog&>(*m_save) : *m_open;
        dialog.ShowWindow(SW_SHOW);
        EXPECT_TRUE(display::shown(dialog.GetSafeHwnd()));
        return dialog;
    }
    CBigQvtListCtrlDuve& list() { return GetParam().save ? m_save->List() : m_open->List(); }

    ScratchMachine m_machine;
    InstrumentScreen m_screen;
    std::unique_ptr<CBrowserOpenFilePreviewDuve> m_open;
    std::unique_ptr<CBrowserSaveFileDuve> m_save;
};

// The data folder deep in a temporary folder crowded with other folders: the browser is as tall
// as the screen, its list shows whole rows, and the data folder opens with its traces in view,
// where a tap chooses one.
TEST_P(BrowserStart, TheDataFolderOpensWithItsTracesInViewInAListAsTallAsTheScreen)
{
    for (int i = 0; i < 60; ++i)
        m_machine.makeFolder("tmp/user-" + std::to_string(1000 + i));
    const fs::path data = m_machine.makeFolder("tmp/scratch/data/DUVE");
    const std::vector<std::string> traces{"Fiber0001.sor", "Fiber0002.sor", "Fiber0003.sor"};
    for (const auto& name : traces)
        fs::copy_file(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"), data / name);
    CDialog& dialog = open(data);
    CBigQvtListCtrlDuve& list = this->list();
    pictureOf(dialog.GetSafeHwnd(), std::string("start-") + GetParam().name);

    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.bottom, 600) << "on the screen";
    EXPECT_GT(window.Height(), 600 - CBigListCtrlDuve::kRowHeight) << "as tall as the screen leaves room for";
    CRect client;
    list.GetClientRect(&client);
    const int shown = list.GetCountPerPage();
    EXPECT_EQ(list.ApproximateViewRect(CSize(-1, -1), shown).cy, client.Height()) << "whole rows";
    EXPECT_GE(shown, 10);

    const int folder = browser_testing::RowNamed(list, "DUVE");
    ASSERT_GE(folder, 0);
    EXPECT_TRUE(rowInView(list, folder)) << "the data folder";
    for (const auto& name : traces)
        EXPECT_TRUE(rowInView(list, browser_testing::RowNamed(list, name))) << name;
    const int second = browser_testing::RowNamed(list, traces[1]);
    ASSERT_TRUE(tapShownRow(list, second));
    EXPECT_EQ(list.GetCurrentRow(), second);
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "a trace chosen";
}

INSTANTIATE_TEST_SUITE_P(Browsers, BrowserStart,
    testing::Values(StartCase{"Open", false}, StartCase{"Save", true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A trace whose name is longer than the list is wide, even with the folders stepped in the least:
// the bar across, dragged by a finger to its end, brings the name's end into view, where a tap
// chooses the trace.
TEST_F(OpenBrowserOnDisplay, ALongNameIsReachedByTheBarAcross)
{
    const std::string longName = "Cable-North-Trunk-Splice-Closure-Tray-07-Fibre-0001-Route-Riverside-Depot-to-Hilltop_1550nm.sor";
    fs::copy_file(m_data / "span.sor", m_data / longName);
    CBrowserOpenFilePreviewDuve& dialog = open();
    CBigQvtListCtrlDuve& list = dialog.List();
    const int row = browser_testing::RowNamed(list, longName);
    ASSERT_GE(row, 0);
    CRect client;
    list.GetClientRect(&client);
    ASSERT_GT(list.GetTextRect(row).right, client.right) << "the name is cut at first";
    const HWND bar = win::windowScrollBar(list.GetSafeHwnd(), SB_HORZ);
    ASSERT_TRUE(bar && ::IsWindowVisible(bar)) << "no bar across";
    SCROLLBARINFO thumb{};
    ASSERT_TRUE(GetScrollBarInfo(list.GetSafeHwnd(), OBJID_HSCROLL, &thumb));
    CRect track;
    ::GetClientRect(bar, &track);
    const int middle = track.Height() / 2;
    ASSERT_TRUE(display::drag(bar, POINT{(thumb.xyThumbTop + thumb.xyThumbBottom) / 2, middle},
        POINT{track.right + 40, middle}, 8));
    ASSERT_TRUE(becomes([&] { return ::GetCapture() == nullptr && ::GetQueueStatus(QS_ALLINPUT) == 0; }));
    list.GetClientRect(&client);
    const CRect text = list.GetTextRect(row);
    EXPECT_LE(text.right, client.right) << "the name's end in view";
    EXPECT_GE(text.right, client.right - 40) << "the view at the column's end";
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
    InputCount count;
    const int releases = g_releases;
    ASSERT_TRUE(display::tap(list.GetSafeHwnd(), POINT{text.right - 12, (rect.top + rect.bottom) / 2}));
    ASSERT_TRUE(becomes([&] { return g_releases > releases; }));
    becomes([] { return ::GetQueueStatus(QS_ALLINPUT) == 0; });
    EXPECT_EQ(list.GetCurrentRow(), row);
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
}

// ---- The save browser's format list -----------------------------------------------------------

class SaveFormatsOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_machine = std::make_unique<ScratchMachine>();
        m_dialog = std::make_unique<CBrowserSaveFileDuve>(m_screen.window(), false, false, Bellcore, false, false);
        m_dialog->SetNameAndFilter("fiber-0012", "*.sor");
        m_dialog->SetFolder(CString(m_machine->makeFolder("Data").string() + "/"));
        ASSERT_TRUE(m_dialog->Create(IDD_SAVE_FILE, m_screen.window()));
        m_dialog->ShowWindow(SW_SHOW);
        ASSERT_TRUE(display::shown(m_dialog->GetSafeHwnd()));
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        becomes([] { return true; });
    }

    HWND formats() const { return ::GetDlgItem(m_dialog->GetSafeHwnd(), IDC_SAVE_FORMAT); }

    // Duve's screen, which the browser fills from top to foot.
    InstrumentScreen m_screen;
    std::unique_ptr<ScratchMachine> m_machine;
    std::unique_ptr<CBrowserSaveFileDuve> m_dialog;
};

// The list drops to the height of the template (100 dialog units with its field), also after the
// field was moved at its own height as a page rescaling its children does; its rows are as tall as
// the field; a tap on a row chooses that format and closes the list, a tap on the arrow closes it
// unchanged, and a tap on the list's bar scrolls it.
TEST_F(SaveFormatsOnDisplay, TheListDropsToItsTemplateHeightAndATapOnARowChooses)
{
    HWND combo = formats();
    ASSERT_NE(combo, nullptr);
    RECT templateRect {0, 0, 194, 100};
    ::MapDialogRect(m_dialog->GetSafeHwnd(), &templateRect);
    RECT field {};
    ::GetWindowRect(combo, &field);
    const int fieldHeight = field.bottom - field.top;
    const POINT arrow {field.right - field.left - 6, fieldHeight / 2};
    const int native = static_cast<int>(
        ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Native")));
    ASSERT_GE(native, 0);
    for (const bool rescaled : {false, true}) {
        SCOPED_TRACE(rescaled ? "moved at the field's height" : "as the template made it");
        if (rescaled) {
            POINT corner {field.left, field.top};
            ::ScreenToClient(m_dialog->GetSafeHwnd(), &corner);
            ::MoveWindow(combo, corner.x, corner.y, field.right - field.left, fieldHeight - 2, TRUE);
        }
        const LRESULT before = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        ASSERT_TRUE(display::tap(combo, arrow));
        ASSERT_TRUE(becomes([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; })) << "no list";
        HWND list = duve::testing::droppedList(combo);
        ASSERT_NE(list, nullptr) << "no dropped list under the field";
        RECT shown {};
        ::GetWindowRect(list, &shown);
        EXPECT_EQ(shown.bottom - shown.top, templateRect.bottom - fieldHeight);
        RECT row {};
        ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
        EXPECT_GE(row.bottom - row.top, fieldHeight) << "rows a finger can pick";
        ASSERT_TRUE(display::tap(combo, arrow));
        ASSERT_TRUE(becomes([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; })) << "still open";
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), before) << "the arrow chose";
    }
    ASSERT_TRUE(display::tap(combo, arrow));
    ASSERT_TRUE(becomes([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    HWND list = duve::testing::droppedList(combo);
    ASSERT_NE(list, nullptr);
    // A tap on the upper arrow of the list's bar, beside the "Bellcore Version 100 (.sor)" row,
    // scrolls the list a row and chooses nothing.
    RECT client {};
    ::GetClientRect(list, &client);
    const LRESULT chosen = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    ::SendMessageW(list, LB_SETTOPINDEX, 2, 0);
    ASSERT_TRUE(display::tap(list, POINT {client.right - 4, 4}));
    ASSERT_TRUE(becomes([&] {
        return ::SendMessageW(list, LB_GETTOPINDEX, 0, 0) == 1 || !::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0);
    }));
    ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the bar closed the list";
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), chosen) << "the bar chose";
    ::SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    RECT row {};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(native), reinterpret_cast<LPARAM>(&row));
    ASSERT_TRUE(display::tap(list, POINT {(row.left + row.right) / 2, (row.top + row.bottom) / 2}));
    ASSERT_TRUE(becomes([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; })) << "still open";
    EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), native);
    // The Native row saves ".trc": the offered name follows it.
    EXPECT_EQ(m_dialog->GetDlgItem(IDC_SAVE_NAME)->GetWindowText().str(), "fiber-0012.trc");
}

// Near the foot of the screen the list opens above its field, whole and on the screen.
TEST_F(SaveFormatsOnDisplay, NearTheFootOfTheScreenTheListOpensAboveItsField)
{
    HWND combo = formats();
    RECT dialog {};
    ::GetWindowRect(m_dialog->GetSafeHwnd(), &dialog);
    RECT field {};
    ::GetWindowRect(combo, &field);
    const int screen = ::GetSystemMetrics(SM_CYSCREEN);
    const int down = screen - 30 - field.bottom;
    ::SetWindowPos(m_dialog->GetSafeHwnd(), nullptr, dialog.left, dialog.top + down, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(becomes([&] {
        RECT now {};
        ::GetWindowRect(combo, &now);
        return now.bottom == screen - 30;
    }));
    ::GetWindowRect(combo, &field);
    RECT templateRect {0, 0, 194, 100};
    ::MapDialogRect(m_dialog->GetSafeHwnd(), &templateRect);
    ASSERT_TRUE(display::tap(combo, POINT {field.right - field.left - 6, (field.bottom - field.top) / 2}));
    ASSERT_TRUE(becomes([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; })) << "no list";
    HWND list = ::WindowFromPoint(POINT {field.left + 10, field.top - 4});
    ASSERT_NE(list, nullptr);
    char16_t kind[32] = {};
    ::GetClassNameW(list, kind, 32);
    ASSERT_EQ(std::u16string(kind), u"ComboLBox") << "no list above the field";
    RECT shown {};
    ::GetWindowRect(list, &shown);
    EXPECT_EQ(shown.bottom, field.top);
    EXPECT_EQ(shown.bottom - shown.top, templateRect.bottom - (field.bottom - field.top));
    EXPECT_GE(shown.top, 0);
}

// ---- The event table --------------------------------------------------------------------------

class EventTableOnDisplay : public ::testing::Test {
protected:
    static constexpr int kRows = 13;
    // The event page's rows: 24 pixels each, five of them in view under the header.
    static constexpr int kRowHeight = 24;

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "events", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300,
            nullptr, nullptr));
        ASSERT_TRUE(m_grid.Create(&m_parent, CRect(0, 0, 300, 33 + 5 * kRowHeight + 4), 2, 1, WS_VISIBLE, 1500, TRUE));
        for (int row = 1; row <= kRows; ++row) {
            m_grid.InsertRow(-1);
            m_grid.SetRowHeight(row, kRowHeight);
            m_grid.SetCellData(0, row, static_cast<DWORD>(2 * (row - 1)));
            m_grid.SetCell(1, row, CString(std::to_string(row)), nullptr, nullptr);
        }
        m_grid.SetCurSel(1);
        ASSERT_TRUE(display::shown(m_parent.GetSafeHwnd()));
        m_grid.GetList()->SetFocus();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CXGridListBox& list() { return *m_grid.GetList(); }
    int top() { return static_cast<int>(list().SendMessage(LB_GETTOPINDEX)); }
    // A tap on the list's own scroll bar: the arrow at its foot or its head. Taps in turn fall on
    // either half of the arrow, so that two of them never make a double tap.
    void tapArrow(bool down)
    {
        m_side = !m_side;
        CRect client;
        list().GetClientRect(&client);
        const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
        const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
        InputCount count;
        const int releases = g_releases;
        ASSERT_TRUE(display::tap(list().GetSafeHwnd(),
            POINT{client.right - (m_side ? bar / 4 : 3 * bar / 4), down ? client.bottom - arrow / 2 : client.top + arrow / 2}));
        ASSERT_TRUE(becomes([&] { return g_releases > releases; }));
    }

    CWnd m_parent;
    CDuveEventGrid m_grid;
    bool m_side = false;
};

TEST_F(EventTableOnDisplay, TheScrollBarArrowsScrollTheRows)
{
    ASSERT_EQ(top(), 0);
    tapArrow(true);
    EXPECT_EQ(top(), 1) << "the down arrow scrolls one row";
    tapArrow(true);
    EXPECT_EQ(top(), 2);
    tapArrow(false);
    EXPECT_EQ(top(), 1) << "the up arrow scrolls back";
    EXPECT_EQ(m_grid.GetCurSel(), 1) << "the arrows leave the selection where it was";
}

// The wheel steps the selection, a row a notch, and tells the page as a tap on a row does. (That
// the list then keeps the selected row in view is the list box's own counting of its rows.)
TEST_F(EventTableOnDisplay, TheWheelStepsTheSelectionARowANotch)
{
    CRect client;
    list().GetClientRect(&client);
    const POINT middle{client.Width() / 3, client.Height() / 2};
    InputCount count;
    for (int notch = 1; notch <= 3; ++notch) {
        const int wheels = g_wheels;
        ASSERT_TRUE(display::wheel(list().GetSafeHwnd(), middle, true));
        ASSERT_TRUE(becomes([&] { return g_wheels > wheels; }));
        EXPECT_EQ(m_grid.GetCurSel(), 1 + notch);
    }
    const int wheels = g_wheels;
    ASSERT_TRUE(display::wheel(list().GetSafeHwnd(), middle, false));
    ASSERT_TRUE(becomes([&] { return g_wheels > wheels; }));
    EXPECT_EQ(m_grid.GetCurSel(), 3);
}

// ---- The graph --------------------------------------------------------------------------------

bool overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Two traces of one fibre whose events lie at the same samples, as the wavelengths of one
// measurement do: every numbered label stands apart from the others, and none leaves the window.
TEST(GraphOnDisplay, TheEventLabelsOfTwoTracesDoNotPrintOverEachOther)
{
    duve::testing::registerBuiltServers({"TraceStore"});
    GraphTestWindow window(1000, 640, 300);
    std::vector<std::int32_t> second(window.curve.size());
    std::transform(window.curve.begin(), window.curve.end(), second.begin(), [](std::int32_t v) { return v - 2 * 1024; });
    window.engine().AddCurve(second.data(), static_cast<int>(second.size()), 0.0, 0.999, 0.0);
    const std::vector<LONG> samples{0, 150, 400, 420, 700, 999};
    for (int curve = 0; curve < 2; ++curve) {
        ComPtr<IEventCollection> table;
        ASSERT_EQ(createInstance(CLSID_EventCollection, table), S_OK);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0) {
                ComPtr<IFiberSection> section;
                createInstance(CLSID_FiberSection, section);
                table->Add(section.as<IEvent>().get());
            }
            ComPtr<IPhysicalEvent> event;
            ASSERT_EQ(createInstance(CLSID_PhysicalEvent, event), S_OK);
            event->put_CursorA(samples[i]);
            table->Add(event.as<IEvent>().get());
        }
        ComPtr<ITrace> trace;
        ASSERT_EQ(createInstance(CLSID_SinglePulseTrace, trace), S_OK);
        trace->put_EventTable(table.get());
        ASSERT_EQ(AddTraceEventMarks(window.graph, curve, trace.get(), false), 6);
    }
    ASSERT_TRUE(display::shown(window.parent.GetSafeHwnd()));
    window.graph.Invalidate();
    window.graph.UpdateWindow();
    pictureOf(window.parent.GetSafeHwnd(), "two-traces");
    CXTickManager& ticks = *window.graph.GetTickManager();
    std::vector<RECT> labels;
    for (int i = 0; i < ticks.GetCount(); ++i) {
        const CXGraphItemTickMark* tick = ticks.GetTick(i);
        if (tick->GetLabel().IsEmpty())
            continue;
        const RECT& rect = tick->GetLabelRect();
        EXPECT_GT(rect.right, rect.left) << "label " << tick->GetLabel().str() << " of trace " << tick->GetTrace();
        for (const RECT& other : labels)
            EXPECT_FALSE(overlap(rect, other)) << "label " << tick->GetLabel().str() << " of trace " << tick->GetTrace();
        labels.push_back(rect);
    }
    EXPECT_EQ(labels.size(), 12u);
}

constexpr double kEndLevel = 12.0;

// The backscatter falling to the end's first sample, its reflection at the top of the scale, then
// the noise, in dB.
double fibreEndLevel(int sample, int end)
{
    if (sample <= end)
        return 30.0 - (30.0 - kEndLevel) * sample / end;
    return sample < end + 80 ? 45.0 : 0.0;
}

// A fibre's end as a long pulse shows it near the far end of a 25 km trace: its reflection rises
// from the backscatter to the top of the scale within the first column of its event, so the
// column's mean stands under the zoom preview in the plot's top right corner. The end's tick and
// number stand on the backscatter at the event's own sample, in sight, below the preview.
TEST(GraphOnDisplay, AFibreEndWhoseReflectionFillsItsColumnShowsItsTickAndNumber)
{
    duve::testing::registerBuiltServers({"TraceStore"});
    constexpr int kSamples = 16000;
    GraphTestWindow window(kSamples, 640, 300);
    CL_GRAPHIC_DUVE& engine = window.engine();
    // The preview made as the frame makes it, before the curve is shown: a box in the corner.
    engine.RemoveLastCurve();
    window.graph.CreateZoomPreview();
    engine.AddCurve(window.curve.data(), kSamples, 0.0, 0.001 * (kSamples - 1), 0.0);
    window.graph.SetCurrentTrace(0);
    // Levels in thousandths of a dB on a scale to 45 dB, as the frame shows a trace.
    engine.SetLevelScale(1000);
    engine.SetLevelRange(0.0, 45.0, TRUE);
    RECT plot{};
    engine.GetPlotRect(plot);
    // The first sample of a column under the preview, and one more: the end's first sample.
    const int end = engine.PixelToSample(0, static_cast<int>(plot.right) - 50) + 1;
    ASSERT_GT(engine.GetSamplesPerColumn(0), 10.0) << "many samples a column, as a long fibre has";
    const double scale = engine.GetLevelScale();
    for (int i = 0; i < kSamples; ++i) {
        window.curve[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(fibreEndLevel(i, end) * scale);
    }
    engine.ComputeZoomedPoints(0);
    ASSERT_GT(engine.GetSampleLevel(end, 0), kEndLevel + 20.0) << "the end's column holds its reflection";

    ComPtr<IEventCollection> table;
    ASSERT_EQ(createInstance(CLSID_EventCollection, table), S_OK);
    for (const LONG sample : {0, end}) {
        if (sample > 0) {
            ComPtr<IFiberSection> section;
            ASSERT_EQ(createInstance(CLSID_FiberSection, section), S_OK);
            table->Add(section.as<IEvent>().get());
        }
        ComPtr<IPhysicalEvent> event;
        ASSERT_EQ(createInstance(CLSID_PhysicalEvent, event), S_OK);
        event->put_CursorA(sample);
        table->Add(event.as<IEvent>().get());
    }
    ComPtr<ITrace> trace;
    ASSERT_EQ(createInstance(CLSID_SinglePulseTrace, trace), S_OK);
    trace->put_EventTable(table.get());
    ASSERT_EQ(AddTraceEventMarks(window.graph, 0, trace.get(), false), 2);
    ASSERT_TRUE(display::shown(window.parent.GetSafeHwnd()));
    window.graph.Invalidate();
    window.graph.UpdateWindow();
    const QImage picture = pictureOf(window.graph.GetSafeHwnd(), "fibre-end");
    ASSERT_FALSE(picture.isNull());

    const CXGraphItemTickMark* tick = window.graph.FindEventMark(1, 0);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->GetLabel().str(), "2");
    const POINT at = tick->GetPos();
    EXPECT_NEAR(engine.PixelToLevel(at.y) / scale, kEndLevel, 2 * engine.GetLevelPerPixel() / scale)
        << "the tick stands on the trace's level at the end's first sample";
    // The picture's red in the tick's column, along the height of its segment.
    CRect client;
    window.graph.GetClientRect(&client);
    CRect frame;
    window.graph.GetWindowRect(&frame);
    const int border = (frame.Width() - client.Width()) / 2;
    int red = 0;
    for (int y = std::max(0, static_cast<int>(at.y) - 20); y <= at.y + 20 && y < client.Height(); ++y)
        red += picture.pixel(border + at.x, border + y) == qRgb(255, 0, 0) ? 1 : 0;
    EXPECT_GE(red, 20) << "the tick drawn at " << at.x << "," << at.y;
    const RECT& label = tick->GetLabelRect();
    const RECT& preview = window.graph.GetZoomPreview()->GetRect();
    EXPECT_TRUE(label.top >= plot.top && label.bottom <= plot.bottom) << "the number inside the plot";
    EXPECT_FALSE(overlap(label, preview)) << "the number under the preview";
}

// The level axis's labels, its unit at the top among them, lie whole inside the graph window.
TEST(GraphOnDisplay, TheLevelAxisLabelsLieWholeInsideTheWindow)
{
    GraphTestWindow window(1000, 640, 300);
    ASSERT_TRUE(display::shown(window.parent.GetSafeHwnd()));
    window.graph.Invalidate();
    window.graph.UpdateWindow();
    pictureOf(window.parent.GetSafeHwnd(), "level-axis");
    CRect client;
    window.graph.GetClientRect(&client);
    const auto& labels = window.engine().GetLevelLabelRects();
    ASSERT_GE(labels.size(), 3u) << "a few levels and the unit";
    for (const RECT& label : labels) {
        EXPECT_GE(label.top, client.top) << label.left << "," << label.top;
        EXPECT_GE(label.left, client.left) << label.left << "," << label.top;
        EXPECT_LE(label.bottom, client.bottom) << label.left << "," << label.top;
    }
}

} // namespace
