/*
 * Registers tools with the tool-tip control and edits them later by messages. The control knows a
 * tool by its window handle and id together, and toolOf builds that pair for each call that takes
 * a window. A tool must therefore be changed or removed with the same window and id it was added
 * with.
 */
#include "platform/framework/CToolTipCtrl.h"

#include "platform/com/Bstr.h"

#include <string>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(0, "tooltips_class32", "", WS_POPUP | style, 0, 0, 0, 0, parent ? parent->GetSafeHwnd() : nullptr,
        nullptr);
}

// As MFC: without an id the whole window is the tool (TTF_IDISHWND, for its parent); an id names a
// rectangle of the window itself, its client area unless one is given.
TOOLINFOW CToolTipCtrl::toolOf(CWnd* window, UINT_PTR id)
{
    TOOLINFOW info;
    HWND hwnd = window ? window->m_hWnd : nullptr;
    if (id == 0) {
        // A window without a parent stands in as its own owner.
        info.hwnd = ::GetParent(hwnd) ? ::GetParent(hwnd) : hwnd;
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        info.hwnd = hwnd;
        info.uId = id;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    auto info = toolOf(window, id);
    // Without a rectangle, an id tool takes the client area as it is now; a later resize needs
    // SetToolRect.
    if (rect)
        info.rect = *rect;
    else if (!(info.uFlags & TTF_IDISHWND) && window)
        ::GetClientRect(window->m_hWnd, &info.rect);
    auto wide = text ? utf8ToUtf16(text) : std::u16string();
    // Null text makes the control ask for the text by notification whenever it shows the tip. The
    // converted string is a local outside this expression, so it lives until the message returns.
    info.lpszText = text ? wide.data() : LPSTR_TEXTCALLBACKW;
    return AddTool(&info);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    auto info = toolOf(window, id);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id)
{
    auto info = toolOf(window, id);
    auto wide = text ? utf8ToUtf16(text) : std::u16string();
    info.lpszText = text ? wide.data() : LPSTR_TEXTCALLBACKW;
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const
{
    auto info = toolOf(window, id);
    // Starts as zeros, so the text reads as empty if the control writes nothing.
    char16_t buffer[1024] = {};
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&info));
    text = CString(utf16ToUtf8(buffer).c_str());
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect)
{
    auto info = toolOf(window, id);
    if (rect)
        info.rect = *rect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}
