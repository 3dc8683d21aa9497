/*
 * Checks the window tree through the public window calls: creation and destruction, geometry,
 * z-order, owners, text, icons and focus. Windows made by createLogged record their messages in
 * the shared MessageLog, and the tests compare what was recorded, in order, with the sequence they
 * expect. Many tests clear the log after their setup, so that only the call under test is left in
 * it. The fixture destroys the window kept in m_top, and its children and owned windows go with
 * it; a window outside that tree has to be destroyed by its own test.
 */
#include "MessageLog.h"

#include <gtest/gtest.h>

namespace {

class WindowTree : public ::testing::Test {
protected:
    // The log is one instance for the whole process, so entries of an earlier test would otherwise
    // be counted in this one.
    void SetUp() override { MessageLog::instance().clear(); }
    void TearDown() override
    {
        // A test may have destroyed the window itself or failed before creating it; a null or dead
        // handle is skipped.
        if (IsWindow(m_top))
            DestroyWindow(m_top);
    }

    HWND m_top = nullptr;
};

// The filter for the creation test: messages outside this list may come in between without
// breaking the comparison.
const std::vector<UINT> kLifecycle = {WM_NCCREATE,   WM_CREATE,  WM_SIZE,          WM_MOVE,
                                      WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY,     WM_PARENTNOTIFY,
                                      WM_WINDOWPOSCHANGING,      WM_WINDOWPOSCHANGED};

TEST_F(WindowTree, CreationSendsNcCreateCreateSizeMoveThenShow)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 10, 20, 300, 200);
    ASSERT_TRUE(m_top);
    auto child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, 7);
    ASSERT_TRUE(child);

    // The top window is created without WS_VISIBLE, so it gets no WM_SHOWWINDOW. Its
    // WM_PARENTNOTIFY comes from the creation of the child.
    EXPECT_EQ(MessageLog::instance().of(m_top, kLifecycle),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY}));
    // WS_VISIBLE adds the last three messages: the child is shown as a step of its own, after it
    // has its size and place.
    EXPECT_EQ(MessageLog::instance().of(child, kLifecycle),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                                 WM_WINDOWPOSCHANGED}));
    for (const auto& e : MessageLog::instance().entries()) {
        if (e.m_hwnd == child && e.m_message == WM_SIZE) {
            // Width is in the low word and height in the high word: 40 * 65536 + 50. The child has
            // no border, so its client size is the size it was created with.
            EXPECT_EQ(e.m_lParam, MAKELPARAM(50, 40));
        }
        if (e.m_hwnd == child && e.m_message == WM_MOVE) {
            // The position is relative to the parent's client area, hence 5, 6 and not 15, 26 on
            // the screen.
            EXPECT_EQ(e.m_lParam, MAKELPARAM(5, 6));
        }
    }
    EXPECT_EQ(GetDlgItem(m_top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetParent(child), m_top);
}

TEST_F(WindowTree, DestroySendsDestroyDownTheTreeAndNcDestroyBackUp)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto child = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    auto grandchild = createLogged(child, WS_CHILD, 0, 0, 5, 5);
    MessageLog::instance().clear();

    ASSERT_TRUE(DestroyWindow(m_top));

    // Window and message are kept together because the order across the three windows matters, not
    // just the order within each.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& e : MessageLog::instance().entries()) {
        if (e.m_message == WM_DESTROY || e.m_message == WM_NCDESTROY)
            order.emplace_back(e.m_hwnd, e.m_message);
    }
    // On WM_DESTROY a parent still has its children; by its own WM_NCDESTROY they are gone. Code
    // that frees per-window data in WM_NCDESTROY relies on that being the last message.
    std::vector<std::pair<HWND, UINT>> expected = {
        {m_top, WM_DESTROY},       {child, WM_DESTROY},    {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {m_top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(m_top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

// Logs for itself, since its class does not use the logging procedure. WM_NCCREATE must go to
// DefWindowProcW, whose TRUE lets creation go on as far as WM_CREATE, where -1 refuses it.
LRESULT refuseCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog::instance().add({hwnd, message, wParam, lParam, 0});
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(WindowTree, CreateRefusedInWmCreateDestroysTheWindowAndFails)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &refuseCreate;
    wc.lpszClassName = u"DuveTestRefuses";
    RegisterClassExW(&wc);
    auto hwnd = CreateWindowExW(0, u"DuveTestRefuses", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(hwnd, nullptr);
    // The failed call returns no handle to ask for, so the query passes null. SetUp has emptied
    // the log, and the refused window is the only one created since. It must still get both
    // destroy messages, so that a handler can release what it set up in WM_NCCREATE.
    auto messages = MessageLog::instance().of(nullptr, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    EXPECT_EQ(messages, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTree, BadArgumentsFailWithAnErrorInsteadOfAWindow)
{
    // Clears the error, so that the code read below can only come from the failing call.
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(createLogged(nullptr, WS_CHILD, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    auto stale = reinterpret_cast<HWND>(0x7777770);
    EXPECT_FALSE(IsWindow(stale));
    // Sending to a dead handle just answers 0, which a live window could answer too; posting and
    // destroying report the failure as FALSE.
    EXPECT_EQ(SendMessageW(stale, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(stale, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(stale));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTree, TextIsSetAtCreationAndThroughMessages)
{
    m_top = CreateWindowExW(0, MessageLog::className(), u"Trace view", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
    char16_t buffer[64];
    // The length leaves out the terminator: "Trace view" has 10 characters.
    EXPECT_EQ(GetWindowTextW(m_top, buffer, 64), 10);
    EXPECT_EQ(std::u16string(buffer), u"Trace view");
    EXPECT_TRUE(SetWindowTextA(m_top, "Fibre \xc3\xa9"));
    // The narrow text is taken as UTF-8: the two bytes c3 a9 become one character, so 8 bytes give
    // a length of 7.
    EXPECT_EQ(GetWindowTextLengthW(m_top), 7);
    char small[4];
    // A short buffer cuts the text and still ends it with a zero: 4 bytes hold 3 letters.
    EXPECT_EQ(GetWindowTextA(m_top, small, sizeof small), 3);
    EXPECT_STREQ(small, "Fib");
    // The title is matched without regard to case, so "FIBRE" finds "Fibre".
    EXPECT_EQ(FindWindowW(MessageLog::className(), u"FIBRE \u00e9"), m_top);
}

// Each size keeps its own icon; setting one answers the one it replaced.
TEST_F(WindowTree, IconsAreKeptPerSizeAndTheReplacedOneIsAnswered)
{
    m_top = CreateWindowExW(0, MessageLog::className(), u"Frame", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // No real icons are needed: the window only stores and returns the values, so two different
    // non-zero numbers will do.
    const auto big = reinterpret_cast<LPARAM>(&m_top);
    const auto small = big + 8;
    EXPECT_EQ(SendMessageW(m_top, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageW(m_top, WM_SETICON, ICON_BIG, big), 0);
    EXPECT_EQ(SendMessageW(m_top, WM_SETICON, ICON_SMALL, small), 0);
    EXPECT_EQ(SendMessageW(m_top, WM_GETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageW(m_top, WM_GETICON, ICON_SMALL, 0), small);
    // Setting 0 removes the icon and, like any other set, answers the one that was there.
    EXPECT_EQ(SendMessageW(m_top, WM_SETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageW(m_top, WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(WindowTree, MoveWindowSendsPositionMessagesThenMoveAndSize)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10);
    MessageLog::instance().clear();
    MoveWindow(child, 4, 5, 20, 30, TRUE);
    EXPECT_EQ(MessageLog::instance().of(child, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 20);
    EXPECT_EQ(client.bottom, 30);

    // Moving to the same place and size must not send WM_MOVE or WM_SIZE again, or handlers would
    // lay out for nothing.
    MessageLog::instance().clear();
    MoveWindow(child, 4, 5, 20, 30, TRUE);
    EXPECT_TRUE(MessageLog::instance().of(child, {WM_MOVE, WM_SIZE}).empty()) << "nothing changed";
}

// A window with a caption and a border lays out its client area: WM_SIZE gives that size, at
// creation and after a move, as GetClientRect does.
TEST_F(WindowTree, SizeMessagesGiveTheClientArea)
{
    m_top = createLogged(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 20, 300, 200);
    ASSERT_TRUE(m_top);
    MoveWindow(m_top, 10, 20, 320, 240, TRUE);
    std::vector<LPARAM> sizes;
    for (const auto& e : MessageLog::instance().entries()) {
        if (e.m_hwnd == m_top && e.m_message == WM_SIZE)
            sizes.push_back(e.m_lParam);
    }
    RECT client{};
    GetClientRect(m_top, &client);
    // Without this the sizes below could not tell the client area from the whole window.
    ASSERT_LT(client.bottom, 240) << "the caption takes room";
    ASSERT_EQ(sizes.size(), 2u);
    // The frame takes the same room at both sizes, so the client area grows exactly as the window
    // does: 300 to 320 is 20, and 200 to 240 is 40. Subtracting these from the final client size
    // gives the one at creation.
    EXPECT_EQ(sizes[0], MAKELPARAM(client.right - 20, client.bottom - 40)) << "at creation";
    EXPECT_EQ(sizes[1], MAKELPARAM(client.right, client.bottom)) << "after the move";
}

// One point given in the coordinates of one window and expected in those of another; the two
// numbers index the windows array in the test.
struct MappingCase {
    const char* m_what;
    int m_fromWindow; // 0 screen, 1 top, 2 child, 3 grandchild
    int m_toWindow;
    POINT m_in;
    POINT m_out;
};

TEST_F(WindowTree, CoordinatesMapBetweenWindowsAndScreen)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 100, 50, 400, 300);
    auto child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 10, 20, 200, 100);
    auto grandchild = createLogged(child, WS_CHILD | WS_VISIBLE, 3, 4, 50, 50);
    HWND windows[] = {nullptr, m_top, child, grandchild};
    // The origins on the screen add up: top 100,50; child 110,70; grandchild 113,74. So 1,1 in the
    // grandchild is 114,75 on the screen. Between two windows only the difference counts: 13,24
    // from grandchild to top, and the same negated the other way.
    const MappingCase cases[] = {
        {"top to screen", 1, 0, {0, 0}, {100, 50}},
        {"grandchild to screen adds every origin", 3, 0, {1, 1}, {114, 75}},
        {"screen to child", 0, 2, {110, 70}, {0, 0}},
        {"grandchild to top", 3, 1, {0, 0}, {13, 24}},
        {"top to grandchild may go negative", 1, 3, {0, 0}, {-13, -24}},
    };
    for (const auto& c : cases) {
        auto point = c.m_in;
        MapWindowPoints(windows[c.m_fromWindow], windows[c.m_toWindow], &point, 1);
        EXPECT_EQ(point.x, c.m_out.x) << c.m_what;
        EXPECT_EQ(point.y, c.m_out.y) << c.m_what;
    }
    RECT rect;
    GetWindowRect(grandchild, &rect);
    EXPECT_EQ(rect.left, 113);
    // 74 for the top edge plus the height of 50.
    EXPECT_EQ(rect.bottom, 124);
}

TEST_F(WindowTree, ZOrderFollowsCreationAndSetWindowPos)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto a = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    auto b = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    auto c = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    // A new child goes below its siblings, so the first one created stays first: a, b, c.
    EXPECT_EQ(GetWindow(m_top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the order changes, to c, a,
    // b.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(m_top, GW_CHILD), c);
    // The second argument is the window to be placed behind, so this gives a, c, b.
    SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(m_top, GW_CHILD), a);
    std::vector<HWND> seen;
    // The enumeration follows the z-order. The lambda must not capture, as it is passed as a plain
    // function pointer, so the vector travels in the LPARAM; returning TRUE keeps the enumeration
    // going.
    EnumChildWindows(
        m_top,
        [](HWND hwnd, LPARAM param) {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{a, c, b}));
}

// A box over a box over the frame, disabled as modal loops leave their owners, beside a window of
// no owner above them all: the enabled pop-up is the first shown and enabled window in the z-order
// owned, directly or through others, by the window asked about; that window itself when none is.
TEST_F(WindowTree, TheEnabledPopupIsTheTopmostShownAndEnabledWindowOwned)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    auto box = createLogged(m_top, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    auto inner = createLogged(box, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    auto unowned = createLogged(nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    ASSERT_TRUE(m_top && box && inner && unowned);
    const auto raise = [](HWND window) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    // Each raise puts its window above the earlier ones, so from the top the order is unowned,
    // inner, box.
    for (HWND window : {box, inner, unowned})
        raise(window);
    ASSERT_EQ(GetWindow(unowned, GW_HWNDNEXT), inner);
    ASSERT_EQ(GetWindow(inner, GW_HWNDNEXT), box);

    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), inner) << "the topmost, owned through the box";
    EXPECT_EQ(GetWindow(box, GW_ENABLEDPOPUP), inner);
    EXPECT_EQ(GetWindow(inner, GW_ENABLEDPOPUP), inner) << "it owns none";
    EXPECT_EQ(GetWindow(unowned, GW_ENABLEDPOPUP), unowned);

    EnableWindow(m_top, FALSE);
    EnableWindow(box, FALSE);
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), inner) << "through a disabled box";
    EnableWindow(inner, FALSE);
    // With no candidate left the answer is the window asked about, even though it is disabled
    // itself.
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), m_top) << "every box disabled";
    EnableWindow(box, TRUE);
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), box);
    ShowWindow(box, SW_HIDE);
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), m_top) << "the enabled box hidden";

    // Box and inner are now both shown and enabled, so only the z-order decides between them.
    ShowWindow(box, SW_SHOWNOACTIVATE);
    EnableWindow(inner, TRUE);
    raise(box);
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), box) << "now above the inner box";
    // Nothing owns this window, so TearDown would not reach it through m_top.
    DestroyWindow(unowned);
}

// A window made its own owner or parent, directly or through others, would hang every walk up the
// tree (the enabled pop-up, the root, the frame): the link is refused and the tree stays as it was.
TEST_F(WindowTree, OwnerAndParentLoopsAreRefused)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto box = createLogged(m_top, WS_POPUP, 0, 0, 50, 50);
    auto inner = createLogged(box, WS_POPUP, 0, 0, 20, 20);
    auto child = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    auto grandchild = createLogged(child, WS_CHILD, 0, 0, 5, 5);
    ASSERT_TRUE(m_top && box && inner && child && grandchild);

    // The window itself, one it owns directly and one it owns through the box: a loop of each
    // length.
    for (HWND loop : {m_top, box, inner}) {
        // The call answers the previous owner, which is 0 here anyway, so only the error code
        // tells a refusal from a success.
        SetLastError(0);
        EXPECT_EQ(SetWindowLongPtrW(m_top, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(loop)), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(GetWindow(m_top, GW_OWNER), nullptr);
    }
    EXPECT_EQ(GetWindow(m_top, GW_ENABLEDPOPUP), m_top);
    // The answer is the owner replaced, the box. Inner now hangs directly on m_top, which makes no
    // loop.
    EXPECT_EQ(SetWindowLongPtrW(inner, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_top)),
        reinterpret_cast<LONG_PTR>(box))
        << "a new owner outside the window's own stays allowed";

    // The same rule for parents: neither the window itself nor one of its descendants may become
    // its parent.
    for (HWND loop : {child, grandchild}) {
        EXPECT_EQ(SetParent(child, loop), nullptr);
        EXPECT_EQ(GetParent(child), m_top);
    }
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), m_top);
}

TEST_F(WindowTree, MessageOnlyWindowsAreFoundOnlyUnderHwndMessage)
{
    auto hidden = CreateWindowExW(0, MessageLog::className(), u"Relay", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(hidden);
    // FindWindowW looks through top-level windows only; a message-only window has to be searched
    // for under HWND_MESSAGE.
    EXPECT_EQ(FindWindowW(MessageLog::className(), u"Relay"), nullptr);
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, MessageLog::className(), u"Relay"), hidden);
    EXPECT_EQ(SendMessageW(hidden, WM_GETTEXTLENGTH, 0, 0), 5);
    // It is not below m_top, so the test destroys it.
    DestroyWindow(hidden);
}

TEST_F(WindowTree, EnableAndShowReportThePreviousStateAndNotify)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto child = createLogged(m_top, WS_CHILD, 0, 0, 10, 10);
    // ShowWindow answers whether the window was shown before, going by its own state: the second
    // call gives TRUE although the hidden parent keeps the child off the screen.
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_TRUE(ShowWindow(child, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
    MessageLog::instance().clear();
    // EnableWindow answers whether the window was disabled before, hence FALSE first. The second
    // call changes nothing, so WM_ENABLE is logged once.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(MessageLog::instance().of(child, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE}));
}

TEST_F(WindowTree, FocusMovesWithKillFocusThenSetFocus)
{
    m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
    auto a = createLogged(m_top, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10);
    auto b = createLogged(m_top, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(a);
    EXPECT_EQ(GetActiveWindow(), m_top);
    // The first SetFocus also activated m_top; clearing here drops those messages, so that the
    // whole log can be compared below.
    MessageLog::instance().clear();
    EXPECT_EQ(SetFocus(b), a);
    auto entries = MessageLog::instance().entries();
    // No filter is used: m_top is active already, so moving the focus inside it must send nothing
    // else.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_hwnd, a);
    EXPECT_EQ(entries[0].m_message, static_cast<UINT>(WM_KILLFOCUS));
    // WM_KILLFOCUS names the window that gets the focus.
    EXPECT_EQ(entries[0].m_wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(entries[1].m_hwnd, b);
    EXPECT_EQ(entries[1].m_message, static_cast<UINT>(WM_SETFOCUS));
    DestroyWindow(b);
    // The focus does not fall back to a when its holder is destroyed.
    EXPECT_EQ(GetFocus(), nullptr);
}

// A dialog disabled under a modal box keeps its focused control, to give it back when the box goes.
TEST_F(WindowTree, DisablingTheFocusWindowTakesTheFocusAwayButDisablingItsParentDoesNot)
{
    const struct {
        const char* reason;
        bool disableTheParent;
        bool focusKept;
    } cases[] = {
        {"the focus window itself disabled", false, false},
        {"its parent disabled", true, true},
    };
    for (const auto& c : cases) {
        m_top = createLogged(nullptr, WS_OVERLAPPED, 0, 0, 100, 100);
        auto child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10);
        SetFocus(child);
        MessageLog::instance().clear();
        EnableWindow(c.disableTheParent ? m_top : child, FALSE);
        EXPECT_EQ(GetFocus(), c.focusKept ? child : nullptr) << c.reason;
        EXPECT_EQ(MessageLog::instance().of(child, {WM_KILLFOCUS}).empty(), c.focusKept) << c.reason;
        // Each case starts with a fresh window. After the last one m_top is a dead handle, which
        // TearDown skips.
        DestroyWindow(m_top);
    }
}

} // namespace
