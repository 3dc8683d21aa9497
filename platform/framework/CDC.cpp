#include "platform/framework/CDC.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC()
{
    for (auto& wrapper : m_temporaries)
        wrapper->Detach();
}

bool CDC::Attach(HDC hdc)
{
    m_hDC = hdc;
    return hdc != nullptr;
}

HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

bool CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

bool CDC::DeleteDC()
{
    HDC hdc = Detach();
    return hdc && ::DeleteDC(hdc);
}

CGdiObject* CDC::SelectStockObject(int index) { return temporary<CGdiObject>(::SelectObject(m_hDC, ::GetStockObject(index))); }

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old;
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old;
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old;
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    CRect rect(x, y, x + cx, y + cy);
    ::FillSolidRect(m_hDC, &rect, color);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop) != FALSE;
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
    DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth, srcHeight,
               rop) != FALSE;
}

bool CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOutA(m_hDC, x, y, text.GetString(), text.GetLength()) != FALSE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawTextA(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    SIZE size;
    ::GetTextExtentPoint32A(m_hDC, text.GetString(), text.GetLength(), &size);
    return size;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    auto old = ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground);
    return temporary<CPalette>(old);
}
