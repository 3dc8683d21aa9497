/*
 * Sends a question to the installed answer function or, without one, to a modal message box, and
 * returns the answer.
 */
#include "app/Duve/dialogs/CQuestionDialog.h"

#include "ruro/Ruro/CMultlangMessageBox.h"

int CQuestionDialog::Ask(const CString& text, const CString& caption, UINT style)
{
    if (m_question)
        return m_question(text, caption, style);
    CMultlangMessageBox box(text.GetString(), caption.IsEmpty() ? nullptr : caption.GetString(), style, 0, nullptr, nullptr);
    return box.DoModal(this);
}
