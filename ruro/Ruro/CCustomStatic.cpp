/*
 * Draws a static in one of two modes. With the Own alignment the control paints itself and only
 * takes its colours and brush from CtlColor; with another alignment OnPaint fills the background
 * and DisplayText places the text. Both modes get their colours from backgroundBrush. The colour
 * and placement setters store a value and ask for a repaint, while the font is rebuilt on
 * creation, on a resize and on a new font name.
 */
#include "ruro/Ruro/CCustomStatic.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CCustomStatic, CStatic)
    DUVE_ON_MESSAGE_CALL(WM_REFLECT_BASE + WM_CTLCOLORSTATIC,
        return reinterpret_cast<LRESULT>(self->CtlColor(duveTemporaryDC(reinterpret_cast<HDC>(wParam)), 6));)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCustomStatic::CCustomStatic() : m_rgbBack(::GetSysColor(COLOR_BTNFACE)) { SetSystemColor(COLOR_BTNFACE); }

CCustomStatic::~CCustomStatic() = default;

void CCustomStatic::invalidateIfCreated()
{
    if (GetSafeHwnd())
        Invalidate();
}

void CCustomStatic::SetTextColor(COLORREF color)
{
    m_rgbText = color;
    invalidateIfCreated();
}

void CCustomStatic::SetBackgroundColor(COLORREF color)
{
    m_rgbBack = color;
    invalidateIfCreated();
}

// Index 0 switches to the custom colour, so COLOR_SCROLLBAR, which is also 0, cannot be chosen.
// The brush takes m_rgbBack as it stands now: set the background colour before calling this with
// 0.
void CCustomStatic::SetSystemColor(int nIndex)
{
    m_nSystemColor = nIndex;
    if (nIndex == 0) {
        m_brush.DeleteObject();
        m_brush.CreateSolidBrush(m_rgbBack);
    }
    invalidateIfCreated();
}

void CCustomStatic::SetFontName(LPCTSTR name)
{
    m_strFontName = name;
    RecalcFont();
}

void CCustomStatic::SetVerticalAlign(UINT align)
{
    // Own is refused too, so this setter cannot bring back the control's own drawing.
    if (align < Top || align > BaseLine)
        return;
    m_nVerticalAlign = align;
    invalidateIfCreated();
}

void CCustomStatic::SetBaseLineHeight(UINT height)
{
    m_nBaseLineHeight = height;
    invalidateIfCreated();
}

void CCustomStatic::RecalcFont()
{
    // The weight and character count setters only store their values, which take effect the next
    // time this runs past this test.
    if (m_strFontName.IsEmpty() || !GetSafeHwnd())
        return;
    m_font.DeleteObject();
    CRect client;
    GetClientRect(&client);
    // A client 200 wide with 20 characters asks for an average width of 10; a count of 0 passes
    // width 0, which leaves the choice to the font mapper.
    const int width = m_nNbCaracter ? client.Width() / static_cast<int>(m_nNbCaracter) : 0;
    m_font.CreateFont(client.Height(), width, 0, 0, m_nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, m_strFontName);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
}

HBRUSH CCustomStatic::backgroundBrush(CDC* dc)
{
    dc->SetTextColor(m_rgbText);
    if (m_nSystemColor != 0) {
        dc->SetBkColor(::GetSysColor(m_nSystemColor));
        // System brushes belong to the system and must not be deleted; m_brush below belongs to
        // this object.
        return ::GetSysColorBrush(m_nSystemColor);
    }
    dc->SetBkColor(m_rgbBack);
    return m_brush;
}

HBRUSH CCustomStatic::CtlColor(CDC* dc, UINT)
{
    HBRUSH brush = backgroundBrush(dc);
    if (m_nVerticalAlign == Own)
        return brush;
    // The text is placed by OnPaint; the static itself draws nothing over it.
    dc->SetTextAlign(TA_BOTTOM);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// The window layer's static does not leave its text out for a bottom-aligned DC: the placed text
// is painted here instead of from the colour message.
void CCustomStatic::OnPaint()
{
    if (m_nVerticalAlign == Own) {
        Default();
        return;
    }
    CPaintDC dc(this);
    HBRUSH brush = backgroundBrush(&dc);
    // The PATCOPY fill in DisplayText uses the brush selected here.
    HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), brush);
    DisplayText(&dc);
    ::SelectObject(dc.GetSafeHdc(), previous);
}

void CCustomStatic::DisplayText(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->PatBlt(client.left, client.top, client.Width(), client.Height(), PATCOPY);
    HFONT font = GetFontHandle();
    HGDIOBJ previousFont = font ? ::SelectObject(dc->GetSafeHdc(), font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2 in these two bits.
    const DWORD horizontal = GetStyle() & 0x3;
    const CString text = GetWindowText();
    if (m_nVerticalAlign == BaseLine) {
        UINT align = TA_BASELINE | TA_LEFT;
        int x = client.left;
        if (horizontal == SS_CENTER) {
            align = TA_BASELINE | TA_CENTER;
            x = client.left + client.Width() / 2;
        } else if (horizontal == SS_RIGHT) {
            align = TA_BASELINE | TA_RIGHT;
            x = client.right;
        }
        dc->SetTextAlign(align);
        // The height counts up from the bottom: bottom 40 and height 10 put the baseline at y 30.
        dc->TextOut(x, client.bottom - static_cast<int>(m_nBaseLineHeight), text);
    } else {
        UINT format = DT_SINGLELINE | (horizontal == SS_CENTER ? DT_CENTER : horizontal == SS_RIGHT ? DT_RIGHT : DT_LEFT);
        format |= m_nVerticalAlign == Top ? DT_TOP : m_nVerticalAlign == Centre ? DT_VCENTER : DT_BOTTOM;
        // DrawText does its own placing and needs the default alignment on the DC.
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->DrawText(text, &client, format);
    }
    if (previousFont)
        ::SelectObject(dc->GetSafeHdc(), previousFont);
}

int CCustomStatic::OnCreate(LPCREATESTRUCT create)
{
    if (CStatic::OnCreate(create) == -1)
        return -1;
    // Applies a font name that was set before the window existed.
    RecalcFont();
    return 0;
}

void CCustomStatic::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    RecalcFont();
}
