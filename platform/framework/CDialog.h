#pragma once
// A dialog from a template of the resource chain, modal (DoModal) or modeless (Create), with
// data exchange: OnInitDialog fills the controls from the members (UpdateData(FALSE)) and OnOK
// moves them back, validated (UpdateData(TRUE)), before it ends the dialog.
//
// The modal loop is the framework's: each message goes through the PreTranslateMessage chain,
// where the dialog runs the keyboard interface (IsDialogMessage).

#include "platform/controls/ControlTypes.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/DialogTemplate.h"

#include <optional>

// A dialog template of the resource chain, read; none when missing or malformed.
std::optional<DialogTemplate> AfxLoadDialogTemplate(LPCWSTR name);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);

    // The button that ended the dialog (IDOK, IDCANCEL...), or -1 when it could not be made.
    virtual INT_PTR DoModal();
    BOOL Create(UINT idTemplate, CWnd* parent = nullptr);
    virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    // From a template in memory (DLGTEMPLATE or DLGTEMPLATEEX), which the caller keeps alive
    // until the dialog is made: modeless at once, or modal at the next DoModal.
    BOOL CreateIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent = nullptr);
    BOOL InitModalIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    HWND createFromTemplate(HWND owner);
    HWND ownerWindow() const;

    UINT m_nIDTemplate = 0;
    CString m_strTemplateName;
    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;
    INT_PTR m_nModalResult = -1;
    bool m_bEnded = false;
};

// The dialog procedure of the framework's dialogs: attaches the CDialog at the dialog's first
// message, so that its message map sees WM_CREATE, and runs OnInitDialog.
INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
