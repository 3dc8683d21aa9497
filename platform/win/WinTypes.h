/*
 * Declares the plain types that carry window data between callers and the layer, and the
 * arithmetic that fits two 16-bit values into one message parameter. The structures have no
 * behaviour: their members start at zero or null, save cbSize in WNDCLASSEXW and length in
 * WINDOWPLACEMENT, which start at the size of their structure. A sender packs with MAKEWPARAM or
 * MAKELPARAM and a receiver unpacks with LOWORD, HIWORD or the GET_ functions, so both sides must
 * agree on signedness. MAKEINTATOM and IS_INTRESOURCE let a class atom travel in a string pointer.
 */
#pragma once
// Handle types, structures and parameter-packing helpers of the window layer, with the Windows
// names and layouts. Wide strings are UTF-16 (char16_t), the same unit as OLECHAR.

#include "platform/com/Types.h"

#include <cstddef>
#include <cstdint>

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = char*;
using CHAR = char;
using LPCSTR = const char*;
using ATOM = WORD;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using LPVOID = void*;
using LPCVOID = const void*;

// Handles are opaque: the layer that owns each kind maps them to its objects, and a stale handle
// is refused rather than followed.
#define DUVE_DECLARE_HANDLE(name) \
    struct name##__;              \
    using name = name##__*
// Each use names its own struct, left undefined here, so the compiler refuses an HWND where an
// HMENU is wanted. HCURSOR and HICON are one type, so those two do mix.
DUVE_DECLARE_HANDLE(HWND);
DUVE_DECLARE_HANDLE(HINSTANCE);
DUVE_DECLARE_HANDLE(HMENU);
DUVE_DECLARE_HANDLE(HICON);
DUVE_DECLARE_HANDLE(HDC);
DUVE_DECLARE_HANDLE(HBRUSH);
DUVE_DECLARE_HANDLE(HPEN);
DUVE_DECLARE_HANDLE(HFONT);
DUVE_DECLARE_HANDLE(HBITMAP);
DUVE_DECLARE_HANDLE(HRGN);
DUVE_DECLARE_HANDLE(HPALETTE);
DUVE_DECLARE_HANDLE(HHOOK);
#undef DUVE_DECLARE_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;

using SIZE_T = std::size_t;
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct WNDCLASSEXW {
    // RegisterClassExW refuses a description whose cbSize differs from this, so code that clears
    // the structure must set it again.
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct WNDCLASSW {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCWSTR lpszMenuName = nullptr;
    LPCWSTR lpszClassName = nullptr;
};

// cy stands before cx and y before x, so fill the fields by name. CreateWindowExW passes one from
// its own stack, so a handler must not keep the pointer.
struct CREATESTRUCTW {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct COPYDATASTRUCT {
    ULONG_PTR dwData = 0;
    DWORD cbData = 0;
    LPVOID lpData = nullptr;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

struct SECURITY_ATTRIBUTES;

// The Windows packing macros, as functions.
constexpr WORD LOWORD(ULONG_PTR value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(ULONG_PTR value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(ULONG_PTR value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(ULONG_PTR value) { return static_cast<BYTE>((value >> 8) & 0xFF); }
// The high word is widened before the shift; a WORD would be promoted to a signed int and its top
// bit shifted into the sign.
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
// Coordinates are signed 16-bit halves; the sign is kept when the value is unpacked.
constexpr LPARAM MAKELPARAM(int low, int high)
{
    // MAKELPARAM(-5, 10) packs 0xFFFB and 0x000A into 0x000AFFFB, and GET_X_LPARAM turns 0xFFFB
    // back into -5. The step through LONG spreads a negative high half over a 64-bit LPARAM.
    return static_cast<LPARAM>(static_cast<LONG>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high))));
}
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(value))); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(value))); }
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<SHORT>(HIWORD(value)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM value) { return LOWORD(value); }
inline LPCWSTR MAKEINTATOM(ATOM atom) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)); }
// An atom has no bits above the low 16. Null passes the test too, so callers check for null first.
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// SetWindowLongPtrW sends this with WM_STYLECHANGING and takes the new style from styleNew
// afterwards, so a handler can alter it.
struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};
