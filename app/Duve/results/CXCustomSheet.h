#pragma once
// Duve's tabbed container: a plain child window holding one owner-drawn tab control and the
// modeless pages laid over it. Tells its parent with message 1344 (wParam the page) each time
// the visible page changes.

#include "app/Duve/results/CXCustomTab.h"
#include "ruro/Ruro/CPageSheet.h"

class CXCustomSheet : public CPageSheet {
public:
    void SetMargins(int left, int right, int top, int bottom) { setMargins(left, right, top, bottom); }
    // The page lies above the tab control, whose painting leaves it out.
    void AddPage(CWnd* page, const CString& title);
    void RemovePage(int index) { m_tab.RemovePage(index); }
    void EnablePage(int index, BOOL enable) { m_tab.EnablePage(index, enable); }
    BOOL IsPageEnabled(int index) const { return m_tab.IsPageEnabled(index); }
    CWnd* GetPage(int index) const { return m_tab.GetPage(index); }
    int GetActiveIndex() const { return m_tab.GetCurSel(); }
    void PadTitle(CString& title, int width) { m_tab.PadTitle(title, width); }
    CXCustomTab& GetTabCtrl() { return m_tab; }

protected:
    CPageTabCtrl& tabCtrl() override { return m_tab; }
    const CPageTabCtrl& tabCtrl() const override { return m_tab; }

private:
    CXCustomTab m_tab;
};
