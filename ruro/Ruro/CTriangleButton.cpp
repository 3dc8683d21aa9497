#include "ruro/Ruro/CTriangleButton.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRgn.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CTriangleButton, CButton)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

// The button's state query answers this bit while it shows itself pushed.
constexpr UINT kPushed = 4;

struct Triangle {
    POINT p1;
    POINT p2;
    POINT p3;
};

// The arrow and its focus mark inside (l, t, r, b); mx, my the middle.
Triangle arrowOf(int direction, LONG l, LONG t, LONG r, LONG b)
{
    const LONG mx = l + (r - l) / 2;
    const LONG my = t + (b - t) / 2;
    switch (direction) {
    case CTriangleButton::Down:
        return {{mx, b}, {l, t}, {r, t}};
    case CTriangleButton::Left:
        return {{r, t}, {r, b}, {l, my}};
    case CTriangleButton::Right:
        return {{l, b}, {l, t}, {r, my}};
    default:
        return {{mx, t}, {r, b}, {l, b}};
    }
}

Triangle focusOf(int direction, LONG l, LONG t, LONG r, LONG b)
{
    const LONG mx = l + (r - l) / 2;
    const LONG my = t + (b - t) / 2;
    switch (direction) {
    case CTriangleButton::Down:
        return {{mx, b - 5}, {l + 5, t + 2}, {r - 5, t + 2}};
    case CTriangleButton::Left:
        return {{r - 2, t + 5}, {r - 2, b - 5}, {l + 5, my}};
    case CTriangleButton::Right:
        return {{l + 2, b - 5}, {l + 2, t + 5}, {r - 5, my}};
    default:
        return {{mx, t + 5}, {r - 5, b - 2}, {l + 5, b - 2}};
    }
}

} // namespace

CTriangleButton::CTriangleButton()
{
    createEdgePens(1);
    m_penFocus.CreatePen(PS_DOT, 1, RGB(255, 255, 255));
}

CTriangleButton::~CTriangleButton() = default;

void CTriangleButton::createEdgePens(int width)
{
    m_penLight.DeleteObject();
    m_penDark.DeleteObject();
    m_penLight.CreatePen(PS_SOLID, width, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_penDark.CreatePen(PS_SOLID, width, ::GetSysColor(COLOR_3DDKSHADOW));
}

BOOL CTriangleButton::Create(int nDirection, CRect& rect, CWnd* parent, UINT id, int nWidth3D)
{
    ChangeDirection(nDirection);
    if (nWidth3D != 1)
        createEdgePens(nWidth3D);
    return CButton::Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rect, parent, id);
}

// No geometry exists outside the four directions.
void CTriangleButton::ChangeDirection(int nDirection) { m_nDirection = std::clamp(nDirection, 0, 3); }

void CTriangleButton::ChangeWidth3DEffect(int nWidth) { createEdgePens(nWidth); }

void CTriangleButton::EnableRepeat(UINT nFirstDelay, UINT nMinDelay, UINT nDelayStep)
{
    m_nFirstDelay = m_nCurrentDelay = nFirstDelay;
    m_nMinDelay = nMinDelay;
    m_nDelayStep = nDelayStep;
    m_bRepeat = TRUE;
}

COLORREF CTriangleButton::resolved(COLORREF color)
{
    return color == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : color;
}

void CTriangleButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item->itemAction & ODA_DRAWENTIRE)
        ::FillSolidRect(item->hDC, &item->rcItem, resolved(m_rgbBk));
    DrawArrow(item->itemState, item->hDC, &item->rcItem);
}

void CTriangleButton::DrawArrow(UINT itemState, HDC hdc, RECT* rect)
{
    CRect inner(*rect);
    inner.DeflateRect(2, 2);
    const bool pressed = (itemState & ODS_SELECTED) != 0;
    const Triangle arrow = arrowOf(m_nDirection, inner.left, inner.top, inner.right, inner.bottom);
    const POINT points[] = {arrow.p1, arrow.p2, arrow.p3};
    CRgn region;
    region.CreatePolygonRgn(points, 3, ALTERNATE);
    CBrush fill(resolved(pressed ? m_rgbDown : m_rgbUp));
    ::FillRgn(hdc, region, fill);
    const bool darkFirst = m_nDirection == Up || m_nDirection == Left;
    CPen& a = (darkFirst != pressed) ? m_penDark : m_penLight;
    CPen& b = (darkFirst != pressed) ? m_penLight : m_penDark;
    HGDIOBJ previous = ::SelectObject(hdc, a);
    ::MoveToEx(hdc, arrow.p1.x, arrow.p1.y, nullptr);
    ::LineTo(hdc, arrow.p2.x, arrow.p2.y);
    ::LineTo(hdc, arrow.p3.x, arrow.p3.y);
    ::SelectObject(hdc, b);
    ::LineTo(hdc, arrow.p1.x, arrow.p1.y);
    if ((itemState & ODS_FOCUS) && m_bFocusDrawState == 1) {
        const Triangle focus = focusOf(m_nDirection, inner.left, inner.top, inner.right, inner.bottom);
        ::SelectObject(hdc, m_penFocus);
        ::MoveToEx(hdc, focus.p1.x, focus.p1.y, nullptr);
        ::LineTo(hdc, focus.p2.x, focus.p2.y);
        ::LineTo(hdc, focus.p3.x, focus.p3.y);
        ::LineTo(hdc, focus.p1.x, focus.p1.y);
    }
    ::SelectObject(hdc, previous);
}

void CTriangleButton::sendCommand()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF),
            reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CTriangleButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CTriangleButton::OnLButtonDown(UINT, CPoint)
{
    sendCommand();
    if (m_bRepeat) {
        SetTimer(kRepeatTimer, m_nCurrentDelay);
        m_bInRepeat = TRUE;
    }
    Default();
}

void CTriangleButton::OnTimer(UINT_PTR id)
{
    if (id != kRepeatTimer)
        return;
    if (!m_bInRepeat) {
        KillTimer(kRepeatTimer);
        return;
    }
    // While the pointer is off the button nothing repeats and the delay stays.
    if (!(GetState() & kPushed))
        return;
    sendCommand();
    if (m_nDelayStep != 0) {
        // A first delay below the minimum must not count down past it.
        m_nCurrentDelay = m_nCurrentDelay < m_nMinDelay + m_nDelayStep ? m_nMinDelay : m_nCurrentDelay - m_nDelayStep;
        SetTimer(kRepeatTimer, m_nCurrentDelay);
        return;
    }
    if (m_nCurrentDelay != m_nMinDelay) {
        m_nCurrentDelay = m_nMinDelay;
        SetTimer(kRepeatTimer, m_nCurrentDelay);
    }
}

void CTriangleButton::OnLButtonUp(UINT, CPoint)
{
    ::ReleaseCapture();
    if (m_bInRepeat) {
        m_bInRepeat = FALSE;
        KillTimer(kRepeatTimer);
        m_nCurrentDelay = m_nFirstDelay;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(kReleased, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CTriangleButton::OnDestroy()
{
    Default();
    if (m_bInRepeat)
        KillTimer(kRepeatTimer);
}
