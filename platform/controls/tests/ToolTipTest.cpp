// The tool-tip control driven by the mouse as a user moves it (SendInput): shown once the mouse
// rests on a tool for the initial delay, hidden when it leaves, on a click and after the
// automatic-pop delay; tools by window and by rectangle, relayed or seen through TTF_SUBCLASS.

#include "NotificationLog.h"
#include "platform/testing/HangLimit.h"

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

constexpr int kButtonId = 31;
// In milliseconds. It is short to keep the tests quick; the fixed waits below are four times as
// long, 120 ms, to give an unwanted tip time to appear.
constexpr int kInitial = 30;

// Gives each test a parent window with a button and a tip of its own. moveTo and clickHere only
// put input in the queue; the tip reacts when run or runUntilShown pumps the messages, so a check
// made straight after a move still sees the old state.
class ToolTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_log.clear();
        m_button = m_log.create(WC_BUTTONW, BS_PUSHBUTTON, 20, 20, 80, 30, kButtonId, u"Start");
        // TTS_ALWAYSTIP lets the tip show even when the parent is not the active window.
        m_tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, m_log.parent(),
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_tip);
        // Setting the initial delay changes the other two as well, as the delay cases at the end
        // check: 30 gives a reshow delay of 6 and an automatic pop of 300. A test that needs
        // another pop delay sets it after this.
        SendMessageW(m_tip, TTM_SETDELAYTIME, TTDT_INITIAL, kInitial);
    }
    void TearDown() override { DestroyWindow(m_tip); }

    void addButtonTool(const char16_t* text, UINT flags = 0)
    {
        TOOLINFOW info;
        // With TTF_IDISHWND uId is a window handle and the tool is that whole window, so no
        // rectangle is given.
        info.uFlags = TTF_IDISHWND | flags;
        info.hwnd = m_log.parent();
        info.uId = reinterpret_cast<UINT_PTR>(m_button);
        info.lpszText = const_cast<LPWSTR>(text);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    }

    // The mouse moved to a client point of a window, by SendInput.
    void moveTo(HWND window, POINT client)
    {
        // Converts in place; the point is passed by value, so the caller's copy keeps its client
        // coordinates.
        ClientToScreen(window, &client);
        SetCursorPos(client.x, client.y);
        INPUT move;
        move.type = INPUT_MOUSE;
        // Without MOUSEEVENTF_ABSOLUTE this is a relative move on top of the position just set.
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof(INPUT));
    }
    void clickHere()
    {
        // Press and release go in one call, so no other input can come between them. They land
        // wherever the last moveTo left the cursor.
        INPUT click[2];
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, click, sizeof(INPUT));
    }

    // The message loop of a program that relays its mouse messages to the tip (as MFC's
    // PreTranslateMessage does), for a while.
    void run(int milliseconds, bool relay = true)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // The body runs at least once, so run(0) still empties the queue one time.
        do {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The tip must see the message before it is dispatched. The messages go to the
                // button or the parent, so without relaying or TTF_SUBCLASS the tip would not
                // learn of them.
                if (relay && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                    SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < until);
    }

    bool shown() const { return IsWindowVisible(m_tip); }
    // Runs the loop until the tip is shown (or hidden): a loaded machine runs the tip's timers
    // late, never early, and only a hang reaches the limit.
    bool runUntilShown(bool wanted = true, bool relay = true)
    {
        const auto until = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        // Pumps in slices of 5 ms, so a change is noticed soon after it happens.
        while (shown() != wanted && std::chrono::steady_clock::now() < until)
            run(5, relay);
        // Reads the state once more, so running into the limit returns false.
        return shown() == wanted;
    }
    std::u16string tipText(HWND window, UINT_PTR id, UINT flags)
    {
        // The size must agree with the count passed in wParam. Zero filling makes the result an
        // empty string if the control writes nothing.
        char16_t buffer[80] = {};
        TOOLINFOW info;
        info.uFlags = flags;
        info.hwnd = window;
        info.uId = id;
        info.lpszText = buffer;
        SendMessageW(m_tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
        return buffer;
    }
    int heard(UINT code) const
    {
        int count = 0;
        for (const auto& entry : m_log.heard()) {
            if (entry.message == WM_NOTIFY && entry.code == code)
                ++count;
        }
        return count;
    }

    NotificationLog m_log;
    HWND m_button = nullptr;
    HWND m_tip = nullptr;
};

TEST_F(ToolTips, ATipShowsOnlyAfterTheMouseRestsOnItsToolForTheInitialDelay)
{
    addButtonTool(u"Starts the acquisition");
    // Longer than the fixture's delay, so that the check straight after the move falls well before
    // the tip is due.
    SendMessageW(m_tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
    run(50);
    moveTo(m_button, {10, 10});
    run(0);
    EXPECT_FALSE(shown()) << "not at once";
    ASSERT_TRUE(runUntilShown());
    EXPECT_EQ(heard(TTN_SHOW), 1);
    RECT tip;
    GetWindowRect(m_tip, &tip);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_GT(tip.top, cursor.y) << "below the cursor";
    EXPECT_GT(tip.right - tip.left, 40) << "wide enough for its text";
}

// One way of making a shown tip go. The action is a plain function pointer, so its lambda can
// capture nothing and gets the fixture and windows as arguments.
struct HideCase {
    const char* m_why;
    void (*m_act)(ToolTips& test, HWND button, HWND parent);
};

// GoogleTest finds this by argument type and prints the reason instead of the raw bytes of the
// case.
void PrintTo(const HideCase& c, std::ostream* out)
{
    *out << c.m_why;
}

// The using declarations make the two protected helpers public, since the lambdas in the case list
// are outside the class.
class ToolTipHiding : public ToolTips, public ::testing::WithParamInterface<HideCase> {
public:
    using ToolTips::clickHere;
    using ToolTips::moveTo;
};

TEST_P(ToolTipHiding, AShownTipGoesAndStaysAway)
{
    const auto& c = GetParam();
    addButtonTool(u"Starts the acquisition");
    moveTo(m_button, {10, 10});
    ASSERT_TRUE(runUntilShown());
    c.m_act(*this, m_button, m_log.parent());
    EXPECT_TRUE(runUntilShown(false)) << c.m_why;
    // The mouse is not moved again here; the wait shows that the tip does not come back by itself.
    run(kInitial * 4);
    EXPECT_FALSE(shown()) << c.m_why;
    EXPECT_EQ(heard(TTN_POP), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolTipHiding,
    ::testing::Values(
        HideCase{"the mouse leaves the tool", [](ToolTips& t, HWND, HWND parent) {
                     // The cast holds because these cases run only in tests derived from
                     // ToolTipHiding.
                     static_cast<ToolTipHiding&>(t).moveTo(parent, {300, 200});
                 }},
        HideCase{"a click on the tool, resting there after",
                 [](ToolTips& t, HWND, HWND) { static_cast<ToolTipHiding&>(t).clickHere(); }},
        HideCase{"the program pops it", [](ToolTips&, HWND, HWND) {
                     // m_tip is protected, so the tip is looked up by its class. This relies on it
                     // being the first top-level window of that class.
                     SendMessageW(FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr), TTM_POP, 0, 0);
                 }}));

TEST_F(ToolTips, AnInactiveTipNeverShows)
{
    addButtonTool(u"Starts the acquisition");
    SendMessageW(m_tip, TTM_ACTIVATE, FALSE, 0);
    moveTo(m_button, {10, 10});
    run(kInitial * 4);
    EXPECT_FALSE(shown());
    SendMessageW(m_tip, TTM_ACTIVATE, TRUE, 0);
    // Two pixels further on, so that the tip sees a real move within the same tool.
    moveTo(m_button, {12, 10});
    EXPECT_TRUE(runUntilShown());
}

TEST_F(ToolTips, TheAutomaticPopDelayHidesATipTheMouseStillRestsOn)
{
    addButtonTool(u"Starts the acquisition");
    SendMessageW(m_tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 150);
    moveTo(m_button, {10, 10});
    ASSERT_TRUE(runUntilShown());
    EXPECT_TRUE(runUntilShown(false));
    run(kInitial * 4);
    EXPECT_FALSE(shown()) << "not again until the mouse goes to another tool";
}

TEST_F(ToolTips, RectangleToolsOfOneWindowShowTheirOwnTextsAndTheTextCanChange)
{
    auto parent = m_log.parent();
    const char16_t* texts[] = {u"Left half", u"Right half"};
    for (UINT_PTR id = 1; id <= 2; ++id) {
        TOOLINFOW info;
        info.hwnd = parent;
        info.uId = id;
        // Client coordinates of the parent: the first tool covers x from 150 to 250, the second
        // from 250 to 350, both y from 100 to 200. So (300, 150) is in the second and (200, 150)
        // in the first.
        info.rect = {id == 1 ? 150 : 250, 100, id == 1 ? 250 : 350, 200};
        info.lpszText = const_cast<LPWSTR>(texts[id - 1]);
        ASSERT_TRUE(SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    }
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    moveTo(parent, {300, 150});
    ASSERT_TRUE(runUntilShown());
    EXPECT_EQ(tipText(parent, 2, 0), u"Right half");
    TOOLINFOW update;
    update.hwnd = parent;
    // A tool is known by its window and id together; the same structure later names the tool to
    // delete.
    update.uId = 2;
    update.lpszText = const_cast<LPWSTR>(u"Right, changed");
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&update));
    EXPECT_EQ(tipText(parent, 2, 0), u"Right, changed");
    moveTo(parent, {200, 150});
    EXPECT_TRUE(runUntilShown()) << "from one tool to the next";
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&update));
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    moveTo(parent, {300, 160});
    run(kInitial * 4);
    EXPECT_FALSE(shown()) << "a deleted tool has no tip";
}

TEST_F(ToolTips, ASubclassToolNeedsNoRelaying)
{
    addButtonTool(u"Starts the acquisition", TTF_SUBCLASS);
    moveTo(m_button, {10, 10});
    // Relaying is off, so the tip can only learn of the mouse by subclassing the button.
    EXPECT_TRUE(runUntilShown(true, false));
    moveTo(m_log.parent(), {300, 200});
    EXPECT_TRUE(runUntilShown(false, false));
}

// One delay to set, and the three delays expected when read back.
struct DelayCase {
    const char* m_why;
    WPARAM m_which;
    int m_value;
    int m_initial;
    int m_reshow;
    int m_autoPop;
};

void PrintTo(const DelayCase& c, std::ostream* out)
{
    *out << c.m_why;
}

class ToolTipDelays : public ::testing::TestWithParam<DelayCase> { };

TEST_P(ToolTipDelays, SetAndRead)
{
    const auto& c = GetParam();
    // A fresh tip for each case, so the delays that a case does not set show their defaults.
    auto tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The delay travels in the low word. -1 becomes 0xFFFF there, so the control has to read that
    // word as signed to see -1.
    SendMessageW(tip, TTM_SETDELAYTIME, c.m_which, MAKELPARAM(static_cast<WORD>(c.m_value), 0));
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.m_initial) << c.m_why;
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.m_reshow) << c.m_why;
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.m_autoPop) << c.m_why;
    DestroyWindow(tip);
}

// The reshow delay is a fifth of the initial one and the automatic pop ten times it: 200 gives 40
// and 2000. The defaults 500, 100 and 5000 keep the same ratio. Setting reshow or pop alone leaves
// the others as they were.
INSTANTIATE_TEST_SUITE_P(Cases, ToolTipDelays,
                         ::testing::Values(DelayCase{"automatic sets all three", TTDT_AUTOMATIC, 200, 200, 40, 2000},
                                           DelayCase{"initial alone, the others follow it", TTDT_INITIAL, 100, 100, 20, 1000},
                                           DelayCase{"reshow alone", TTDT_RESHOW, 7, 500, 7, 5000},
                                           DelayCase{"automatic pop alone", TTDT_AUTOPOP, 900, 500, 100, 900},
                                           DelayCase{"-1 is the default", TTDT_AUTOMATIC, -1, 500, 100, 5000}));

} // namespace
