#pragma once
// Structures and handle types of the standard controls, dialogs and image lists, with the Windows
// names and layouts. Wide strings are UTF-16, as in the window layer.

#include "platform/controls/ControlConstants.h"
#include "platform/gdi/GdiTypes.h"

// Pointer-sized signed integer, as dialog procedures return it.
using INT_PTR = LONG_PTR;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;
struct TREEITEM__;
using HTREEITEM = TREEITEM__*;
struct HACCEL__;
using HACCEL = HACCEL__*;

// An accelerator: a key, its modifiers and the command it sends.
struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD));

// The plain in-memory template; items follow, each on a DWORD boundary.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    WORD cdit = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};
struct DLGITEMTEMPLATE {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    WORD id = 0;
};
#pragma pack(pop)
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    ULONG_PTR itemData = 0;
};

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};

struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem = nullptr;
    ULONG_PTR itemData = 0;
};

// What EM_SHOWBALLOONTIP shows beside an edit.
struct EDITBALLOONTIP {
    DWORD cbStruct = sizeof(EDITBALLOONTIP);
    LPCWSTR pszTitle = nullptr;
    LPCWSTR pszText = nullptr;
    INT ttiIcon = 0;
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// Where a bar and its thumb lie: the bar in screen coordinates, the thumb's ends and the arrows'
// length along it from the bar's start.
struct SCROLLBARINFO {
    DWORD cbSize = sizeof(SCROLLBARINFO);
    RECT rcScrollBar{};
    int dxyLineButton = 0;
    int xyThumbTop = 0;
    int xyThumbBottom = 0;
    int reserved = 0;
    DWORD rgstate[6]{};
};

struct TCITEMW {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags = 0;
};

struct LVCOLUMNW {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};

struct LVITEMW {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};

// LVM_GETITEMTEXTA: the "A" form's item, with a UTF-8 buffer.
struct LVITEMA {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
    int iIndent = 0;
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};

struct TVITEMW {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEMW item;
};

struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action = 0;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};

struct NMTVITEMCHANGE {
    NMHDR hdr;
    UINT uChanged = 0;
    HTREEITEM hItem = nullptr;
    UINT uStateNew = 0;
    UINT uStateOld = 0;
    LPARAM lParam = 0;
};

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};

struct UDACCEL {
    UINT nSec = 0;
    UINT nInc = 0;
};

// A tool-bar button; iString is the button's text (a pointer to it) or 0.
struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    BYTE bReserved[6] = {};
    DWORD_PTR dwData = 0;
    INT_PTR iString = 0;
};

struct INITCOMMONCONTROLSEX {
    DWORD dwSize = sizeof(INITCOMMONCONTROLSEX);
    DWORD dwICC = 0;
};

// Window class names.
inline constexpr LPCWSTR WC_BUTTONW = u"Button";
inline constexpr LPCWSTR WC_EDITW = u"Edit";
inline constexpr LPCWSTR WC_STATICW = u"Static";
inline constexpr LPCWSTR WC_LISTBOXW = u"ListBox";
inline constexpr LPCWSTR WC_COMBOBOXW = u"ComboBox";
inline constexpr LPCWSTR WC_SCROLLBARW = u"ScrollBar";
inline constexpr LPCWSTR WC_LISTVIEWW = u"SysListView32";
inline constexpr LPCWSTR WC_TREEVIEWW = u"SysTreeView32";
inline constexpr LPCWSTR WC_TABCONTROLW = u"SysTabControl32";
inline constexpr LPCWSTR TRACKBAR_CLASSW = u"msctls_trackbar32";
inline constexpr LPCWSTR PROGRESS_CLASSW = u"msctls_progress32";
inline constexpr LPCWSTR STATUSCLASSNAMEW = u"msctls_statusbar32";
inline constexpr LPCWSTR UPDOWN_CLASSW = u"msctls_updown32";
inline constexpr LPCWSTR ANIMATE_CLASSW = u"SysAnimate32";
inline constexpr LPCWSTR TOOLBARCLASSNAMEW = u"ToolbarWindow32";
// The dialog class, "#32770" on Windows, registered under that name.
inline constexpr LPCWSTR WC_DIALOGW = u"#32770";
