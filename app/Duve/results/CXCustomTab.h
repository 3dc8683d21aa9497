#pragma once
// The owner-drawn tab control of Duve's sheet: tabs that can be disabled (drawn greyed, never
// selected), pages asked before a change, and the page area below the tab row.

#include "platform/framework/CTabCtrl.h"
#include "platform/framework/MessageMap.h"

#include <memory>
#include <vector>

struct X_ITEM_DESCRIPTION {
    CWnd* m_pPage = nullptr;
    CString m_strTitle;
    COLORREF m_crTitle = 0;
    BOOL m_bEnabled = TRUE;
};

class CXCustomTab : public CTabCtrl {
public:
    static constexpr int kAppend = 1001;

    CXCustomTab();

    void AddPage(CWnd* page, const CString& title) { InsertPage(kAppend, page, title); }
    void InsertPage(int index, CWnd* page, const CString& title);
    void RemovePage(int index);
    void EnablePage(int index, BOOL enable);
    BOOL IsPageEnabled(int index) const;
    CWnd* GetPage(int index) const;
    void SelectPage(int index);
    CSize SetItemSize(int cx, int cy);
    void PadTitle(CString& title, int width);
    const CRect& GetPageRect() const { return m_rcPage; }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    void OnSelchange(NMHDR*, LRESULT* result);
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    X_ITEM_DESCRIPTION* record(int index) const;
    int rowHeight() const;
    void layOutPages();
    void validateFirstPage();
    void selectionChanged();
    static void showPage(CWnd* page, bool show);

    std::vector<std::unique_ptr<X_ITEM_DESCRIPTION>> m_items;
    CRect m_rcPage{0, 0, 100, 100};
    int m_nBorder = 2;
    int m_nLastKey = 0;
    int m_nPrevSel = 0;
    COLORREF m_crBand;
};
