#include "platform/win/InputRouter.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowInternals.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>

namespace {

std::array<std::atomic<bool>, 256> g_keyDown{};
std::array<std::atomic<bool>, 256> g_keyToggled{};

// The calling thread's view of the keys, from the input messages it took.
struct ThreadKeys {
    std::array<bool, 256> m_known{};
    std::array<bool, 256> m_down{};
    std::array<bool, 256> m_toggled{};
};
thread_local ThreadKeys t_keys;
// The last button press, so that a second one soon after on the same spot is a double click, as
// the system's own input makes it.
struct LastPress {
    UINT m_message = 0;
    HWND m_target = nullptr;
    POINT m_screen{};
    std::chrono::steady_clock::time_point m_time;
};
thread_local LastPress t_lastPress;
std::atomic<LONG> g_cursorX{0};
std::atomic<LONG> g_cursorY{0};

POINT windowPointOf(const QMouseEvent& event)
{
    auto pos = event.position().toPoint();
    return {pos.x(), pos.y()};
}

int buttonKey(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return VK_LBUTTON;
    case Qt::RightButton:
        return VK_RBUTTON;
    case Qt::MiddleButton:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// WM_LBUTTONDOWN, WM_RBUTTONDOWN and WM_MBUTTONDOWN are 3 apart; up is +1 and double click +2.
UINT buttonMessage(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return WM_LBUTTONDOWN;
    case Qt::RightButton:
        return WM_RBUTTONDOWN;
    case Qt::MiddleButton:
        return WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

struct KeyCharacter {
    int m_key;
    char m_plain;
    char m_shifted;
};

// US layout for the keys that are not letters.
constexpr KeyCharacter kKeyCharacters[] = {
    {'0', '0', ')'}, {'1', '1', '!'}, {'2', '2', '@'}, {'3', '3', '#'}, {'4', '4', '$'},
    {'5', '5', '%'}, {'6', '6', '^'}, {'7', '7', '&'}, {'8', '8', '*'}, {'9', '9', '('},
    {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}, {VK_SPACE, ' ', ' '},
    {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'}, {VK_ESCAPE, 0x1B, 0x1B},
    {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

struct QtKey {
    int m_qt;
    int m_vk;
};

constexpr QtKey kQtKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Home, VK_HOME}, {Qt::Key_End, VK_END},
    {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Help, VK_HELP}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1}, {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3}, {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

struct KeypadKey {
    int m_qt;
    int m_vk;
};

constexpr KeypadKey kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

int InputRouter::virtualKeyOf(int qtKey, bool keypad)
{
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    if (keypad) {
        for (const auto& k : kKeypadKeys) {
            if (k.m_qt == qtKey)
                return k.m_vk;
        }
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const auto& k : kQtKeys) {
        if (k.m_qt == qtKey)
            return k.m_vk;
    }
    return 0;
}

WCHAR InputRouter::characterOf(int virtualKey, bool shift, bool capsLock, bool control)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (control)
            return static_cast<WCHAR>(virtualKey - 'A' + 1);
        bool upper = shift != capsLock;
        return static_cast<WCHAR>(upper ? virtualKey : virtualKey - 'A' + 'a');
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return static_cast<WCHAR>('0' + virtualKey - VK_NUMPAD0);
    if (control)
        return 0;
    for (const auto& k : kKeyCharacters) {
        if (k.m_key == virtualKey)
            return static_cast<WCHAR>(shift ? k.m_shifted : k.m_plain);
    }
    return 0;
}

SHORT InputRouter::keyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    SHORT state = g_keyToggled[virtualKey] ? 1 : 0;
    if (g_keyDown[virtualKey])
        state = static_cast<SHORT>(state | 0x8000);
    return state;
}

SHORT InputRouter::threadKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255 || !t_keys.m_known[static_cast<std::size_t>(virtualKey)])
        return keyState(virtualKey);
    auto key = static_cast<std::size_t>(virtualKey);
    SHORT state = t_keys.m_toggled[key] ? 1 : 0;
    if (t_keys.m_down[key])
        state = static_cast<SHORT>(state | 0x8000);
    return state;
}

void InputRouter::messageRetrieved(const MSG& msg)
{
    int key = 0;
    bool down = false;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        key = static_cast<int>(msg.wParam);
        down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        break;
    default:
        return;
    }
    if (key <= 0 || key > 255)
        return;
    auto index = static_cast<std::size_t>(key);
    if (down && !t_keys.m_down[index])
        t_keys.m_toggled[index] = !t_keys.m_toggled[index];
    t_keys.m_known[index] = true;
    t_keys.m_down[index] = down;
}

void InputRouter::setKeyDown(int virtualKey, bool down)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    if (down && !g_keyDown[virtualKey])
        g_keyToggled[virtualKey] = !g_keyToggled[virtualKey];
    g_keyDown[virtualKey] = down;
}

POINT InputRouter::cursor()
{
    return {g_cursorX.load(), g_cursorY.load()};
}

void InputRouter::setCursor(POINT screenPoint)
{
    g_cursorX = screenPoint.x;
    g_cursorY = screenPoint.y;
}

void InputRouter::updateModifiers(int modifiers)
{
    setKeyDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
    setKeyDown(VK_CONTROL, modifiers & Qt::ControlModifier);
    setKeyDown(VK_MENU, modifiers & Qt::AltModifier);
}

WPARAM InputRouter::mouseKeys()
{
    WPARAM keys = 0;
    if (g_keyDown[VK_LBUTTON])
        keys |= MK_LBUTTON;
    if (g_keyDown[VK_RBUTTON])
        keys |= MK_RBUTTON;
    if (g_keyDown[VK_MBUTTON])
        keys |= MK_MBUTTON;
    if (g_keyDown[VK_SHIFT])
        keys |= MK_SHIFT;
    if (g_keyDown[VK_CONTROL])
        keys |= MK_CONTROL;
    return keys;
}

// The capture window of the thread takes every mouse message; otherwise the deepest visible,
// enabled window under the point (Qt's, in the top-level window's coordinates) in this layer's
// order of windows, as Windows routes by its own: the display hands a tap to the window it shows
// there, which may still be the one below a window shown a moment ago and not yet mapped.
HWND InputRouter::mouseTarget(HWND topLevel, POINT windowPoint, POINT& screen)
{
    RECT window{};
    GetWindowRect(topLevel, &window);
    screen = {window.left + windowPoint.x, window.top + windowPoint.y};
    setCursor(screen);
    HWND target = GetCapture();
    return target ? target : win::shownWindowAt(screen);
}

// A mouse message for the window at a screen point, in its client coordinates; on the frame of a
// window that has not the capture, the non-client message with where it lies.
void InputRouter::postMouseAt(HWND target, UINT message, POINT screen)
{
    const MSG msg = mouseMessageAt(target, message, screen);
    win::postInput(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

MSG InputRouter::mouseMessageAt(HWND target, UINT message, POINT screen)
{
    MSG msg{};
    msg.hwnd = target;
    if (GetCapture() != target) {
        RECT window{};
        GetWindowRect(target, &window);
        auto hit = win::frameHitTest(target, {screen.x - window.left, screen.y - window.top});
        if (hit != HTCLIENT && hit != HTNOWHERE) {
            msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
            msg.wParam = static_cast<WPARAM>(hit);
            msg.lParam = MAKELPARAM(screen.x, screen.y);
            return msg;
        }
    }
    auto point = screen;
    ScreenToClient(target, &point);
    msg.message = message;
    msg.wParam = mouseKeys();
    msg.lParam = MAKELPARAM(point.x, point.y);
    return msg;
}

// The thread's capture takes what comes after it was set, though the input was routed before
// (a finger's quick drag, queued whole behind its press, let go off the window pressed); without
// one, only a capture sends a client message to a window outside which it happened.
void InputRouter::routeAsTaken(MSG& msg)
{
    if (msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONDBLCLK || GetCapture() == msg.hwnd)
        return;
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ClientToScreen(msg.hwnd, &screen);
    HWND target = GetCapture();
    RECT window{};
    GetWindowRect(msg.hwnd, &window);
    if (!target && PtInRect(&window, screen))
        return;
    if (!target)
        target = win::shownWindowAt(screen);
    if (!target || GetWindowThreadProcessId(target, nullptr) != GetCurrentThreadId())
        return;
    // A second press counted for the window it went to first is a press of its own here.
    UINT message = msg.message;
    if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
        message -= 2;
    const MSG routed = mouseMessageAt(target, message, screen);
    // A client message keeps the keys as they were when its input came.
    if (routed.message != message)
        msg.wParam = routed.wParam;
    msg.hwnd = routed.hwnd;
    msg.message = routed.message;
    msg.lParam = routed.lParam;
}

void InputRouter::mouseButton(HWND topLevel, const QMouseEvent& event)
{
    auto first = buttonMessage(event.button());
    if (!first)
        return;
    bool down = event.type() != QEvent::MouseButtonRelease;
    updateModifiers(event.modifiers());
    setKeyDown(buttonKey(event.button()), down);
    POINT screen;
    auto target = mouseTarget(topLevel, windowPointOf(event), screen);
    if (!target)
        return;
    UINT message = first + (down ? 0 : 1);
    if (down) {
        message = pressMessage(message, target, screen);
        askForCursor(target, message);
    }
    postMouseAt(target, message, screen);
}

// A press soon after another of the same button on the same spot of the same window is the second
// click of a pair: a double click where the class asks for them (CS_DBLCLKS), else a plain press.
UINT InputRouter::pressMessage(UINT message, HWND target, POINT screen)
{
    auto now = std::chrono::steady_clock::now();
    const auto& last = t_lastPress;
    int slack = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    bool pair = last.m_message == message && last.m_target == target && now - last.m_time <= std::chrono::milliseconds(GetDoubleClickTime()) &&
                std::abs(last.m_screen.x - screen.x) <= slack && std::abs(last.m_screen.y - screen.y) <= slack;
    // The press after a double click starts a new pair.
    t_lastPress = pair ? LastPress{} : LastPress{message, target, screen, now};
    return pair && (GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS) ? message + 2 : message;
}

// While no window has the capture, the window under the pointer chooses the cursor first.
void InputRouter::askForCursor(HWND target, UINT mouseMessage)
{
    if (GetCapture())
        return;
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, mouseMessage));
}

void InputRouter::postMouse(UINT message, POINT screen)
{
    setCursor(screen);
    HWND target = GetCapture();
    if (!target)
        target = WindowFromPoint(screen);
    if (!target)
        return;
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
        askForCursor(target, message);
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
        message = pressMessage(message, target, screen);
    postMouseAt(target, message, screen);
}

void InputRouter::mouseMove(HWND topLevel, const QMouseEvent& event)
{
    updateModifiers(event.modifiers());
    POINT screen;
    auto target = mouseTarget(topLevel, windowPointOf(event), screen);
    if (!target)
        return;
    askForCursor(target, WM_MOUSEMOVE);
    postMouseAt(target, WM_MOUSEMOVE, screen);
}

// The wheel goes to the focus window with the cursor in screen coordinates; DefWindowProc
// passes it up to the parent.
void InputRouter::wheel(HWND topLevel, const QWheelEvent& event)
{
    updateModifiers(event.modifiers());
    auto pos = event.position().toPoint();
    POINT inWindow{pos.x(), pos.y()};
    RECT window{};
    GetWindowRect(topLevel, &window);
    POINT point{window.left + inWindow.x, window.top + inWindow.y};
    setCursor(point);
    HWND target = GetFocus();
    if (!target || GetAncestor(target, GA_ROOT) != topLevel)
        target = win::hitTest(topLevel, inWindow);
    postWheel(target, point, event.angleDelta().y());
}

void InputRouter::postWheel(HWND target, POINT screen, int delta)
{
    // A disabled window takes no input: a focus window disabled since it got the focus (an arrow
    // at its end) leaves the turn to the nearest enabled parent, where DefWindowProc would send it.
    while (target && !IsWindowEnabled(target) && (GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD))
        target = GetParent(target);
    if (!target)
        return;
    auto packed = static_cast<WORD>(static_cast<SHORT>(delta));
    win::postInput(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(mouseKeys()), packed),
                 MAKELPARAM(screen.x, screen.y));
}

void InputRouter::key(HWND topLevel, const QKeyEvent& event, bool down)
{
    auto vk = virtualKeyOf(event.key(), event.modifiers() & Qt::KeypadModifier);
    if (!vk)
        return;
    updateModifiers(event.modifiers());
    // As on Windows the keys go to the thread's focus, whichever window the display handed them
    // to: a screen with no window manager leaves its key focus on the window below a new modal box.
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    if (!target)
        target = topLevel;
    postKey(target, vk, down);
}

void InputRouter::postKey(HWND target, int vk, bool down)
{
    // A key between two presses parts them: a tap that opened a box, a key that closed it and a
    // tap on the same spot are two taps, not a double click.
    if (down)
        t_lastPress = {};
    bool wasDown = keyState(vk) & 0x8000;
    setKeyDown(vk, down);
    bool alt = keyState(VK_MENU) & 0x8000;
    bool system = alt || vk == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1, scan code left 0; bit 29 with Alt, 30 when the key was down, 31 on release.
    DWORD flags = 1;
    if (alt)
        flags |= 1u << 29;
    if (wasDown || !down)
        flags |= 1u << 30;
    if (!down)
        flags |= 1u << 31;
    win::postInput(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<LONG>(flags)));
}
