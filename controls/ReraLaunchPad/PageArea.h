#pragma once
// The launch pad's page under the tab strip: cleared and framed on every paint, with black and
// 3-D lines on the left, right and bottom; the top edge stays open below the tabs.

#include "platform/framework/CWnd.h"

#include <vector>

namespace reralaunchpad {

class PageArea : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The frame's lines for a page W x H pixels, as rectangles one pixel wide in drawing order:
// three black, two highlight, four shadow.
struct FrameLine {
    RECT rect;
    int colour;
};
std::vector<FrameLine> PageFrameLines(int width, int height);

} // namespace reralaunchpad
