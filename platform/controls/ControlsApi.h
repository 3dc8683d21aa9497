#pragma once
// The controls layer's interface: the dialog manager and message boxes (DialogApi.h), the common
// controls' functions and image lists. Including it is enough to use every standard control by its
// class name and messages.

#include "platform/controls/ControlTypes.h"
#include "platform/controls/DialogApi.h"
#include "platform/controls/ImageApi.h"
#include "platform/controls/ToolTipApi.h"
#include "platform/controls/WindowScrollApi.h"

// The standard classes register themselves when the library loads; these register what is missing
// again (after a program unregistered a class, for instance).
bool registerStandardClasses();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

// Accelerator tables: from an RT_ACCELERATOR resource or made from entries. TranslateAcceleratorW
// turns a matching key message into WM_COMMAND (high word 1) sent to `hwnd`.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count);
int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg);
inline int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg)
{
    return TranslateAcceleratorW(hwnd, table, msg);
}

// A status bar at the bottom of `parent`.
HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id);

// Image lists. A destroyed list's handle is refused.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// With ILC_MASK, the mask bitmap's white pixels are transparent where the image is drawn.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
