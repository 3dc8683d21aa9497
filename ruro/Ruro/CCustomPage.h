#pragma once
// A page of a custom sheet: a resizable dialog made as a child of the sheet, asked before the
// sheet leaves it (OnKillActive) and before it shows it (OnSetActive). Ctrl+Tab and Ctrl+Shift+Tab
// step through the sheet's pages from any page, wrapping at both ends.

#include "ruro/Ruro/CPageTabCtrl.h"
#include "ruro/Ruro/CResizeableDialog.h"

class CCustomSheet;

inline constexpr UINT RURO_WM_PAGE_SELECTED = PAGE_WM_SELECTED;

class CCustomPage : public CResizeableDialog {
public:
    CCustomPage() = default;
    explicit CCustomPage(LPCTSTR templateName, CWnd* parent = nullptr) : CResizeableDialog(templateName, parent) { }
    explicit CCustomPage(UINT templateId, CWnd* parent = nullptr) : CResizeableDialog(templateId, parent) { }

    BOOL Create(UINT templateId, CWnd* parent) override { return CResizeableDialog::Create(templateId, parent); }
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void SetTranslateAcceleratorState(BOOL on) { m_bTranslateAccel = on; }
    // Index of this page in its sheet (the last one showing it); 0 when none does.
    int GetPageIndex();

    // FALSE refuses the change of page.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }

    BOOL m_bTranslateAccel = TRUE;

private:
    CCustomSheet* sheet() const;
};
