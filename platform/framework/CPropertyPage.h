#pragma once
// One page of a property sheet: a child dialog from a template shown over the sheet's tab control.
// The page's data goes to its controls when it is made, and comes back (validated) when the page
// is left, in OnKillActive; a page that refuses to be left keeps the sheet on it.

#include "platform/framework/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // idCaption: a string resource for the tab; 0 takes the template's caption.
    explicit CPropertyPage(UINT idTemplate, UINT idCaption = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    // Unlike a dialog's, these end nothing: the sheet calls them once it is confirmed or cancelled.
    void OnOK() override;
    void OnCancel() override;

    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();
    CString GetCaption() const;

protected:
    // Enter and Escape in a page are the sheet's buttons.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertySheet;
    UINT m_nIDCaption = 0;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
};
