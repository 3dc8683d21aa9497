/*
 * Shows a small text window when the mouse rests on a registered tool, or wherever a tracking
 * caller puts it. Mouse messages reach relay, either sent by the application or passed on by a
 * thread-wide hook, and relay picks the tool and starts a timer. The timer first shows the tip,
 * then polls until the mouse leaves or the time is up. m_phase and m_current carry this state
 * between calls; m_current is an index into m_tools, so changes to that list must keep it in step.
 */
#include "platform/controls/ToolTip.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr UINT_PTR kTipTimer = 1;
// How often a shown tip checks that the mouse is still on its tool.
constexpr UINT kTipCheckPeriod = 100;
// showAt adds this margin on each side when sizing the window and paint takes it off again, so
// both must use the same value.
constexpr int kTipMargin = 3;
// Below the cursor's point, clear of the arrow.
constexpr int kTipBelowCursor = 20;
constexpr int kTipDefaultInitial = 500;

bool isSameTool(const TOOLINFOW& a, const TOOLINFOW& b)
{
    // Window and id together name a tool; flags, rectangle and text play no part.
    return a.hwnd == b.hwnd && a.uId == b.uId;
}

bool isButtonPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

// The tips of the thread with TTF_SUBCLASS tools see the mouse messages the thread takes, through
// one WH_GETMESSAGE hook, instead of subclassing each tool window.
struct SubclassedTips {
    // Installed just while m_tips has entries; the destructor and updateSubclassHook both keep to
    // this.
    HHOOK m_hook = nullptr;
    std::vector<HWND> m_tips;
};
// The hook is installed per thread, so the list it serves is per thread too.
thread_local SubclassedTips t_subclassed;

} // namespace

ToolTip::~ToolTip()
{
    // Drops this tip from the hook's list by its window handle, and the last tip to go takes the
    // hook with it.
    auto& tips = t_subclassed.m_tips;
    tips.erase(std::remove(tips.begin(), tips.end(), hwnd()), tips.end());
    if (tips.empty() && t_subclassed.m_hook) {
        UnhookWindowsHookEx(t_subclassed.m_hook);
        t_subclassed.m_hook = nullptr;
    }
}

LRESULT ToolTip::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        // Lets the mouse through to the window below, so the tip doesn't come between the cursor
        // and its own tool.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kTipTimer)
            onTimer();
        return 0;
    case TTM_ADDTOOLW:
        return addTool(reinterpret_cast<const TOOLINFOW*>(lParam));
    case TTM_DELTOOLW:
        deleteTool(reinterpret_cast<const TOOLINFOW*>(lParam));
        return 0;
    case TTM_UPDATETIPTEXTW: {
        auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (auto* tool = find(info)) {
            // LPSTR_TEXTCALLBACKW is a marker, not a string, and must be recognised before the
            // pointer is read.
            tool->m_callback = info->lpszText == LPSTR_TEXTCALLBACKW;
            tool->m_text = info->lpszText && !tool->m_callback ? info->lpszText : u"";
            if (m_phase == Phase::Shown && m_current && &m_tools[*m_current] == tool)
                show();
        }
        return 0;
    }
    case TTM_NEWTOOLRECTW: {
        auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (auto* tool = find(info))
            tool->m_info.rect = info->rect;
        return 0;
    }
    case TTM_GETTOOLINFOW: {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        auto* tool = find(info);
        if (!tool)
            return FALSE;
        // The stored structure has a null text pointer, so the caller's own pointer is put back
        // after the copy. The text itself is fetched with TTM_GETTEXTW.
        auto* buffer = info->lpszText;
        *info = tool->m_info;
        info->lpszText = buffer;
        return TRUE;
    }
    case TTM_GETTEXTW: {
        // The buffer's size in characters in wParam; 80 when the caller gives none, as before.
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        auto* tool = find(info);
        if (!tool || !info->lpszText)
            return 0;
        auto room = wParam ? static_cast<std::size_t>(wParam) : std::size_t{80};
        auto text = textOf(*tool);
        // One place is kept for the terminator: a size of 10 gives at most 9 characters.
        auto count = std::min(text.size(), room - 1);
        std::copy_n(text.data(), count, info->lpszText);
        info->lpszText[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_RELAYEVENT:
        if (lParam)
            relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            // hide comes before m_current is cleared, as it needs the tool to send TTN_POP. A
            // timer still running stops itself in onTimer, which finds no current tool.
            hide();
            m_phase = Phase::Idle;
            m_current.reset();
        }
        return 0;
    case TTM_SETDELAYTIME:
        // The signed cast keeps -1 negative, which setDelay takes as a request for the default.
        setDelay(wParam, static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
        return 0;
    case TTM_GETDELAYTIME:
        return delay(wParam);
    case TTM_SETMAXTIPWIDTH:
        return std::exchange(m_maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_TRACKACTIVATE:
        track(wParam != 0, reinterpret_cast<const TOOLINFOW*>(lParam));
        return 0;
    case TTM_TRACKPOSITION:
        m_trackPosition = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_phase == Phase::Tracking)
            showAt(m_trackPosition);
        return 0;
    case TTM_SETTITLEW:
        m_title = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        return TRUE;
    case TTM_POP:
        hide();
        // Clicked, not Idle: the tip stays away while the mouse remains on this tool.
        if (m_phase == Phase::Shown)
            m_phase = Phase::Clicked;
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

ToolTip::Tool* ToolTip::find(const TOOLINFOW* key)
{
    if (!key)
        return nullptr;
    // The pointer returned leads into m_tools and goes stale once a tool is added or deleted.
    auto found = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& tool) { return isSameTool(tool.m_info, *key); });
    return found == m_tools.end() ? nullptr : &*found;
}

LRESULT ToolTip::addTool(const TOOLINFOW* info)
{
    if (!info || find(info))
        return FALSE;
    Tool tool;
    tool.m_info = *info;
    tool.m_callback = info->lpszText == LPSTR_TEXTCALLBACKW;
    if (info->lpszText && !tool.m_callback)
        tool.m_text = info->lpszText;
    // The text has been copied or marked as a callback by now, so the caller's pointer is dropped;
    // it need not outlive this call.
    tool.m_info.lpszText = nullptr;
    m_tools.push_back(std::move(tool));
    updateSubclassHook();
    return TRUE;
}

void ToolTip::deleteTool(const TOOLINFOW* key)
{
    auto* tool = find(key);
    if (!tool)
        return;
    auto index = static_cast<std::size_t>(tool - m_tools.data());
    // The tip is hidden while the tool still exists, because hide looks it up to tell its window.
    // An empty m_current doesn't equal any index.
    if (m_current == index) {
        hide();
        m_phase = Phase::Idle;
        m_current.reset();
    } else if (m_current && *m_current > index) {
        // The tools behind the deleted one move down: with tool 3 current, deleting tool 1 makes
        // it 2.
        --*m_current;
    }
    m_tools.erase(m_tools.begin() + static_cast<std::ptrdiff_t>(index));
    updateSubclassHook();
}

void ToolTip::updateSubclassHook()
{
    // Worked out from the whole list, so it must run after every change to it. The tip is listed
    // once however many of its tools have TTF_SUBCLASS, and the hook comes and goes with the first
    // and last listed tip.
    bool wants = std::any_of(m_tools.begin(), m_tools.end(), [](const Tool& tool) { return tool.m_info.uFlags & TTF_SUBCLASS; });
    auto& tips = t_subclassed.m_tips;
    auto listed = std::find(tips.begin(), tips.end(), hwnd());
    if (wants && listed == tips.end())
        tips.push_back(hwnd());
    if (!wants && listed != tips.end())
        tips.erase(listed);
    if (!tips.empty() && !t_subclassed.m_hook)
        t_subclassed.m_hook = SetWindowsHookExW(WH_GETMESSAGE, &ToolTip::subclassHook, nullptr, GetCurrentThreadId());
    if (tips.empty() && t_subclassed.m_hook) {
        UnhookWindowsHookEx(t_subclassed.m_hook);
        t_subclassed.m_hook = nullptr;
    }
}

LRESULT ToolTip::subclassHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<const MSG*>(lParam);
    // A message merely peeked at stays in the queue and comes by again; taking just PM_REMOVE
    // relays it once.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) {
        // A copy: a tip may go while another relays.
        auto tips = t_subclassed.m_tips;
        for (auto tip : tips) {
            // The copied list may still name a tip destroyed by an earlier relay in this loop.
            if (IsWindow(tip))
                SendMessageW(tip, TTM_RELAYEVENT, 0, lParam);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const ToolTip::Tool* ToolTip::toolAt(HWND window, POINT client) const
{
    // Tools are tried in the order they were added, and the first match wins where rectangles
    // overlap.
    for (const auto& tool : m_tools) {
        const auto& info = tool.m_info;
        // Here uId is a window and the whole of it is the tool; its rectangle is not looked at.
        if (info.uFlags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(info.uId) == window)
                return &tool;
            continue;
        }
        if (info.hwnd == window && PtInRect(&info.rect, client))
            return &tool;
    }
    return nullptr;
}

bool ToolTip::isOver(const Tool& tool) const
{
    // Asks for the present cursor position, since a tool's window gets no more mouse moves once
    // the mouse has left it, and no message would report that.
    POINT cursor{};
    GetCursorPos(&cursor);
    auto under = WindowFromPoint(cursor);
    if (!under)
        return false;
    const auto& info = tool.m_info;
    if (info.uFlags & TTF_IDISHWND) {
        auto window = reinterpret_cast<HWND>(info.uId);
        // A child of the tool window counts as being on the tool.
        return under == window || IsChild(window, under);
    }
    if (under != info.hwnd)
        return false;
    // The tool's rectangle is in its window's client coordinates.
    ScreenToClient(info.hwnd, &cursor);
    return PtInRect(&info.rect, cursor);
}

void ToolTip::relay(const MSG& msg)
{
    // A tracking tip is moved by its caller, so mouse messages leave it alone.
    if (m_phase == Phase::Tracking)
        return;
    // m_current is kept on purpose: further moves on the same tool then stop at the index
    // comparison below, and no new wait begins.
    if (isButtonPress(msg.message)) {
        hide();
        KillTimer(hwnd(), kTipTimer);
        // No tip again until the mouse goes to another tool.
        m_phase = Phase::Clicked;
        return;
    }
    if (msg.message != WM_MOUSEMOVE)
        return;
    POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    const auto* tool = toolAt(msg.hwnd, client);
    std::optional<std::size_t> index;
    if (tool)
        index = static_cast<std::size_t>(tool - m_tools.data());
    // Two empty values are equal as well, so moves outside all tools end here.
    if (index == m_current)
        return;
    bool wasShown = m_phase == Phase::Shown;
    hide();
    // While the control is inactive no tool becomes current, so no wait is started.
    m_current = m_active ? index : std::nullopt;
    if (!m_current) {
        m_phase = Phase::Idle;
        KillTimer(hwnd(), kTipTimer);
        return;
    }
    // From one tip straight to the next, the short delay.
    bool recent = wasShown || GetTickCount() - m_hiddenAt < static_cast<DWORD>(delay(TTDT_RESHOW));
    m_phase = Phase::Waiting;
    // Setting the same timer id replaces a wait already running. With an initial delay of 500 and
    // no reshow delay set, a first tool waits 500 ms and the next one 100 ms. A delay of 0 becomes
    // 1.
    SetTimer(hwnd(), kTipTimer, static_cast<UINT>(std::max(1, recent ? delay(TTDT_RESHOW) : delay(TTDT_INITIAL))), nullptr);
}

void ToolTip::onTimer()
{
    // A tick can arrive after its tool was cleared or the control switched off; it then ends the
    // timer.
    if (!m_current || *m_current >= m_tools.size() || !m_active) {
        KillTimer(hwnd(), kTipTimer);
        m_phase = Phase::Idle;
        return;
    }
    const auto& tool = m_tools[*m_current];
    bool over = isOver(tool);
    if (m_phase == Phase::Waiting) {
        // The mouse left during the wait. Clearing m_current lets a return to the same tool start
        // a new wait.
        if (!over) {
            KillTimer(hwnd(), kTipTimer);
            m_phase = Phase::Idle;
            m_current.reset();
            return;
        }
        show();
        m_phase = Phase::Shown;
        m_shownAt = GetTickCount();
        // The same timer changes its job here, from the single wait to a check every 100 ms.
        SetTimer(hwnd(), kTipTimer, kTipCheckPeriod, nullptr);
        return;
    }
    if (m_phase != Phase::Shown)
        return;
    // The unsigned difference stays right when the tick count wraps round. With an initial delay
    // of 500 and no other set, the tip lasts 5000 ms.
    bool expired = GetTickCount() - m_shownAt >= static_cast<DWORD>(delay(TTDT_AUTOPOP));
    if (over && !expired)
        return;
    hide();
    KillTimer(hwnd(), kTipTimer);
    // Popped by time, the tip stays away until the mouse goes to another tool.
    m_phase = over ? Phase::Clicked : Phase::Idle;
    // Forgetting the tool makes coming back to it count as a new visit; after a timeout it is
    // kept, which holds the tip back.
    if (!over)
        m_current.reset();
}

std::u16string ToolTip::textOf(const Tool& tool) const
{
    // Fixed text is at hand. Callback text is requested anew on each call, so it may differ from
    // one showing to the next.
    if (!tool.m_callback)
        return tool.m_text;
    NMTTDISPINFOW info;
    info.hdr.hwndFrom = hwnd();
    info.hdr.idFrom = tool.m_info.uId;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = tool.m_info.uFlags;
    info.lParam = tool.m_info.lParam;
    SendMessageW(tool.m_info.hwnd, WM_NOTIFY, tool.m_info.uId, reinterpret_cast<LPARAM>(&info));
    // The handler may point to a string of its own or fill szText. A null pointer, the callback
    // marker or a resource ordinal can't be read as a string, so those cases use szText.
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(info.lpszText))
        return info.lpszText;
    return info.szText;
}

void ToolTip::track(bool activate, const TOOLINFOW* key)
{
    auto* tool = find(key);
    // Tools without TTF_TRACK are ignored, and any tip now showing is left as it is.
    if (!tool || !(tool->m_info.uFlags & TTF_TRACK))
        return;
    KillTimer(hwnd(), kTipTimer);
    // Hidden before m_current changes, so that TTN_POP goes to the tool whose tip was up.
    hide();
    m_current = static_cast<std::size_t>(tool - m_tools.data());
    m_phase = activate ? Phase::Tracking : Phase::Idle;
    if (activate)
        showAt(m_trackPosition);
}

void ToolTip::show()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    showAt({cursor.x, cursor.y + kTipBelowCursor});
}

void ToolTip::showAt(POINT where)
{
    // Callers must have set m_current to a valid index.
    const auto& tool = m_tools[*m_current];
    m_shownText = textOf(tool);
    // The title stands on a line of its own above the text.
    if (!m_title.empty())
        m_shownText = m_title + u"\r\n" + m_shownText;
    // With neither title nor text there is nothing to show, and no TTN_SHOW is sent.
    if (m_shownText.empty())
        return;
    auto dc = GetDC(hwnd());
    auto old = SelectObject(dc, font());
    // DT_CALCRECT draws nothing but fits the box to the text; 10000 stands for no width limit.
    // Text of 80 by 13 gives a window of 86 by 19.
    RECT box{0, 0, m_maxWidth > 0 ? m_maxWidth : 10000, 0};
    DrawTextW(dc, m_shownText.c_str(), static_cast<int>(m_shownText.size()), &box, DT_CALCRECT | textFormat());
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    NMHDR header{hwnd(), tool.m_info.uId, TTN_SHOW};
    // Size and place are set while the tip is not yet shown, so the handler of TTN_SHOW finds a
    // finished window it can move.
    SetWindowPos(hwnd(), HWND_TOPMOST, where.x, where.y, box.right + 2 * kTipMargin, box.bottom + 2 * kTipMargin,
                 SWP_NOACTIVATE);
    // The tool's window may place the tip itself (a nonzero answer).
    SendMessageW(tool.m_info.hwnd, WM_NOTIFY, tool.m_info.uId, reinterpret_cast<LPARAM>(&header));
    // Without move or size flags this would undo a placement made by the handler.
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    invalidate();
}

void ToolTip::hide()
{
    // Callers may hide at any time: a tip that isn't visible sends no TTN_POP and leaves
    // m_hiddenAt alone. Phase and current tool are left to the caller, which changes them
    // afterwards.
    if (!IsWindowVisible(hwnd()))
        return;
    ShowWindow(hwnd(), SW_HIDE);
    m_hiddenAt = GetTickCount();
    if (m_current && *m_current < m_tools.size()) {
        const auto& tool = m_tools[*m_current];
        NMHDR header{hwnd(), tool.m_info.uId, TTN_POP};
        SendMessageW(tool.m_info.hwnd, WM_NOTIFY, tool.m_info.uId, reinterpret_cast<LPARAM>(&header));
    }
}

// TTDT_AUTOMATIC sets all three from the initial delay, as Windows does; -1 restores a default.
void ToolTip::setDelay(WPARAM which, int milliseconds)
{
    switch (which) {
    case TTDT_AUTOMATIC:
        m_initial = milliseconds < 0 ? kTipDefaultInitial : milliseconds;
        // Without values of their own, these two follow the initial delay: 200 makes the reshow
        // delay 40 and the showing time 2000.
        m_reshow.reset();
        m_autoPop.reset();
        break;
    case TTDT_INITIAL:
        m_initial = milliseconds < 0 ? kTipDefaultInitial : milliseconds;
        break;
    case TTDT_RESHOW:
        m_reshow = milliseconds < 0 ? std::nullopt : std::optional<int>(milliseconds);
        break;
    case TTDT_AUTOPOP:
        m_autoPop = milliseconds < 0 ? std::nullopt : std::optional<int>(milliseconds);
        break;
    default:
        break;
    }
}

// A title or a width limit gives lines; otherwise one line, as Windows draws a plain tip.
UINT ToolTip::textFormat() const
{
    // showAt measures and paint draws with these same flags; if they differed, the text would not
    // fit its window.
    return DT_NOPREFIX | (m_maxWidth > 0 || !m_title.empty() ? DT_WORDBREAK : DT_SINGLELINE);
}

int ToolTip::delay(WPARAM which) const
{
    switch (which) {
    case TTDT_RESHOW:
        // Derived at the time of asking, so a later change of the initial delay carries over until
        // a value is set explicitly.
        return m_reshow.value_or(m_initial / 5);
    case TTDT_AUTOPOP:
        return m_autoPop.value_or(m_initial * 10);
    default:
        return m_initial;
    }
}

void ToolTip::paint(HDC dc)
{
    auto bounds = clientRect();
    auto back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(dc, &bounds, back);
    // This brush was created here and must be deleted; the stock brush below belongs to the
    // system.
    DeleteObject(back);
    FrameRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    auto old = SelectObject(dc, font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    RECT text{bounds.left + kTipMargin, bounds.top + kTipMargin, bounds.right - kTipMargin, bounds.bottom - kTipMargin};
    // Draws the text saved by showAt, so a repaint matches the measured size and doesn't ask a
    // callback tool again.
    DrawTextW(dc, m_shownText.c_str(), static_cast<int>(m_shownText.size()), &text, textFormat());
    SelectObject(dc, old);
}
