#pragma once
// Resources and modules with the Win32 and framework names: finding and loading resources of a
// module, string tables, language libraries, the framework's current resource module and its
// lookup chain, and version information. Wide strings are UTF-16, as in the window layer.
// Failures set the thread's last error (GetLastError of the window layer).

#include "platform/resources/ResourceTypes.h"

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);

// bufferMax 0: buffer receives a read-only pointer to the string in the resource (not
// NUL-terminated) and the result is its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

// A bare file name is looked for only in the installation folder (the program's folder, or the one
// given to SetDllDirectoryW), never through a search path; ".dll" names the ".so" file. Failures:
// ERROR_MOD_NOT_FOUND for a missing file, ERROR_BAD_EXE_FORMAT for one that does not load; the
// message is ModuleTable::lastLoadError(). Flags are accepted and change nothing: a library's
// resources register themselves when it loads.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
HMODULE LoadLibraryW(LPCWSTR fileName);
BOOL FreeLibrary(HMODULE module);
BOOL SetDllDirectoryW(LPCWSTR folder);
// Unlike Windows, the module's load count is never changed.
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD bufferChars);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The chain: the current resource module, the program, then the libraries (each after the language
// library given to ModuleTable::setLibraryResources). Not found: the current resource module.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// A string missing from a language library's table is taken from the next module of the chain.
HINSTANCE AfxFindStringResourceHandle(UINT id);
int AfxLoadString(UINT id, LPWSTR buffer, UINT bufferMax = 256);

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle);
// Departing from Windows, a buffer smaller than the size given by GetFileVersionInfoSizeW is refused
// (ERROR_INSUFFICIENT_BUFFER) rather than filled with a block that VerQueryValueW would overrun.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD bufferSize, LPVOID data);
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);
