#pragma once
// A device context with the MFC drawing calls over the drawing layer. Text is UTF-8 framework
// text. As in MFC, drawing goes to m_hDC and measuring and attribute queries read m_hAttribDC;
// they are one context unless a derived class (a preview, a metafile) sets them apart, and the
// output members are virtual so that it can take them over. SelectObject hands back the previous object in a wrapper that the context owns and that
// never deletes what it wraps, as MFC's temporary objects do.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPalette.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/CString.h"
#include "platform/gdi/PrinterApi.h"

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
    // Both the output and the attribute context.
    bool Attach(HDC hdc);
    HDC Detach();
    // The context drawing goes to, and the one measurements and attribute queries read, when they
    // differ (a preview or metafile context draws on one and measures on the other).
    virtual void SetOutputDC(HDC hdc) { m_hDC = hdc; }
    virtual void SetAttribDC(HDC hdc) { m_hAttribDC = hdc; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    bool CreateCompatibleDC(CDC* dc);
    bool DeleteDC();
    // With two contexts, -1: the only level both can be restored to.
    int SaveDC();
    bool RestoreDC(int saved);
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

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
    virtual int Escape(int escape, int inputSize, LPCSTR input, LPVOID output);

    // Selections and attributes go to both contexts; the result is the attribute context's.
    CPen* SelectObject(CPen* pen) { return select(pen); }
    CBrush* SelectObject(CBrush* brush) { return select(brush); }
    virtual CFont* SelectObject(CFont* font) { return select(font); }
    // A bitmap can be in one context only: the output one.
    CBitmap* SelectObject(CBitmap* bitmap)
    {
        return temporary<CBitmap>(::SelectObject(m_hDC, bitmap ? bitmap->GetSafeHandle() : nullptr));
    }
    CGdiObject* SelectObject(CGdiObject* object) { return select(object); }
    HGDIOBJ SelectObject(HGDIOBJ object);
    virtual CGdiObject* SelectStockObject(int index);
    // Surfaces are true colour: a palette gives the colours of DIB_PAL_COLORS tables.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }

    virtual COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int mode);
    UINT SetTextAlign(UINT align);
    int SetROP2(int mode);
    virtual int SetMapMode(int mode);
    virtual CPoint SetWindowOrg(int x, int y);
    virtual CSize SetWindowExt(int cx, int cy);
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CSize SetViewportExt(int cx, int cy);
    int SetArcDirection(int direction);
    int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hAttribDC, points, count); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hAttribDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }

    // Clipping is the output context's.
    virtual int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    virtual int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    virtual int SelectClipRgn(CRgn* region)
    {
        return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr);
    }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    // The position moves on both contexts; lines are drawn on the output one.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    bool LineTo(int x, int y);
    bool LineTo(POINT point) { return LineTo(point.x, point.y); }
    bool Arc(LPCRECT rect, POINT start, POINT end)
    {
        return ::Arc(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) != FALSE;
    }
    bool Chord(LPCRECT rect, POINT start, POINT end)
    {
        return ::Chord(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) != FALSE;
    }
    bool Pie(LPCRECT rect, POINT start, POINT end)
    {
        return ::Pie(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) != FALSE;
    }
    bool ArcTo(LPCRECT rect, POINT start, POINT end);
    bool AngleArc(int x, int y, int radius, float startAngle, float sweepAngle);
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

    // Text output goes to the output context; measuring reads the attribute context.
    virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* dx);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const INT* dx)
    {
        return ExtTextOut(x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
    }
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR text, int count, int stopCount, const INT* stops, int origin);
    CSize TabbedTextOut(int x, int y, const CString& text, int stopCount, const INT* stops, int origin)
    {
        return TabbedTextOut(x, y, text.GetString(), text.GetLength(), stopCount, stops, origin);
    }
    virtual int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }
    virtual BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
        int height);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR text, int count, int stopCount, const INT* stops) const;
    bool GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hAttribDC, metrics) != FALSE; }

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

private:
    template <class T>
    T* select(T* object)
    {
        return temporary<T>(SelectObject(object ? object->GetSafeHandle() : nullptr));
    }
    // Applies a setter to the output context, then the attribute context, and answers the latter's.
    template <typename Result, typename Set>
    Result onBoth(Set set)
    {
        Result result{};
        if (m_hDC && m_hDC != m_hAttribDC)
            result = set(m_hDC);
        if (m_hAttribDC)
            result = set(m_hAttribDC);
        return result;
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
