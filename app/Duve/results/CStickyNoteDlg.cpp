/*
 * Paints a framed text note in the system's tooltip colours. The constructor makes the background
 * brush, the erase handler fills with it, and the paint handler then draws the frame and the
 * wrapped text. SetText only stores the string, so a visible note shows a new text at its next
 * repaint.
 */
#include "app/Duve/results/CStickyNoteDlg.h"

#include "app/Duve/results/ResultsResource.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CStickyNoteDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStickyNoteDlg::CStickyNoteDlg(CWnd* parent) : CDialog(IDD_STICKY_NOTE, parent)
{
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
}

BOOL CStickyNoteDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_STICKY_NOTE, parent);
}

BOOL CStickyNoteDlg::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillRect(&clip, &m_brush);
    // TRUE tells Windows that the erasing is done.
    return TRUE;
}

void CStickyNoteDlg::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF oldBack = dc.SetBkColor(::GetSysColor(COLOR_INFOBK));
    const COLORREF oldText = dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    CRect rect;
    GetClientRect(&rect);
    CBrush frame;
    frame.CreateSolidBrush(::GetSysColor(COLOR_WINDOWFRAME));
    dc.FrameRect(&rect, &frame);
    // The text keeps 6 pixels clear of the frame: a 200 by 80 client area leaves 188 by 68.
    rect.DeflateRect(6, 6);
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter.
    dc.DrawText(m_strText, &rect, DT_WORDBREAK | DT_NOPREFIX);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}
