#pragma once
// Duve's tabbed container: a plain child window holding one owner-drawn tab control and the
// modeless pages laid over it. Tells its parent with message 1344 (wParam the page) each time
// the visible page changes.

#include "app/Duve/results/CXCustomTab.h"
#include "ruro/Ruro/CBasicWnd.h"

class CXCustomSheet : public CBasicWnd {
public:
    static constexpr UINT kControlId = 0xFFFF;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent);
    void SetMargins(int left, int right, int top, int bottom);
    // The page lies above the tab control, whose painting leaves it out.
    void AddPage(CWnd* page, const CString& title);
    void RemovePage(int index) { m_tab.RemovePage(index); }
    void EnablePage(int index, BOOL enable) { m_tab.EnablePage(index, enable); }
    BOOL IsPageEnabled(int index) const { return m_tab.IsPageEnabled(index); }
    CWnd* GetPage(int index) const { return m_tab.GetPage(index); }
    void SetActivePage(int index) { m_tab.SelectPage(index); }
    int GetActiveIndex() const { return m_tab.GetCurSel(); }
    int GetPageCount() const { return m_tab.GetItemCount(); }
    void PadTitle(CString& title, int width) { m_tab.PadTitle(title, width); }
    CXCustomTab& GetTabCtrl() { return m_tab; }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CRect tabRect(int width, int height) const;

    CXCustomTab m_tab;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
};
