#include "ruro/Ruro/CSelButton.h"

#include "ruro/Ruro/CustomControlClass.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/win/VirtualKeys.h"

#include <cmath>
#include <utility>

BEGIN_MESSAGE_MAP(CSelButton, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// The constants the knob's geometry was tuned with.
constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kAlignHalfPi = 1.57079632675;
constexpr double kAlignPi = 3.1415926535;
constexpr double kAlignThreeHalfPi = 4.71238898025;

// Horizontal alignment of a label by the angle of its position.
UINT labelAlignment(double a)
{
    if (a == kAlignHalfPi || a == kAlignThreeHalfPi)
        return DT_CENTER;
    if (a > kAlignHalfPi && a < kAlignThreeHalfPi)
        return DT_RIGHT;
    return DT_LEFT;
}

// Corners converted under a mapping with y pointing up come back upside down.
RECT normalized(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

} // namespace

CSelButton::CSelButton() = default;

CSelButton::~CSelButton() = default;

BOOL CSelButton::Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_bCreated = TRUE;
    return CWnd::Create(nullptr, title, style, rect, parent, id);
}

BOOL CSelButton::RegisterWndClass(HINSTANCE instance)
{
    return registerCustomControlClass(u"SELBUTTON", instance, customControlProc<CSelButton>);
}

BOOL CSelButton::UnregisterWndClass(HINSTANCE instance) { return unregisterCustomControlClass(u"SELBUTTON", instance); }

void CSelButton::PostNcDestroy()
{
    if (!m_bCreated)
        delete this;
}

void CSelButton::ChangeAttrib(const structSelButtonAttrib* attrib)
{
    if (attrib)
        m_attrib = *attrib;
}

void CSelButton::GetAttrib(structSelButtonAttrib* attrib) const
{
    if (attrib)
        *attrib = m_attrib;
}

BOOL CSelButton::SetItemData(structSelButtonItem* items, UINT count, UINT selection)
{
    // No positions, or a selection past them, would leave nothing valid to point at.
    if (!items || count == 0 || selection >= count)
        return FALSE;
    m_pItems = items;
    m_attrib.nItemCount = count;
    m_nSelection = selection;
    m_dStep = kTwoPi / count;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CSelButton::SetSelection(UINT index)
{
    if (index >= m_attrib.nItemCount || !m_pItems[index].bEnabled)
        return FALSE;
    m_nSelection = index;
    if (GetSafeHwnd())
        ShowMark();
    return TRUE;
}

BOOL CSelButton::ChangeItemState(UINT index, BOOL enabled)
{
    if (index >= m_attrib.nItemCount)
        return FALSE;
    m_pItems[index].bEnabled = enabled;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

int CSelButton::FindNextEnabledItem() const
{
    const UINT count = m_attrib.nItemCount;
    // Ends at the selection itself when no other position is enabled.
    for (UINT step = 1; step <= count; ++step) {
        UINT index = (m_nSelection + step) % count;
        if (m_pItems[index].bEnabled == 1)
            return static_cast<int>(index);
    }
    return static_cast<int>(m_nSelection);
}

void CSelButton::ChangeAngleSelection(UINT degrees)
{
    m_dAngleOffset = degrees * kTwoPi * 0.002777777777777778;
    if (GetSafeHwnd())
        Invalidate();
}

void CSelButton::SetFont(CFont* font)
{
    m_pFont = font;
    if (!font || !GetSafeHwnd())
        return;
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    m_nFontHeight = metrics.tmHeight;
    dc.SelectObject(previous);
}

BOOL CSelButton::CheckItemState(UINT index) const
{
    return index < m_attrib.nItemCount ? m_pItems[index].bEnabled : 0;
}

int CSelButton::CheckItemRect(CPoint point) const
{
    for (UINT i = 0; i < m_attrib.nItemCount; ++i) {
        if (m_pItems[i].bEnabled && ::PtInRect(&m_pItems[i].rcHit, point))
            return static_cast<int>(i);
    }
    return -1;
}

void CSelButton::refreshGeometry()
{
    GetClientRect(&m_rcClient);
    m_ptCenter = CPoint(m_rcClient.Width() / 2, m_rcClient.Height() / 2);
    const int r = static_cast<int>(m_attrib.nKnobRadius);
    m_rcKnob = CRect(-r, r, r, -r);
}

void CSelButton::SetMapping(CDC* dc)
{
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(4000, 4000);
    dc->SetViewportExt(m_rcClient.Width(), -m_rcClient.Height());
    dc->SetViewportOrg(m_ptCenter.x, m_ptCenter.y);
}

double CSelButton::angleOf(UINT index) const
{
    double a = kTwoPi - index * m_dStep - m_dAngleOffset;
    if (a <= 0)
        a += kTwoPi;
    return a;
}

CPoint CSelButton::FindItemPos(UINT index) const
{
    const double a = angleOf(index);
    return CPoint(static_cast<int>(std::cos(a) * m_attrib.nLabelRadiusX),
        static_cast<int>(std::sin(a) * m_attrib.nLabelRadiusY));
}

CPoint CSelButton::FindMarkPos() const
{
    const double a = angleOf(m_nSelection);
    const int radius = (m_rcKnob.right / 8) * 5;
    return CPoint(static_cast<int>(std::cos(a) * radius), static_cast<int>(std::sin(a) * radius));
}

CPoint CSelButton::FindCrossPos(UINT index) const
{
    const double a = angleOf(index);
    const int radius = (m_rcKnob.right / 16) * 19;
    return CPoint(static_cast<int>(std::cos(a) * radius), static_cast<int>(std::sin(a) * radius));
}

void CSelButton::OnPaint()
{
    CPaintDC dc(this);
    refreshGeometry();
    ShowItems(&dc);
    ShowButton(&dc);
}

void CSelButton::ShowItems(CDC* dc)
{
    const int saved = dc->SaveDC();
    CFont* previous = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
    dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    dc->SetTextColor(m_attrib.rgbLabel);
    SetMapping(dc);
    POINT fontPoint{0, m_nFontHeight};
    dc->DPtoLP(&fontPoint);
    const int h = fontPoint.y;
    const int w = static_cast<int>(m_attrib.nLabelWidth);
    const bool windowEnabled = IsWindowEnabled() != FALSE;
    for (UINT i = 0; i < m_attrib.nItemCount; ++i) {
        structSelButtonItem& item = m_pItems[i];
        CPoint center = FindItemPos(i);
        POINT corners[2] = {{center.x - w / 2, center.y + h / 2}, {center.x + w / 2, center.y - h / 2}};
        dc->LPtoDP(corners, 2);
        item.rcHit = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        item.rcHit = normalized(item.rcHit);
        const char* label = item.pLabel ? item.pLabel : "";
        POINT cross = FindCrossPos(i);
        dc->LPtoDP(&cross);
        const int mapped = dc->SaveDC();
        dc->SetMapMode(MM_TEXT);
        dc->SetViewportOrg(0, 0);
        CRect box(item.rcHit);
        const UINT align = labelAlignment(angleOf(i));
        const bool drawnDisabled = !item.bEnabled || (!windowEnabled && m_bShowDisableState);
        if (!drawnDisabled) {
            dc->DrawText(label, &box, align | DT_SINGLELINE | DT_NOCLIP | DT_VCENTER);
        } else {
            CSize extent = dc->GetTextExtent(label);
            int x = align == DT_LEFT ? box.left : align == DT_RIGHT ? box.right - extent.cx
                                                                     : box.left + (box.Width() - extent.cx) / 2;
            int y = box.top + (box.Height() - extent.cy) / 2;
            CRect back(x - 1, y - 1, x - 1 + extent.cx, y - 1 + extent.cy);
            dc->FillSolidRect(&back, ::GetSysColor(COLOR_BTNFACE));
            HBRUSH brush = item.bEnabled ? nullptr : ::GetSysColorBrush(COLOR_WINDOWTEXT);
            auto wide = CString(label).toUtf16();
            ::DrawStateW(dc->GetSafeHdc(), brush, nullptr, reinterpret_cast<LPARAM>(wide.c_str()),
                static_cast<WPARAM>(wide.size()), x - 1, y - 1, extent.cx, extent.cy, DST_TEXT | DSS_DISABLED);
        }
        if (m_attrib.bShowCrosses && *label)
            DrawCross(dc, cross);
        dc->RestoreDC(mapped);
    }
    if (previous)
        dc->SelectObject(previous);
    dc->RestoreDC(saved);
}

void CSelButton::DrawCross(CDC* dc, CPoint center)
{
    const int s = static_cast<int>(m_attrib.nCrossSize);
    CPen pen(PS_SOLID, 1, IsWindowEnabled() ? m_attrib.rgbCross : m_attrib.rgbDisabled);
    CPen* previous = dc->SelectObject(&pen);
    dc->MoveTo(center.x - s / 2, center.y);
    dc->LineTo(center.x - s / 2 + s, center.y);
    dc->MoveTo(center.x, center.y + s / 2);
    dc->LineTo(center.x, center.y + s / 2 - s);
    dc->SelectObject(previous);
}

void CSelButton::ShowButton(CDC* dc)
{
    const int saved = dc->SaveDC();
    SetMapping(dc);
    CRect shadow = m_rcKnob;
    shadow.OffsetRect(70, -70);
    dc->SelectStockObject(BLACK_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
    dc->Ellipse(&shadow);
    CBrush knob(m_attrib.rgbKnob);
    CPen outline(PS_SOLID, 1, m_attrib.rgbOutline);
    dc->SelectObject(&knob);
    dc->SelectObject(&outline);
    dc->Ellipse(&m_rcKnob);
    CPen focus(PS_SOLID, 1, m_attrib.rgbFocus);
    if (m_bFocus) {
        CRect ring(m_rcKnob.left + 100, m_rcKnob.top - 100, m_rcKnob.right - 100, m_rcKnob.bottom + 100);
        dc->SelectObject(&focus);
        dc->SelectStockObject(NULL_BRUSH);
        dc->Ellipse(&ring);
    }
    dc->RestoreDC(saved);
    // The dot is erased from where it was: after a full paint that is the knob's face anyway.
    ShowMark(dc);
}

void CSelButton::ShowMark(CDC* dc)
{
    const int saved = dc->SaveDC();
    SetMapping(dc);
    m_ptMark = FindMarkPos();
    POINT points[3] = {m_ptMarkOld, m_ptMark, {m_nMarkSize, 0}};
    POINT origin{0, 0};
    dc->LPtoDP(points, 3);
    dc->LPtoDP(&origin);
    const int radius = std::abs(points[2].x - origin.x);
    dc->RestoreDC(saved);
    auto circle = [&](POINT at, COLORREF color) {
        CBrush brush(color);
        CPen pen(PS_SOLID, 1, color);
        CBrush* previousBrush = dc->SelectObject(&brush);
        CPen* previousPen = dc->SelectObject(&pen);
        dc->Ellipse(at.x - radius, at.y - radius, at.x + radius, at.y + radius);
        dc->SelectObject(previousBrush);
        dc->SelectObject(previousPen);
    };
    circle(points[0], m_attrib.rgbKnob);
    circle(points[1], IsWindowEnabled() ? m_attrib.rgbMark : m_attrib.rgbDisabled);
    m_ptMarkOld = m_ptMark;
}

void CSelButton::ShowMark()
{
    refreshGeometry();
    CClientDC dc(this);
    ShowMark(&dc);
}

void CSelButton::SendParentNotify(UINT code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
    const LPARAM selection = MAKELPARAM(m_nSelection & 0xFFFF, code);
    if (m_bPostNotification)
        parent->PostMessage(kSelectionChanged, id, selection);
    else
        parent->SendMessage(kSelectionChanged, id, selection);
}

void CSelButton::select(UINT index)
{
    m_nSelection = index;
    ShowMark();
    SendParentNotify(0);
}

int CSelButton::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    refreshGeometry();
    return 0;
}

void CSelButton::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    refreshGeometry();
}

bool CSelButton::onKnob(CPoint point)
{
    refreshGeometry();
    CClientDC dc(this);
    SetMapping(&dc);
    RECT knob = m_rcKnob;
    dc.LPtoDP(&knob);
    knob = normalized(knob);
    m_rgnKnob.DeleteObject();
    m_rgnKnob.CreateEllipticRgn(knob.left, knob.top, knob.right, knob.bottom);
    return m_rgnKnob.PtInRegion(point.x, point.y);
}

void CSelButton::turnTowards(CPoint point)
{
    const double dx = point.x - m_ptCenter.x;
    const double dy = m_ptCenter.y - point.y;
    double e = dx == 0 ? kHalfPi : std::atan2(std::fabs(dy), std::fabs(dx));
    if (dy < 0)
        e = dx < 0 ? kPi + e : kTwoPi - e;
    else if (dx < 0)
        e = kPi - e;
    else if (dy == 0)
        e = kTwoPi;
    e += m_dAngleOffset;
    if (e > kTwoPi)
        e -= kTwoPi;
    const double g = kTwoPi - e;
    UINT index = static_cast<UINT>(g / m_dStep);
    if (std::fmod(g, m_dStep) > m_dStep / 2)
        ++index;
    if (index >= m_attrib.nItemCount)
        index = 0;
    if (index == m_nSelection || !CheckItemState(index))
        return;
    m_bMoved = TRUE;
    select(index);
}

void CSelButton::stepToNextEnabled()
{
    const UINT next = static_cast<UINT>(FindNextEnabledItem());
    if (next != m_nSelection)
        select(next);
}

void CSelButton::OnLButtonDown(UINT, CPoint point)
{
    if (!onKnob(point)) {
        m_rgnKnob.DeleteObject();
        turnTowards(point);
        return;
    }
    SetCapture();
    if (CWnd::GetFocus() != this)
        SetFocus();
    m_bTracking = TRUE;
}

void CSelButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
    Default();
}

void CSelButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    if (m_bMoveOnCenter || !m_rgnKnob.GetSafeHandle() || !m_rgnKnob.PtInRegion(point.x, point.y))
        turnTowards(point);
}

void CSelButton::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    ::ReleaseCapture();
    m_bTracking = FALSE;
    const bool released = m_rgnKnob.GetSafeHandle() && m_rgnKnob.PtInRegion(point.x, point.y);
    if (!m_bMoveOnCenter && !m_bMoved && released)
        stepToNextEnabled();
    m_rgnKnob.DeleteObject();
    m_bMoved = FALSE;
}

BOOL CSelButton::OnMouseWheel(UINT, short delta, CPoint)
{
    const int count = static_cast<int>(m_attrib.nItemCount);
    const int direction = delta > 0 ? -1 : 1;
    int index = static_cast<int>(m_nSelection);
    for (int tried = 1; tried < count; ++tried) {
        index += direction;
        if (index < 0 || index >= count) {
            if (m_bRespectBounds)
                break;
            index = index < 0 ? count - 1 : 0;
        }
        if (CheckItemState(static_cast<UINT>(index))) {
            select(static_cast<UINT>(index));
            break;
        }
    }
    Default();
    return TRUE;
}

void CSelButton::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_SPACE)
        stepToNextEnabled();
    Default();
}

void CSelButton::OnSetFocus(CWnd*)
{
    m_bFocus = TRUE;
    Invalidate();
    Default();
}

void CSelButton::OnKillFocus(CWnd*)
{
    m_bFocus = FALSE;
    Invalidate();
    Default();
}
