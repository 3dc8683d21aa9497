/*
 * Turns templates into dialogs, runs modal ones and gives them their keyboard behaviour. Resource
 * and in-memory templates are both parsed into a DialogTemplate, from which DialogBuilder makes
 * the window; a modal dialog then stays in runModalLoop while DisabledOwners holds its owner
 * disabled. Each message of that loop passes through IsDialogMessageW, which turns dialog keys
 * into focus moves or WM_COMMAND and dispatches the rest. The item functions look a control up by
 * id on each call and work by messages to it.
 */
#include "platform/controls/DialogApi.h"

#include "platform/controls/DialogBuilder.h"
#include "platform/controls/DialogWindow.h"
#include "platform/win/HookApi.h"
#include "platform/win/ModalLoops.h"
#include "platform/resources/ResourceApi.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A bare template pointer carries no length, so the parser gets this bound in its place.
constexpr std::size_t kInMemoryTemplateLimit = 0x10000;

// Gives no template when the resource is missing, cannot be locked or does not parse; only the
// last case sets the error code here. The parser gets the resource's real size as its limit.
std::optional<DialogTemplate> templateFromResource(HINSTANCE instance, LPCWSTR name)
{
    auto resource = FindResourceW(instance, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    auto data = LoadResource(instance, resource);
    auto* bytes = static_cast<const BYTE*>(LockResource(data));
    if (!bytes)
        return std::nullopt;
    auto parsed = DialogTemplate::parse({bytes, SizeofResource(instance, resource)});
    if (!parsed)
        SetLastError(ERROR_INVALID_PARAMETER);
    return parsed;
}

// The reader stops at the template's last item, so only the bytes that are there are read.
std::optional<DialogTemplate> templateFromMemory(LPCDLGTEMPLATEW dialogTemplate)
{
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    auto parsed = DialogTemplate::parse({reinterpret_cast<const BYTE*>(dialogTemplate), kInMemoryTemplateLimit});
    if (!parsed)
        SetLastError(ERROR_INVALID_PARAMETER);
    return parsed;
}

DWORD styleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

// The controls the keyboard visits, in order: the dialog's children, and the children of child
// dialogs (WS_EX_CONTROLPARENT) in their place.
void collectControls(HWND parent, std::vector<HWND>& out)
{
    // Recursion keeps a nested dialog's controls at the place of their container, which is not
    // listed itself. A hidden or disabled container is skipped with everything inside it.
    for (auto child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The controls' own styles count: a dialog not shown yet still has an order.
        if (!(styleOf(child) & WS_VISIBLE) || (styleOf(child) & WS_DISABLED))
            continue;
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            collectControls(child, out);
            continue;
        }
        out.push_back(child);
    }
}

LRESULT dialogCode(const MSG& msg)
{
    // The message goes along so that a control can decide for this very key, not just for its
    // kind.
    return SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
}

// A missing button still produces WM_COMMAND, with a null control handle, so Escape cancels a
// dialog that has no Cancel button. A button that exists but is disabled swallows the key.
void pressButton(HWND dialog, int id)
{
    auto button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A focused, enabled push button wins over the default button. Otherwise the dialog is asked for
// its default id, and IDOK stands in when it reports none.
void onReturn(HWND dialog, HWND focus, LRESULT code)
{
    if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus)) {
        pressButton(dialog, GetDlgCtrlID(focus));
        return;
    }
    auto defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    auto id = HIWORD(static_cast<ULONG_PTR>(defaultId)) == DC_HASDEFID ? LOWORD(static_cast<ULONG_PTR>(defaultId)) : IDOK;
    pressButton(dialog, id);
}

bool onArrow(HWND dialog, HWND focus, WPARAM key)
{
    bool previous = key == VK_LEFT || key == VK_UP;
    auto next = GetNextDlgGroupItem(dialog, focus, previous);
    // The arrow is used up even when the group offers nowhere to go, so it does not reach the
    // control.
    if (!next || next == focus)
        return true;
    DialogWindow::moveFocus(dialog, next);
    // Among radio buttons the selection follows the focus, so the newly focused one is clicked as
    // well.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

// Keys the dialog takes for itself; false lets the control have the message.
bool handleDialogKey(HWND dialog, const MSG& msg)
{
    auto code = dialogCode(msg);
    // Asked before any key is looked at: a control that wants the whole message gets even Return
    // and Escape.
    if (code & DLGC_WANTMESSAGE)
        return false;
    auto focus = GetFocus();
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        // With lParam 0, wParam is a direction and not a window handle: 1 goes back, 0 goes
        // forward.
        SendMessageW(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        return onArrow(dialog, focus, msg.wParam);
    case VK_RETURN:
        onReturn(dialog, focus, code);
        return true;
    case VK_ESCAPE:
        pressButton(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

// Runs until EndDialog; the owners come back before the dialog goes, so that the owner takes the
// activation back.
INT_PTR runModalLoop(HWND dialog, win::DisabledOwners& owners)
{
    HWND disabledOwner = owners.owner();
    win::ModalLoopScope loop(dialog);
    MSG msg;
    // The state is looked up again on every turn because a dispatched message may have destroyed
    // the dialog, leaving an earlier pointer dangling.
    for (auto* state = DialogWindow::find(dialog); state && !state->isEnded() && !win::endedWithOwner(dialog);
        state = DialogWindow::find(dialog)) {
        // The owner hears of idleness only when the queue is empty, just before GetMessageW would
        // block.
        if (disabledOwner && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            SendMessageW(disabledOwner, WM_ENTERIDLE, 0, reinterpret_cast<LPARAM>(dialog));
        auto got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT ends the dialog and goes on to the program's own loop.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A WH_MSGFILTER hook sees each message of the modal loop first, and may keep it.
        if (CallMsgFilterW(&msg, MSGF_DIALOGBOX))
            continue;
        // IsDialogMessageW dispatches what belongs to the dialog itself, so only messages for
        // other windows are dispatched here.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Stays 0 when the dialog was destroyed on the way. A loop stopped by endedWithOwner without
    // an EndDialog counts as cancelled.
    INT_PTR result = 0;
    if (auto* state = DialogWindow::find(dialog))
        result = !state->isEnded() && win::endedWithOwner(dialog) ? IDCANCEL : state->result();
    owners.restore();
    if (disabledOwner && IsWindowVisible(disabledOwner))
        SetActiveWindow(disabledOwner);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace

HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param)
{
    return DialogBuilder(dialogTemplate, instance, parent).create(proc, param, false);
}

INT_PTR DialogBoxFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC proc,
                              LPARAM param)
{
    // A child window passed as parent is raised to its top-level window; disabling just the child
    // would leave the rest of that window open to input.
    auto owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    // The owner goes quiet before WM_INITDIALOG, as on Windows.
    win::DisabledOwners owners(owner);
    auto dialog = DialogBuilder(dialogTemplate, instance, parent).create(proc, param, true);
    if (!dialog)
        return -1;
    // If the dialog was already ended during its creation, the loop's first test fails and the
    // result is collected at once.
    return runModalLoop(dialog, owners);
}

INT_PTR RunModalDialog(HWND dialog, HWND owner)
{
    auto* state = DialogWindow::find(dialog);
    if (!state || !IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    win::DisabledOwners owners(owner);
    // A dialog that ended before it was ever shown stays hidden, so it does not flash up; the loop
    // below then only fetches its result and destroys it.
    if (!state->isEnded() && !IsWindowVisible(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return runModalLoop(dialog, owners);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    auto parsed = templateFromResource(instance, templateName);
    return parsed ? CreateDialogFromTemplate(*parsed, instance, parent, proc, param) : nullptr;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param)
{
    auto parsed = templateFromMemory(dialogTemplate);
    return parsed ? CreateDialogFromTemplate(*parsed, instance, parent, proc, param) : nullptr;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    auto parsed = templateFromResource(instance, templateName);
    // Failure is -1 here and not 0, since 0 can be a result the dialog gave itself.
    return parsed ? DialogBoxFromTemplate(*parsed, instance, parent, proc, param) : -1;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param)
{
    auto parsed = templateFromMemory(dialogTemplate);
    return parsed ? DialogBoxFromTemplate(*parsed, instance, parent, proc, param) : -1;
}

DialogControlFactory SetDialogControlFactory(DialogControlFactory factory)
{
    return DialogBuilder::setControlFactory(factory);
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg)
{
    if (!dialog || !msg || !IsWindow(dialog))
        return FALSE;
    // Messages for windows outside the dialog are left to the caller's loop to dispatch.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        // A key taken here is never translated, so it produces no WM_CHAR from this loop.
        if (handleDialogKey(dialog, *msg))
            return TRUE;
        break;
    case WM_CHAR: {
        auto code = dialogCode(*msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            break;
        if (msg->wParam == u'\t' && (code & DLGC_WANTTAB))
            break;
        // The characters of Tab, Return and Escape were the dialog's keys: nobody types them.
        if (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1B)
            return TRUE;
        break;
    }
    default:
        break;
    }
    // Everything addressed to the dialog or its children is dispatched here, keys or not. After
    // TRUE the caller must not dispatch the message again.
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    collectControls(dialog, controls);
    if (controls.empty())
        return nullptr;
    auto count = controls.size();
    // Chosen so that an unknown or null control starts at an end: with 4 controls, forward gives
    // (3 + 1) % 4 = 0, the first, and backward (0 + 4 - 1) % 4 = 3, the last.
    std::size_t start = previous ? 0 : count - 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (controls[i] == control)
            start = i;
    }
    // The last step comes back to the start itself, so a lone tab stop is its own successor.
    // Without any tab stop the control passed in is returned.
    for (std::size_t step = 1; step <= count; ++step) {
        auto index = previous ? (start + count - step) % count : (start + step) % count;
        if (styleOf(controls[index]) & WS_TABSTOP)
            return controls[index];
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    // Hidden and disabled children stay in this list, because one with WS_GROUP still marks a
    // group's border; they are passed over only as candidates. Children of nested dialogs are not
    // included.
    std::vector<HWND> controls;
    for (auto child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    std::size_t at = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control)
            at = i;
    }
    if (at == controls.size())
        return control;
    // The group: from the WS_GROUP control at or before this one up to the next WS_GROUP control.
    std::size_t first = at;
    while (first > 0 && !(styleOf(controls[first]) & WS_GROUP))
        --first;
    std::size_t last = at + 1;
    while (last < controls.size() && !(styleOf(controls[last]) & WS_GROUP))
        ++last;
    auto size = last - first;
    // Wraps inside the group and never tries the control itself. With WS_GROUP on children 1 and 4
    // and the control at 3, the group is 1 to 3 with size 3: forward gives offset (2 + 1) % 3 = 0,
    // child 1, and backward (2 + 3 - 1) % 3 = 1, child 2.
    for (std::size_t step = 1; step < size; ++step) {
        auto offset = previous ? (at - first + size - step) % size : (at - first + step) % size;
        auto candidate = controls[first + offset];
        if ((styleOf(candidate) & WS_VISIBLE) && !(styleOf(candidate) & WS_DISABLED))
            return candidate;
    }
    return control;
}

LONG GetDialogBaseUnits()
{
    auto units = DialogWindow::baseUnitsOf(nullptr);
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    if (!rect || !IsWindow(dialog))
        return FALSE;
    auto* state = DialogWindow::find(dialog);
    // A window without dialog state is measured with the default font's units.
    auto units = state ? state->baseUnits() : DialogWindow::baseUnitsOf(nullptr);
    // Adding half the divisor rounds positive values to the nearest pixel: 7 units at a base width
    // of 6 give (42 + 2) / 4 = 11. The wide product keeps large coordinates from overflowing.
    auto scale = [](LONG value, LONG unit, LONG per) { return static_cast<LONG>((static_cast<long long>(value) * unit + per / 2) / per); };
    rect->left = scale(rect->left, units.cx, 4);
    rect->right = scale(rect->right, units.cx, 4);
    rect->top = scale(rect->top, units.cy, 8);
    rect->bottom = scale(rect->bottom, units.cy, 8);
    return TRUE;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    auto item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferChars)
{
    auto item = GetDlgItem(dialog, id);
    if (!item) {
        // The buffer is emptied so that a caller ignoring the return value does not read old text.
        if (buffer && bufferChars > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, bufferChars));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    auto text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    // Digits and the minus sign are ASCII, so each char widens directly to one UTF-16 unit.
    std::u16string wide(text.begin(), text.end());
    return SetDlgItemTextW(dialog, id, wide.c_str());
}

// Leading and trailing blanks are allowed, nothing else; out-of-range numbers are refused.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first so that every early return reports failure. The returned 0 alone cannot tell a
    // failure from a real zero.
    if (translated)
        *translated = FALSE;
    char16_t buffer[64] = {};
    GetDlgItemTextW(dialog, id, buffer, 64);
    std::u16string_view text(buffer);
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    // A minus counts only for signed reading, and a plus sign never passes the digit test. A lone
    // "-" leaves nothing and is refused.
    bool negative = isSigned && !text.empty() && text.front() == u'-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return 0;
    unsigned long long value = 0;
    for (auto c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - u'0');
        // Checked after each digit, so the value stays within 32 bits and the next multiplication
        // cannot overflow 64.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not.
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    // Negative numbers come back as their two's complement bits, -5 as 0xFFFFFFFB, for the caller
    // to cast to int.
    if (negative)
        return static_cast<UINT>(-static_cast<long long>(value));
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    auto item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    auto item = GetDlgItem(dialog, id);
    // A missing item gives 0, the same as BST_UNCHECKED.
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Both ends are included and ids without a control are skipped. A checkId outside the range
    // leaves every button in it unchecked.
    for (int id = firstId; id <= lastId; ++id) {
        if (auto item = GetDlgItem(dialog, id))
            SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto item = GetDlgItem(dialog, id);
    // A missing item gives 0, which the caller cannot tell from a control that answered 0.
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
