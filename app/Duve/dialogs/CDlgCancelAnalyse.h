#pragma once
// A short notice over the analysis: a caption, two lines shortened from the left to fit, and one
// button that ends it with IDCANCEL. With an auto-close time it ends by itself with IDOK.

#include "platform/framework/CDialog.h"
#include "platform/win/ModalLoops.h"

#include <optional>

class CDlgCancelAnalyse : public CDialog {
public:
    static constexpr UINT kTemplate = 187;
    static constexpr UINT_PTR kCloseTimer = 1;
    // How far the notice's bottom edge stays above its parent's.
    static constexpr int kBottomMargin = 40;

    explicit CDlgCancelAnalyse(CWnd* parent);

    void SetCaption(const CString& text) { m_strCaption = text; }
    void SetFirstLine(const CString& text) { m_strFirstLine = text; }
    void SetSecondLine(const CString& text) { m_strSecondLine = text; }
    void SetButtonText(const CString& text) { m_strButtonText = text; }
    void ShowButton(bool show) { m_bShowButton = show; }
    // Milliseconds until the notice closes by itself; 0 keeps it open.
    void SetAutoCloseTime(UINT milliseconds) { m_nAutoCloseTime = milliseconds; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void ShowLine(int id, const CString& text);
    void PlaceOverParent();

    CString m_strCaption;
    CString m_strSecondLine;
    CString m_strFirstLine;
    CString m_strButtonText;
    bool m_bShowButton = true;
    UINT m_nAutoCloseTime = 0;
    // While its close is timed, its loop waits for nobody.
    std::optional<win::ExpectedModalLoops> m_closesItself;
};
