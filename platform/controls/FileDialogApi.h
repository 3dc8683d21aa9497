#pragma once
// The common open and save dialogs with the Win32 names: GetOpenFileNameW and GetSaveFileNameW,
// Explorer style: a folder list (the platform's list view, child 1 of the shell view lst2) with
// the drives of platform/drives, a file name field, the file types, and a hook procedure that
// receives WM_INITDIALOG and the CDN_* notifications in a child dialog (from the caller's
// template, laid out under the standard controls, or empty). The hook drives the dialog with the
// CDM_* messages sent to its parent. Paths given and returned are paths of the file system
// ("/home/user/traces/a.sor"); a folder given with a drive letter ("D:\traces") is the drive's.

#include "platform/controls/DialogApi.h"
#include "platform/controls/PrintDialogApi.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = nullptr;
    // A module holding lpTemplateName, or with OFN_ENABLETEMPLATEHANDLE a DLGTEMPLATE in memory.
    HINSTANCE hInstance = nullptr;
    // Pairs of a description and its patterns ("Traces\0*.sor;*.trc\0All files\0*.*\0\0").
    LPCWSTR lpstrFilter = nullptr;
    LPWSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    // 1 for the first pair.
    DWORD nFilterIndex = 0;
    LPWSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPWSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCWSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
    void* pvReserved = nullptr;
    DWORD dwReserved = 0;
    DWORD FlagsEx = 0;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OFNOTIFYW {
    NMHDR hdr;
    LPOPENFILENAMEW lpOFN = nullptr;
    LPWSTR pszFile = nullptr;
};
using OFNOTIFY = OFNOTIFYW;

inline constexpr UINT CDN_FIRST = static_cast<UINT>(-601);
inline constexpr UINT CDN_INITDONE = CDN_FIRST - 0;
inline constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
inline constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;
inline constexpr UINT CDN_SHAREVIOLATION = CDN_FIRST - 3;
inline constexpr UINT CDN_HELP = CDN_FIRST - 4;
inline constexpr UINT CDN_FILEOK = CDN_FIRST - 5;
inline constexpr UINT CDN_TYPECHANGE = CDN_FIRST - 6;

// Sent to the dialog (the hook's parent). The texts' answers are their length with the end, and
// nothing is copied when the buffer (wParam characters at lParam) is shorter.
inline constexpr UINT CDM_FIRST = WM_USER + 100;
inline constexpr UINT CDM_GETSPEC = CDM_FIRST + 0;
inline constexpr UINT CDM_GETFILEPATH = CDM_FIRST + 1;
inline constexpr UINT CDM_GETFOLDERPATH = CDM_FIRST + 2;
inline constexpr UINT CDM_SETCONTROLTEXT = CDM_FIRST + 4;
inline constexpr UINT CDM_HIDECONTROL = CDM_FIRST + 5;
inline constexpr UINT CDM_SETDEFEXT = CDM_FIRST + 6;

// The dialog's control ids, as the system's templates number them.
inline constexpr int chx1 = 0x0410;
inline constexpr int stc2 = 0x0441;
inline constexpr int stc3 = 0x0442;
inline constexpr int stc4 = 0x0443;
inline constexpr int lst1 = 0x0460;
inline constexpr int lst2 = 0x0461;
inline constexpr int cmb1 = 0x0470;
inline constexpr int cmb2 = 0x0471;
inline constexpr int edt1 = 0x0480;
inline constexpr int ctl1 = 0x04A0;
// The list view inside the shell view (lst2).
inline constexpr int kShellListId = 1;
// The view tool bar ("ToolbarWindow32", beside the folder list) and its commands, which show the
// files as a list or as large icons. The Delete key in the file list deletes the selected files
// (folders are left) once the user has said Yes, and reports the files it could not delete.
inline constexpr int kViewToolbarId = 0x04A1;
inline constexpr int kViewList = 0x702B;
inline constexpr int kViewLargeIcons = 0x7029;

inline constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
inline constexpr DWORD CDERR_NOHOOK = 0x000B;

// FALSE when the user cancels, or on failure (CommDlgExtendedError says which). When lpstrFile
// is too short for the choice, its first character holds the length needed, in characters.
BOOL GetOpenFileNameW(OPENFILENAMEW* dialog);
BOOL GetSaveFileNameW(OPENFILENAMEW* dialog);

inline BOOL GetOpenFileName(OPENFILENAMEW* dialog) { return GetOpenFileNameW(dialog); }
inline BOOL GetSaveFileName(OPENFILENAMEW* dialog) { return GetSaveFileNameW(dialog); }
