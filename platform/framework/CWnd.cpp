/*
 * Ties window handles to CWnd objects and routes each window message to the object's handlers.
 * AfxWndProc finds the object in a per-thread map and calls WindowProc, which tries OnWndMsg and
 * falls back to DefWindowProc. Commands, notifications and some control messages are first
 * reflected to the child that sent them. CreateEx and SubclassWindow put objects into the map, and
 * windowDestroyed takes them out. Handles without an object get temporary wrappers that last until
 * DeleteTempMap, so window objects are found only on the thread that attached them.
 */
#include "platform/framework/CWnd.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CScrollBar.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/ModalLoops.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The window objects of this thread, and the message each nested window procedure handles now.
struct ThreadState {
    ThreadState() = default;
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
    ~ThreadState() { clearTemporaries(); }

    void clearTemporaries()
    {
        // With a null handle, the CWnd destructor returns at once, without looking itself up in
        // this state, which may itself be under destruction.
        for (auto& [hwnd, wnd] : temporary)
            wnd->m_hWnd = nullptr;
        temporary.clear();
        temporaryDCs.clear();
        // The wrappers only borrow their fonts, so each gives up its handle before it is
        // destroyed.
        for (auto& font : temporaryFonts)
            font->Detach();
        temporaryFonts.clear();
    }

    // Not owning: an entry lasts from attachCreated or Attach until Detach.
    std::unordered_map<HWND, CWnd*> permanent;
    // Owned wrappers made by FromHandle, one for each handle.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    std::vector<std::unique_ptr<CDC>> temporaryDCs;
    std::vector<std::unique_ptr<CFont>> temporaryFonts;
    // The object whose CreateEx is in progress; the first message for a window without an object
    // claims it.
    CWnd* creating = nullptr;
    // What Default and GetCurrentMessage read; AfxWndProc saves and restores it around nested
    // messages.
    MSG current;
};

ThreadState& threadState()
{
    thread_local ThreadState state;
    return state;
}

// Temporary device-context wrappers never release what they wrap.
class TemporaryDC : public CDC {
public:
    explicit TemporaryDC(HDC hdc) { Attach(hdc); }
    ~TemporaryDC() override { Detach(); }
};

// Does nothing when the class is already registered, so repeated calls with one name are harmless.
void registerFrameworkClass(const char* name, UINT style, HBRUSH background, HCURSOR cursor)
{
    auto wide = utf8ToUtf16(name);
    WNDCLASSEXW existing;
    if (GetClassInfoExW(nullptr, wide.c_str(), &existing))
        return;
    WNDCLASSEXW wc;
    wc.style = style;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hbrBackground = background;
    wc.hCursor = cursor;
    wc.lpszClassName = wide.c_str();
    RegisterClassExW(&wc);
}

void registerDefaultClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto arrow = ::LoadCursorW(nullptr, IDC_ARROW);
        registerFrameworkClass(kAfxWndClass, CS_DBLCLKS, nullptr, arrow);
        // A class background may be a system colour index plus one; the added one keeps index 0
        // distinct from a null brush.
        registerFrameworkClass(kAfxFrameOrViewClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
            reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)), arrow);
    });
}

// Finds the control a message to the parent came from, or null when there is none. A window's own
// scroll bars send a null lParam, so their messages stay with the window.
HWND reflectionSource(UINT message, HWND parent, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menu items are also drawn through this message but have no control window to reflect to.
        return wParam != 0 && item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        // This structure carries an id but no window handle, so the control is looked up among the
        // parent's children.
        return wParam != 0 && item && item->CtlType != ODT_MENU ? ::GetDlgItem(parent, static_cast<int>(item->CtlID))
                                                                : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

CWnd* duveWindowFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

// Each call adds a new wrapper, even for the same handle. The pointer is good until DeleteTempMap
// runs on this thread.
CFont* duveFontFromHandle(HFONT font)
{
    if (!font)
        return nullptr;
    auto& fonts = threadState().temporaryFonts;
    fonts.push_back(std::make_unique<CFont>());
    fonts.back()->m_hObject = font;
    return fonts.back().get();
}

CDC* duveTemporaryDC(HDC hdc)
{
    if (!hdc)
        return nullptr;
    auto& dcs = threadState().temporaryDCs;
    dcs.push_back(std::make_unique<TemporaryDC>(hdc));
    return dcs.back().get();
}

// Equal style, background and cursor share one class. Style 3 with null handles gives "Afx:3:0:0".
// The returned pointer stays valid because the map is static, its nodes do not move, and a name is
// not changed once set.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON)
{
    static std::mutex mutex;
    static std::map<std::tuple<UINT, HBRUSH, HCURSOR>, std::string> names;
    std::lock_guard lock(mutex);
    auto& name = names[{classStyle, background, cursor}];
    if (name.empty()) {
        name = "Afx:" + std::to_string(classStyle) + ":" + std::to_string(reinterpret_cast<ULONG_PTR>(background)) +
               ":" + std::to_string(reinterpret_cast<ULONG_PTR>(cursor));
        registerFrameworkClass(name.c_str(), classStyle, background, cursor);
    }
    return name.c_str();
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& state = threadState();
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    // A new window sends messages before CreateWindowExW returns its handle. The waiting object is
    // attached here, and the slot is emptied at once so that a window created by its handlers
    // cannot claim the same object.
    if (!wnd && state.creating) {
        wnd = std::exchange(state.creating, nullptr);
        wnd->attachCreated(hwnd);
    }
    if (!wnd)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // Handlers may send further messages that re-enter this procedure. Restoring the copy lets
    // Default, called after such a nested message, still see the outer one.
    MSG saved = state.current;
    state.current.hwnd = hwnd;
    state.current.message = message;
    state.current.wParam = wParam;
    state.current.lParam = lParam;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    state.current = saved;
    // This comes last because windowDestroyed ends in PostNcDestroy, where an object may delete
    // itself; wnd must not be used afterwards.
    if (message == WM_NCDESTROY)
        wnd->windowDestroyed();
    return result;
}

// Only the object registered for the handle destroys the window. Temporary wrappers fail this test
// and leave it alone.
CWnd::~CWnd()
{
    HWND hwnd = m_hWnd;
    if (!hwnd || FromHandlePermanent(hwnd) != this)
        return;
    // Derived parts are gone: the window is detached before it is destroyed.
    UnsubclassWindow();
    ::DestroyWindow(hwnd);
}

// Prefers the attached object. Otherwise it returns a temporary wrapper, the same one for repeated
// calls until DeleteTempMap, so callers should use the pointer at once and not store it.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hwnd))
        return wnd;
    auto& slot = threadState().temporary[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& permanent = threadState().permanent;
    auto found = permanent.find(hwnd);
    return found == permanent.end() ? nullptr : found->second;
}

void CWnd::DeleteTempMap()
{
    threadState().clearTemporaries();
    DeleteTempMenus();
}

// Keeps objects and handles one to one: it refuses a null handle, an object that already has a
// window, and a handle that already has an object.
bool CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return false;
    m_hWnd = hwnd;
    threadState().permanent[hwnd] = this;
    return true;
}

// Leaves the window alive and its procedure unchanged; UnsubclassWindow is the call that also puts
// the previous procedure back.
HWND CWnd::Detach()
{
    HWND hwnd = std::exchange(m_hWnd, nullptr);
    if (hwnd)
        threadState().permanent.erase(hwnd);
    return hwnd;
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    if (!::IsWindow(hwnd) || !Attach(hwnd))
        return false;
    // The object is attached first so that PreSubclassWindow can use m_hWnd. The procedure is
    // replaced only afterwards, so messages sent from there still reach the previous one.
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window already using AfxWndProc has no other procedure to fall back on. Storing it as
    // m_pfnSuper would make DefWindowProc call back into AfxWndProc without end.
    m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

// The procedure is put back before Detach, which clears the handle needed to do it.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper && m_hWnd)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

// Turns the rectangle's edges into a size: left 10, top 20, right 110, bottom 70 becomes position
// 10, 20 and size 100 by 50. The id travels in the menu argument, which is where Windows expects a
// child's id.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
    UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    registerDefaultClasses();
    // These strings must outlive the CreateWindowExW call below, since cs only points into them.
    std::u16string classText = className ? utf8ToUtf16(className) : std::u16string();
    std::u16string nameText = utf8ToUtf16(windowName ? windowName : "");
    CREATESTRUCTW cs;
    cs.dwExStyle = exStyle;
    // Null until PreCreateWindow has had its say, as in MFC.
    cs.lpszClass = className ? classText.c_str() : nullptr;
    cs.lpszName = nameText.c_str();
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    // PreCreateWindow may alter any field of cs or refuse. PostNcDestroy runs even though no
    // window existed, so an object that frees itself there is not leaked; callers of such a class
    // must not use it after a failure.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    if (!cs.lpszClass)
        cs.lpszClass = kAfxWndClassW;
    auto& state = threadState();
    // The previous value is put back afterwards, since a window can be created while another
    // creation is still in progress.
    CWnd* previous = std::exchange(state.creating, this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
        cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Still set means AfxWndProc never claimed the object. With a window, its class has another
    // procedure, as a system control does, and it is subclassed now. Without one, PostNcDestroy is
    // called here; once the object has been attached, that call is left to windowDestroyed.
    bool neverAttached = state.creating == this;
    state.creating = previous;
    if (hwnd && neverAttached)
        return SubclassWindow(hwnd);
    if (!hwnd && neverAttached)
        PostNcDestroy();
    return hwnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) { return TRUE; }

BOOL CWnd::DestroyWindow() { return m_hWnd && ::DestroyWindow(m_hWnd); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Returns FALSE for anything unhandled so that WindowProc runs the default. Commands and
// notifications return before the message-map lookup below, because their entries are found by id
// and code in OnCmdMsg.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT ignored = 0;
    if (!result)
        result = &ignored;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return lParam && OnNotify(wParam, lParam, result);
    // Tested before the map, so a window's own cursor handler does not run while the wait or help
    // cursor is on.
    if (message == WM_SETCURSOR && OnSetCursorDuringWait(result))
        return TRUE;
    // The control gets the first say about its own message; the parent's handler runs only if the
    // control has no object or no matching entry.
    if (HWND child = reflectionSource(message, m_hWnd, wParam, lParam);
        child && reflectToChild(child, message, wParam, lParam, result))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry = findMessageEntry(message, 0);
    if (!entry)
        return FALSE;
    *result = entry->pfn(this, wParam, lParam);
    return TRUE;
}

// While the application shows the wait cursor (or a frame is in help mode), every window keeps
// that cursor rather than its own.
BOOL CWnd::OnSetCursorDuringWait(LRESULT* result)
{
    CWinApp* app = AfxGetApp();
    LPCWSTR shape = nullptr;
    // The wait cursor wins when help mode is on as well.
    if (app && app->IsWaitCursor())
        shape = IDC_WAIT;
    else if (app && app->m_bHelpMode)
        shape = IDC_HELP;
    if (!shape)
        return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, shape));
    *result = TRUE;
    return TRUE;
}

// A subclassed window falls back to the procedure it had before, which gives a system control its
// normal behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// With a control, wParam 0x03000065 means id 101 and notification code 0x0300. Without one, the
// command comes from a menu or accelerator, and the high word is ignored in favour of CN_COMMAND.
// Id 0 is not routed, though a control may still handle it by reflection.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = CN_COMMAND;
    if (control) {
        if (reflectToChild(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        code = HIWORD(wParam);
    }
    if (id == 0)
        return FALSE;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom && reflectToChild(header->hwndFrom, WM_NOTIFY, 0, lParam, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps it
    // apart from a plain command code. NM_CLICK, -2, becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(MAKELONG(LOWORD(header->code), WM_NOTIFY)),
        &notify, nullptr);
}

// Looks in the control's own map under the message number raised by WM_REFLECT_BASE, so reflected
// entries cannot be confused with messages sent to the control itself. FALSE hands the message
// back to the parent.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    UINT reflected = WM_REFLECT_BASE + message;
    LRESULT answer = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    if (message == WM_COMMAND) {
        entry = findMessageEntry(reflected, HIWORD(wParam));
    } else if (message == WM_NOTIFY) {
        entry = findMessageEntry(reflected, LOWORD(reinterpret_cast<NMHDR*>(lParam)->code));
        // Notification handlers give their answer through a pointer, so wParam is replaced by the
        // address of answer, and that value is reported instead of the return value.
        wParam = reinterpret_cast<WPARAM>(&answer);
    } else {
        entry = findMessageEntry(reflected, 0);
    }
    if (!entry)
        return FALSE;
    LRESULT returned = entry->pfn(this, wParam, lParam);
    if (result)
        *result = message == WM_NOTIFY ? answer : returned;
    return TRUE;
}

// Time and position are filled in only when asked for. The result points into per-thread state
// that the next message overwrites, so copy what must be kept.
const MSG* CWnd::GetCurrentMessage()
{
    MSG& current = threadState().current;
    current.time = static_cast<DWORD>(::GetMessageTime());
    DWORD position = ::GetMessagePos();
    // The two halves are signed: 0xFFF6 in the low word is x = -10, a point left of the primary
    // screen.
    current.pt = {GET_X_LPARAM(static_cast<LPARAM>(position)), GET_Y_LPARAM(static_cast<LPARAM>(position))};
    return &current;
}

// Uses the parameters as the message arrived, so changes a handler made to its own arguments have
// no effect here.
LRESULT CWnd::Default()
{
    const MSG& current = threadState().current;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

// DoDataExchange stops at the first field that throws CUserException, and the fields after it are
// not exchanged. Other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent) const
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = FromHandlePermanent(child);
        if (wnd)
            wnd->SendMessage(message, wParam, lParam);
        else if (!onlyPermanent)
            ::SendMessageW(child, message, wParam, lParam);
        // The message may have destroyed the child, hence the check. The temporary wrapper serves
        // only to walk further down; with onlyPermanent, windows without an attached object are
        // passed through but not sent the message.
        if (deep && ::IsWindow(child))
            CWnd::FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, utf8ToUtf16(text ? text : "").c_str()); }

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const
{
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra unit holds the terminator, and the buffer is then cut to what was copied: a length
    // of 5 needs 6 units and ends as 5. A failed copy gives an empty string.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return CString(std::u16string_view(buffer));
}

// A null font asks the control to use the system font.
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

HFONT CWnd::GetFontHandle() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

// A RECT has the layout of two POINTs, so both corners are converted in one call.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// A null insertAfter means the top of the z-order, unless flags contains SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// A pop-up is placed in screen coordinates, a child in those of its parent's client area, and a
// window without a reference on the screen. In an area 800 wide starting at 0, a window 300 wide
// gets x = 250; one wider than the area starts before its left edge.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    CRect area;
    HWND reference = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (reference && !(GetStyle() & WS_CHILD)) {
        ::GetWindowRect(reference, &area);
    } else if (reference) {
        ::GetClientRect(reference, &area);
    } else {
        area = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
    CRect own;
    GetWindowRect(&own);
    int x = area.left + (area.Width() - own.Width()) / 2;
    int y = area.top + (area.Height() - own.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns the window that had the focus before, or null when there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    return FromHandle(top ? top : m_hWnd);
}

// The search starts at the parent, so a frame does not find itself. Temporary wrappers are plain
// CWnd objects and could not pass the cast, so only attached objects are considered.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND parent = ::GetParent(m_hWnd); parent; parent = ::GetParent(parent)) {
        if (auto* frame = dynamicDowncast<CFrameWnd>(FromHandlePermanent(parent)))
            return frame;
    }
    return nullptr;
}

// Tries the direct children first, then each child's subtree in z-order, so the first match wins
// when ids repeat. With onlyPermanent, a direct match that has no attached object does not end the
// search.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    if (HWND direct = ::GetDlgItem(m_hWnd, id)) {
        if (CWnd* wnd = onlyPermanent ? FromHandlePermanent(direct) : FromHandle(direct))
            return wnd;
    }
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (CWnd* found = FromHandle(child)->GetDescendantWindow(id, onlyPermanent))
            return found;
    }
    return nullptr;
}

int CWnd::SetDlgCtrlID(int id)
{
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id)));
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

// A missing control gives an empty text and length 0, the same as an empty one.
int CWnd::GetDlgItemText(int id, CString& text) const
{
    CWnd* item = GetDlgItem(id);
    text = item ? item->GetWindowText() : CString();
    return text.GetLength();
}

// The same bits can be shown two ways: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString text;
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    char* end = nullptr;
    long long value = isSigned ? std::strtoll(text, &end, 10) : static_cast<long long>(std::strtoull(text, &end, 10));
    // The whole text must be a number: " 42 " is trimmed and gives 42, while "12a" and an empty
    // field fail. Failure returns 0, so only translated tells it from a real zero. A signed -5
    // comes back as 4294967291, which the caller casts to int.
    bool ok = !text.IsEmpty() && end && *end == '\0';
    if (translated)
        *translated = ok;
    return ok ? static_cast<UINT>(value) : 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

// Bits are removed before others are added, so one named in both ends up set: style 5, remove 4,
// add 2 gives 3. FALSE means the style already matched. Nonzero flags, such as SWP_FRAMECHANGED,
// also trigger a SetWindowPos that leaves size, place and order alone.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Follows the same rules as ModifyStyle, for the extended style bits.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

namespace {

// Context-help ids by window; the window layer has no slot for them.
std::unordered_map<HWND, DWORD>& helpIds()
{
    // windowDestroyed erases a window's entry, so a later window given the same handle value does
    // not inherit the id.
    thread_local std::unordered_map<HWND, DWORD> ids;
    return ids;
}

} // namespace

BOOL CWnd::SetWindowContextHelpId(DWORD id)
{
    if (!::IsWindow(m_hWnd))
        return FALSE;
    helpIds()[m_hWnd] = id;
    return TRUE;
}

// Returns 0 for a window that was given no id.
DWORD CWnd::GetWindowContextHelpId() const
{
    auto found = helpIds().find(m_hWnd);
    return found == helpIds().end() ? 0 : found->second;
}

HWND CWnd::GetSafeOwner(CWnd* parent)
{
    // The box returns to the pop-up the user works in when it ends (the keyboard of a field holds
    // the field's dialog, in a program with a main window or in a gallery without one), else to
    // the main window.
    if (!parent) {
        if (HWND working = win::ownerForModal())
            return working;
        parent = AfxGetMainWnd();
    }
    HWND from = parent ? parent->m_hWnd : nullptr;
    if (!from)
        return nullptr;
    // A child control is replaced by its top-level window, which is the one a modal box must own
    // and disable.
    HWND root = ::GetAncestor(from, GA_ROOT);
    return root ? root : from;
}

// Skips the checks of Attach, since AfxWndProc calls it only after finding no object for the
// handle.
void CWnd::attachCreated(HWND hwnd)
{
    m_hWnd = hwnd;
    threadState().permanent[hwnd] = this;
}

// Undoes what creation or subclassing set up, after the window's last message. The handle is kept
// in a local because Detach clears m_hWnd while later steps still need it.
void CWnd::windowDestroyed()
{
    HWND hwnd = m_hWnd;
    helpIds().erase(hwnd);
    if (m_pfnSuper)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    threadState().temporary.erase(hwnd);
    // Losing the main window ends the program: the posted WM_QUIT makes Run return through
    // ExitInstance with code 0.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Must stay last, because an override may delete this object.
    PostNcDestroy();
}

// Only attached objects can have handlers to try. The test against this stops a window from
// reflecting a message to itself.
bool CWnd::reflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* wnd = FromHandlePermanent(child);
    return wnd && wnd != this && wnd->OnChildNotify(message, wParam, lParam, result);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr);
}

// The base window has no separate scroll-bar control; an override that returns one redirects the
// scroll calls below to it.
CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return nullptr;
}

// The handle and bar the scroll calls go to: the control of GetScrollBarCtrl, or this window's own.
namespace {

struct ScrollTarget {
    HWND m_hwnd;
    int m_bar;
};

ScrollTarget scrollTarget(const CWnd& wnd, int bar)
{
    // A scroll-bar control is addressed by its own handle with SB_CTL, so the caller's bar value
    // then serves only to choose the control.
    if (CScrollBar* control = wnd.GetScrollBarCtrl(bar))
        return {control->m_hWnd, SB_CTL};
    return {wnd.m_hWnd, bar};
}

} // namespace

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    auto target = scrollTarget(*this, bar);
    return ::SetScrollPos(target.m_hwnd, target.m_bar, position, redraw);
}

int CWnd::GetScrollPos(int bar) const
{
    auto target = scrollTarget(*this, bar);
    return ::GetScrollPos(target.m_hwnd, target.m_bar);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    auto target = scrollTarget(*this, bar);
    ::SetScrollRange(target.m_hwnd, target.m_bar, minimum, maximum, redraw);
}

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    auto target = scrollTarget(*this, bar);
    return ::SetScrollInfo(target.m_hwnd, target.m_bar, info, redraw) != 0;
}

// Fills in the size and mask itself, so the caller supplies only the storage and chooses the
// fields through mask. A null info fails.
BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    if (!info)
        return FALSE;
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    auto target = scrollTarget(*this, bar);
    return ::GetScrollInfo(target.m_hwnd, target.m_bar, info);
}
