#pragma once
// The graph of the trace with its cursor; a click or the arrow keys move the cursor.

#include "platform/framework/CView.h"

class CDemoDocument;

class CTraceView : public CView {
    DECLARE_DYNCREATE(CTraceView)

public:
    void OnDraw(CDC* dc) override;
    CDemoDocument* document() const;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    CRect plotRect() const;
    void moveCursor(double km);
};
