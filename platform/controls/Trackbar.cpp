/*
 * Keeps a position within a range and shows it as a thumb on a channel. Mouse and keyboard input
 * ends in move(), which clamps the position, repaints and tells the parent through a scroll
 * message, whereas the TBM_ messages change the fields without telling the parent. Hit testing,
 * dragging and painting share the geometry of channelRect(): thumbRect() turns a position into
 * pixels and positionAt() turns pixels back into a position.
 */
#include "platform/controls/Trackbar.h"

#include "platform/controls/ClassicLook.h"

#include <algorithm>

namespace {

constexpr int kThumbLength = 11;
// Wider than half a thumb, so the thumb stays inside the window at both ends: centred on 8, it
// spans 3 to 14.
constexpr int kTrackMargin = 8;

} // namespace

LRESULT Trackbar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move the focus between controls.
        return DLGC_WANTARROWS;
    case TBM_GETPOS:
        return m_position;
    case TBM_SETPOS:
        m_position = std::clamp(static_cast<int>(lParam), m_min, m_max);
        invalidate();
        return 0;
    case TBM_GETRANGEMIN:
        return m_min;
    case TBM_GETRANGEMAX:
        return m_max;
    case TBM_SETRANGE:
        // Both ends travel in one lParam as signed 16-bit words, so 0xFFF6 is -10. Wider limits
        // need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
        m_min = static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam)));
        m_max = static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam)));
        // std::clamp needs its low bound not above its high one; for a range given as 10 to 5 the
        // upper bound becomes 10, and so does the position.
        m_position = std::clamp(m_position, m_min, std::max(m_min, m_max));
        invalidate();
        return 0;
    case TBM_SETRANGEMIN:
        m_min = static_cast<int>(lParam);
        m_position = std::max(m_position, m_min);
        invalidate();
        return 0;
    case TBM_SETRANGEMAX:
        m_max = static_cast<int>(lParam);
        m_position = std::min(m_position, m_max);
        invalidate();
        return 0;
    case TBM_SETTICFREQ:
        // paint() steps through the ticks by this amount, and a step of 0 would never end.
        m_ticFrequency = std::max(1, static_cast<int>(wParam));
        invalidate();
        return 0;
    case TBM_SETPAGESIZE: {
        auto old = m_pageSize;
        m_pageSize = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETPAGESIZE:
        return m_pageSize;
    case TBM_SETLINESIZE: {
        auto old = m_lineSize;
        m_lineSize = static_cast<int>(lParam);
        return old;
    }
    case TBM_GETLINESIZE:
        return m_lineSize;
    case TBM_GETTHUMBRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = thumbRect();
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = channelRect();
        return 0;
    case TBM_CLEARTICS:
    case TBM_SETTIC:
        return TRUE;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd());
        auto thumb = thumbRect();
        if (PtInRect(&thumb, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
            m_dragging = true;
            SetCapture(hwnd());
            return 0;
        }
        // A press beside the thumb moves one page towards the pointer, not to it. At position 50
        // with a page of 20, a press at 80 gives 70.
        bool before = positionAt(lParam) < m_position;
        move(m_position + (before ? -m_pageSize : m_pageSize), before ? TB_PAGEUP : TB_PAGEDOWN);
        // Leaves the position as it is and only reports that the action is over.
        move(m_position, TB_ENDTRACK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging)
            move(positionAt(lParam), TB_THUMBTRACK);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            ReleaseCapture();
            // The drag has already set the position; these two calls report the final place and
            // then the end.
            move(m_position, TB_THUMBPOSITION);
            move(m_position, TB_ENDTRACK);
        }
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// A strip 4 pixels thick in the middle of the window. A horizontal bar of 200 by 30 gives left 8,
// top 13, right 192, bottom 17.
RECT Trackbar::channelRect() const
{
    auto client = clientRect();
    if (isVertical()) {
        int x = (client.right - 4) / 2;
        return {x, kTrackMargin, x + 4, client.bottom - kTrackMargin};
    }
    int y = (client.bottom - 4) / 2;
    return {kTrackMargin, y, client.right - kTrackMargin, y + 4};
}

RECT Trackbar::thumbRect() const
{
    auto channel = channelRect();
    auto client = clientRect();
    // An empty range would divide by zero; with a span of 1 the thumb rests at the start of the
    // channel.
    int span = std::max(1, m_max - m_min);
    if (isVertical()) {
        int y = channel.top + (channel.bottom - channel.top) * (m_position - m_min) / span;
        return {client.left + 2, y - kThumbLength / 2, client.right - 2, y + kThumbLength / 2 + 1};
    }
    // With a channel from 8 to 192 and a range of 0 to 100, position 25 lies at 8 + 184 * 25 / 100
    // = 54, and the thumb spans 49 to 60.
    int x = channel.left + (channel.right - channel.left) * (m_position - m_min) / span;
    return {x - kThumbLength / 2, client.top + 2, x + kThumbLength / 2 + 1, client.bottom - 2};
}

int Trackbar::positionAt(LPARAM point) const
{
    auto channel = channelRect();
    int at = isVertical() ? GET_Y_LPARAM(point) - channel.top : GET_X_LPARAM(point) - channel.left;
    int length = std::max<int>(1, isVertical() ? channel.bottom - channel.top : channel.right - channel.left);
    // Adding half the length rounds to the nearest position: on that same channel x = 55 is 47
    // pixels in, and (4700 + 92) / 184 gives 26 where plain division gives 25. The clamp covers a
    // pointer dragged past either end.
    return std::clamp(m_min + (at * (m_max - m_min) + length / 2) / length, m_min, m_max);
}

void Trackbar::move(int position, WORD code)
{
    auto clamped = std::clamp(position, m_min, std::max(m_min, m_max));
    if (clamped != m_position) {
        m_position = clamped;
        invalidate();
    }
    // Sent even when the position has not changed, which the TB_ENDTRACK calls rely on. The
    // message carries only the low 16 bits of the position; TBM_GETPOS returns all of it, already
    // updated by now.
    if (auto target = parent())
        SendMessageW(target, isVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(m_position)),
                     reinterpret_cast<LPARAM>(hwnd()));
}

// Steps may overshoot, since move() clamps them: from 95, a page of 20 with a maximum of 100 gives
// 100. A handled key sends its own code and then TB_ENDTRACK; any other key sends nothing.
void Trackbar::onKeyDown(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        move(m_position - m_lineSize, TB_LINEUP);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        move(m_position + m_lineSize, TB_LINEDOWN);
        break;
    case VK_PRIOR:
        move(m_position - m_pageSize, TB_PAGEUP);
        break;
    case VK_NEXT:
        move(m_position + m_pageSize, TB_PAGEDOWN);
        break;
    case VK_HOME:
        move(m_min, TB_TOP);
        break;
    case VK_END:
        move(m_max, TB_BOTTOM);
        break;
    default:
        return;
    }
    move(m_position, TB_ENDTRACK);
}

void Trackbar::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    auto channel = channelRect();
    RECT edge = channel;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    // An empty range is left out because the tick positions divide by its length.
    if (!(style() & TBS_NOTICKS) && m_max > m_min) {
        auto pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
        auto old = SelectObject(dc, pen);
        // Ticks use the same scaling as the thumb, so the two line up. They count from the
        // minimum: 0 to 100 in steps of 30 draws 0, 30, 60 and 90, with none at 100.
        for (int value = m_min; value <= m_max; value += m_ticFrequency) {
            if (isVertical()) {
                int y = channel.top + (channel.bottom - channel.top) * (value - m_min) / (m_max - m_min);
                MoveToEx(dc, client.right - 4, y, nullptr);
                LineTo(dc, client.right - 1, y);
            } else {
                int x = channel.left + (channel.right - channel.left) * (value - m_min) / (m_max - m_min);
                MoveToEx(dc, x, client.bottom - 4, nullptr);
                LineTo(dc, x, client.bottom - 1);
            }
        }
        // A pen must not be deleted while it is still selected into a DC.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (!(style() & TBS_NOTHUMB))
        classic::buttonFrame(dc, thumbRect(), m_dragging, false);
    // Drawn last so that the thumb and ticks don't cover it.
    if (hasFocus())
        classic::focusRect(dc, client, 0);
}
