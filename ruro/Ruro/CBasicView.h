#pragma once
// The view base of the main program: its document typed, nothing drawn of its own, and the
// shared context-help hit test.

#include "ruro/Ruro/CBasicDoc.h"

#include "platform/framework/CView.h"
#include "platform/framework/MessageMap.h"

class CBasicView : public CView {
    DECLARE_DYNCREATE(CBasicView)

public:
    CBasicDoc* GetDocument() const { return dynamic_cast<CBasicDoc*>(CView::GetDocument()); }
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override { return CView::PreCreateWindow(cs); }
    void OnDraw(CDC*) override { }

protected:
    CBasicView() = default;
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
