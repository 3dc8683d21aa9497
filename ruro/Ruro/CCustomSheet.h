#pragma once
// A tabbed sheet of modeless dialog pages, without the framework's property sheet: a plain child
// window around a CCustomTab. The parent hears of each page change (1344, wParam the new page).

#include "ruro/Ruro/CBasicWnd.h"
#include "ruro/Ruro/CCustomPage.h"
#include "ruro/Ruro/CCustomTab.h"

class CCustomSheet : public CBasicWnd {
public:
    static constexpr UINT kTabId = 0xFFFF;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent);
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Margins of the tab control in the sheet: left a.cx, right a.cy, top b.cx, bottom b.cy.
    void SetTabSize(CSize a, CSize b);

    void AddPage(CCustomPage* pPage, const CString& title) { m_tab.AddPage(pPage, title); }
    void InsertPage(int nIndex, CCustomPage* pPage, const CString& title) { m_tab.InsertPage(nIndex, pPage, title); }
    void ModifyPage(int nIndex, CCustomPage* pPage, const CString& title) { m_tab.ModifyPage(nIndex, pPage, title); }
    void RemovePage(int nIndex) { m_tab.RemovePage(nIndex); }
    CCustomPage* GetPage(int nIndex) const { return m_tab.GetPage(nIndex); }
    int GetPageCount() const { return m_tab.GetItemCount(); }
    void SetActivePage(int nIndex) { m_tab.SetCurSel(nIndex); }
    int GetActivePage() const { return m_tab.GetCurSel(); }
    void SetPageTitleText(int nIndex, const CString& text, BOOL bSecond) { m_tab.SetPageTitleText(nIndex, text, bSecond); }
    void GetPageTitleText(int nIndex, CString* text, BOOL bSecond) const { m_tab.GetPageTitleText(nIndex, text, bSecond); }
    void SetPageTitleForgroundColor(int nIndex, COLORREF colour, BOOL bSecond)
    {
        m_tab.SetPageTitleForgroundColor(nIndex, colour, bSecond);
    }
    COLORREF GetPageTitleForgroundColor(int nIndex, BOOL bSecond) const
    {
        return m_tab.GetPageTitleForgroundColor(nIndex, bSecond);
    }
    void SetPageTitleTextVisible(int nIndex, BOOL visible, BOOL bSecond)
    {
        m_tab.SetPageTitleTextVisible(nIndex, visible, bSecond);
    }
    BOOL GetPageTitleTextVisible(int nIndex, BOOL bSecond) const { return m_tab.GetPageTitleTextVisible(nIndex, bSecond); }
    void EnablePage(int nIndex, BOOL enable) { m_tab.EnablePage(nIndex, enable); }
    void SetTitleTextToMinLength(CString& text, long nMinWidth) { m_tab.SetTitleTextToMinLength(text, nMinWidth); }
    BOOL SetTitleImage(int nIndex, CImageList* pList, int nShow)
    {
        m_tab.SetTitleImage(nIndex, pList, nShow);
        return TRUE;
    }
    CCustomTab* GetTabControl() { return &m_tab; }
    // Tab height 2.4 times the tab control's font height.
    void ResizeTabs();
    void SetPassFocusWindow(CWnd* window) { m_pPassFocusWnd = window; }
    void SetTranslateAcceleratorState(BOOL on) { m_bTranslateAccel = on; }

    BOOL m_bTranslateAccel = TRUE;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnPageSelected(WPARAM wParam, LPARAM lParam);

    CCustomTab m_tab;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    CWnd* m_pPassFocusWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    CRect tabRect(int width, int height) const;
};
