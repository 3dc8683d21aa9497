#include "ruro/Ruro/CBasicView.h"

#include "ruro/Ruro/ContextHelp.h"

IMPLEMENT_DYNCREATE(CBasicView, CView)

BEGIN_MESSAGE_MAP(CBasicView, CView)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

LRESULT CBasicView::OnHelpHitTest(WPARAM, LPARAM lParam) { return ruroHelpHitTest(this, lParam); }
