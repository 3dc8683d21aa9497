#pragma once
// The dialog manager with the Win32 names: dialogs from templates (a resource of a module, an
// in-memory DLGTEMPLATE or DLGTEMPLATEEX, or a template already read), modal and modeless, the
// keyboard interface (IsDialogMessage), dialog items, message boxes. Wide strings are UTF-16.

#include "platform/controls/ControlTypes.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/win/WinApi.h"

#include <string_view>

// Dialogs.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
// An in-memory template is read up to its last item; departing from Windows, one that claims to run
// past 64 KiB is refused (ERROR_INVALID_PARAMETER) rather than followed.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
// The same from a template already read (DialogTemplate::parse), for the framework's dialogs.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param);
INT_PTR DialogBoxFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param);
// Runs the modal loop of a dialog already made (hidden or not) until EndDialog; the owner is
// disabled meanwhile. What CDialog::DoModal builds on. The dialog is destroyed at the end.
INT_PTR RunModalDialog(HWND dialog, HWND owner);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog base units of the default dialog font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();
// Dialog units to pixels, with the base units of the dialog's own font.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Hosted controls: an item whose class is a class id "{...}" or a name that no window class has
// (a ProgID) is made by this factory, which the control host installs; null when it cannot.
// `rect` is in the dialog's client pixels; the item's creation data is in `item`.
using DialogControlFactory = HWND (*)(HWND dialog, const DialogItemTemplate& item, const RECT& rect,
                                      HINSTANCE instance);
DialogControlFactory SetDialogControlFactory(DialogControlFactory factory);

// Dialog items.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferChars);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Message boxes. The owner is disabled while the box runs.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// For tests and unattended runs: when set, every message box is made and shown as usual, then the
// hook is asked which button to press (its id, e.g. IDYES); 0 or IDHELP leaves the box to the user.
// An id the box does not have presses its counterpart (OK and Yes, Cancel and No), or OK on a box
// of OK alone; an answer no button gives ends the program with a message. Returns the previous hook.
using MessageBoxHook = int (*)(HWND box, std::u16string_view text, std::u16string_view caption, UINT type);
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
// The hook set, for the program's own message boxes to be answered the same way; null when none.
MessageBoxHook GetMessageBoxHook();

// Unsuffixed names, as the application code writes them.
inline HWND CreateDialogParam(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    return CreateDialogParamW(instance, templateName, parent, proc, param);
}
inline HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM param)
{
    return CreateDialogIndirectParamW(instance, dialogTemplate, parent, proc, param);
}
inline INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    return DialogBoxParamW(instance, templateName, parent, proc, param);
}
inline INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                      LPARAM param)
{
    return DialogBoxIndirectParamW(instance, dialogTemplate, parent, proc, param);
}
inline LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProcW(dialog, message, wParam, lParam);
}
inline BOOL IsDialogMessage(HWND dialog, MSG* msg) { return IsDialogMessageW(dialog, msg); }
inline BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) { return SetDlgItemTextW(dialog, id, text); }
inline UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int bufferChars)
{
    return GetDlgItemTextW(dialog, id, buffer, bufferChars);
}
inline LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessageW(dialog, id, message, wParam, lParam);
}
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}
