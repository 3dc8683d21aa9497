/*
 * Keeps one tracked tooltip window for an edit and uses it as a balloon. The window is made at the
 * first show and reused later, so a show replaces its text, title and font, activates it, places
 * it again once its size is known and starts a timer on the edit. Hiding stops that timer and
 * deactivates the tip but leaves the window for the next show; the destructor destroys it.
 */
#include "platform/controls/EditBalloon.h"

#include "platform/controls/ToolTipApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>

namespace {

constexpr int kBalloonWidth = 320;

// The tooltip finds a tool by its window and id, so adding, updating, activating and hiding must
// build the same pair here.
TOOLINFOW toolOf(HWND edit)
{
    TOOLINFOW tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = edit;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    return tool;
}

} // namespace

EditBalloon::~EditBalloon()
{
    if (m_tip && IsWindow(m_tip))
        DestroyWindow(m_tip);
}

bool EditBalloon::create(HWND edit)
{
    // The tip is owned by the edit's root window and is destroyed with it, so a stored handle may
    // be stale and is checked before reuse.
    if (m_tip && IsWindow(m_tip))
        return true;
    m_edit = edit;
    m_tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, GetAncestor(edit, GA_ROOT), nullptr,
                            nullptr, nullptr);
    if (!m_tip)
        return false;
    auto tool = toolOf(edit);
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, kBalloonWidth);
    return true;
}

bool EditBalloon::show(HWND edit, POINT caret, HFONT font, const EDITBALLOONTIP& tip)
{
    if (!tip.pszText || !create(edit))
        return false;
    auto tool = toolOf(edit);
    tool.lpszText = const_cast<LPWSTR>(tip.pszText);
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_SETTITLEW, static_cast<WPARAM>(tip.ttiIcon), reinterpret_cast<LPARAM>(tip.pszTitle));
    SendMessageW(m_tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT field{};
    GetWindowRect(edit, &field);
    ClientToScreen(edit, &caret);
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(caret.x, field.bottom));
    SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // Now that the tip has its size: inside the screen, above the field when it has no room below.
    RECT shown{};
    GetWindowRect(m_tip, &shown);
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = std::max(0, std::min<int>(caret.x, screenWidth - width));
    // With a screen 600 high, a field from 560 to 580 and a tip 40 high, 580 + 40 passes 600, so
    // the tip goes to 560 - 40 = 520.
    const int y = field.bottom + height <= screenHeight ? field.bottom : std::max<int>(0, field.top - height);
    if (x != shown.left || y != shown.top)
        SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    m_shown = true;
    SetTimer(edit, kTimer, kShownFor, nullptr);
    return true;
}

void EditBalloon::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    KillTimer(m_edit, kTimer);
    if (!m_tip || !IsWindow(m_tip))
        return;
    auto tool = toolOf(m_edit);
    SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}
