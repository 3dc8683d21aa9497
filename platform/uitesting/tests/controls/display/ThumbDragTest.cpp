// A scroll bar's thumb dragged by a finger on the display (xdotool on Xvfb), as every list and
// scrolled window has it: the thumb stays under the finger pixel for pixel, large or small, the
// content moves by the same share of its length, and the thumb at the track's end shows the
// content's end. Lists of rows and of columns, and a window's own bars over a range of pixels.

#include "platform/controls/ControlsApi.h"
#include "platform/controls/WindowScrollApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/win/HookApi.h"
#include "platform/win/WindowScrollBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace display = duve::testing::display;

enum class Content {
    ReportRows,
    ListColumns,
    WindowPixels
};

struct DragCase {
    const char* name;
    Content content;
    int bar;
    // Rows or items of the lists; the pixels a window's content spans.
    int count;
};

void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

// ---- What is dragged --------------------------------------------------------------------------

constexpr int kWidth = 320;
constexpr int kHeight = 260;

// The window's content: where its own bars put it, in pixels, by bar.
int g_origin[2] = {0, 0};

LRESULT scrolledWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VSCROLL && message != WM_HSCROLL)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(hwnd, bar, &info);
    const int page = static_cast<int>(info.nPage);
    if (auto target = ScrollRequestTarget(hwnd, bar, LOWORD(wParam), g_origin[bar], page, info.nMax + 1)) {
        g_origin[bar] = std::clamp(*target, 0, info.nMax + 1 - page);
        SetScrollPos(hwnd, bar, g_origin[bar], TRUE);
    }
    return 0;
}

HWND makeHost(DWORD style)
{
    static ATOM atom = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &scrolledWindow;
        description.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        description.lpszClassName = u"DuveThumbDragHost";
        return RegisterClassExW(&description);
    }();
    (void)atom;
    return CreateWindowExW(0, u"DuveThumbDragHost", u"Thumb", WS_POPUP | WS_VISIBLE | style, 0, 0, kWidth, kHeight,
        nullptr, nullptr, nullptr, nullptr);
}

void addItems(HWND list, int count)
{
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 200;
    column.pszText = const_cast<LPWSTR>(u"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < count; ++i) {
        auto text = u"trace-" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"-"
            + std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        LVITEMW item;
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

RECT itemRect(HWND list, int index)
{
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The window whose bar is dragged and how far its content has moved, in pixels.
class Dragged {
public:
    explicit Dragged(const DragCase& c) : m_case(c)
    {
        const bool vertical = c.bar == SB_VERT;
        if (c.content == Content::WindowPixels) {
            g_origin[0] = g_origin[1] = 0;
            m_host = makeHost(vertical ? WS_VSCROLL : WS_HSCROLL);
            SCROLLINFO info{};
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = c.count - 1;
            info.nPage = static_cast<UINT>(vertical ? kHeight : kWidth);
            SetScrollInfo(m_host, c.bar, &info, TRUE);
            m_scrolled = m_host;
            return;
        }
        m_host = makeHost(0);
        const DWORD view = c.content == Content::ListColumns ? LVS_LIST : LVS_REPORT;
        m_scrolled = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | view, 0, 0, kWidth,
            kHeight, m_host, nullptr, nullptr, nullptr);
        addItems(m_scrolled, c.count);
    }
    ~Dragged() { DestroyWindow(m_host); }
    Dragged(const Dragged&) = delete;
    Dragged& operator=(const Dragged&) = delete;

    HWND host() const { return m_host; }
    HWND bar() const { return win::windowScrollBar(m_scrolled, m_case.bar); }
    // Where the thumb starts and ends along the bar, from the bar's start.
    std::pair<int, int> thumb() const
    {
        SCROLLBARINFO info{};
        GetScrollBarInfo(m_scrolled, m_case.bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &info);
        return {info.xyThumbTop, info.xyThumbBottom};
    }
    // The content's first item (or the window's origin) from where it started.
    int moved() const
    {
        if (m_case.content == Content::WindowPixels)
            return g_origin[m_case.bar];
        const RECT first = itemRect(m_scrolled, 0);
        return m_start - (m_case.bar == SB_VERT ? first.top : first.left);
    }
    void noteStart()
    {
        if (m_case.content != Content::WindowPixels)
            m_start = m_case.bar == SB_VERT ? itemRect(m_scrolled, 0).top : itemRect(m_scrolled, 0).left;
    }
    // The content's end in view: the last item whole inside the list, the window's last page.
    bool showsItsEnd() const
    {
        if (m_case.content == Content::WindowPixels) {
            SCROLLINFO info{};
            info.fMask = SIF_RANGE | SIF_PAGE;
            GetScrollInfo(m_scrolled, m_case.bar, &info);
            return g_origin[m_case.bar] == info.nMax + 1 - static_cast<int>(info.nPage);
        }
        RECT client{};
        GetClientRect(m_scrolled, &client);
        const RECT last = itemRect(m_scrolled, m_case.count - 1);
        return last.bottom <= client.bottom && last.right <= client.right && last.top >= 0 && last.left >= 0;
    }
    // The pixels one step of the content moves it: a row, a column, a pixel.
    int step() const
    {
        if (m_case.content == Content::WindowPixels)
            return 1;
        const RECT first = itemRect(m_scrolled, 0);
        return m_case.bar == SB_VERT ? first.bottom - first.top : first.right - first.left;
    }

private:
    DragCase m_case;
    HWND m_host = nullptr;
    HWND m_scrolled = nullptr;
    int m_start = 0;
};

// ---- The finger -------------------------------------------------------------------------------

// The last pointer move the bar took from the queue, in its client coordinates.
HWND g_watched = nullptr;
POINT g_lastMove{-1, -1};

LRESULT watchMoves(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && message->message == WM_MOUSEMOVE && message->hwnd == g_watched)
        g_lastMove = {GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MoveWatch {
public:
    explicit MoveWatch(HWND bar) : m_hook(SetWindowsHookExW(WH_GETMESSAGE, &watchMoves, nullptr, GetCurrentThreadId()))
    {
        g_watched = bar;
        g_lastMove = {-1, -1};
    }
    ~MoveWatch()
    {
        UnhookWindowsHookEx(m_hook);
        g_watched = nullptr;
    }
    MoveWatch(const MoveWatch&) = delete;
    MoveWatch& operator=(const MoveWatch&) = delete;

    // The finger slid in steps to the point, and the bar has handled its arrival there.
    bool slide(POINT from, POINT to) const
    {
        return display::move(g_watched, from, to, 8)
            && display::waitFor([to] { return g_lastMove.x == to.x && g_lastMove.y == to.y; });
    }

private:
    HHOOK m_hook;
};

class ThumbDrag : public testing::TestWithParam<DragCase> { };

TEST_P(ThumbDrag, TheThumbStaysUnderTheFingerAndItsEndShowsTheContentsEnd)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    const DragCase& c = GetParam();
    const bool vertical = c.bar == SB_VERT;
    Dragged dragged(c);
    ASSERT_TRUE(display::shown(dragged.host()));
    const HWND bar = dragged.bar();
    ASSERT_TRUE(bar && IsWindowVisible(bar)) << "the content does not fit, so the bar shows";
    dragged.noteStart();
    RECT track{};
    GetClientRect(bar, &track);
    const int length = vertical ? track.bottom : track.right;
    const int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    const auto [thumbStart, thumbEnd] = dragged.thumb();
    ASSERT_EQ(thumbStart, arrow) << "the thumb starts at the track's start";
    const int free = length - arrow - thumbEnd;
    ASSERT_GT(free, 20) << "room for the thumb to travel";
    const auto along = [&](int at) {
        return vertical ? POINT{track.right / 2, at} : POINT{at, track.bottom / 2};
    };
    MoveWatch watch(bar);
    const POINT grip = along((thumbStart + thumbEnd) / 2);
    ASSERT_TRUE(display::press(bar, grip));
    ASSERT_TRUE(display::waitFor([bar] { return GetCapture() == bar; })) << "the thumb was not taken";

    // A third of the way the thumb can go, then two thirds: the thumb has moved as far as the
    // finger each time.
    const int grippedAt = (thumbStart + thumbEnd) / 2;
    POINT at = grip;
    std::vector<std::pair<int, int>> shares;
    for (const int third : {1, 2}) {
        const int drag = free * third / 3;
        const POINT to = along(grippedAt + drag);
        ASSERT_TRUE(watch.slide(at, to));
        at = to;
        EXPECT_NEAR(dragged.thumb().first - thumbStart, drag, 2) << "a drag of " << drag << " px";
        shares.emplace_back(drag, dragged.moved());
    }

    // On past the track's end: the thumb stops at the end, the content at its own.
    ASSERT_TRUE(watch.slide(at, along(length + 30)));
    EXPECT_EQ(dragged.thumb().second, length - arrow) << "the thumb at the track's end";
    EXPECT_TRUE(dragged.showsItsEnd()) << "the content's end is in view with the thumb at the end";
    const int movedToTheEnd = dragged.moved();
    ASSERT_GT(movedToTheEnd, 0);
    // The content went the same share of its way as the thumb of its track, give or take one
    // step of the content and the thumb's two pixels.
    const double tolerance = dragged.step() + 2.0 * movedToTheEnd / free;
    for (const auto& [drag, moved] : shares)
        EXPECT_NEAR(moved, movedToTheEnd * static_cast<double>(drag) / free, tolerance) << "a drag of " << drag << " px";

    ASSERT_TRUE(display::release());
    ASSERT_TRUE(display::waitFor([] { return GetCapture() == nullptr; }));
    EXPECT_EQ(dragged.thumb().second, length - arrow) << "the thumb stays where it was let go";
    EXPECT_TRUE(dragged.showsItsEnd());
}

INSTANTIATE_TEST_SUITE_P(Bars, ThumbDrag,
    testing::Values(DragCase{"RowsOfAListAFewMoreThanItShows", Content::ReportRows, SB_VERT, 20},
        DragCase{"RowsOfAListManyMoreThanItShows", Content::ReportRows, SB_VERT, 300},
        DragCase{"ColumnsOfFiles", Content::ListColumns, SB_HORZ, 150},
        DragCase{"AWindowTallerThanTheScreen", Content::WindowPixels, SB_VERT, 600},
        DragCase{"AWindowWiderThanTheScreen", Content::WindowPixels, SB_HORZ, 2000}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

} // namespace
