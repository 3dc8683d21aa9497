#pragma once
// A tabbed dialog of property pages: a tab control with one tab per page, the active page shown
// over it, and the OK, Cancel and Apply buttons below. The sheet takes the size of its largest
// page. Pages belong to the caller; the sheet only shows them.
//
// Leaving a page (another tab, OK, Apply) asks it through OnKillActive; OK and Apply then give
// every page made so far its OnApply. Cancel gives every made page its OnCancel, exchanging nothing.

#include "platform/framework/CPropertyPage.h"

#include <vector>

inline constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
inline constexpr UINT ID_APPLY_NOW = 0x3021;

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    int GetPageIndex(const CPropertyPage* page) const;
    // Before the sheet is shown it picks the first page; afterwards the active page must agree to go.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(LPCTSTR caption);

    // IDOK or IDCANCEL, or -1 when the sheet or one of its pages could not be made.
    virtual INT_PTR DoModal();
    // Modeless: OK and Cancel destroy the window.
    BOOL Create(CWnd* parent = nullptr, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);

    CWnd* m_pParentWnd = nullptr;

protected:
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnClose();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;
    bool createSheet(HWND owner, DWORD style);
    bool createPage(CPropertyPage* page, int index);
    void layout();
    void activate(int index);
    bool apply();
    void end(int result);
    void enableApply(bool enable);
    void cancelToClose();
    HWND ownerWindow() const;

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = 0;
    HWND m_hTab = nullptr;
    bool m_bModal = false;
    bool m_bEnded = false;
    INT_PTR m_nModalResult = -1;
};
