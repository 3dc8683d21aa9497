// Qt's input on a visible top-level window reaches our window tree as messages.

#include "MessageLog.h"

#include "platform/win/InputRouter.h"
#include "platform/win/QtWindowAccess.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// of() tests these for membership, so their order here has no effect; the order the test compares
// comes from the log.
const std::vector<UINT> kInteresting = {WM_CREATE,  WM_SIZE,       WM_PAINT,   WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        WM_MOUSEWHEEL, WM_KEYDOWN, WM_CHAR,    WM_KEYUP,       WM_TIMER};

// The child covers x 50 to 109 and y 40 to 69 of the parent's client area, and the tests choose
// their points by that: (55, 45) lies on the child, (5, 5) on the bare parent. A test that adds a
// window has to keep it clear of both.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log outlives a test, so it is emptied before the windows are created. Clearing it
        // after would lose the WM_CREATE and WM_SIZE that the first test expects.
        MessageLog::instance().clear();
        m_top = createLogged(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 200, 150);
        m_child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 50, 40, 60, 30, 3);
        ASSERT_TRUE(m_child);
        m_qt = qtWindowOf(m_top);
        ASSERT_NE(m_qt, nullptr) << "a visible top-level window on the main thread is shown by Qt";
    }
    void TearDown() override
    {
        // Destroying the parent takes the child with it. The drain then empties the queue, so that
        // nothing left over is handled in the next test.
        DestroyWindow(m_top);
        drainMessages();
    }

    // Takes a point in m_top's client coordinates and sends a press and a release straight to the
    // Qt window. The window messages they lead to wait in the queue, so a caller must run a
    // message loop before it looks at the log.
    void click(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, m_qt->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(m_qt, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, m_qt->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(m_qt, &release);
    }

    HWND m_top = nullptr;
    HWND m_child = nullptr;
    QWindow* m_qt = nullptr;
};

TEST_F(Input, AWindowTreeGetsCreateSizePaintMouseWheelKeyAndTimerInOrder)
{
    // Handles the first WM_PAINT before any input is sent, because the expected list has the paint
    // ahead of the click.
    drainMessages();
    click(QPointF(55, 45));
    // Keys go to the window with the focus, wherever the mouse is, so the child must have it
    // before the key events below.
    SetFocus(m_child);
    // The pixel delta is left empty and the angle delta is 120, one notch of a wheel, which has to
    // arrive unchanged as the wheel delta of WM_MOUSEWHEEL.
    QWheelEvent wheel(QPointF(60, 50), m_qt->mapToGlobal(QPointF(60, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_qt, &wheel);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(m_qt, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(m_qt, &release);
    // The timer comes last and is what ends the loop below: GetMessageW blocks on an empty queue,
    // so without a WM_TIMER the test would hang there.
    SetTimer(m_child, 1, 10, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // WM_CHAR comes from this call, made from the WM_KEYDOWN; without it the list below would
        // lack that entry.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (msg.message == WM_TIMER)
            break;
    }
    KillTimer(m_child, 1);

    EXPECT_EQ(MessageLog::instance().of(m_child, kInteresting),
              (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN,
                                 WM_CHAR, WM_KEYUP, WM_TIMER}));
    EXPECT_EQ(MessageLog::instance().of(m_top, {WM_CREATE, WM_SIZE, WM_PAINT}),
              (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_PAINT}));
    EXPECT_EQ(MessageLog::instance().of(m_top, {WM_MOUSEWHEEL}), (std::vector<UINT>{WM_MOUSEWHEEL}))
        << "DefWindowProc passes the unhandled wheel up";
    // The click at (55, 45) less the child's origin (50, 40) gives (5, 5).
    for (const auto& e : MessageLog::instance().entries()) {
        if (e.m_hwnd == m_child && e.m_message == WM_LBUTTONDOWN) {
            EXPECT_EQ(GET_X_LPARAM(e.m_lParam), 5) << "client coordinates of the child";
            EXPECT_EQ(GET_Y_LPARAM(e.m_lParam), 5);
            EXPECT_TRUE(e.m_wParam & MK_LBUTTON);
        }
        if (e.m_hwnd == m_child && e.m_message == WM_MOUSEWHEEL) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(e.m_wParam), 120);
            // The parent stands at x 20 and the wheel turned at x 60 inside it, which makes 80. A
            // button message would give 10 for the same point, counted from the child's left edge.
            EXPECT_EQ(GET_X_LPARAM(e.m_lParam), 80) << "screen coordinates";
        }
        if (e.m_hwnd == m_child && e.m_message == WM_KEYDOWN) {
            // The virtual key of a letter is its capital, with or without Shift; the case of the
            // typed letter shows in WM_CHAR.
            EXPECT_EQ(e.m_wParam, static_cast<WPARAM>('X'));
        }
        if (e.m_hwnd == m_child && e.m_message == WM_CHAR) {
            EXPECT_EQ(e.m_wParam, static_cast<WPARAM>(u'x'));
        }
    }
}

// A screen without a window manager leaves the display's key focus on the window below a box
// that opened over it: the keys still reach the focus, in the box.
TEST_F(Input, KeysGivenToOneTopLevelWindowReachTheFocusInAnother)
{
    // The box has no owner, so it is a top-level window with no tie to m_top, and the test must
    // destroy it itself.
    const HWND box = createLogged(nullptr, WS_POPUP | WS_VISIBLE, 60, 60, 100, 80);
    const HWND field = createLogged(box, WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, 4);
    ASSERT_TRUE(field);
    drainMessages();
    SetFocus(field);
    // Cleared after SetFocus, so that the log holds what the key events cause and not the messages
    // of creating the box.
    MessageLog::instance().clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The events go to m_qt, which belongs to m_top, although the focus is in the box. The two
    // empty lists below show that no key stayed with the window that Qt gave it to.
    QCoreApplication::sendEvent(m_qt, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_qt, &release);
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(field, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_TRUE(MessageLog::instance().of(m_top, {WM_KEYDOWN, WM_KEYUP}).empty());
    EXPECT_TRUE(MessageLog::instance().of(m_child, {WM_KEYDOWN, WM_KEYUP}).empty());
    DestroyWindow(box);
}

// The display may hand the focus to a window late, once a modal box has opened over it and
// disabled it (its request for the focus was still on the way): the box stays active, and the
// keys still reach its field; a box that the display had left inactive is activated again.
TEST_F(Input, ALateFocusForAWindowUnderItsModalBoxLeavesTheBoxActive)
{
    // With WS_POPUP the parent argument names an owner, so this box is an owned top-level window
    // and not a child of m_top.
    const HWND box = createLogged(m_top, WS_POPUP | WS_VISIBLE, 60, 60, 100, 80);
    const HWND field = createLogged(box, WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, 4);
    ASSERT_TRUE(field);
    // Disabling the owner is what makes the box modal; the focus event below then arrives at a
    // window that must not become active.
    EnableWindow(m_top, FALSE);
    drainMessages();
    SetFocus(field);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_qt, &focusIn);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetFocus(), field);
    MessageLog::instance().clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(m_qt, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(m_qt, &release);
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(field, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT> {WM_KEYDOWN, WM_KEYUP}));

    // Now no window of the thread is active, and the same event is sent again. It lives on the
    // stack and sendEvent takes no ownership, so it can be reused. This time the box has to be
    // made active, not just left so.
    SetActiveWindow(nullptr);
    QCoreApplication::sendEvent(m_qt, &focusIn);
    EXPECT_EQ(GetActiveWindow(), box);
    // The owner is enabled before the box goes, so that activation can pass back to it; a disabled
    // window cannot take it.
    EnableWindow(m_top, TRUE);
    DestroyWindow(box);
}

TEST_F(Input, ClicksOutsideChildrenAndOnDisabledOnesGoToTheParent)
{
    // A disabled child is passed over when the window under the mouse is looked for, so (55, 45)
    // counts as a point of the parent, as (5, 5) does.
    EnableWindow(m_child, FALSE);
    drainMessages();
    MessageLog::instance().clear();
    click(QPointF(55, 45));
    // The second click is 50 pixels left of the first and 40 above it. On the same spot it could
    // arrive as WM_LBUTTONDBLCLK, which the count of two below would miss.
    click(QPointF(5, 5));
    drainMessages();
    EXPECT_TRUE(MessageLog::instance().of(m_child, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(MessageLog::instance().of(m_top, {WM_LBUTTONDOWN}).size(), 2u);
}

TEST_F(Input, CaptureTakesTheMouseWhereverItIs)
{
    drainMessages();
    MessageLog::instance().clear();
    SetCapture(m_child);
    click(QPointF(5, 5));
    drainMessages();
    // Released after the drain, so that the child still holds the capture while the click is being
    // handled.
    ReleaseCapture();
    auto entries = MessageLog::instance().entries();
    // Finds the first press of whichever window got it, so that a press delivered to the parent
    // fails the check of m_hwnd instead of going unseen.
    auto down = std::find_if(entries.begin(), entries.end(), [](const LoggedMessage& e) {
        return e.m_message == WM_LBUTTONDOWN;
    });
    ASSERT_NE(down, entries.end());
    EXPECT_EQ(down->m_hwnd, m_child);
    // The click at x 5 less the child's left edge at 50 gives -45. GET_X_LPARAM keeps the sign;
    // read as an unsigned word it would be 65491.
    EXPECT_EQ(GET_X_LPARAM(down->m_lParam), -45) << "relative to the capturing window";
}

// A control that holds the mouse from its press to its release, as a button does.
LRESULT holdsTheMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        SetCapture(hwnd);
    // Lets go only if this window still holds the capture, so that it does not end one that
    // another window has taken meanwhile.
    if (message == WM_LBUTTONUP && GetCapture() == hwnd)
        ReleaseCapture();
    return MessageLog::proc(hwnd, message, wParam, lParam);
}

// Two quick taps, the second on another window, the first's release still queued when the second
// comes: the first control holds the mouse as the second tap comes, but not once its release is
// handled. The second tap went to the first control and was lost.
TEST_F(Input, ATapAfterAReleaseStillQueuedGoesWhereItHappened)
{
    WNDCLASSEXW holding;
    // With this style a second press wrongly paired with the first would arrive as
    // WM_LBUTTONDBLCLK, which the lists below also ask for.
    holding.style = CS_DBLCLKS;
    holding.lpfnWndProc = &holdsTheMouse;
    holding.lpszClassName = u"DuveTestHoldsTheMouse";
    RegisterClassExW(&holding);
    // It covers x 120 to 179, to the right of the child's 50 to 109, so (150, 55) hits the button
    // and (80, 55) the child.
    HWND button = CreateWindowExW(0, u"DuveTestHoldsTheMouse", u"button", WS_CHILD | WS_VISIBLE, 120, 40, 60, 30, m_top,
        nullptr, nullptr, nullptr);
    drainMessages();
    MessageLog::instance().clear();
    click(QPointF(150, 55));
    MSG msg;
    // Stops right after the first WM_LBUTTONDOWN. The button then has the capture and its
    // WM_LBUTTONUP is still queued, which is the state the second tap must meet. drainMessages
    // would handle both.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
        if (msg.message == WM_LBUTTONDOWN)
            break;
    }
    ASSERT_EQ(GetCapture(), button) << "the first press is handled, its release is not";
    click(QPointF(80, 55));
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(button, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
        (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(MessageLog::instance().of(m_child, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}),
        (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto entries = MessageLog::instance().entries();
    const auto down = std::find_if(entries.begin(), entries.end(),
        [this](const LoggedMessage& e) { return e.m_hwnd == m_child && e.m_message == WM_LBUTTONDOWN; });
    ASSERT_NE(down, entries.end());
    // The tap at x 80 less the child's left edge at 50. Measured from the button at 120 it would
    // be -40.
    EXPECT_EQ(GET_X_LPARAM(down->m_lParam), 30) << "in the second control's own coordinates";
    EXPECT_EQ(GetCapture(), nullptr);
}

// A tap opened a box, a key closed it, and the next tap on the same spot soon after is a tap of
// its own: the field it lands on opens its keyboard again instead of taking a double click.
TEST_F(Input, AKeyBetweenTwoPressesOnOneSpotPartsThem)
{
    WNDCLASSEXW pairs;
    pairs.style = CS_DBLCLKS;
    pairs.lpfnWndProc = &MessageLog::proc;
    pairs.lpszClassName = u"DuveTestTakesDoubleClicks";
    RegisterClassExW(&pairs);
    const HWND field = CreateWindowExW(0, u"DuveTestTakesDoubleClicks", u"field", WS_CHILD | WS_VISIBLE, 120, 40, 60,
        30, m_top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(field);
    // The Escape of the second case goes to the focus, so the field hears the key that parts its
    // two presses.
    SetFocus(field);
    struct Case {
        const char* why;
        bool keyBetween;
        std::vector<UINT> heard;
    };
    // The cases differ in the third message: the second press is a WM_LBUTTONDBLCLK when it pairs
    // with the first and a plain WM_LBUTTONDOWN when a key came between.
    const Case cases[] = {
        {"two quick presses", false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"a key between them", true, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const auto& c : cases) {
        drainMessages();
        // Also drops the messages of the parting click that ended the round before. That click
        // lands on the bare parent at (30, 100), away from the field.
        MessageLog::instance().clear();
        click(QPointF(150, 55));
        if (c.keyBetween) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(m_qt, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(m_qt, &release);
        }
        click(QPointF(150, 55));
        drainMessages();
        EXPECT_EQ(MessageLog::instance().of(field, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}), c.heard) << c.why;
        // The next case starts a pair of its own.
        click(QPointF(30, 100));
    }
}

TEST_F(Input, ClosingTheQtWindowPostsWmCloseWhichDestroys)
{
    drainMessages();
    m_qt->close();
    // close() leads to a posted WM_CLOSE, so the window goes only when the queue is handled, where
    // DefWindowProcW answers WM_CLOSE by destroying it.
    drainMessages();
    EXPECT_FALSE(IsWindow(m_top));
}

// The keypad flag is part of the case because Qt uses one key code for both places: Key_5 is '5'
// in the main block and VK_NUMPAD0 + 5 on the keypad.
struct KeyCase {
    int m_qtKey;
    bool m_keypad;
    int m_vk;
};

TEST(KeyMapping, QtKeysBecomeUsLayoutVirtualKeys)
{
    // A shifted character maps to the key that carries it on a US keyboard: the exclamation mark
    // to '1', the question mark to VK_OEM_2, the slash key. A key without a counterpart gives 0.
    const KeyCase cases[] = {
        {Qt::Key_A, false, 'A'},         {Qt::Key_5, false, '5'},          {Qt::Key_5, true, VK_NUMPAD0 + 5},
        {Qt::Key_Left, false, VK_LEFT},  {Qt::Key_Escape, false, VK_ESCAPE}, {Qt::Key_F10, false, VK_F10},
        {Qt::Key_Exclam, false, '1'},    {Qt::Key_Plus, true, VK_ADD},     {Qt::Key_Question, false, VK_OEM_2},
        {Qt::Key_unknown, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputRouter::virtualKeyOf(c.m_qtKey, c.m_keypad), c.m_vk) << c.m_qtKey;
}

} // namespace
