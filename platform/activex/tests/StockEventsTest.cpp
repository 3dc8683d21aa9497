/*
 * Drives FireStockMouseEvent and FireStockKeyEvent with window messages and checks which Fire_
 * method they call and with what values. A recorder takes the control's place, and each case makes
 * a fresh one so that nothing carries over from the case before.
 */
#include "platform/activex/ControlInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records which stock event a helper raised and with what.
struct EventRecorder {
    // Stays empty until a Fire_ method runs, which is how a test sees that no event was raised.
    std::string event;
    SHORT first = 0;
    float x = 0;
    float y = 0;

    void mouse(const char* name, SHORT button, float atX, float atY)
    {
        event = name;
        first = button;
        x = atX;
        y = atY;
    }
    // The second argument is dropped here and in the other methods that take one, so these tests
    // don't check it.
    void Fire_MouseMove(SHORT button, SHORT, float atX, float atY) { mouse("MouseMove", button, atX, atY); }
    void Fire_MouseDown(SHORT button, SHORT, float atX, float atY) { mouse("MouseDown", button, atX, atY); }
    void Fire_MouseUp(SHORT button, SHORT, float atX, float atY) { mouse("MouseUp", button, atX, atY); }
    void Fire_KeyDown(SHORT key, SHORT) { keyEvent("KeyDown", key); }
    void Fire_KeyUp(SHORT key, SHORT) { keyEvent("KeyUp", key); }
    void Fire_KeyPress(SHORT key) { keyEvent("KeyPress", key); }
    void keyEvent(const char* name, SHORT key)
    {
        event = name;
        first = key;
    }
};

struct MessageCase {
    const char* name;
    UINT message;
    const char* event;
};

TEST(StockEvents, EachMouseMessageRaisesItsEventAtTheGivenPlace)
{
    const MessageCase cases[] = {
        {"move", WM_MOUSEMOVE, "MouseMove"},
        {"left down", WM_LBUTTONDOWN, "MouseDown"},
        {"right down", WM_RBUTTONDOWN, "MouseDown"},
        {"middle down", WM_MBUTTONDOWN, "MouseDown"},
        {"left up", WM_LBUTTONUP, "MouseUp"},
        {"right up", WM_RBUTTONUP, "MouseUp"},
        {"middle up", WM_MBUTTONUP, "MouseUp"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder control;
        MouseEventArgs args;
        // The same button goes with each message, so the 2 expected below, even for the left
        // button, shows that the event takes it from args and not from the message.
        args.button = 2;
        FireStockMouseEvent(control, c.message, args, 15.0f, 30.0f);
        EXPECT_EQ(control.event, c.event);
        EXPECT_EQ(control.first, 2);
        EXPECT_EQ(control.x, 15.0f);
        EXPECT_EQ(control.y, 30.0f);
    }
}

TEST(StockEvents, KeyMessagesRaiseTheirEventAndOthersNone)
{
    const MessageCase cases[] = {
        {"key down", WM_KEYDOWN, "KeyDown"},
        {"key up", WM_KEYUP, "KeyUp"},
        {"character", WM_CHAR, "KeyPress"},
        {"a mouse message", WM_LBUTTONDOWN, ""},
        {"a size", WM_SIZE, ""},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder control;
        const bool raised = FireStockKeyEvent(control, c.message, 65);
        EXPECT_EQ(control.event, c.event);
        // The result must agree with what was recorded: WM_CHAR gives true and 65, while WM_SIZE
        // gives false and leaves first at 0.
        EXPECT_EQ(raised, !control.event.empty());
        EXPECT_EQ(control.first, raised ? 65 : 0);
    }
}

} // namespace
