// Errors, threads, time, system metrics and rectangle helpers.

#include "platform/win/WinApi.h"

#include "platform/win/CommandLine.h"
#include "platform/win/GuiThread.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Classic Windows sizes at 96 dots per inch.
int fixedMetric(int index)
{
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
        return 1;
    // An unlisted index gives 0 and leaves the last error alone, so a caller can't tell it from a
    // metric that is really 0.
    default:
        return 0;
    }
}

} // namespace

DWORD GetCurrentThreadId()
{
    // The kernel's thread id is never 0, which CreateThread relies on: it takes a nonzero id as
    // the sign that the new thread has started.
    return static_cast<DWORD>(gettid());
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

ULONGLONG GetTickCount64()
{
    // The steady clock doesn't jump when the wall clock is set, so differences between two
    // readings stay meaningful; the absolute value says nothing about the date.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits, which wrap after about 49.7 days. Unsigned subtraction still gives
    // the right interval across one wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return static_cast<DWORD>(GetTickCount64());
}

// One process, one module as far as windows are concerned.
HINSTANCE GetModuleHandleW(LPCWSTR moduleName)
{
    return moduleName ? nullptr : reinterpret_cast<HINSTANCE>(0x400000);
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

UINT GetDoubleClickTime()
{
    return 500;
}

int GetSystemMetrics(int index)
{
    // The metrics that follow the screen are answered here, from the size read at each call; the
    // rest fall through to fixedMetric.
    auto screen = GuiThread::screenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXVIRTUALSCREEN:
        return screen.width();
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYVIRTUALSCREEN:
        return screen.height();
    // The full-screen client height leaves out the caption: 1080 gives 1061. The width has no such
    // deduction.
    case SM_CYFULLSCREEN:
        return screen.height() - fixedMetric(SM_CYCAPTION);
    default:
        return fixedMetric(index);
    }
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* destination, const RECT* source)
{
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    // A null rectangle counts as empty, and so does an inverted one, whose right or bottom lies
    // before its left or top.
    return (!rect || rect->right <= rect->left || rect->bottom <= rect->top) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (!rect)
        return FALSE;
    // The right and bottom edges are outside: {0, 0, 10, 10} contains (9, 9) but not (10, 9).
    // Rectangles that share an edge therefore never both claim a point.
    return (point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom) ? TRUE
                                                                                                          : FALSE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each side moves, so the width changes by twice dx: {10, 10, 20, 20} with dx 2 becomes 8 to 22.
// Negative values shrink the rectangle and can invert it, which IsRectEmpty then reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    // Built in a local first, so destination may be the same rectangle as a or b. Rectangles that
    // only touch, such as 0 to 10 and 10 to 20, give left 10 and right 10, which is empty.
    RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&result)) {
        SetRectEmpty(destination);
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b)
{
    if (!destination || !a || !b)
        return FALSE;
    // An empty rectangle adds nothing, wherever it lies: {0, 0, 0, 0} with {5, 5, 10, 10} gives
    // the second one, not a rectangle stretched to the origin.
    if (IsRectEmpty(a))
        return CopyRect(destination, b) && !IsRectEmpty(b);
    if (IsRectEmpty(b))
        return CopyRect(destination, a);
    *destination = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    return TRUE;
}

// Compares coordinates, not areas: two empty rectangles at different places are unequal, and a
// null argument gives FALSE even when both are null.
BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (!a || !b)
        return FALSE;
    return (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom) ? TRUE : FALSE;
}

LPCSTR GetCommandLineA()
{
    // Built once, on the first call, and kept in a static, so the returned pointer stays valid for
    // later callers.
    static const std::string line = [] {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string joined;
        std::size_t start = 0;
        while (start < arguments.size()) {
            // Arguments in /proc/self/cmdline end with a null character. When the last one lacks
            // it, find returns npos and the minimum cuts the argument at the end of the data.
            const std::size_t end = std::min(arguments.find('\0', start), arguments.size());
            const std::string argument = arguments.substr(start, end - start);
            if (!joined.empty())
                joined += ' ';
            // Quotes keep an argument with a space in one piece: the arguments app and my file
            // become app "my file".
            joined += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
            start = end + 1;
        }
        return joined;
    }();
    return line.c_str();
}
