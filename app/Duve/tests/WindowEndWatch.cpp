/*
 * Records how one window of the current thread comes to its end, using three thread hooks. Hook
 * procedures carry no object pointer, so they reach the watch through the static s_active, which
 * watch sets and the destructor's watch(nullptr) clears. Sent and retrieved messages pass through
 * note into a short bounded list, and the destruction hook stores the call stack once in m_end.
 * howItEnded joins the two, and an empty m_end stands for a window that has not been destroyed.
 */
#include "app/Duve/tests/WindowEndWatch.h"

#include "platform/framework/AfxRes.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace frame_testing {

WindowEndWatch* WindowEndWatch::s_active = nullptr;

namespace {

// Enough to see what came before the end without the paints and pointer traffic of a whole start.
constexpr std::size_t kRecentMessages = 24;
constexpr int kStackDepth = 48;

// The WM_CTLCOLOR messages have consecutive numbers, from the message box's to the static
// control's, so a range test covers them all.
bool isTraffic(UINT message)
{
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
    case WM_NCHITTEST:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_IDLEUPDATECMDUI:
        return true;
    default:
        return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    }
}

// A message outside the table comes back as hexadecimal, so 5 reads "0x0005". Even a full 32-bit
// value needs only 11 characters with its terminator.
std::string nameOf(UINT message)
{
    struct Name {
        UINT message;
        const char* name;
    };
    static constexpr Name kNames[] = {{WM_CLOSE, "WM_CLOSE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_QUIT, "WM_QUIT"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_COMMAND, "WM_COMMAND"}, {WM_TIMER, "WM_TIMER"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"}, {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_COPYDATA, "WM_COPYDATA"}};
    for (const Name& known : kNames) {
        if (known.message == message)
            return known.name;
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", message);
    return text;
}

// "lib.so(_ZN1A1fEv+0x1c) [...]" becomes "A::f()". A frame with no symbol, such as "lib.so(+0x1c)
// [...]", is returned whole, since the file and offset are all it tells.
std::string demangled(const char* frame)
{
    // "file(symbol+offset) [address]": the symbol is what a reader wants.
    const std::string line = frame;
    const auto open = line.find('(');
    const auto plus = line.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return line;
    const std::string symbol = line.substr(open + 1, plus - open - 1);
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    // A plain C name such as main is not a mangled one; the call then reports a non-zero status
    // and the symbol is used as it stands.
    return status == 0 ? readable.get() : symbol;
}

std::string stackHere()
{
    void* frames[kStackDepth];
    const int depth = ::backtrace(frames, kStackDepth);
    // backtrace_symbols allocates the array and its strings as one block, so freeing the array
    // frees them all.
    const std::unique_ptr<char*, decltype(&std::free)> lines(::backtrace_symbols(frames, depth), &std::free);
    std::string stack;
    // The first frames are this watch and the hook's call.
    for (int i = 3; lines && i < depth; ++i)
        stack += "\n    " + demangled(lines.get()[i]);
    return stack;
}

} // namespace

void WindowEndWatch::watch(HWND window)
{
    // The old hooks go first, so nothing can be noted for the former window while the record is
    // cleared.
    for (const HHOOK hook : m_hooks)
        ::UnhookWindowsHookEx(hook);
    m_hooks.clear();
    m_recent.clear();
    m_end.clear();
    m_window = window;
    // Another watch may have become the active one since; only this watch's own registration is
    // withdrawn.
    if (s_active == this)
        s_active = nullptr;
    if (!window)
        return;
    s_active = this;
    const DWORD thread = ::GetCurrentThreadId();
    // The hooks are bound to the calling thread, so watch has to be called on the thread that owns
    // the window.
    m_hooks = {::SetWindowsHookExW(WH_CALLWNDPROC, sent, nullptr, thread),
        ::SetWindowsHookExW(WH_GETMESSAGE, retrieved, nullptr, thread),
        ::SetWindowsHookExW(WH_CBT, creationOrEnd, nullptr, thread)};
}

std::string WindowEndWatch::howItEnded() const
{
    if (m_end.empty())
        return {};
    // A close from the system menu could read "its last messages: sent WM_SYSCOMMAND(61536) sent
    // WM_CLOSE; destroyed by:" followed by one indented line per call.
    std::string text = "its last messages:";
    for (const std::string& entry : m_recent)
        text += " " + entry;
    return text + "; destroyed by:" + m_end;
}

LRESULT WindowEndWatch::sent(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && s_active && message && message->hwnd == s_active->m_window)
        s_active->note("sent", message->message, message->wParam);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT WindowEndWatch::retrieved(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // A message peeked at without removal passes this hook again when it is taken out; counting
    // removals only notes it once.
    if (code == HC_ACTION && wParam == PM_REMOVE && s_active && message && message->hwnd == s_active->m_window)
        s_active->note("posted", message->message, message->wParam);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT WindowEndWatch::creationOrEnd(int code, WPARAM wParam, LPARAM lParam)
{
    // The hook runs before the window is destroyed and inside the destroying call, so the stack
    // still shows who asked for it. A non-zero result would forbid the destruction, hence the next
    // hook's answer is passed on.
    if (code == HCBT_DESTROYWND && s_active && reinterpret_cast<HWND>(wParam) == s_active->m_window)
        s_active->ended();
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void WindowEndWatch::note(const char* how, UINT message, WPARAM wParam)
{
    if (isTraffic(message))
        return;
    std::string entry = std::string(how) + " " + nameOf(message);
    // For these the parameter tells which command, timer or part of the frame was meant.
    if (message == WM_SYSCOMMAND || message == WM_COMMAND || message == WM_TIMER || message == WM_NCLBUTTONUP)
        entry += "(" + std::to_string(wParam) + ")";
    m_recent.push_back(std::move(entry));
    if (m_recent.size() > kRecentMessages)
        m_recent.pop_front();
}

void WindowEndWatch::ended()
{
    // The first stack stays if the hook reports the same window again.
    if (m_end.empty())
        m_end = stackHere();
}

} // namespace frame_testing
