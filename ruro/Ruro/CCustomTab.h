#pragma once
// The owner-drawn tab control of a custom sheet: one or two coloured title lines (or a title and
// a picture) per tab, tabs that can be disabled (the selection skips them), pages asked before a
// switch and kept in the area below the tab row.

#include "platform/framework/CImageList.h"
#include "platform/framework/CTabCtrl.h"
#include "platform/framework/MessageMap.h"

#include <memory>
#include <vector>

class CCustomPage;

struct CTabPageInfo {
    CCustomPage* pPage = nullptr;
    CString strTitle[2];
    COLORREF crTitle[2] = {0, 0};
    BOOL bEnabled = TRUE;
    BOOL bShowImage = FALSE;
    BOOL bVisible[2] = {TRUE, TRUE};
};

class CCustomTab : public CTabCtrl {
public:
    static constexpr int kAppend = 1001;

    CCustomTab();

    void AddPage(CCustomPage* pPage, const CString& title) { InsertPage(kAppend, pPage, title); }
    // Past the last page: appended.
    void InsertPage(int nIndex, CCustomPage* pPage, const CString& title);
    void ModifyPage(int nIndex, CCustomPage* pPage, const CString& title);
    void RemovePage(int nIndex);
    void SetPageTitleText(int nIndex, const CString& text, BOOL bSecond);
    void GetPageTitleText(int nIndex, CString* text, BOOL bSecond) const;
    void SetPageTitleForgroundColor(int nIndex, COLORREF colour, BOOL bSecond);
    COLORREF GetPageTitleForgroundColor(int nIndex, BOOL bSecond) const;
    void SetPageTitleTextVisible(int nIndex, BOOL visible, BOOL bSecond);
    BOOL GetPageTitleTextVisible(int nIndex, BOOL bSecond) const;
    void EnablePage(int nIndex, BOOL enable);
    BOOL IsPageEnabled(int nIndex) const;
    void SetCurSel(int nIndex);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CSize SetItemSize(CSize size);
    CCustomPage* GetPage(int nIndex) const;
    void SetBkColor(COLORREF colour) { m_crBack = colour; }
    void SetTitleTextToMinLength(CString& text, long nMinWidth);
    BOOL SetTitleImage(int nIndex, CImageList* pList, int nShow);
    const CRect& GetPageRect() const { return m_rcPage; }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    void ResizeAllPage();

    void OnSelchange(NMHDR*, LRESULT* result);
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

    std::vector<std::unique_ptr<CTabPageInfo>> m_arrPages;
    CRect m_rcPage{0, 0, 100, 100};
    int m_nStartPage = 0;
    int m_nPageInset = 2;
    int m_nDirKey = 0;
    int m_nPrevSel = 0;
    COLORREF m_crBack;
    CImageList* m_pImageList = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    CTabPageInfo* record(int nIndex) const;
    int rowHeight() const;
    void validatePageArea();
    void selectionChanged();
    void showPage(CCustomPage* page, bool show);
};
