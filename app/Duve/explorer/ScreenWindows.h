#pragma once
// The windows of the program under test as the explorer sees them from outside at one moment,
// through the window layer's description of another process's windows: what each is, where it
// lies on the screen, and whether a tap there would reach it.

#include "app/Duve/explorer/ExplorerAction.h"
#include "platform/win/ProcessWindows.h"

#include <string>
#include <vector>

using WindowFacts = win::processes::OtherWindowFacts;

class ScreenWindows {
public:
    ScreenWindows() = default;
    ScreenWindows(std::vector<WindowFacts> windows, RECT screen);
    // The windows of that process; answered() is false when it did not answer.
    static ScreenWindows ofProcess(int process, RECT screen);

    bool answered() const { return m_answered; }
    const std::vector<WindowFacts>& all() const { return m_windows; }
    const WindowFacts* find(HWND handle) const;
    const WindowFacts* topLevelOf(const WindowFacts& window) const;

    // The shown top-level windows, top of the z-order first.
    std::vector<const WindowFacts*> shownTopLevels() const;
    // Where a user's taps go: the first shown top-level window that takes input; null when none.
    const WindowFacts* inFront() const;
    // The part of the window on the screen inside its ancestors; empty when it is not shown.
    RECT shownArea(const WindowFacts& window) const;
    // Shown, and it and its ancestors enabled: a tap on it acts.
    bool takesInput(const WindowFacts& window) const;
    // The windows of a top-level window's tree with something on the screen, itself first.
    std::vector<const WindowFacts*> shownTree(const WindowFacts& topLevel) const;

    // A shown window that runs a modal loop (a question, a dialog); null when none.
    const WindowFacts* modalWindow() const;
    // The main frame's side bar: the column of command buttons beside its views.
    std::vector<const WindowFacts*> sideBarButtons() const;

    // The name a replay finds the window by again, and the window a name finds now.
    WindowName nameOf(const WindowFacts& window) const;
    const WindowFacts* named(const WindowName& name) const;

    static std::string text(const std::u16string& text);
    // A class name without the numbers of a run (the framework names its classes after the
    // addresses of their cursor and brush): "Afx:4107:0:*".
    static std::string className(const WindowFacts& window);

private:
    const WindowFacts* parentOf(const WindowFacts& window) const;

    std::vector<WindowFacts> m_windows;
    RECT m_screen{};
    bool m_answered = false;
};
