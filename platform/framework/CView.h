#pragma once
// A view: a child window of a frame that draws (OnDraw) and edits one document. Views are made by
// their frame from a run-time class and delete themselves when their window goes.

#include "platform/framework/CWnd.h"

class CDocument;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC*) { }
    // Once the frame and the document are ready; the default updates the view.
    virtual void OnInitialUpdate();
    // A pane of a dynamic splitter scrolls with the splitter's shared bars.
    CScrollBar* GetScrollBarCtrl(int bar) const override;
    // The document changed (hint says how, when the document says); the default repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactivateView);

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override { delete this; }
    // The view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    CView() = default;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
