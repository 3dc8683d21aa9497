/*
 * Holds the edit control calls that need more than a cast: creating the window, passing the
 * selection through out parameters, and converting framework text to the UTF-16 that the messages
 * take.
 */
#include "platform/framework/CEdit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Edit", "", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const
{
    // The message writes through DWORD pointers, so both ends land in locals first and are not cut
    // to 16 bits.
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    // A start of 0 with an end of -1 selects everything; a start of -1 removes the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    // The converted text must stay in a local until SendMessage returns, because the message
    // carries only its address.
    auto wide = CString(text).toUtf16();
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(wide.c_str()));
}

BOOL CEdit::ShowBalloonTip(LPCTSTR title, LPCTSTR text, INT icon)
{
    auto wideTitle = CString(title ? title : "").toUtf16();
    auto wideText = CString(text ? text : "").toUtf16();
    EDITBALLOONTIP tip;
    tip.pszTitle = wideTitle.empty() ? nullptr : wideTitle.c_str();
    tip.pszText = wideText.c_str();
    tip.ttiIcon = icon;
    return static_cast<BOOL>(SendMessage(EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)));
}
