/*
 * Turns clicks, drags and keys into scroll codes for the parent and draws the arrows and thumb
 * from a range, page and position. User input does not change m_position: the parent answers a
 * report by setting the position, which comes back through setInfo or setPosition. The geometry
 * builds up from arrowLength through trackLength and thumbLength to thumbRect, which both painting
 * and hit testing use, so they agree. During a drag the thumb is placed by m_trackOffset instead
 * of the position, until the button is released.
 */
#include "platform/controls/ScrollBar.h"

#include "platform/controls/ClassicLook.h"
#include "platform/win/WindowScrollBars.h"

#include <algorithm>

namespace {

// a * b / c to the nearest whole number, for positive c.
int barRatio(long long a, long long b, long long c)
{
    // Adding half the divisor before dividing rounds halves up: 5 * 3 / 10 is 1.5, computed as (30
    // + 10) / 20 = 2. The 64-bit operands leave room for the doubled product.
    return static_cast<int>((2 * a * b + c) / (2 * c));
}

} // namespace

LRESULT ScrollBar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Makes the dialog manager leave the arrow keys to this control instead of moving the
        // focus with them.
        return DLGC_WANTARROWS;
    case SBM_SETPOS: {
        auto old = m_position;
        setPosition(static_cast<int>(wParam), lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        SCROLLINFO info;
        // With the range alone in the mask, setInfo keeps the page unread and the position as it
        // was, apart from clamping it to the new range.
        info.fMask = SIF_RANGE;
        info.nMin = static_cast<int>(wParam);
        info.nMax = static_cast<int>(lParam);
        setInfo(&info, message == SBM_SETRANGEREDRAW);
        return m_position;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = m_min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = m_max;
        return 0;
    case SBM_SETSCROLLINFO:
        return setInfo(reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        return getInfo(reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_GETSCROLLBARINFO:
        return barInfo(reinterpret_cast<SCROLLBARINFO*>(lParam));
    case SBM_ENABLE_ARROWS:
        return TRUE;
    case WM_LBUTTONDOWN:
    // A quick second click arrives as a double click, so it must count as a press or every other
    // fast click would be lost.
    case WM_LBUTTONDBLCLK:
        onButtonDown(lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragging)
            onDrag(lParam);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Ended before the parent is told, so the thumb is drawn from m_position again: it
            // goes back to where it was unless the parent sets the reported position.
            m_dragging = false;
            invalidate();
            ReleaseCapture();
            report(SB_THUMBPOSITION, m_trackPosition);
            report(SB_ENDSCROLL);
        }
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

int ScrollBar::arrowLength() const
{
    auto client = clientRect();
    int length = isVertical() ? client.bottom : client.right;
    int arrow = GetSystemMetrics(isVertical() ? SM_CYVSCROLL : SM_CXHSCROLL);
    // A short bar shares its length between the arrows: 20 pixels with 17-pixel arrows gives 10
    // each and no track. This keeps trackLength from going negative.
    return std::min(arrow, length / 2);
}

int ScrollBar::trackLength() const
{
    auto client = clientRect();
    return (isVertical() ? client.bottom : client.right) - 2 * arrowLength();
}

// The thumb's share of the track is the page's share of the range: a 200-pixel track with range
// 0..99 and page 25 gives 50. It never gets shorter than 8 pixels, and without a page it is as
// long as an arrow. 0 means no thumb, when the page covers the range or the track is under 8
// pixels.
int ScrollBar::thumbLength() const
{
    int length = trackLength();
    int span = m_max - m_min + 1;
    if (span <= 0 || length < 8 || (m_page && static_cast<int>(m_page) >= span))
        return 0;
    return m_page ? std::max(8, length * static_cast<int>(m_page) / span) : std::min(length, arrowLength());
}

int ScrollBar::travel() const
{
    // The range counts both ends, and a page of 0 counts as 1: 0..99 with page 25 leaves 75 steps,
    // matching the highest position that setPosition allows.
    return m_max - m_min + 1 - std::max(1, static_cast<int>(m_page));
}

int ScrollBar::thumbOffsetOf(int position) const
{
    int free = trackLength() - thumbLength();
    // With 150 free pixels and 75 steps, position 30 from a minimum of 0 lies at 60. When there is
    // nothing to travel the thumb rests at the start, and barRatio is spared a zero divisor.
    return travel() > 0 ? barRatio(free, position - m_min, travel()) : 0;
}

RECT ScrollBar::thumbRect() const
{
    int thumb = thumbLength();
    if (thumb <= 0)
        return {};
    auto client = clientRect();
    int start = arrowLength() + (m_dragging ? m_trackOffset : thumbOffsetOf(m_position));
    if (isVertical())
        return {0, start, client.right, start + thumb};
    return {start, 0, start + thumb, client.bottom};
}

// The thumb follows the finger pixel for pixel, from where it was taken hold of; the position is
// the one whose thumb lies nearest, so that the thumb at the track's end shows the last page.
void ScrollBar::onDrag(LPARAM point)
{
    int at = isVertical() ? GET_Y_LPARAM(point) : GET_X_LPARAM(point);
    int free = std::max(0, trackLength() - thumbLength());
    // Clamped, since the captured mouse can be far outside the track.
    m_trackOffset = std::clamp(at - m_grip - arrowLength(), 0, free);
    // The reverse of thumbOffsetOf: offset 60 of 150 free pixels over 75 steps gives 30 again, and
    // 61 rounds to 31.
    m_trackPosition = free > 0 ? m_min + barRatio(m_trackOffset, std::max(0, travel()), free) : m_min;
    invalidate();
    report(SB_THUMBTRACK, m_trackPosition);
}

LRESULT ScrollBar::barInfo(SCROLLBARINFO* info) const
{
    if (!info)
        return FALSE;
    GetWindowRect(hwnd(), &info->rcScrollBar);
    info->dxyLineButton = arrowLength();
    auto thumb = thumbRect();
    info->xyThumbTop = isVertical() ? thumb.top : thumb.left;
    info->xyThumbBottom = isVertical() ? thumb.bottom : thumb.right;
    return TRUE;
}

LRESULT ScrollBar::setInfo(const SCROLLINFO* info, bool redraw)
{
    if (!info)
        return m_position;
    // The range comes first because the page is limited by it and the position by both. An upper
    // limit below the lower one collapses the range to a single position.
    if (info->fMask & SIF_RANGE) {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        m_page = std::min<UINT>(info->nPage, static_cast<UINT>(m_max - m_min + 1));
    if (info->fMask & SIF_POS)
        m_position = info->nPos;
    // Runs even when no position was given, since a new range or page can leave the old one too
    // high.
    setPosition(m_position, redraw);
    return m_position;
}

LRESULT ScrollBar::getInfo(SCROLLINFO* info) const
{
    if (!info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = m_min;
        info->nMax = m_max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = m_page;
    if (info->fMask & SIF_POS)
        info->nPos = m_position;
    // Gives the full dragged position, which the scroll message itself carries in only 16 bits.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = m_dragging ? m_trackPosition : m_position;
    return TRUE;
}

// The position stays where a whole page still fits.
void ScrollBar::setPosition(int position, bool redraw)
{
    // With range 0..99 and page 25 the highest is 75, where the page shows 75 to 99. Pages of 0
    // and 1 both allow the full maximum.
    int highest = m_max - std::max(0, static_cast<int>(m_page) - 1);
    m_position = std::clamp(position, m_min, std::max(m_min, highest));
    if (redraw)
        invalidate();
}

// A window's own bar reports with a null lParam, as the bars of WS_HSCROLL windows do.
void ScrollBar::report(WORD code, int position) const
{
    auto target = parent();
    if (!target)
        return;
    auto source = win::isWindowScrollBar(hwnd()) ? 0 : reinterpret_cast<LPARAM>(hwnd());
    // Sent, not posted, so the parent may already have moved the position when this returns.
    SendMessageW(target, isVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), source);
}

void ScrollBar::onButtonDown(LPARAM point)
{
    auto client = clientRect();
    int at = isVertical() ? GET_Y_LPARAM(point) : GET_X_LPARAM(point);
    int length = isVertical() ? client.bottom : client.right;
    int arrow = arrowLength();
    auto thumb = thumbRect();
    int thumbStart = isVertical() ? thumb.top : thumb.left;
    int thumbEnd = isVertical() ? thumb.bottom : thumb.right;
    if (at < arrow)
        report(SB_LINEUP);
    else if (at >= length - arrow)
        report(SB_LINEDOWN);
    else if (thumbEnd > thumbStart && at >= thumbStart && at < thumbEnd) {
        m_dragging = true;
        m_trackPosition = m_position;
        // The drag starts from the thumb's present place, and m_grip remembers where on it the
        // press fell, so it does not jump on the first move.
        m_trackOffset = thumbStart - arrow;
        m_grip = at - thumbStart;
        // Keeps the moves and the release coming here when the mouse leaves the bar.
        SetCapture(hwnd());
        // The drag goes on, so SB_ENDSCROLL waits for the button's release.
        return;
    } else
        report(at < thumbStart ? SB_PAGEUP : SB_PAGEDOWN);
    report(SB_ENDSCROLL);
}

// Both pairs of arrow keys work whichever way the bar runs. Keys that don't scroll return early,
// so the parent gets no SB_ENDSCROLL without a scroll code before it.
void ScrollBar::onKeyDown(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        report(SB_LINEUP);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        report(SB_LINEDOWN);
        break;
    case VK_PRIOR:
        report(SB_PAGEUP);
        break;
    case VK_NEXT:
        report(SB_PAGEDOWN);
        break;
    case VK_HOME:
        report(SB_TOP);
        break;
    case VK_END:
        report(SB_BOTTOM);
        break;
    default:
        return;
    }
    report(SB_ENDSCROLL);
}

void ScrollBar::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORSCROLLBAR);
    FillRect(dc, &client, brush);
    int arrow = arrowLength();
    bool enabled = isEnabled();
    if (isVertical()) {
        classic::arrowButton(dc, {0, 0, client.right, arrow}, classic::Arrow::Up, false, enabled);
        classic::arrowButton(dc, {0, client.bottom - arrow, client.right, client.bottom}, classic::Arrow::Down, false,
                             enabled);
    } else {
        classic::arrowButton(dc, {0, 0, arrow, client.bottom}, classic::Arrow::Left, false, enabled);
        classic::arrowButton(dc, {client.right - arrow, 0, client.right, client.bottom}, classic::Arrow::Right, false,
                             enabled);
    }
    auto thumb = thumbRect();
    // A disabled bar shows no thumb, nor does one whose page covers the range.
    if (enabled && !IsRectEmpty(&thumb))
        classic::buttonFrame(dc, thumb, false, false);
}
