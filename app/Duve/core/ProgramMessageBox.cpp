/*
 * Shows a message box in the font of the program's frame window.
 */
#include "app/Duve/core/ProgramMessageBox.h"

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

CFont* ProgramBoxFont(CWnd* owner)
{
    // The owner's font comes first, then the main window's. A null window fails the cast and is
    // skipped.
    for (CWnd* window : {owner, AfxGetMainWnd()})
        if (auto* frame = dynamic_cast<CProgramFrame*>(window))
            return frame->GetFrameFont();
    return nullptr;
}

int ProgramMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, UINT extra)
{
    // Replaced before the font is looked up, so the fallback owner can supply it.
    if (!owner)
        owner = CWnd::FromHandle(AfxMessageBoxOwner());
    CMultlangMessageBox box(text, caption, style, extra, ProgramBoxFont(owner), nullptr);
    return box.DoModal(owner);
}
