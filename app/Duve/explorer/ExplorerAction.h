#pragma once
// One thing the explorer does to the program, as one line of text that the explorer prints and
// replays: the window is named by what it is (its top-level window's class and title, its own
// class, control id and rank among its tree's windows of that class and id), the point as a
// fraction of the window's size, so that a replay finds it again wherever it lies.
//
//   tap TOPCLASS TITLE CLASS ID RANK X Y            a touch: down and up at once
//   slowtap TOPCLASS TITLE CLASS ID RANK X Y MS     held MS milliseconds
//   doubletap TOPCLASS TITLE CLASS ID RANK X Y
//   drag TOPCLASS TITLE CLASS ID RANK X Y X2 Y2     pressed at X Y, moved to X2 Y2 (may lie outside)
//   wheel TOPCLASS TITLE CLASS ID RANK X Y up|down
//   key NAME                                        an X key name ("Return", "ctrl+s")
//   type TEXT
//   wait MS
//   close                                           the shell tells the program to close
//
// CLASS "-" names the top-level window itself. Words with spaces, quotes or nothing in them are
// written in double quotes, with \" and \\ inside, and \n for a line's end. A word that begins with
// "#" starts a comment: the explorer puts the window's text there for the reader.

#include <optional>
#include <string>
#include <vector>

struct WindowName {
    std::string topClass;
    std::string title;
    // "-" for the top-level window itself.
    std::string className = "-";
    long long id = 0;
    int rank = 0;

    bool isTopLevel() const { return className == "-"; }
    bool operator==(const WindowName&) const = default;
};

struct ExplorerAction {
    enum class Kind { Tap, SlowTap, DoubleTap, Drag, Wheel, Key, Type, Wait, Close };

    Kind kind = Kind::Wait;
    WindowName window;
    double x = 0.5;
    double y = 0.5;
    double toX = 0.5;
    double toY = 0.5;
    // Wait and SlowTap: milliseconds.
    int milliseconds = 0;
    bool down = true;
    // Key: its name; Type: the text.
    std::string text;
    // For the reader only: the window's own text.
    std::string note;

    bool operator==(const ExplorerAction& other) const;
};

std::string ToText(const ExplorerAction& action);
// The action of a line; null for a blank or comment line. Throws std::invalid_argument with the
// reason for a line that is no action.
std::optional<ExplorerAction> ParseAction(const std::string& line);
// Every action of a text of lines; throws std::invalid_argument naming the line that is no action.
std::vector<ExplorerAction> ParseActions(const std::string& text);
