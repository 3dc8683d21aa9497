#pragma once
// "New Color" (or, with a title given, "Modify Color"): one colour's full name and abbreviation,
// both needed and both free of the characters a file name cannot hold.

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"

#include <functional>
#include <utility>

class CAddModifyColor : public CDialog {
public:
    static constexpr int kLongestText = 255;
    using Warning = std::function<void(const CString& text)>;

    explicit CAddModifyColor(CWnd* parent);

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_fullName;
    CString m_abbreviation;
    // Replaces the template's title when not empty.
    CString m_title;

protected:
    void OnConfirm() { OnOK(); }
    void OnDismiss() { OnCancel(); }

    DECLARE_MESSAGE_MAP()

private:
    static std::pair<UINT, int> refusal(const CString& fullName, const CString& abbreviation);

    Warning m_warning;
    TouchTextFields m_touchFields;
};
