#pragma once
// Pictures from a module's resources and from files: bitmaps (RT_BITMAP, a packed DIB or a PNG;
// ".bmp" files), icons (RT_GROUP_ICON, a whole ".ico" or PNG file; ".ico" files) and the system
// icons of a null instance. A picture that does not decode is refused with ERROR_INVALID_DATA.

#include "platform/controls/ControlTypes.h"
#include "platform/resources/ResourceTypes.h"

// The system icons (a null instance), as macros like the resource types.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// A device bitmap.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// A shared icon of the system's icon size: the same handle each time, left alone by DestroyIcon.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// IMAGE_BITMAP or IMAGE_ICON. cx and cy 0 take the picture's size, or the system's icon size with
// LR_DEFAULTSIZE; LR_LOADFROMFILE reads the file that `name` names.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);

inline HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name) { return LoadBitmapW(instance, name); }
inline HICON LoadIcon(HINSTANCE instance, LPCWSTR name) { return LoadIconW(instance, name); }
inline HANDLE LoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    return LoadImageW(instance, name, type, cx, cy, flags);
}
