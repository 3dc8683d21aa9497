/*
 * Draws a round knob with labelled positions around it and lets the user choose one by touch,
 * drag, wheel or Space. User input goes through changeTo, which stores the index, repaints and
 * notifies the parent; SetItems, SetSelection and EnableItem change it without notice. angleOf
 * turns an index into an angle for drawing, and ItemAt turns a point back into an index. Painting
 * writes each label's box into the caller's item table, where labelAt later reads it to find the
 * label touched.
 */
#include "app/Duve/controls/CXSelButton.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CPen.h"
#include "platform/win/VirtualKeys.h"
#include "ruro/Ruro/CustomControlClass.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CXSelButton, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr int kDotRadius = 5;

} // namespace

CXSelButton::CXSelButton()
    : m_layout { 0x000000, 0xC8C8C8, 0x808080, 0xFFFFFF, 0x000000, 0x808080, 34, 60, 50, 22, 1, 1, 0x000000 }
{
}

BOOL CXSelButton::RegisterWndClass(HINSTANCE instance)
{
    return registerCustomControlClass(u"XSELBUTTON", instance, customControlProc<CXSelButton>);
}

BOOL CXSelButton::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Set before the window is made, so that a PostNcDestroy reached during a failed creation does
    // not delete an object the caller owns.
    m_created = true;
    if (!CWnd::Create(nullptr, "", style, rect, parent, id))
        return FALSE;
    refreshGeometry();
    return TRUE;
}

void CXSelButton::PostNcDestroy()
{
    // A window a dialog template made owns its control object.
    if (!m_created)
        delete this;
}

BOOL CXSelButton::SetLayout(const Layout* layout)
{
    if (!layout)
        return FALSE;
    m_layout = *layout;
    refreshGeometry();
    return TRUE;
}

void CXSelButton::GetLayout(Layout* layout) const
{
    if (layout)
        *layout = m_layout;
}

// Keeps the pointer and copies nothing: the table must stay valid while the control uses it, and
// must be writable, as EnableItem and painting change its entries.
BOOL CXSelButton::SetItems(XSelButtonItem* items, int itemCount, int selection)
{
    if (!items || itemCount <= 0)
        return FALSE;
    m_pItems = items;
    m_layout[ItemCount] = itemCount;
    // An index outside the table would point the knob at nothing.
    m_nSelected = selection >= 0 && selection < itemCount ? selection : 0;
    // A disabled choice gives way to the next enabled item; if there is none, the index stays.
    if (!enabledAt(m_nSelected) && NextEnabledItem() >= 0)
        m_nSelected = NextEnabledItem();
    // The positions share the full circle evenly: 8 items lie 45 degrees apart, about 0.785
    // radians.
    m_step = kTwoPi / itemCount;
    if (m_hWnd)
        Invalidate(TRUE);
    return TRUE;
}

// An index that enabledAt refuses leaves the selection as it was.
BOOL CXSelButton::SetSelection(int index)
{
    if (!enabledAt(index))
        return FALSE;
    m_nSelected = index;
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

// Disabling the selected item moves the selection to the next enabled one, or leaves it if no
// other is enabled. Enabling an item while the selected one is disabled selects the newly enabled
// item.
void CXSelButton::EnableItem(int index, bool enable)
{
    if (index < 0 || index >= count())
        return;
    m_pItems[index].enabled = enable ? 1 : 0;
    if (!enable && index == m_nSelected) {
        const int next = stepFrom(m_nSelected, 1);
        if (next >= 0)
            m_nSelected = next;
    } else if (enable && !enabledAt(m_nSelected)) {
        m_nSelected = index;
    }
    if (m_hWnd)
        Invalidate(FALSE);
}

void CXSelButton::SetStartAngle(double degrees)
{
    // Turns degrees into radians. A start of 90 puts item 0 at the bottom, as angleOf subtracts
    // the start from the full circle.
    m_start = degrees * kTwoPi * (1.0 / 360.0);
    if (m_hWnd)
        Invalidate(FALSE);
}

// Stores only the handle, which labelAt and paintLabels select later, so the font must stay valid.
// The text height is measured only when the window already exists.
void CXSelButton::SetLabelFont(HFONT font)
{
    m_font = font;
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    HGDIOBJ previous = m_font ? dc.SelectObject(m_font) : nullptr;
    TEXTMETRICW metrics {};
    if (dc.GetTextMetrics(&metrics))
        m_textHeight = metrics.tmHeight;
    if (previous)
        dc.SelectObject(previous);
}

int CXSelButton::NextEnabledItem() const
{
    if (enabledAt(m_nSelected))
        return m_nSelected;
    return stepFrom(m_nSelected, 1);
}

// Searches round the circle in the given direction for another enabled item. It never returns the
// starting index, and gives -1 when no other item is enabled. A start out of range counts as 0.
int CXSelButton::stepFrom(int start, int direction) const
{
    const int n = count();
    if (n <= 0)
        return -1;
    const int from = start >= 0 && start < n ? start : 0;
    for (int i = 1; i <= n; ++i) {
        // C++ remainders keep the sign, so n is added before the second one. From 0 backwards
        // among 4 items, -1 % 4 is -1, and (-1 + 4) % 4 gives 3.
        const int index = ((from + direction * i) % n + n) % n;
        if (index == from && i < n)
            continue;
        if (index != from && enabledAt(index))
            return index;
    }
    return -1;
}

// Angles run counter-clockwise from the right, while items run clockwise on the screen. With 4
// items and no start angle, item 0 is at the right (a full turn, not 0), 1 at the bottom, 2 at the
// left and 3 at the top.
double CXSelButton::angleOf(int index) const
{
    double angle = kTwoPi - m_step * index - m_start;
    if (angle <= 0)
        angle += kTwoPi;
    return angle;
}

// Labels right of the centre are left-aligned and those left of it right-aligned, so long text
// grows away from the knob. The two literals are one and three quarters of kTwoPi, the angles of
// the top and bottom positions.
UINT CXSelButton::alignmentOf(int index) const
{
    const double angle = angleOf(index);
    if (angle == 1.57079632675 || angle == 4.71238898025)
        return DT_CENTER;
    return angle < kHalfPi || angle > 4.71238898025 ? DT_LEFT : DT_RIGHT;
}

CRect CXSelButton::textRectOf(int index, CDC& dc) const
{
    const XSelButtonItem& item = m_pItems[index];
    const CRect box(item.label);
    const int width = dc.GetTextExtent(CString(item.text ? item.text : "")).cx;
    const UINT align = alignmentOf(index);
    // The text may be wider than its box and then reaches past it on the side away from the
    // alignment. Text 50 wide, right-aligned in a box from 100 to 134, covers 84 to 134.
    const int left = align == DT_LEFT ? box.left : align == DT_RIGHT ? box.right - width : box.CenterPoint().x - width / 2;
    return {left, box.top, left + width, box.bottom};
}

// A label's text reaches past its box (it is not clipped): a finger on any of it means that label,
// whatever position the angle from the centre names.
int CXSelButton::labelAt(CPoint point)
{
    // The label font is selected first because the text widths measured here must match those
    // painted.
    CClientDC dc(this);
    HGDIOBJ previous = m_font ? dc.SelectObject(m_font) : nullptr;
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        CRect text = textRectOf(i, dc);
        // Allows two pixels of slack around the text; where labels overlap, the lowest enabled
        // index wins.
        text.InflateRect(2, 2);
        if (enabledAt(i) && text.PtInRect(point))
            found = i;
    }
    if (previous)
        dc.SelectObject(previous);
    return found;
}

// The two radii may differ, so labels lie on an ellipse. The sine is subtracted because screen y
// grows downwards.
CPoint CXSelButton::LabelCentre(int index) const
{
    const double angle = angleOf(index);
    return { m_centre.x + static_cast<int>(std::cos(angle) * m_layout[LabelRadiusX]),
        m_centre.y - static_cast<int>(std::sin(angle) * m_layout[LabelRadiusY]) };
}

bool CXSelButton::onKnob(CPoint point) const
{
    const double dx = point.x - m_centre.x;
    const double dy = point.y - m_centre.y;
    // Compares squares, which needs no root; a point exactly on the rim counts as on the knob.
    return dx * dx + dy * dy <= static_cast<double>(m_layout[KnobRadius]) * m_layout[KnobRadius];
}

// Finds the position nearest to the point's direction, whether or not it is enabled; callers check
// that. With 4 items and no start angle, a point straight below the centre has q at three quarters
// of a turn, leaves e at one quarter and gives item 1, as angleOf places it.
int CXSelButton::ItemAt(CPoint point) const
{
    const double dx = std::abs(point.x - m_centre.x);
    const double dy = std::abs(m_centre.y - point.y);
    double q = point.x == m_centre.x ? kHalfPi : std::atan2(dy, dx);
    // The angle so far is that of the first quadrant; these cases move it into the point's own
    // quadrant.
    if (point.y > m_centre.y)
        q = point.x < m_centre.x ? kPi + q : kTwoPi - q;
    else if (point.x < m_centre.x)
        q = kPi - q;
    else if (point.y == m_centre.y && point.x > m_centre.x)
        q = kTwoPi;
    double turned = q + m_start;
    if (turned > kTwoPi)
        turned -= kTwoPi;
    const double e = kTwoPi - turned;
    int index = static_cast<int>(e / m_step);
    // Rounds to the nearer position. Among 4 items, 330 degrees gives 3 with 60 left over, more
    // than half a step, so it becomes 4 and wraps to item 0 below.
    if (e - index * m_step > m_step / 2)
        ++index;
    return index >= count() ? 0 : index;
}

void CXSelButton::changeTo(int index)
{
    // Accepts the -1 of stepFrom as no change, and stays silent when the index is already
    // selected.
    if (index < 0 || index == m_nSelected)
        return;
    // Stored before the parent is told, so a handler that asks for the selection gets the new one.
    m_nSelected = index;
    Invalidate(FALSE);
    notifyParent();
}

void CXSelButton::notifyParent()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMHDR header {};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = 0;
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

// The centre and the knob's square follow from the client size and the knob radius, so a change of
// either must come through here. A radius of 30 in a client of 100 by 80 gives a centre of (50,
// 40) and a knob from (20, 10) to (80, 70).
void CXSelButton::refreshGeometry()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    m_centre = { client.Width() / 2, client.Height() / 2 };
    const int r = static_cast<int>(m_layout[KnobRadius]);
    m_knob = CRect(m_centre.x - r, m_centre.y - r, m_centre.x + r, m_centre.y + r);
}

void CXSelButton::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    refreshGeometry();
}

void CXSelButton::OnLButtonDown(UINT, CPoint point)
{
    if (!onKnob(point)) {
        // Outside the knob the touch selects directly, once: the label it is on, else the
        // position it points at.
        const int label = labelAt(point);
        const int index = label >= 0 ? label : ItemAt(point);
        if (enabledAt(index))
            changeTo(index);
        return;
    }
    // A press on the knob changes nothing yet: a drag may follow, or a release steps on. The
    // capture keeps both coming here when the pointer leaves the window.
    SetCapture();
    m_tracking = true;
    m_moved = false;
    SetFocus();
}

void CXSelButton::OnMouseMove(UINT, CPoint point)
{
    // The direction counts only once the pointer is off the knob; near the centre a tiny move
    // would swing it widely.
    if (!m_tracking || onKnob(point))
        return;
    const int index = ItemAt(point);
    if (enabledAt(index) && index != m_nSelected) {
        m_moved = true;
        changeTo(index);
    }
}

void CXSelButton::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    ReleaseCapture();
    m_tracking = false;
    // A plain tap steps to the next enabled item. After a drag that changed the selection, m_moved
    // prevents a further step when the pointer is let go over the knob.
    if (!m_moved && onKnob(point))
        changeTo(stepFrom(m_nSelected, 1));
    m_moved = false;
}

BOOL CXSelButton::OnMouseWheel(UINT, short delta, CPoint)
{
    // Turning the wheel forward goes to the previous enabled item, backward to the next.
    changeTo(stepFrom(m_nSelected, delta > 0 ? -1 : 1));
    return TRUE;
}

void CXSelButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_SPACE) {
        changeTo(stepFrom(m_nSelected, 1));
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

// Losing the focus in mid-drag ends the drag. The repaint is needed because the dot is drawn
// hollow only with the focus.
void CXSelButton::OnKillFocus(CWnd*)
{
    if (m_tracking)
        ReleaseCapture();
    m_tracking = false;
    Invalidate(FALSE);
}

void CXSelButton::OnPaint()
{
    CPaintDC dc(this);
    // Both painting steps below draw from the centre and knob set here; the knob comes last, so it
    // covers any label that reaches under it.
    refreshGeometry();
    CRect client;
    GetClientRect(&client);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&client, &face);
    paintLabels(dc);
    paintKnob(dc);
}

void CXSelButton::paintLabels(CDC& dc)
{
    HGDIOBJ previous = m_font ? dc.SelectObject(m_font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    const bool windowEnabled = IsWindowEnabled() != FALSE;
    const int half = static_cast<int>(m_layout[LabelWidth]) / 2;
    for (int i = 0; i < count(); ++i) {
        XSelButtonItem& item = m_pItems[i];
        const CPoint centre = LabelCentre(i);
        // Kept in the item itself for textRectOf, so touches are matched against the boxes last
        // painted.
        item.label = { centre.x - half, centre.y - m_textHeight / 2, centre.x + half, centre.y + m_textHeight / 2 };
        const double angle = angleOf(i);
        const UINT align = alignmentOf(i);
        const CString text(item.text ? item.text : "");
        CRect box(item.label);
        const UINT format = align | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
        if (!windowEnabled || item.enabled != 1) {
            // Disabled text is drawn twice, first one pixel down and right in the highlight
            // colour, then in the disabled colour, which makes it look engraved.
            CRect raised = box;
            raised.OffsetRect(1, 1);
            dc.SetTextColor(static_cast<COLORREF>(m_layout[HighlightColour]));
            dc.DrawText(text, &raised, format);
            dc.SetTextColor(static_cast<COLORREF>(m_layout[DisabledColour]));
        } else {
            dc.SetTextColor(static_cast<COLORREF>(m_layout[LabelColour]));
        }
        dc.DrawText(text, &box, format);
        if (m_layout[ShowTicks] && !text.IsEmpty()) {
            // Places the tick just outside the knob: a radius of 32 puts it 38 from the centre.
            const int r = static_cast<int>(m_layout[KnobRadius]) * 19 / 16;
            const CPoint tick { m_centre.x + static_cast<int>(std::cos(angle) * r),
                m_centre.y - static_cast<int>(std::sin(angle) * r) };
            CPen pen(PS_SOLID, 1,
                static_cast<COLORREF>(windowEnabled ? m_layout[TickColour] : m_layout[DisabledColour]));
            CPen* old = dc.SelectObject(&pen);
            // LineTo leaves out its end point, so each stroke covers three pixels and the tick is
            // a small cross centred on its point.
            dc.MoveTo(tick.x - 1, tick.y);
            dc.LineTo(tick.x + 2, tick.y);
            dc.MoveTo(tick.x, tick.y + 1);
            dc.LineTo(tick.x, tick.y - 2);
            dc.SelectObject(old);
        }
    }
    if (previous)
        dc.SelectObject(previous);
}

void CXSelButton::paintKnob(CDC& dc)
{
    CBrush black(RGB(0, 0, 0));
    CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&black);
    CPen* oldPen = dc.SelectObject(&blackPen);
    // The shadow, offset by three pixels, is drawn first so that the face covers all but its edge.
    CRect shadow = m_knob;
    shadow.OffsetRect(3, 3);
    dc.Ellipse(&shadow);
    CBrush face(static_cast<COLORREF>(m_layout[FaceColour]));
    CPen outline(PS_SOLID, 1, static_cast<COLORREF>(m_layout[OutlineColour]));
    dc.SelectObject(&face);
    dc.SelectObject(&outline);
    dc.Ellipse(&m_knob);
    const double angle = angleOf(m_nSelected);
    // The dot sits inside the rim, at 20 from the centre for a radius of 32.
    const int r = static_cast<int>(m_layout[KnobRadius]) * 5 / 8;
    const CPoint dot { m_centre.x + static_cast<int>(std::cos(angle) * r), m_centre.y - static_cast<int>(std::sin(angle) * r) };
    const COLORREF pointer
        = static_cast<COLORREF>(IsWindowEnabled() ? m_layout[PointerColour] : m_layout[DisabledColour]);
    // The dot is hollow while the knob has the focus.
    CBrush fill(GetFocus() == this ? static_cast<COLORREF>(m_layout[FaceColour]) : pointer);
    CPen ring(PS_SOLID, 1, pointer);
    dc.SelectObject(&fill);
    dc.SelectObject(&ring);
    dc.Ellipse(dot.x - kDotRadius, dot.y - kDotRadius, dot.x + kDotRadius, dot.y + kDotRadius);
    // Only the first brush and pen replaced were the context's own. They go back here, before the
    // local ones selected since are destroyed.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
