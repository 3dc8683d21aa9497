#pragma once
// The dialog shown while a report prints: an animation, "Printing in progress..." and Cancel,
// which stops the job. The frame ends it from the print-state messages.

#include "platform/framework/CAnimateCtrl.h"
#include "ruro/Ruro/CResizeableDialog.h"

class CDialogPrintProgress : public CResizeableDialog {
public:
    static constexpr UINT kTemplate = 915;
    static constexpr UINT kAnimation = 9064;
    static constexpr UINT kTitleText = 62221;

    explicit CDialogPrintProgress(CWnd* parent = nullptr) : CResizeableDialog(kTemplate, parent) { }

    void SetAnimationFile(const CString& path) { m_strAnimationFile = path; }
    const CString& GetAnimationFile() const { return m_strAnimationFile; }

    BOOL OnInitDialog() override;

private:
    CAnimateCtrl m_animation;
    CString m_strTitle;
    CString m_strAnimationFile;
};
