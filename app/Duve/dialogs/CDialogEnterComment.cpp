#include "app/Duve/dialogs/CDialogEnterComment.h"

#include "app/Duve/dialogs/DialogsResource.h"

CDialogEnterComment::CDialogEnterComment(CWnd* parent) : CDialog(IDD_ENTER_COMMENT, parent) { }

BOOL CDialogEnterComment::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SubclassDlgItem(IDC_COMMENT_EDIT, this);
    // The keyboard the edit opens is titled as the dialog.
    CString caption;
    GetWindowText(caption);
    m_edit.SetTitle(caption);
    m_edit.SetFocus();
    return FALSE;
}

void CDialogEnterComment::OnOK()
{
    m_edit.GetWindowText(m_strComment);
    CDialog::OnOK();
}
