#pragma once
// A press and its release on a control's window. The press takes the capture before anything else
// runs, so that a release queued right behind it (a quick tap) finds the capture to end; the
// release ends it, whichever window the pointer is over.

#include "platform/framework/CWnd.h"

class ClickTracker {
public:
    // Whether the right and bottom edges of the window count as inside it.
    enum class Edges { Excluded, Included };

    void Press(CWnd& window);
    // Ends the capture; true when a press was being tracked.
    bool Release(CWnd& window);
    void Cancel() { m_pressed = false; }
    bool Pressed() const { return m_pressed; }

    static bool Inside(const CWnd& window, int x, int y, Edges edges);

private:
    bool m_pressed = false;
};
