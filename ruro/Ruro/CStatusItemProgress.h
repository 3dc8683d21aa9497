#pragma once
// Segmented gauges of a status bar pane: one colour, or red, yellow and green bands with an
// optional percentage beside them.

#include "ruro/Ruro/CStatusItem.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CPen.h"

class CStatusItemProgress : public CStatusItem {
public:
    CStatusItemProgress(UINT id, UINT width, UINT maxPos, COLORREF color, UINT segments);

    void DrawItem(CDC* pDC, CRect& rect) override;
    BOOL IncPos();
    BOOL ChangePos(int position);
    void ChangeMaxPos(UINT maxPos);
    int ReturnPos() const { return m_nPos; }
    UINT ReturnPercentage() const;

protected:
    // Segments drawn full; a small non-zero position shows one.
    int filledSegments() const;
    int segmentWidth(const CRect& rect) const;
    CRect segmentRect(const CRect& rect, int index) const;

    UINT m_nMaxPos;
    int m_nPos = 0;
    COLORREF m_rgbColor;
    CPen m_pen;
    CBrush m_brush;
    UINT m_nSegments;
};

class CStatusItemColorProgress : public CStatusItemProgress {
public:
    enum Style : UINT { Rectangles = 1, Rounded = 2, Percentage = 4 };

    CStatusItemColorProgress(UINT id, UINT width, UINT maxPos, UINT segments, UINT firstYellow, UINT firstGreen);

    void DrawItem(CDC* pDC, CRect& rect) override;
    void ChangeStyle(UINT style) { m_nStyle = style; }
    UINT GetStyle() const { return m_nStyle; }
    void ChangeTextPos(BOOL right) { m_bTextRight = right; }
    void ChangeTextColor(COLORREF color) { m_rgbText = color; }
    void ChangeTextSize(UINT width) { m_nTextWidth = width; }
    void ChangeGreenColor(COLORREF color) { m_rgbGreen = color; }
    void SetFontPercentage(CFont* font) { m_pFontPercentage = font; }
    COLORREF bandColour(int segment) const;
    CString percentageText() const;

private:
    CRect drawPercentage(CDC* pDC, const CRect& rect);
    void drawSegment(CDC* pDC, const CRect& segment, COLORREF colour, bool filled);

    UINT m_nStyle = Rounded;
    BOOL m_bTextRight = 1;
    COLORREF m_rgbText = RGB(0, 0, 0);
    UINT m_nTextWidth = 0;
    UINT m_nFirstYellow;
    UINT m_nFirstGreen;
    COLORREF m_rgbGreen = RGB(0, 255, 0);
    CFont* m_pFontPercentage = nullptr;
};
