#pragma once
// What the programs ask of the desktop shell, with the Windows names: files dropped on windows
// (DragAcceptFiles, WM_DROPFILES and its HDROP), opening a document or a help topic
// (ShellExecuteW with "open", WinHelpW). The desktop's opener (xdg-open) is started with the path
// as its argument, never through a shell; a hook takes the requests instead, for tests.

#include "platform/win/WinTypes.h"

#include <string>

struct HDROP__;
using HDROP = HDROP__*;

// WinHelp commands.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FINDER = 0x000B;
inline constexpr UINT HELP_KEY = 0x0101;

// ShellExecute's results: above 32 is success.
inline constexpr LONG SE_ERR_FNF = 2;
inline constexpr LONG SE_ERR_ACCESSDENIED = 5;
inline constexpr LONG SE_ERR_NOASSOC = 31;

// With accept, the window (and those below it without a choice of their own) takes dropped files.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of files. A null buffer: the length of the name (without its end).
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT bufferChars);
// Where the files were dropped, in the client coordinates of the window they were dropped on.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
BOOL WinHelpW(HWND hwnd, LPCWSTR helpFile, UINT command, ULONG_PTR data);

// One request to the shell: the verb ("open", or "help" for WinHelp), the file, and for help the
// command and its data. `target` is what the opener is given: the path, or for a context in an
// HTML help file a file URL with the context as its fragment.
struct ShellRequest {
    std::u16string m_verb;
    std::u16string m_file;
    UINT m_helpCommand = 0;
    ULONG_PTR m_helpData = 0;
    std::string m_target;
};
// Returns whether the request was carried out. Null restores the desktop's opener.
using ShellOpenHook = bool (*)(const ShellRequest& request);
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

inline HINSTANCE ShellExecute(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show)
{
    return ShellExecuteW(hwnd, verb, file, parameters, directory, show);
}
inline BOOL WinHelp(HWND hwnd, LPCWSTR helpFile, UINT command, ULONG_PTR data)
{
    return WinHelpW(hwnd, helpFile, command, data);
}
