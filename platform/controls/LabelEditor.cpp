/*
 * Puts an edit control over a label and replaces its window procedure, so that Enter, Escape and
 * the loss of focus all lead to end. end takes the text, destroys the edit and calls the owner's
 * function last. One edit is open at a time: begin first drops an open one, whose owner is told.
 */
#include "platform/controls/LabelEditor.h"

#include "platform/controls/ControlsApi.h"

#include <utility>

HWND LabelEditor::begin(HWND owner, const RECT& label, const std::u16string& text, HFONT font, Finished finished)
{
    cancel();
    auto edit = CreateWindowExW(0, WC_EDITW, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                label.left, label.top, label.right - label.left, label.bottom - label.top, owner,
                                nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    m_edit = edit;
    m_finished = std::move(finished);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Set before the procedure is replaced, since procedure finds its editor through this value.
    SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditor::procedure)));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

// The edit is forgotten before anything is told, so that the focus leaving a destroyed edit, or
// an owner that opens another edit from its answer, does not end it twice.
void LabelEditor::end(bool keep)
{
    auto edit = std::exchange(m_edit, nullptr);
    if (!edit)
        return;
    // Holds up to 1023 characters and the terminator; longer text is cut.
    char16_t buffer[1024] = {};
    GetWindowTextW(edit, buffer, 1024);
    auto finished = std::exchange(m_finished, nullptr);
    auto owner = GetParent(edit);
    if (GetFocus() == edit)
        SetFocus(owner);
    DestroyWindow(edit);
    if (finished)
        finished(keep, buffer);
}

LRESULT LabelEditor::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* editor = reinterpret_cast<LabelEditor*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto original = editor ? editor->m_editProc : nullptr;
    if (!editor || editor->m_edit != hwnd)
        return original ? CallWindowProcW(original, hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        // Asks a dialog to leave Enter and Escape to the edit.
        return DLGC_WANTALLKEYS | CallWindowProcW(original, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            editor->end(wParam == VK_RETURN);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == u'\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        // The edit's own handling comes first, because end destroys the window.
        auto result = CallWindowProcW(original, hwnd, message, wParam, lParam);
        editor->end(true);
        return result;
    }
    default:
        break;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}
