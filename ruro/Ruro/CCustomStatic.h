#pragma once
// A static text with its own colours, a font made to fill its height (and a number of characters
// across its width), and its own vertical placing of the text.

#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"

class CCustomStatic : public CStatic {
public:
    enum VerticalAlign : UINT { Own = 0, Top = 1, Centre = 2, Bottom = 3, BaseLine = 4 };

    CCustomStatic();
    ~CCustomStatic() override;

    void SetTextColor(COLORREF color);
    void SetBackgroundColor(COLORREF color);
    void SetSystemColor(int nIndex);
    void SetFontName(LPCTSTR name);
    void SetWeight(int weight) { m_nWeight = weight; }
    void SetNbCaracter(UINT count) { m_nNbCaracter = count; }
    void SetVerticalAlign(UINT align);
    UINT GetVerticalAlign() const { return m_nVerticalAlign; }
    void SetBaseLineHeight(UINT height);
    // The font RecalcFont made, for telling its size.
    const CFont& font() const { return m_font; }

    HBRUSH CtlColor(CDC* dc, UINT kind);
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();

protected:
    void RecalcFont();
    void DisplayText(CDC* dc);

private:
    HBRUSH backgroundBrush(CDC* dc);
    void invalidateIfCreated();

    COLORREF m_rgbText = RGB(0, 0, 0);
    COLORREF m_rgbBack;
    CFont m_font;
    CString m_strFontName;
    int m_nWeight = 400;
    UINT m_nNbCaracter = 0;
    UINT m_nVerticalAlign = Own;
    int m_nSystemColor = COLOR_BTNFACE;
    CBrush m_brush;
    UINT m_nBaseLineHeight = 10;

    DECLARE_MESSAGE_MAP()
};
