#pragma once
// The main window's client view: the graph page with the trace graph, the data manager strip and
// the data view. The graph shows the title (the start-up help text, then the measurement's state)
// while it has no trace.

#include "app/Duve/display/CGraphMainPage.h"
#include "platform/framework/CView.h"

class CGraphWnd;

class CMainView : public CView {
public:
    void SetTitle(const CString& title);
    const CString& GetTitle() const { return m_strTitle; }
    CGraphWnd* GetGraphWnd() const { return m_graphPage.GetGraphWnd(); }
    CGraphMainPage& GetGraphPage() { return m_graphPage; }

protected:
    void OnDraw(CDC* dc) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    CString m_strTitle;
    CGraphMainPage m_graphPage;

    DECLARE_MESSAGE_MAP()
};
