// Creating and destroying windows, their classes, properties, text and relations.

#include "platform/win/WinApi.h"

#include "platform/win/AtomTable.h"
#include "platform/win/HookApi.h"
#include "platform/win/HostWindow.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ProcessWindows.h"
#include "platform/win/WindowClassTable.h"
#include "platform/win/WindowFrame.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowScrollBars.h"
#include "platform/win/WindowSurface.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Null comes back as an empty string, so a caller for whom null means something else must test the
// original pointer, as CreateWindowExA does for the window name.
std::u16string toUtf16(LPCSTR text)
{
    if (!text)
        return {};
    auto s = QString::fromUtf8(text);
    // The units are copied here, before the QString and its buffer go out of scope.
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Compares whole texts without regard to case. The first is measured by its size, the second runs
// up to its terminator; callers test the second for null beforehand.
bool sameText(const std::u16string& a, LPCWSTR b)
{
    auto qa = QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()));
    return qa.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

// CW_USEDEFAULT in x discards y as well, and in width discards height. A top-level window then
// gets three quarters of the screen: 1920 by 1080 gives 1440 by 810. A child gets an empty size
// instead. Negative sizes become 0, so right and bottom never fall before left and top.
RECT defaultGeometry(int x, int y, int width, int height, bool child)
{
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        auto screen = GetSystemMetrics(SM_CXSCREEN);
        width = child ? 0 : screen * 3 / 4;
        height = child ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// Every window of the tree, parents before children.
void collectTree(WindowTable& table, HWND hwnd, std::vector<HWND>& out)
{
    auto* window = table.find(hwnd);
    if (!window)
        return;
    // The start handle comes first, and read backwards the list has descendants before their
    // ancestors; EnumChildWindows and DestroyWindow rely on this. An unknown start handle adds
    // nothing. The caller holds the table's lock.
    out.push_back(hwnd);
    for (auto child : window->m_children)
        collectTree(table, child, out);
}

// What is left of a window once it is out of the table: its Qt window, deleted with the lock
// released, and the thread whose queue still holds its messages.
struct DroppedWindow {
    HWND m_hwnd = nullptr;
    DWORD m_thread = 0;
    std::unique_ptr<HostWindow> m_host;
};

// Drops a window from the table with the lock held.
DroppedWindow dropWindow(HWND hwnd)
{
    auto& table = WindowTable::instance();
    auto window = table.remove(hwnd);
    if (!window)
        return {};
    // The surface lets go of the host before the host is moved out, since the two part ways here
    // and the host is deleted later.
    if (window->m_surface)
        window->m_surface->setHost(nullptr);
    return {hwnd, window->m_thread, std::move(window->m_host)};
}

// Queues are cleared with the table's lock released: a filtered GetMessage holds its queue's lock
// while it asks the table whether a window is a child of another.
void forgetQueued(const std::vector<DroppedWindow>& dropped)
{
    for (const auto& window : dropped) {
        // A handle that was no longer in the table left an empty entry, which has no queue to
        // clear.
        if (!window.m_hwnd)
            continue;
        if (auto queue = MessageQueue::ofThread(window.m_thread))
            queue->forgetWindow(window.m_hwnd);
    }
}

void dropWindows(const std::vector<HWND>& handles)
{
    // Declared outside the locked block so that the Qt windows it owns are deleted on return,
    // after the lock is released and the queues are cleared.
    std::vector<DroppedWindow> dropped;
    {
        auto lock = lockWindows();
        for (auto hwnd : handles)
            dropped.push_back(dropWindow(hwnd));
    }
    forgetQueued(dropped);
}

// Does nothing for a top-level window or for a child with WS_EX_NOPARENTNOTIFY, so callers need
// not test first. Parent and id are copied under the lock and the message goes out after it is
// released, because the parent's procedure may call back into these functions.
void notifyParent(HWND hwnd, UINT event)
{
    HWND parent = nullptr;
    LONG_PTR id = 0;
    {
        auto lock = lockWindows();
        auto* window = WindowTable::instance().find(hwnd);
        if (!window || !window->isChild() || (window->m_exStyle & WS_EX_NOPARENTNOTIFY))
            return;
        parent = window->m_parent;
        id = window->m_id;
    }
    // The event sits in the low word and the id, cut to 16 bits, in the high one: WM_CREATE (1)
    // from child 100 gives 0x00640001.
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(id)),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Runs a short read with the lock held and returns its result by value, so nothing inside the
// window is used after unlocking. The read must not send messages. R is deduced from the fallback,
// which is why callers spell out types such as ULONG_PTR{0}. An unknown window yields the fallback
// and sets the last error through findWindow.
template <class R, class F>
R readWindow(HWND hwnd, R fallback, F read)
{
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    return window ? read(*window) : fallback;
}

} // namespace

namespace win {

// The caller must hold the table's lock for as long as it uses the pointer. Code that only probes
// for a window calls the table's find directly, which leaves setting the last error to this
// function.
WindowObject* findWindow(HWND hwnd)
{
    auto* window = WindowTable::instance().find(hwnd);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// Climbs parent links until it meets a window that is not a child. If a parent is missing, the
// last window reached is the answer, so the result is never null. The walk ends because SetParent
// refuses links that would make a loop. The caller holds the lock.
WindowObject* rootOf(WindowObject& window)
{
    auto* current = &window;
    while (current->isChild()) {
        auto* parent = WindowTable::instance().find(current->m_parent);
        if (!parent)
            break;
        current = parent;
    }
    return current;
}

// Removes a thread's windows without sending WM_DESTROY or WM_NCDESTROY, unlike DestroyWindow.
// Handles are gathered first and dropped in a second pass, so the table does not change while it
// is being walked.
void forgetThreadWindows(DWORD thread)
{
    std::vector<HWND> handles;
    {
        auto lock = lockWindows();
        auto& table = WindowTable::instance();
        for (auto hwnd : table.all()) {
            if (table.find(hwnd)->m_thread == thread)
                handles.push_back(hwnd);
        }
    }
    // A Qt window cannot be deleted once the application object is gone: leave it to the process.
    std::vector<DroppedWindow> dropped;
    {
        auto lock = lockWindows();
        for (auto hwnd : handles)
            dropped.push_back(dropWindow(hwnd));
    }
    forgetQueued(dropped);
    if (!QCoreApplication::instance()) {
        // release() gives up the pointer without deleting; otherwise the vector would delete the
        // Qt windows on return.
        for (auto& window : dropped)
            (void)window.m_host.release();
    }
}

} // namespace win

ATOM RegisterClassExW(const WNDCLASSEXW* description)
{
    if (!description || description->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WindowClassTable::instance().add(*description);
}

ATOM RegisterClassW(const WNDCLASSW* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The extended form starts with the right cbSize and a null small icon, the two fields the
    // shorter description lacks.
    WNDCLASSEXW ex;
    ex.style = description->style;
    ex.lpfnWndProc = description->lpfnWndProc;
    ex.cbClsExtra = description->cbClsExtra;
    ex.cbWndExtra = description->cbWndExtra;
    ex.hInstance = description->hInstance;
    ex.hIcon = description->hIcon;
    ex.hCursor = description->hCursor;
    ex.hbrBackground = description->hbrBackground;
    ex.lpszMenuName = description->lpszMenuName;
    ex.lpszClassName = description->lpszClassName;
    return WindowClassTable::instance().add(ex);
}

// The instance is ignored: a class is found by its name alone, here and in GetClassInfoExW.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    return WindowClassTable::instance().remove(className) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* description)
{
    auto cls = WindowClassTable::instance().find(className);
    if (!cls || !description) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    description->style = cls->m_style;
    description->lpfnWndProc = cls->m_proc;
    description->cbClsExtra = cls->m_classExtra;
    description->cbWndExtra = cls->m_windowExtra;
    description->hInstance = cls->m_instance;
    description->hIcon = cls->m_icon;
    description->hIconSm = cls->m_smallIcon;
    description->hCursor = cls->m_cursor;
    description->hbrBackground = cls->m_background;
    description->lpszMenuName = nullptr;
    // This is the caller's own pointer handed back, not a copy, so it lives only as long as the
    // caller's string.
    description->lpszClassName = className;
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int bufferChars)
{
    if (!buffer || bufferChars <= 0)
        return 0;
    auto name = readWindow(hwnd, std::u16string(), [](WindowObject& w) { return w.m_class->m_name; });
    // One place is kept for the terminator: with room for 5, "Button" is cut to "Butt" and 4 is
    // returned. An unknown window has an empty name here, so the buffer is terminated and 0
    // returned.
    auto count = std::min<std::size_t>(name.size(), static_cast<std::size_t>(bufferChars - 1));
    std::copy_n(name.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    return readWindow(hwnd, ULONG_PTR{0}, [index](WindowObject& w) -> ULONG_PTR {
        const auto& cls = *w.m_class;
        switch (index) {
        case GCL_STYLE:
            return cls.m_style;
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(cls.m_proc);
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(cls.m_background);
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(cls.m_cursor);
        case GCLP_HICON:
            return reinterpret_cast<ULONG_PTR>(cls.m_icon);
        case GCW_ATOM:
            return cls.m_atom;
        default:
            // Zero may also be a genuine value, for instance a class without an icon; only the bad
            // index sets this error.
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
    });
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Registered messages are meant for other programs: from now on this one answers them.
    win::processes::answerOtherProcesses();
    // Zero means that no shared number is to be had; the name then gets its number from this
    // process's atom table.
    if (const UINT shared = win::processes::sharedMessageNumber(name))
        return shared;
    return AtomTable::instance().add(name);
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    // A null name becomes an empty one, which the wide form refuses with ERROR_INVALID_PARAMETER.
    auto wide = toUtf16(name);
    return RegisterWindowMessageW(wide.c_str());
}

// Puts the window in the table first, so that its handle works in the messages that follow: the
// hook, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, the notice to the parent, and showing last.
// These run outside code that may destroy the window, so it is tested again with IsWindow before
// the later steps and before the handle is returned.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    auto cls = WindowClassTable::instance().find(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // HWND_MESSAGE is a marker, not a window, so it is never looked up. It also overrides
    // WS_CHILD, and such a window gets neither a parent nor an owner.
    bool messageOnly = parent == HWND_MESSAGE;
    bool child = (style & WS_CHILD) && !messageOnly;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    auto window = std::make_unique<WindowObject>();
    window->m_class = cls;
    window->m_proc = cls->m_proc;
    // The window starts hidden whatever the caller asked. The wish is read again from the style
    // argument at the end, when ShowWindow is called, so the creation handlers run before anything
    // is shown.
    window->m_style = style & ~WS_VISIBLE;
    window->m_exStyle = exStyle;
    window->m_instance = instance;
    window->m_thread = GetCurrentThreadId();
    window->m_messageOnly = messageOnly;
    // Non-negative indexes of the window long functions are byte offsets into this block and are
    // checked against its size.
    window->m_extra.resize(static_cast<std::size_t>(cls->m_windowExtra));
    window->m_rect = defaultGeometry(x, y, width, height, child);
    if (!child && !messageOnly)
        window->m_frame = win::frameInsets(style, exStyle);
    window->m_frameDirty = window->hasFrame();
    // One argument has two meanings: for a child it is the control id, for other windows a menu,
    // which is attached further down once the handle exists.
    if (child)
        window->m_id = reinterpret_cast<LONG_PTR>(menuOrId);

    HWND hwnd = nullptr;
    {
        auto lock = lockWindows();
        // A failed lookup returns before the new object has entered the table, so there is nothing
        // to undo.
        if (parent && !messageOnly) {
            auto* parentWindow = win::findWindow(parent);
            if (!parentWindow)
                return nullptr;
            // A child keeps the exact parent given. Other windows are owned by that parent's
            // top-level window: naming a button inside a dialog makes the dialog the owner.
            if (child)
                window->m_parent = parent;
            else
                window->m_owner = win::rootOf(*parentWindow)->m_handle;
        }
        // The table owns the object from here on and the local pointer is empty, so the window is
        // reached by its handle afterwards.
        hwnd = WindowTable::instance().add(std::move(window));
        // A new window is all invalid: painted once shown, or when captured while hidden.
        std::vector<DWORD> threads;
        win::invalidateLocked(*WindowTable::instance().find(hwnd), nullptr, true, false, threads);
    }
    MessageQueue::current();

    CREATESTRUCTW create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menuOrId;
    create.hwndParent = messageOnly ? HWND_MESSAGE : parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    auto createParam = reinterpret_cast<LPARAM>(&create);
    if (!child && menuOrId && IsMenu(menuOrId))
        SetMenu(hwnd, menuOrId);

    CBT_CREATEWNDW cbt{&create, HWND_TOP};
    bool refused = win::callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt));
    // A refusing hook means WM_NCCREATE is not sent at all. Either refusal ends with WM_NCDESTROY
    // alone, as WM_CREATE has not run and WM_DESTROY would have nothing to answer.
    if (refused || !SendMessageW(hwnd, WM_NCCREATE, 0, createParam)) {
        SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
        dropWindows({hwnd});
        return nullptr;
    }
    // After WM_CREATE the window may already have children or owned windows, so a failure here
    // takes the full path through DestroyWindow.
    if (SendMessageW(hwnd, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    RECT rect;
    {
        auto lock = lockWindows();
        rect = WindowTable::instance().find(hwnd)->m_rect;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // The client rectangle starts at 0, 0, so right and bottom are its width and height: 800 by
    // 600 is sent as 0x02580320.
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    notifyParent(hwnd, WM_CREATE);
    if (IsWindow(hwnd) && (style & WS_VISIBLE))
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    auto wideClass = toUtf16(className);
    auto wideName = toUtf16(windowName);
    // Both wide strings outlive the call, so the pointers in CREATESTRUCTW stay good while the
    // creation messages run. A null window name is passed on as null, not as the empty string
    // toUtf16 makes of it.
    return CreateWindowExW(exStyle, wideClass.c_str(), windowName ? wideName.c_str() : nullptr, style, x, y, width,
                           height, parent, menuOrId, instance, param);
}

// WM_DESTROY goes to the window and then down its tree; WM_NCDESTROY comes back up, children
// first, after which each handle is gone.
BOOL DestroyWindow(HWND hwnd)
{
    // The hook can veto before anything has changed. Each owned window destroyed further down goes
    // through this same function, so the hook is asked about it separately.
    if (IsWindow(hwnd) && win::callHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0))
        return FALSE;
    std::vector<HWND> owned;
    {
        auto lock = lockWindows();
        auto* window = win::findWindow(hwnd);
        if (!window)
            return FALSE;
        // Only the thread that created a window may destroy it; its messages belong to that
        // thread.
        if (window->m_thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A handler that calls DestroyWindow on a window already being destroyed gets FALSE here
        // instead of starting a second round.
        if (window->m_destroying)
            return FALSE;
        // Only directly owned windows are gathered; the recursive calls reach those owned in turn.
        // They are destroyed after the lock is released, because that sends messages.
        for (auto candidate : WindowTable::instance().topLevels()) {
            if (WindowTable::instance().find(candidate)->m_owner == hwnd)
                owned.push_back(candidate);
        }
    }
    for (auto ownedWindow : owned)
        DestroyWindow(ownedWindow);

    // The window is hidden while its tree is still whole, before any of it is told to go.
    if (IsWindowVisible(hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    notifyParent(hwnd, WM_DESTROY);

    // The window hears of its end before its children are gathered: a child it gives to another
    // parent then (a borrowed window handed back) is not destroyed with it.
    {
        auto lock = lockWindows();
        if (auto* window = WindowTable::instance().find(hwnd))
            window->m_destroying = true;
    }
    win::forgetInputState(hwnd);
    win::forgetCaret(hwnd);
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> tree;
    {
        auto lock = lockWindows();
        // If the WM_DESTROY handler already removed the window, the tree is empty and the
        // remaining loops do nothing.
        collectTree(WindowTable::instance(), hwnd, tree);
        // The whole tree is marked before any descendant hears WM_DESTROY, so a handler that tries
        // to destroy one of them separately is turned away by the m_destroying test.
        for (auto member : tree) {
            if (auto* window = WindowTable::instance().find(member))
                window->m_destroying = true;
        }
    }
    for (auto member : tree) {
        if (member == hwnd)
            continue;
        win::forgetInputState(member);
        win::forgetCaret(member);
    }
    for (auto member : tree) {
        if (member != hwnd)
            SendMessageW(member, WM_DESTROY, 0, 0);
    }
    // If A holds B and D, and B holds C, the tree is A, B, C, D and this order is D, C, B, A. Each
    // window is dropped right after its own WM_NCDESTROY, so its handle still works during that
    // message and its ancestors are still in the table.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SendMessageW(*it, WM_NCDESTROY, 0, 0);
        win::forgetWindowMenus(*it);
        dropWindows({*it});
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    {
        auto lock = lockWindows();
        if (WindowTable::instance().find(hwnd))
            return TRUE;
    }
    // Other processes are asked only after the lock is released, and only about handles marked as
    // theirs. The conditional covers both tests, since && binds tighter than ?:.
    return win::processes::isOtherProcessHandle(hwnd) && win::processes::isOtherProcessWindow(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    return readWindow(hwnd, FALSE, [](WindowObject& w) { return win::isVisible(w) ? TRUE : FALSE; });
}

BOOL IsWindowEnabled(HWND hwnd)
{
    // Looks at the window's own style only: a control in a disabled dialog still counts as
    // enabled. An unknown window counts as disabled.
    return readWindow(hwnd, FALSE, [](WindowObject& w) { return (w.m_style & WS_DISABLED) ? FALSE : TRUE; });
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    auto* window = table.find(hwnd);
    // Parents are compared from the first step up, so a window is not its own child, while
    // grandchildren do count. The walk ends at a top-level window; owners play no part.
    while (window && window->isChild()) {
        if (window->m_parent == parent)
            return TRUE;
        window = table.find(window->m_parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND)
{
    return FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    return readWindow(hwnd, FALSE, [](WindowObject& w) { return w.m_maximized ? TRUE : FALSE; });
}

// Returns whether the window was disabled before, not whether the call worked: FALSE means that it
// was enabled or is unknown.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled = false;
    {
        auto lock = lockWindows();
        auto* window = win::findWindow(hwnd);
        if (!window)
            return FALSE;
        wasDisabled = window->m_style & WS_DISABLED;
        // Nothing to change, so no focus is moved and no WM_ENABLE is sent. The answer is still
        // the old state.
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (enable)
            window->m_style &= ~WS_DISABLED;
        else
            window->m_style |= WS_DISABLED;
    }
    // Only the focus window itself loses the focus: a dialog disabled under a modal box keeps its
    // focused control, to give it back when the box goes.
    if (!enable && GetFocus() == hwnd)
        SetFocus(nullptr);
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    return readWindow(hwnd, HWND{}, [](WindowObject& w) -> HWND {
        if (w.isChild())
            return w.m_parent;
        // An owner is reported only for WS_POPUP windows. GetWindowLongPtrW with GWLP_HWNDPARENT
        // gives the owner whatever the style.
        return (w.m_style & WS_POPUP) ? w.m_owner : nullptr;
    });
}

namespace {

// True when the walk up the link from the start reaches the window: linking the window to that
// start would make a loop, and every walk up its parents or owners would not end.
bool leadsToLocked(HWND start, const WindowObject& window, HWND WindowObject::* link)
{
    auto& table = WindowTable::instance();
    // The walk includes the start itself, so a window cannot be linked to itself. With A over B
    // over C, putting A under C visits C, B, A and is refused. A null start finds nothing and is
    // allowed. SetParent follows m_parent with this, SetWindowLongPtrW follows m_owner.
    for (auto* up = table.find(start); up; up = table.find(up->*link)) {
        if (up == &window)
            return true;
    }
    return false;
}

} // namespace

HWND SetParent(HWND hwnd, HWND newParent)
{
    HWND oldParent = nullptr;
    std::vector<DWORD> threads;
    {
        auto lock = lockWindows();
        auto& table = WindowTable::instance();
        auto* window = win::findWindow(hwnd);
        if (!window)
            return nullptr;
        if (newParent && !win::findWindow(newParent))
            return nullptr;
        if (leadsToLocked(newParent, *window, &WindowObject::m_parent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        oldParent = window->m_parent;
        if (auto* parent = table.find(oldParent)) {
            // The window's rectangle is in its parent's coordinates, so it is also the patch the
            // old parent has to repaint once the window leaves.
            QRegion old(QRect(window->m_rect.left, window->m_rect.top, window->width(), window->height()));
            win::invalidateLocked(*parent, &old, true, true, threads);
        }
        // The sibling list depends on the window's current parent, so it must be fetched once
        // before m_parent changes, to leave the old list, and again afterwards, to join the new
        // one.
        if (auto* siblings = table.siblingsOf(*window))
            std::erase(*siblings, hwnd);
        window->m_parent = newParent;
        // The front of the list is the top of the stack, so the window arrives above its new
        // siblings.
        if (auto* siblings = table.siblingsOf(*window))
            siblings->insert(siblings->begin(), hwnd);
        win::invalidateLocked(*window, nullptr, true, true, threads);
    }
    // The threads are collected under the lock but woken only after it is released.
    win::wakeThreads(threads);
    return oldParent;
}

namespace {

bool ownedByLocked(WindowTable& table, const WindowObject& window, HWND owner)
{
    // Starting from the window's owner means that a window does not count as owned by itself,
    // while longer chains of owners do count.
    for (auto* up = table.find(window.m_owner); up; up = table.find(up->m_owner)) {
        if (up->m_handle == owner)
            return true;
    }
    return false;
}

// The topmost shown and enabled top-level window the owner owns, directly or through others
// (a modal box over a box); the owner itself when it owns none.
HWND enabledPopupLocked(WindowTable& table, HWND owner)
{
    for (HWND top : table.topLevels()) {
        auto* popup = table.find(top);
        if (popup && win::isVisible(*popup) && !(popup->m_style & WS_DISABLED) && ownedByLocked(table, *popup, owner))
            return top;
    }
    return owner;
}

} // namespace

HWND GetWindow(HWND hwnd, UINT relation)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return nullptr;
    if (relation == GW_OWNER)
        return window->m_owner;
    if (relation == GW_ENABLEDPOPUP)
        return enabledPopupLocked(table, hwnd);
    // Children are kept from top to bottom, so the first one is the topmost.
    if (relation == GW_CHILD)
        return window->m_children.empty() ? nullptr : window->m_children.front();
    auto* siblings = table.siblingsOf(*window);
    if (!siblings || siblings->empty())
        return nullptr;
    // With siblings A, B, C and B given, next is C and previous is A; next of C and previous of A
    // are null. The end test also covers a window that its sibling list does not hold.
    auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    case GW_HWNDNEXT:
        return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == siblings->end() || it == siblings->begin()) ? nullptr : *(it - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    // Null stands for the desktop, whose children are the top-level windows.
    if (!hwnd) {
        auto lock = lockWindows();
        auto& top = WindowTable::instance().topLevels();
        return top.empty() ? nullptr : top.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow()
{
    // A fixed marker, not a lookup: GetAncestor gives it as the parent of a top-level window, and
    // FindWindowExW reads it as a request for the top-level windows.
    return reinterpret_cast<HWND>(0x10000);
}

HWND GetAncestor(HWND hwnd, UINT kind)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return nullptr;
    switch (kind) {
    case GA_PARENT:
        return window->isChild() ? window->m_parent : GetDesktopWindow();
    case GA_ROOT:
        return win::rootOf(*window)->m_handle;
    case GA_ROOTOWNER: {
        auto* root = win::rootOf(*window);
        // Climbs from owner to owner until one has none. It ends because SetWindowLongPtrW refuses
        // an owner that would close a loop.
        while (auto* owner = table.find(root->m_owner))
            root = owner;
        return root->m_handle;
    }
    default:
        return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id)
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    auto* window = win::findWindow(dialog);
    if (!window)
        return nullptr;
    // Searches direct children only, from the top down, so among children with the same id the
    // topmost wins. Finding none sets no error.
    for (auto child : window->m_children) {
        if (table.find(child)->m_id == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    return readWindow(hwnd, 0, [](WindowObject& w) { return static_cast<int>(w.m_id); });
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // The text goes through a message and is not stored here, so the window's own procedure
    // decides what to do with it.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    // A null text arrives at the window as an empty string, whereas the wide form passes null on.
    auto wide = toUtf16(text);
    return SetWindowTextW(hwnd, wide.c_str());
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int bufferChars)
{
    if (!buffer || bufferChars <= 0)
        return 0;
    // Terminated before anything else, so the caller can read the buffer even when the window is
    // unknown or its handler writes nothing.
    buffer[0] = 0;
    if (!IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferChars),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int bufferBytes)
{
    if (!buffer || bufferBytes <= 0)
        return 0;
    buffer[0] = 0;
    auto length = GetWindowTextLengthW(hwnd);
    // One unit more than the reported length, all zero, so the text stays terminated if the window
    // returns less than it announced.
    std::u16string wide(static_cast<std::size_t>(length) + 1, u'\0');
    GetWindowTextW(hwnd, wide.data(), length + 1);
    auto utf8 = QString::fromUtf16(wide.c_str()).toUtf8();
    auto count = std::min<qsizetype>(utf8.size(), bufferBytes - 1);
    std::memcpy(buffer, utf8.constData(), static_cast<std::size_t>(count));
    buffer[count] = 0;
    // Counts UTF-8 bytes without the terminator, not characters: a lone "é" gives 2.
    return static_cast<int>(count);
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    return readWindow(hwnd, LONG_PTR{0}, [index](WindowObject& w) -> LONG_PTR {
        if (index >= 0) {
            // The whole value must fit: with 16 extra bytes and 8-byte pointers, index 8 is the
            // last one accepted. The index is widened before the addition, so a large one cannot
            // overflow an int.
            if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w.m_extra.size()) {
                SetLastError(ERROR_INVALID_INDEX);
                return 0;
            }
            LONG_PTR value = 0;
            // Copied byte by byte because the offset need not be aligned for a LONG_PTR.
            std::memcpy(&value, w.m_extra.data() + index, sizeof value);
            return value;
        }
        switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w.m_proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w.m_instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w.isChild() ? w.m_parent : w.m_owner);
        case GWL_STYLE:
            // The style passes through LONG and keeps its sign, so a window with WS_POPUP, the top
            // bit, reads as a negative number.
            return static_cast<LONG>(w.m_style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w.m_exStyle);
        case GWLP_USERDATA:
            return w.m_userData;
        case GWLP_ID:
            return w.m_id;
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
    });
}

namespace {

// A top-level window's frame follows its style (table locked); true when the client area moved.
bool reframeLocked(WindowObject& window)
{
    // Children and message-only windows are given no frame when created, so a new style changes
    // nothing for them here.
    if (window.isChild() || window.m_messageOnly)
        return false;
    auto frame = win::frameInsets(window.m_style, window.m_exStyle);
    // An unchanged frame returns false, which spares the caller moving the scroll bars and
    // redrawing everything.
    if (EqualRect(&frame, &window.m_frame))
        return false;
    window.m_frame = frame;
    window.m_frameDirty = window.hasFrame();
    return true;
}

} // namespace

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        auto old = static_cast<DWORD>(GetWindowLongPtrW(hwnd, index));
        STYLESTRUCT change{old, static_cast<DWORD>(value)};
        // Sent without the lock and before the style is stored, so a handler can rewrite styleNew
        // through the pointer.
        SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        bool reframed = false;
        {
            auto lock = lockWindows();
            // Looked up only now, because the WM_STYLECHANGING handler may have destroyed the
            // window.
            auto* window = win::findWindow(hwnd);
            if (!window)
                return 0;
            // WS_VISIBLE changes through ShowWindow only in this layer, so Qt windows follow it.
            if (index == GWL_STYLE)
                window->m_style = (change.styleNew & ~WS_VISIBLE) | (window->m_style & WS_VISIBLE);
            else
                window->m_exStyle = change.styleNew;
            reframed = reframeLocked(*window);
        }
        // Scroll bars and children sit in the client area, so both follow when the frame moves it.
        // This waits until the lock is released.
        if (reframed) {
            win::placeWindowScrollBars(hwnd);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return static_cast<LONG>(old);
    }
    // The remaining slots send no messages, so one lock covers the read of the old value and the
    // write of the new one.
    auto lock = lockWindows();
    auto* window = win::findWindow(hwnd);
    if (!window)
        return 0;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->m_extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG_PTR old = 0;
        std::memcpy(&old, window->m_extra.data() + index, sizeof old);
        std::memcpy(window->m_extra.data() + index, &value, sizeof value);
        return old;
    }
    switch (index) {
    case GWLP_WNDPROC:
        // A window without a procedure could not answer messages, so null is refused and the old
        // one stays.
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The old procedure is returned so that code which subclasses the window can pass messages
        // on to it and put it back later.
        return reinterpret_cast<LONG_PTR>(std::exchange(window->m_proc, reinterpret_cast<WNDPROC>(value)));
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(std::exchange(window->m_instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_HWNDPARENT:
        // For a child this only reports the parent. Moving a child is the work of SetParent, which
        // also keeps the sibling lists and repainting in step.
        if (window->isChild())
            return reinterpret_cast<LONG_PTR>(window->m_parent);
        if (leadsToLocked(reinterpret_cast<HWND>(value), *window, &WindowObject::m_owner)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return reinterpret_cast<LONG_PTR>(std::exchange(window->m_owner, reinterpret_cast<HWND>(value)));
    case GWLP_USERDATA:
        return std::exchange(window->m_userData, value);
    case GWLP_ID:
        return std::exchange(window->m_id, value);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

// The 32-bit forms read and write the low half of the same slots.
LONG GetWindowLongW(HWND hwnd, int index)
{
    if (index >= 0) {
        auto lock = lockWindows();
        auto* window = win::findWindow(hwnd);
        // Only four bytes have to fit, so a class with four extra bytes can use index 0 here,
        // where the pointer form would refuse it.
        if (!window || static_cast<std::size_t>(index) + sizeof(LONG) > window->m_extra.size())
            return 0;
        LONG value = 0;
        std::memcpy(&value, window->m_extra.data() + index, sizeof value);
        return value;
    }
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value)
{
    if (index >= 0) {
        auto lock = lockWindows();
        auto* window = win::findWindow(hwnd);
        if (!window || static_cast<std::size_t>(index) + sizeof(LONG) > window->m_extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG old = 0;
        std::memcpy(&old, window->m_extra.data() + index, sizeof old);
        std::memcpy(window->m_extra.data() + index, &value, sizeof value);
        return old;
    }
    // Negative indexes share the pointer form, so a style set this way sends the same messages and
    // refits the frame as well.
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    // The class is turned into an atom once, and windows are then compared by number. Atom 0 means
    // that any class will do.
    auto atom = className ? (IS_INTRESOURCE(className) ? static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                                                       : AtomTable::instance().find(className))
                          : ATOM{0};
    // A name without an atom cannot belong to a registered class, so no window can match.
    if (className && !atom)
        return nullptr;
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    std::vector<HWND> candidates;
    if (parent == HWND_MESSAGE) {
        // Message-only windows are marked by a flag and have no parent link, so the whole table is
        // searched for them.
        for (auto hwnd : table.all()) {
            if (table.find(hwnd)->m_messageOnly)
                candidates.push_back(hwnd);
        }
    } else if (parent && parent != GetDesktopWindow()) {
        auto* window = win::findWindow(parent);
        if (!window)
            return nullptr;
        candidates = window->m_children;
    } else {
        candidates = table.topLevels();
    }
    auto it = candidates.begin();
    if (childAfter)
        it = std::find(candidates.begin(), candidates.end(), childAfter) + 1;
    for (; it < candidates.end(); ++it) {
        auto* window = table.find(*it);
        if (atom && window->m_class->m_atom != atom)
            continue;
        // A null name accepts any text, while an empty one matches only windows without text. The
        // stored text is read directly: no message is sent, so the lock can stay held.
        if (windowName && !sameText(window->m_text, windowName))
            continue;
        return *it;
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    // This process's windows come first; others are asked about only when nothing here matches.
    if (HWND found = FindWindowExW(nullptr, nullptr, className, windowName))
        return found;
    // Class atoms are each process's own: another process's windows are matched by class name.
    if (className && IS_INTRESOURCE(className))
        return nullptr;
    for (const auto& window : win::processes::otherTopLevelWindows()) {
        if ((!className || sameText(window.className, className)) && (!windowName || sameText(window.title, windowName)))
            return window.handle;
    }
    return nullptr;
}

namespace {

BOOL enumerate(const std::vector<HWND>& handles, WNDENUMPROC proc, LPARAM param)
{
    if (!proc)
        return FALSE;
    for (auto hwnd : handles) {
        // The list is a copy and no lock is held, so the callback may create or destroy windows.
        // One that an earlier callback destroyed is skipped. FALSE means that the callback stopped
        // the walk; an empty list gives TRUE.
        if (IsWindow(hwnd) && !proc(hwnd, param))
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> handles;
    {
        auto lock = lockWindows();
        handles = WindowTable::instance().topLevels();
    }
    // Windows of other processes follow this process's own, and are asked for after the lock is
    // released.
    for (const auto& window : win::processes::otherTopLevelWindows())
        handles.push_back(window.handle);
    return enumerate(handles, proc, param);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    if (!parent)
        return EnumWindows(proc, param);
    std::vector<HWND> handles;
    {
        auto lock = lockWindows();
        collectTree(WindowTable::instance(), parent, handles);
    }
    // collectTree lists the parent first, so an empty list means an unknown parent. A known parent
    // without children leaves an empty list only after the next step, and that counts as success.
    if (handles.empty())
        return FALSE;
    handles.erase(handles.begin());
    return enumerate(handles, proc, param);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> handles;
    {
        auto lock = lockWindows();
        auto& table = WindowTable::instance();
        // Only this process's top-level windows are looked at. With a callback given, a thread
        // that has none here still yields TRUE.
        for (auto hwnd : table.topLevels()) {
            if (table.find(hwnd)->m_thread == threadId)
                handles.push_back(hwnd);
        }
    }
    return enumerate(handles, proc, param);
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    auto thread = readWindow(hwnd, DWORD{0}, [](WindowObject& w) { return w.m_thread; });
    // Thread 0 means that the window was not found, and the process id is then 0 too instead of
    // being left unset.
    if (processId)
        *processId = thread ? GetCurrentProcessId() : 0;
    return thread;
}
