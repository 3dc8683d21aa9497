/*
 * Keeps a row of text parts, or one simple text, along the bottom edge of a parent window.
 * Messages arrive in handle, which reads or changes the parts and mostly just invalidates; paint
 * later turns the stored state into pixels. The simple text is stored apart from the parts, so
 * switching modes loses neither. Geometry comes from the parent's client area and from the right
 * edges given by SB_SETPARTS, and is worked out afresh at each use instead of being cached.
 */
#include "platform/controls/StatusBar.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ControlsApi.h"

#include <algorithm>

namespace {

constexpr int kStatusBorder = 2;
constexpr int kGripSize = 14;

} // namespace

LRESULT StatusBar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A resource ordinal can arrive in place of a name pointer; reading it as a string would
        // fault.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            m_parts[0].text = create->lpszName;
        placeAtBottom();
        return 0;
    }
    case WM_SIZE:
        // The size in lParam is ignored: the bar measures its parent again, so a parent can
        // forward a bare WM_SIZE after its own resize.
        placeAtBottom();
        invalidate();
        return 0;
    case WM_SETFONT:
        // Default handling takes the font first, so that barHeight measures after the change.
        handleDefault(message, wParam, lParam);
        placeAtBottom();
        return 0;
    case WM_SETTEXT:
        DefWindowProcW(hwnd(), message, wParam, lParam);
        // Part 0 with drawing type 0. In simple mode part() redirects this to the simple text.
        return setText(0, lParam);
    case SB_SETTEXTW:
        return setText(wParam, lParam);
    case SB_GETTEXTW:
        return getText(wParam, lParam);
    case SB_GETTEXTLENGTHW: {
        const auto* found = part(wParam);
        // Length in the low word, drawing type in the high word: five characters with SBT_POPOUT
        // (0x0200) give 0x02000005.
        return found ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(found->text.size()), static_cast<WORD>(found->type)))
                     : 0;
    }
    case SB_SETPARTS:
        return setParts(wParam, lParam);
    case SB_GETPARTS:
        return getParts(wParam, lParam);
    case SB_GETRECT: {
        if (!lParam || (!m_isSimple && wParam >= m_parts.size()))
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = m_isSimple ? clientRect() : partRect(wParam);
        return TRUE;
    }
    case SB_GETBORDERS:
        if (lParam) {
            auto* borders = reinterpret_cast<int*>(lParam);
            borders[0] = 0;
            borders[1] = kStatusBorder;
            borders[2] = kStatusBorder;
        }
        return TRUE;
    case SB_SETMINHEIGHT:
        // Stored for later: the bar takes the new height at its next placeAtBottom, for example on
        // WM_SIZE.
        m_minHeight = static_cast<int>(wParam);
        return 0;
    case SB_SIMPLE:
        m_isSimple = wParam != 0;
        invalidate();
        return 0;
    case SB_ISSIMPLE:
        return m_isSimple;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

StatusBar::Part* StatusBar::part(WPARAM index)
{
    // Simple mode sends every index to the simple text; outside it, SB_SIMPLEID still reaches that
    // text, so it can be prepared before the switch. The high byte is dropped because SB_SETTEXTW
    // carries the drawing type there.
    if (m_isSimple || (index & 0xFF) == SB_SIMPLEID)
        return &m_simple;
    return (index & 0xFF) < m_parts.size() ? &m_parts[index & 0xFF] : nullptr;
}

const StatusBar::Part* StatusBar::part(WPARAM index) const
{
    return const_cast<StatusBar*>(this)->part(index);
}

// The low byte of wParam is the part, the high byte the drawing type (SBT_*); an owner-drawn
// part keeps lParam as its data.
LRESULT StatusBar::setText(WPARAM which, LPARAM text)
{
    auto* target = part(which);
    if (!target)
        return FALSE;
    target->type = static_cast<UINT>(which & 0xFF00);
    // Old text and owner data are both cleared first, so a part that changes between text and
    // owner-drawn keeps nothing of its former content.
    target->ownerData = 0;
    target->text.clear();
    if (target->type & SBT_OWNERDRAW)
        target->ownerData = static_cast<ULONG_PTR>(text);
    else if (text)
        target->text = reinterpret_cast<LPCWSTR>(text);
    invalidate();
    return TRUE;
}

LRESULT StatusBar::getText(WPARAM index, LPARAM buffer) const
{
    const auto* found = part(index);
    if (!found)
        return 0;
    if (found->type & SBT_OWNERDRAW)
        return static_cast<LRESULT>(found->ownerData);
    // A null buffer just asks for the length. Otherwise the caller must have room for the whole
    // text and its terminator, as the message carries no buffer size.
    if (auto* out = reinterpret_cast<LPWSTR>(buffer)) {
        std::copy(found->text.begin(), found->text.end(), out);
        out[found->text.size()] = 0;
    }
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(found->text.size()), static_cast<WORD>(found->type)));
}

LRESULT StatusBar::setParts(WPARAM count, LPARAM rights)
{
    if (count == 0 || count > 256 || !rights)
        return FALSE;
    const auto* edges = reinterpret_cast<const int*>(rights);
    // Surviving parts keep their text and type; shrinking discards the rest, and new parts start
    // empty.
    m_parts.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_parts[i].right = edges[i];
    invalidate();
    return TRUE;
}

LRESULT StatusBar::getParts(WPARAM count, LPARAM rights) const
{
    if (auto* out = reinterpret_cast<int*>(rights)) {
        for (std::size_t i = 0; i < std::min<std::size_t>(count, m_parts.size()); ++i)
            out[i] = m_parts[i].right;
    }
    // The result is the full number of parts, even when fewer edges were asked for, so a caller
    // can query with a count of 0 first.
    return static_cast<LRESULT>(m_parts.size());
}

RECT StatusBar::partRect(std::size_t index) const
{
    auto client = clientRect();
    // A part starts one border after its left neighbour's edge, and an edge of -1 runs to the end
    // of the bar. With edges 100, 250 and -1 in a client area 400 wide, the parts span 0 to 100,
    // 102 to 250 and 252 to 400.
    int left = index == 0 ? 0 : m_parts[index - 1].right + kStatusBorder;
    int right = m_parts[index].right < 0 ? client.right : m_parts[index].right;
    return {left, client.top + kStatusBorder, std::min<LONG>(right, client.right), client.bottom};
}

int StatusBar::barHeight() const
{
    // A minimum below the natural height has no effect: a line height of 13 gives 13 + 4 + 4 = 21,
    // whatever smaller minimum was set.
    return std::max(m_minHeight, lineHeight() + 2 * kStatusBorder + 4);
}

void StatusBar::placeAtBottom()
{
    // With CCS_NORESIZE the owner of the bar places it; nothing here moves or sizes it then.
    if (style() & CCS_NORESIZE)
        return;
    auto owner = parent();
    if (!owner)
        return;
    RECT area;
    GetClientRect(owner, &area);
    int height = barHeight();
    SetWindowPos(hwnd(), nullptr, 0, area.bottom - height, area.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void StatusBar::paint(HDC dc)
{
    auto client = clientRect();
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    if (m_isSimple) {
        paintPart(dc, m_simple, {client.left, client.top + kStatusBorder, client.right, client.bottom}, SB_SIMPLEID);
    } else {
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            paintPart(dc, m_parts[i], partRect(i), static_cast<UINT>(i));
    }
    if (!(style() & SBARS_SIZEGRIP))
        return;
    auto shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    auto old = SelectObject(dc, shadow);
    // Offsets 3, 7 and 11 give three diagonal strokes in the bottom right corner, each longer than
    // the last.
    for (int offset = 3; offset < kGripSize; offset += 4) {
        MoveToEx(dc, client.right - offset, client.bottom - 1, nullptr);
        LineTo(dc, client.right, client.bottom - offset - 1);
    }
    // The pen must leave the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(shadow);
}

void StatusBar::paintPart(HDC dc, const Part& part, RECT rect, UINT index)
{
    if (!(part.type & SBT_NOBORDERS)) {
        RECT edge = rect;
        DrawEdge(dc, &edge, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    }
    // Keeps text and owner drawing off the edge just drawn: two pixels at the sides, one above and
    // below.
    InflateRect(&rect, -kStatusBorder, -1);
    if (part.type & SBT_OWNERDRAW) {
        DRAWITEMSTRUCT draw;
        draw.CtlID = static_cast<UINT>(id());
        draw.itemID = index;
        draw.hwndItem = hwnd();
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = part.ownerData;
        // The parent draws during this call, as both the structure and the device context are good
        // just for its duration.
        if (auto owner = parent())
            SendMessageW(owner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // Tabs in a part's text split it into left, centred and right-aligned pieces.
    std::u16string_view text(part.text);
    UINT formats[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // Text without a tab is drawn once, on the left. "\tReady" has an empty left piece, so Ready
    // is centred. Anything after a third tab is not drawn, since the formats have run out.
    for (auto format : formats) {
        auto tab = text.find(u'\t');
        auto piece = text.substr(0, tab);
        classic::text(dc, piece, rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true);
        if (tab == std::u16string_view::npos)
            break;
        text.remove_prefix(tab + 1);
    }
}

HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id)
{
    // Made with no size at all: the WM_CREATE handler gives the bar its place and height, unless
    // CCS_NORESIZE is set.
    return CreateWindowExW(0, STATUSCLASSNAMEW, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
}
