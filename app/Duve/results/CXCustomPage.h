#pragma once
// A page of Duve's tabbed sheet: a modeless dialog made as a child of the sheet, asked before the
// sheet leaves it (OnKillActive) or shows it (OnSetActive). It offers its keys to the main frame's
// accelerators and to the sheet's Ctrl+Tab cycling first.

#include "platform/framework/CDialog.h"
#include "ruro/Ruro/CPageTabCtrl.h"

inline constexpr UINT DUVE_WM_PAGE_CHANGED = PAGE_WM_SELECTED;

class CXCustomPage : public CDialog {
public:
    CXCustomPage() = default;
    CXCustomPage(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual BOOL Create(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }
    // FALSE keeps the sheet where it is.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }

protected:
    void DoDataExchange(CDataExchange*) override { }
};
