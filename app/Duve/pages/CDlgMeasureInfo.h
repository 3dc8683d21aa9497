#pragma once
// The measurement page's result panel: a title and either one centred value with its caption or
// two values side by side with theirs, the values in a larger bold font.

#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"

class CDlgMeasureInfo : public CDialog {
public:
    enum Position { Left = 1, Centre = 2, Right = 3 };

    explicit CDlgMeasureInfo(CWnd* parent);
    ~CDlgMeasureInfo() override;

    BOOL Create(CWnd* parent);
    // One centred value (single) or two side by side; the texts apply while the panel is active.
    void SetLayout(bool single, const CString& title, const CString& second, const CString& third);
    void SetValue(int position, const CString& text);
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override { }
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    HFONT m_hBold = nullptr;
    bool m_bActive = false;
};
