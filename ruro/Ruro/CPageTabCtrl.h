#pragma once
// The body of an owner-drawn page tab control: the page area below the tab row, one page shown at
// a time and asked before a change, disabled tabs drawn greyed and skipped by keys and taps. Each
// sheet's tab control keeps its own tab records and page type, and draws its titles.

#include "platform/framework/CTabCtrl.h"
#include "platform/framework/MessageMap.h"

#include <optional>

// Sent to the parent with the index of the page newly shown.
inline constexpr UINT PAGE_WM_SELECTED = 1344;

class CPageTabCtrl : public CTabCtrl {
public:
    static constexpr int kAppend = 1001;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    const CRect& GetPageRect() const { return m_rcPage; }
    // Selects `index`, or the nearest enabled tab to its right, else to its left.
    void SelectPage(int index);

protected:
    CPageTabCtrl();

    // What the control records per tab; no value where no tab is recorded.
    virtual int pageCount() const = 0;
    virtual CWnd* pageWindow(int index) const = 0;
    virtual std::optional<bool> tabEnabled(int index) const = 0;
    virtual void eraseRecord(int index) = 0;
    // The page's consent to being left or shown.
    virtual bool pageAgrees(CWnd* page, bool leaving) const = 0;
    virtual void drawTitle(CDC& dc, int index, const CRect& tab, bool selected) = 0;
    virtual void leaveHelpMode() = 0;

    // The tab row's height: the platform has no item rectangle for index -1, so the first tab's.
    int rowHeight() const;
    void ResizeAllPage();
    // Keeps the first page's area from flickering while the tab row repaints.
    void validatePageArea();
    static void showPage(CWnd* page, bool show);
    // The steps after a record was inserted at `at`: the tab, the page area, the page hidden.
    void tabInserted(int at, CWnd* page, const CString& title);
    void removeTab(int index);
    void invalidateTab(int index);
    CSize setItemSize(CSize size);
    int textWidth(const CString& text);
    // Pads `text` with spaces on both sides towards `minWidth` pixels.
    void padTitle(CString& text, long minWidth);

    void OnSelchange(NMHDR*, LRESULT* result);
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

    CRect m_rcPage{0, 0, 100, 100};
    int m_nStartPage = 0;
    int m_nPageInset = 2;
    int m_nDirKey = 0;
    int m_nPrevSel = 0;
    COLORREF m_crBack;

    DECLARE_MESSAGE_MAP()

private:
    void selectionChanged();
    int nearestEnabled(int selected) const;
};
