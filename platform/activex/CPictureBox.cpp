/*
 * Shows a picture in a child window and converts between the twips its callers use and the pixels
 * Windows uses. The position and size are not stored: each getter reads the window's current
 * rectangle through parentRect and converts it. Painting covers the whole client area, and mouse
 * messages go to the events object, with the capture held from button down to button up.
 */
#include "platform/activex/CPictureBox.h"

#include "platform/activex/ScaleUnits.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"

BOOL CPictureBox::Create(HWND parent, UINT id, double leftTwips, double topTwips, double widthTwips,
    double heightTwips)
{
    return CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
        TwipsToPixels(leftTwips, Axis::Horizontal), TwipsToPixels(topTwips, Axis::Vertical),
        TwipsToPixels(widthTwips, Axis::Horizontal), TwipsToPixels(heightTwips, Axis::Vertical), parent,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)));
}

void CPictureBox::SetPicture(ComPtr<IPictureDisp> picture)
{
    m_picture = std::move(picture);
    // Before Create there is no window to repaint; the first WM_PAINT draws the stored picture.
    if (m_hWnd)
        Invalidate();
}

// Gives the window's rectangle in the parent's client coordinates, or an empty one before the
// window exists. With the parent's client origin at screen (100, 200), a box at screen (110, 220)
// yields left 10 and top 20.
CRect CPictureBox::parentRect() const
{
    CRect rect;
    if (!m_hWnd)
        return rect;
    ::GetWindowRect(m_hWnd, &rect);
    HWND parent = ::GetParent(m_hWnd);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(nullptr, parent, corners, 2);
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CPictureBox::MoveTwips(double leftTwips, double topTwips)
{
    ::SetWindowPos(m_hWnd, nullptr, TwipsToPixels(leftTwips, Axis::Horizontal), TwipsToPixels(topTwips, Axis::Vertical),
        0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

double CPictureBox::LeftTwips() const { return PixelsToTwips(parentRect().left, Axis::Horizontal); }

double CPictureBox::TopTwips() const { return PixelsToTwips(parentRect().top, Axis::Vertical); }

double CPictureBox::WidthTwips() const { return PixelsToTwips(parentRect().Width(), Axis::Horizontal); }

double CPictureBox::HeightTwips() const { return PixelsToTwips(parentRect().Height(), Axis::Vertical); }

void CPictureBox::paint()
{
    CPaintDC dc(this);
    CRect bounds;
    GetClientRect(&bounds);
    // The background has to be filled here, because WM_ERASEBKGND draws nothing.
    FillSolidRect(dc.m_hDC, &bounds, TranslateColor(m_backColor));
    RenderPicture(m_picture.get(), dc.m_hDC, 0, 0);
}

LRESULT CPictureBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, so that it is not painted separately before paint
        // fills it, which would flicker.
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // With the capture, moves and the button release still arrive when the pointer leaves the
        // box during a drag.
        SetCapture();
        m_events.OnPictureMouseDown(MouseArgsOf(message, wParam, lParam));
        return 0;
    case WM_MOUSEMOVE:
        m_events.OnPictureMouseMove(MouseArgsOf(message, wParam, lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // Releases the capture only if this window still holds it, and before the owner is told,
        // so the owner's handler runs without it.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_events.OnPictureMouseUp(MouseArgsOf(message, wParam, lParam));
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
