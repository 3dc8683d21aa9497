/*
 * Forwards titles and the message window to an owned edit object, which is subclassed onto the
 * combo's first child window. Without that object the setters do nothing and the getters return
 * empty values.
 */
#include "ruro/Ruro/CComboSoft.h"

#include "ruro/Ruro/CValidateAlphaNumEdit.h"

CComboSoft::~CComboSoft()
{
    // Detaching first lets the edit object be destroyed without taking the combo's child window
    // with it.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->UnsubclassWindow();
}

void CComboSoft::SetTitle(CString title)
{
    if (m_pEdit)
        m_pEdit->SetTitle(title);
}

void CComboSoft::SetFirstTitle(CString title)
{
    if (m_pEdit)
        m_pEdit->SetFirstTitle(title);
}

CString CComboSoft::GetTitle() const
{
    return m_pEdit && m_pEdit->GetTitle() ? CString(m_pEdit->GetTitle()) : CString();
}

CString CComboSoft::GetFirstTitle() const
{
    return m_pEdit && m_pEdit->GetFirstTitle() ? CString(m_pEdit->GetFirstTitle()) : CString();
}

void CComboSoft::SetWndForMessage(CWnd* window)
{
    if (m_pEdit)
        m_pEdit->SetWndForMessage(window);
}

CWnd* CComboSoft::GetWndForMessage() { return m_pEdit ? m_pEdit->GetWndForMessage() : nullptr; }

void CComboSoft::attachEdit()
{
    // A second call changes nothing once the edit is attached.
    if (!m_pEdit || m_pEdit->GetSafeHwnd())
        return;
    if (HWND part = ::GetWindow(GetSafeHwnd(), GW_CHILD))
        m_pEdit->SubclassWindow(part);
}

void CComboSoft::PreSubclassWindow()
{
    attachEdit();
    CResizeableCombo::PreSubclassWindow();
}

CAlphaNumCombo::CAlphaNumCombo() { m_pEdit = std::make_unique<CValidateAlphaNumEdit>(); }
