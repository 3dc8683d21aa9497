#pragma once
// A short script of user input for the demonstration programs, replayed through SendInput so that
// a headless run sees the same clicks and keys as a person (or xdotool) gives a window on a
// display. Items are separated by spaces:
//   click:X,Y          a left click at a client point of the window
//   key:NAME           a key pressed and released: Left, Right, Up, Down, Home, End, Return,
//                      Escape, Tab, Space, F1 to F12, a letter or a digit; "Shift+" or "Ctrl+"
//                      before the name holds that key too

#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class InputScript {
public:
    struct Action {
        bool m_click = false;
        POINT m_point;
        int m_key = 0;
        std::vector<int> m_modifiers;
    };

    // Null when an item does not read; `error` then names it.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    // Sends the actions to the window (clicks at its client points, keys to its focus).
    void replay(HWND window) const;
    // One action only, for a caller that waits for what each action started.
    void replay(HWND window, std::size_t index) const;
    std::size_t size() const { return m_actions.size(); }
    // A left button down and up at a client point of the window, queued together as a tap.
    static void click(HWND window, POINT client);
    bool empty() const { return m_actions.empty(); }

private:
    std::vector<Action> m_actions;
};
