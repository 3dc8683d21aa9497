#pragma once
// The owner-drawn tab control of Duve's sheet: tabs that can be disabled (drawn greyed, never
// selected), pages asked before a change, and the page area below the tab row.

#include "ruro/Ruro/CPageTabCtrl.h"

#include <memory>
#include <vector>

struct X_ITEM_DESCRIPTION {
    CWnd* m_pPage = nullptr;
    CString m_strTitle;
    COLORREF m_crTitle = 0;
    BOOL m_bEnabled = TRUE;
};

class CXCustomTab : public CPageTabCtrl {
public:
    void AddPage(CWnd* page, const CString& title) { InsertPage(kAppend, page, title); }
    void InsertPage(int index, CWnd* page, const CString& title);
    void RemovePage(int index);
    void EnablePage(int index, BOOL enable);
    BOOL IsPageEnabled(int index) const;
    CWnd* GetPage(int index) const;
    CSize SetItemSize(int cx, int cy) { return setItemSize(CSize(cx, cy)); }
    void PadTitle(CString& title, int width) { padTitle(title, width); }

protected:
    int pageCount() const override { return static_cast<int>(m_items.size()); }
    CWnd* pageWindow(int index) const override { return GetPage(index); }
    std::optional<bool> tabEnabled(int index) const override;
    void eraseRecord(int index) override;
    bool pageAgrees(CWnd* page, bool leaving) const override;
    void drawTitle(CDC& dc, int index, const CRect& tab, bool selected) override;
    void leaveHelpMode() override;

    int OnCreate(LPCREATESTRUCT create);

    DECLARE_MESSAGE_MAP()

private:
    X_ITEM_DESCRIPTION* record(int index) const;

    std::vector<std::unique_ptr<X_ITEM_DESCRIPTION>> m_items;
};
