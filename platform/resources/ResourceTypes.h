#pragma once
// Resource types, identifiers and the binary layouts that the resource compiler (rsrcgen.py) writes.
// The layouts are those of Windows, little-endian, so that code that walks resource data reads
// unchanged:
//
// RT_DIALOG: DLGTEMPLATEEX. WORD dlgVer (1), WORD signature (0xFFFF), DWORD helpID, DWORD exStyle,
//   DWORD style, WORD item count, short x, y, cx, cy (dialog units); menu, window class (each: WORD 0
//   for none, WORD 0xFFFF and an ordinal, or a NUL-terminated UTF-16 name); title (UTF-16, NUL);
//   when style has DS_SETFONT (0x40): WORD point size, WORD weight, BYTE italic, BYTE charset, face
//   name (UTF-16, NUL). Then each item, starting on a 4-byte boundary from the template's start:
//   DWORD helpID, DWORD exStyle, DWORD style, short x, y, cx, cy, DWORD id, window class (0xFFFF and
//   0x80 BUTTON, 0x81 EDIT, 0x82 STATIC, 0x83 LISTBOX, 0x84 SCROLLBAR, 0x85 COMBOBOX, or a name such
//   as "BIGLIST", a class id "{...}" or a ProgID for a hosted control), title (name or ordinal), WORD
//   creation-data size in bytes, then that many bytes. DialogTemplate::parse reads it (and the plain
//   DLGTEMPLATE that programs build in memory).
// RT_STRING: block n holds strings (n - 1) * 16 to (n - 1) * 16 + 15, each a WORD length in UTF-16
//   units and that many units, no NUL; a missing string has length 0.
// RT_MENU: WORD version 0, WORD header size 0, then items: WORD flags (MF_POPUP 0x10 opens a nested
//   list, MF_END 0x80 marks the last item of a list), WORD command id (not for pop-ups), text (UTF-16,
//   NUL). A separator is flags 0, id 0, empty text.
// RT_ACCELERATOR: an array of ACCELTABLEENTRY; the last entry has 0x80 in its flags.
// RT_BITMAP: a packed DIB (a BMP file without its 14-byte file header) or, departing from Windows, a
//   whole PNG file, told apart by the PNG signature.
// RT_GROUP_ICON: departing from Windows, the whole .ico or PNG file in one resource (no RT_ICON parts).
// RT_VERSION: VS_VERSIONINFO; read it through GetFileVersionInfoW and VerQueryValueW.

#include "platform/win/WinTypes.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "resource data is little-endian, as on Windows");

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

// Integer resource names and types travel in the pointer, as on Windows.
inline LPWSTR MAKEINTRESOURCEW(WORD id) { return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id)); }

// Macros, as on Windows: a pointer made from an integer cannot be a constant.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)

inline constexpr WORD VS_VERSION_INFO = 1;
inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

struct ACCELTABLEENTRY {
    WORD fFlags = 0;
    WORD wAnsi = 0;
    WORD wId = 0;
    WORD padding = 0;
};
static_assert(sizeof(ACCELTABLEENTRY) == 8);

struct VS_FIXEDFILEINFO {
    DWORD dwSignature = 0;
    DWORD dwStrucVersion = 0;
    DWORD dwFileVersionMS = 0;
    DWORD dwFileVersionLS = 0;
    DWORD dwProductVersionMS = 0;
    DWORD dwProductVersionLS = 0;
    DWORD dwFileFlagsMask = 0;
    DWORD dwFileFlags = 0;
    DWORD dwFileOS = 0;
    DWORD dwFileType = 0;
    DWORD dwFileSubtype = 0;
    DWORD dwFileDateMS = 0;
    DWORD dwFileDateLS = 0;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

inline constexpr LONG ERROR_BAD_EXE_FORMAT = 193;
inline constexpr LONG ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr LONG ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

inline constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x1;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x2;
inline constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x20;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x1;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
