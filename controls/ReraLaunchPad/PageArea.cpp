/*
 * Paints the page as a button-coloured sheet with a raised edge on its left, bottom and right; the
 * top gets no line of its own.
 */
#include "controls/ReraLaunchPad/PageArea.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"

namespace reralaunchpad {

namespace {

// Colour numbers of the frame: black, then the system's button highlight and shadow.
constexpr int kBlack = -1;

} // namespace

std::vector<FrameLine> PageFrameLines(int w, int h)
{
    // Right and bottom are exclusive, so each entry is one pixel thick: at w = 100 the black right
    // edge is column 99 and its shadow columns are 98 and 97.
    return {
        {{0, 0, 1, h}, kBlack},
        {{0, h - 1, w, h}, kBlack},
        {{w - 1, 0, w, h}, kBlack},
        {{1, 0, 2, h - 1}, COLOR_BTNHIGHLIGHT},
        {{2, 0, 3, h - 2}, COLOR_BTNHIGHLIGHT},
        {{1, h - 2, w - 1, h - 1}, COLOR_BTNSHADOW},
        {{2, h - 3, w - 2, h - 2}, COLOR_BTNSHADOW},
        {{w - 2, 0, w - 1, h - 1}, COLOR_BTNSHADOW},
        {{w - 3, 0, w - 2, h - 2}, COLOR_BTNSHADOW},
    };
}

LRESULT PageArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    // Creating the paint DC also validates the window; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    FillSolidRect(dc.m_hDC, &client, ::GetSysColor(COLOR_BTNFACE));
    // kBlack is no system colour index, so it is tested before GetSysColor is called.
    for (const auto& line : PageFrameLines(client.Width(), client.Height()))
        FillSolidRect(dc.m_hDC, &line.rect, line.colour == kBlack ? RGB(0, 0, 0) : ::GetSysColor(line.colour));
    return 0;
}

} // namespace reralaunchpad
