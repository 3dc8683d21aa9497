#pragma once
// A tabbed sheet of modeless dialog pages, without the framework's property sheet: a plain child
// window around a CCustomTab. The parent hears of each page change (1344, wParam the new page).

#include "ruro/Ruro/CCustomPage.h"
#include "ruro/Ruro/CCustomTab.h"
#include "ruro/Ruro/CPageSheet.h"

class CCustomSheet : public CPageSheet {
public:
    // Margins of the tab control in the sheet: left a.cx, right a.cy, top b.cx, bottom b.cy.
    void SetTabSize(CSize a, CSize b) { setMargins(a.cx, a.cy, b.cx, b.cy); }

    void AddPage(CCustomPage* pPage, const CString& title) { m_tab.AddPage(pPage, title); }
    void InsertPage(int nIndex, CCustomPage* pPage, const CString& title) { m_tab.InsertPage(nIndex, pPage, title); }
    void ModifyPage(int nIndex, CCustomPage* pPage, const CString& title) { m_tab.ModifyPage(nIndex, pPage, title); }
    void RemovePage(int nIndex) { m_tab.RemovePage(nIndex); }
    CCustomPage* GetPage(int nIndex) const { return m_tab.GetPage(nIndex); }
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

protected:
    CPageTabCtrl& tabCtrl() override { return m_tab; }
    const CPageTabCtrl& tabCtrl() const override { return m_tab; }

    CCustomTab m_tab;
};
