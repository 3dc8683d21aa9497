#pragma once
// A short script of user input for the demonstration programs, replayed through SendInput so that
// a headless run sees the same clicks and keys as a person (or xdotool) gives a window on a
// display. Items are separated by spaces:
//   click:X,Y          a left click at a client point of the window
//   key:NAME           a key pressed and released: Left, Right, Up, Down, Home, End, Return,
//                      Escape, Tab, Space, F1 to F12, a letter or a digit; "Shift+" or "Ctrl+"
//                      before the name holds that key too
//   drag:X1,Y1,X2,Y2   the left button pressed at one client point, moved to the other, released
//   press:X,Y          the left button pressed at a client point (held until release)
//   move:X,Y           the pointer moved to a client point
//   release            the left button released where the pointer is
//   wheel:N            the wheel turned N notches where the pointer is (positive: away from the
//                      user, negative: towards)
//   control:ID         a left click at the middle of the control with that id in the active
//                      window (a dialog the input opened), found when the click is given
//   button:TEXT        the same on the control whose text (its "&" marks left out) is TEXT, as a
//                      user finds a box's button whatever its id ("Yes", "No", "Cancel")
//   drop:X,Y,PATH      the file or folder PATH (no spaces) dragged from the desktop and dropped
//                      at a client point of the window
//   wait               ends a step: the program replays the next step when it is ready for it
//   shot:PATH          the active window's picture (a dialog the input opened, else the window)
//                      written to PATH (PNG, no spaces) once the step before is taken in; replay
//                      stops before it and the program takes the picture

#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class InputScript {
public:
    enum class Kind { Click, Key, Drag, Press, Move, Release, Wheel, Control, Button, Drop, Wait, Shot };
    struct Action {
        Kind m_kind = Kind::Key;
        POINT m_point{0, 0};
        POINT m_to{0, 0};
        int m_key = 0;
        int m_notches = 0;
        int m_control = 0;
        std::vector<int> m_modifiers;
        std::string m_path;
        std::string m_text;
    };

    // Null when an item does not read; `error` then names it.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // Sends the actions of one step to the window (clicks at its client points, keys to its
    // focus), from action `from`; returns where the next step starts (the size at the end).
    size_t replay(HWND window, size_t from = 0) const;
    // The picture's file when the action at `index` is a shot, else null.
    const std::string* shotAt(size_t index) const;
    size_t size() const { return m_actions.size(); }
    // The script cut at its waits, each step a script of its own.
    std::vector<InputScript> stages() const;
    // A left button down and up at a client point of the window, queued together as a tap.
    static void click(HWND window, POINT client);
    bool empty() const { return m_actions.empty(); }

private:
    std::vector<Action> m_actions;
};
