#pragma once
// Turns Qt's input events on a top-level window into our mouse, wheel and key messages for the
// right window of our own tree, and keeps the key and cursor state the messages report.

#include "platform/win/WinTypes.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class InputRouter {
public:
    // Presses and releases; a second press soon after on the same spot is made a double click here,
    // since Qt's own double click comes after its press for the same click.
    static void mouseButton(HWND topLevel, const QMouseEvent& event);
    static void mouseMove(HWND topLevel, const QMouseEvent& event);
    static void wheel(HWND topLevel, const QWheelEvent& event);
    static void key(HWND topLevel, const QKeyEvent& event, bool down);
    // A key message for the window, as the keyboard would post it (and keybd_event does).
    static void postKey(HWND target, int virtualKey, bool down);
    // A mouse message at a screen point, for the capture or the window under it (SendInput).
    static void postMouse(UINT message, POINT screen);
    // A button or move message as the thread takes it. The device's input is routed to the
    // capture window as it comes, while the thread may not yet have taken the release that lets
    // that capture go, or the press that sets one: a press made for a capture gone since goes
    // where the capture would not have sent it, and a capture set since takes what came after it,
    // as Windows routes its input when it is taken.
    static void routeAsTaken(MSG& msg);
    // A wheel turn (WHEEL_DELTA a notch, positive away from the user) for the window.
    static void postWheel(HWND target, POINT screen, int delta);

    // The virtual key of a Qt key, on a US keyboard layout; 0 when there is none.
    static int virtualKeyOf(int qtKey, bool keypad);
    // The character a key makes (what TranslateMessage posts), or 0.
    static WCHAR characterOf(int virtualKey, bool shift, bool capsLock, bool control);

    // The state now, as the devices (or synthetic input) left it: GetAsyncKeyState.
    static SHORT keyState(int virtualKey);
    // The state as of the input message the calling thread took last, as Windows keeps it for
    // GetKeyState: a key handler sees Shift as it was when its key was pressed, however much
    // input is queued behind it. Keys no message told of yet read as keyState().
    static SHORT threadKeyState(int virtualKey);
    static void messageRetrieved(const MSG& msg);
    static void setKeyDown(int virtualKey, bool down);
    static POINT cursor();
    static void setCursor(POINT screenPoint);

private:
    static HWND mouseTarget(HWND topLevel, POINT windowPoint, POINT& screen);
    static void postMouseAt(HWND target, UINT message, POINT screen);
    // The message, its window and values for a mouse message at a screen point: the non-client
    // message with where it lies on a frame the capture does not hold.
    static MSG mouseMessageAt(HWND target, UINT message, POINT screen);
    static UINT pressMessage(UINT message, HWND target, POINT screen);
    static WPARAM mouseKeys();
    static void askForCursor(HWND target, UINT mouseMessage);
    static void updateModifiers(int modifiers);
};
