#pragma once
// Windows hooks, with the Windows names and codes: procedures a thread installs to see (and stop)
// window creation, activation and focus, its keyboard and mouse input, the messages it retrieves or
// is sent, the messages of its modal loops, and the moments a message loop is about to wait with
// nothing left to handle (WH_FOREGROUNDIDLE, called for any thread, not only the foreground's). A hook is called on the thread it watches; thread 0
// watches every thread of the process (after each thread's own). The last installed is called
// first, and passes on with CallNextHookEx.

#include "platform/win/WinTypes.h"

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_MOUSE = 7;
inline constexpr int WH_FOREGROUNDIDLE = 11;
inline constexpr int WH_CALLWNDPROCRET = 12;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;

// WH_CBT codes; a nonzero result stops what is about to happen.
inline constexpr int HCBT_MOVESIZE = 0;
inline constexpr int HCBT_MINMAX = 1;
inline constexpr int HCBT_QS = 2;
inline constexpr int HCBT_CREATEWND = 3;
inline constexpr int HCBT_DESTROYWND = 4;
inline constexpr int HCBT_ACTIVATE = 5;
inline constexpr int HCBT_CLICKSKIPPED = 6;
inline constexpr int HCBT_KEYSKIPPED = 7;
inline constexpr int HCBT_SYSCOMMAND = 8;
inline constexpr int HCBT_SETFOCUS = 9;

// WH_MSGFILTER codes: which modal loop is running.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;
inline constexpr int MSGF_MENU = 2;
inline constexpr int MSGF_SCROLLBAR = 5;
inline constexpr int MSGF_NEXTWINDOW = 6;
inline constexpr int MSGF_USER = 4096;

inline constexpr LONG ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr LONG ERROR_INVALID_HOOK_FILTER = 1426;
inline constexpr LONG ERROR_INVALID_FILTER_PROC = 1427;

// HCBT_CREATEWND's lParam: the creation parameters as CreateWindowEx has them; hwndInsertAfter
// is not used (windows are added at the top of their siblings).
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs = nullptr;
    HWND hwndInsertAfter = nullptr;
};
// HCBT_ACTIVATE's lParam.
struct CBTACTIVATESTRUCT {
    BOOL fMouse = FALSE;
    HWND hWndActive = nullptr;
};
// WH_MOUSE's lParam; the message is wParam.
struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd = nullptr;
    UINT wHitTestCode = 0;
    ULONG_PTR dwExtraInfo = 0;
};
// WH_CALLWNDPROC's lParam, and WH_CALLWNDPROCRET's with the result.
struct CWPSTRUCT {
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};
struct CWPRETSTRUCT {
    LRESULT lResult = 0;
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};

// The module is not used. A thread of 0 hooks every thread of the process.
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
// May be called from inside the hook itself; the chain running then goes on without it.
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the next hook of the chain running on this thread and returns its result (0 at the end of
// the chain). The handle is not needed to find the next one, as on current Windows.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// For a modal loop: runs the WH_MSGFILTER hooks with the loop's MSGF_ code; TRUE when a hook
// handled the message and the loop must not dispatch it.
BOOL CallMsgFilterW(MSG* msg, int code);
inline BOOL CallMsgFilter(MSG* msg, int code) { return CallMsgFilterW(msg, code); }
inline HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    return SetWindowsHookExW(kind, proc, module, threadId);
}
