#pragma once
// The view base of the main program: its document typed, and nothing drawn of its own.

#include "ruro/Ruro/CBasicDoc.h"

#include "platform/framework/CView.h"

class CBasicView : public CView {
    DECLARE_DYNCREATE(CBasicView)

public:
    CBasicDoc* GetDocument() const { return dynamic_cast<CBasicDoc*>(CView::GetDocument()); }
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override { return CView::PreCreateWindow(cs); }
    void OnDraw(CDC*) override { }

protected:
    CBasicView() = default;
};
