#pragma once
// One line of text asked for over the on-screen keyboard: the name a whole setup is saved under.
// The caller sets the prompt (also the keyboard's title), the text offered, the buttons' captions
// and the icon, runs it, and reads the text once it ended with OK.

#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "platform/framework/CDialog.h"

class COTDREditBox : public CDialog {
public:
    static constexpr int kLongest = 25;

    explicit COTDREditBox(CWnd* parent);

    void SetPrompt(const CString& text) { m_strPrompt = text; }
    void SetText(const CString& text) { m_strText = text; }
    void SetOkCaption(const CString& text) { m_strOk = text; }
    void SetCancelCaption(const CString& text) { m_strCancel = text; }
    void SetIcon(HICON icon) { m_hIcon = icon; }
    CString GetText() const { return m_strText; }

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CQvtAlphaNumEdit m_edit;
    CString m_strPrompt;
    CString m_strText;
    CString m_strOk;
    CString m_strCancel;
    HICON m_hIcon = nullptr;
};
