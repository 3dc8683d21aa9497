// Multi-line edits that scroll: EM_LINESCROLL and EM_SCROLL, the bars of WS_VSCROLL and
// WS_HSCROLL driven with the mouse, the wheel, and ES_AUTOVSCROLL.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/uitesting/RealInput.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Drives real multi-line EDIT controls with scroll messages and with injected mouse and wheel
// input, then reads back the first visible line and the scroll bar's state. Expected positions
// come from the control's own layout, so no test names a row count that would depend on the font.
// Messages sent with SendMessageW have taken effect when the call returns, while injected input
// waits in the queue and must be pumped before anything is checked. The notification log creates
// the edits and keeps the codes they send, looked up by control id.
constexpr int kEditId = 9;

// Line i reads "line i", so the number on screen is the zero-based index that the EM_ messages
// use. A count of zero gives an empty text.
std::u16string numberedLines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        // The break goes between lines, not after the last: a trailing one would add an empty line
        // and make 30 lines count as 31.
        if (i)
            text += u"\r\n";
        text += u"line " + QString::number(i).toStdU16String();
    }
    return text;
}

class EditScrolling : public ::testing::Test {
protected:
    HWND make(DWORD style, const std::u16string& text)
    {
        // ES_MULTILINE is always added, so a test that needs a single-line edit has to create it
        // through m_log itself.
        auto edit = m_log.create(WC_EDITW, WS_BORDER | ES_MULTILINE | style, 10, 10, 160, 90, kEditId, text.c_str());
        // Handles what creation left in the queue, so that a test starts from a settled control.
        duve::testing::pumpQueued();
        return edit;
    }
    static LRESULT firstVisible(HWND edit) { return SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }
    // The lines the view shows, from the text's own layout: its height over the line pitch.
    static LRESULT rowsShown(HWND edit)
    {
        RECT area;
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        auto second = SendMessageW(edit, EM_LINEINDEX, 1, 0);
        // Also right after scrolling: both positions move by the same amount, and GET_Y_LPARAM
        // keeps the sign of a line above the view.
        auto pitch = GET_Y_LPARAM(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(second), 0)) -
                     GET_Y_LPARAM(SendMessageW(edit, EM_POSFROMCHAR, 0, 0));
        // Integer division drops a partly shown row: a height of 86 with a pitch of 16 gives 5.
        return (area.bottom - area.top) / pitch;
    }
    static LRESULT maxFirst(HWND edit, int lines) { return lines - rowsShown(edit); }

    NotificationLog m_log;
};

struct LineScrollCase {
    const char* reason;
    // Relative line counts, sent one after the other; negative ones scroll up.
    std::vector<LPARAM> scrolls;
    LRESULT expectedFirst; // -1: the last line at the bottom of the view
};

// GoogleTest finds this by its parameter type; without it a failing case would print as raw bytes.
void PrintTo(const LineScrollCase& c, std::ostream* out)
{
    *out << c.reason;
}

class LineScroll : public EditScrolling, public ::testing::WithParamInterface<LineScrollCase> { };

TEST_P(LineScroll, EmLineScrollMovesTheFirstVisibleLineWithinTheText)
{
    const auto& c = GetParam();
    auto edit = make(WS_VSCROLL, numberedLines(30));
    // The moves add up, 5 then -2 ending on 3, and each is clamped to the text, so 2 then -10 ends
    // on 0.
    for (auto lines : c.scrolls)
        EXPECT_TRUE(SendMessageW(edit, EM_LINESCROLL, 0, lines));
    // The last position is worked out here and not in the case table, because it needs a live
    // control to measure.
    auto expected = c.expectedFirst < 0 ? maxFirst(edit, 30) : c.expectedFirst;
    EXPECT_EQ(firstVisible(edit), expected) << c.reason;
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), expected) << "the bar follows";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineScroll,
                         ::testing::Values(LineScrollCase{"down three", {3}, 3},
                                           LineScrollCase{"down and back", {5, -2}, 3},
                                           LineScrollCase{"never above the first line", {2, -10}, 0},
                                           LineScrollCase{"never past the last line", {100}, -1}));

TEST_F(EditScrolling, TheVerticalBarDescribesTheLinesAndTheView)
{
    auto edit = make(WS_VSCROLL, numberedLines(30));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    // nMax is the index of the last line, not the line count. The highest position is nMax - nPage
    // + 1, which equals maxFirst.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(static_cast<LRESULT>(info.nPage), rowsShown(edit));
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 30);
    // Six characters and a two-character break for each of the first two lines: 8 + 8 = 16.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 2, 0), 16) << "\"line 0\\r\\nline 1\\r\\n\"";
}

TEST_F(EditScrolling, EmScrollAnswersTheLinesMovedAndASingleLineEditRefusesIt)
{
    auto edit = make(WS_VSCROLL, numberedLines(30));
    EXPECT_EQ(SendMessageW(edit, EM_SCROLL, SB_LINEDOWN, 0), MAKELONG(1, TRUE));
    // The low word holds the lines moved as a signed 16-bit value, so one line up reads 0xFFFF
    // there, with TRUE in the high word.
    EXPECT_EQ(SendMessageW(edit, EM_SCROLL, SB_LINEUP, 0), MAKELONG(static_cast<WORD>(-1), TRUE));
    // A move of zero lines still carries TRUE in the high word, which tells it from the plain zero
    // of a refusal.
    EXPECT_EQ(SendMessageW(edit, EM_SCROLL, SB_LINEUP, 0), MAKELONG(0, TRUE)) << "already at the top";
    auto single = m_log.create(WC_EDITW, WS_BORDER, 10, 120, 100, 22, 10, u"one");
    EXPECT_FALSE(SendMessageW(single, EM_SCROLL, SB_LINEDOWN, 0));
    EXPECT_FALSE(SendMessageW(single, EM_LINESCROLL, 0, 1));
}

TEST_F(EditScrolling, MovingTheCaretBelowTheViewScrollsItIntoViewAndEmScrollCaretBringsItBack)
{
    auto edit = make(WS_VSCROLL | ES_AUTOVSCROLL, numberedLines(30));
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_LINESCROLL, 0, 10);
    EXPECT_EQ(firstVisible(edit), 10);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(firstVisible(edit), 0);
    auto end = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    // No EM_SCROLLCARET follows: setting the selection must bring the caret into view by itself.
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    EXPECT_EQ(firstVisible(edit), maxFirst(edit, 30));
}

TEST_F(EditScrolling, ClickingTheBarsArrowsAndDraggingItsThumbScrollTheText)
{
    auto edit = make(WS_VSCROLL, numberedLines(30));
    RECT client;
    GetClientRect(edit, &client);
    RECT window;
    GetWindowRect(edit, &window);
    int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The client area ends where the bar begins, so the bar's middle lies to the right of
    // client.right, still in the edit's client coordinates.
    int barX = client.right + barWidth / 2;
    int height = window.bottom - window.top;

    duve::testing::tap(edit, POINT{barX, height - arrow / 2});
    duve::testing::pumpQueued();
    EXPECT_EQ(firstVisible(edit), 1) << "the down arrow: one line";
    duve::testing::tap(edit, POINT{barX, arrow / 2});
    duve::testing::pumpQueued();
    EXPECT_EQ(firstVisible(edit), 0) << "the up arrow";

    // The thumb is dragged from just below the up arrow to the bottom of the bar.
    POINT grab{barX, arrow + 3};
    // SetCursorPos works in screen coordinates.
    ClientToScreen(edit, &grab);
    SetCursorPos(grab.x, grab.y);
    INPUT drag[3];
    for (auto& input : drag)
        input.type = INPUT_MOUSE;
    drag[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    drag[1].mi.dwFlags = MOUSEEVENTF_MOVE;
    // A relative move of the whole window height overshoots the track, so the thumb stops at its
    // end whatever its size.
    drag[1].mi.dy = height;
    drag[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // A drag takes time: the program handles each step before the next comes.
    for (const auto& step : drag) {
        ASSERT_EQ(SendInput(1, &step, sizeof(INPUT)), 1u);
        duve::testing::pumpQueued();
    }
    EXPECT_EQ(firstVisible(edit), maxFirst(edit, 30)) << "the thumb at the bottom shows the last lines";
    // Releasing the button must also release the mouse capture taken for the drag.
    EXPECT_EQ(GetCapture(), nullptr);
    auto codes = m_log.codes(kEditId);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_VSCROLL), codes.end());
}

TEST_F(EditScrolling, TheWheelScrollsThreeLinesANotch)
{
    auto edit = make(WS_VSCROLL, numberedLines(30));
    SetFocus(edit);
    INPUT wheel;
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A negative delta is a turn towards the user; mouseData is unsigned, hence the cast.
    wheel.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    // Two notches are queued before the pump, so 2 x 3 = 6 lines must come out.
    SendInput(1, &wheel, sizeof(INPUT));
    SendInput(1, &wheel, sizeof(INPUT));
    duve::testing::pumpQueued();
    EXPECT_EQ(firstVisible(edit), 6) << "two notches towards the user";
    wheel.mi.mouseData = WHEEL_DELTA;
    SendInput(1, &wheel, sizeof(INPUT));
    duve::testing::pumpQueued();
    EXPECT_EQ(firstVisible(edit), 3);
}

TEST_F(EditScrolling, TheHorizontalBarScrollsALongLine)
{
    auto edit = make(WS_HSCROLL | ES_AUTOHSCROLL, u"short\r\n" + std::u16string(80, u'W'));
    // EM_LINESCROLL takes characters in wParam and lines in lParam.
    EXPECT_TRUE(SendMessageW(edit, EM_LINESCROLL, 5, 0));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit, SB_HORZ, &info));
    EXPECT_GT(info.nPos, 0) << "five characters to the right";
    EXPECT_GT(info.nMax, static_cast<int>(info.nPage)) << "the long line is wider than the view";
    // One page is wider than five characters, so the position stops at 0.
    SendMessageW(edit, WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
}

struct AutoScrollCase {
    const char* reason;
    DWORD style;
    bool allLinesKept;
};

void PrintTo(const AutoScrollCase& c, std::ostream* out)
{
    *out << c.reason;
}

class AutoScroll : public EditScrolling, public ::testing::WithParamInterface<AutoScrollCase> { };

TEST_P(AutoScroll, TypingPastTheLastVisibleLineNeedsAutoVScroll)
{
    const auto& c = GetParam();
    auto edit = make(c.style | ES_WANTRETURN, u"");
    SetFocus(edit);
    // Only what typing causes is to be searched for EN_MAXTEXT.
    m_log.clear();
    // Twelve times an "x" and a return leave twelve filled lines and an empty thirteenth that
    // holds the caret.
    for (int i = 0; i < 12; ++i)
        typeText(edit, u"x\r");
    auto lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    auto codes = m_log.codes(kEditId);
    bool refused = std::find(codes.begin(), codes.end(), EN_MAXTEXT) != codes.end();
    if (c.allLinesKept) {
        EXPECT_EQ(lines, 13) << c.reason;
        EXPECT_FALSE(refused);
        EXPECT_GT(firstVisible(edit), 0) << "the view follows the caret";
    } else {
        // The exact count depends on how many rows fit, so only the shortfall is checked.
        EXPECT_LT(lines, 13) << c.reason;
        EXPECT_TRUE(refused) << "EN_MAXTEXT tells the parent";
        EXPECT_EQ(firstVisible(edit), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoScroll,
                         ::testing::Values(AutoScrollCase{"with ES_AUTOVSCROLL", ES_AUTOVSCROLL, true},
                                           AutoScrollCase{"with the bar too", ES_AUTOVSCROLL | WS_VSCROLL, true},
                                           AutoScrollCase{"without it, only the lines shown", 0, false}));

} // namespace
