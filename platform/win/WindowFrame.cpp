#include "platform/win/WindowFrame.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

#include <utility>

namespace {

constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;

int borderWidth(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    return (style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

} // namespace

namespace win {

RECT frameInsets(DWORD style, DWORD exStyle)
{
    if ((style & WS_CHILD) || !(style & WS_POPUP))
        return {0, 0, 0, 0};
    int border = borderWidth(style, exStyle);
    int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    return {border, border + caption, border, border};
}

// The bar leaves one line of the face colour between itself and the client area.
RECT captionRect(const RECT& frame, DWORD style, int width)
{
    if ((style & WS_CAPTION) != WS_CAPTION)
        return {0, 0, 0, 0};
    const int border = frame.left;
    return {border, border, width - border, frame.top - 1};
}

RECT closeBoxRect(const RECT& frame, DWORD style, int width)
{
    auto caption = captionRect(frame, style, width);
    if (!(style & WS_SYSMENU) || caption.bottom <= caption.top)
        return {0, 0, 0, 0};
    int top = caption.top + (caption.bottom - caption.top - kCloseBoxHeight) / 2;
    return {caption.right - 2 - kCloseBoxWidth, top, caption.right - 2, top + kCloseBoxHeight};
}

LRESULT frameHitTest(HWND hwnd, POINT windowPoint)
{
    RECT frame;
    DWORD style;
    int width;
    int height;
    {
        auto lock = lockWindows();
        auto* window = findWindow(hwnd);
        if (!window)
            return HTNOWHERE;
        frame = window->m_frame;
        style = window->m_style;
        width = window->width();
        height = window->height();
    }
    POINT p = windowPoint;
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
        return HTNOWHERE;
    if (p.x >= frame.left && p.y >= frame.top && p.x < width - frame.right && p.y < height - frame.bottom)
        return HTCLIENT;
    auto close = closeBoxRect(frame, style, width);
    if (PtInRect(&close, p))
        return HTCLOSE;
    auto caption = captionRect(frame, style, width);
    return PtInRect(&caption, p) ? HTCAPTION : HTBORDER;
}

void invalidateFrameLocked(WindowObject& window, std::vector<DWORD>& threads)
{
    if (!window.hasFrame())
        return;
    window.m_frameDirty = true;
    threads.push_back(window.m_thread);
}

void invalidateFrame(HWND hwnd)
{
    std::vector<DWORD> threads;
    {
        auto lock = lockWindows();
        if (auto* window = WindowTable::instance().find(hwnd))
            invalidateFrameLocked(*window, threads);
    }
    wakeThreads(threads);
}

bool takeFramePaint(HWND hwnd)
{
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    return window && std::exchange(window->m_frameDirty, false);
}

} // namespace win
