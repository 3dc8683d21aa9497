#include "controls/XBaseKit/WindowMoves.h"

#include "platform/win/WinApi.h"

#include <algorithm>

namespace windowmoves {

void MoveWindowBy(HWND window, int dx, int dy)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return;
    POINT corner{rect.left + dx, rect.top + dy};
    ::ScreenToClient(::GetParent(window), &corner);
    ::SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeWindowBy(HWND window, int dw, int dh)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return;
    ::SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dw, rect.bottom - rect.top + dh,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EnsureWindowSize(HWND window, int minWidth, int minHeight, HWND reference)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return;
    const int width = std::max<int>(rect.right - rect.left, minWidth);
    const int height = std::max<int>(rect.bottom - rect.top, minHeight);
    RECT around{};
    if (reference && ::GetWindowRect(reference, &around)) {
        const int left = std::max<int>(0, around.left + (around.right - around.left - width) / 2);
        const int top = std::max<int>(0, around.top + (around.bottom - around.top - height) / 2);
        ::SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (width != rect.right - rect.left || height != rect.bottom - rect.top)
        ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace windowmoves
