#pragma once
// A short script of user input for the demonstration programs, replayed through SendInput so that
// a headless run sees the same clicks and keys as a person (or xdotool) gives a window on a
// display. Items are separated by spaces:
//   click:X,Y          a left click at a client point of the window
//   key:NAME           a key pressed and released: Left, Right, Up, Down, Home, End, Return,
//                      Escape, Tab, Space, F1 to F12, a letter or a digit; "Shift+" or "Ctrl+"
//                      before the name holds that key too
//   control:ID         a left click at the middle of the control with that id in the active
//                      window (a dialog the input opened), found when the click is given
//   wait               the end of a stage: what follows is given once the program has handled
//                      what came before (the programs that take stages say so)

#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class InputScript {
public:
    struct Action {
        bool m_click = false;
        POINT m_point;
        int m_control = 0;
        int m_key = 0;
        std::vector<int> m_modifiers;
    };

    // Null when an item does not read; `error` then names it.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // Sends the actions to the window (clicks at its client points, keys to its focus), the
    // stages one after the other.
    void replay(HWND window) const;
    // The script cut at its waits, each stage without them.
    std::vector<InputScript> stages() const;
    // A left button down and up at a client point of the window, queued together as a tap.
    static void click(HWND window, POINT client);
    bool empty() const { return m_actions.empty(); }

private:
    std::vector<Action> m_actions;
    // Where each stage but the first begins.
    std::vector<std::size_t> m_stageStarts;
};
