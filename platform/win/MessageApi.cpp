// Sending, posting, retrieving and dispatching messages; DefWindowProc.

#include "platform/win/WinApi.h"

#include "platform/win/GuiThread.h"
#include "platform/win/HookApi.h"
#include "platform/win/HostWindow.h"
#include "platform/win/InputRouter.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/ProcessWindows.h"
#include "platform/win/WindowDrawing.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowInternals.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Target {
    WNDPROC m_proc = nullptr;
    DWORD m_thread = 0;
};

bool targetOf(HWND hwnd, Target& target)
{
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return false;
    target = {window->m_proc, window->m_thread};
    return true;
}

// Messages whose parameters point into the sender's memory cannot be posted.
bool isSyncOnly(UINT message)
{
    switch (message) {
    case WM_COPYDATA:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_GETMINMAXINFO:
        return true;
    default:
        return false;
    }
}

std::vector<HWND> broadcastTargets()
{
    auto lock = lockWindows();
    return WindowTable::instance().topLevels();
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = InputRouter::cursor();
    return msg;
}

// As Windows does, the receiver gets its own copy of what the parameters point to, which lives as
// long as the message, not the sender's wait.
void keepSentData(SentMessage& sent)
{
    switch (sent.m_message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(sent.m_lParam);
        if (!data)
            return;
        const auto* bytes = static_cast<const unsigned char*>(data->lpData);
        if (bytes)
            sent.m_copyBytes.assign(bytes, bytes + data->cbData);
        sent.m_copyData = *data;
        sent.m_copyData.lpData = bytes ? sent.m_copyBytes.data() : nullptr;
        sent.m_lParam = reinterpret_cast<LPARAM>(&sent.m_copyData);
        return;
    }
    case WM_SETTEXT:
        if (!sent.m_lParam)
            return;
        sent.m_text = reinterpret_cast<LPCWSTR>(sent.m_lParam);
        sent.m_lParam = reinterpret_cast<LPARAM>(sent.m_text.c_str());
        return;
    case WM_GETTEXT:
        if (!sent.m_lParam || sent.m_wParam == 0)
            return;
        sent.m_text.assign(sent.m_wParam, u'\0');
        sent.m_lParam = reinterpret_cast<LPARAM>(sent.m_text.data());
        return;
    default:
        return;
    }
}

// The text a WM_GETTEXT answered, into the buffer of the sender that waited for it.
void returnSentText(const SentMessage& sent, LPARAM buffer)
{
    if (sent.m_message != WM_GETTEXT || !buffer || sent.m_text.empty())
        return;
    // Within the buffer, ended by a NUL, whatever the receiver wrote.
    const auto count = std::min(std::char_traits<char16_t>::length(sent.m_text.c_str()), sent.m_text.size() - 1);
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    std::copy_n(sent.m_text.data(), count, out);
    out[count] = 0;
}

// Sends to a window of another thread and waits, handling the sends made to this thread meanwhile.
bool sendToThread(DWORD thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                  std::optional<SteadyTime> deadline, LRESULT& result)
{
    auto target = MessageQueue::ofThread(thread);
    auto self = MessageQueue::current();
    auto sent = std::make_shared<SentMessage>();
    sent->m_hwnd = hwnd;
    sent->m_message = message;
    sent->m_wParam = wParam;
    sent->m_lParam = lParam;
    sent->m_sender = self;
    keepSentData(*sent);
    if (!target || !target->pushSent(sent))
        return false;
    while (true) {
        auto seen = self->wakeCount();
        self->handleSent();
        if (sent->m_done.load(std::memory_order_acquire)) {
            result = sent->m_result;
            returnSentText(*sent, lParam);
            return true;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
        self->waitForWake(seen, deadline);
    }
}

// The keyboard and mouse hooks see an input message as it is retrieved; a nonzero answer
// throws it away.
bool swallowedByHook(const MSG& msg, bool remove)
{
    int code = remove ? HC_ACTION : HC_NOREMOVE;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return win::callHooks(WH_KEYBOARD, code, msg.wParam, msg.lParam) != 0;
    default:
        break;
    }
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
        return false;
    MOUSEHOOKSTRUCT mouse;
    mouse.pt = msg.pt;
    mouse.hwnd = msg.hwnd;
    mouse.wHitTestCode = static_cast<UINT>(HTCLIENT);
    return win::callHooks(WH_MOUSE, code, msg.message, reinterpret_cast<LPARAM>(&mouse)) != 0;
}

// As Windows finds the window for the device's input when it is retrieved, input for a window
// disabled meanwhile (a modal box opened by the tap before) goes nowhere, unless it has the capture.
bool takesInput(HWND hwnd)
{
    if (GetCapture() == hwnd)
        return true;
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    for (auto* window = table.find(hwnd); window; window = window->isChild() ? table.find(window->m_parent) : nullptr) {
        if (window->m_style & WS_DISABLED)
            return false;
    }
    return true;
}

// The keyboard's input goes to the focus window as the thread takes it, as on Windows: a key
// follows the focus that the input before it moved (a tap on a field, then a key), however soon
// after that input it came.
void toFocusNow(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return;
    if (HWND focus = GetFocus())
        msg.hwnd = focus;
}

bool takePostedInput(MessageQueue& queue, MSG& msg, const MessageFilter& filter, bool remove)
{
    bool input = false;
    while (queue.takePosted(msg, filter, remove, &input)) {
        if (input) {
            toFocusNow(msg);
            InputRouter::routeAsTaken(msg);
        }
        if ((!input || takesInput(msg.hwnd)) && !swallowedByHook(msg, remove))
            return true;
        if (!remove)
            queue.takePosted(msg, filter, true);
    }
    return false;
}

bool peekQueue(MessageQueue& queue, MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    queue.handleSent();
    MessageFilter filter{hwnd, filterMin, filterMax};
    if (takePostedInput(queue, msg, filter, remove))
        return true;
    if (queue.takeQuit(msg, remove))
        return true;
    if (filter.acceptsMessage(WM_PAINT) && hwnd != reinterpret_cast<HWND>(-1)) {
        while (auto painted = win::windowNeedingPaint(queue.thread(), hwnd)) {
            // The frame first, as BeginPaint would draw it; then the client area if it needs it.
            if (win::takeFramePaint(painted)) {
                SendMessageW(painted, WM_NCPAINT, 1, 0);
                continue;
            }
            msg = makeMessage(painted, WM_PAINT, 0, 0);
            return true;
        }
    }
    if (queue.takeTimer(msg, filter, remove)) {
        msg.time = GetTickCount();
        msg.pt = InputRouter::cursor();
        return true;
    }
    return false;
}

// WH_GETMESSAGE sees (and may change) every message GetMessage or PeekMessage returns.
bool peekCore(MessageQueue& queue, MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    if (!peekQueue(queue, msg, hwnd, filterMin, filterMax, remove))
        return false;
    win::callHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
    return true;
}

// A sent message passes WH_CALLWNDPROC before the procedure and WH_CALLWNDPROCRET after it;
// wParam of both says whether this thread sent it.
LRESULT callSent(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread)
{
    if (!proc)
        return 0;
    WPARAM sender = fromThisThread ? 1 : 0;
    if (win::hasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT before{lParam, wParam, message, hwnd};
        win::callHooks(WH_CALLWNDPROC, HC_ACTION, sender, reinterpret_cast<LPARAM>(&before));
    }
    auto result = proc(hwnd, message, wParam, lParam);
    if (win::hasHooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT after{result, lParam, wParam, message, hwnd};
        win::callHooks(WH_CALLWNDPROCRET, HC_ACTION, sender, reinterpret_cast<LPARAM>(&after));
    }
    return result;
}

bool validFilter(HWND hwnd)
{
    return !hwnd || hwnd == reinterpret_cast<HWND>(-1) || IsWindow(hwnd);
}

LRESULT copyText(HWND hwnd, WPARAM bufferChars, LPARAM buffer)
{
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || bufferChars == 0)
        return 0;
    auto lock = lockWindows();
    auto* window = WindowTable::instance().find(hwnd);
    if (!window) {
        out[0] = 0;
        return 0;
    }
    auto count = std::min<std::size_t>(window->m_text.size(), bufferChars - 1);
    std::copy_n(window->m_text.data(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

void storeText(HWND hwnd, LPCWSTR text)
{
    HostWindow* host = nullptr;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window)
            return;
        window->m_text = text ? text : u"";
        host = window->m_host.get();
    }
    win::invalidateFrame(hwnd);
    if (host && GuiThread::isCurrent())
        host->setTitle(QString::fromUtf16(text ? text : u""));
}

void sendPositionMessages(HWND hwnd, const WINDOWPOS& pos)
{
    constexpr UINT kNoClientSize = 0x0800;
    constexpr UINT kNoClientMove = 0x1000;
    if (!(pos.flags & kNoClientMove))
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(pos.x, pos.y));
    // The size is the client area's: a caption, border or scroll bar around it is not laid out in.
    RECT client{};
    if (!(pos.flags & kNoClientSize) && GetClientRect(hwnd, &client))
        SendMessageW(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// The parent may decide first; in the client area the class's cursor, when it has one.
LRESULT defaultSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if ((style & WS_CHILD) && SendMessageW(GetParent(hwnd), WM_SETCURSOR, wParam, lParam))
        return TRUE;
    if (LOWORD(static_cast<ULONG_PTR>(lParam)) != HTCLIENT)
        return FALSE;
    auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR));
    if (!cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

// The caption's close box closes the window when a press on it is released on it, as the
// system menu's Close does.
void onFrameButton(HWND hwnd, UINT message, WPARAM hit)
{
    thread_local HWND t_closePressed = nullptr;
    if (message == WM_NCLBUTTONDOWN) {
        t_closePressed = hit == static_cast<WPARAM>(HTCLOSE) ? hwnd : nullptr;
        return;
    }
    bool close = t_closePressed == hwnd && hit == static_cast<WPARAM>(HTCLOSE);
    t_closePressed = nullptr;
    if (close)
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace

namespace win {

LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Target target;
    if (!targetOf(hwnd, target))
        return 0;
    return callSent(target.m_proc, hwnd, message, wParam, lParam, false);
}

} // namespace win

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (auto target : broadcastTargets())
            SendMessageW(target, message, wParam, lParam);
        return 1;
    }
    Target target;
    LRESULT result = 0;
    if (!targetOf(hwnd, target)) {
        win::processes::sendToOtherProcess(hwnd, message, wParam, lParam, std::nullopt, result);
        return result;
    }
    if (target.m_thread == GetCurrentThreadId())
        return callSent(target.m_proc, hwnd, message, wParam, lParam, true);
    sendToThread(target.m_thread, hwnd, message, wParam, lParam, std::nullopt, result);
    return result;
}

// Whatever the flags, the calling thread handles sends made to it while it waits. On timeout
// the message stays queued for the window and its result is dropped.
LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result)
{
    Target target;
    LRESULT value = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    if (!targetOf(hwnd, target)) {
        if (!win::processes::sendToOtherProcess(hwnd, message, wParam, lParam, deadline, value))
            return 0;
    } else if (target.m_thread == GetCurrentThreadId()) {
        value = callSent(target.m_proc, hwnd, message, wParam, lParam, true);
    } else if (!sendToThread(target.m_thread, hwnd, message, wParam, lParam, deadline, value)) {
        return 0;
    }
    if (result)
        *result = static_cast<DWORD_PTR>(value);
    return 1;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isSyncOnly(message)) {
        SetLastError(ERROR_MESSAGE_SYNC_ONLY);
        return FALSE;
    }
    if (!hwnd)
        return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        for (auto target : broadcastTargets())
            PostMessageW(target, message, wParam, lParam);
        return TRUE;
    }
    Target target;
    if (!targetOf(hwnd, target))
        return win::processes::postToOtherProcess(hwnd, message, wParam, lParam) ? TRUE : FALSE;
    auto queue = target.m_thread == GetCurrentThreadId() ? MessageQueue::current()
                                                         : MessageQueue::ofThread(target.m_thread);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    queue->post(makeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

namespace win {

bool postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Target target;
    if (!targetOf(hwnd, target))
        return false;
    auto queue = target.m_thread == GetCurrentThreadId() ? MessageQueue::current()
                                                         : MessageQueue::ofThread(target.m_thread);
    if (!queue)
        return false;
    queue->post(makeMessage(hwnd, message, wParam, lParam), true);
    return true;
}

} // namespace win

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isSyncOnly(message)) {
        SetLastError(ERROR_MESSAGE_SYNC_ONLY);
        return FALSE;
    }
    auto queue = threadId == GetCurrentThreadId() ? MessageQueue::current() : MessageQueue::ofThread(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    queue->post(makeMessage(nullptr, message, wParam, lParam));
    return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg || !validFilter(hwnd)) {
        SetLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return -1;
    }
    auto queue = MessageQueue::current();
    GuiThread::attach(*queue);
    // Qt's events come first each time round, so that a busy queue cannot starve the display.
    GuiThread::processPending();
    while (true) {
        auto seen = queue->wakeCount();
        if (peekCore(*queue, *msg, hwnd, filterMin, filterMax, true)) {
            queue->setLastMessage(*msg);
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        // What the hook posts wakes the sleep at once: it came after `seen`.
        win::callHooks(WH_FOREGROUNDIDLE, HC_ACTION, 0, 0);
        GuiThread::pump(*queue, seen, queue->nextTimerDue());
    }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg || !validFilter(hwnd))
        return FALSE;
    auto queue = MessageQueue::current();
    GuiThread::attach(*queue);
    GuiThread::processPending();
    if (!peekCore(*queue, *msg, hwnd, filterMin, filterMax, removeFlags & PM_REMOVE))
        return FALSE;
    if (removeFlags & PM_REMOVE)
        queue->setLastMessage(*msg);
    return TRUE;
}

BOOL WaitMessage()
{
    auto queue = MessageQueue::current();
    GuiThread::attach(*queue);
    while (true) {
        auto seen = queue->wakeCount();
        if (queue->handleSent())
            continue;
        MSG msg;
        if (peekCore(*queue, msg, nullptr, 0, 0, false))
            return TRUE;
        win::callHooks(WH_FOREGROUNDIDLE, HC_ACTION, 0, 0);
        GuiThread::pump(*queue, seen, queue->nextTimerDue());
    }
}

// Characters follow a US keyboard layout; dead keys and input methods are not modelled.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    auto vk = static_cast<int>(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    bool control = GetKeyState(VK_CONTROL) & 0x8000;
    bool caps = GetKeyState(VK_CAPITAL) & 1;
    auto character = InputRouter::characterOf(vk, shift, caps, control);
    if (!character)
        return FALSE;
    auto message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The character comes next, before anything queued after the key.
    MessageQueue::current()->postFront(makeMessage(msg->hwnd, message, character, msg->lParam));
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    win::DispatchScope dispatching;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // Only a proc this thread registered is called: a posted WM_TIMER cannot jump anywhere.
        if (!MessageQueue::current()->hasTimerProc(msg->wParam, proc))
            return 0;
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    Target target;
    if (!targetOf(msg->hwnd, target))
        return 0;
    if (target.m_thread != GetCurrentThreadId())
        return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    return target.m_proc ? target.m_proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

void PostQuitMessage(int exitCode)
{
    MessageQueue::current()->requestQuit(exitCode);
}

LONG GetMessageTime()
{
    return static_cast<LONG>(MessageQueue::current()->lastMessage().time);
}

DWORD GetMessagePos()
{
    auto pt = MessageQueue::current()->lastMessage().pt;
    return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

DWORD GetQueueStatus(UINT flags)
{
    auto queue = MessageQueue::current();
    auto status = queue->status();
    if (win::windowNeedingPaint(queue->thread(), nullptr))
        status |= QS_PAINT;
    status &= flags;
    return MAKELONG(static_cast<WORD>(status), static_cast<WORD>(status));
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (!hwnd)
        return MessageQueue::current()->setTimer(nullptr, id, elapse, proc);
    Target target;
    if (!targetOf(hwnd, target))
        return 0;
    if (target.m_thread != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return MessageQueue::current()->setTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    return MessageQueue::current()->killTimer(hwnd, id) ? TRUE : FALSE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A resource ordinal (0xFFFF, then the number) is for the control, not its text.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName) && create->lpszName[0] != 0xFFFF)
            storeText(hwnd, create->lpszName);
        return TRUE;
    }
    case WM_SETTEXT:
        storeText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return copyText(hwnd, wParam, lParam);
    case WM_SETICON:
    case WM_GETICON: {
        // ICON_SMALL2 asks for the small one too.
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window)
            return 0;
        HICON& icon = window->m_icons[wParam == ICON_BIG ? 1 : 0];
        const HICON previous = icon;
        if (message == WM_SETICON)
            icon = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETTEXTLENGTH: {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        return window ? static_cast<LRESULT>(window->m_text.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            sendPositionMessages(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            auto focus = GetFocus();
            if (!focus || GetAncestor(focus, GA_ROOT) != hwnd)
                SetFocus(hwnd);
        }
        return 0;
    case WM_NCACTIVATE:
        // The caption shows whether the window is active.
        win::invalidateFrame(hwnd);
        return TRUE;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_MOUSEWHEEL: {
        // Unhandled wheel turns go up to the parent, as on Windows.
        auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        if (style & WS_CHILD)
            return SendMessageW(GetParent(hwnd), message, wParam, lParam);
        return 0;
    }
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (HIWORD(static_cast<ULONG_PTR>(lParam)) & 0x2000))
            PostMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        // A window whose system menu has Close disabled cannot be closed by the user.
        if ((wParam & 0xFFF0) == SC_CLOSE && win::isSystemCommandEnabled(hwnd, SC_CLOSE))
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCHITTEST: {
        RECT window;
        GetWindowRect(hwnd, &window);
        auto hit = win::frameHitTest(hwnd, {GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top});
        return hit == HTNOWHERE ? HTCLIENT : hit;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
        onFrameButton(hwnd, message, wParam);
        return 0;
    case WM_SETCURSOR:
        return defaultSetCursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (win::handleDrawingMessage(hwnd, message, wParam, lParam, result))
            return result;
        // Without the drawing layer a window is valid once asked to paint.
        if (message == WM_PAINT)
            ValidateRect(hwnd, nullptr);
        return 0;
    default:
        return 0;
    }
}
