#pragma once
// An X display of a test's or tool's own (Xvfb, started on a free number), and input given to it
// as a user gives it, through the X server's test extension (xdotool): a tap is a button down and
// up with nothing between them, as a touch screen delivers it.

#include <string>
#include <vector>

#include <sys/types.h>

namespace duve::testing {

class XvfbDisplay {
public:
    // Starts Xvfb with one screen of that size; started() tells whether it listens.
    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool started() const { return !m_name.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return m_name; }
    // The X server's process.
    pid_t server() const { return m_server; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Screen points. False when xdotool fails.
    bool tap(int x, int y) const;
    // Held down for a while before it lifts, as a finger that rests.
    bool slowTap(int x, int y, int holdMilliseconds) const;
    bool doubleTap(int x, int y) const;
    // Pressed at one point, moved in steps to the other and released there.
    bool drag(int fromX, int fromY, int toX, int toY) const;
    bool wheel(int x, int y, bool down) const;
    // A key by its X name ("Return", "Escape", "Tab", "a", "F1"), pressed and released.
    bool key(const std::string& name) const;
    bool type(const std::string& text) const;

    // Runs xdotool on this display with the arguments.
    bool xdotool(const std::vector<std::string>& arguments) const;

private:
    pid_t m_server = 0;
    std::string m_name;
    int m_width;
    int m_height;
};

// Runs xdotool on the display (":N") with the arguments, chained in one run: they reach the X
// server back to back. False when it fails.
bool xdotoolOn(const std::string& display, const std::vector<std::string>& arguments);

} // namespace duve::testing
