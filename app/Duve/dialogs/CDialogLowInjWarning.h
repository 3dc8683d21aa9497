#pragma once
// The warning a failed first-connector check raises during a measurement: "Continue Test" ends
// with IDOK, "Stop Test" (and Escape) with IDCANCEL; "More Info..." shows the details and stays.

#include "platform/framework/CDialog.h"

class CDialogLowInjWarning : public CDialog {
public:
    static constexpr UINT kTemplate = 246;
    // The icon's side, in pixels.
    static constexpr int kIconSize = 100;

    explicit CDialogLowInjWarning(CWnd* parent);
    ~CDialogLowInjWarning() override;

protected:
    BOOL OnInitDialog() override;
    void OnStopTest() { EndDialog(IDCANCEL); }
    void OnContinueTest() { EndDialog(IDOK); }
    void OnMoreInfo();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void releaseIcon();

    HICON m_hIcon = nullptr;
};
