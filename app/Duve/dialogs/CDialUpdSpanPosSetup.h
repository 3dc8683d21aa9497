#pragma once
// Whether the span of the shown trace becomes the span of the next acquisitions: its start and end
// as the caller set them (distances with their unit), "Yes" (IDOK) or "No".

#include "platform/framework/CDialog.h"

class CDialUpdSpanPosSetup : public CDialog {
public:
    explicit CDialUpdSpanPosSetup(CWnd* parent);

    CString m_strSpanEnd;
    CString m_strSpanStart;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
