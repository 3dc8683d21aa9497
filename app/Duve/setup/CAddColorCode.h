#pragma once
// "New Code": the name of a new colour code, refused when empty or when a file name could not
// hold it (the codes travel in exchange files).

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"

#include <functional>

class CAddColorCode : public CDialog {
public:
    static constexpr int kLongestName = 255;
    using Warning = std::function<void(const CString& text)>;

    explicit CAddColorCode(CWnd* parent);

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_name;

protected:
    void OnConfirm() { OnOK(); }
    void OnDismiss() { OnCancel(); }

    DECLARE_MESSAGE_MAP()

private:
    Warning m_warning;
    TouchTextFields m_touchFields;
};
