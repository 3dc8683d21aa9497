#pragma once
// The trace strip under the graph: previous or next fibre, previous or next visible trace, and
// the "Spacing..." button that opens the trace spacing window, whose place is kept in
// "TraceSpacing.cfg" from one run to the next.

#include "app/Duve/display/CDialogTraceSpacing.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"

#include <memory>

class CGraphWnd;
class CTraceNavigatorHost;

class CDialogTraceNavigator : public CDialog {
public:
    static constexpr UINT kNavigated = 0x6EC;
    static constexpr const char* kSpacingFile = "TraceSpacing.cfg";

    explicit CDialogTraceNavigator(CTraceNavigatorHost* host);
    ~CDialogTraceNavigator() override;

    BOOL Create(CWnd* parent);
    void SetGraph(CGraphWnd* graph) { m_pGraph = graph; }
    // The main window whose client coordinates the spacing window's place is kept in.
    void SetMainWindow(CWnd* main) { m_pMain = main; }
    void SetLocked(bool locked);
    void UpdateButtons();
    CDialogTraceSpacing* GetSpacingWindow() const { return m_pSpacing.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override { }
    void OnSpacing();
    void OnPreviousFiber();
    void OnNextFiber();
    void OnPreviousTrace();
    void OnNextTrace();
    void OnShowWindow(BOOL show, UINT status);
    void OnClose() { Default(); }
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void AfterStep();
    CWnd* MainWindow() const;

    std::unique_ptr<CDialogTraceSpacing> m_pSpacing;
    CGraphWnd* m_pGraph = nullptr;
    CTraceNavigatorHost* m_pHost = nullptr;
    CWnd* m_pMain = nullptr;
    bool m_bFirstSpacing = true;
    CRect m_storedRect;
    bool m_bStoredValid = false;
    int m_nStoredSpacing = 0;
    bool m_bLocked = false;
};
