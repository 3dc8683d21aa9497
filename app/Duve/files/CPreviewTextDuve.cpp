#include "app/Duve/files/CPreviewTextDuve.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CPreviewTextDuve, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPreviewTextDuve::SetLine(int index, const CString& text)
{
    if (index >= 0 && index < static_cast<int>(m_lines.size()))
        m_lines[static_cast<size_t>(index)] = text;
}

CString CPreviewTextDuve::GetLine(int index) const
{
    return index >= 0 && index < kLines ? m_lines[static_cast<size_t>(index)] : CString();
}

void CPreviewTextDuve::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int height = client.Height() / static_cast<int>(m_lines.size());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        CRect row(0, static_cast<int>(i) * height, client.right, static_cast<int>(i + 1) * height);
        dc.DrawText(m_lines[i], &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetBkMode(oldMode);
}

BOOL CPreviewTextDuve::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
