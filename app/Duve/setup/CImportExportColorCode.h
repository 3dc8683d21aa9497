#pragma once
// The choice of colour codes to import from or export to an exchange file: one ticked row per
// code; the confirming button only with a row ticked. Ticking a selected row ticks every
// selected row alike.

#include "platform/framework/CDialog.h"
#include "platform/framework/CListCtrl.h"

#include <vector>

class CImportExportColorCode : public CDialog {
public:
    explicit CImportExportColorCode(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::vector<CString> m_names;
    // One per name; read back after OK.
    std::vector<bool> m_checked;
    // Each replaces the template's text when not empty.
    CString m_label;
    CString m_title;
    CString m_button;

protected:
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnConfirm() { OnOK(); }
    void OnDismiss() { OnCancel(); }

    DECLARE_MESSAGE_MAP()

private:
    bool ticked(int item) const;
    void tick(int item, bool on);
    void fitColumn();

    CListCtrl m_list;
    bool m_bTicking = false;
};
