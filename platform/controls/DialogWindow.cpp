/*
 * Runs the default behaviour of dialog windows and keeps one state object for each in a table
 * keyed by window handle. A message enters through procedure(), which asks the dialog procedure
 * first and passes what it leaves unanswered to handleDefault(). Focus changes go through
 * focusControl(), which also moves the default button's outline. The table entry appears on first
 * use and goes with WM_NCDESTROY, so a pointer from of() or find() must not be kept beyond that.
 * The table is locked, but the state objects themselves are not.
 */
#include "platform/controls/DialogWindow.h"

#include "platform/controls/DialogApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Held for table access alone and released before any message is sent: handlers call of() and
// find() again, and this mutex cannot be locked twice by one thread.
std::mutex g_dialogMutex;
std::map<HWND, std::unique_ptr<DialogWindow>>& dialogs()
{
    static std::map<HWND, std::unique_ptr<DialogWindow>> table;
    return table;
}

// Asks the control itself instead of checking its class, so any control that reports one of the
// two push button codes takes part in the default button handling.
bool isPushButton(HWND hwnd)
{
    return SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Kept per thread, so that dialogs being created on two threads at once cannot take each other's
// procedure.
thread_local DLGPROC t_creationProc = nullptr;

} // namespace

DLGPROC DialogWindow::exchangeCreationProc(DLGPROC proc)
{
    return std::exchange(t_creationProc, proc);
}

// m_font is left alone: it may be a font the program passed with WM_SETFONT and still owns.
DialogWindow::~DialogWindow()
{
    if (m_ownedFont)
        DeleteObject(m_ownedFont);
}

// May be called repeatedly; a class that is already registered counts as success.
bool DialogWindow::registerClass()
{
    WNDCLASSEXW existing;
    if (GetClassInfoExW(nullptr, WC_DIALOGW, &existing))
        return true;
    WNDCLASSEXW description;
    description.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    description.lpfnWndProc = &DefDlgProcW;
    // Reserves the window bytes in which DWLP_DLGPROC and DWLP_MSGRESULT are stored.
    description.cbWndExtra = DLGWINDOWEXTRA;
    description.lpszClassName = WC_DIALOGW;
    return RegisterClassExW(&description) != 0;
}

// Adds an entry for whatever handle it is given, so callers unsure that a window is a dialog use
// find(). The object is held by pointer, hence its address survives insertions for other dialogs.
DialogWindow* DialogWindow::of(HWND hwnd)
{
    std::lock_guard lock(g_dialogMutex);
    auto& slot = dialogs()[hwnd];
    if (!slot)
        slot = std::make_unique<DialogWindow>(hwnd);
    return slot.get();
}

DialogWindow* DialogWindow::find(HWND hwnd)
{
    std::lock_guard lock(g_dialogMutex);
    auto it = dialogs().find(hwnd);
    return it == dialogs().end() ? nullptr : it->second.get();
}

// These messages' answers are the dialog procedure's return value rather than DWLP_MSGRESULT.
bool DialogWindow::returnsValueDirectly(UINT message)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

LRESULT DialogWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    // A dialog without a stored procedure takes the parked one and clears it, so that another
    // dialog created from within this first message does not take it too.
    if (!proc && t_creationProc) {
        proc = std::exchange(t_creationProc, nullptr);
        SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    if (proc) {
        auto answer = proc(hwnd, message, wParam, lParam);
        // FALSE from WM_INITDIALOG means the procedure placed the focus itself.
        if (message == WM_INITDIALOG)
            return answer;
        // A nonzero answer ends the handling. WM_NCDESTROY goes on regardless of the answer, as
        // otherwise the table entry would outlive its window.
        if (answer && message != WM_NCDESTROY) {
            if (returnsValueDirectly(message))
                return answer;
            // For other messages the procedure returns TRUE and leaves the actual result in this
            // window slot.
            return GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
        }
    }
    if (message == WM_NCDESTROY) {
        // Declared outside the locked block, so the state is destroyed, and its font deleted,
        // after the mutex is released.
        std::unique_ptr<DialogWindow> gone;
        {
            std::lock_guard lock(g_dialogMutex);
            auto it = dialogs().find(hwnd);
            if (it != dialogs().end()) {
                gone = std::move(it->second);
                dialogs().erase(it);
            }
        }
        // Calling of() here would make a new entry for a window that is going away.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return of(hwnd)->handleDefault(message, wParam, lParam);
}

LRESULT DialogWindow::handleDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SETFONT:
        // Only recorded: ownership stays with the sender, and a font adopted earlier is still
        // deleted with the dialog.
        m_font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return 0;
    case WM_CLOSE: {
        // Closing is Cancel, when Cancel may be pressed.
        auto cancel = GetDlgItem(m_hwnd, IDCANCEL);
        // A dialog without a Cancel button still gets the command, with a null control handle; a
        // disabled Cancel blocks closing. The command is posted, so WM_CLOSE returns before the
        // dialog acts on it.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageW(m_hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID:
        return defaultId();
    case DM_SETDEFID:
        setDefaultId(static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word of lParam makes wParam the control to focus; otherwise wParam chooses
        // the direction, nonzero meaning the previous tab stop.
        if (LOWORD(static_cast<ULONG_PTR>(lParam)))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(m_hwnd, GetFocus(), wParam != 0);
        if (target)
            focusControl(target);
        return 0;
    }
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_SHOWWINDOW:
        // Placement happens on the first showing alone. Hiding does not set m_shown, because the
        // exchange is skipped when wParam is zero.
        if (wParam && !std::exchange(m_shown, true))
            placeOnScreen();
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            saveFocus();
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: {
        auto dc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself so that its procedure can supply the brush;
        // returnsValueDirectly() lists this message, so the brush comes back as the plain return
        // value.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(m_hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(m_hwnd)));
        if (!brush)
            brush = GetSysColorBrush(COLOR_3DFACE);
        RECT area;
        GetClipBox(dc, &area);
        FillRect(dc, &area, brush);
        return 1;
    }
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// Reads back the actual rectangle, the baseline from which placeOnScreen() later tells whether the
// dialog was moved or resized.
void DialogWindow::rememberPlacement(bool centred)
{
    m_centred = centred;
    GetWindowRect(m_hwnd, &m_created);
}

// With an owner spanning 100 to 500 and a width of 200, the left edge is (600 - 200) / 2 = 200. A
// window larger than the area gets a corner outside it.
POINT DialogWindow::centredOn(HWND owner, SIZE size)
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner)
        GetWindowRect(GetAncestor(owner, GA_ROOT), &area);
    return {(area.left + area.right - size.cx) / 2, (area.top + area.bottom - size.cy) / 2};
}

// Before it is first shown: a centred dialog that its initialisation resized but did not move is
// centred on its final size, and every dialog is brought inside the screen, whatever its owner or
// its code asked (the instrument has no window manager to let it be dragged back), but one that
// its code put wholly off the screen.
void DialogWindow::placeOnScreen()
{
    if (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_CHILD)
        return;
    RECT rect;
    GetWindowRect(m_hwnd, &rect);
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    POINT place{rect.left, rect.top};
    // Example on an 800-pixel screen: a dialog centred at 250 with width 300 and widened to 400
    // without being moved is placed at 200.
    bool resized = size.cx != m_created.right - m_created.left || size.cy != m_created.bottom - m_created.top;
    const bool moved = place.x != m_created.left || place.y != m_created.top;
    if (m_centred && resized && !moved)
        place = centredOn(GetWindow(m_hwnd, GW_OWNER), size);
    // Put wholly off the screen by its own code, it is out of sight on purpose (a lockout).
    const RECT screen {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT shared;
    // Applies to moved dialogs only; one that its template put off the screen is still brought
    // back.
    if (moved && !IntersectRect(&shared, &rect, &screen))
        return;
    // The inner maximum keeps the upper bound from falling below zero, which std::clamp requires.
    // A 1000-pixel window on an 800-pixel screen is therefore placed at 0, with its left part
    // visible.
    place.x = std::clamp<LONG>(place.x, 0, std::max<LONG>(0, screen.right - size.cx));
    place.y = std::clamp<LONG>(place.y, 0, std::max<LONG>(0, screen.bottom - size.cy));
    if (place.x != rect.left || place.y != rect.top)
        SetWindowPos(m_hwnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Hides the window without destroying it, so isEnded() and result() can still be read. Both values
// are stored before the loop is told to stop.
void DialogWindow::end(INT_PTR result)
{
    m_ended = true;
    m_result = result;
    win::endModalLoop(m_hwnd);
    ShowWindow(m_hwnd, SW_HIDE);
    // Wakes the modal loop when nothing else is on its way.
    PostMessageW(m_hwnd, WM_NULL, 0, 0);
}

// Takes ownership. An earlier adopted font is deleted unless the same one is passed again.
void DialogWindow::adoptFont(HFONT font)
{
    if (m_ownedFont && m_ownedFont != font)
        DeleteObject(m_ownedFont);
    m_ownedFont = font;
    m_font = font;
}

SIZE DialogWindow::baseUnits() const
{
    return baseUnitsOf(m_font);
}

SIZE DialogWindow::baseUnitsOf(HFONT font)
{
    auto dc = GetDC(nullptr);
    auto old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    // All 52 letters are measured in one go. A total of 318 pixels gives 318 / 26 = 12, then (12 +
    // 1) / 2 = 6 as the average width.
    GetTextExtentPoint32W(dc, kLetters, 52, &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The average width of the letters, rounded, as Windows computes it.
    LONG width = (extent.cx / 26 + 1) / 2;
    // The fixed values stand in when the font yields no usable measurement, so conversions never
    // work with zero units.
    return {width > 0 ? width : 6, metrics.tmHeight > 0 ? metrics.tmHeight : 13};
}

// Uses find(), so a plain window does not acquire dialog state; it gets the same selection and
// focus steps without the default button handling.
void DialogWindow::moveFocus(HWND dialog, HWND control)
{
    if (auto* state = find(dialog)) {
        state->focusControl(control);
        return;
    }
    if (!control)
        return;
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void DialogWindow::focusControl(HWND control)
{
    if (!control)
        return;
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // Null for anything but a push button, which sends the outline back to the dialog's default
    // button.
    showDefaultOn(isPushButton(control) ? control : nullptr);
}

// The stored id wins. Without one, a button that currently has the default look is reported, and
// zero means there is none.
LRESULT DialogWindow::defaultId() const
{
    if (m_defaultId)
        return MAKELONG(static_cast<WORD>(m_defaultId), DC_HASDEFID);
    auto button = currentDefaultButton();
    if (!button)
        return 0;
    return MAKELONG(static_cast<WORD>(GetDlgCtrlID(button)), DC_HASDEFID);
}

// The id is kept even if no such control exists yet. A push button that has the focus keeps the
// outline until the focus leaves it.
void DialogWindow::setDefaultId(int id)
{
    m_defaultId = id;
    auto focus = GetFocus();
    bool focusOnButton = focus && IsChild(m_hwnd, focus) && isPushButton(focus);
    showDefaultOn(focusOnButton ? focus : nullptr);
}

void DialogWindow::rememberDefaultButton()
{
    if (m_defaultId)
        return;
    if (auto button = currentDefaultButton())
        m_defaultId = GetDlgCtrlID(button);
}

// Searches the direct children and stops at the first one that reports the default look.
HWND DialogWindow::currentDefaultButton() const
{
    for (auto child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return child;
    }
    return nullptr;
}

// The thick outline sits on the focused push button, or else on the dialog's default button.
void DialogWindow::showDefaultOn(HWND button)
{
    // With neither a button nor a stored id, the outline stays where it is.
    if (!button && m_defaultId)
        button = GetDlgItem(m_hwnd, m_defaultId);
    if (button && !isPushButton(button))
        button = nullptr;
    if (!button)
        return;
    auto current = currentDefaultButton();
    if (current == button)
        return;
    // The old button loses the look before the new one gets it, so two outlines do not remain side
    // by side.
    if (current)
        SendMessageW(current, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// A focus outside the dialog leaves the earlier saved control in place.
void DialogWindow::saveFocus()
{
    auto focus = GetFocus();
    if (focus && IsChild(m_hwnd, focus))
        m_savedFocus = focus;
}

void DialogWindow::restoreFocus()
{
    auto target = m_savedFocus;
    // The saved control may have been destroyed or moved to another parent since; the first tab
    // stop then takes its place.
    if (!target || !IsWindow(target) || !IsChild(m_hwnd, target))
        target = GetNextDlgTabItem(m_hwnd, nullptr, FALSE);
    if (target)
        focusControl(target);
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DialogWindow::procedure(dialog, message, wParam, lParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    auto* state = DialogWindow::find(dialog);
    // Looked up without creating an entry, so a handle that is not a dialog fails here with an
    // error.
    if (!state || !IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->end(result);
    return TRUE;
}
