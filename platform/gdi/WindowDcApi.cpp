// Device contexts of windows, painting, the drawing defaults of DefWindowProc, and system colours.

#include "platform/gdi/FramePainter.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/win/WindowDrawing.h"

#include <array>

namespace {

// Creates a DC and registers it in the handle table, which holds it until ReleaseDC removes it. A
// null window gives a screen DC. Passing no region leaves drawing unrestricted, whereas an empty
// region is still set on the DC.
HDC windowDc(HWND hwnd, std::optional<QRegion> paintRegion, bool wholeWindow = false)
{
    auto dc = std::make_shared<DeviceContext>(hwnd ? DeviceContext::Kind::Window : DeviceContext::Kind::Screen, hwnd);
    if (paintRegion)
        dc->setPaintRegion(std::move(*paintRegion));
    if (wholeWindow)
        dc->drawWholeWindow();
    return GdiHandleTable::instance().addDc(std::move(dc));
}

// Supplies default answers to drawing messages, with the message's return value in result. Each
// branch returns true, so a message passed here counts as handled.
bool defaultDrawing(HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Beginning and ending the paint takes the window's update region and lets the background
        // be erased, even though nothing else is drawn.
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        result = 0;
        return true;
    }
    case WM_NCPAINT:
        paintWindowFrame(hwnd);
        result = 0;
        return true;
    case WM_ERASEBKGND: {
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
        // Without a class brush the answer is 0, which tells BeginPaint that the background was
        // not erased.
        if (!brush) {
            result = 0;
            return true;
        }
        auto hdc = reinterpret_cast<HDC>(wParam);
        RECT box;
        // Filling the clip box limits the erasing to the part of the DC that can be drawn on.
        GetClipBox(hdc, &box);
        FillRect(hdc, &box, brush);
        result = 1;
        return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        auto hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        return true;
    }
    // Every message without a case of its own ends here and has its wParam taken as a DC, so a new
    // message that carries something else there needs its own case.
    default: {
        auto hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
        return true;
    }
    }
}

struct HandlerInstaller {
    HandlerInstaller() { win::setDrawingHandler(&defaultDrawing); }
};
// Constructing this object during static initialization registers the handler, so no explicit
// setup call is needed.
const HandlerInstaller g_handlerInstaller;

// The "Windows Classic" scheme.
constexpr std::array<COLORREF, COLOR_MENUBAR + 1> kSysColors = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200),
};

} // namespace

HDC GetDC(HWND hwnd)
{
    // A null handle means the screen and is let through; a handle that names no window is refused.
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    return windowDc(hwnd, std::nullopt);
}

// The frame of a pop-up is this layer's to draw; other windows' DC is their client area's.
HDC GetWindowDC(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    return windowDc(hwnd, std::nullopt, true);
}

int ReleaseDC(HWND, HDC hdc)
{
    // Removing the DC from the table ends the handle, so releasing it a second time returns 0. The
    // object itself lives on in this function for the flush.
    auto dc = GdiHandleTable::instance().removeDc(hdc);
    if (!dc)
        return 0;
    dc->flush();
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!paint || !IsWindow(hwnd))
        return nullptr;
    bool erase = false;
    auto region = win::takeUpdateRegion(hwnd, erase);
    // The region is copied into the DC because its bounds are still needed for rcPaint below.
    auto hdc = windowDc(hwnd, region);
    paint->hdc = hdc;
    paint->rcPaint = gdi::winRectOf(region.boundingRect());
    if (region.isEmpty())
        paint->rcPaint = RECT{};
    paint->fErase = TRUE;
    // The message is sent after the DC and rcPaint are ready, as the handler draws through that
    // DC. A nonzero answer means the background was erased and clears fErase.
    if (erase)
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    return ReleaseDC(nullptr, paint->hdc) ? TRUE : FALSE;
}

DWORD GetSysColor(int index)
{
    // An index out of range gives 0, which is also the value of black, so the caller cannot tell
    // the two apart.
    if (index < 0 || index >= static_cast<int>(kSysColors.size()))
        return 0;
    return kSysColors[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= static_cast<int>(kSysColors.size()))
        return nullptr;
    // The brush comes from the handle table and is shared by index, not created by the caller.
    return GdiHandleTable::instance().sysColorBrush(index);
}
