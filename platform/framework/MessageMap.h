#pragma once
// Message maps: a static table per class of the messages and commands it handles, each entry a
// small function that unpacks the message and calls the member handler, walked from the class up
// through its bases.
//
//   BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
//       ON_WM_CREATE()
//       ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
//       ON_MESSAGE(WM_APP + 1, OnRefresh)
//   END_MESSAGE_MAP()
//
// Handlers are named bare (OnFileOpen), not as &CMainFrame::OnFileOpen. Control notification
// codes are written as numbers here, so that this header needs no control declarations.

#include "platform/controls/ControlTypes.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CPoint.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CFont;
class CWnd;

using LPCREATESTRUCT = CREATESTRUCTW*;
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    UINT nLastID = 0;
    // ON_REGISTERED_MESSAGE: the variable that holds the number once it is registered.
    const UINT* pnRegistered = nullptr;
    AFX_PMSG pfn = nullptr;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg passes to a WM_NOTIFY handler entry.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                \
        using TheBaseClass = baseClass;                                             \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                              \
    {0, 0, 0, 0, nullptr, nullptr}                                                     \
    }                                                                                  \
    ;                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &messageMap;                                                                \
    }

#define DUVE_ON_MESSAGE_CALL(message, ...) \
    {message, 0, 0, 0, nullptr, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         [[maybe_unused]] auto* self = static_cast<ThisClass*>(target);                           \
         (void)wParam;                                                                            \
         (void)lParam;                                                                            \
         __VA_ARGS__                                                                              \
     }},

// Window messages.
#define ON_WM_CREATE() \
    DUVE_ON_MESSAGE_CALL(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() DUVE_ON_MESSAGE_CALL(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() DUVE_ON_MESSAGE_CALL(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() DUVE_ON_MESSAGE_CALL(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_SIZE() \
    DUVE_ON_MESSAGE_CALL(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_MOVE() DUVE_ON_MESSAGE_CALL(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_PAINT() DUVE_ON_MESSAGE_CALL(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() \
    DUVE_ON_MESSAGE_CALL(WM_ERASEBKGND, return self->OnEraseBkgnd(duveTemporaryDC(reinterpret_cast<HDC>(wParam)));)
#define ON_WM_TIMER() DUVE_ON_MESSAGE_CALL(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define DUVE_ON_MOUSE(message, handler) \
    DUVE_ON_MESSAGE_CALL(message, self->handler(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() DUVE_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() DUVE_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() DUVE_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() DUVE_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() DUVE_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() DUVE_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() DUVE_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() DUVE_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    DUVE_ON_MESSAGE_CALL(WM_MOUSEWHEEL, return self->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam),              \
                                            GET_WHEEL_DELTA_WPARAM(wParam), CPoint(lParam));)
#define DUVE_ON_KEY(message, handler)                                                                      \
    DUVE_ON_MESSAGE_CALL(message, self->handler(static_cast<UINT>(wParam), LOWORD(static_cast<ULONG_PTR>(lParam)), \
                                      HIWORD(static_cast<ULONG_PTR>(lParam))); return 0;)
#define ON_WM_KEYDOWN() DUVE_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() DUVE_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() DUVE_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() DUVE_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() DUVE_ON_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SETFOCUS() \
    DUVE_ON_MESSAGE_CALL(WM_SETFOCUS, self->OnSetFocus(duveWindowFromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define ON_WM_KILLFOCUS() \
    DUVE_ON_MESSAGE_CALL(WM_KILLFOCUS, self->OnKillFocus(duveWindowFromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
#define DUVE_ON_SCROLL(message, handler)                                                                     \
    DUVE_ON_MESSAGE_CALL(message, self->handler(LOWORD(wParam), HIWORD(wParam),                              \
                                      duveWindowFromHandle(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_HSCROLL() DUVE_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() DUVE_ON_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_SHOWWINDOW() \
    DUVE_ON_MESSAGE_CALL(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ENABLE() DUVE_ON_MESSAGE_CALL(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_GETMINMAXINFO() \
    DUVE_ON_MESSAGE_CALL(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
#define ON_WM_GETDLGCODE() DUVE_ON_MESSAGE_CALL(WM_GETDLGCODE, return self->OnGetDlgCode();)
#define ON_WM_CONTEXTMENU()                                                                                  \
    DUVE_ON_MESSAGE_CALL(WM_CONTEXTMENU, self->OnContextMenu(duveWindowFromHandle(reinterpret_cast<HWND>(wParam)), \
                                             CPoint(lParam)); return 0;)
#define ON_WM_CAPTURECHANGED() \
    DUVE_ON_MESSAGE_CALL(WM_CAPTURECHANGED, self->OnCaptureChanged(duveWindowFromHandle(reinterpret_cast<HWND>(lParam))); return 0;)
#define ON_WM_WINDOWPOSCHANGED() \
    DUVE_ON_MESSAGE_CALL(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_DRAWITEM()                                                                                     \
    DUVE_ON_MESSAGE_CALL(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(wParam),                             \
                                          reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                  \
    DUVE_ON_MESSAGE_CALL(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(wParam),                       \
                                             reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;)
#define ON_WM_RBUTTONDBLCLK() DUVE_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDBLCLK() DUVE_ON_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_SYSCOMMAND() \
    DUVE_ON_MESSAGE_CALL(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_ACTIVATE()                                                                                     \
    DUVE_ON_MESSAGE_CALL(WM_ACTIVATE, self->OnActivate(LOWORD(wParam),                                       \
                                          duveWindowFromHandle(reinterpret_cast<HWND>(lParam)),              \
                                          static_cast<BOOL>(HIWORD(wParam))); return 0;)
#define ON_WM_NCACTIVATE() DUVE_ON_MESSAGE_CALL(WM_NCACTIVATE, return self->OnNcActivate(static_cast<BOOL>(wParam));)
#define ON_WM_SETCURSOR()                                                                                    \
    DUVE_ON_MESSAGE_CALL(WM_SETCURSOR, return self->OnSetCursor(duveWindowFromHandle(reinterpret_cast<HWND>(wParam)), \
                                           LOWORD(static_cast<ULONG_PTR>(lParam)), HIWORD(static_cast<ULONG_PTR>(lParam)));)
#define ON_WM_DROPFILES() DUVE_ON_MESSAGE_CALL(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;)
#define ON_WM_COPYDATA()                                                                                     \
    DUVE_ON_MESSAGE_CALL(WM_COPYDATA, return self->OnCopyData(duveWindowFromHandle(reinterpret_cast<HWND>(wParam)), \
                                          reinterpret_cast<COPYDATASTRUCT*>(lParam));)
#define ON_WM_WINDOWPOSCHANGING() \
    DUVE_ON_MESSAGE_CALL(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_SETFONT() \
    DUVE_ON_MESSAGE_CALL(WM_SETFONT, self->OnSetFont(duveFontFromHandle(reinterpret_cast<HFONT>(wParam)), \
                                         static_cast<BOOL>(LOWORD(static_cast<ULONG_PTR>(lParam)))); return 0;)
#define ON_WM_GETFONT() DUVE_ON_MESSAGE_CALL(WM_GETFONT, return reinterpret_cast<LRESULT>(self->OnGetFont());)

// One handler for every WM_CTLCOLOR* message, told apart by the kind (CTLCOLOR_EDIT...).
#define DUVE_ON_CTLCOLOR(message, kind)                                                                      \
    DUVE_ON_MESSAGE_CALL(message, return reinterpret_cast<LRESULT>(self->OnCtlColor(                         \
                                      duveTemporaryDC(reinterpret_cast<HDC>(wParam)),                        \
                                      duveWindowFromHandle(reinterpret_cast<HWND>(lParam)), kind));)
#define ON_WM_CTLCOLOR()                         \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORMSGBOX, 0)       \
    DUVE_ON_CTLCOLOR(WM_CTLCOLOREDIT, 1)         \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORLISTBOX, 2)      \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORBTN, 3)          \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORDLG, 4)          \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORSCROLLBAR, 5)    \
    DUVE_ON_CTLCOLOR(WM_CTLCOLORSTATIC, 6)

// Any message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) DUVE_ON_MESSAGE_CALL(message, return self->memberFxn(wParam, lParam);)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                    \
    {0, 0, 0, 0, &nMessageVariable, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
         return static_cast<ThisClass*>(target)->memberFxn(wParam, lParam);                                  \
     }},

// Messages posted to a CWinThread itself (no window): void handler(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn) \
    DUVE_ON_MESSAGE_CALL(message, self->memberFxn(wParam, lParam); return 0;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                             \
    {0, 0, 0, 0, &nMessageVariable, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
         static_cast<ThisClass*>(target)->memberFxn(wParam, lParam);                                         \
         return 0;                                                                                           \
     }},

// Commands, from menus, accelerators and controls: void handler().
#define ON_CONTROL(code, id, memberFxn)                                                                       \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), nullptr,             \
        [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                                   \
            static_cast<ThisClass*>(target)->memberFxn();                                                     \
            return 0;                                                                                         \
        }},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(CN_COMMAND, id, memberFxn)
// void handler(UINT id): the command's id alone, whatever the notification code beside it.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                               \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr,                               \
        [](CCmdTarget* target, WPARAM nID, LPARAM) -> LRESULT {                                               \
            static_cast<ThisClass*>(target)->memberFxn(LOWORD(nID));                                          \
            return 0;                                                                                         \
        }},
// void handler(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                     \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast),  \
        nullptr, [](CCmdTarget* target, WPARAM, LPARAM lParam) -> LRESULT {                                   \
            static_cast<ThisClass*>(target)->memberFxn(reinterpret_cast<CCmdUI*>(lParam));                    \
            return 0;                                                                                         \
        }},
// void handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                                        \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(id),    \
        nullptr, [](CCmdTarget* target, WPARAM, LPARAM lParam) -> LRESULT {                                   \
            auto* notify = reinterpret_cast<AFX_NOTIFY*>(lParam);                                             \
            static_cast<ThisClass*>(target)->memberFxn(notify->pNMHDR, notify->pResult);                      \
            return 0;                                                                                         \
        }},

// The common control notifications.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(0x0100, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(0x0200, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(0x0300, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(0x0400, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(0x0501, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(7, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(8, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(9, id, memberFxn)

// Notifications the parent reflects back to the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                   \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, nullptr,                                   \
        [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {                                                   \
            static_cast<ThisClass*>(target)->memberFxn();                                                     \
            return 0;                                                                                         \
        }},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                    \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), 0, 0, nullptr,                 \
        [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                                     \
            static_cast<ThisClass*>(target)->memberFxn(reinterpret_cast<NMHDR*>(lParam),                      \
                reinterpret_cast<LRESULT*>(wParam));                                                          \
            return 0;                                                                                         \
        }},
#define ON_WM_DRAWITEM_REFLECT()                                                                              \
    DUVE_ON_MESSAGE_CALL(WM_REFLECT_BASE + WM_DRAWITEM,                                                       \
        self->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT()                                                                           \
    DUVE_ON_MESSAGE_CALL(WM_REFLECT_BASE + WM_MEASUREITEM,                                                    \
        self->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;)

// Wrappers for handle arguments, valid until the next idle time.
CWnd* duveWindowFromHandle(HWND hwnd);
CFont* duveFontFromHandle(HFONT font);
CDC* duveTemporaryDC(HDC hdc);
