#include "ruro/Ruro/CIconText.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CIconText, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CIconText::CIconText(HICON hIcon, LPCTSTR caption, UINT nIconSize)
    : m_hIcon(hIcon), m_strCaption(caption), m_nIconSize(nIconSize)
{
}

CIconText::~CIconText() = default;

BOOL CIconText::Create(CWnd* parent, const RECT& rect, UINT id, DWORD style)
{
    return CWnd::Create(nullptr, "", style | WS_CHILD, rect, parent, id);
}

void CIconText::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_rgbBack);
    const int size = static_cast<int>(m_nIconSize);
    // The icon ends at the vertical middle, the caption fills the lower half.
    if (m_hIcon)
        ::DrawIconEx(dc.GetSafeHdc(), client.Width() / 2 - size / 2, client.Height() / 2 - size, m_hIcon, 0, 0, 0,
            nullptr, DI_NORMAL);
    CFont* previous = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_rgbText);
    CRect text(10, 10 + (client.Height() - 20) / 2, client.Width() - 10, client.Height() - 10);
    dc.DrawText(m_strCaption, &text, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
    if (previous)
        dc.SelectObject(previous);
}

void CIconText::OnLButtonDown(UINT, CPoint)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kClicked, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    Default();
}
