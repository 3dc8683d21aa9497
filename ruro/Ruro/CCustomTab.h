#pragma once
// The owner-drawn tab control of a custom sheet: one or two coloured title lines (or a title and
// a picture) per tab, tabs that can be disabled (the selection skips them), pages asked before a
// switch and kept in the area below the tab row.

#include "ruro/Ruro/CPageTabCtrl.h"

#include "platform/framework/CImageList.h"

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

class CCustomTab : public CPageTabCtrl {
public:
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
    void SetTitleTextToMinLength(CString& text, long nMinWidth) { padTitle(text, nMinWidth); }
    BOOL SetTitleImage(int nIndex, CImageList* pList, int nShow);

protected:
    int pageCount() const override { return static_cast<int>(m_arrPages.size()); }
    CWnd* pageWindow(int index) const override;
    std::optional<bool> tabEnabled(int index) const override;
    void eraseRecord(int index) override;
    bool pageAgrees(CWnd* page, bool leaving) const override;
    void drawTitle(CDC& dc, int index, const CRect& tab, bool selected) override;
    void leaveHelpMode() override;

    std::vector<std::unique_ptr<CTabPageInfo>> m_arrPages;
    CImageList* m_pImageList = nullptr;

private:
    CTabPageInfo* record(int nIndex) const;
};
