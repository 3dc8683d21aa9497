/*
 * Wraps two device context handles: m_hDC takes the output and m_hAttribDC answers questions such
 * as text size. They are the same after Attach but can differ, so state setters go through onBoth,
 * and calls that move the current position repeat the move on the attribute context. Selected
 * objects come back as wrappers from temporary, which this object releases when it is destroyed.
 */
#include "platform/framework/CDC.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC()
{
    // The wrappers do not own their GDI objects; detaching them first keeps their destruction from
    // deleting objects still in use elsewhere.
    for (auto& wrapper : m_temporaries)
        wrapper->Detach();
}

bool CDC::Attach(HDC hdc)
{
    m_hDC = hdc;
    m_hAttribDC = hdc;
    return hdc != nullptr;
}

HDC CDC::Detach()
{
    m_hAttribDC = nullptr;
    // Both members end up null, but just the output handle is returned, so an attribute context
    // that differs must be kept by the caller.
    return std::exchange(m_hDC, nullptr);
}

bool CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

bool CDC::DeleteDC()
{
    // The handle is detached before deletion, so the wrapper never keeps a deleted one, and a
    // second call returns false.
    HDC hdc = Detach();
    return hdc && ::DeleteDC(hdc);
}

int CDC::SaveDC()
{
    int saved = m_hAttribDC ? ::SaveDC(m_hAttribDC) : 0;
    // Two separate contexts can be at different save levels, so no single number fits both. The
    // result is then -1, which RestoreDC takes as the latest save on each.
    if (m_hDC && m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        saved = -1;
    return saved;
}

bool CDC::RestoreDC(int saved)
{
    bool restored = true;
    if (m_hDC && m_hDC != m_hAttribDC)
        restored = ::RestoreDC(m_hDC, saved) != FALSE;
    if (m_hAttribDC)
        restored = ::RestoreDC(m_hAttribDC, saved) != FALSE && restored;
    return restored;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return onBoth<HGDIOBJ>([&](HDC hdc) { return ::SelectObject(hdc, object); });
}

CGdiObject* CDC::SelectStockObject(int index) { return temporary<CGdiObject>(SelectObject(::GetStockObject(index))); }

COLORREF CDC::SetTextColor(COLORREF color)
{
    return onBoth<COLORREF>([&](HDC hdc) { return ::SetTextColor(hdc, color); });
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return onBoth<COLORREF>([&](HDC hdc) { return ::SetBkColor(hdc, color); });
}

int CDC::SetBkMode(int mode)
{
    return onBoth<int>([&](HDC hdc) { return ::SetBkMode(hdc, mode); });
}

UINT CDC::SetTextAlign(UINT align)
{
    return onBoth<UINT>([&](HDC hdc) { return ::SetTextAlign(hdc, align); });
}

int CDC::SetROP2(int mode)
{
    return onBoth<int>([&](HDC hdc) { return ::SetROP2(hdc, mode); });
}

int CDC::SetMapMode(int mode)
{
    return onBoth<int>([&](HDC hdc) { return ::SetMapMode(hdc, mode); });
}

int CDC::SetArcDirection(int direction)
{
    return onBoth<int>([&](HDC hdc) { return ::SetArcDirection(hdc, direction); });
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return onBoth<CPoint>([&](HDC hdc) {
        // Starts at zero, so a failed call reports the origin (0, 0) and not stray memory.
        POINT old{};
        ::SetWindowOrgEx(hdc, x, y, &old);
        return CPoint(old);
    });
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return onBoth<CSize>([&](HDC hdc) {
        SIZE old{};
        ::SetWindowExtEx(hdc, cx, cy, &old);
        return CSize(old);
    });
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return onBoth<CPoint>([&](HDC hdc) {
        POINT old{};
        ::SetViewportOrgEx(hdc, x, y, &old);
        return CPoint(old);
    });
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return onBoth<CSize>([&](HDC hdc) {
        SIZE old{};
        ::SetViewportExtEx(hdc, cx, cy, &old);
        return CSize(old);
    });
}

CPoint CDC::MoveTo(int x, int y)
{
    return onBoth<CPoint>([&](HDC hdc) {
        POINT old{};
        ::MoveToEx(hdc, x, y, &old);
        return CPoint(old);
    });
}

bool CDC::LineTo(int x, int y)
{
    // LineTo moves the current position of the output context alone; the attribute context is
    // moved to the same end point without drawing.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y) != FALSE;
}

bool CDC::ArcTo(LPCRECT rect, POINT start, POINT end)
{
    bool drawn = ::ArcTo(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) != FALSE;
    // The arc stops where the ray through end meets the ellipse, which need not be end itself, so
    // the new position is read back from the output context.
    POINT position{};
    if (m_hAttribDC && m_hAttribDC != m_hDC && ::GetCurrentPositionEx(m_hDC, &position))
        ::MoveToEx(m_hAttribDC, position.x, position.y, nullptr);
    return drawn;
}

bool CDC::AngleArc(int x, int y, int radius, float startAngle, float sweepAngle)
{
    bool drawn = ::AngleArc(m_hDC, x, y, static_cast<DWORD>(radius), startAngle, sweepAngle) != FALSE;
    // The end point follows from the angles, so it too is read back and not computed here.
    POINT position{};
    if (m_hAttribDC && m_hAttribDC != m_hDC && ::GetCurrentPositionEx(m_hDC, &position))
        ::MoveToEx(m_hAttribDC, position.x, position.y, nullptr);
    return drawn;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Turns a size into edges, with right and bottom exclusive: x 10, y 20, cx 30, cy 40 gives
    // (10, 20, 40, 60).
    CRect rect(x, y, x + cx, y + cy);
    ::FillSolidRect(m_hDC, &rect, color);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // A null source suits raster operations that read none, such as PATCOPY or BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop) != FALSE;
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
    DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth, srcHeight,
               rop) != FALSE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOutA(m_hDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* dx)
{
    return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, dx);
}

// The packed result's low word is a signed width, its high word the height.
CSize CDC::TabbedTextOut(int x, int y, LPCTSTR text, int count, int stopCount, const INT* stops, int origin)
{
    auto packed = ::TabbedTextOutA(m_hDC, x, y, text, count, stopCount, stops, origin);
    // A packed 0x0010FFF6 gives a width of -10 and a height of 16; without the SHORT cast the
    // width would read 65526.
    return CSize(static_cast<SHORT>(LOWORD(static_cast<DWORD>(packed))), HIWORD(static_cast<DWORD>(packed)));
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    // The rectangle can be written to: with DT_CALCRECT the text is measured into it and not
    // drawn.
    return ::DrawTextA(m_hDC, text, count, rect, format);
}

BOOL CDC::GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width, int height)
{
    return ::GrayStringA(m_hDC, brush ? static_cast<HBRUSH>(*brush) : nullptr, output, data, count, x, y, width, height);
}

int CDC::Escape(int escape, int inputSize, LPCSTR input, LPVOID output)
{
    return ::Escape(m_hDC, escape, inputSize, input, output);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    // Stays 0 by 0 if the measuring call fails.
    SIZE size{};
    ::GetTextExtentPoint32A(m_hAttribDC, text, count, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR text, int count, int stopCount, const INT* stops) const
{
    auto packed = ::GetTabbedTextExtentA(m_hAttribDC, text, count, stopCount, stops);
    // The width is in the low word and the height in the high one: 0x00100064 is 100 by 16.
    return CSize(LOWORD(packed), HIWORD(packed));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    // The palette is selected into the output context alone, unlike the objects that pass through
    // onBoth.
    auto old = ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground);
    return temporary<CPalette>(old);
}
