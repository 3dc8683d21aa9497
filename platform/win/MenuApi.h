#pragma once
// Menus with the Windows names: menus and pop-ups as lists of items, a window's menu and its
// system menu. Menu bars are not drawn (the programs run full screen without one); what matters
// is the items' state, which the commands and the system menu's SC_CLOSE obey.

#include "platform/win/WinTypes.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its pop-ups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, idOrPopup is the pop-up's HMENU, which the menu then owns.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// As DeleteMenu, but a pop-up is detached rather than destroyed.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's flags (MF_GRAYED, MF_CHECKED...), or (UINT)-1 when there is no such item. By
// command, the pop-ups are searched too.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int bufferChars, UINT flags);
// The previous MF_GRAYED and MF_DISABLED bits, or (UINT)-1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);

// A top-level window's menu: the HMENU given to CreateWindowEx, or SetMenu's. Destroyed with it.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
// The window's own copy of the system menu (restore, move, size, minimise, maximise, close),
// made on first use; revert drops the copy and returns null.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    return AppendMenuW(menu, flags, idOrPopup, text);
}
