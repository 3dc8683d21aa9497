#pragma once
// The body of a custom sheet: a plain child window around an owner-drawn page tab control placed
// within margins, the parent told of each page change (PAGE_WM_SELECTED, wParam the new page), and
// Ctrl+Tab and Ctrl+Shift+Tab stepping through the pages from the sheet or any of its pages. Each
// sheet keeps its own tab control.

#include "ruro/Ruro/CBasicWnd.h"
#include "ruro/Ruro/CPageTabCtrl.h"

class CPageSheet : public CBasicWnd {
public:
    static constexpr UINT kTabId = 0xFFFF;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent);
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int GetPageCount() const { return tabCtrl().GetItemCount(); }
    void SetActivePage(int index) { tabCtrl().SelectPage(index); }

protected:
    virtual CPageTabCtrl& tabCtrl() = 0;
    virtual const CPageTabCtrl& tabCtrl() const = 0;

    void setMargins(int left, int right, int top, int bottom);
    // The main frame's accelerators first when `translateAccel`, then Ctrl+Tab (forward) and
    // Ctrl+Shift+Tab (back), wrapping at both ends or, when given, handing the focus to `passFocus`
    // there. TRUE when the message was taken.
    BOOL translateSheetKeys(MSG* msg, BOOL translateAccel, CWnd* passFocus);

    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnPageSelected(WPARAM wParam, LPARAM lParam);

    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    CWnd* m_pPassFocusWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    CRect tabRect(int width, int height) const;

    friend BOOL translatePageMessage(CWnd& page, MSG* msg, BOOL translateAccel);
};

// A page of a sheet: a control child of the sheet, hidden until the sheet shows it.
void setSheetPageStyle(CREATESTRUCTW& cs);
// What a page does with a message before its dialog does: the sheet's keys (wrapping at both ends,
// never passing the focus on), then the sheet's dialog navigation. TRUE when the message was taken;
// FALSE too when the page is in no sheet.
BOOL translatePageMessage(CWnd& page, MSG* msg, BOOL translateAccel);
