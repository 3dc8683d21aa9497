#include "app/Duve/files/CPreviewExpInfoDuve.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CPreviewExpInfoDuve, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPreviewExpInfoDuve::SetRow(int index, const CString& label, const CString& value)
{
    if (index >= 0 && index < kRows)
        m_rows[static_cast<size_t>(index)] = {label, value};
}

void CPreviewExpInfoDuve::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int height = client.Height() / kRows;
    const int valueLeft = (client.Width() / 10) * 3;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    for (int i = 0; i < kRows; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (row.label.IsEmpty())
            continue;
        CRect label(0, i * height, valueLeft, (i + 1) * height);
        dc.DrawText(row.label, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        CRect value(valueLeft, i * height, client.right, (i + 1) * height);
        dc.DrawText(":" + row.value, &value, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetBkMode(oldMode);
}

BOOL CPreviewExpInfoDuve::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
