/*
 * Keeps a position inside a range and paints the share of the bar that it covers. Messages change
 * the state through handle; setting or moving the position goes through setPosition, which clamps
 * it and asks for a repaint only when it changed, while PBM_STEPIT does its own wrapping. paint
 * reads the state alone and turns the position into a filled length in pixels.
 */
#include "platform/controls/ProgressBar.h"

#include <algorithm>

LRESULT ProgressBar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // Taken before the limits change; the reply has room for 16 bits of each, so larger
        // PBM_SETRANGE32 limits come back cut.
        auto old = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
        if (message == PBM_SETRANGE) {
            m_low = LOWORD(static_cast<ULONG_PTR>(lParam));
            m_high = HIWORD(static_cast<ULONG_PTR>(lParam));
        } else {
            m_low = static_cast<int>(wParam);
            m_high = static_cast<int>(lParam);
        }
        // Pulls the old position into the new range: 80 becomes 50 when the range shrinks to
        // 0..50.
        setPosition(m_position);
        return static_cast<LRESULT>(old);
    }
    case PBM_GETRANGE: {
        if (lParam) {
            auto* range = reinterpret_cast<int*>(lParam);
            range[0] = m_low;
            range[1] = m_high;
        }
        return wParam ? m_low : m_high;
    }
    case PBM_SETPOS:
        return setPosition(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return setPosition(m_position + static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_position;
    case PBM_SETSTEP: {
        auto old = m_step;
        m_step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Stepping past the end starts again from the bottom, as on Windows.
        auto old = m_position;
        auto next = m_position + m_step;
        // With 0..100 and a step of 10, position 95 gives 105 and wraps to 5; reaching exactly 100
        // does not wrap.
        if (next > m_high)
            next = m_low + (next - m_high);
        m_position = std::clamp(next, m_low, m_high);
        invalidate();
        return old;
    }
    case PBM_SETBARCOLOR: {
        auto old = m_barColor;
        m_barColor = static_cast<COLORREF>(lParam);
        invalidate();
        return static_cast<LRESULT>(old);
    }
    case PBM_SETBKCOLOR: {
        auto old = m_backColor;
        m_backColor = static_cast<COLORREF>(lParam);
        invalidate();
        return static_cast<LRESULT>(old);
    }
    default:
        return handleDefault(message, wParam, lParam);
    }
}

LRESULT ProgressBar::setPosition(int position)
{
    auto old = m_position;
    // std::clamp needs its bounds in order, so a range given high to low is sorted here first.
    m_position = std::clamp(position, std::min(m_low, m_high), std::max(m_low, m_high));
    if (old != m_position)
        invalidate();
    return old;
}

void ProgressBar::paint(HDC dc)
{
    auto client = clientRect();
    FillSolidRect(dc, &client, m_backColor == CLR_DEFAULT ? GetSysColor(COLOR_3DFACE) : m_backColor);
    RECT edge = client;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    RECT bar = client;
    InflateRect(&bar, -2, -2);
    int span = m_high - m_low;
    // An empty or reversed range shows just the background and edge; this also keeps the division
    // below from dividing by zero.
    if (span <= 0)
        return;
    bool vertical = style() & PBS_VERTICAL;
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    // Multiplied in 64 bits so that large ranges don't overflow: 196 pixels at position 25 of
    // 0..100 fill 49.
    int filled = static_cast<int>(static_cast<long long>(length) * (m_position - m_low) / span);
    auto color = m_barColor == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_barColor;
    if (vertical)
        bar.top = bar.bottom - filled;
    else
        bar.right = bar.left + filled;
    if (style() & PBS_SMOOTH) {
        FillSolidRect(dc, &bar, color);
        return;
    }
    // Blocks two thirds of the bar's thickness wide, with a gap of two pixels.
    int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int block = std::max(2, thickness * 2 / 3);
    for (int at = 0; at < filled; at += block + 2) {
        // The last block is cut at the filled length: with 49 filled and blocks of 10, pieces
        // start at 0, 12, 24, 36 and 48, the last one pixel wide.
        int size = std::min(block, filled - at);
        RECT piece = vertical ? RECT{bar.left, bar.bottom - at - size, bar.right, bar.bottom - at}
                              : RECT{bar.left + at, bar.top, bar.left + at + size, bar.bottom};
        FillSolidRect(dc, &piece, color);
    }
}
