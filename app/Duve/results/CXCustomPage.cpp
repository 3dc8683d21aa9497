/*
 * Sets the sheet's page style before the window is made, and passes a message on to the dialog
 * only if the sheet's key handling has not taken it.
 */
#include "app/Duve/results/CXCustomPage.h"

#include "ruro/Ruro/CPageSheet.h"

BOOL CXCustomPage::PreCreateWindow(CREATESTRUCTW& cs)
{
    setSheetPageStyle(cs);
    return CDialog::PreCreateWindow(cs);
}

BOOL CXCustomPage::PreTranslateMessage(MSG* msg)
{
    return translatePageMessage(*this, msg, TRUE) || CDialog::PreTranslateMessage(msg);
}
