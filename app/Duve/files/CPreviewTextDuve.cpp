#include "app/Duve/files/CPreviewTextDuve.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

#include <algorithm>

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
    const int height = std::max(1, client.Height() / static_cast<int>(m_lines.size()));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    // A line wider than the pane goes on in the rows below it, so that a reason is never cut.
    int top = 0;
    for (const CString& line : m_lines) {
        CRect needed(0, 0, client.right, 0);
        dc.DrawText(line, &needed, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        const int rows = std::max(1, (needed.Height() + height - 1) / height);
        CRect place(0, top + (rows * height - needed.Height()) / 2, client.right, top + rows * height);
        dc.DrawText(line, &place, DT_WORDBREAK | DT_NOPREFIX);
        top += rows * height;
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
