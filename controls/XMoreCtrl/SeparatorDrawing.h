#pragma once
// What the separator frame and the separator share: the caption, an optional check box before it
// and the etched line after it, in pixels, and the access key of a caption.

#include "platform/activex/CControlSurface.h"

#include <optional>
#include <string>

struct SeparatorGeometry {
    int checkTop = 0;
    RECT line{};

    // captionWidth, captionHeight: the caption's measures; x0: its left; width: the surface's.
    static SeparatorGeometry compute(double captionWidth, double captionHeight, int x0, int width);
};

// The state of the check box for DrawFrameControl.
unsigned SeparatorCheckState(long value, bool enabled, bool flat);

// Draws the caption at x0 and the etched line after it on the surface's DC; with checkState, the
// check box first (and the caption at 18).
void DrawSeparator(CControlSurface& surface, const std::u16string& caption, std::optional<unsigned> checkState);

// The lower-case access key of a caption: the character after its first "&", when one follows.
std::optional<std::u16string> SeparatorAccessKey(const std::u16string& caption);

// The window-text answer (the window's messages carry UTF-16): copies at most bufferChars - 1
// units of text and a zero into buffer and answers the units copied; a zero-length or missing
// buffer gets nothing and answers 0.
LRESULT CopyWindowText(const std::u16string& text, WPARAM bufferChars, LPARAM buffer);
