/*
 * Ties a dialog page to its sheet, found through the parent window, and lets page keys act before
 * the dialog sees the message.
 */
#include "ruro/Ruro/CCustomPage.h"

#include "ruro/Ruro/CCustomSheet.h"

BOOL CCustomPage::PreCreateWindow(CREATESTRUCTW& cs)
{
    setSheetPageStyle(cs);
    return CResizeableDialog::PreCreateWindow(cs);
}

CCustomSheet* CCustomPage::sheet() const
{
    // Null when the parent has no permanent CWnd or is another kind of window.
    return dynamic_cast<CCustomSheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

int CCustomPage::GetPageIndex()
{
    CCustomSheet* parent = sheet();
    if (!parent)
        return 0;
    int index = 0;
    for (int i = 0; i < parent->GetPageCount(); ++i) {
        if (parent->GetPage(i) == this)
            index = i;
    }
    return index;
}

BOOL CCustomPage::PreTranslateMessage(MSG* msg)
{
    return translatePageMessage(*this, msg, m_bTranslateAccel) || CBasicDialog::PreTranslateMessage(msg);
}
