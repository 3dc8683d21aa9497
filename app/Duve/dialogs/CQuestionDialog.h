#pragma once
// A dialog that asks the user through the library's message box, or through the answer function a
// caller installs (a test, a frame that answers on the user's behalf).

#include "platform/framework/CDialog.h"

#include <functional>

class CQuestionDialog : public CDialog {
public:
    using Question = std::function<int(const CString& text, const CString& caption, UINT style)>;

    using CDialog::CDialog;
    void SetQuestion(Question question) { m_question = std::move(question); }

protected:
    int Ask(const CString& text, const CString& caption, UINT style);

private:
    Question m_question;
};
