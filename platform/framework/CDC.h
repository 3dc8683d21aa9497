#pragma once
// A device context with the MFC drawing calls over the drawing layer. Text is UTF-8 framework
// text. SelectObject hands back the previous object in a wrapper that the context owns and that
// never deletes what it wraps, as MFC's temporary objects do.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/CString.h"
#include "platform/gdi/PrinterTypes.h"

#include <memory>
#include <vector>

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)

public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    bool Attach(HDC hdc);
    HDC Detach();
    bool CreateCompatibleDC(CDC* dc);
    bool DeleteDC();
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != FALSE; }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Printing (CDCPrinting.cpp): a context for a printer by name ("WINSPOOL" or any driver but
    // "DISPLAY"), its documents and pages.
    bool CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* devMode);
    bool CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* devMode);
    int StartDoc(const DOCINFOW* info);
    int StartDoc(LPCTSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    CPen* SelectObject(CPen* pen) { return select(pen); }
    CBrush* SelectObject(CBrush* brush) { return select(brush); }
    CFont* SelectObject(CFont* font) { return select(font); }
    CBitmap* SelectObject(CBitmap* bitmap) { return select(bitmap); }
    CGdiObject* SelectObject(CGdiObject* object) { return select(object); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    // Surfaces are true colour: a palette gives the colours of DIB_PAL_COLORS tables.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    CPoint SetWindowOrg(int x, int y);
    CSize SetWindowExt(int cx, int cy);
    CPoint SetViewportOrg(int x, int y);
    CSize SetViewportExt(int cx, int cy);
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }

    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != FALSE; }
    bool LineTo(POINT point) { return LineTo(point.x, point.y); }
    bool Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count) != FALSE; }
    bool Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count) != FALSE; }
    bool Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b) != FALSE; }
    bool Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    bool Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b) != FALSE; }
    bool Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    bool RoundRect(LPCRECT rect, POINT corner)
    {
        return ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y) != FALSE;
    }
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FillSolidRect(LPCRECT rect, COLORREF color) { ::FillSolidRect(m_hDC, rect, color); }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) { ::Draw3dRect(m_hDC, rect, topLeft, bottomRight); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    bool DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags) != FALSE; }
    bool FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush) != FALSE; }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    bool PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop) != FALSE; }
    bool BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
        DWORD rop);

    bool TextOut(int x, int y, const CString& text);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    bool GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics) != FALSE; }

    HDC m_hDC = nullptr;

private:
    template <class T>
    T* select(T* object)
    {
        return temporary<T>(::SelectObject(m_hDC, object ? object->GetSafeHandle() : nullptr));
    }
    template <class T>
    T* temporary(HGDIOBJ handle)
    {
        if (!handle)
            return nullptr;
        auto wrapper = std::make_unique<T>();
        wrapper->m_hObject = handle;
        T* result = wrapper.get();
        m_temporaries.push_back(std::move(wrapper));
        return result;
    }

    std::vector<std::unique_ptr<CGdiObject>> m_temporaries;
};
