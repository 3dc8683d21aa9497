#pragma once
// The main window's client view. The trace graph and the result sheet come with the display
// pages; until then the view shows the graph's title (the start-up help text, then the
// measurement's state) on the graph's white ground.

#include "platform/framework/CView.h"

class CMainView : public CView {
public:
    void SetTitle(const CString& title);
    const CString& GetTitle() const { return m_strTitle; }

protected:
    void OnDraw(CDC* dc) override;
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};
