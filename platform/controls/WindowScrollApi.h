#pragma once
// Scroll bars with the Windows names: a scroll-bar control (SB_CTL) or the bars of a window with
// WS_HSCROLL or WS_VSCROLL (SB_HORZ, SB_VERT), which report to the window with WM_HSCROLL and
// WM_VSCROLL and a null lParam, as on Windows.

#include "platform/controls/ControlTypes.h"

#include <optional>

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
// Shows or hides a window's bars (the style's WS_HSCROLL, WS_VSCROLL): the client area changes.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
// Where the bar and its thumb lie: OBJID_HSCROLL or OBJID_VSCROLL for a window's own bars,
// OBJID_CLIENT for a scroll-bar control.
BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info);

// Where a bar's request moves the first shown line of a list that shows `shown` of `count` lines:
// a line, a page less one, either end or the dragged thumb; nothing for the other requests. The
// caller clamps the answer to its range.
std::optional<int> ScrollRequestTarget(HWND hwnd, int bar, WORD request, int top, int shown, int count);
