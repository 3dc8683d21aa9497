#pragma once
// An icon with a word-wrapped caption below it; a click is reported to the parent.

#include "platform/framework/CFont.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <utility>

class CIconText : public CWnd {
public:
    // Sent to the parent when the left button goes down in the control.
    static constexpr UINT kClicked = 100;

    CIconText(HICON hIcon, LPCTSTR caption, UINT nIconSize);
    ~CIconText() override;

    BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style);
    void SetFont(CFont* font) { m_pFont = font; }
    COLORREF ChangeBkColor(COLORREF color) { return std::exchange(m_rgbBack, color); }
    COLORREF ChangeTextColor(COLORREF color) { return std::exchange(m_rgbText, color); }
    BOOL GetIconText(CString& text) const
    {
        text = m_strCaption;
        return TRUE;
    }

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

private:
    HICON m_hIcon = nullptr;
    CString m_strCaption;
    UINT m_nIconSize = 0;
    CFont* m_pFont = nullptr;
    COLORREF m_rgbBack = RGB(255, 255, 255);
    COLORREF m_rgbText = RGB(0, 0, 0);

    DECLARE_MESSAGE_MAP()
};
