#pragma once
// The common print dialogs with the Win32 names: PrintDlgW (print, or print setup with
// PD_PRINTSETUP) and PageSetupDlgW, dialogs of the dialog manager over the spooler's printers.
// The chosen printer comes back as global blocks: a DEVMODEW and a DEVNAMES.

#include "platform/controls/DialogApi.h"
#include "platform/gdi/PrinterTypes.h"
#include "platform/win/GlobalMemory.h"

using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPSETUPHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPPAGESETUPHOOK = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Offsets in characters from the start of the block to the driver, device and port names.
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};
inline constexpr WORD DN_DEFAULTPRN = 0x0001;

struct PRINTDLGW {
    DWORD lStructSize = sizeof(PRINTDLGW);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 0;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPRINTHOOKPROC lpfnPrintHook = nullptr;
    LPSETUPHOOKPROC lpfnSetupHook = nullptr;
    LPCWSTR lpPrintTemplateName = nullptr;
    LPCWSTR lpSetupTemplateName = nullptr;
    HGLOBAL hPrintTemplate = nullptr;
    HGLOBAL hSetupTemplate = nullptr;
};
using PRINTDLG = PRINTDLGW;

inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_ENABLEPRINTHOOK = 0x00001000;
inline constexpr DWORD PD_ENABLESETUPHOOK = 0x00002000;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PAGESETUPDLGW {
    DWORD lStructSize = sizeof(PAGESETUPDLGW);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    DWORD Flags = 0;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPAGESETUPHOOK lpfnPageSetupHook = nullptr;
    LPPAGESETUPHOOK lpfnPagePaintHook = nullptr;
    LPCWSTR lpPageSetupTemplateName = nullptr;
    HGLOBAL hPageSetupTemplate = nullptr;
};

inline constexpr DWORD PSD_MARGINS = 0x00000002;
inline constexpr DWORD PSD_MINMARGINS = 0x00000001;
inline constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
inline constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
inline constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PSD_ENABLEPAGESETUPHOOK = 0x00002000;

// Control ids of the standard templates, which hooks and derived dialogs address.
inline constexpr int kPrinterNameCombo = 1139; // cmb4
inline constexpr int kPaperSizeCombo = 1137;   // cmb2
inline constexpr int kPortraitRadio = 1056;    // rad1
inline constexpr int kLandscapeRadio = 1057;   // rad2
inline constexpr int kPropertiesButton = 1025; // psh2
inline constexpr int kPrintToFileCheck = 1040; // chx1
inline constexpr int kCollateCheck = 1041;     // chx2
inline constexpr int kAllPagesRadio = 1056;    // rad1 of the print template
inline constexpr int kSelectionRadio = 1057;   // rad2
inline constexpr int kPageRangeRadio = 1058;   // rad3
inline constexpr int kFromPageEdit = 1152;     // edt1
inline constexpr int kToPageEdit = 1153;       // edt2
inline constexpr int kCopiesEdit = 1154;       // edt3
inline constexpr int kMarginLeftEdit = 1155;   // edt4, then top, right and bottom
inline constexpr int kMarginTopEdit = 1156;
inline constexpr int kMarginRightEdit = 1157;
inline constexpr int kMarginBottomEdit = 1158;

// FALSE when the user cancels, or on failure (CommDlgExtendedError says which).
BOOL PrintDlgW(PRINTDLGW* dialog);
BOOL PageSetupDlgW(PAGESETUPDLGW* dialog);
DWORD CommDlgExtendedError();
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD PDERR_RETDEFFAILURE = 0x1009;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

// For tests and unattended runs, as the message boxes' hook: once a print or page setup dialog
// shows, the hook may set its controls through the usual calls and names the button to press
// (IDOK, IDCANCEL), or 0 to leave the dialog to the user. Returns the previous hook.
using PrintDialogHook = int (*)(HWND dialog, bool pageSetup);
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

inline BOOL PrintDlg(PRINTDLGW* dialog) { return PrintDlgW(dialog); }
inline BOOL PageSetupDlg(PAGESETUPDLGW* dialog) { return PageSetupDlgW(dialog); }
