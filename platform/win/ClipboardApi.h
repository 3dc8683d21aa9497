#pragma once
// The clipboard, with the Windows names. While the user-interface thread has a display, text
// goes to and comes from the display's clipboard (X11's, through Qt) when the clipboard is closed
// and opened there; on other threads, and on the offscreen platform, the clipboard is the
// process's own. CF_TEXT is in the ANSI code page (Windows-1252); CF_TEXT and CF_UNICODETEXT are
// each made from the other when only one was set.

#include "platform/win/GlobalMemory.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr LONG ERROR_CLIPBOARD_NOT_OPEN = 1418;

// Fails with ERROR_ACCESS_DENIED while another window or thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Drops every format; the window that opened the clipboard becomes its owner.
BOOL EmptyClipboard();
// The block (GlobalAlloc, NUL-terminated text for the text formats) belongs to the clipboard
// from then on. Null data (rendering on request) is not supported and fails.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block, valid until the clipboard is emptied; the caller must not free it.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
